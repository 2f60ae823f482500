// What the results dialog does on each event, without the dialog: the start and the tally of a
// results medium, media that cannot be read, the comparison lists with a previous medium and the
// write-back they offer, and a merge that voids the tally until the next 集計.
#include "stocktaking/results_session.h"
#include "stocktaking_run/run_core.h"
#include "tests/stocktaking/results_medium_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace stocktaking;
using results_media::item;
using stocktaking_run::missingLines;

namespace {

// The text for Start on a drive without a readable header. An unmapped letter gets the same text
// as a mapped drive that lacks the file.
const QString kNoHeader =
    QStringLiteral("点検作業ファイルが見つかりません！\n作業ドライブを指定して下さい。");
// One text serves three failures: a tally without a block list, a previous medium without its
// header and a merge source without its header.
const QString kNoFile = QStringLiteral("点検ファイルが見つかりません！");
// Closes a merge whatever its outcome; the failing merge below, which counts 0, still ends with
// it.
const QString kMergeEnd =
    QStringLiteral("マージしたデータは、最初にセットした作業ファイルに統合されました。\n"
                   "マージを終了して結果を有効にする為には、再度「集計」して下さい。");

} // namespace

// Adds a session and its state to the media of the base fixture. The base constructor has already
// made the drive map current when these members are built, so a session can resolve its drive
// letters from the start.
class ResultsSessionTest : public results_media::ResultsMedia
{
protected:
    ResultsSessionTest() { state.dateText = QStringLiteral("2024/05/01"); }
    // Writes a header of three lines. The 9 in "5,9,2" comes back as the total to check, and the
    // comma between date and time in lastRun separates two fields that the session joins again for
    // display.
    void writeHeader(const char* drive, const QString& created, const QString& lastRun) const
    {
        tree.writeCp932(QStringLiteral("%1:\\tenkenbase.txt").arg(QLatin1String(drive)),
                        {"0," + created, "5,9,2", "10," + lastRun});
    }
    // The results medium on E: with its header, started and tallied.
    void startAndSum()
    {
        // The medium has to be complete before the clicks, and the clicks run in the order a user
        // needs: activation resets the session, picking a drive enables Start, Start reads the
        // header and the sum reads the blocks.
        writeResultsMedium();
        writeHeader("E", QStringLiteral("2024/04/01"), QStringLiteral("2024/04/20,10:30"));
        session.FormActivate();
        session.CBdriveClick(QStringLiteral("E:"));
        session.BstartClick(QStringLiteral("E:"));
        session.BBsumClick();
    }

    // Declared before session because members are built in this order and the session works on
    // this object: tests read the slots and lastStatus here after a click.
    ManagementState state;
    ResultsSession session{state};
};

TEST_F(ResultsSessionTest, TheStartReadsTheHeaderAndTheSumTalliesTheMedium)
{
    writeResultsMedium();
    writeHeader("E", QStringLiteral("2024/04/01"), QStringLiteral("2024/04/20,10:30"));
    session.FormActivate();
    // Activation alone leaves Start off; picking a drive turns it on.
    EXPECT_FALSE(session.buttons().start);
    session.CBdriveClick(QStringLiteral("E:"));
    EXPECT_TRUE(session.buttons().start);

    session.BstartClick(QStringLiteral("E:"));
    EXPECT_EQ(state.slots.letter(ResultsSlot), QLatin1Char('E'));
    EXPECT_EQ(session.current().firstRun, "2024/04/01");
    // The results medium shows date and time joined by a dash. The same header field of a previous
    // medium is cut to the date, as the comparison test expects.
    EXPECT_EQ(session.current().lastRun, "2024/04/20-10:30");
    EXPECT_EQ(session.current().total, "9");
    ResultsSession::Buttons b = session.buttons();
    EXPECT_FALSE(b.start);
    EXPECT_TRUE(b.sum && b.merge && b.select);
    EXPECT_FALSE(b.compare || b.output || b.lists);

    session.BBsumClick();
    EXPECT_EQ(session.mode(), TallyShown);
    EXPECT_TRUE(session.tallyValid());
    // The tally's counts under the header's dates and items to check.
    EXPECT_EQ(session.current().firstRun, "2024/04/01");
    EXPECT_EQ(session.current().total, "9");
    EXPECT_EQ(session.current().missing, "4");
    // Each line holds the number, its block and its slot less one. For 1001 that is (1001 - 1) /
    // 1000 = 1 and (1001 - 1) % 1000 - 1 = -1, so a last part of -1 is a valid first slot and no
    // error mark.
    EXPECT_EQ(missingLines(session.currentMissing()),
              QStringList({"2,0,0", "3,0,1", "1001,1,-1", "1002,1,0"}));
    // The empty line of the list file is dropped, while the repeated 0 and the absent block 5 stay
    // in the list shown.
    EXPECT_EQ(session.blockList(), QStringList({"0,TENKEN4.0", "1,TENKEN4.1", "5,TENKEN4.5", "0,TENKEN4.0"}));
    ASSERT_EQ(session.page().size(), 4);
    EXPECT_EQ(session.page()[0][1], "2"); // after the row number
    b = session.buttons();
    EXPECT_TRUE(b.compare && b.output);
    EXPECT_FALSE(b.lists); // no previous medium yet

    const ReportData report = session.reportData();
    EXPECT_EQ(report.date, "2024/05/01");
    EXPECT_EQ(report.mode, TallyShown);
    EXPECT_EQ(report.current.lastRun, "2024/04/20-10:30");
    EXPECT_EQ(report.grid, session.page());
    // Block 5 is listed without a file, yet the tally puts up no message for it.
    EXPECT_TRUE(prompter.texts().isEmpty());

    // The next activation starts over.
    session.FormActivate();
    EXPECT_EQ(session.mode(), NothingShown);
    EXPECT_TRUE(session.page().isEmpty());
    EXPECT_EQ(session.current().firstRun, "0/0/0");
    EXPECT_FALSE(session.buttons().sum || session.buttons().output);
}

