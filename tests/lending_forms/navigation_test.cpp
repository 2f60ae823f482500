// The lending window's scroll labels, its class display menu and its hints in the status bar.
#include "tests/lending_forms/window.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>

using namespace lending;
using lendingforms::LendingWindow;

namespace {

TEST_F(LendingWindow, ScrollLabelsMoveTheTopRowByTheirSteps)
{
    for (int n = 10; n < 60; ++n)
        records[n] = lendingfixture::loan(lendingforms::kPupil2.toULongLong(), 1, 20190701, 20190715);
    lendingfixture::writeStateBlocks(tree, records);
    start();
    form->show();
    QCoreApplication::processEvents();
    auto* grid = control<QTableView>("SGdata");
    ASSERT_GE(rows("SGdata"), 54);
    const auto top = [grid] { return grid->verticalScrollBar()->value(); }; // by rows; 0 is grid row 1

    form->loanTab()->LkasiDwnClick();
    EXPECT_EQ(top(), 20);
    form->loanTab()->LkasiUpClick();
    EXPECT_EQ(top(), 0);
    grid->verticalScrollBar()->setValue(14); // grid row 15
    form->loanTab()->LkasiUpClick();         // 15 - 20 gives row 1
    EXPECT_EQ(top(), 0);
    form->loanTab()->LkasiBtmClick(); // rows - 10, or as far as the grid scrolls
    EXPECT_EQ(top(), qMin(rows("SGdata") - 11, grid->verticalScrollBar()->maximum()));
    form->loanTab()->LkasiTopClick();
    EXPECT_EQ(top(), 0);

    // Three patrons: the bottom label goes to row 1.
    form->patronTab()->LkozinBtmClick();
    EXPECT_EQ(control<QTableView>("SGuserkasi")->rowAt(0), 0);
}

TEST_F(LendingWindow, ClassDisplayMenuRescansAndSavesTheMode)
{
    lendingfixture::writePatron(tree, {lendingforms::kPupil, "3", "2:さくら", "15", "山田　太郎"});
    start();
    const auto affiliation = [this] { return cell("SGdata", loanRow(1), ColAffiliation); };
    EXPECT_TRUE(affiliation().contains(QStringLiteral("2:さくら"))) << qPrintable(affiliation());

    // A new mode rescans; the loan grid shows it from the next click on its tab.
    form->findChild<QAction*>("N22")->trigger();
    form->PCkasidasiChange(TMainForm::TSkasidasi);
    EXPECT_TRUE(affiliation().contains(QStringLiteral("さくら")));
    EXPECT_FALSE(affiliation().contains(QStringLiteral("2:")));
    form->findChild<QAction*>("N25")->trigger();
    EXPECT_TRUE(prompter.saw(QStringLiteral("設定を保存しました。")));
    EXPECT_EQ(tree.readBytes(QStringLiteral("C:\\LV41LENV\\kumihyouzi.txt")), QByteArray("1\r\n"));

    form->findChild<QAction*>("N23")->trigger();
    form->PCkasidasiChange(TMainForm::TSkasidasi);
    EXPECT_FALSE(affiliation().contains(QStringLiteral("さくら")));
    EXPECT_FALSE(form->findChild<QAction*>("N22")->isChecked());
    form->findChild<QAction*>("N25")->trigger();
    EXPECT_EQ(tree.readBytes(QStringLiteral("C:\\LV41LENV\\kumihyouzi.txt")), QByteArray("2\r\n"));
}

TEST_F(LendingWindow, SavedClassDisplayModeIsMarkedAtStart)
{
    tree.writeCp932(QStringLiteral("C:\\LV41Lenv\\kumihyouzi.txt"), {QStringLiteral("2")});
    start();
    EXPECT_TRUE(form->findChild<QAction*>("N23")->isChecked());
    EXPECT_FALSE(form->findChild<QAction*>("N21")->isChecked());
}

TEST_F(LendingWindow, HintsShowInTheStatusBar)
{
    start();
    auto* box = control<QComboBox>("CBukubun");
    EXPECT_EQ(box->statusTip(), QStringLiteral("抽出する利用者を指定します。"));
    // What the pointer over the box sends: the window's status bar shows it.
    QStatusTipEvent tip(box->statusTip());
    QCoreApplication::sendEvent(box, &tip);
    EXPECT_EQ(form->statusBar()->currentMessage(), QStringLiteral("抽出する利用者を指定します。"));
}

} // namespace
