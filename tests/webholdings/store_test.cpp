/*
 * Checks the way of a holding's line into the store's file on a shared drive, and the mark left in
 * the holding's flag record once it is sent. The lower tests call the merge and the mark directly;
 * the last two run SendCheckedRows, which joins them: for each ticked row it merges the line,
 * marks the holding, takes the row off the list and finally saves what remains. Files live in a
 * temporary tree, and time and messages go through a manual clock and a scripted prompter, so
 * waits cost nothing and texts can be compared.
 */
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tests/holdings/fixture.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"
#include "webholdings/send_list.h"
#include "webholdings/send_run.h"
#include "webholdings/store.h"

#include <gtest/gtest.h>

namespace {

const QString kStoreFile = QStringLiteral("E:\\DATA\\78\\56\\004");
const QString kLine = QStringLiteral("0012345678,000123,007,0005,20");
// The first three fields of kLine: key, holding and school. The region and the level are left out,
// so that a line sent earlier with another level is still found and replaced.
const QString kMatch = QStringLiteral("0012345678,000123,007");

// Gives each test its own tree, clock, prompter and process state. The constructor body runs after
// all members are built, so the session values set there land in the state that m_processState
// looks after.
class StoreTest : public ::testing::Test
{
protected:
    StoreTest()
    {
        foundation::session().terminal.terminalNumber = 1;
        // The lock test counts on this number: two here means three waits before a held lock is
        // given up.
        foundation::session().system.lockWaitCount = 2;
        // The merge makes a missing file but no missing folder, so the folder of kStoreFile has to
        // stand beforehand.
        m_tree.makeFolder(QStringLiteral("E:\\DATA\\78\\56"));
    }
    // Reads the 40 bytes of one holding straight from the block file, without the code under test.
    // If the block is missing or ends early, the result is shorter than 40 bytes and must not be
    // indexed.
    QByteArray flagRecord(int n) const
    {
        const QByteArray block =
            m_tree.readBytes(holdings::blockWindowsPath(holdings::BlockKind::Flags, holdings::blockOf(n)));
        return block.mid(holdings::slotOf(n) * 40, 40);
    }

