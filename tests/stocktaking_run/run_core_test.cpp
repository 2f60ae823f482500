/*
 * Drives RunCore on a small medium in a temporary tree and checks its results, its counters and
 * the bytes it leaves on drive E. A run loads the header, takes its time stamps from a manual
 * clock, marks records in place, keeps a list of its scans and writes counters and history back.
 * Stamps come before history, run list and log, because those take their names or text from them.
 * Marking also reads the flags from which the key lock message is built. Prompts are collected by
 * a scripted prompter, so a test can check that a message was shown or that none was.
 */
#include "foundation/prompter.h"
#include "platform/clock.h"
#include "platform/records.h"
#include "stocktaking_run/run_core.h"
#include "tests/stocktaking_run/medium_fixture.h"
#include "tests/support/process_state.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

using namespace stocktaking_run;
using namespace stocktaking_fixture;

namespace {

// Members are built in the order written and destroyed in reverse, so the clock and the prompter
// outlive the scopes that install them and the core goes first. The medium is written in the
// constructor's body, when the tree already exists; a test that needs other content overwrites
// files before it calls the core.
class RunCoreTest : public ::testing::Test
{
protected:
    RunCoreTest() { writeMedium(tree); }

    // Reads the file itself instead of asking the core, so a check sees what was really written.
    // Number 1001 is block 1, offset 0. The block file must reach the end of the record, because
    // the pointer is not checked against its length.
    StocktakeRecord recordOf(int n) const
    {
        const QByteArray bytes = tree.readBytes(QStringLiteral("E:\\TENKEN4.%1").arg((n - 1) / 1000));
        return StocktakeRecord::decode(bytes.constData() + 32 * ((n - 1) % 1000));
    }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2024, 5, 1), QTime(9, 5))};
    platform::ScopedClock scopedClock{clock};
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter{prompter};
    RunCore core;
};

} // namespace

