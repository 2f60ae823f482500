// The lending window's start, its loan tab with filters and sorts, ticking and the bulk return,
// the per-patron tab, the tab changes and the hand-overs.
#include "holdings/registration.h"
#include "lending/forms/main_form.h"
#include "lending/forms/settlement_dialog.h"
#include "lending/lending_files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tests/lending_forms/window.h"
#include "tools/sampletree/sample_tree.h"

#include <QAction>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

using namespace lending;
using foundation::Prompter;
using lendingfixture::readState;
using lendingforms::LendingWindow;

namespace {

// Drives the lending window over a tree of data files and checks what it shows, asks, logs and
// writes back. start() opens the window on the files as they stand, so a test that needs other
// data writes it first; files rewritten later stand for work done at the counter and reach the
// window with a later scan or with the return itself. The tests call the window's handlers
// directly, and queue the answer to a question before the handler that asks it. loanRow() turns an
// item number into its present grid row, so it is asked again after the grid is rebuilt.
TEST_F(LendingWindow, StartShowsTheTotalsAndTheLoanRows)
{
    start();
    ASSERT_TRUE(form->frame().started());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("WinDorvaV4.1  貸出状況"));
    EXPECT_EQ(label("Ltyear"), "2019");
    EXPECT_EQ(label("Ltmonth"), "7");
    EXPECT_EQ(label("Ltday"), "3");
    EXPECT_EQ(label("Lnkasinum"), "12");
    EXPECT_EQ(label("Lckasinum"), "4");
    EXPECT_EQ(label("Lcyoyakunum"), "2");
    EXPECT_EQ(label("Lhaita"), QStringLiteral("自動排他"));
    EXPECT_EQ(label("Lidhttp"), QStringLiteral("◇")); // web communication is off
    EXPECT_FALSE(control<QFrame>("Psyuukeityuu")->isVisible());
    EXPECT_EQ(control<QTabWidget>("PCkasidasi")->currentIndex(), TMainForm::TSkasidasi);

    // Asserted, not expected, because the cells below are read by row. Items 1 to 4 are lent and
    // give four rows, the same 4 as in the heading.
    ASSERT_EQ(rows("SGdata"), 4);
    EXPECT_EQ(cell("SGdata", 0, ColNumber), "0001");
    EXPECT_EQ(cell("SGdata", loanRow(1), ColState), QStringLiteral("貸出中/遅延"));
    EXPECT_EQ(cell("SGdata", loanRow(2), ColState), QStringLiteral("貸出中"));
    EXPECT_EQ(cell("SGdata", loanRow(4), ColState), QStringLiteral("貸出中/予約"));
    EXPECT_EQ(cell("SGdata", loanRow(1), ColAffiliation), QStringLiteral("3年2組15席"));
    EXPECT_EQ(cell("SGdata", loanRow(1), ColName), QStringLiteral("山田　太郎"));
    EXPECT_EQ(loanRow(5), -1); // the allocation is not lent
    // Colour and weight are read from the model by role, so the window need not be painted. Item 1
    // is overdue, hence red and bold; the tint below belongs to row 1, the second row, as rows
    // count from 0.
    QTableView* grid = control<QTableView>("SGdata");
    const QModelIndex state = grid->model()->index(loanRow(1), ColState);
    EXPECT_EQ(state.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(state.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(grid->model()->index(1, ColTitle).data(Qt::BackgroundRole).value<QColor>(),
              QColor(237, 254, 253));

    // Item 4 is lent and reserved and item 5 is allocated, which gives 2; the allocation alone
    // gives the 1 below.
    EXPECT_EQ(label("Lyokasinum"), "2"); // reserved and allocated
    EXPECT_EQ(label("Lhikiatenum"), "1");
    // The four leading spaces are part of the entry's text, and a test that picks a grade has to
    // pass them too.
    EXPECT_EQ(control<QComboBox>("CBukubun")->itemText(2), QStringLiteral("    1年生"));
    EXPECT_EQ(control<QComboBox>("CBkasiflag2")->count(), 3);
    // The searched text starts at a comma, which leaves open what stands before it on the log
    // line.
    EXPECT_TRUE(logLines().join('\n').contains(QStringLiteral(",102,002,メニュー起動,31")));
}

TEST_F(LendingWindow, MissingMaterialKindsAreToldAndEveryItemIsListed)
{
    const QString kinds = QStringLiteral("\\WDORVAGYO\\LVI\\SIRYOU.csv");
    const QString told = QStringLiteral("資料区分データが見つかりませんでした！\n全資料を対象とします。");
    struct Case
    {
        bool present;
        bool toldMissing;
    } cases[] = {{false, true}, {true, false}}; // an empty list is not missing
    // Both cases end with the same single entry and the same four rows; the message alone tells a
    // missing file from an empty one.
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::removeFile(tree.host(kinds)));
        if (c.present) tree.writeBytes(kinds, QByteArray());
        // A new prompter for each case: the message told in the first one would otherwise still be
        // found by saw() in the second.
        prompter = foundation::ScriptedPrompter();
        start();
        ASSERT_TRUE(form->frame().started());
        EXPECT_EQ(prompter.saw(told), c.toldMissing) << c.present;
        EXPECT_EQ(control<QComboBox>("CBssyubetu")->count(), 1);
        EXPECT_EQ(control<QComboBox>("CBssyubetu")->itemText(0), QStringLiteral("全資料"));
        EXPECT_EQ(rows("SGdata"), 4);
        form.reset();
    }
}

