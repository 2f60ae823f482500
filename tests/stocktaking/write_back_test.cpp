// Recording missing and found states in the holdings: the "$U" rewrite rules of both record kinds,
// the written record bytes, the flag byte, and whole passes over a small collection with their
// backups, refusals, a failing backup, a lock another terminal holds, the rerun of a pass cut off
// before its flags, and the temporaries a cut-off backup leaves.
#include "foundation/log/operation_log.h"
#include "foundation/session.h"
#include "holdings/records.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "stocktaking/write_back.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

using namespace stocktaking;
using holdings::HoldingsFlagRecord;

namespace {

TEST(WriteBack, StateRewriteOfBothRecordKinds)
{
    struct Case
    {
        bool longRecord;
        int mode;
        bool exclude;
        const char16_t* text;
        StateRewrite result;
        const char16_t* after;
    } cases[] = {
        {true, RecordMissing, false, u",$v000001,$T山,$U0,$b913", StateRewrite::Changed,
         u",$v000001,$T山,$U2,$b913"},
        {true, RecordFound, false, u",$T山,$U2", StateRewrite::Changed, u",$T山,$U0"},
        {true, RecordMissing, false, u",$T山,$U1", StateRewrite::Changed, u",$T山,$U2"},
        {true, RecordFound, false, u",$T山,$U1", StateRewrite::Changed, u",$T山,$U0"},
        {true, RecordMissing, true, u",$T山,$U1", StateRewrite::WithdrawnExcluded, u",$T山,$U1"},
        {true, RecordFound, true, u",$T山,$U1", StateRewrite::WithdrawnExcluded, u",$T山,$U1"},
        {true, RecordMissing, false, u",$T山,$U2", StateRewrite::AlreadyMissing, u",$T山,$U2"},
        {true, RecordFound, false, u",$T山,$U0", StateRewrite::AlreadyNormal, u",$T山,$U0"},
        {true, RecordFound, false, u",$v000001,$T山", StateRewrite::NoStateField, u",$v000001,$T山"},
        // A missing field goes before the first ",$T", else ",$v", else the first ",$".
        {true, RecordMissing, false, u",$v000001,$T山,$b913", StateRewrite::Changed,
         u",$v000001,$U2,$T山,$b913"},
        {true, RecordMissing, false, u",$b913,$v000001", StateRewrite::Changed, u",$b913,$U2,$v000001"},
        {true, RecordMissing, false, u",$b913,$i978", StateRewrite::Changed, u",$U2,$b913,$i978"},
        {true, RecordMissing, false, u"00,000001 山", StateRewrite::NoPlaceForState, u"00,000001 山"},
        // The short record: before ",$q", ",$b", ",$M", ",$v", ",$".
        {false, RecordMissing, false, u",$v000001,$T山,$b913,$q1", StateRewrite::Changed,
         u",$v000001,$T山,$b913,$U2,$q1"},
        {false, RecordMissing, false, u",$v000001,$T山,$M2,$b913", StateRewrite::Changed,
         u",$v000001,$T山,$M2,$U2,$b913"},
        {false, RecordMissing, false, u",$T山,$M2", StateRewrite::Changed, u",$T山,$U2,$M2"},
        {false, RecordMissing, false, u",$T山,$v000001", StateRewrite::Changed, u",$T山,$U2,$v000001"},
        {false, RecordMissing, false, u",$T山", StateRewrite::Changed, u",$U2,$T山"},
        // "Holds" means anywhere in the text, and the checks come before the changes.
        {false, RecordFound, false, u",$T山,$U2,$U0", StateRewrite::AlreadyNormal, u",$T山,$U2,$U0"},
        {false, RecordMissing, false, u",$T山,$U0,$U2", StateRewrite::AlreadyMissing, u",$T山,$U0,$U2"},
    };
    for (const Case& c : cases) {
        QString t = QString::fromUtf16(c.text);
        const StateRewrite r = c.longRecord ? RewriteBsyosiState(t, c.mode, c.exclude)
                                            : RewriteLsyosiState(t, c.mode, c.exclude);
        EXPECT_EQ(r, c.result) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(t, QString::fromUtf16(c.after)) << QString::fromUtf16(c.text).toStdString();
    }
}

// Block 0: 1 registered, 2 withdrawn, 3 missing, 5 registered (no state field, a long record too
// long for a new field), 7 registered, 9 discarded; block 1: 1500 registered, flags only.
class WriteBackPass : public ::testing::Test
{
protected:
    WriteBackPass() : clock(QDateTime(QDate(2024, 5, 1), QTime(9, 0))), scopedClock(clock)
    {
        foundation::session().terminal.terminalNumber = 3;
        tree.writeCp932("\\WDORVAGYO\\LVI\\logenv41.txt", {"1,1", "27,0,111111111,1"});
        tree.makeFolder("\\WDORVAGYO\\LVLGS41");
        tree.makeFolder("\\WDORVAGYO\\HAITA41");
        tree.makeFolder("\\WDORVADAT\\BKup\\ZBDATA41");
        tree.makeFolder("\\WDORVADAT\\BKup\\ZLDATA41");
        foundation::SetupOperationLog(27);
        QByteArray flags(1000 * HoldingsFlagRecord::kSize, '\0');
        for (int s = 0; s < 1000; ++s) {
            HoldingsFlagRecord f;
            f.registrationNumber = s + 1;
            f.state = int8_t(states.value(s + 1, 0));
            f.publicationLevel = 20;
            f.encodeInto(flags.data() + s * HoldingsFlagRecord::kSize);
        }
        tree.writeBytes("\\WDORVADAT\\WZFLAG41\\WZFLAGn0", flags);
        QByteArray block1(1000 * HoldingsFlagRecord::kSize, '\0');
        HoldingsFlagRecord f;
        f.registrationNumber = 1500;
        f.state = holdings::Registered;
        f.encodeInto(block1.data() + 499 * HoldingsFlagRecord::kSize);
        tree.writeBytes("\\WDORVADAT\\WZFLAG41\\WZFLAGn1", block1);
        QByteArray shorts, longs;
        for (int n = 1; n <= 1000; ++n) {
            shorts += texts.contains(n) ? holdings::writtenTextRecord(holdings::kLsyosi, n, texts[n])
                                        : holdings::blankTextRecord(holdings::kLsyosi, n);
            const QString longText =
                n == 5 ? ",$b913" + QString(2028, QChar(u'あ')) : texts.value(n) + ",$i978";
            longs += texts.contains(n) ? holdings::writtenTextRecord(holdings::kBsyosi, n, longText)
                                       : QByteArray(holdings::kBsyosi.bytes(), '\0');
        }
        tree.writeBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn0", shorts);
        tree.writeBytes("\\WDORVADAT\\ZBDATA41\\BSYOSIn0", longs);
        initialShort = shorts;
        initialLong = longs;
        initialFlags = flags;
    }