TEST_F(RunCoreTest, HeaderLinesApplyOnlyWithTheirFieldCounts)
{
    ASSERT_EQ(core.LoadStocktakeHeader('E'), HeaderLoad::Loaded);
    const HeaderValues& h = core.header();
    EXPECT_EQ(h.creationDate, QStringLiteral("2024/04/20"));
    EXPECT_EQ(h.schoolLabel, QStringLiteral("123,さくら小学校"));
    EXPECT_EQ(h.schoolNumber, 123);
    EXPECT_EQ(h.layoutText, QStringLiteral("0,10,1,1,2,3,5,6"));
    EXPECT_EQ(h.rangeStart + "-" + h.rangeEnd, QStringLiteral("1-2000"));
    EXPECT_EQ(h.lastNumber + "/" + h.registeredTotal, QStringLiteral("1002/11"));
    EXPECT_EQ(core.counters().toCheck, 10);
    EXPECT_EQ(core.counters().remaining, 10);
    EXPECT_EQ(core.counters().progressMaximum, 10);

    // Each line beside a valid first header: which values it changes.
    struct Case
    {
        const char* line;
        const char* creation;
        const char* school;
        const char* layout;
        int checked;
        int anomalies;
        const char* lastRun;
    };
    const Case cases[] = {
        {"0,2019/01/02", "2019/01/02", "7,ひかり", "0,6,0,0,0,0,1,6", 3, 5, ""},
        {"0,2019/01/02,x", "2000/01/01", "7,ひかり", "0,6,0,0,0,0,1,6", 3, 5, ""},
        {"abc,2019/01/02", "2019/01/02", "7,ひかり", "0,6,0,0,0,0,1,6", 3, 5, ""},    // no digits: key 0
        {"1,9,ひかり 小学校", "2000/01/01", "7,ひかり", "0,6,0,0,0,0,1,6", 3, 5, ""}, // a blank splits
        {"1,9", "2000/01/01", "7,ひかり", "0,6,0,0,0,0,1,6", 3, 5, ""},
        {"2,Lbkbar", "2000/01/01", "7,ひかり", "0,6,0,0,0,0,1,6", 3, 5, ""},
        {"2,4,10,1,1,2,3,5,6,99", "2000/01/01", "7,ひかり", "4,10,1,1,2,3,5,6", 3, 5, ""},
        {"6,8,1", "2000/01/01", "7,ひかり", "0,6,0,0,0,0,1,6", 3, 5, ""},
        {"6,8", "2000/01/01", "7,ひかり", "0,6,0,0,0,0,1,6", 8, 5, ""},
        {"7,1,2,3,4,6,extra", "2000/01/01", "7,ひかり", "0,6,0,0,0,0,1,6", 3, 6, ""},
        {"7,1,2,3,4", "2000/01/01", "7,ひかり", "0,6,0,0,0,0,1,6", 3, 5, ""},
        {"10,2019/07/19-14:05,25", "2000/01/01", "7,ひかり", "0,6,0,0,0,0,1,6", 3, 5, "2019/07/19-14:05-25"},
        {"10,2019/07/19-14:05", "2000/01/01", "7,ひかり", "0,6,0,0,0,0,1,6", 3, 5, ""},
    };
    for (const Case& c : cases) {
        RunCore fresh;
        // The line under test comes last, so it replaces the earlier value if it is accepted and
        // otherwise leaves it visible. A fresh core is used for each row so that no value carries
        // over.
        tree.writeCp932("E:\\tenkenbase.txt", {"0,2000/01/01", "1,7,ひかり", "2,0,6,0,0,0,0,1,6", "6,3",
                                               "7,0,0,0,0,5", QString::fromUtf8(c.line)});
        ASSERT_EQ(fresh.LoadStocktakeHeader('E'), HeaderLoad::Loaded) << c.line;
        EXPECT_EQ(fresh.header().creationDate, QString::fromUtf8(c.creation)) << c.line;
        EXPECT_EQ(fresh.header().schoolLabel, QString::fromUtf8(c.school)) << c.line;
        EXPECT_EQ(fresh.header().layoutText, QString::fromUtf8(c.layout)) << c.line;
        EXPECT_EQ(fresh.counters().checked, c.checked) << c.line;
        EXPECT_EQ(fresh.counters().anomalies, c.anomalies) << c.line;
        EXPECT_EQ(fresh.header().lastRunText, QString::fromUtf8(c.lastRun)) << c.line;
    }

    // A program started fresh on a header without a layout keeps all layout values 0.
    RunCore fresh;
    tree.writeCp932("E:\\tenkenbase.txt", {"1,7 x,ひかり", "2,Lbkbar", "5,20,1", "6,4"});
    ASSERT_EQ(fresh.LoadStocktakeHeader('E'), HeaderLoad::Loaded);
    EXPECT_EQ(fresh.header().schoolNumber, 0);
    EXPECT_EQ(fresh.header().layout.totalDigits, 0);
    EXPECT_EQ(fresh.counters().remaining, 16);
    EXPECT_EQ(fresh.ParseBarcode("0123004567"), QStringLiteral("004567"));

    // No header: -1 and nothing changed.
    EXPECT_EQ(core.LoadStocktakeHeader('C'), HeaderLoad::NoHeader);
    EXPECT_EQ(core.header().creationDate, QStringLiteral("2024/04/20"));
}

TEST_F(RunCoreTest, HeaderUpdateRewritesLinesSixSevenAndTenAndKeepsTheRestByteForByte)
{
    const QByteArray school = testsupport::iconvCp932("1,123,さくら小学校");
    const QByteArray before = "0,2024/04/20\r\n" + school + "\r\n6,1\r\n8,x\r\n\r\n7,9\r\n6,2,3\r\n" +
                              QByteArray("12,\xFF\xFE\r\n") + "6\r\n10,a,b\r\n";
    struct Case
    {
        RunVariant variant;
        QByteArray expected;
    };
    const QByteArray common = "0,2024/04/20\r\n" + school + "\r\n6,4\r\n8,x\r\n\r\n7,1,2,3,0,5\r\n6,4\r\n" +
                              QByteArray("12,\xFF\xFE\r\n") + "6\r\n";
    const Case cases[] = {
        {RunVariant::RunProgram, common + "10,a,b\r\n"},
        {RunVariant::Management, common + "10,2024/05/01-09:05,2\r\n"},
    };
    for (const Case& c : cases) {
        tree.writeBytes("E:\\tenkenbase.txt", before);
        RunCore run(c.variant);
        ASSERT_EQ(run.LoadStocktakeHeader('E'), HeaderLoad::Loaded);
        run.MakeTimeStamps();
        // A reference to the run's own counters, filled after the load because loading the header
        // sets counters itself.
        RunCounters& n = run.counters();
        n.checked = 4;
        n.onLoan = 1;
        n.unregistered = 2;
        n.provisional = 3;
        n.anomalies = 5;
        n.thisRun = 2;
        ASSERT_EQ(run.UpdateStocktakeHeader('E'), MediumWrite::Written);
        EXPECT_EQ(tree.readBytes("E:\\tenkenbase.txt"), c.expected) << int(c.variant);
    }
    // Lines 6, 7 (and 10) appended in this order when absent.
    for (RunVariant v : {RunVariant::RunProgram, RunVariant::Management}) {
        tree.writeCp932("E:\\tenkenbase.txt", {"0,2024/04/20"});
        RunCore run(v);
        ASSERT_EQ(run.LoadStocktakeHeader('E'), HeaderLoad::Loaded);
        run.MakeTimeStamps();
        ASSERT_EQ(run.UpdateStocktakeHeader('E'), MediumWrite::Written);
        QStringList expected = {"0,2024/04/20", "6,0", "7,0,0,0,0,0"};
        if (v == RunVariant::Management) expected << "10,2024/05/01-09:05,0";
        EXPECT_EQ(tree.readCp932("E:\\tenkenbase.txt"), expected);
    }
}