TEST_F(LendingWindow, EveryScanShowsTheCountsBehindTheStatistics)
{
    start();
    // The statistics agree: no correction, yet the counts are shown.
    EXPECT_TRUE(control<QFrame>("Pkasidatasyuusei")->isHidden());
    EXPECT_EQ(label("Lkasikirokunum"), "4");
    EXPECT_EQ(label("Lkasitoukeinum"), "4");
    EXPECT_EQ(label("Lyoyakudatanum"), "2");

    // A bulk return scans again: the counts follow.
    form->N9Click();
    form->loanTab()->SGdataClick(loanRow(1));
    // The answer has to be queued before the click, since the question is asked and answered
    // inside BhenokClick().
    prompter.queueAnswer(Prompter::Answer::Yes);
    form->bulkReturnPanel()->BhenokClick();
    EXPECT_EQ(label("Lkasikirokunum"), "3");
    EXPECT_EQ(label("Lkasitoukeinum"), "3");
    EXPECT_EQ(label("Lyoyakudatanum"), "2");

    // So does a click on the loan tab, after a loan at the counter.
    records[1] = readState(tree, 1);
    records[6] = lendingfixture::loan(lendingforms::kPupil2.toULongLong(), 1, 20190703, 20190717);
    records[6].reservationFlag = 1;
    // The whole set of records is written, which is why item 1 was read back first: the copy from
    // before the return would make it lent again.
    lendingfixture::writeStateBlocks(tree, records);
    form->PCkasidasiChange(TMainForm::TSkasidasi);
    // Items 2, 3 and 4 are still out and item 6 joins them, so the records give 4. Item 6 was
    // written without touching the statistics, which therefore still say 3, and its reservation
    // flag lifts the last count from 2 to 3.
    EXPECT_EQ(label("Lkasikirokunum"), "4");
    EXPECT_EQ(label("Lkasitoukeinum"), "3"); // the stored count before its correction
    EXPECT_EQ(label("Lyoyakudatanum"), "3");
}

