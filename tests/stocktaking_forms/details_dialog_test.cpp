// The details dialog offscreen on the sample medium of drive E:: a block shown with its codes
// named, the title of a clicked holding, an extraction by one criterion, and the detail report to a
// file and through the print route; and its opening from the results dialog on that dialog's medium.
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "programs/lv41ztenken/profile.h"
#include "stocktaking/forms/details_dialog.h"
#include "stocktaking/forms/results_dialog.h"
#include "tests/stocktaking_forms/sample_media_fixture.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace stocktaking;

namespace {

class DetailsDialog : public SampleMediaDialog<TSyousaiDialog>
{
protected:
    void startOnE()
    {
        pick("CBdrive", "E:");
        click("Bstart");
    }
};

} // namespace

TEST_F(DetailsDialog, ABlockOfTheSampleMediumExtractedAndReported)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("点検データの詳細"));
    EXPECT_FALSE(control<QPushButton>("Bstart")->isEnabled());
    startOnE();
    ASSERT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(state.slots.letter(DetailsSlot), QLatin1Char('E'));
    EXPECT_EQ(label("Lmkdate"), "2024/04/20");
    EXPECT_EQ(label("Lhstart"), "1");
    EXPECT_EQ(label("Lhend"), "1000");
    EXPECT_EQ(control<QComboBox>("CBtenkenlist")->currentText(), "0,TENKEN4.0");
    EXPECT_EQ(dialog->cell(1, 0), "登録番号");
    EXPECT_EQ(dialog->cell(0, 1), "1");
    EXPECT_EQ(dialog->cell(1, 1), "1");
    EXPECT_TRUE(dialog->cell(2, 1) == "点検済" || dialog->cell(2, 1) == "未点検");
    EXPECT_FALSE(dialog->cell(11, 1).isEmpty()); // the expense item named through HIMOKU.csv

    // The title of the clicked holding, from its short record.
    dialog->SGdataClick(1);
    EXPECT_FALSE(label("Ltitle").isEmpty());
    EXPECT_FALSE(label("Lbunrui").isEmpty());
    dialog->SGdataClick(0); // the headings row shows nothing
    EXPECT_TRUE(label("Ltitle").isEmpty());

    // Extraction by one criterion: the items on loan.
    click("Bselsyousai");
    EXPECT_TRUE(control<QFrame>("Psel")->isVisible());
    EXPECT_EQ(control<QPushButton>("Bselsyousai")->text(), "抽出を終了");
    EXPECT_FALSE(control<QPushButton>("Bselexe")->isEnabled());
    auto* loans = control<QListWidget>("LBkasi");
    dialog->listClicked(ListKasi, loans->item(1));
    EXPECT_EQ(control<QLineEdit>("Ekasi")->text(), "1,貸出中");
    ASSERT_TRUE(control<QPushButton>("Bselexe")->isEnabled());
    click("Bselexe");
    EXPECT_TRUE(control<QTableView>("SGdata2")->isVisible());
    int onLoan = 0;
    for (int r = 1; r <= 1000; ++r)
        if (dialog->cell(21, r) == "1,貸出中") ++onLoan;
    ASSERT_GT(onLoan, 0);
    EXPECT_EQ(label("Lselnum"), QString::number(onLoan));
    EXPECT_EQ(dialog->extractedCell(0, 1), "1");
    EXPECT_EQ(dialog->extractedCell(21, 1), "1,貸出中");
    click("Ballreset");
    EXPECT_TRUE(control<QLineEdit>("Ekasi")->text().isEmpty());
    EXPECT_FALSE(control<QPushButton>("Bselexe")->isEnabled());
    EXPECT_FALSE(control<QTableView>("SGdata2")->isVisible());

    // The report through the print route, then to a file.
    click("Bprint");
    const QStringList print = tree.readCp932("C:\\LV4FPTMP\\lv4fptenkendata.$$$");
    ASSERT_GT(print.size(), 8);
    EXPECT_EQ(print[0], "1,0");
    EXPECT_EQ(print[1], "蔵書点検データ詳細,2024/05/01");
    EXPECT_EQ(print[5], "点検データファイル名,0,TENKEN4.0");
    EXPECT_TRUE(print[7].startsWith("番号,登録番号,点検結果,zfn,zdn,登録状況"));
    const QString file = tree.host("E:\\詳細.csv");
    prompter.queuePath(file);
    click("Bfile");
    EXPECT_EQ(prompter.texts().last(), file + " に保存しました。");
    EXPECT_EQ(tree.readCp932("E:\\詳細.csv"), print.mid(1));
}

TEST_F(DetailsDialog, MissingMediumFilesAreReported)
{
    pick("CBdrive", "C:");
    click("Bstart");
    EXPECT_EQ(prompter.texts(), QStringList({"tenkenbase.txt ファイルが見つかりません！"}));
    tree.writeCp932("C:\\tenkenbase.txt", {"0,2024/04/01"});
    prompter.clear();
    pick("CBdrive", "C:");
    click("Bstart");
    EXPECT_EQ(prompter.texts(), QStringList({"tenkenentory.txt ファイルが見つかりません！"}));
    EXPECT_EQ(label("Lmkdate"), "2024/04/01");
}

TEST_F(DetailsDialog, OpenedFromTheResultsDialogOnItsMedium)
{
    dialog->hide();
    TKekkaDialog results(state);
    results.setDetailsDialog(dialog.get());
    results.show();
    auto* box = results.findChild<QComboBox*>("CBdrive");
    box->setCurrentIndex(box->findText("E:"));
    Q_EMIT box->activated(box->currentIndex());
    QTest::mouseClick(results.findChild<QPushButton*>("Bstart"), Qt::LeftButton);
    QString shownBlock;
    QTimer::singleShot(0, dialog.get(), [&] {
        shownBlock = control<QComboBox>("CBtenkenlist")->currentText() + "/" + dialog->cell(1, 1);
        dialog->accept();
    });
    QTest::mouseClick(results.findChild<QPushButton*>("BBselect"), Qt::LeftButton);
    EXPECT_EQ(shownBlock, "0,TENKEN4.0/1");
    EXPECT_EQ(state.slots.letter(DetailsSlot), QLatin1Char('E'));
    // Back in the results dialog: its activation reset the buttons.
    EXPECT_FALSE(results.findChild<QPushButton*>("BBsum")->isEnabled());
}

// Writes docs/screenshots/lv41ztenken-details.png: block 0 of the sample medium with an extraction.
// Run on purpose only: test_stocktaking_forms --gtest_also_run_disabled_tests
// --gtest_filter='*Screenshot*' (LV41_SCREENSHOT names another file).
TEST_F(DetailsDialog, DISABLED_DetailsScreenshot)
{
    startOnE();
    dialog->SGdataClick(3);
    QCoreApplication::processEvents();
    const QString file =
        qEnvironmentVariableIsSet("LV41_SCREENSHOT")
            ? qEnvironmentVariable("LV41_SCREENSHOT")
            : qEnvironmentVariable("LV41_SOURCE_DIR") + "/docs/screenshots/lv41ztenken-details.png";
    QDir().mkpath(QFileInfo(file).path());
    EXPECT_TRUE(dialog->grab().save(file));
}