    QByteArray shortRecord(int n) const
    {
        return tree.readBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn0").mid((n - 1) * 1024, 1024);
    }
    QByteArray longRecord(int n) const
    {
        return tree.readBytes("\\WDORVADAT\\ZBDATA41\\BSYOSIn0").mid((n - 1) * 4096, 4096);
    }
    int flagState(int n) const
    {
        const QByteArray b =
            tree.readBytes(QStringLiteral("\\WDORVADAT\\WZFLAG41\\WZFLAGn%1").arg((n - 1) / 1000));
        return b[((n - 1) % 1000) * HoldingsFlagRecord::kSize + HoldingsFlagRecord::kStateOffset];
    }
    QString logText() const { return tree.readCp932("\\WDORVAGYO\\LVLGS41\\20240501.log").join('\n'); }

    testsupport::CleanProcessState clean;
    testsupport::TempTree tree;
    platform::ManualClock clock;
    platform::ScopedClock scopedClock;
    const QMap<int, int> states = {{1, 1}, {2, 2}, {3, 3}, {5, 1}, {7, 1}, {9, 4}};
    const QMap<int, QString> texts = {
        {1, ",$v000001,$T山の本,$U0,$b913,$q1"}, {2, ",$v000002,$T川の本,$U1,$b913,$q1"},
        {3, ",$v000003,$T海の本,$U2,$b913"},     {5, ",$v000005,$T空の本,$b913,$q1"},
        {7, ",$v000007,$T森の本,$U0,$b913"},     {9, ",$v000009,$T星の本,$U0,$b913"},
    };
    QByteArray initialShort, initialLong, initialFlags;
};

TEST_F(WriteBackPass, WrittenRecordsKeepTheirBytesOverRewrites)
{
    // The written layout: head, text, CR LF, NUL, CR LF at the end; the read text's own CR LF and a
    // blank record's padding are not written again.
    QString text = texts[1];
    ASSERT_EQ(RewriteLsyosiState(text, RecordMissing, false), StateRewrite::Changed);
    ASSERT_EQ(WriteLsyosiRecord(1, text), WriteResult::Written);
    const QByteArray once = shortRecord(1);
    EXPECT_EQ(once, holdings::writtenTextRecord(holdings::kLsyosi, 1, ",$v000001,$T山の本,$U2,$b913,$q1"));
    const QString units = platform::decodeUtf16LE(once);
    EXPECT_EQ(units.left(40), QString("00,000001,$v000001,$T山の本,$U2,$b913,$q1\r\n").left(40));
    EXPECT_EQ(units.right(3), QString(QChar(0)) + "\r\n");
    QString read = holdings::recordText(once);
    ASSERT_TRUE(read.endsWith("\r\n"));
    ASSERT_EQ(WriteLsyosiRecord(1, read), WriteResult::Written);
    EXPECT_EQ(shortRecord(1), once);

    // A blank record (padded with blanks to its CR LF) is written back in the written form, and
    // again unchanged.
    const QString blank = holdings::recordText(shortRecord(4));
    ASSERT_EQ(blank.size(), 512);
    ASSERT_EQ(WriteLsyosiRecord(4, blank), WriteResult::Written);
    const QByteArray fromBlank = shortRecord(4);
    EXPECT_EQ(fromBlank, holdings::writtenTextRecord(holdings::kLsyosi, 4, QString()));
    ASSERT_EQ(WriteLsyosiRecord(4, holdings::recordText(fromBlank)), WriteResult::Written);
    EXPECT_EQ(shortRecord(4), fromBlank);

    // Refused: a text one unit too long (never cut), a number outside 1..999999, a block whose
    // file does not exist (none is made).
    EXPECT_EQ(WriteLsyosiRecord(7, QString(499, QLatin1Char('a'))), WriteResult::TextTooLong);
    EXPECT_EQ(WriteBsyosiRecord(7, QString(2035, QLatin1Char('a'))), WriteResult::TextTooLong);
    EXPECT_EQ(WriteBsyosiRecord(7, QString(2034, QLatin1Char('a'))), WriteResult::Written);
    EXPECT_EQ(shortRecord(7), initialShort.mid(6 * 1024, 1024));
    EXPECT_EQ(WriteLsyosiRecord(0, ",$Tx"), WriteResult::NotAnItem);
    EXPECT_EQ(WriteLsyosiRecord(1000000, ",$Tx"), WriteResult::NotAnItem);
    EXPECT_EQ(WriteLsyosiRecord(1500, ",$Tx"), WriteResult::NoBlockFile);
    EXPECT_FALSE(tree.exists("\\WDORVADAT\\ZLDATA41\\LSYOSIn1"));
}

TEST_F(WriteBackPass, TheFlagByteByStateAndMode)
{
    struct Case
    {
        int number;
        int mode;
        bool exclude;
        WriteResult result;
        int state;
    } cases[] = {
        {1, RecordMissing, false, WriteResult::Written, 3},
        {2, RecordMissing, true, WriteResult::FlagWithdrawn, 2},
        {2, RecordMissing, false, WriteResult::Written, 3},
        {3, RecordFound, false, WriteResult::Written, 1},
        {9, RecordFound, false, WriteResult::FlagKept, 4},
        {4, RecordFound, false, WriteResult::FlagKept, 0},
        {1, RecordFound, false, WriteResult::Written, 1},
        {7, RecordFound, false, WriteResult::Written, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteRegistrationState(c.number, c.mode, c.exclude), c.result) << c.number;
        EXPECT_EQ(flagState(c.number), c.state) << c.number;
    }
    // Only the state byte of the items written changed.
    QByteArray expected = initialFlags;
    expected[0 * 40 + 28] = 1;
    expected[1 * 40 + 28] = 3;
    expected[2 * 40 + 28] = 1;
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\WZFLAG41\\WZFLAGn0"), expected);
    EXPECT_EQ(WriteRegistrationState(1500001, RecordMissing, false), WriteResult::NotAnItem);
    EXPECT_EQ(WriteRegistrationState(2500, RecordMissing, false), WriteResult::NoBlockFile);
    EXPECT_FALSE(tree.exists("\\WDORVADAT\\WZFLAG41\\WZFLAGn2"));
}

TEST_F(WriteBackPass, MissingThenFoundWithBackupsThatAreKept)
{
    const QStringList shown = {"1,0,-1", "2,0,0", "7,0,5", "1500,1,498", "3,0,1", "header,only"};
    WriteBackOutcome outcome;
    QStringList backupFailures;
    ASSERT_EQ(RecordItemStates(shown, RecordMissing, false, outcome, backupFailures), BackupResult::Done);
    // Each listed block once, both kinds; block 1 has no bibliographic files to copy.
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\BKup\\ZBDATA41\\BSYOSIn0-20240501-0900"), initialLong);
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\BKup\\ZLDATA41\\LSYOSIn0-20240501-0900"), initialShort);
    EXPECT_FALSE(tree.exists("\\WDORVADAT\\BKup\\ZLDATA41\\LSYOSIn1-20240501-0900"));
    EXPECT_EQ(outcome.written, 4);   // 1, 2 (withdrawn, not excluded), 7, and 1500 by its flag alone
    EXPECT_EQ(outcome.unchanged, 1); // 3 was missing already
    EXPECT_TRUE(outcome.failures.isEmpty());
    EXPECT_EQ(shortRecord(1),
              holdings::writtenTextRecord(holdings::kLsyosi, 1, ",$v000001,$T山の本,$U2,$b913,$q1"));
    EXPECT_EQ(longRecord(2),
              holdings::writtenTextRecord(holdings::kBsyosi, 2, ",$v000002,$T川の本,$U2,$b913,$q1,$i978"));
    for (int n : {1, 2, 7, 1500})
        EXPECT_EQ(flagState(n), 3) << n;
    EXPECT_EQ(writeBackMessage(outcome),
              QStringLiteral("記録しました。\n記録した資料：4 件\n記録済みまたは対象外の資料：1 件"));

    // Found again within the same minute: the first backups stay as they were.
    ASSERT_EQ(
        RecordItemStates({"1,0,-1", "7,0,5", "1500,1,498"}, RecordFound, false, outcome, backupFailures),
        BackupResult::Done);
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\BKup\\ZBDATA41\\BSYOSIn0-20240501-0900"), initialLong);
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\BKup\\ZLDATA41\\LSYOSIn0-20240501-0900"), initialShort);
    EXPECT_EQ(outcome.written, 3);
    // Back to the bytes they had: no record grew by a line end.
    EXPECT_EQ(shortRecord(1), initialShort.left(1024));
    EXPECT_EQ(longRecord(7), initialLong.mid(6 * 4096, 4096));
    EXPECT_EQ(flagState(1500), 1);
}

TEST_F(WriteBackPass, ExcludedWithdrawnItemsAndRefusedItemsAreNotWritten)
{
    const QStringList shown = {"2,0,0", "5,0,3", "1500001,1500,0", "7,0,4", "-1,0,0"};
    const WriteBackOutcome outcome = WriteBackItemStates(shown, RecordMissing, true);
    EXPECT_EQ(outcome.written, 0);
    EXPECT_EQ(outcome.unchanged, 1); // 2 is withdrawn and excluded
    ASSERT_EQ(outcome.failures.size(), 4);
    // 5: its long record has no room for the new field, so its short record and flag stay.
    EXPECT_EQ(outcome.failures[0].number, 5);
    EXPECT_EQ(outcome.failures[0].result, ItemFailureResult(WriteResult::TextTooLong));
    EXPECT_EQ(outcome.failures[1].result,
              ItemFailureResult(WriteResult::NotAnItem)); // beyond the highest number
    EXPECT_EQ(outcome.failures[2].result,
              ItemFailureResult(WriteResult::NotAnItem)); // its block and slot disagree with 7
    EXPECT_EQ(outcome.failures[3].result, ItemFailureResult(WriteResult::NotAnItem));
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn0"), initialShort);
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\ZBDATA41\\BSYOSIn0"), initialLong);
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\WZFLAG41\\WZFLAGn0"), initialFlags);
    EXPECT_FALSE(tree.exists("\\WDORVADAT\\WZFLAG41\\WZFLAGn1500"));
    EXPECT_TRUE(logText().contains("書誌の状態を記録できませんでした,000005,-6")) << logText().toStdString();
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\LVLGS41\\20240501.log").size(), 4); // a line per failure
    EXPECT_EQ(writeBackMessage(outcome),
              QStringLiteral("記録しました。\n記録した資料：0 件\n記録済みまたは対象外の資料：1 件\n"
                             "記録できなかった資料：4 件（登録番号は操作ログにあります）"));
}

TEST_F(WriteBackPass, AFailedBackupOfAnExistingBlockWritesNothing)
{
    testsupport::FailingReplaceFile failing;
    failing.ops().sync = [](int) { return EIO; };
    WriteBackOutcome outcome;
    QStringList backupFailures;
    EXPECT_EQ(RecordItemStates({"1,0,-1", "1500,1,498"}, RecordMissing, false, outcome, backupFailures),
              BackupResult::Failed);
    EXPECT_EQ(backupFailures, QStringList({"\\WDORVADAT\\BKup\\ZBDATA41\\BSYOSIn0-20240501-0900",
                                           "\\WDORVADAT\\BKup\\ZLDATA41\\LSYOSIn0-20240501-0900"}));
    EXPECT_EQ(outcome.written, 0);
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn0"), initialShort);
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\ZBDATA41\\BSYOSIn0"), initialLong);
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\WZFLAG41\\WZFLAGn0"), initialFlags);
    EXPECT_EQ(flagState(1500), 1);
    EXPECT_FALSE(tree.exists("\\WDORVADAT\\BKup\\ZBDATA41\\BSYOSIn0-20240501-0900"));
}

TEST_F(WriteBackPass, ALockAnotherTerminalHoldsMakesTheItemWaitAndFail)
{
    foundation::session().system.exclusiveLevel = 3;
    foundation::session().system.lockWaitCount = 2;
    tree.writeCp932("\\WDORVAGYO\\HAITA41\\bsyosi410_H.txt", {"5"});
    const WriteBackOutcome outcome = WriteBackItemStates({"1,0,-1", "1500,1,498"}, RecordMissing, false);
    EXPECT_GE(clock.waits(), 2);
    ASSERT_EQ(outcome.failures.size(), 1);
    EXPECT_EQ(outcome.failures[0].number, 1);
    EXPECT_EQ(outcome.failures[0].result, ItemFailureResult(WriteResult::NotWritten));
    EXPECT_EQ(longRecord(1), initialLong.left(4096));
    EXPECT_EQ(flagState(1), 1); // its long record does not hold the new state
    EXPECT_EQ(outcome.written, 1);
    EXPECT_EQ(flagState(1500), 3);
    // The other terminal's lock stays; ours are gone.
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\HAITA41\\bsyosi410_H.txt"), QStringList{"5"});
    EXPECT_FALSE(tree.exists("\\WDORVAGYO\\HAITA41\\lsyosi410_H.txt"));
    EXPECT_FALSE(tree.exists("\\WDORVAGYO\\HAITA41\\wzflag411_H.txt"));
    EXPECT_TRUE(logText().contains("000001,-4")) << logText().toStdString();
}

// A pass cut off after an item's records and before its flag: the records in the new state, the
// flag in the old one. The next pass sets the flag from the records as they stand.
class WriteBackAfterACutPass : public WriteBackPass
{
protected:
    // Writes an item's records in the state of `mode`, as the cut pass did, leaving its flag.
    void cutPassWrote(int n, int mode, bool longRecordOnly = false)
    {
        QString longText = holdings::recordText(longRecord(n));
        ASSERT_EQ(RewriteBsyosiState(longText, mode, false), StateRewrite::Changed) << n;
        ASSERT_EQ(WriteBsyosiRecord(n, longText), WriteResult::Written) << n;
        if (longRecordOnly) return;
        QString shortText = holdings::recordText(shortRecord(n));
        ASSERT_EQ(RewriteLsyosiState(shortText, mode, false), StateRewrite::Changed) << n;
        ASSERT_EQ(WriteLsyosiRecord(n, shortText), WriteResult::Written) << n;
    }
};

TEST_F(WriteBackAfterACutPass, OnePassBringsTheFlagsRightInBothModes)
{
    struct Case
    {
        const char* name;
        int mode;
        bool excludeWithdrawn;
        QList<int> cut;         // both records written by the cut pass
        QList<int> cutLongOnly; // cut between the long and the short record
        QStringList shown;
        QMap<int, int> flags; // after the pass
        int written;
        int unchanged;
    } cases[] = {
        // 1 and 7 by their flags alone; 2 is withdrawn with its records already missing, and its
        // flag stays withdrawn while the box is ticked; 3 was missing before.
        {"missing",
         RecordMissing,
         true,
         {1, 2},
         {7},
         {"1,0,-1", "2,0,0", "3,0,1", "7,0,5"},
         {{1, 3}, {2, 2}, {3, 3}, {7, 3}},
         2,
         2},
        // 3 the usual way; 9 is discarded, so its flag is kept though its records are normal.
        {"found",
         RecordFound,
         false,
         {},
         {},
         {"1,0,-1", "3,0,1", "7,0,5", "9,0,7"},
         {{1, 1}, {3, 1}, {7, 1}, {9, 4}},
         3,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.writeBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn0", initialShort);
        tree.writeBytes("\\WDORVADAT\\ZBDATA41\\BSYOSIn0", initialLong);
        tree.writeBytes("\\WDORVADAT\\WZFLAG41\\WZFLAGn0", initialFlags);
        if (c.mode == RecordFound) {
            // Items 1 and 7 were recorded missing whole; then a found pass was cut for them.
            ASSERT_EQ(WriteBackItemStates({"1,0,-1", "7,0,5"}, RecordMissing, false).written, 2);
            cutPassWrote(1, RecordFound);
            cutPassWrote(7, RecordFound);
            ASSERT_EQ(flagState(1), 3);
        }
        for (int n : c.cut)
            cutPassWrote(n, c.mode);
        for (int n : c.cutLongOnly)
            cutPassWrote(n, c.mode, true);
        const QByteArray longsBefore = tree.readBytes("\\WDORVADAT\\ZBDATA41\\BSYOSIn0");
        const WriteBackOutcome outcome = WriteBackItemStates(c.shown, c.mode, c.excludeWithdrawn);
        for (auto it = c.flags.begin(); it != c.flags.end(); ++it)
            EXPECT_EQ(flagState(it.key()), it.value()) << it.key();
        EXPECT_EQ(outcome.written, c.written);
        EXPECT_EQ(outcome.unchanged, c.unchanged);
        EXPECT_TRUE(outcome.failures.isEmpty());
        if (c.mode == RecordMissing) {
            EXPECT_EQ(tree.readBytes("\\WDORVADAT\\ZBDATA41\\BSYOSIn0"), longsBefore); // nothing rewritten
            EXPECT_EQ(shortRecord(7),
                      holdings::writtenTextRecord(holdings::kLsyosi, 7, ",$v000007,$T森の本,$U2,$b913"));
        }
        // A second pass finds everything in its state and changes nothing.
        const QByteArray flagsAfter = tree.readBytes("\\WDORVADAT\\WZFLAG41\\WZFLAGn0");
        const WriteBackOutcome again = WriteBackItemStates(c.shown, c.mode, c.excludeWithdrawn);
        EXPECT_EQ(again.written, 0);
        EXPECT_EQ(again.unchanged, int(c.shown.size()));
        EXPECT_EQ(tree.readBytes("\\WDORVADAT\\WZFLAG41\\WZFLAGn0"), flagsAfter);
        EXPECT_EQ(writeBackMessage(again),
                  QStringLiteral("記録しました。\n記録した資料：0 件\n記録済みまたは対象外の資料：%1 件")
                      .arg(c.shown.size()));
    }
}

TEST_F(WriteBackPass, ABackupRemovesOnlyTheStaleTemporariesOfItsOwnBlockFile)
{
    // Entries of the backup folders and their age in seconds on the clock; true: still there after
    // the pass.
    struct Entry
    {
        const char* path;
        int age;
        bool stays;
    } entries[] = {
        {"\\WDORVADAT\\BKup\\ZBDATA41\\.BSYOSIn0-20240430-1510.k3j9x.tmp", 120, false},
        {"\\WDORVADAT\\BKup\\ZLDATA41\\.LSYOSIn0-20240501-0858.q7.tmp", 120, false},
        // A copy being written now by another terminal.
        {"\\WDORVADAT\\BKup\\ZBDATA41\\.BSYOSIn0-20240501-0859.a1b2.tmp", 0, true},
        // Not a temporary of a backup of block file 0.
        {"\\WDORVADAT\\BKup\\ZBDATA41\\.BSYOSIn01-20240430-1510.k3.tmp", 120, true},
        {"\\WDORVADAT\\BKup\\ZBDATA41\\.BSYOSIn1-20240430-1510.k3.tmp", 120, true},
        {"\\WDORVADAT\\BKup\\ZBDATA41\\.BSYOSIn0.k3.tmp", 120, true},
        {"\\WDORVADAT\\BKup\\ZBDATA41\\.BSYOSIn0-notes.k3.tmp", 120, true},
        {"\\WDORVADAT\\BKup\\ZBDATA41\\BSYOSIn0-20240430-1510", 120, true},
        {"\\WDORVADAT\\BKup\\ZLDATA41\\.LSYOSIn0-20240430-1510.k3j9x.bak", 120, true},
    };
    for (const Entry& e : entries)
        tree.writeBytes(e.path, "half a copy");
    // A folder and a link of a temporary's name are not regular files.
    const QString folder = tree.host("\\WDORVADAT\\BKup\\ZBDATA41") + "/.BSYOSIn0-20240430-1511.f1.tmp";
    const QString link = tree.host("\\WDORVADAT\\BKup\\ZBDATA41") + "/.BSYOSIn0-20240430-1512.l1.tmp";
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::link(tree.host("\\WDORVADAT\\BKup\\ZBDATA41\\BSYOSIn0-20240430-1510"), link));
    auto age = [this](const QString& hostPath, int seconds) {
        const qint64 at = clock.now().addSecs(-seconds).toSecsSinceEpoch();
        const struct timespec times[2] = {{time_t(at), 0}, {time_t(at), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(hostPath).constData(), times, AT_SYMLINK_NOFOLLOW),
                  0)
            << hostPath.toStdString();
    };
    for (const Entry& e : entries)
        age(tree.host(e.path), e.age);
    age(folder, 120);
    age(link, 120);

    WriteBackOutcome outcome;
    QStringList backupFailures;
    ASSERT_EQ(RecordItemStates({"1,0,-1"}, RecordMissing, false, outcome, backupFailures),
              BackupResult::Done);
    for (const Entry& e : entries)
        EXPECT_EQ(tree.exists(e.path), e.stays) << e.path;
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\BKup\\ZBDATA41\\BSYOSIn0-20240501-0900"), initialLong);
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\BKup\\ZBDATA41\\BSYOSIn0-20240430-1510"), "half a copy");
}

} // namespace