TEST_F(LendingWindow, StatisticsReadShortAreToldAndNotShownAsZero)
{
    // The first 300 bytes are kept, so the file exists and opens but ends too early, which is a
    // different case from a missing file.
    const QByteArray shortFile = tree.readBytes(statsFilePath(2019)).left(300);
    tree.writeBytes(statsFilePath(2019), shortFile);
    const QString told = QStringLiteral("貸出統計データ（kasi_info.2019）を最後まで読み込めませんでした！\n"
                                        "貸出統計の表示と修正は行いません。");
    start();
    ASSERT_TRUE(form->frame().started());
    EXPECT_TRUE(prompter.saw(told));
    EXPECT_TRUE(
        logLines().join('\n').contains(QStringLiteral(",009,812,貸出統計読込エラー,kasi_info.2019,")));
    // These four come from the statistics and stay blank, since a 0 would read as a real count.
    // The two checks after the loop come from the scanned records and are not affected.
    for (const char* heading : {"Lnkasinum", "Lckasinum", "Lcyoyakunum", "Lkasitoukeinum"})
        EXPECT_EQ(label(heading), QString()) << heading;
    EXPECT_EQ(label("Lkasikirokunum"), "4");
    EXPECT_EQ(rows("SGdata"), 4);

    // A bulk return tells it again and leaves the record as it is.
    form->N9Click();
    form->loanTab()->SGdataClick(loanRow(1));
    // Replaced so that the message already told at the start cannot satisfy the check after the
    // return.
    prompter = foundation::ScriptedPrompter();
    prompter.queueAnswer(Prompter::Answer::Yes);
    form->bulkReturnPanel()->BhenokClick();
    EXPECT_TRUE(prompter.saw(told));
    EXPECT_TRUE(prompter.saw(QStringLiteral("1 件処理しました。")));
    // Compared byte for byte: the return itself succeeds, but a count written into the short file
    // would change it.
    EXPECT_EQ(tree.readBytes(statsFilePath(2019)), shortFile);
    EXPECT_EQ(label("Lckasinum"), QString());
}

TEST_F(LendingWindow, StartWithoutItsNumberIsRefused)
{
    // The empty argument list takes the place of the usual one with the menu number. The refusal
    // comes before the first activation, so no scan runs and the grid stays empty.
    start({});
    EXPECT_FALSE(form->frame().started());
    EXPECT_TRUE(prompter.saw(QStringLiteral("このメニューを単独で起動することはできません！")));
    EXPECT_TRUE(foundation::TerminateRequested());
    EXPECT_FALSE(form->firstActivationDone());
    EXPECT_EQ(rows("SGdata"), 0);
}

TEST_F(LendingWindow, FiltersAndSortsRebuildTheShownRows)
{
    start();
    choose("CBukubun", QStringLiteral("職員"));
    ASSERT_EQ(rows("SGdata"), 1);
    // The staff member's loan is one of four, yet it is numbered 1: rows are numbered within the
    // filtered list, not by their place in the full one.
    EXPECT_EQ(cell("SGdata", 0, ColPatronId), lendingforms::kStaff);
    EXPECT_EQ(cell("SGdata", 0, ColNumber), "1");
    EXPECT_EQ(label("LselKasiNum"), "1");

    choose("CBukubun", QStringLiteral("    3年生"));
    ASSERT_EQ(rows("SGdata"), 2);
    choose("CBukubun", QStringLiteral("全利用者"));
    // The direction is set before the sort key is chosen, so the rebuild that follows the choice
    // runs downwards, from item 4 to item 1.
    control<QRadioButton>("RBdsnd")->setChecked(true);
    choose("CBssort", QStringLiteral("資料番号順"));
    ASSERT_EQ(rows("SGdata"), 4);
    EXPECT_EQ(cell("SGdata", 0, ColRegistration), "000004");
    EXPECT_EQ(cell("SGdata", 3, ColRegistration), "000001");
    // Choosing no sort also puts the direction back to ascending, undoing the button checked
    // above.
    choose("CBssort", QStringLiteral("ソートしない"));
    EXPECT_TRUE(control<QRadioButton>("RBasnd")->isChecked());

    // No lent item is of this kind, so the filter leaves an empty grid and a count of 0. The empty
    // grid is also what shows below that a later activation does not rebuild the rows.
    choose("CBssyubetu", QStringLiteral("2:紙芝居"));
    EXPECT_EQ(rows("SGdata"), 0);
    EXPECT_EQ(label("LselKasiNum"), "0");

    // A later activation resets the boxes; the rows stay as the last filter left them.
    form->FormActivate();
    EXPECT_EQ(control<QComboBox>("CBssyubetu")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>("CBukubun")->currentText(), QStringLiteral("全利用者"));
    EXPECT_EQ(rows("SGdata"), 0);
}

