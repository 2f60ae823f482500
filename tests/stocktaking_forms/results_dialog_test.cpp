// The results dialog offscreen on the sample media: the results medium on E: read and tallied,
// paged, compared with last year's medium on F:, the second scanner's medium on G: merged, and the
// reports written through the print route and to a file.
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "programs/lv41ztenken/profile.h"
#include "stocktaking/forms/results_dialog.h"
#include "stocktaking/preparation.h"
#include "stocktaking_run/medium_files.h"
#include "tests/stocktaking_forms/sample_media_fixture.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace stocktaking;

namespace {

// Drives the results dialog by its buttons and checks the labels, the grid and the files against
// the session behind it. Picking a drive and pressing Bstart reads a medium's header, and BBsum
// then builds the list of missing items on which paging, comparison and output work. The session
// keeps this year's list, last year's list and the list on show apart, and the comparison buttons
// only change the last. A merge changes the medium on E: and empties the list on show, so BBsum
// has to run again before anything is compared or written out.
class ResultsDialog : public SampleMediaDialog<TKekkaDialog>
{
protected:
    // The order is fixed: Bstart is enabled by the pick and BBsum by Bstart. Messages are not
    // checked here, so a failure shows in the test that called it.
    void tallyResults()
    {
        pick("CBdrive", "E:");
        click("Bstart");
        click("BBsum");
    }
};

// Takes the item number from the front of a list line, such as 1234 from "1234,...". Text that is
// no number gives 0, which is no item's number.
int key(const QString& line)
{
    return line.section(',', 0, 0).toInt();
}

} // namespace

TEST_F(ResultsDialog, TallyAndPagesOfTheResultsMedium)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("蔵書点検・点検結果の処理"));
    EXPECT_FALSE(control<QPushButton>("Bstart")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("BBsum")->isEnabled());
    pick("CBdrive", "E:");
    ASSERT_TRUE(control<QPushButton>("Bstart")->isEnabled());
    click("Bstart");
    ASSERT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(label("Lfirsttenken"), "2024/04/20");
    EXPECT_TRUE(control<QPushButton>("BBsum")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("BBmerge")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("BBselect")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("Bstart")->isEnabled());
    const QStringList header = tree.readCp932("E:\\tenkenbase.txt");
    // The sixth header line carries key 5, then the number of items to check and the loans among
    // them; for "5,5,1" the label would show 5.
    EXPECT_EQ(label("Lztotal"), header[5].section(',', 1, 1));

    click("BBsum");
    const ResultsSession& s = dialog->session();
    const int missing = int(s.currentMissing().size());
    // The paging below needs a second page: rows 999 and 1000 of the list are read by index, so a
    // shorter list must stop the test here.
    ASSERT_GT(missing, 1000);
    EXPECT_EQ(label("Lhumeitotal"), QString::number(missing)); // the missing items themselves
    EXPECT_EQ(label("Lttotal"), header[6].section(',', 1, 1)); // the scans the sample's runs made
    // The three partial counts have to add up to the whole list, so an item left out or counted in
    // two of them would show.
    EXPECT_EQ(label("Lkaikahumeisuu").toInt() + label("Lheikahumeisuu").toInt() +
                  label("Lkyoukahumeisuu").toInt(),
              missing);
    EXPECT_EQ(s.shown(), s.currentMissing());
    // cell() takes the column first, then the row. Column 0 numbers the rows of the page and
    // column 1 holds the item number.
    EXPECT_EQ(dialog->cell(0, 0), "1");
    EXPECT_EQ(dialog->cell(1, 0), stocktaking_run::missingLine(s.shown()[0]).section(',', 0, 0));
    EXPECT_FALSE(dialog->cell(2, 0).isEmpty());
    EXPECT_EQ(dialog->cell(1, 999), stocktaking_run::missingLine(s.shown()[999]).section(',', 0, 0));
    EXPECT_TRUE(control<QPushButton>("BBsyougou")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("BBoutput")->isEnabled());

    click("Bdown");
    EXPECT_EQ(s.pageStart(), 1000);
    // The row numbers start again on each page, while the list index goes on: row 0 now shows
    // entry 1000.
    EXPECT_EQ(dialog->cell(0, 0), "1");
    EXPECT_EQ(dialog->cell(1, 0), stocktaking_run::missingLine(s.shown()[1000]).section(',', 0, 0));
    // With 1500 missing items the second page would fill rows 0 to 499, and row 500 would have to
    // be empty, not left over from the first page.
    EXPECT_EQ(dialog->cell(1, missing - 1000), ""); // the page ends with the list
    click("Bup");
    EXPECT_EQ(s.pageStart(), 0);

    // The next activation resets the labels and buttons; the lists stay.
    dialog->FormActivate();
    EXPECT_EQ(label("Lfirsttenken"), "0/0/0");
    EXPECT_EQ(label("Lhumeitotal"), "");
    EXPECT_FALSE(control<QPushButton>("BBsum")->isEnabled());
    EXPECT_EQ(int(s.currentMissing().size()), missing);
    EXPECT_TRUE(dialog->cell(1, 0).isEmpty());
}