TEST_F(RunCoreTest, TimeStampsAndTheScanLog)
{
    struct Case
    {
        QDateTime at;
        const char* date;
        const char* time;
        const char* stamp;
        const char* lastRun;
    };
    // The time text is not padded but the stamp is: five past nine gives "9:5" and "0905". The
    // stamp needs its fixed width, since run lists are found by that form.
    const Case cases[] = {
        {QDateTime(QDate(2024, 5, 1), QTime(9, 5)), "20240501", "9:5", "20240501-0905", "2024/05/01-09:05"},
        {QDateTime(QDate(2019, 12, 31), QTime(23, 59)), "20191231", "23:59", "20191231-2359",
         "2019/12/31-23:59"},
        {QDateTime(QDate(2020, 1, 9), QTime(0, 0)), "20200109", "0:0", "20200109-0000", "2020/01/09-00:00"},
    };
    for (const Case& c : cases) {
        clock.set(c.at);
        core.MakeTimeStamps();
        EXPECT_EQ(core.stamps().dateText, QString::fromLatin1(c.date));
        EXPECT_EQ(core.stamps().timeText, QString::fromLatin1(c.time));
        EXPECT_EQ(core.stamps().runStamp, QString::fromLatin1(c.stamp));
        EXPECT_EQ(core.stamps().lastRunTime, QString::fromLatin1(c.lastRun));
        EXPECT_EQ(core.stamps().backupSuffix, "-" + QString::fromLatin1(c.stamp));
    }
    // The log keeps the date of the latest stamp, also past midnight.
    clock.set(QDateTime(QDate(2024, 5, 1), QTime(23, 59)));
    core.MakeTimeStamps();
    clock.set(QDateTime(QDate(2024, 5, 2), QTime(0, 1)));
    // The text is written as given, so the caller supplies the line end.
    core.AppendScanLog('E', "a\r\n");
    core.AppendScanLog('E', "b\r\n");
    core.AppendScanLog('F', "dropped\r\n"); // no such drive: nothing
    EXPECT_EQ(tree.readBytes("E:\\tlog-20240501.txt"), QByteArray("a\r\nb\r\n"));
    EXPECT_FALSE(tree.exists("E:\\tlog-20240502.txt"));
}

