/*
 * Plays an operator's stocktaking run against a temporary drive tree by calling the session's
 * button handlers in order, then compares the result texts, counters and locks, and the bytes and
 * text files left on the drives. A medium is written to drive E first, a reload or a management
 * open attaches the session to it, scans mark records, a release reopens a locked entry, and the
 * close writes the totals to the header file. The clock stands at 2024-05-01 09:05 unless a test
 * advances it, and the expected log, run list and history names follow from that time. Prompts
 * collect in a scripted prompter, so tests clear it before a step whose messages they compare
 * alone.
 */
#include "foundation/prompter.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "stocktaking_run/scan_session.h"
#include "tests/stocktaking_run/medium_fixture.h"
#include "tests/support/process_state.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace stocktaking_run;
using namespace stocktaking_fixture;

namespace {

// The same text is expected from a failed reload in the run program and from a failed open in
// management.
const QString kNoMedium =
    QStringLiteral("点検作業ファイルが見つかりません！\n作業ドライブを指定して下さい。");

// Members are constructed in declaration order, so the tree, the clock and the prompter are in
// place before the session is built. The sound recorder comes after the session, which is early
// enough because scans happen in the test bodies. Keep this order when adding members.
class ScanSessionTest : public ::testing::Test
{
protected:
    // No reload happens here: the session has a default drive but no medium loaded, so each test
    // decides when, and whether, to attach drive E.
    ScanSessionTest()
    {
        writeMedium(tree);
        session.ChooseDefaultDrive();
    }

    // Reads the mark from the block file itself, not from the session, so it proves what reached
    // the medium. Numbers start at 1 and a block holds 1000 records of 32 bytes: number 7 is byte
    // 32 * 6 + 30 = 222 of TENKEN4.0, and number 1001 would be byte 30 of TENKEN4.1. The file must
    // exist and be long enough, since the index is not checked.
    int checkedByte(int n) const
    {
        return tree.readBytes(
            QStringLiteral("E:\\TENKEN4.%1").arg((n - 1) / 1000))[32 * ((n - 1) % 1000) + 30];
    }
    // Repeats the operator's two steps, the drive box and then the load button. It checks nothing
    // itself; a refused load shows in the prompter and in the session's drive.
    void reload(ScanSession& s, const QString& drive = QStringLiteral("E:"))
    {
        s.CBdriveClick();
        s.BloadbaseClick(drive);
    }

    testsupport::CleanProcessState clean;
    testsupport::TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2024, 5, 1), QTime(9, 5))};
    platform::ScopedClock scopedClock{clock};
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter{prompter};
    ScanSession session;
    platform::RecordingSoundPlayer sound;
    platform::ScopedSoundPlayer scopedSound{sound};
};

} // namespace