TEST_F(ResultsDialog, ComparisonWithLastYearsMedium)
{
    tallyResults();
    click("BBsyougou");
    EXPECT_TRUE(control<QFrame>("Psyougou")->isVisible());
    EXPECT_EQ(control<QFrame>("Pmenu")->width(), kMenuWide);
    EXPECT_FALSE(control<QPushButton>("BBoutput")->isEnabled());
    pick("CBdrive2", "F:");
    click("Bsyougoukaisi");
    ASSERT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    EXPECT_TRUE(control<QFrame>("Psyuukei2")->isVisible());
    EXPECT_FALSE(control<QFrame>("Psyougou")->isVisible());
    EXPECT_EQ(control<QFrame>("Pmenu")->width(), kMenuNarrow);
    EXPECT_EQ(label("Lfirsttenken2"), "2023/04/18");
    EXPECT_EQ(label("Llasttenken2"), "2023/04/25-15:20");
    // A reference, so shown() below changes with each button that is pressed; a value needed later
    // has to be copied first.
    const ResultsSession& s = dialog->session();
    ASSERT_FALSE(s.previousMissing().isEmpty());
    EXPECT_EQ(label("Lhumeitotal2"), QString::number(s.previousMissing().size()));

    // The sets hold item numbers only, since the rest of a line could differ from one year to the
    // next for the same item.
    QSet<int> current, previous;
    for (const QString& l : stocktaking_run::missingLines(s.currentMissing()))
        current.insert(key(l));
    for (const QString& l : stocktaking_run::missingLines(s.previousMissing()))
        previous.insert(key(l));

    click("Brenzoku");
    EXPECT_EQ(label("Lpage"), QStringLiteral("結果照合･連続不明"));
    ASSERT_FALSE(s.shown().isEmpty());
    EXPECT_EQ(label("Lsyougouhumei"), QString::number(s.shown().size()));
    for (const QString& l : stocktaking_run::missingLines(s.shown()))
        EXPECT_TRUE(current.contains(key(l)) && previous.contains(key(l))) << l.toStdString();
    EXPECT_EQ(s.writeBackKind(), 0);
    EXPECT_TRUE(control<QPushButton>("BBoutput")->isEnabled());
    // Kept as a number because the next click replaces the list on show.
    const int consecutive = int(s.shown().size());

    click("Bkonkai");
    // Missing this year but not last year: what remains of this year's list without the
    // consecutive ones. With 1200 missing now and 300 of them consecutive, 900 are left.
    EXPECT_EQ(int(s.shown().size()), int(current.size()) - consecutive);
    click("Bzenkai");
    EXPECT_EQ(label("Lpage"), QStringLiteral("結果照合･今回発見"));
    // Found: missing last year, scanned this year on the results medium.
    MediumRecords records('E');
    ASSERT_FALSE(s.shown().isEmpty());
    for (const QString& l : stocktaking_run::missingLines(s.shown())) {
        EXPECT_FALSE(current.contains(key(l)));
        EXPECT_TRUE(records.registeredAndScanned(key(l))) << l.toStdString();
    }
    EXPECT_EQ(s.comparisonCounts()[0], QString::number(consecutive));

    // The comparison report through the print route: the control line and the counts line.
    click("BBoutput");
    EXPECT_TRUE(control<QFrame>("Pprint")->isVisible());
    click("Bprint");
    // Both print runs write to this same file, so it has to be read before Bprint is clicked
    // again.
    const QStringList print = tree.readCp932("C:\\LV4FPTMP\\lv4fptenkendata.$$$");
    ASSERT_EQ(print.size(), 21);
    EXPECT_EQ(print[0], "2,5,0");
    EXPECT_EQ(print[1], "蔵書点検結果の照合,2024/05/01");
    EXPECT_EQ(print[20], "　," + s.comparisonCounts()[0] + "," + s.comparisonCounts()[1] + "," +
                             s.comparisonCounts()[2]);
    // The list of the page, printed with preview.
    control<QRadioButton>("RBlist")->setChecked(true);
    control<QCheckBox>("CBpre")->setChecked(true);
    click("Bprint");
    const QStringList list = tree.readCp932("C:\\LV4FPTMP\\lv4fptenkendata.$$$");
    EXPECT_EQ(list[0], "3,5,1");
    EXPECT_EQ(list[1], "蔵書点検結果の照合資料一覧(今回発見）,2024/05/01");
    // Six lines come before the items, the control line and the title among them, and one page of
    // at most 1000 items follows. A list of 300 would give 306 lines.
    EXPECT_EQ(list.size(), 6 + std::min<int>(1000, int(s.shown().size())));
    EXPECT_EQ(list[6].section(',', 0, 1),
              "1," + stocktaking_run::missingLine(s.shown()[0]).section(',', 0, 0));

    // File output of the same list.
    const QString file = tree.host("E:\\発見資料.csv");
    // The path has to be queued before the click, because the dialog asks for it while the click
    // is being handled.
    prompter.queuePath(file);
    click("Bfile");
    EXPECT_EQ(prompter.texts().last(), file + " に保存しました。");
    // The file lacks the control line, which is meant for the print route; the lines from the
    // title on are the same.
    EXPECT_EQ(tree.readCp932("E:\\発見資料.csv"), list.mid(1));
}