TEST_F(LendingWindow, TicksOutsideAndInsideTheBulkReturnPanel)
{
    start();
    auto* correct = control<QPushButton>("Bsyosihenkou");
    form->loanTab()->SGdataClick(loanRow(4)); // outside the panel any row may be ticked
    EXPECT_FALSE(correct->isHidden());
    EXPECT_EQ(cell("SGdata", loanRow(4), ColMark), QStringLiteral("ﾚ"));
    form->loanTab()->SGdataClick(loanRow(4));
    EXPECT_TRUE(correct->isHidden());

    // With the panel open a tick means a return, so the same click on the reserved item 4 is now
    // refused, and the copy, item 3, needs a Yes first.
    form->N9Click();
    EXPECT_FALSE(control<QFrame>("Phenkyaku")->isHidden());
    form->loanTab()->SGdataClick(loanRow(4));
    EXPECT_TRUE(prompter.saw(QStringLiteral("予約があるデータは一括返却できません！")));
    EXPECT_EQ(cell("SGdata", loanRow(4), ColMark), QString());
    prompter.queueAnswer(Prompter::Answer::No);
    form->loanTab()->SGdataClick(loanRow(3));
    EXPECT_TRUE(prompter.saw(QStringLiteral("この資料は複本です。返却処理を行いますか?")));
    EXPECT_EQ(cell("SGdata", loanRow(3), ColMark), QString());
    // Both clicks left their rows unticked, and with no row ticked the return cannot be started.
    EXPECT_FALSE(control<QPushButton>("Bhenok")->isEnabled());

    // Of the four rows, 3 and 4 are left out without a question, which leaves items 1 and 2
    // ticked.
    form->bulkReturnPanel()->BselhenallClick(); // neither the copy nor the reserved item
    EXPECT_EQ(CountTickedLoans(form->loanGrid()), 2);
    EXPECT_TRUE(control<QPushButton>("Bhenok")->isEnabled());
    form->bulkReturnPanel()->BhencanClick();
    EXPECT_EQ(CountTickedLoans(form->loanGrid()), 0);
    EXPECT_TRUE(control<QFrame>("Phenkyaku")->isHidden());
}

TEST_F(LendingWindow, BulkReturnOfTwoRowsChangesTheFilesAndRebuildsTheGrids)
{
    start();
    form->N9Click();
    form->loanTab()->SGdataClick(loanRow(1));
    form->loanTab()->SGdataClick(loanRow(2));
    prompter.queueAnswer(Prompter::Answer::Yes);
    form->bulkReturnPanel()->BhenokClick();
    EXPECT_TRUE(prompter.saw(QStringLiteral("2 件処理しました。")));

    for (int n : {1, 2}) {
        EXPECT_EQ(readState(tree, n).lendingFlag, 0) << n;
        EXPECT_EQ(readState(tree, n).patronId, 0u) << n;
    }
    // The untouched neighbour is compared in its encoded form, so a write that spilled over into
    // its record would show in any field.
    EXPECT_EQ(readState(tree, 3).encode(), records[3].encode());
    // The pupil had two loans and both came back: 2 - 2 = 0.
    EXPECT_EQ(countOf(lendingforms::kPupilCount), 0);
    // The lower row first.
    EXPECT_EQ(tree.readBytes(lendingforms::kHistoryA),
              platform::encodeUtf16LE(QString(QStringLiteral("9,000002,20190703,95,1007170002,3,2,0\r\n"
                                                             "9,000001,20190703,95,1007170002,3,2,0\r\n"))));
    // Four items were out before, so both the stored statistics and the heading must now say 2.
    EXPECT_EQ(lendingfixture::readStats(tree, 2019).itemsLent, 2);
    EXPECT_EQ(label("Lckasinum"), "2");
    EXPECT_EQ(rows("SGdata"), 2);
    EXPECT_EQ(loanRow(1), -1);
    EXPECT_TRUE(control<QFrame>("Phenkyaku")->isHidden());
    EXPECT_FALSE(control<QPushButton>("Bhenok")->isEnabled());
    EXPECT_EQ(rows("SGuserkasi"), 2); // the pupil has nothing out any more
}