TEST_F(RunCoreTest, MarkingResultsAndTheRangeGuard)
{
    ASSERT_EQ(core.LoadStocktakeHeader('E'), HeaderLoad::Loaded);
    // Ten records are 320 bytes. Number 2005 is slot 4 at offset 128 and can be marked; 2011 is
    // slot 10 at offset 320, past the end, and must be unreadable without making the file longer.
    tree.writeBytes("E:\\TENKEN4.2", QByteArray(32 * 10, '\0')); // short: slots 0 to 9 only
    QByteArray negative = encodeBlock(block0());
    negative[32 * 8 + 30] = char(0xFF); // number 9: checked byte -1
    tree.writeBytes("E:\\TENKEN4.0", negative);
    struct Case
    {
        int mode;
        int number;
        MarkResult result;
        int checkedAfter; // -1: not looked at
    };
    // The rows run in order on one medium, so each sees the marks left by those before it. A
    // checked byte of 2 counts as marked and is left at 2, while -1 counts as unmarked and becomes
    // 1. Number 1000 is a blank record and can still be marked. Numbers below 1 and numbers whose
    // block file is absent give NoBlock, and no file is created for them.
    const Case cases[] = {
        {1, 1, MarkResult::Written, 1},        {1, 1, MarkResult::AlreadyInState, 1},
        {0, 1, MarkResult::Written, 0},        {0, 1, MarkResult::AlreadyInState, 0},
        {1, 7, MarkResult::AlreadyInState, 1}, {1, 8, MarkResult::AlreadyInState, 2},
        {0, 8, MarkResult::Written, 0},        {1, 9, MarkResult::Written, 1},
        {1, 1000, MarkResult::Written, 1},     {1, 1001, MarkResult::Written, 1},
        {1, 2005, MarkResult::Written, -1},    {1, 2011, MarkResult::Unreadable, -1},
        {1, 5000, MarkResult::NoBlock, -1},    {1, 0, MarkResult::NoBlock, -1},
        {1, -5, MarkResult::NoBlock, -1},      {1, 1000000, MarkResult::NoBlock, -1},
        {0, 0, MarkResult::NoBlock, -1},
    };
    for (const Case& c : cases) {
        const QByteArray before0 = tree.readBytes("E:\\TENKEN4.0");
        EXPECT_EQ(core.MarkStocktakeRecord('E', c.mode, c.number), c.result) << c.mode << " " << c.number;
        if (c.checkedAfter >= 0) {
            EXPECT_EQ(recordOf(c.number).checked, c.checkedAfter) << c.number;
            if (c.number <= 1000) {
                // Only byte 30 of the record changed.
                QByteArray after = tree.readBytes("E:\\TENKEN4.0");
                // The old mark is put back into the copy, so the comparison fails if any other
                // byte of the block changed. It is limited to block 0 because that is the file
                // saved before the call.
                after[32 * (c.number - 1) + 30] = before0[32 * (c.number - 1) + 30];
                EXPECT_EQ(after, before0) << c.number;
            }
        }
    }
    EXPECT_EQ(tree.readBytes("E:\\TENKEN4.2").size(), 320);
    EXPECT_FALSE(tree.exists("E:\\TENKEN4.4"));
    EXPECT_FALSE(tree.exists("E:\\TENKEN4.-1"));
    EXPECT_FALSE(tree.exists("E:\\TENKEN4.999"));

    // The flags come from the record read, also when nothing is written.
    core.ClearScanFlags();
    EXPECT_EQ(core.MarkStocktakeRecord('E', 1, 5), MarkResult::Written);
    // Number 5 has location 1, which is closed stacks, and duplicate group 256. The group counts
    // when it is not 0 over its full 16 bits; its low byte alone would be 0.
    EXPECT_TRUE(core.flags().closedStacks && core.flags().duplicate);
    EXPECT_FALSE(core.flags().subjectMaterials || core.flags().onLoan || core.flags().unregistered);
    core.ClearScanFlags();
    EXPECT_EQ(core.MarkStocktakeRecord('E', 1, 5), MarkResult::AlreadyInState);
    EXPECT_TRUE(core.flags().closedStacks);
    core.ClearScanFlags();
    EXPECT_EQ(core.MarkStocktakeRecord('E', 1, 6), MarkResult::Written);
    // Number 6 has the provisional value 2 and number 4 has 3, and both set the flag. Location 3
    // makes number 6 subject materials.
    EXPECT_TRUE(core.flags().provisional && core.flags().subjectMaterials);
    core.ClearScanFlags();
    EXPECT_EQ(core.MarkStocktakeRecord('E', 1, 4), MarkResult::Written);
    EXPECT_TRUE(core.flags().unregistered);
    EXPECT_TRUE(core.flags().provisional);
}