TEST_F(ResultsDialog, RecordingTheConsecutiveMissingListInTheHoldings)
{
    tallyResults();
    click("BBsyougou");
    pick("CBdrive2", "F:");
    click("Bsyougoukaisi");
    click("Brenzoku");
    ASSERT_TRUE(control<QPushButton>("Bhumeikiroku")->isVisible());
    EXPECT_TRUE(control<QFrame>("PzyosekiNO")->isVisible());
    EXPECT_FALSE(control<QPushButton>("Bhakkenkiroku")->isVisible());
    const QStringList shown = stocktaking_run::missingLines(dialog->session().shown());
    // An item of the list whose records say normal now.
    int item = 0;
    // The item must still carry $U0 in its record, or finding $U2 afterwards would prove nothing:
    // items recorded already are only counted as unchanged.
    for (const QString& line : shown) {
        QString text;
        if (ReadLsyosiRecord(key(line), text) == BiblioRead::Read && text.contains(",$U0")) {
            item = key(line);
            break;
        }
    }
    ASSERT_GT(item, 0);
    // Items are stored in blocks of 1000 counted from item 1, so item 1000 is in LSYOSIn0 and item
    // 1001 in LSYOSIn1. The bytes are kept to compare with both the file and its backup.
    const QByteArray before =
        tree.readBytes(QStringLiteral("\\WDORVADAT\\ZLDATA41\\LSYOSIn%1").arg((item - 1) / 1000));

    // "No": nothing is copied or written, and the button stays hidden until the next list.
    prompter.queueAnswer(foundation::Prompter::Answer::No);
    click("Bhumeikiroku");
    EXPECT_FALSE(control<QPushButton>("Bhumeikiroku")->isVisible());
    EXPECT_FALSE(control<QFrame>("PzyosekiNO")->isVisible());
    EXPECT_EQ(tree.readBytes(QStringLiteral("\\WDORVADAT\\ZLDATA41\\LSYOSIn%1").arg((item - 1) / 1000)),
              before);
    EXPECT_FALSE(tree.exists(
        QStringLiteral("\\WDORVADAT\\BKup\\ZLDATA41\\LSYOSIn%1-20240501-0900").arg((item - 1) / 1000)));

    // Showing the list again brings back the button that the refused attempt had hidden.
    click("Brenzoku");
    ASSERT_TRUE(control<QPushButton>("Bhumeikiroku")->isVisible());
    // Drops the question answered with No, so that exactly two texts are expected: the question
    // and the report.
    prompter.clear();
    prompter.queueAnswer(foundation::Prompter::Answer::Yes);
    click("Bhumeikiroku");
    ASSERT_EQ(prompter.texts().size(), 2);
    EXPECT_TRUE(
        prompter.texts()[0].startsWith(QStringLiteral("対処書誌を \\DORVADAT\\Bkup にバックアップ後")));
    const WriteBackOutcome& outcome = dialog->session().lastWriteBack();
    EXPECT_GT(outcome.written, 0);
    EXPECT_TRUE(outcome.failures.isEmpty());
    // Each item of the list ends up either written or unchanged, and with no failures the two
    // counts cover the whole list.
    EXPECT_EQ(outcome.written + outcome.unchanged, int(shown.size()));
    // The second count appears in the message only when it is above zero.
    EXPECT_EQ(prompter.texts()[1],
              QStringLiteral("記録しました。\n記録した資料：%1 件").arg(outcome.written) +
                  (outcome.unchanged > 0
                       ? QStringLiteral("\n記録済みまたは対象外の資料：%1 件").arg(outcome.unchanged)
                       : QString()));
    QString text;
    ASSERT_EQ(ReadLsyosiRecord(item, text), BiblioRead::Read);
    EXPECT_TRUE(text.contains(",$U2")) << text.toStdString();
    ASSERT_EQ(ReadBsyosiRecord(item, text), BiblioRead::Read);
    EXPECT_TRUE(text.contains(",$U2")) << text.toStdString();
    const QByteArray flags =
        tree.readBytes(QStringLiteral("\\WDORVADAT\\WZFLAG41\\WZFLAGn%1").arg((item - 1) / 1000));
    // The flag is byte 28 of a 40-byte record. For item 1234 that is 233 * 40 + 28 = 9348 in
    // WZFLAGn1.
    EXPECT_EQ(int(flags[((item - 1) % 1000) * 40 + 28]), 3);
    // The backup's name carries the clock's date and time. It equals the bytes read at the
    // beginning, which shows that the copy was made before the records were changed.
    EXPECT_EQ(
        tree.readBytes(
            QStringLiteral("\\WDORVADAT\\BKup\\ZLDATA41\\LSYOSIn%1-20240501-0900").arg((item - 1) / 1000)),
        before);
    EXPECT_FALSE(control<QPushButton>("Bhumeikiroku")->isVisible());
}