TEST_F(ScanSessionTest, ScansByResultWithTheirCountersLocksAndLogLines)
{
    EXPECT_EQ(session.workDrive(), QChar('C')); // no drive A in the map
    EXPECT_TRUE(session.noDriveA());
    session.FormActivate();
    EXPECT_FALSE(session.barcodeEnabled());
    reload(session);
    // A prompt here would mean the load was refused, and each later expectation would fail for
    // that reason, so the test stops and prints the texts.
    ASSERT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(session.workDrive(), QChar('E'));
    EXPECT_TRUE(session.barcodeEnabled());
    EXPECT_EQ(session.core().counters().toCheck, 10);
    EXPECT_EQ(session.core().counters().checked, 1);

    // The numbers are running totals after the scan, not the change it made, so rows cannot be
    // reordered, added or removed without adjusting the ones below.
    struct Case
    {
        QString barcode;
        const char* result;
        const char* warning;
        bool locked;
        int checked;
        int anomalies;
        int onLoan;
        int unregistered;
        const char* logLine; // empty: none
    };
    // Number 4 is typed bare and accepted like a full barcode. The two code errors leave the
    // totals alone, while 4500 and the empty entry, which is logged as number 0, each raise the
    // anomalies, from 1 to 2 and then to 3. Already checked numbers change nothing and write no
    // log line.
    const Case cases[] = {
        {barcode(1), "1  点検OK", "", false, 2, 1, 0, 0, ""},
        {barcode(2), "2  点検OK", "貸出中／", true, 3, 1, 1, 0, "Locked data(2)//kasi/"},
        {barcode(7), "7既に点検スミの資料です。", "", false, 3, 1, 1, 0, ""},
        {barcode(3, 999), "", "他校の資料です！", true, 3, 1, 1, 0, "OtherSchool Err(0999000003)"},
        {"1123000003", "", "バーコード形式が指定外です！（識別コード）", true, 3, 1, 1, 0,
         "BarCode Err 1(1123000003)"},
        {"4", "4  点検OK", "未登録／", true, 4, 1, 1, 1, "Locked data(4)//mitou/"},
        {barcode(3), "3  点検OK", "除籍資料／", true, 5, 1, 1, 1, "Locked data(3)//zyo/"},
        {barcode(4500), "", "", true, 5, 2, 1, 1, "Izyou data(4500)//-1"},
        {"", "", "", true, 5, 3, 1, 1, "Izyou data(0)//-1"},
        {barcode(8), "8既に点検スミの資料です。", "", false, 5, 3, 1, 1, ""},
    };
    // Counts the lines expected in the log so that a surplus line fails as well as a lacking one.
    // Seven rows log something, so it ends at 8.
    int logLines = 1; // "Start tenken" of the reload
    for (const Case& c : cases) {
        const int beepsBefore = sound.beeps;
        const Reaction r = session.Scan(c.barcode);
        const std::string name = c.barcode.toStdString();
        EXPECT_EQ(session.resultText(), QString::fromUtf8(c.result)) << name;
        EXPECT_EQ(session.warningText(), QString::fromUtf8(c.warning)) << name;
        EXPECT_EQ(session.locked(), c.locked) << name;
        EXPECT_EQ(session.barcodeEnabled(), !c.locked) << name;
        EXPECT_EQ(r.focus, c.locked ? FocusTarget::Parking : FocusTarget::Barcode) << name;
        // The load found 10 items to check and 1 already checked, so the other two totals derive
        // from the checked one. After the scan of number 2, for example, checked is 3, remaining 7
        // and this run 2.
        const RunCounters& n = session.core().counters();
        EXPECT_EQ(n.checked, c.checked) << name;
        EXPECT_EQ(n.remaining, 10 - c.checked) << name;
        EXPECT_EQ(n.thisRun, c.checked - 1) << name;
        EXPECT_EQ(n.anomalies, c.anomalies) << name;
        EXPECT_EQ(n.onLoan, c.onLoan) << name;
        EXPECT_EQ(n.unregistered, c.unregistered) << name;
        // The beep belongs to the two malformed or foreign codes, whose log lines contain "Err".
        // The other locking rows must stay silent in the recorder.
        const bool badCode = QString::fromUtf8(c.logLine).contains("Err");
        EXPECT_EQ(sound.beeps - beepsBefore, badCode ? 1 : 0) << name;
        if (*c.logLine) ++logLines;
        const QStringList log = tree.readCp932("E:\\tlog-20240501.txt");
        // This has to be fatal: logLines is at least 1, so passing it also guarantees that the
        // last() below has a line to return.
        ASSERT_EQ(log.size(), logLines) << name;
        if (*c.logLine) {
            EXPECT_EQ(log.last(), QString::fromUtf8(c.logLine)) << name;
        }
        // Opens the entry again so that the next row's lock and focus come from its own scan.
        if (session.locked()) session.BrelrockClick();
    }
    for (int n : {1, 2, 3, 4})
        EXPECT_EQ(checkedByte(n), 1) << n;
    // The list keeps the order of scanning, with the warning after "::" for items that locked.
    // Number 7 was scanned too but is absent, because this run did not mark it.
    EXPECT_EQ(tree.readCp932("E:\\20240501-0905.txt"),
              QStringList({"1", "2::貸出中／", "4::未登録／", "3::除籍資料／"}));
    // The scans after number 3 marked nothing, so the text still shows that number. It is bare
    // here although the file line carries the warning.
    EXPECT_EQ(session.runListText(), QStringLiteral("3"));
    EXPECT_EQ(tree.readCp932("E:\\tenkenrireki.txt"), QStringList({"1::20240501-0905"}));

    // A key-locked item scanned again: still locks, counters unchanged, the edit emptied.
    const Reaction again = session.Scan(barcode(2));
    EXPECT_TRUE(again.clearBarcode);
    EXPECT_TRUE(session.locked());
    EXPECT_EQ(session.resultText(), QStringLiteral("2既に点検スミの資料です。"));
    EXPECT_EQ(session.core().counters().checked, 5);
    // Releasing does not unmark.
    session.BrelrockClick();
    EXPECT_EQ(checkedByte(2), 1);
    EXPECT_TRUE(session.resultText().isEmpty());
}