// Each failing click adds one message, and the final check compares them in click order, so a new
// step here also needs its place in that list.
TEST_F(ResultsSessionTest, MediaThatCannotBeReadAreToldAndLeaveTheirButtonsOff)
{
    session.FormActivate();
    // No mapped letter, then a medium without its header.
    session.BstartClick(QStringLiteral("Q:"));
    EXPECT_EQ(state.lastStatus, int(stocktaking_run::HeaderLoad::NoHeader));
    session.BstartClick(QStringLiteral("E:"));
    EXPECT_EQ(state.lastStatus, int(stocktaking_run::HeaderLoad::NoHeader));
    EXPECT_FALSE(session.buttons().sum || session.buttons().merge || session.buttons().select);
    // A tally without the block list.
    session.BBsumClick();
    EXPECT_FALSE(session.tallyValid());
    EXPECT_FALSE(session.buttons().compare || session.buttons().output);
    // A previous medium and a merge source without their headers.
    session.BsyougoukaisiClick(QStringLiteral("F:"));
    EXPECT_FALSE(session.panels().previousInfo);
    EXPECT_FALSE(session.buttons().lists);
    // Picking the merge drive comes first because it is what enables the check; the failed check
    // must then leave both merge buttons off.
    session.CBdrive3Click();
    session.BmergeOKClick(QStringLiteral("G:"));
    EXPECT_FALSE(session.buttons().mergeCheck || session.buttons().mergeStart);
    EXPECT_EQ(session.mergeFirstRun(), "0/0/0");
    EXPECT_EQ(prompter.texts(), QStringList({kNoHeader, kNoHeader, kNoFile, kNoFile, kNoFile}));
}

// Runs the comparison from an untallied session to a declined write-back. This year 2, 3, 1001 and
// 1002 are missing and last year 1 and 2 were, so the lists must hold 2 (both), then 3, 1001 and
// 1002 (this year only), then 1 (last year only).
TEST_F(ResultsSessionTest, TheComparisonListsNeedBothTalliesAndOfferTheirWriteBack)
{
    // Last year: 1 and 2 missing, 3, 1001 and 1002 scanned.
    writeHeader("F", QStringLiteral("2023/04/01"), QStringLiteral("2023/04/20,11:00"));
    writeBlock("F", 0, {item(1, 0, 0), item(2, 0, 0), item(3, 1, 1, 1, 1)});
    writeBlock("F", 1, {item(1001, 0, 1), item(1002, 2, 1, 1, 0, 2)});
    tree.writeCp932("F:\\tenkenentory.txt", {"0", "1"});

    // Without this year's tally every list is empty.
    ResultsSession untallied(state);
    untallied.FormActivate();
    untallied.BsyougoukaisiClick(QStringLiteral("F:"));
    EXPECT_EQ(untallied.MakeComparisonList(ConsecutiveMissing), 0);
    EXPECT_EQ(untallied.writeBackKind(), -1);
    EXPECT_EQ(prompter.texts(), QStringList({"該当するデータはありません。"}));
    // The last check counts one prompt in all, so the message of the untallied session has to go
    // first.
    prompter.clear();

    startAndSum();
    session.BBsyougouClick();
    EXPECT_EQ(session.mode(), ComparisonOpened);
    EXPECT_EQ(session.panels().menuWidth, kMenuWide);
    EXPECT_FALSE(session.buttons().lists);
    session.CBdrive2Click();
    session.BsyougoukaisiClick(QStringLiteral("F:"));
    EXPECT_EQ(state.slots.letter(PreviousSlot), QLatin1Char('F'));
    EXPECT_EQ(session.previous().firstRun, "2023/04/01");
    EXPECT_EQ(session.previous().lastRun, "2023/04/20");
    EXPECT_EQ(missingLines(session.previousMissing()), QStringList({"1,0,-1", "2,0,0"}));
    EXPECT_TRUE(session.panels().previousInfo);
    EXPECT_EQ(session.panels().menuWidth, kMenuNarrow);
    EXPECT_TRUE(session.buttons().lists);

    // One row per list: the mode it sets, its lines, and which of the two write-back buttons it
    // offers. The two missing lists offer one, the found list the other.
    struct Case
    {
        ComparisonKind kind;
        int mode;
        QStringList lines;
        bool recordMissing, recordFound;
    };
    // Found must stay last: the write-back after the loop works on the list made last and expects
    // its button to be on.
    const Case cases[] = {
        {ConsecutiveMissing, ConsecutiveShown, {"2,0,0"}, true, false},
        {MissingThisTimeOnly, ThisTimeOnlyShown, {"3,0,1", "1001,1,-1", "1002,1,0"}, true, false},
        {Found, FoundShown, {"1,0,-1"}, false, true}, // scanned this year
    };
    for (const Case& c : cases) {
        int steps = 0;
        EXPECT_EQ(session.MakeComparisonList(c.kind, [&steps] { ++steps; }), c.lines.size()) << c.kind;
        EXPECT_GT(steps, 0);
        EXPECT_EQ(session.mode(), c.mode);
        EXPECT_EQ(missingLines(session.shown()), c.lines) << c.kind;
        EXPECT_EQ(session.comparisonCounts()[size_t(c.kind)], QString::number(c.lines.size()));
        EXPECT_EQ(session.page().size(), c.lines.size());
        EXPECT_EQ(session.buttons().recordMissing, c.recordMissing) << c.kind;
        EXPECT_EQ(session.buttons().recordFound, c.recordFound) << c.kind;
        EXPECT_TRUE(session.buttons().output);
    }
    // Declining the write-back's question writes nothing and hides its buttons until the next list.
    prompter.queueAnswer(foundation::Prompter::Answer::No);
    session.BhakkenkirokuClick(false);
    EXPECT_EQ(session.writeBackKind(), -1);
    EXPECT_FALSE(session.buttons().recordFound);
    EXPECT_EQ(session.lastWriteBack().written, 0);
    EXPECT_EQ(prompter.texts().size(), 1); // the question alone
}