    // The order matters: m_scopedClock and m_scopedPrompter refer to the member declared just
    // before each, and members are destroyed in reverse, so both let go before their objects are
    // gone.
    testsupport::CleanProcessState m_processState;
    testsupport::TempTree m_tree;
    platform::ManualClock m_clock{QDateTime(QDate(2024, 6, 3), QTime(10, 0))};
    platform::ScopedClock m_scopedClock{m_clock};
    foundation::ScriptedPrompter m_prompter;
    foundation::ScopedPrompter m_scopedPrompter{m_prompter};
};

TEST_F(StoreTest, SharedDriveFileIsMergedKeepingOtherSchoolsByteForByte)
{
    // Another school's line holds bytes that a code page round trip would change.
    const QByteArray other = QByteArray("0012345678,000123,008,0005,30 ") + QByteArray("\xED\x40", 2);
    // The last line ends with a bare "\n" and comes back with "\r\n": line ends are made uniform
    // while the bytes of other schools' lines stay. School 008 shares key and holding with kLine
    // and is still not touched, because the school is part of the match.
    m_tree.writeBytes(kStoreFile, other + "\r\n0012345678,000123,007,0005,10\r\n0012345678,000555,007,,10\n");
    ASSERT_EQ(webholdings::MergeOnSharedDrive(kStoreFile, kLine, kMatch), webholdings::StoreMerge::Merged);
    EXPECT_EQ(m_tree.readBytes(kStoreFile),
              other + "\r\n0012345678,000123,007,0005,20\r\n0012345678,000555,007,,10\r\n");

    // No line of this school for the key and holding: appended.
    const QString next = QStringLiteral("0012345678,000999,007,0005,00");
    ASSERT_EQ(webholdings::MergeOnSharedDrive(kStoreFile, next, QStringLiteral("0012345678,000999,007")),
              webholdings::StoreMerge::Merged);
    EXPECT_TRUE(m_tree.readBytes(kStoreFile)
                    .endsWith("0012345678,000555,007,,10\r\n0012345678,000999,007,0005,00\r\n"));
    // Three lines plus the appended one give four line ends, so no blank line crept in between.
    EXPECT_EQ(m_tree.readBytes(kStoreFile).count("\r\n"), 4);
}

TEST_F(StoreTest, SharedDriveMissingFileStartsWithTheLine)
{
    ASSERT_EQ(webholdings::MergeOnSharedDrive(kStoreFile, kLine, kMatch), webholdings::StoreMerge::Merged);
    EXPECT_EQ(m_tree.readBytes(kStoreFile), QByteArray("0012345678,000123,007,0005,20\r\n"));
    // The path may spell the folder in another case.
    ASSERT_EQ(webholdings::MergeOnSharedDrive(QStringLiteral("e:\\data\\78\\56\\004"), kLine, kMatch),
              webholdings::StoreMerge::Merged);
    // One line and not two: the lower-case path led to the same file, and merging the same line
    // again replaces it instead of adding it twice.
    EXPECT_EQ(m_tree.readBytes(kStoreFile), QByteArray("0012345678,000123,007,0005,20\r\n"));
}

TEST_F(StoreTest, SharedDriveFileThatCannotBeWrittenIsAFailure)
{
    // A missing folder: nothing is made.
    EXPECT_EQ(webholdings::MergeOnSharedDrive(QStringLiteral("E:\\DATA\\11\\22\\004"), kLine, kMatch),
              webholdings::StoreMerge::NotMerged);
    EXPECT_FALSE(m_tree.exists(QStringLiteral("E:\\DATA\\11")));
    // An unmapped drive.
    EXPECT_EQ(webholdings::MergeOnSharedDrive(QStringLiteral("Q:\\DATA\\78\\56\\004"), kLine, kMatch),
              webholdings::StoreMerge::NotMerged);
    // An existing file whose rewrite fails stays as it was, and the failure is told.
    const QByteArray before("0012345678,000123,008,0005,30\r\n");
    m_tree.writeBytes(kStoreFile, before);
    {
        // The replaced rename lasts for this block only, so that the next case works with the real
        // file operations again. The returned number is an error code, here that of a denied
        // access.
        testsupport::FailingReplaceFile failing;
        failing.ops().rename = [](const char*, const char*) { return EACCES; };
        EXPECT_EQ(webholdings::MergeOnSharedDrive(kStoreFile, kLine, kMatch),
                  webholdings::StoreMerge::NotMerged);
        EXPECT_EQ(m_tree.readBytes(kStoreFile), before);
    }
    // A folder standing where the file should be.
    m_tree.makeFolder(QStringLiteral("E:\\DATA\\78\\56\\04"));
    EXPECT_EQ(webholdings::MergeOnSharedDrive(QStringLiteral("E:\\DATA\\78\\56\\04"), kLine, kMatch),
              webholdings::StoreMerge::NotMerged);
}

TEST_F(StoreTest, MergeReplacesOnlyTheFirstLineOfThisSchool)
{
    // L stands for kLine. A second line of the same school keeps its 30, since the search ends at
    // the first match. School 070 is not 007, and holding 000124 is not 000123, so there the line
    // is appended; the blank first line is kept as well.
    const struct
    {
        const char* file;
        const char* merged;
    } cases[] = {
        {"", "L\r\n"},
        {"0012345678,000123,007,0005,10\r\n", "L\r\n"},
        {"0012345678,000123,007,0005,10", "L\r\n"}, // no final line end
        {"0012345678,000123,007,0005,10\r\n0012345678,000123,007,0005,30\r\n",
         "L\r\n0012345678,000123,007,0005,30\r\n"},
        {"0012345678,000123,070,0005,10\r\n", "0012345678,000123,070,0005,10\r\nL\r\n"},
        {"\r\n0012345678,000124,007,0005,10\r\n", "\r\n0012345678,000124,007,0005,10\r\nL\r\n"},
    };
    for (const auto& c : cases) {
        QByteArray expected(c.merged);
        // The other characters of the expected texts are digits, commas and line ends, so
        // replacing every "L" touches the placeholder alone.
        expected.replace("L", kLine.toLatin1());
        EXPECT_EQ(webholdings::MergeStoreLine(QByteArray(c.file), kLine, kMatch), expected) << c.file;
    }
    EXPECT_TRUE(webholdings::StoreHoldsLine("a\r\n" + kLine.toLatin1() + "\r\n", kLine));
    // Whole lines are compared: a line ending in ",200" begins with the one ending in ",20" but
    // must not count as it.
    EXPECT_FALSE(webholdings::StoreHoldsLine(kLine.toLatin1() + "0\r\n", kLine));
}

// A file that took the name while ours stood aside keeps its lines and gains those of ours that it
// lacks, each matched by key, holding and school; then this school's line is merged in.
TEST_F(StoreTest, MergeWithAFileMadeMeanwhileKeepsEveryLine)
{
    const QByteArray ours =
        "0012345678,000456,008,0005,30\r\n0012345678,000457,009,0005,30\r\n" + kLine.toLatin1() + "\r\n";
    // In the last case school 009 keeps the standing level 00 against our 30, school 007 goes from
    // 10 to 20 in its place, and the line of school 008, which the standing file lacks, is added
    // at the end.
    const struct
    {
        const char* standing;
        QByteArray merged;
    } cases[] = {
        {"0012345678,000789,010,0005,10\r\n", "0012345678,000789,010,0005,10\r\n" + ours},
        {"", ours},
        // The standing file's line of a school stays; this school's line is this send's.
        {"0012345678,000457,009,0005,00\r\n0012345678,000123,007,0005,10\r\n",
         "0012345678,000457,009,0005,00\r\n" + kLine.toLatin1() + "\r\n0012345678,000456,008,0005,30\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(webholdings::MergeMissingLines(QByteArray(c.standing), ours, kLine, kMatch), c.merged)
            << c.standing;
}

TEST_F(StoreTest, SentMarkWritesTwoBytesOfTheFlagRecord)
{
    auto r = testfixture::flag(1234, 20190401);
    // Values other than the defaults, so that a mark written to the wrong bytes or a record
    // rebuilt from scratch would show.
    r.publicationLevel = 10;
    r.copyNumber = 3;
    testfixture::writeFlags(m_tree, {r, testfixture::flag(1235, 20190402)});
    const QByteArray before = flagRecord(1234);
    const QByteArray neighbour = flagRecord(1235);
    // Level 0 is written like any other and still sets the sent mark. The expected record is built
    // from the first state each time, as the same two bytes are overwritten in both rounds.
    for (int level : {30, 0}) {
        ASSERT_EQ(webholdings::MarkHoldingSent(1234, level), webholdings::MarkResult::Done);
        QByteArray expected = before;
        // The level is stored as a number in one byte, 30 as 0x1E, not as two digits of text.
        expected[33] = char(level);
        expected[34] = char(1);
        EXPECT_EQ(flagRecord(1234), expected) << level;
        EXPECT_EQ(flagRecord(1235), neighbour);
    }
    EXPECT_EQ(webholdings::MarkHoldingSent(5001, 10), webholdings::MarkResult::NoFile); // no block file
    // Numbers outside the range of registration numbers end like a missing block, without an
    // access to a neighbouring one.
    EXPECT_EQ(webholdings::MarkHoldingSent(0, 10), webholdings::MarkResult::NoFile);
    EXPECT_EQ(webholdings::MarkHoldingSent(1000000, 10), webholdings::MarkResult::NoFile);
    // Ten records of 40 bytes make 400. Holding 7020 belongs to this block but lies behind its
    // end, and the unchanged size shows that the file is not stretched to reach it.
    m_tree.writeBytes(holdings::blockWindowsPath(holdings::BlockKind::Flags, 7), QByteArray(40 * 10, '\0'));
    EXPECT_EQ(webholdings::MarkHoldingSent(7020, 10),
              webholdings::MarkResult::NotRead); // the block ends before the record
    EXPECT_EQ(m_tree.readBytes(holdings::blockWindowsPath(holdings::BlockKind::Flags, 7)).size(), 400);
}

TEST_F(StoreTest, SentMarkTakesTheBlockLockAboveLevelTwo)
{
    testfixture::writeFlags(m_tree, {testfixture::flag(1234, 20190401)});
    const QString lock = QStringLiteral("\\WDORVAGYO\\HAITA41\\wzflag411_H.txt");
    foundation::session().system.exclusiveLevel = 3;
    // The manual clock calls this on every wait, so a single wait for a free lock fails the test.
    m_clock.m_onWait = [&](int) { EXPECT_TRUE(false) << "a free lock is taken without waiting"; };
    ASSERT_EQ(webholdings::MarkHoldingSent(1234, 20), webholdings::MarkResult::Done);
    EXPECT_EQ(flagRecord(1234)[33], char(20));
    EXPECT_FALSE(m_tree.exists(lock)); // released again

    // Another terminal holds the block: nothing is written, the other's lock stays.
    m_clock.m_onWait = nullptr;
    // The lock file's mere presence blocks the write; its content differs from this terminal's
    // number 1, and it must not be removed by a terminal that did not make it.
    m_tree.writeCp932(lock, {"9"});
    EXPECT_EQ(webholdings::MarkHoldingSent(1234, 10), webholdings::MarkResult::LockFailed);
    EXPECT_EQ(flagRecord(1234)[33], char(20));
    EXPECT_EQ(m_tree.readCp932(lock), QStringList{"9"});
    EXPECT_EQ(m_clock.waits(), 3); // the wait count of the system settings, plus the first try

    // At level 2 no lock is taken, and another's lock file is left alone.
    foundation::session().system.exclusiveLevel = 2;
    // The same lock file still stands, yet the write goes through: below level 3 it is not looked
    // at.
    EXPECT_EQ(webholdings::MarkHoldingSent(1234, 10), webholdings::MarkResult::Done);
    EXPECT_EQ(flagRecord(1234)[33], char(10));
    EXPECT_EQ(m_tree.readCp932(lock), QStringList{"9"});
}

TEST_F(StoreTest, SendRunOverTheSharedDriveFromTheLastTickedRowUp)
{
    testfixture::writeFlags(m_tree, {testfixture::flag(123, 20190401), testfixture::flag(124, 20190401)});
    const webholdings::StoreTarget target{false, QString(), QLatin1Char('E')};
    // A row has six fields: the path of the store file, then the five fields of the line written
    // into it. The run goes upwards, which keeps the positions of rows not yet handled valid while
    // sent ones are taken out.
    QList<webholdings::CheckedRow> rows{
        {"E:\\DATA\\78\\56\\004,0012345678,000123,007,0005,20", true},
        {"E:\\DATA\\78\\56\\04,12345678,000124,007,0005,10", false},
        {"E:\\DATA\\78\\56\\04,12345678,000124,007,0005", true}, // five fields: dropped
        {"E:\\DATA\\78\\56\\04,12345678,000124,007,0005,30", true},
        {"E:\\DATA\\..\\..\\x,12345678,000124,007,0005,30", true},    // a path of no form
        {"E:\\DATA\\11\\11\\0002,22221111,000124,007,0005,30", true}, // the store folder is missing
    };
    QStringList progress;
    QList<int> holdingsShown;
    webholdings::SendHooks hooks;
    hooks.progress = [&](int k, int n) { progress << QStringLiteral("%1/%2").arg(k).arg(n); };
    hooks.current = [&](int n) { holdingsShown << n; };
    auto route = webholdings::MakeStoreRoute(false, {});
    // The 5 is the number of ticked rows and becomes the total in the progress texts. The row with
    // five fields counts there too, although it is never sent.
    const auto outcome = webholdings::SendCheckedRows(rows, 5, *route, target, hooks);

    EXPECT_TRUE(outcome.connected);
    EXPECT_EQ(outcome.successes, 2);
    // Two sent and two failed make four of the five: the dropped row is neither.
    EXPECT_EQ(outcome.failures, 2);
    EXPECT_EQ(progress, (QStringList{"1/5", "2/5", "3/5", "4/5", "5/5"}));
    // Four numbers for five steps, as the dropped row is never shown as the current holding.
    EXPECT_EQ(holdingsShown, (QList<int>{124, 124, 124, 123}));
    // What remains is the row never ticked and the two failures, in their old order. Sent rows and
    // the dropped one have left the list.
    EXPECT_EQ(webholdings::RowTexts(rows),
              (QStringList{"E:\\DATA\\78\\56\\04,12345678,000124,007,0005,10",
                           "E:\\DATA\\..\\..\\x,12345678,000124,007,0005,30",
                           "E:\\DATA\\11\\11\\0002,22221111,000124,007,0005,30"}));
    EXPECT_FALSE(rows[0].checked);
    EXPECT_TRUE(rows[1].checked && rows[2].checked); // failures stay ticked
    EXPECT_EQ(m_tree.readBytes(QStringLiteral("E:\\DATA\\78\\56\\004")),
              QByteArray("0012345678,000123,007,0005,20\r\n"));
    EXPECT_EQ(m_tree.readBytes(QStringLiteral("E:\\DATA\\78\\56\\04")),
              QByteArray("12345678,000124,007,0005,30\r\n"));
    EXPECT_EQ(flagRecord(123)[33], char(20));
    EXPECT_EQ(flagRecord(123)[34], char(1));
    EXPECT_EQ(flagRecord(124)[33], char(30));
    EXPECT_EQ(m_prompter.texts(), (QStringList{"2 件転送しました。", "2 件転送できませんでした！"}));
    // The pause follows each attempt, failed ones included.
    EXPECT_EQ(m_clock.waitedMilliseconds(), (QList<int>{500, 500, 500, 500})); // none for the dropped row
    QStringList saved;
    ASSERT_TRUE(webholdings::LoadSendList(saved));
    // The saved file matches the list after the run, so sent rows do not come back at the next
    // start.
    EXPECT_EQ(saved, webholdings::RowTexts(rows));
}

TEST_F(StoreTest, SendRunWithNothingTickedSavesTheListAndSaysNothing)
{
    QList<webholdings::CheckedRow> rows{{"E:\\DATA\\78\\56\\004,0012345678,000123,007,0005,20", false}};
    auto route = webholdings::MakeStoreRoute(false, {});
    const auto outcome = webholdings::SendCheckedRows(rows, 0, *route, {false, QString(), QLatin1Char('E')});
    // Both counts are zero, and so neither of the two closing messages appears, but the unticked
    // row is still written to the list file.
    EXPECT_EQ(outcome.successes + outcome.failures, 0);
    EXPECT_TRUE(m_prompter.texts().isEmpty());
    QStringList saved;
    ASSERT_TRUE(webholdings::LoadSendList(saved));
    EXPECT_EQ(saved.size(), 1);
}

} // namespace