TEST_F(ScanSessionTest, UndoLowersWhatTheScanRaisedAndIgnoresNumbersOfOtherRuns)
{
    reload(session);
    // With this switch off, number 6 is still counted as provisional but does not lock, so its
    // list entry has no warning.
    session.core().setSwitch(LockProvisional, false);
    session.Scan(barcode(2)); // on loan: locks
    session.BrelrockClick();
    session.Scan(barcode(6)); // provisional, no lock
    // A reference to the live counters, so the expectations below see each undo without fetching
    // them again. The later "before" is a copy for the opposite reason.
    RunCounters& n = session.core().counters();
    EXPECT_EQ(n.onLoan, 1);
    EXPECT_EQ(n.provisional, 1);
    EXPECT_EQ(n.thisRun, 2);
    EXPECT_EQ(session.runListText(), QStringLiteral("6"));

    Reaction r = session.BcanbefClick(session.runListText());
    EXPECT_EQ(session.resultText(), QStringLiteral("6  直前取消スミ"));
    EXPECT_EQ(r.focus, FocusTarget::Barcode);
    EXPECT_EQ(n.provisional, 0);
    EXPECT_EQ(n.thisRun, 1);
    EXPECT_EQ(checkedByte(6), 0);
    // After an undo the text is the whole previous list line, not just its number. The next undo
    // is given that line as it stands, so the handler must accept "2::貸出中／" as well as "6".
    EXPECT_EQ(session.runListText(), QStringLiteral("2::貸出中／"));
    EXPECT_EQ(tree.readCp932("E:\\20240501-0905.txt"), QStringList({"2::貸出中／"}));

    // Number 7 was checked by an earlier run: not undone, nothing counted.
    const RunCounters before = n;
    r = session.BcanbefClick(QStringLiteral("7"));
    EXPECT_EQ(r.focus, FocusTarget::Barcode);
    EXPECT_EQ(checkedByte(7), 1);
    EXPECT_EQ(n.checked, before.checked);
    EXPECT_EQ(n.thisRun, 1);

    session.BcanbefClick(session.runListText());
    EXPECT_EQ(n.onLoan, 0);
    EXPECT_EQ(n.thisRun, 0);
    // Both scans are undone, so the totals are back at the state after the load: 1 checked of 10,
    // hence 9 remaining.
    EXPECT_EQ(n.checked, 1);
    EXPECT_EQ(n.remaining, 9);
    EXPECT_TRUE(session.runListText().isEmpty());
    EXPECT_FALSE(tree.exists("E:\\20240501-0905.txt")); // an empty run list is no file
    EXPECT_EQ(session.BcanbefClick(QString()).focus, FocusTarget::Barcode);

    // An unmark that fails shows the lock and disables the edit.
    session.Scan(barcode(9));
    // Removing the block file makes the unmark impossible. Number 9 then stays counted, so this
    // run remains at 1, and the focus is left alone because the edit is disabled.
    QFile::remove(tree.host("E:\\TENKEN4.0"));
    r = session.BcanbefClick(QStringLiteral("9"));
    EXPECT_TRUE(session.locked());
    EXPECT_FALSE(session.barcodeEnabled());
    EXPECT_EQ(r.focus, FocusTarget::Unchanged);
    EXPECT_EQ(n.thisRun, 1);
}