TEST_F(ResultsDialog, MergingTheSecondScannersMedium)
{
    tallyResults();
    const int before = int(dialog->session().currentMissing().size());
    click("BBmerge");
    EXPECT_TRUE(control<QFrame>("Pmerge")->isVisible());
    pick("CBdrive3", "G:");
    // BmergeOK only reads the header of G: and enables Bmerge; nothing is copied until Bmerge is
    // clicked.
    click("BmergeOK");
    EXPECT_EQ(label("LfirsttenkenM"), "2024/04/20");
    EXPECT_EQ(label("LlasttenkenM"), "2024/04/24-13:15");
    ASSERT_TRUE(control<QPushButton>("Bmerge")->isEnabled());
    const QByteArray source = tree.readBytes("G:\\TENKEN4.2");
    click("Bmerge");
    const int merged = dialog->session().mergeCount();
    ASSERT_GT(merged, 0);
    ASSERT_GE(prompter.texts().size(), 2);
    EXPECT_EQ(prompter.texts()[0], QString::number(merged) + " 件 マージしました。");
    EXPECT_FALSE(control<QPushButton>("Bmerge")->isEnabled());
    EXPECT_EQ(tree.readBytes("G:\\TENKEN4.2"), source); // the source is never written
    // The tally's lists are void until 集計 runs again.
    EXPECT_TRUE(dialog->session().shown().isEmpty());
    EXPECT_FALSE(control<QPushButton>("BBsyougou")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("BBoutput")->isEnabled());
    click("BBsum");
    // Each merged scan takes one item off the missing list, so the new tally is shorter by exactly
    // the merge count.
    EXPECT_EQ(int(dialog->session().currentMissing().size()), before - merged);
    // A second merge copies nothing.
    prompter.clear();
    // The first merge disabled Bmerge, so the medium has to be picked and opened again. Its scans
    // are on E: by now, which leaves nothing to copy.
    pick("CBdrive3", "G:");
    click("BmergeOK");
    click("Bmerge");
    EXPECT_EQ(prompter.texts()[0], "0 件 マージしました。");
}