TEST_F(RunCoreTest, EveryMarkAndUndoIsFlushedAndAFailedFlushIsAFailedWrite)
{
    int writes = 0, syncs = 0;
    testsupport::FailingRecordWrites failing;
    auto& ops = failing.ops();
    // The real functions are copied before they are replaced. Called through ops later, the
    // replacements would call themselves.
    const auto realWrite = ops.pwrite;
    const auto realSync = ops.sync;
    QList<int> order; // 1 write, 2 sync
    ops.pwrite = [&](int fd, const char* d, size_t n, off_t o) {
        ++writes;
        order << 1;
        return realWrite(fd, d, n, o);
    };
    ops.sync = [&](int fd) {
        ++syncs;
        order << 2;
        return realSync(fd);
    };
    for (int n : {1, 2, 3})
        ASSERT_EQ(core.MarkStocktakeRecord('E', 1, n), MarkResult::Written);
    ASSERT_EQ(core.MarkStocktakeRecord('E', 0, 2), MarkResult::Written);
    EXPECT_EQ(core.MarkStocktakeRecord('E', 1, 1), MarkResult::AlreadyInState); // nothing written
    // Three marks and one undo are four writes; the repeated mark of number 1 adds none. The order
    // list shows that each write is flushed before the next one starts, which a count alone would
    // not.
    EXPECT_EQ(writes, 4);
    EXPECT_EQ(syncs, 4);
    EXPECT_EQ(order, QList<int>({1, 2, 1, 2, 1, 2, 1, 2}));

    // The write itself goes through here and only the flush reports an error, yet the mark must
    // count as failed, because it may not have reached the medium. Numbers 9 and 1001 are still
    // unmarked; a marked one would return before any write.
    ops.sync = [](int) { return EIO; };
    EXPECT_EQ(core.MarkStocktakeRecord('E', 1, 9), MarkResult::WriteFailed);
    ops.sync = realSync;
    // Reports fewer bytes written than asked for, without an error code, which must also count as
    // a failure. The real flush is back in place, so the short write is the only cause.
    ops.pwrite = [](int, const char*, size_t n, off_t) { return ssize_t(n / 2); };
    EXPECT_EQ(core.MarkStocktakeRecord('E', 1, 1001), MarkResult::WriteFailed);
}

TEST_F(RunCoreTest, KeyLockWordsInTheirOrder)
{
    // Every flag set: the number 5 record is closed stacks and a duplicate; make one of each.
    StocktakeBlock b = block0();
    // A reference into the block, so the changes below are in it when it is encoded. Location has
    // one value: 1 gives the closed stacks word and 3 the subject materials word, so number 6
    // covers the second.
    StocktakeRecord& all = b[9];
    all = item(10);
    all.biblioRead = 0;
    all.provisional = 1;
    all.itemState = 1;
    all.lendingFlag = 1;
    all.location = 1;
    all.duplicateGroup = 1;
    tree.writeBytes("E:\\TENKEN4.0", encodeBlock(b));
    struct Case
    {
        QList<int> switches;
        int number;
        const char* warning;
        const char* log;
    };
    // Words follow a fixed order, and the log has its short forms in the same order. A switch adds
    // a word only if the record has the matching flag: number 10 with switches 0 and 3 gives two
    // words, number 5 with switch 2 gives none. Switch 7 alone gives no word even with every
    // condition of number 10 present.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7},
         10,
         "未登録／仮登録／除籍資料／貸出中／閉架資料／複本あり／",
         "mitou/kari/zyo/kasi/heika/huku/"},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 6, "仮登録／教科資料／", "kari/kyouka/"},
        {{7}, 10, "", ""},
        {{}, 10, "", ""},
        {{0, 3}, 10, "除籍資料／貸出中／", "zyo/kasi/"},
        {{2}, 5, "", ""},
    };
    for (const Case& c : cases) {
        // The core is shared by all rows, so each switch is set or cleared every time.
        for (int k = 0; k < 8; ++k)
            core.setSwitch(k, c.switches.contains(k));
        core.ClearScanFlags();
        // Reads the flags, writes nothing.
        EXPECT_EQ(core.MarkStocktakeRecord('E', 0, c.number), MarkResult::AlreadyInState) << c.number;
        EXPECT_EQ(core.BuildKeyLockMessage(), QString::fromUtf8(c.warning)) << c.number;
        EXPECT_EQ(core.lockLogText(), QString::fromLatin1(c.log)) << c.number;
    }
}