TEST_F(LendingWindow, BulkReturnSkipsARecordChangedSinceTheScan)
{
    start();
    form->N9Click();
    form->loanTab()->SGdataClick(loanRow(2));
    // At the counter since the scan: item 2 was returned and lent to another pupil.
    records[2] = lendingfixture::loan(lendingforms::kPupil2.toULongLong(), 1, 20190703, 20190717);
    // Written after the tick, so the grid still shows the old borrower while the file holds the
    // new one. The return has to compare with the file, not trust the grid.
    lendingfixture::writeStateBlocks(tree, records);
    prompter.queueAnswer(Prompter::Answer::Yes);
    form->bulkReturnPanel()->BhenokClick();
    EXPECT_TRUE(prompter.saw(QStringLiteral("処理できませんでした。")));
    EXPECT_TRUE(prompter.texts().join('\n').contains(QStringLiteral("000002")));
    // A skipped row leaves no trace: the new loan stays as written, no history file appears and
    // the first pupil's count stays at 2.
    EXPECT_EQ(readState(tree, 2).encode(), records[2].encode());
    EXPECT_FALSE(tree.exists(lendingforms::kHistoryA));
    EXPECT_EQ(countOf(lendingforms::kPupilCount), 2);
}

TEST_F(LendingWindow, BulkReturnNamesTheRowsItCouldNotReturn)
{
    // Locks are taken, with one retry.
    tree.writeCp932("\\WDORVAGYO\\LVI\\wsysenv41.txt", {"3,3,1", "7,1", "9,1"});
    // Three more loans to the staff member bring the list to seven rows, enough for some returns
    // to fail and others to succeed in one run.
    for (int n : {6, 7, 8})
        records[n] = lendingfixture::loan(lendingforms::kStaff.toULongLong(), 2, 20190626, 20190710);
    lendingfixture::writeStateBlocks(tree, records);
    start();
    form->N9Click();
    const QList<int> ticked = {1, 2, 6, 7, 8};
    for (int n : ticked)
        form->loanTab()->SGdataClick(loanRow(n));
    // The rows are returned from the last one up: the first two meet the other terminal's lock,
    // which it lets go after their waits.
    QList<int> order = ticked;
    // Sorted by descending grid row, the order in which the return works. This must happen before
    // the return, because the rescan after it changes what loanRow() gives.
    std::sort(order.begin(), order.end(), [this](int a, int b) { return loanRow(a) > loanRow(b); });
    const QString lock = QStringLiteral("\\WDORVAGYO\\HAITA41\\counter-1_H.txt");
    tree.writeCp932(lock, {QStringLiteral("9")});
    // Counted from here, so that waits made during the start do not shift the moment at which the
    // lock is let go.
    const int waitsBefore = clock.waits();
    clock.m_onWait = [&](int waits) {
        // Each blocked row uses up two waits, so the fourth belongs to the second row's last try.
        // Releasing the lock there makes exactly two rows fail and lets the other three through.
        if (waits == waitsBefore + 4) {
            ASSERT_TRUE(platform::removeFile(tree.host(lock)));
        }
    };
    prompter.clear();
    prompter.queueAnswer(Prompter::Answer::Yes);
    form->bulkReturnPanel()->BhenokClick();
    // The hook refers to locals of this test, while the clock belongs to the fixture and outlives
    // them, so it is taken off as soon as the return is done.
    clock.m_onWait = nullptr;

    const QString named = QStringLiteral("次の資料は返却できませんでした。\n") +
                          holdings::sixDigits(order[0]) + QStringLiteral("：ロックを取得できませんでした\n") +
                          holdings::sixDigits(order[1]) + QStringLiteral("：ロックを取得できませんでした");
    // The first text is the question before the return and is left out. The failed items are named
    // in the order they were tried, after the count of those that succeeded.
    EXPECT_EQ(prompter.texts().mid(1), QStringList({QStringLiteral("3 件処理しました。"), named}));
    for (int n : order.mid(2))
        EXPECT_EQ(readState(tree, n).lendingFlag, 0) << n;
    // After the rescan the two are still lent and listed.
    for (int n : order.mid(0, 2)) {
        EXPECT_EQ(readState(tree, n).encode(), records[n].encode()) << n;
        ASSERT_GE(loanRow(n), 0) << n;
        EXPECT_TRUE(cell("SGdata", loanRow(n), ColState).startsWith(QStringLiteral("貸出中"))) << n;
    }
    EXPECT_EQ(rows("SGdata"), 4); // 3, 4 and the two
}