// G: has scanned 2, which E: lacks, so the merge brings over one mark and the next tally drops 2
// from the missing list.
TEST_F(ResultsSessionTest, AMergeVoidsTheTallyUntilTheNextSum)
{
    writeHeader("G", QStringLiteral("2024/04/02"), QStringLiteral("2024/04/21,09:15"));
    writeBlock("G", 0, {item(2, 0, 1)});
    tree.writeCp932("G:\\tenkenentory.txt", {"0"});
    startAndSum();

    session.BBmergeClick();
    EXPECT_TRUE(session.panels().merge);
    session.CBdrive3Click();
    EXPECT_TRUE(session.buttons().mergeCheck);
    session.BmergeOKClick(QStringLiteral("G:"));
    EXPECT_EQ(session.mergeFirstRun(), "2024/04/02");
    EXPECT_TRUE(session.buttons().mergeStart);
    EXPECT_FALSE(session.buttons().mergeCheck);

    session.BmergeClick();
    EXPECT_EQ(session.mergeCount(), 1);
    EXPECT_EQ(prompter.texts(), QStringList({"1 件 マージしました。", kMergeEnd}));
    // The marks on E: have changed, so the old counts, list and page no longer describe it. They
    // are cleared, and compare and output stay off until the next sum.
    EXPECT_FALSE(session.tallyValid());
    EXPECT_TRUE(session.currentMissing().isEmpty());
    EXPECT_TRUE(session.page().isEmpty());
    EXPECT_FALSE(session.buttons().compare || session.buttons().output || session.buttons().mergeStart);

    session.BBsumClick();
    EXPECT_TRUE(session.tallyValid());
    EXPECT_EQ(missingLines(session.currentMissing()), QStringList({"3,0,1", "1001,1,-1", "1002,1,0"}));

    // A block that cannot be written is named, and counts for nothing.
    prompter.clear();
    // The list on G: is rewritten without another check click. Block 1 being named below shows
    // that the merge reads the list as it stands at the click.
    writeBlock("G", 1, {item(1001, 0, 1)});
    tree.writeCp932("G:\\tenkenentory.txt", {"1"});
    testsupport::FailingReplaceFile failing;
    // Makes the final rename of the block write fail. The mark for 1001 was new, but the count
    // must stay 0 because it never reached the medium.
    failing.ops().rename = [](const char*, const char*) { return EIO; };
    session.BmergeClick();
    EXPECT_EQ(session.mergeCount(), 0);
    EXPECT_EQ(state.lastStatus, int(MergeFailure::NotWritten));
    EXPECT_EQ(prompter.texts(),
              QStringList({"0 件 マージしました。",
                           "次の点検ファイルに書き込めませんでした。マージされていません：\nTENKEN4.1",
                           kMergeEnd}));
}