TEST_F(ScanSessionTest, AFailedReloadKeepsTheMediumInUseAndCloseWritesOnlyThere)
{
    session.FormActivate();
    reload(session);
    // Three loads that find no medium, each giving one prompt. None of them may detach drive E or
    // change where later scans are written.
    reload(session, QStringLiteral("C:"));
    reload(session, QStringLiteral("Q:"));
    reload(session, QStringLiteral("?"));
    EXPECT_EQ(prompter.texts(), QStringList({kNoMedium, kNoMedium, kNoMedium}));
    EXPECT_EQ(session.workDrive(), QChar('E'));
    EXPECT_TRUE(session.barcodeEnabled()); // the run program enables it before its tests
    session.Scan(barcode(1));
    prompter.clear();
    // Loading the drive already in use is refused with a different text, and the scan made since
    // the first load must survive it.
    reload(session);
    EXPECT_EQ(prompter.texts(), QStringList({"既に現在のファイルで点検作業中です。別の作業ファイルで作業する"
                                             "場合は、\n一度この点検作業を終了して下さい。"}));
    EXPECT_EQ(session.core().counters().checked, 2); // the medium stays loaded
    EXPECT_FALSE(session.reloadEnabled());

    clock.advanceSeconds(600);
    session.FormCloseQuery();
    EXPECT_FALSE(tree.exists("C:\\tenkenbase.txt"));
    EXPECT_FALSE(tree.exists("C:\\tenkenrireki.txt"));
    EXPECT_EQ(tree.readCp932("E:\\tenkenbase.txt"), headerLines() + QStringList({"6,2", "7,0,0,0,0,1"}));
    // Activation happened while C was still the work drive, so its start line is there. The reload
    // wrote a second start line on E, and the end line goes to E alone. The times are not padded:
    // 600 seconds turn 9:5 into 9:15.
    EXPECT_EQ(tree.readCp932("C:\\tlog-20240501.txt"), QStringList({"Start tenken//9:5"}));
    EXPECT_EQ(tree.readCp932("E:\\tlog-20240501.txt"),
              QStringList({"Start tenken//9:5", "End tenken//9:15,1,"}));
}

TEST_F(ScanSessionTest, ClosingWithoutAMediumWritesOnlyTheLogLines)
{
    const QStringList before = platform::listDirectory(tree.driveRoot('E'));
    session.FormActivate();
    clock.advanceSeconds(3600);
    session.FormCloseQuery();
    // Compared as raw bytes, so the CRLF endings are checked too. The count in the end line is 0
    // because nothing was scanned.
    EXPECT_EQ(tree.readBytes("C:\\tlog-20240501.txt"),
              QByteArray("Start tenken//9:5\r\nEnd tenken//10:5,0,\r\n"));
    EXPECT_EQ(platform::listDirectory(tree.driveRoot('E')), before);
    EXPECT_EQ(platform::listDirectory(tree.driveRoot('C')), QStringList({"tlog-20240501.txt"}));
}

TEST_F(ScanSessionTest, KeyLockBoxesSwitchAtOnceInTheRunProgramOnly)
{
    reload(session);
    Reaction r = session.KeyLockBoxClick(LockClosedStacks, true);
    EXPECT_EQ(r.focus, FocusTarget::Barcode);
    session.KeyLockBoxClick(LockOther, true);
    session.Scan(barcode(5));
    EXPECT_EQ(session.warningText(), QStringLiteral("閉架資料／"));
    EXPECT_TRUE(session.locked());
    session.BrelrockClick();
    session.KeyLockBoxClick(LockClosedStacks, false);
    session.Scan(barcode(9)); // nothing applies; "その他の問題" never locks
    EXPECT_FALSE(session.locked());
    session.LkeyLKsaveClick();
    // One "index,flag" line for each switch. The closed stacks box was turned off again before
    // saving, so the file holds the final state of the boxes.
    EXPECT_EQ(tree.readCp932("E:\\tenkenenv.txt"),
              QStringList({"0,1", "1,0", "2,0", "3,1", "4,1", "5,0", "6,0", "7,1"}));

    ScanSession management(RunVariant::Management);
    management.setDefaultDrive('C', true);
    ASSERT_EQ(management.OpenFromMainWindow("E:"), HeaderLoad::Loaded);
    // In management the click changes the box but not the switch that scans use, and it does not
    // move the focus.
    r = management.KeyLockBoxClick(LockClosedStacks, true);
    EXPECT_EQ(r.focus, FocusTarget::Unchanged);
    EXPECT_FALSE(management.core().switches()[LockClosedStacks]);
    EXPECT_TRUE(management.keyLockBoxes()[LockClosedStacks]);
}