TEST_F(LendingWindow, PerPatronRowsComeFromTheScanWhateverTheLoanGridShows)
{
    start();
    choose("CBukubun", QStringLiteral("職員")); // the loan grid shows one row
    // Setting the index and calling the handler are separate steps here: the first turns the page,
    // the second does the window's work for the new tab.
    control<QTabWidget>("PCkasidasi")->setCurrentIndex(TMainForm::TSkozin);
    form->PCkasidasiChange(TMainForm::TSkozin);
    EXPECT_TRUE(form->findChild<QAction*>("N13")->isEnabled());
    // The box set the shared filter: the per-patron grid follows at its next build.
    choose("CBukubun2", QStringLiteral("全利用者"));
    ASSERT_EQ(rows("SGuserkasi"), 3);
    // Pupils in grade, class and seat order, then staff.
    EXPECT_EQ(cell("SGuserkasi", 0, 2), lendingforms::kPupil2);
    EXPECT_EQ(cell("SGuserkasi", 1, 2), lendingforms::kPupil);
    // Column 5 holds the pupil's two loans. The items start at column 7; the plus sign stands
    // before item 1, which is overdue, and not before item 2, as the removal below shows.
    EXPECT_EQ(cell("SGuserkasi", 1, 5), "2");
    EXPECT_EQ(cell("SGuserkasi", 1, 6), "1");
    EXPECT_TRUE(cell("SGuserkasi", 1, 7).startsWith("+000001/"));
    EXPECT_EQ(cell("SGuserkasi", 2, 2), lendingforms::kStaff);

    choose("CBukubun2", QStringLiteral("職員"));
    ASSERT_EQ(rows("SGuserkasi"), 1);
    EXPECT_EQ(cell("SGuserkasi", 0, 1), "3"); // its place in the list stays

    choose("CBukubun2", QStringLiteral("全利用者"));
    // A click in column 4 toggles the tick in column 0, while a click on an item column, as in
    // column 7 below, picks that item.
    form->patronTab()->SGuserkasiClick(1, 4);
    EXPECT_EQ(cell("SGuserkasi", 1, 0), QStringLiteral("ﾚ"));
    form->patronTab()->SGuserkasiClick(1, 4);
    EXPECT_EQ(cell("SGuserkasi", 1, 0), QString());
    auto* grid = control<QTableView>("SGuserkasi");
    // The current cell is set as well, as a real click would do before the handler runs.
    grid->setCurrentIndex(grid->model()->index(1, 7));
    form->patronTab()->SGuserkasiClick(1, 7);
    EXPECT_TRUE(control<QPushButton>("Bdelsiryou")->isEnabled());
    EXPECT_TRUE(label("Lusdata").startsWith("+000001/"));
    // Removing item 1 moves item 2 from column 8 to column 7 and empties column 8, but the count
    // in column 5 stays at 2. BagainClick() then brings the item back.
    form->patronTab()->BdelsiryouClick();
    EXPECT_TRUE(cell("SGuserkasi", 1, 7).startsWith("000002/"));
    EXPECT_EQ(cell("SGuserkasi", 1, 8), QString());
    EXPECT_EQ(cell("SGuserkasi", 1, 5), "2");
    form->patronTab()->BagainClick();
    EXPECT_TRUE(cell("SGuserkasi", 1, 7).startsWith("+000001/"));
}

TEST_F(LendingWindow, TabChangesAndTheHandOver)
{
    start();
    auto* tabs = control<QTabWidget>("PCkasidasi");
    tabs->setCurrentIndex(TMainForm::TSkensa);
    form->PCkasidasiChange(TMainForm::TSkensa);
    EXPECT_TRUE(
        prompter.texts().join('\n').contains(QStringLiteral("Dorvaデータについての深い知識が必要です")));
    EXPECT_FALSE(form->findChild<QAction*>("N8")->isEnabled());
    // The page goes from the inspection tab to the loan tab, but the tab's change handler does not
    // run, so N8 keeps the state the inspection tab gave it.
    form->PCkasidasiGesture(foundation::GestureRight); // a gesture switches the page alone
    EXPECT_EQ(tabs->currentIndex(), TMainForm::TSkasidasi);
    EXPECT_FALSE(form->findChild<QAction*>("N8")->isEnabled());

    form->N11Click();
    // The starter of the fixture records the request, so the program, its argument and the start
    // mode can be checked. The size is asserted first because the entry is read by index.
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].program, "lv41user.exe");
    EXPECT_EQ(starts[0].arguments, QStringList{"33"});
    EXPECT_EQ(starts[0].mode, platform::StartMode::Replace);
    const QString log = logLines().join('\n');
    EXPECT_TRUE(log.contains(QStringLiteral(",108,003,メニュー終了,－")));
    EXPECT_TRUE(log.contains(QStringLiteral(",109,004,Dorvaメニューコール,lv41user.exe")));
    EXPECT_TRUE(foundation::session().handedOver);
}

