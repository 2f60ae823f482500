// The lending window's expert tabs and output: the inspection grid and its panel, the reservation
// tab's file details and record panel, the correction panel, the output panels, the reminder
// letters and the settlement dialog.
#include "holdings/records.h"
#include "lending/forms/settlement_dialog.h"
#include "lending/lending_files.h"
#include "tests/holdings/fixture.h"
#include "tests/lending_forms/window.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using namespace lending;
using foundation::Prompter;
using lendingfixture::readState;
using lendingforms::LendingWindow;

namespace {

// The constructor fills the tree before a test calls start(), so the window opens on these files.
// A test that needs more, such as another reservation file or a template, writes it before start()
// too.
class LendingTabs : public LendingWindow
{
protected:
    LendingTabs()
    {
        QList<holdings::HoldingsFlagRecord> flags;
        for (int n = 1; n <= 6; ++n)
            flags << testfixture::flag(n, 20190401);
        // The list counts from 0, so index 5 is number 6. The change has to come before
        // writeFlags.
        flags[5].state = 4; // number 6 is discarded
        testfixture::writeFlags(tree, flags);
        // Ebase41: the last number 6.
        holdings::EbaseRecord ebase;
        ebase.totalHoldings = 6;
        ebase.lastRegistrationNumber = 6;
        tree.writeBytes("\\WDORVADAT\\Ebase41", ebase.encode());
        // Numbers 3, 5 and 6 get no text, which lets tests see how an item without a bibliographic
        // record is shown. Number 2 has a slash in its title because the settlement sheet
        // separates fields with slashes.
        testfixture::writeTexts(tree, holdings::BlockKind::Short,
                                {{1, ",$v000001,$T銀河鉄道の夜,$b913,$C1500,$c1350,$d1485"},
                                 {2, ",$v000002,$T星の王子さま/新訳,$b953,$C980,$c900"},
                                 {4, ",$v000004,$Tごんぎつね,$C1200"}});
        // The files for numbers 4 and 5 differ in one entry: the second also has a line starting
        // with 2, and it is the one that belongs to an allocation.
        tree.writeCp932("\\WDORVAGYO\\YOYAKU\\Y000004.txt",
                        {"0,0", "1,1", "4,000004", "5,ごんぎつね", "9,1007170002,3年2組・山田　太郎"});
        tree.writeCp932("\\WDORVAGYO\\YOYAKU\\Y000005.txt", {"0,0", "1,1", "2,2007000001,職員・鈴木　先生",
                                                             "4,000005", "9,2007000001,職員・鈴木　先生"});
    }
    QTabWidget* tabs() const { return control<QTabWidget>("PCkasidasi"); }
    // Switches the page and then calls the window's change handler directly with the same index,
    // so the tab's entry work is done when this returns.
    void enter(int tab)
    {
        tabs()->setCurrentIndex(tab);
        form->PCkasidasiChange(tab);
    }
    // Block 0 on the inspection tab, and the allocation of number 5 in its panel.
    void showAllocationInInspection()
    {
        enter(TMainForm::TSkensa);
        // On entering the tab the block panel is disabled, so Label97Click comes before a block
        // number is typed.
        form->inspectionTab()->Label97Click();
        control<QLineEdit>("Esyosiblk")->setText("0");
        form->inspectionTab()->EsyosiblkKeyPress();
        // This handler takes the column first and then the row: column 3, row 5 is number 5.
        // SGuserkasiClick takes them the other way round, row first.
        form->inspectionTab()->SGsyousaiClick(3, 5);
    }
};

// Walks the inspection tab from its warning on entry, through the marks in the grid, to a stored
// change. Row 0 holds the headings, and number n of the first group stands in row n.
TEST_F(LendingTabs, InspectionGridAndItsPanel)
{
    start();
    prompter.clear();
    enter(TMainForm::TSkensa);
    EXPECT_TRUE(
        prompter.texts().join('\n').contains(QStringLiteral("Dorvaデータについての深い知識が必要です")));
    EXPECT_FALSE(control<QFrame>("PsyosiBLK")->isEnabled());
    form->inspectionTab()->Label97Click();
    control<QLineEdit>("Esyosiblk")->setText("0");
    form->inspectionTab()->EsyosiblkKeyPress();
    EXPECT_EQ(cell("SGsyousai", 0, 0), QStringLiteral("登録番号"));
    EXPECT_EQ(cell("SGsyousai", 0, 1), "1");
    EXPECT_EQ(cell("SGsyousai", 1, 1), QStringLiteral("既登録"));
    EXPECT_EQ(cell("SGsyousai", 2, 1), QStringLiteral("■"));
    EXPECT_EQ(cell("SGsyousai", 3, 4), QStringLiteral("●"));
    EXPECT_EQ(cell("SGsyousai", 4, 4), QStringLiteral("◆"));
    EXPECT_EQ(cell("SGsyousai", 3, 5), QStringLiteral("◎"));
    EXPECT_EQ(cell("SGsyousai", 1, 6), QStringLiteral("廃棄"));
    EXPECT_EQ(cell("SGsyousai", 2, 6), QString());
    // Five columns make up one group of 250 numbers, so column 5 starts the second group, and its
    // first row is 250 + 1 = 251.
    EXPECT_EQ(cell("SGsyousai", 5, 1), "251"); // the second row group

    // A lent number is shown and never stored.
    form->inspectionTab()->SGsyousaiClick(2, 1);
    EXPECT_EQ(control<QComboBox>("CBkasiflag2")->currentText(), QStringLiteral("1:貸出中"));
    // Ltourokunum holds the number the panel would store. It stays empty for a lent item, although
    // the boxes show that item's state.
    EXPECT_EQ(label("Ltourokunum"), QString());
    // The allocation of number 5: shown, changed and stored.
    form->inspectionTab()->SGsyousaiClick(3, 5);
    EXPECT_EQ(label("Ltourokunum"), "5");
    EXPECT_EQ(control<QComboBox>("CByoyakuflag2")->currentIndex(), 2);
    control<QComboBox>("CByoyakuflag2")->setCurrentIndex(0);
    form->inspectionTab()->CBkasiflag2Click();
    // The prompter answers from a queue while the click is running, so an answer has to be queued
    // before the call that asks.
    prompter.queueAnswer(Prompter::Answer::Yes);
    form->inspectionTab()->Bsavekasikiroku2Click();
    EXPECT_EQ(readState(tree, 5).reservationFlag, 0);
    // Clearing the reservation flag leaves the patron in the record.
    EXPECT_EQ(readState(tree, 5).patronId, records[5].patronId);
    // After saving, the panel lets go of the number, so a second save has no record to go to.
    EXPECT_EQ(label("Ltourokunum"), QString());

    // The corner cell is a heading and not a number; the click must end in a message.
    form->inspectionTab()->SGsyousaiClick(0, 0);
    EXPECT_TRUE(prompter.saw(QStringLiteral("この登録番号に書誌データはありません！")));
}

// The panel remembers the record it showed and compares it with the stored one before writing, so
// a change made in between is not lost.
TEST_F(LendingTabs, InspectionSaveRefusedWhenTheRecordChangedSinceItWasShown)
{
    start();
    showAllocationInInspection();
    ASSERT_EQ(label("Ltourokunum"), "5");
    control<QComboBox>("CByoyakuflag2")->setCurrentIndex(0);
    // The counter lends the allocated item to its reserver meanwhile.
    records[5] = lendingfixture::loan(lendingforms::kStaff.toULongLong(), 2, 20190703, 20190717);
    // Writes the blocks behind the window's back, as another terminal would, while the panel still
    // shows the old allocation.
    lendingfixture::writeStateBlocks(tree, records);
    // The user even confirms, and the save must still be refused.
    prompter.queueAnswer(Prompter::Answer::Yes);
    form->inspectionTab()->Bsavekasikiroku2Click();
    EXPECT_TRUE(prompter.texts().join('\n').contains(QStringLiteral("他の端末で変更されました")));
    // Compares the encoded record whole, so a partial write into some other field would be noticed
    // too.
    EXPECT_EQ(readState(tree, 5).encode(), records[5].encode());
    EXPECT_EQ(control<QComboBox>("CBkasiflag2")->currentText(), QStringLiteral("1:貸出中")); // shown again
}

TEST_F(LendingTabs, ReservationFileShownPreparedAsAllocatedAndSaved)
{
    start();
    enter(TMainForm::TSyoyaku);
    auto* files = control<QListWidget>("LByoyakufile");
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(label("Lyofilenum"), "2");
    EXPECT_TRUE(control<QFrame>("Pyonumerr")->isHidden()); // 2 files, 2 reservations

    files->setCurrentRow(0);
    // Showing the file fills the panel with the stored record. Number 4 is still lent, so the
    // borrower appears here and not the reserver named in the file.
    form->reservationTab()->LByoyakufileClick();
    EXPECT_EQ(label("Lyoyakutouroku"), QStringLiteral("登録番号"));
    EXPECT_EQ(label("Lyoyakutitle"), QStringLiteral("ごんぎつね"));
    EXPECT_EQ(control<QLineEdit>("EtourokuNUM")->text(), " 000004");
    EXPECT_EQ(control<QComboBox>("CBkasiflag")->currentText(), QStringLiteral("1:貸出中"));
    EXPECT_EQ(label("Lkasiusername"), QStringLiteral("川上　花子"));
    EXPECT_EQ(label("Lkasiuserinfo"), QStringLiteral("1年1組3席"));

    // Prepares the panel from the reservation file: the reserver replaces the borrower and the
    // flag becomes 2. Nothing is stored until BchkasiOKClick is confirmed.
    form->reservationTab()->BchkasidataClick();
    EXPECT_EQ(control<QLineEdit>("Ekasiuserid")->text(), lendingforms::kPupil);
    EXPECT_EQ(control<QComboBox>("CBusersyubetu")->currentText(), QStringLiteral("1:生徒"));
    EXPECT_EQ(control<QComboBox>("CByoyakuflag")->currentText(), QStringLiteral("2:予約引き当て中"));
    EXPECT_EQ(label("Lkasiuserinfo"), QStringLiteral("3年2組"));
    EXPECT_EQ(label("Lkasiusername"), QStringLiteral("山田　太郎"));
    prompter.queueAnswer(Prompter::Answer::Yes);
    form->reservationTab()->BchkasiOKClick();
    const LendingStateRecord r = readState(tree, 4);
    // Storing an allocation ends the loan: lent goes from 1 to 0 while the reservation flag
    // becomes 2, and the record now belongs to the reserver.
    EXPECT_EQ(r.lendingFlag, 0);
    EXPECT_EQ(r.reservationFlag, 2);
    EXPECT_EQ(r.patronId, lendingforms::kPupil.toULongLong());
    EXPECT_EQ(r.patronKind, 1);
    EXPECT_EQ(r.lendingDate, 20190703);
    // Numbers 4 and 5 are both allocated now.
    EXPECT_EQ(label("Lhikiatenum"), "2"); // relisted and rescanned
}

TEST_F(LendingTabs, PanelIsStoredOnlyOverTheRecordItShowed)
{
    start();
    enter(TMainForm::TSyoyaku);
    auto* number = control<QLineEdit>("EtourokuNUM");
    number->setText("2");
    form->reservationTab()->EtourokuNUMKeyPress();
    EXPECT_EQ(control<QComboBox>("CBkasiflag")->currentIndex(), 1);
    // setText alone does not run the key handler, so the field says 3 while the panel still shows
    // number 2. Storing now would put the values of 2 into the record of 3.
    number->setText("3"); // typed over without showing
    prompter.queueAnswer(Prompter::Answer::Yes);
    form->reservationTab()->BchkasiOKClick();
    // Neither record may change: not the one typed, and not the one shown before.
    EXPECT_EQ(readState(tree, 3).encode(), records[3].encode());
    EXPECT_EQ(readState(tree, 2).encode(), records[2].encode());

    number->setText("6");
    // A discarded number can be looked up, and its title is replaced by a fixed text.
    form->reservationTab()->EtourokuNUMKeyPress();
    EXPECT_EQ(label("Lyoyakutitle"), QStringLiteral("廃棄データ"));
}

TEST_F(LendingTabs, DeletingAFileReleasesOnlyTheRecordItNames)
{
    start();
    enter(TMainForm::TSyoyaku);
    auto* files = control<QListWidget>("LByoyakufile");
    files->setCurrentRow(1); // Y000005.txt, the allocation
    form->reservationTab()->LByoyakufileClick();
    // Both answers are queued before the click, because the questions are asked inside it.
    prompter.queueAnswer(Prompter::Answer::Yes);
    prompter.queueAnswer(Prompter::Answer::Yes);
    form->reservationTab()->BdelyfileClick();
    EXPECT_FALSE(tree.exists("\\WDORVAGYO\\YOYAKU\\Y000005.txt"));
    // The allocation of number 5 goes with its file, while the record of number 4 stays the same
    // byte for byte.
    EXPECT_EQ(readState(tree, 5).reservationFlag, 0);
    EXPECT_EQ(readState(tree, 4).encode(), records[4].encode());
    EXPECT_EQ(files->count(), 1);
}

TEST_F(LendingTabs, CorrectionPanelRepairsAWrongCount)
{
    // The record says 5 reservations; the lending records hold 2 and a third file has no record.
    LendingStatsRecord stats;
    stats.yearLoans = 12;
    stats.itemsLent = 4;
    stats.reservations = 5;
    stats.daily[90] = 12;
    // The wrong count and the extra file must both be in place before start(), which compares the
    // counts and brings up the panel.
    lendingfixture::writeStats(tree, 2019, stats);
    tree.writeCp932("\\WDORVAGYO\\YOYAKU\\Y000002.txt", {"0,0", "1,1", "9,2007000001,職員・鈴木　先生"});
    start();
    auto* panel = control<QFrame>("Pkasidatasyuusei");
    // The panel comes up by itself because the counts disagree: 2 reserved records against 3
    // files.
    ASSERT_FALSE(panel->isHidden());
    EXPECT_EQ(label("Lyoyakudatanum"), "2");
    EXPECT_EQ(label("LyoyakufilenumY"), "3");
    form->correctionPanel()->LopenPsyuuseiClick();
    EXPECT_EQ(panel->size(), QSize(504, 583));
    // The repair follows the files: number 2 has a file but no reservation flag, so it gets flag
    // 1. The total is then counted afresh as 3, instead of being adjusted from the wrong 5.
    form->correctionPanel()->Bchkasikiroku1Click();
    EXPECT_TRUE(prompter.saw(QStringLiteral("1 件修正しました。")));
    EXPECT_EQ(readState(tree, 2).reservationFlag, 1);
    EXPECT_EQ(readState(tree, 2).lendingFlag, 1); // still lent
    EXPECT_EQ(lendingfixture::readStats(tree, 2019).reservations, 3);
    prompter.clear();
    // A second run finds nothing to do. The prompter was cleared first, so the message must come
    // from this run.
    form->correctionPanel()->Bchkasikiroku1Click();
    EXPECT_TRUE(prompter.saw(QStringLiteral("修正データはありませんでした。")));
    form->correctionPanel()->LclosePydataClick();
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(LendingTabs, OutputPanelsFollowTheTab)
{
    start();
    auto* out1 = control<QFrame>("Pout1");
    // The same action opens the panel and closes it again. On the reservation tab it is disabled.
    form->N8Click();
    EXPECT_FALSE(out1->isHidden());
    form->N8Click();
    EXPECT_TRUE(out1->isHidden());
    enter(TMainForm::TSyoyaku);
    EXPECT_FALSE(form->findChild<QAction*>("N8")->isEnabled());

    enter(TMainForm::TSkasidasi);
    form->N8Click();
    const QString saved = tree.root() + "/list.csv";
    // The path is queued like an answer and taken when the panel asks where to save. It is a path
    // on the host, so QFile can open the result directly.
    prompter.queuePath(saved);
    form->loanListPanel()->Bfile1Click();
    EXPECT_TRUE(prompter.saw(saved + QStringLiteral(" に保存しました。")));
    EXPECT_TRUE(out1->isHidden());
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = platform::decodeCp932(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("星の王子さま/新訳"))) << qPrintable(text);
}

// What one part of the window asks of another reaches it through the window's wiring.
TEST_F(LendingTabs, PartsReachEachOtherThroughTheWindow)
{
    tree.writeBytes("D:\\LV41\\Bin\\LV4fptoku.xls", "template");
    start();
    // The reservation tab's panels are cleared with the inspection panel.
    showAllocationInInspection();
    ASSERT_EQ(label("Ltourokunum"), "5");
    // The call goes to the reservation tab, but the number in the inspection tab's panel must
    // vanish as well.
    form->reservationTab()->ClearRecordPanels(false);
    EXPECT_EQ(label("Ltourokunum"), QString());

    // The loan list says the heading's totals and the loan tab's filter.
    enter(TMainForm::TSkasidasi);
    form->N8Click();
    const QString saved = tree.root() + "/list.csv";
    prompter.queuePath(saved);
    form->loanListPanel()->Bfile1Click();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = platform::decodeCp932(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines.mid(3, 5),
              (QStringList{"12,4,2", control<QComboBox>("CBskubun")->currentText(),
                           control<QComboBox>("CBukubun")->currentText(),
                           control<QComboBox>("CBssyubetu")->currentText(),
                           control<QComboBox>("CBssort")->currentText() + QStringLiteral(" 昇順")}));

    // Reminders of ticked loans close the per-patron output panel.
    enter(TMainForm::TSkozin);
    form->N8Click();
    auto* out2 = control<QFrame>("Pout2");
    // The panel must really be open first; otherwise its being hidden at the end would prove
    // nothing.
    ASSERT_FALSE(out2->isHidden());
    form->loanTab()->SGdataClick(loanRow(1));
    form->loanTab()->BtokusokuClick();
    EXPECT_TRUE(out2->isHidden());
}

TEST_F(LendingTabs, RemindersOfTheTickedRowsPrintThroughTheTemplate)
{
    // The template only has to exist, so any bytes will do: the test checks that it is opened and
    // does not run it.
    tree.writeBytes("D:\\LV41\\Bin\\LV4fptoku.xls", "template");
    start();
    form->loanTab()->SGdataClick(loanRow(1));
    form->loanTab()->SGdataClick(loanRow(2));
    form->loanTab()->BtokusokuClick();
    // The letters' data goes into a CP932 file in the temporary folder, and the template is then
    // opened beside it.
    const QString data = platform::decodeCp932(tree.readBytes("C:\\LV4FPTMP\\lv4fptokudata.$$$"));
    EXPECT_TRUE(data.startsWith("1,")) << qPrintable(data);
    EXPECT_TRUE(data.contains(QStringLiteral("山田　太郎")));
    // Comparing the whole list shows that the template was opened once and nothing else was.
    EXPECT_EQ(opened, QStringList{tree.host("D:\\LV41\\Bin\\LV4fptoku.xls")});
}

TEST_F(LendingTabs, SettlementOfTwoMarkedPatronsWithExclusionAndUndo)
{
    start();
    enter(TMainForm::TSkozin);
    EXPECT_TRUE(form->findChild<QAction*>("N13")->isEnabled());
    form->patronTab()->SGuserkasiClick(1, 4); // the pupil with items 1 and 2
    form->patronTab()->SGuserkasiClick(2, 4); // staff, item 3
    // Declared after start(), so the dialog on the stack is destroyed before the form that is its
    // parent.
    TSeisanDialog dialog(form.get());
    ASSERT_TRUE(dialog.FormActivate(form->patronRows(), form->store(),
                                    patronGroupItems(foundation::session().school.patronKinds),
                                    form->context().dates));
    ASSERT_EQ(dialog.grid().rows().size(), 2);
    ASSERT_GE(dialog.totals().size(), 1);
    // The first patron's total covers items 1 and 2, taken at their $C prices.
    EXPECT_EQ(dialog.totals()[0].count, 2);
    EXPECT_EQ(dialog.totals()[0].amount, 1500 + 980);
    auto* rate = dialog.findChild<QLineEdit*>("Ehutanritu");
    // Changing the text is enough to recalculate: 1500 × 50 % = 750 and 980 × 50 % = 490.
    rate->setText("50");
    EXPECT_EQ(dialog.totals()[0].amount, 750 + 490);

    auto* grid = dialog.findChild<QTableView*>("SGuserkasi");
    grid->setCurrentIndex(grid->model()->index(0, kSettlementItemColumn));
    dialog.SGuserkasiClick(0, kSettlementItemColumn);
    // Item 1 leaves the total with its 750, so 490 remains and its cell is empty. BmodosuClick
    // brings both back.
    dialog.BdelsiryouClick();
    EXPECT_EQ(dialog.totals()[0].count, 1);
    EXPECT_EQ(dialog.totals()[0].amount, 490);
    EXPECT_EQ(grid->model()->index(0, kSettlementItemColumn).data().toString(), QString());
    dialog.BmodosuClick();
    EXPECT_EQ(dialog.totals()[0].amount, 750 + 490);

    dialog.BprintClick();
    const QString data = platform::decodeCp932(tree.readBytes("C:\\LV4FPTMP\\lv4fptiendata.$$$"));
    EXPECT_TRUE(data.contains(QStringLiteral("星の王子さま/新訳"))) << qPrintable(data);
    // The whole sheet at rate 50 after the undo: the item with a slash in its title keeps its fields;
    // the staff item without a bibliographic record has empty prices and counts 0.
    const QStringList sheet = {
        QStringLiteral("2,0,"),
        QStringLiteral("さくら小学校,2019/7/3"),
        QString(),
        QStringLiteral("利用者ID,所属,氏名,貸出残,遅延数,貸出資料 1,精算額合計,精算資料（貸出残を繰り返す）"),
        QStringLiteral("1007170002,3年2組15席,山田　太郎,2,1,+000001/銀河鉄道の夜/913/:1500/:1350/:1485,1240,"
                       "000001,銀河鉄道の夜,750,000002,星の王子さま/新訳,490"),
        QStringLiteral("2007000001,職員,鈴木　先生,1,0,000003/書誌情報なし/ /:/:/:,0,000003,書誌情報なし,0"),
    };
    // Compares bytes and not text, so the CP932 encoding, the empty third line and the line end
    // after the last row count too. The pupil's 1240 is 750 + 490.
    EXPECT_EQ(tree.readBytes("C:\\LV4FPTMP\\lv4fptiendata.$$$"),
              platform::encodeCp932(sheet.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

    // Nothing marked: the dialog says so and is not shown.
    form->patronTab()->Lkaizyo_tokuClick();
    EXPECT_FALSE(dialog.FormActivate(form->patronRows(), form->store(), {}, form->context().dates));
    EXPECT_TRUE(prompter.saw(QStringLiteral("最初に、利用者別貸出一覧で、出力する利用者を選択して下さい！")));
}

} // namespace