TEST_F(RunCoreTest, TallyAndRecountOfTheFixture)
{
    TallyCounters t;
    MissingList missing;
    // The return value is the length of the missing list so far, not of this block alone. Listed
    // are registered records without a mark: number 4 is not registered, 7 is checked, and 8, with
    // its byte of 2, is an anomaly and not missing.
    EXPECT_EQ(core.TallyBlock('E', 0, t, missing), 6);
    EXPECT_EQ(missingLines(missing), QStringList({"1,0,-1", "2,0,0", "3,0,1", "5,0,3", "6,0,4", "9,0,7"}));
    // Numbers 1 to 9 without 4. The same eight split by location into one closed, one subject and
    // six open.
    EXPECT_EQ(t.toCheck, 8);
    EXPECT_EQ(t.notRegistered, 992); // number 4 without bibliographic record, and the blank records
    EXPECT_EQ(t.registeredOnLoan, 1);
    EXPECT_EQ(t.registeredWithdrawn, 1);
    EXPECT_EQ(t.registeredClosed, 1);
    EXPECT_EQ(t.registeredSubject, 1);
    EXPECT_EQ(t.registeredOpen, 6);
    EXPECT_EQ(t.registeredProvisional, 1);
    EXPECT_EQ(t.checked, 1);
    EXPECT_EQ(t.checkedRegistered, 1);
    EXPECT_EQ(t.anomalies, 1);

    // A short block, a missing one and a folder count nothing.
    tree.writeBytes("E:\\TENKEN4.2", QByteArray(31999, '\0'));
    tree.makeFolder("E:\\TENKEN4.3");
    StocktakeBlock buffer;
    EXPECT_EQ(core.ReadStocktakeBlock('E', 2, buffer), BlockRead::Short);
    EXPECT_EQ(core.ReadStocktakeBlock('E', 3, buffer), BlockRead::CannotOpen);
    EXPECT_EQ(core.ReadStocktakeBlock('E', 4, buffer), BlockRead::NoFile);
    EXPECT_EQ(core.ReadStocktakeBlock('E', 1000, buffer), BlockRead::NoFile);
    EXPECT_EQ(core.ReadStocktakeBlock('E', 1, buffer), BlockRead::Read);
    for (int k : {2, 3, 4})
        EXPECT_EQ(core.TallyBlock('E', k, t, missing), 6);
    EXPECT_EQ(t.toCheck, 8);

    // Recount: scanned blank records are the unregistered; a block listed twice counts once.
    StocktakeBlock b1 = block1();
    // Index 500 of block 1 is number 1501.
    b1[500].checked = 1; // a blank record, scanned
    b1[1].checked = 1;   // 1002, on loan
    tree.writeBytes("E:\\TENKEN4.1", encodeBlock(b1));
    tree.writeCp932("E:\\tenkenentory.txt", {"0", "", "1", "1", "0", "7"});
    ASSERT_EQ(core.LoadStocktakeHeader('E'), HeaderLoad::Loaded);
    // The recount replaces the totals taken from the blocks but must keep this value, which counts
    // the scans of the current run and cannot be worked out from the medium.
    core.counters().thisRun = 3;
    ASSERT_EQ(core.RecountFromBlocks('E'), BlockListRead::Read);
    // Empty lines are dropped, while repeats and a block without a file stay in the list. Skipping
    // repeats is left to the tally.
    EXPECT_EQ(core.blockList(),
              QStringList({"0,TENKEN4.0", "1,TENKEN4.1", "1,TENKEN4.1", "0,TENKEN4.0", "7,TENKEN4.7"}));
    const RunCounters& c = core.counters();
    // Eight of block 0 and two of block 1 are to be checked. Checked are number 7, the scanned
    // 1002 and the blank 1501, which leaves 7. On loan is 1 because number 2, also on loan, has
    // not been scanned. The missing list has the six of block 0 and 1001.
    EXPECT_EQ(c.toCheck, 10);
    EXPECT_EQ(c.checked, 3);
    EXPECT_EQ(c.remaining, 7);
    EXPECT_EQ(c.onLoan, 1);
    EXPECT_EQ(c.unregistered, 1);
    EXPECT_EQ(c.anomalies, 1);
    EXPECT_EQ(c.thisRun, 3);
    EXPECT_EQ(c.progressPosition, 3);
    EXPECT_EQ(core.missing().size(), 7);
    EXPECT_TRUE(prompter.texts().isEmpty());

    // A list of empty lines and an absent list are told apart, each with its own message. Both are
    // found out before any counter is touched; c refers to the core's own counters and would show
    // a change.
    tree.writeCp932("E:\\tenkenentory.txt", {"", ""});
    EXPECT_EQ(core.RecountFromBlocks('E'), BlockListRead::Empty);
    QFile::remove(tree.host("E:\\tenkenentory.txt"));
    EXPECT_EQ(core.RecountFromBlocks('E'), BlockListRead::NoFile);
    EXPECT_EQ(prompter.texts(), QStringList({"指定したドライブに、点検ファイルが見つかりません！",
                                             "点検ファイルが見つかりません！"}));
    EXPECT_EQ(c.checked, 3); // the counters keep their values
}