TEST_F(LendingWindow, AHandOverThatCannotStartLeavesTheWindowOpen)
{
    start();
    const QString running = QStringLiteral("\\WDORVAGYO\\KIDOU41\\kidoumenu3.txt");
    // Makes sure the window's own line is there before the hand-over; without this the later check
    // for its absence would prove nothing.
    ASSERT_TRUE(tree.readCp932(running).join('\n').contains(QStringLiteral("31,")));
    // Put in after the start, so the window opens normally and the hand-over alone meets the
    // failure.
    platform::setProgramStarter(
        [](const platform::ProgramStart&, int*) { return platform::StartStatus::NotFound; });
    form->N10Click();
    EXPECT_TRUE(prompter.saw(QStringLiteral("lv41counter.exe を起動できませんでした。")));
    EXPECT_FALSE(foundation::session().handedOver);
    // The line removed before the start stays removed; both log lines stand.
    EXPECT_FALSE(tree.readCp932(running).join('\n').contains(QStringLiteral("31,")));
    const QString log = logLines().join('\n');
    EXPECT_TRUE(log.contains(QStringLiteral(",110,003,メニュー終了,－")));
    EXPECT_TRUE(log.contains(QStringLiteral(",111,004,Dorvaメニューコール,lv41counter.exe")));
}

} // namespace

namespace {

// Not a check: writes the window on the generated sample tree as pictures when asked to
// (LV41_SCREENSHOT=<png>): the loan tab, and beside it "-inspection" and "-settlement" pictures.
TEST_F(LendingWindow, Screenshot)
{
    const QString out = qEnvironmentVariable("LV41_SCREENSHOT");
    if (out.isEmpty()) GTEST_SKIP();
    sampletree::Options options;
    // The sample tree goes below the test's own root, apart from the fixture's files. Directory,
    // drive map and system drive must be set before start(), which resolves its paths through
    // them.
    options.root = tree.root() + "/sample";
    ASSERT_TRUE(sampletree::writeSampleTree(options));
    QDir::setCurrent(options.root + "/d/LV41/Bin");
    platform::DriveMap map = platform::DriveMap::parse(sampletree::drivesText(options.root));
    map.setSystemDrive(QLatin1Char('D'));
    platform::DriveMap::setCurrent(map);
    start();
    form->show();
    form->grab().save(out);

    // Drops the four characters of ".png", so "shot.png" gives "shot-inspection.png" and
    // "shot-settlement.png".
    const QString stem = out.left(out.size() - 4);
    auto* tabs = control<QTabWidget>("PCkasidasi");
    tabs->setCurrentIndex(TMainForm::TSkensa);
    form->PCkasidasiChange(TMainForm::TSkensa);
    form->inspectionTab()->Label97Click();
    control<QLineEdit>("Esyosiblk")->setText("0");
    form->inspectionTab()->EsyosiblkKeyPress();
    form->inspectionTab()->SGsyousaiClick(3, 2);
    form->grab().save(stem + "-inspection.png");

    tabs->setCurrentIndex(TMainForm::TSkozin);
    form->PCkasidasiChange(TMainForm::TSkozin);
    // Ticks the first four patrons, whose rows are then handed to the settlement dialog.
    for (int r = 0; r < 4; ++r)
        form->patronTab()->SGuserkasiClick(r, 4);
    TSeisanDialog dialog(form.get());
    ASSERT_TRUE(dialog.FormActivate(form->patronRows(), form->store(),
                                    patronGroupItems(foundation::session().school.patronKinds),
                                    form->context().dates));
    dialog.show();
    dialog.grab().save(stem + "-settlement.png");
}

} // namespace