TEST_F(ResultsDialog, MissingMediaAreReported)
{
    pick("CBdrive", "C:");
    click("Bstart");
    EXPECT_EQ(prompter.texts(),
              QStringList({"点検作業ファイルが見つかりません！\n作業ドライブを指定して下さい。"}));
    EXPECT_FALSE(control<QPushButton>("BBsum")->isEnabled());
    // A header without a block list: 開始 opens the menu, 集計 reports the missing list.
    tree.writeCp932("C:\\tenkenbase.txt", {"0,2024/04/01", "5,10,0"});
    prompter.clear();
    // The header was written after the failed attempt, so the drive is picked and opened anew to
    // have it read.
    pick("CBdrive", "C:");
    click("Bstart");
    click("BBsum");
    EXPECT_EQ(prompter.texts(), QStringList({"点検ファイルが見つかりません！"}));
    EXPECT_TRUE(dialog->session().shown().isEmpty());
}

// Writes docs/screenshots/lv41ztenken-results.png: the consecutive-missing list of the sample media.
// Run on purpose only: test_stocktaking_forms --gtest_also_run_disabled_tests
// --gtest_filter='*Screenshot*' (LV41_SCREENSHOT names another file).
TEST_F(ResultsDialog, DISABLED_ResultsScreenshot)
{
    tallyResults();
    click("BBsyougou");
    pick("CBdrive2", "F:");
    click("Bsyougoukaisi");
    click("Brenzoku");
    // Lets pending layout and paint events run, so that the picture shows the finished list.
    QCoreApplication::processEvents();
    const QString file =
        qEnvironmentVariableIsSet("LV41_SCREENSHOT")
            ? qEnvironmentVariable("LV41_SCREENSHOT")
            : qEnvironmentVariable("LV41_SOURCE_DIR") + "/docs/screenshots/lv41ztenken-results.png";
    // Saving a pixmap does not create folders, so a missing target folder is made first.
    QDir().mkpath(QFileInfo(file).path());
    EXPECT_TRUE(dialog->grab().save(file));
}