TEST_F(ScanSessionTest, ManagementScansOnlyAfterItsOwnLoadAndWritesLineTen)
{
    ScanSession m(RunVariant::Management);
    m.setDefaultDrive('C', true);
    EXPECT_EQ(m.OpenFromMainWindow("F:"), HeaderLoad::NoHeader);
    EXPECT_EQ(prompter.texts(), QStringList({kNoMedium}));
    EXPECT_FALSE(m.barcodeEnabled());
    m.FormActivate();
    EXPECT_FALSE(m.barcodeEnabled());
    m.BrelrockClick();
    EXPECT_FALSE(m.barcodeEnabled()); // no header: the release does not open scanning
    m.FormCloseQuery();
    EXPECT_EQ(tree.readCp932("E:\\tenkenbase.txt"), headerLines()); // untouched

    // The drive may be given in lower case; the session keeps it as a capital letter.
    ASSERT_EQ(m.OpenFromMainWindow("e:"), HeaderLoad::Loaded);
    EXPECT_EQ(m.workDrive(), QChar('E'));
    m.FormActivate();
    EXPECT_TRUE(m.barcodeEnabled()); // activation leaves it
    m.Scan(barcode(1));
    EXPECT_EQ(m.resultText(), QStringLiteral("1  点検OK"));
    EXPECT_EQ(m.BcanbefClick(QStringLiteral("1")).focus, FocusTarget::Unchanged);
    m.Scan(barcode(1));
    EXPECT_EQ(m.BsaisyuukeiClick().focus, FocusTarget::Unchanged);
    m.FormCloseQuery();
    EXPECT_EQ(tree.readCp932("E:\\tenkenbase.txt"),
              headerLines() + QStringList({"6,2", "7,0,0,0,0,1", "10,2024/05/01-09:05,1"}));
    EXPECT_FALSE(tree.exists("E:\\tenkenrireki.txt")); // no reload: no history, no run list
    EXPECT_FALSE(tree.exists("E:\\20240501-0905.txt"));

    // A reload in management enables scanning only after its load succeeded.
    ASSERT_EQ(m.OpenFromMainWindow("E:"), HeaderLoad::Loaded);
    m.FormActivate();
    m.CBdriveClick();
    prompter.clear();
    m.BloadbaseClick("C:");
    EXPECT_TRUE(m.barcodeEnabled()); // unchanged from the opening
    EXPECT_EQ(m.workDrive(), QChar('E'));
    m.BloadbaseClick("E:");
    EXPECT_TRUE(m.barcodeEnabled());
    // The history entry appears now because a reload was made; opening from the main window had
    // left none.
    EXPECT_EQ(tree.readCp932("E:\\tenkenrireki.txt"), QStringList({"1::20240501-0905"}));
}