TEST_F(RunCoreTest, ATallyFindsABlockFileSpelledInAnotherCase)
{
    // The medium's folder is resolved once per tally; a block file it does not hold under its
    // exact name is still found without regard to case.
    ASSERT_TRUE(QFile::rename(tree.host("E:\\TENKEN4.0"), tree.root() + "/e/tenken4.0"));
    TallyCounters t;
    MissingList missing;
    // Block 0 stands twice in the list but its records count once, and block 9, which has no file,
    // adds nothing.
    core.TallyListedBlocks('E', {"0,TENKEN4.0", "9,TENKEN4.9", "0,TENKEN4.0"}, t, missing);
    EXPECT_EQ(missingLines(missing), QStringList({"1,0,-1", "2,0,0", "3,0,1", "5,0,3", "6,0,4", "9,0,7"}));
    EXPECT_EQ(t.toCheck, 8);
    TallyCounters unmapped;
    // With an unmapped drive nothing is counted, and the list passed in keeps its six entries.
    core.TallyListedBlocks('Q', {"0,TENKEN4.0"}, unmapped, missing);
    EXPECT_EQ(unmapped.toCheck, 0);
    EXPECT_EQ(missing.size(), 6);
}

TEST(MissingLine, NumbersOfEveryLengthAndSign)
{
    struct Case
    {
        MissingItem item;
        const char* line;
    };
    const Case cases[] = {
        {{1, 0, -1}, "1,0,-1"},
        {{1000000, 999, 998}, "1000000,999,998"},
        {{10, -32768, 32767}, "10,-32768,32767"},
        {{99, -1, -10}, "99,-1,-10"},
        {{100, 10, 9}, "100,10,9"},
        {{0, 0, 0}, "0,0,0"},
        {{-5, 1, 100}, "-5,1,100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(missingLine(c.item), QString::fromLatin1(c.line)) << c.line;
    // Every block and slot value a record can hold, beside the plain decimal text.
    for (int v = -32768; v <= 32767; ++v) {
        const MissingItem item{v * 31 + 7, int16_t(v), int16_t(-v - 1)};
        const QString expected = QStringLiteral("%1,%2,%3").arg(v * 31 + 7).arg(v).arg(-v - 1);
        if (missingLine(item) != expected) {
            ADD_FAILURE() << expected.toStdString();
            // Stops at the first difference, so that one mistake does not report tens of thousands
            // of failures.
            break;
        }
    }
}

TEST_F(RunCoreTest, HistoryNumberingAndRunListsOnlyInTheirStampForm)
{
    tree.writeBytes("E:\\tenkenrireki.txt", "1::20240420-1000\r\n\r\n2::20240421-1100\r\n");
    core.MakeTimeStamps();
    core.AddRunHistory('E');
    // The new number is the count of lines plus one, and the empty line counts: three lines give
    // 4, although the last entry is 2. The empty line is also kept when the history is saved.
    EXPECT_EQ(core.history(), QStringList({"1::20240420-1000", "", "2::20240421-1100", "4::20240501-0905"}));
    ASSERT_EQ(core.SaveRunHistory('E'), MediumWrite::Written);
    EXPECT_EQ(tree.readBytes("E:\\tenkenrireki.txt"),
              QByteArray("1::20240420-1000\r\n\r\n2::20240421-1100\r\n4::20240501-0905\r\n"));

    tree.writeCp932("E:\\20240420-1000.txt", {"12", "13::貸出中／"});
    tree.writeCp932("C:\\secret.txt", {"not on the medium"});
    struct Case
    {
        const char* line;
        RunListLoad result;
    };
    // The text after "::" is used for a file name only if it is a run stamp. Path text is
    // therefore answered like a list that does not exist, even though a file secret.txt is there
    // on drive C.
    const Case cases[] = {
        {"1::20240420-1000", RunListLoad::Shown},     {"20240420-1000", RunListLoad::NotAHistoryLine},
        {"2::20240421-1100", RunListLoad::NoRunList}, {"3::..\\..\\c\\secret", RunListLoad::NoRunList},
        {"3::../c/secret", RunListLoad::NoRunList},   {"3::C:\\secret", RunListLoad::NoRunList}};
    for (const Case& c : cases)
        EXPECT_EQ(core.LoadScanRunList('E', QString::fromLatin1(c.line)), c.result) << c.line;
    // The first row was the only one to load; the failed ones after it leave the shown list and
    // its title alone.
    EXPECT_EQ(core.shownRunList(), QStringList({"12", "13::貸出中／"}));
    EXPECT_EQ(core.shownRunListTitle(), QStringLiteral("1::20240420-1000"));
}

TEST_F(RunCoreTest, TwoRunsInOneMinuteShareOneListAndUndoKeepsTheEarlierLines)
{
    core.MakeTimeStamps();
    ASSERT_EQ(core.LoadStocktakeHeader('E'), HeaderLoad::Loaded);
    core.AddRunHistory('E');
    core.AddScanned('E', ScannedEntry{1, "1", {}});
    core.AddScanned('E', ScannedEntry{2, "2::貸出中／", {}});
    EXPECT_EQ(tree.readCp932("E:\\20240501-0905.txt"), QStringList({"1", "2::貸出中／"}));

    // The manual clock has not moved, so the second run gets the same stamp and the same list
    // file. It has to add to the lines already there and treat them as not its own: removing its
    // entry 3 leaves the first run's two lines and its own 9.
    RunCore second;
    second.MakeTimeStamps();
    ASSERT_EQ(second.LoadStocktakeHeader('E'), HeaderLoad::Loaded);
    second.AddRunHistory('E');
    second.AddScanned('E', ScannedEntry{9, "9", {}});
    second.AddScanned('E', ScannedEntry{3, "3", {}});
    EXPECT_EQ(tree.readCp932("E:\\20240501-0905.txt"), QStringList({"1", "2::貸出中／", "9", "3"}));
    second.RemoveScanned('E', second.lastScannedIndexOf(3));
    EXPECT_EQ(tree.readCp932("E:\\20240501-0905.txt"), QStringList({"1", "2::貸出中／", "9"}));
    // Saving again writes the same content, without repeating lines that were already added scan
    // by scan.
    ASSERT_EQ(second.SaveScanRunList('E'), MediumWrite::Written);
    EXPECT_EQ(tree.readCp932("E:\\20240501-0905.txt"), QStringList({"1", "2::貸出中／", "9"}));
    EXPECT_EQ(second.SaveScanRunList('C'), MediumWrite::Written); // not this run's drive: nothing written
    EXPECT_FALSE(tree.exists("C:\\20240501-0905.txt"));

    // Undoing everything of a run alone removes its list.
    clock.advanceSeconds(120);
    RunCore third;
    third.MakeTimeStamps();
    ASSERT_EQ(third.LoadStocktakeHeader('E'), HeaderLoad::Loaded);
    third.AddRunHistory('E');
    third.AddScanned('E', ScannedEntry{5, "5", {}});
    EXPECT_TRUE(tree.exists("E:\\20240501-0907.txt"));
    third.RemoveScanned('E', 0);
    EXPECT_FALSE(tree.exists("E:\\20240501-0907.txt"));
    EXPECT_EQ(third.lastScannedIndexOf(5), -1);
}

TEST_F(RunCoreTest, KeyLockSettingsLoadAndSave)
{
    ASSERT_TRUE(core.LoadKeyLockSettings('E'));
    KeyLockSwitches expected{};
    expected[0] = expected[3] = expected[4] = true;
    EXPECT_EQ(core.switches(), expected);
    // Drive C has no settings file. The load reports that and also switches everything off, so the
    // switches of the medium read before do not stay in force.
    EXPECT_FALSE(core.LoadKeyLockSettings('C'));
    EXPECT_EQ(core.switches(), KeyLockSwitches{});

    KeyLockSwitches boxes{};
    boxes[2] = boxes[7] = true;
    ASSERT_EQ(core.SaveKeyLockSettings('E', boxes), MediumWrite::Written);
    EXPECT_EQ(tree.readBytes("E:\\tenkenenv.txt"),
              QByteArray("0,0\r\n1,0\r\n2,1\r\n3,0\r\n4,0\r\n5,0\r\n6,0\r\n7,1\r\n"));
    // Drive F is not mapped, so nothing can be written and the user is told. The two texts below
    // are the whole record of prompts, which shows that neither load, not even the failed one,
    // displayed a message.
    EXPECT_EQ(core.SaveKeyLockSettings('F', boxes), MediumWrite::NotWritten);
    EXPECT_EQ(prompter.texts(), QStringList({"設定を保存しました。", "設定を保存できませんでした。"}));
}