namespace {

const QString kPulledScan =
    QStringLiteral("作業ドライブ E: に書き込めません！\n点検作業メディアを確認して下さい。");
// The close has its own text because the totals in the header are lost too, and the operator must
// have them recounted before the next run.
const QString kPulledClose =
    QStringLiteral("作業ドライブ E: に書き込めません！\n点検状況を点検作業メディアに記録できませんでした。\n"
                   "次の点検の前に＜点検状況の再集計＞をクリックして下さい。");

// The stick taken out of drive E and put back.
class PulledMedium
{
public:
    // Renaming the folder makes the whole drive vanish with its files intact, and renaming it back
    // restores them. No destructor does this, so a test must call putBack before it reads the
    // medium.
    explicit PulledMedium(const testsupport::TempTree& tree)
        : m_root(tree.driveRoot('E')), m_away(tree.root() + QStringLiteral("/pulled"))
    {
    }
    // A fatal assertion in a helper leaves only the helper, so the test carries on after a failed
    // rename and shows follow-up failures.
    void pull() { ASSERT_TRUE(QDir().rename(m_root, m_away)); }
    void putBack() { ASSERT_TRUE(QDir().rename(m_away, m_root)); }

private:
    QString m_root;
    QString m_away;
};

TEST_F(ScanSessionTest, AMediumThatCannotBeWrittenIsSaidAtTheNextScanAndKeepsTheEarlierScans)
{
    // The two faults differ in what remains: the drive folder is gone in the first, while in the
    // second it is still there but each record write returns -1. The operator must see the same
    // result.
    enum Fault { Pulled, WritesRefused };
    for (const Fault fault : {Pulled, WritesRefused}) {
        SCOPED_TRACE(fault == Pulled ? "pulled" : "writes refused");
        writeMedium(tree);
        // The clock does not move between the two passes, so both runs get the name 20240501-0905.
        // The first pass's list and history must go, or the second would start with them.
        QFile::remove(tree.host("E:\\20240501-0905.txt"));
        QFile::remove(tree.host("E:\\tenkenrireki.txt"));
        ScanSession s;
        s.ChooseDefaultDrive();
        s.FormActivate();
        reload(s);
        s.Scan(barcode(1));
        s.Scan(barcode(9));
        ASSERT_EQ(s.core().counters().thisRun, 2);

        {
            PulledMedium medium(tree);
            testsupport::FailingRecordWrites failing;
            if (fault == Pulled)
                medium.pull();
            else
                failing.ops().pwrite = [](int, const char*, size_t, off_t) -> ssize_t { return -1; };
            const Reaction r = s.Scan(barcode(5));
            EXPECT_EQ(s.resultText(), QStringLiteral("5  点検できませんでした。"));
            EXPECT_EQ(s.warningText(), kPulledScan);
            EXPECT_TRUE(s.locked());
            EXPECT_EQ(r.focus, FocusTarget::Parking);
            EXPECT_EQ(s.core().counters().thisRun, 2);
            // The undo of an earlier scan cannot be written either.
            s.BrelrockClick();
            s.BcanbefClick(QStringLiteral("9"));
            EXPECT_EQ(s.warningText(), kPulledScan);
            // Neither the failed scan of 5 nor the failed undo of 9 may touch the count, or it
            // would no longer match the marks on the medium.
            EXPECT_EQ(s.core().counters().thisRun, 2);
            if (fault == Pulled) medium.putBack();
        }

        // The earlier scans are on the medium, in its blocks and in this run's list.
        EXPECT_EQ(checkedByte(1), 1);
        EXPECT_EQ(checkedByte(9), 1);
        EXPECT_EQ(checkedByte(5), 0);
        EXPECT_EQ(tree.readCp932("E:\\20240501-0905.txt"), QStringList({"1", "9"}));
        prompter.clear();
        s.FormCloseQuery();
        // The fault ended with the inner block, so the close can write again and has nothing to
        // report. Its totals are 1 + 2 = 3 checked and 2 for this run.
        EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
        EXPECT_EQ(tree.readCp932("E:\\tenkenbase.txt"), headerLines() + QStringList({"6,3", "7,0,0,0,0,2"}));
    }
}

TEST_F(ScanSessionTest, ClosingOnAPulledMediumSaysSoAndTheScansStayOnIt)
{
    session.FormActivate();
    reload(session);
    session.Scan(barcode(1));
    session.Scan(barcode(9));
    PulledMedium medium(tree);
    medium.pull();
    prompter.clear();
    session.FormCloseQuery();
    EXPECT_EQ(prompter.texts(), QStringList({kPulledClose}));
    medium.putBack();
    EXPECT_EQ(checkedByte(1), 1);
    EXPECT_EQ(checkedByte(9), 1);
    EXPECT_EQ(tree.readCp932("E:\\20240501-0905.txt"), QStringList({"1", "9"}));
    EXPECT_EQ(tree.readCp932("E:\\tenkenrireki.txt"), QStringList({"1::20240501-0905"}));
    EXPECT_EQ(tree.readCp932("E:\\tenkenbase.txt"), headerLines()); // its counts wait for a recount

    // The next run's recount finds them.
    ScanSession next;
    next.ChooseDefaultDrive();
    reload(next);
    // The header has no totals from the interrupted run, so the 3 must come from the block files:
    // 1 marked earlier plus numbers 1 and 9.
    EXPECT_EQ(next.core().counters().checked, 3);
}

TEST_F(ScanSessionTest, AShortBlockFileIsNamedAtTheLoadAndAtAScanPastItsEnd)
{
    const QString shortBlock =
        QStringLiteral("点検ファイルの長さが足りません！\nE:\\TENKEN4.0\n"
                       "このファイルの後半の資料は点検できません。作業メディアを作り直して下さい。");
    // 800 of the 1000 records of block 0.
    tree.writeBytes("E:\\TENKEN4.0", encodeBlock(block0()).left(800 * StocktakeRecord::kSize));
    tree.writeCp932("E:\\tenkenentory.txt", {"0", "1", "0"});
    reload(session);
    EXPECT_EQ(prompter.texts(), QStringList({shortBlock}));
    session.Scan(barcode(1)); // before the end of the file
    EXPECT_EQ(session.resultText(), QStringLiteral("1  点検OK"));
    const int anomalies = session.core().counters().anomalies;
    // Record 900 would start at byte 899 * 32 = 28768, past the 800 * 32 = 25600 bytes that the
    // file has.
    const Reaction past = session.Scan(barcode(900));
    EXPECT_EQ(session.resultText(), QStringLiteral("900  点検できません。"));
    EXPECT_EQ(session.warningText(),
              QStringLiteral("点検ファイル E:\\TENKEN4.0 の長さが足りないため、この資料は点検できません。"));
    EXPECT_EQ(session.core().counters().anomalies, anomalies + 1);
    // The log tells the two cases apart: -2 for a block file that is too short, -1 for one that is
    // missing, as with number 4500.
    EXPECT_EQ(tree.readCp932("E:\\tlog-20240501.txt").last(), QStringLiteral("Izyou data(900)//-2"));
    EXPECT_EQ(tree.readBytes("E:\\TENKEN4.0").size(), 800 * StocktakeRecord::kSize); // nothing written
    // The entry locks on the item that was not recorded; the release opens it again.
    EXPECT_TRUE(session.locked());
    EXPECT_FALSE(session.barcodeEnabled());
    EXPECT_EQ(past.focus, FocusTarget::Parking);
    session.BrelrockClick();
    EXPECT_TRUE(session.barcodeEnabled());
    session.Scan(barcode(5));
    EXPECT_EQ(session.resultText(), QStringLiteral("5  点検OK"));
    EXPECT_TRUE(session.warningText().isEmpty());
    // A missing block file still locks, and names no file.
    session.Scan(barcode(4500));
    EXPECT_TRUE(session.locked());
    EXPECT_TRUE(session.warningText().isEmpty());
    session.BrelrockClick();

    prompter.clear();
    ScanSession management(RunVariant::Management);
    management.setDefaultDrive('C', true);
    ASSERT_EQ(management.OpenFromMainWindow("E:"), HeaderLoad::Loaded);
    EXPECT_EQ(prompter.texts(), QStringList({shortBlock}));

    // A whole medium says nothing.
    writeMedium(tree);
    prompter.clear();
    // The same management session is opened again without a close, so the earlier finding about
    // the short file must not linger.
    ASSERT_EQ(management.OpenFromMainWindow("E:"), HeaderLoad::Loaded);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

} // namespace
