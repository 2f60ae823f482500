// The statistics window on a small collection: start-up, the counts it shows, year and tab changes,
// the list behind a count, the call of the cataloguing program, the last-number check, the item
// tab, and the table file and print data it writes.
#include "foundation/forms/resize_kit.h"
#include "foundation/frame/start_sequence.h"
#include "foundation/layout/window_layout.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "holdings/records.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/create_forms.h"
#include "statistics/forms/grid_view.h"
#include "statistics/forms/item_tab.h"
#include "statistics/forms/main_form.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace statistics;
using foundation::Prompter;

namespace {

QByteArray cp932Lines(const QStringList& lines)
{
    return testsupport::iconvCp932(lines.join("\r\n") + "\r\n");
}

struct Flag
{
    int number, state, date, fiscalYear, mainClass, expense, material;
};

QByteArray flagBlock(const QList<Flag>& flags)
{
    QByteArray block(1000 * holdings::HoldingsFlagRecord::kSize, '\0');
    for (const Flag& f : flags) {
        holdings::HoldingsFlagRecord r;
        r.registrationNumber = f.number;
        r.state = f.state;
        r.acceptanceDate = f.date;
        r.acceptanceFiscalYear = f.fiscalYear;
        r.mainClass = f.mainClass;
        r.expenseCode = f.expense;
        r.materialClass = f.material;
        r.encodeInto(block.data() + (f.number - 1) * holdings::HoldingsFlagRecord::kSize);
    }
    return block;
}

QByteArray ebase(int total, int last, int block)
{
    holdings::EbaseRecord r;
    r.totalHoldings = total;
    r.lastRegistrationNumber = last;
    r.lastBiblioBlock = block;
    return r.encode();
}

class StatisticsWindow : public ::testing::Test
{
protected:
    StatisticsWindow()
        : clock(QDateTime(QDate(2020, 3, 15), QTime(10, 0))), scopedClock(clock), scopedPrompter(prompter)
    {
        foundation::session().profile = lv41ztoukei::Profile();
        platform::setProgramStarter([this](const platform::ProgramStart& s, int* exitCode) {
            starts << s;
            if (exitCode) *exitCode = 0;
            if (onStart) onStart();
            return platform::StartStatus::Ok;
        });

        tree.writeCp932("C:\\LV41LENV\\wtanmatu.txt", {"1,3", "4,0", "9,0"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\school41.txt", {"1,007", "2,さくら小学校"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\wsysenv41.txt", {"3,0", "7,1", "9,1"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\logenv41.txt", {"1,1", "22,0,111111111,3"});
        tree.makeFolder("\\WDORVAGYO\\LVLGS41");
        tree.makeFolder("\\WDORVAGYO\\KIDOU41");
        tree.makeFolder("\\WDORVAGYO\\HAITA41");
        tree.writeCp932("\\WDORVAGYO\\LVI\\HIMOKU.csv", {"1,図書費", "2,寄贈"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\SIRYOU.csv", {"1,図書", "2,紙芝居"});
        tree.writeBytes("\\WDORVADAT\\Ebase41", ebase(5, 5, 0));
        tree.writeBytes("\\WDORVADAT\\WZFLAG41\\WZFLAGn0", flagBlock({
                                                               {1, 1, 20190410, 2019, 9, 1, 1},
                                                               {2, 1, 20190415, 0, 9, 1, 1},
                                                               {3, 1, 20200315, 0, 4, 2, 1},
                                                               {4, 2, 20190501, 2019, 1, 1, 1},
                                                               {5, 1, 20180601, 2018, 0, 1, 2},
                                                               {6, 4, 20190601, 2019, 3, 1, 1},
                                                           }));
        const QString texts[] = {
            ",$v000001,$T銀河鉄道の夜,$U0,$b913,$u2019/4/10,$Y1,$q1,$C1000,$c900,$d990",
            ",$v000002,$Tごんぎつね,$U0,$b913,$u2019/4/15,$Y1,$q1,$d500",
            ",$v000003,$T昆虫図鑑,$U0,$b486,$u2020/3/15,$Y2,$q1,$d2000",
            ",$v000004,$T古い本,$U1,$b100,$u2019/5/1,$Y1,$q1,$d300",
            ",$v000005,$T百科事典,$U0,$b031,$u2018/6/1,$Y1,$q2,$d8000",
        };
        QByteArray shortBlock;
        for (int i = 0; i < 5; ++i)
            shortBlock += holdings::writtenTextRecord(holdings::kLsyosi, i + 1, texts[i]);
        tree.writeBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn0", shortBlock);
    }
    ~StatisticsWindow() override { form.reset(); }

    void start(const QStringList& arguments = {"22"}) { form = std::make_unique<TMainForm>(arguments); }
    template <typename W> W* control(const char* name) const
    {
        W* w = form->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString cell(int tab, int column, int row) const { return form->grid(tab)->grid().cell(column, row); }
    QString label(const char* name) const { return control<QLabel>(name)->text(); }
    QString log() const
    {
        const QStringList lines = tree.readCp932("\\WDORVAGYO\\LVLGS41\\20200315.log");
        return lines.join('\n');
    }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    platform::ManualClock clock;
    platform::ScopedClock scopedClock;
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter;
    QList<platform::ProgramStart> starts;
    std::function<void()> onStart;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(StatisticsWindow, StartShowsTheFiscalYearByClass)
{
    start();
    EXPECT_FALSE(foundation::TerminateRequested());
    EXPECT_EQ(form->windowTitle(), "WinDorvaV4.1  蔵書統計");
    EXPECT_EQ(label("Ltyear") + label("Ltmonth") + label("Ltday"), "2020315");
    EXPECT_EQ(label("Ltotalnum"), "5");
    EXPECT_EQ(label("Llastzn"), "5"); // the highest number counted, the withdrawn one left out
    EXPECT_EQ(control<QComboBox>("CBbnendo")->currentText(), "2019");
    EXPECT_EQ(control<QComboBox>("CBbsiryou")->currentText(), "全資料");
    EXPECT_EQ(form->grid(0)->fixedRows(), 1);

    EXPECT_EQ(cell(0, 10, 0), "9:文学");
    EXPECT_EQ(cell(0, 0, 1), "4月");
    EXPECT_EQ(cell(0, 10, 1), "2");  // April, class 9
    EXPECT_EQ(cell(0, 5, 12), "1");  // March 2020, class 4
    EXPECT_EQ(cell(0, 12, 13), "3"); // the year's total
    EXPECT_EQ(cell(0, 2, 2), "0");   // the withdrawn holding is left out

    EXPECT_TRUE(log().contains(",22,102,002,メニュー起動,22/,")) << log().toStdString();
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\KIDOU41\\kidoumenu3.txt").size(), 1);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(StatisticsWindow, StartWithoutItsNumberIsRefused)
{
    for (const QStringList& arguments : {QStringList(), QStringList({"33"})}) {
        foundation::ClearTerminateRequest();
        prompter.clear();
        start(arguments);
        EXPECT_TRUE(foundation::TerminateRequested());
        EXPECT_EQ(prompter.texts(), QStringList({"このメニューを単独で起動することはできません！"}));
        EXPECT_FALSE(tree.exists("\\WDORVAGYO\\KIDOU41\\kidoumenu3.txt"));
        EXPECT_FALSE(tree.exists("\\WDORVAGYO\\LVLGS41\\20200315.log"));
        EXPECT_EQ(cell(0, 10, 1), ""); // nothing was counted
        form.reset();
    }
}

TEST_F(StatisticsWindow, YearsTabsAndTheListBehindACount)
{
    start();
    auto* years = control<QComboBox>("CBbnendo");
    years->setCurrentIndex(0);
    form->CBbnendoClick();
    EXPECT_EQ(form->yearTag(0), 0);
    EXPECT_EQ(form->grid(0)->fixedRows(), 3);
    EXPECT_FALSE(control<QPushButton>("Bbup")->isHidden());
    EXPECT_EQ(cell(0, 0, 1), "通算総計");
    EXPECT_EQ(cell(0, 12, 1), "4");
    EXPECT_EQ(cell(0, 0, 22), "2019年");
    EXPECT_EQ(cell(0, 12, 22), "3");
    EXPECT_EQ(cell(0, 12, 21), "1"); // 2018

    // A typed year the tables have no row for shows an empty year.
    years->setEditText("1900");
    form->CBbnendoClick();
    EXPECT_EQ(form->yearTag(0), 1900);
    EXPECT_EQ(cell(0, 0, 1), "");
    form->grid(0)->clickCell(10, 1);
    EXPECT_TRUE(control<QFrame>("Pznumlist")->isHidden());
    years->setCurrentIndex(0);
    form->CBbnendoClick();

    form->grid(0)->clickCell(5, 22); // any cell of a year row opens that year
    EXPECT_EQ(years->currentText(), "2019");
    EXPECT_EQ(form->yearTag(0), 2019);
    EXPECT_EQ(form->grid(0)->fixedRows(), 1);
    EXPECT_TRUE(control<QPushButton>("Bbup")->isHidden());
    EXPECT_EQ(cell(0, 10, 1), "2");

    auto* panel = control<QFrame>("Pznumlist");
    form->grid(0)->clickCell(9, 1);  // a count of 0 opens nothing
    form->grid(0)->clickCell(12, 1); // nor does the total column
    EXPECT_TRUE(panel->isHidden());
    form->grid(0)->clickCell(10, 1);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(form->numberList(), QStringList({"000001:銀河鉄道の夜 ", "000002:ごんぎつね "}));
    EXPECT_EQ(label("Lznumlistnum"), "2");

    // The bibliographic program is started for the chosen holding and waited for; the base record is
    // read again afterwards.
    auto* list = form->findChild<QAbstractItemView*>("LBznumlist");
    list->setCurrentIndex(list->model()->index(1, 0));
    onStart = [this] { tree.writeBytes("\\WDORVADAT\\Ebase41", ebase(9, 7, 0)); };
    form->BtourokuClick();
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].program, "lv41ztouroku.exe");
    EXPECT_EQ(starts[0].arguments, QStringList({"19", "zto", "2"}));
    EXPECT_EQ(starts[0].mode, platform::StartMode::Wait);
    EXPECT_EQ(label("Ltotalnum"), "9");
    EXPECT_TRUE(log().contains(",22,118,201,Dorvaメニューコール,lv41ztouroku.exe,"));

    // The by-expense grid is drawn when its tab is chosen.
    control<QTabWidget>("PCtoukei")->setCurrentIndex(1);
    EXPECT_EQ(form->activeTab(), 1);
    EXPECT_EQ(cell(1, 3, 0), "1:図書費");
    EXPECT_EQ(cell(1, 3, 1), "2");
    EXPECT_EQ(cell(1, 1, 13), "3");
    form->PCtoukeiGesture(2);
    EXPECT_EQ(form->activeTab(), 2);
    form->PCtoukeiGesture(2);
    EXPECT_EQ(form->activeTab(), 0);
}

TEST_F(StatisticsWindow, OptionsAgreeOnAllTabsAndCountOnlyAfterReshow)
{
    start();
    auto* withdrawn = control<QCheckBox>("CBhzyoseki");
    withdrawn->click();
    EXPECT_TRUE(control<QCheckBox>("CBzyoseki")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("CBfzyoseki")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("CBhumei")->isChecked());
    EXPECT_EQ(cell(0, 2, 2), "0");
    control<QCheckBox>("CBbsaiSyosi")->setChecked(true);
    form->BbagainClick();
    EXPECT_EQ(cell(0, 2, 2), "1"); // May, class 1: the withdrawn holding
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].program, "lv41ztksyuukei.exe");
    EXPECT_EQ(starts[0].arguments, QStringList({"56"}));
    EXPECT_TRUE(log().contains(",22,117,201,Dorvaメニューコール,lv41ztksyuukei.exe,"));

    // The material filter of the combos: the second class leaves the 2018 holding alone.
    control<QComboBox>("CBhsiryou")->setCurrentIndex(2);
    EXPECT_EQ(control<QComboBox>("CBbsiryou")->currentIndex(), 2);
    control<QCheckBox>("CBbsaiSyosi")->setChecked(false);
    form->BbagainClick();
    EXPECT_EQ(cell(0, 12, 13), "0");
    EXPECT_EQ(starts.size(), 1);
}

TEST_F(StatisticsWindow, TableFileAndPrintDataOfTheExpenseTab)
{
    start();
    control<QTabWidget>("PCtoukei")->setCurrentIndex(1);
    QStringList expected{"2019年の月別費目別蔵書統計,2020/3/15", "全資料", ",合計,不明,1:図書費,2:寄贈,",
                         "4月,2,0,2,0,"};
    for (const char* m : {"5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月", "1月", "2月"})
        expected << QString(m) + ",0,0,0,0,";
    expected << "3月,1,0,0,1,"
             << "合計,3,0,2,1,";

    const QString path = tree.host("E:\\蔵書費目統計_2019.txt");
    prompter.queuePath(path);
    form->BfileClick();
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[0].text, "蔵書費目統計_2019"); // the proposed name
    EXPECT_EQ(prompter.shown()[1].text, path + " に出力しました。");
    EXPECT_EQ(tree.readBytes("E:\\蔵書費目統計_2019.txt"), cp932Lines(expected));
    EXPECT_EQ(QDir::currentPath(), foundation::session().systemPath);

    // A typed year names no folder in the proposed name.
    control<QComboBox>("CBbnendo")->setEditText("20/19");
    form->BfileClick();
    EXPECT_EQ(prompter.shown().last().text, "蔵書費目統計_2019");

    control<QCheckBox>("CBpreview")->setChecked(true);
    form->BprintClick();
    expected[0] = "1,1," + expected[0] + ",2";
    EXPECT_EQ(tree.readBytes("C:\\LV4FPTMP\\lv4fpztoukeidata.$$$"), cp932Lines(expected));
}

TEST_F(StatisticsWindow, LastNumberCheckWritesOnlyTheNumber)
{
    tree.writeBytes("\\WDORVADAT\\Ebase41", ebase(5, 4, 0));
    start();
    form->N13Click();
    EXPECT_FALSE(control<QFrame>("Plastznum")->isHidden());
    auto* save = control<QPushButton>("BlastznumSv");
    form->BlastznumCHClick();
    EXPECT_EQ(control<QLineEdit>("Echeckednum")->text(), "5"); // the discarded holding 6 does not count
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(prompter.saw("検査を終了しました。"));

    // Meanwhile the cataloguing program registered more holdings: their total stays.
    tree.writeBytes("\\WDORVADAT\\Ebase41", ebase(8, 4, 1));
    form->BlastznumSvClick();
    EXPECT_TRUE(prompter.saw("蔵書基礎ﾃﾞｰﾀを更新しました。"));
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\Ebase41"), ebase(8, 5, 1));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(log().contains(",22,114,039,蔵書基礎ﾃﾞｰﾀ更新,成功,"));

    form->BlastznumCHClick(); // now the same number: nothing to write
    EXPECT_FALSE(save->isEnabled());

    // A lower number than the base record's is written only when the user agrees.
    tree.writeBytes("\\WDORVADAT\\Ebase41", ebase(8, 9, 1));
    form.reset();
    start();
    form->BlastznumCHClick();
    prompter.queueAnswer(Prompter::Answer::No);
    form->BlastznumSvClick();
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\Ebase41"), ebase(8, 9, 1));
    prompter.queueAnswer(Prompter::Answer::Yes);
    form->BlastznumSvClick();
    EXPECT_EQ(tree.readBytes("\\WDORVADAT\\Ebase41"), ebase(8, 5, 1));
}

TEST_F(StatisticsWindow, ItemTabCountsOneAndTwoItems)
{
    start();
    control<QTabWidget>("PCtoukei")->setCurrentIndex(2);
    auto* first = control<QComboBox>("CBkoumoku1");
    first->setCurrentIndex(kItemClass);
    form->itemTab()->CBkoumoku1Click();
    EXPECT_EQ(cell(2, 0, 11), "9:文学");
    EXPECT_EQ(cell(2, 1, 0), "冊数集計");

    form->itemTab()->BsyuukeiClick(); // the fiscal year filter is on at start
    EXPECT_EQ(label("Lhitnum"), "3");
    control<QComboBox>("CBonendo")->setCurrentIndex(0);
    form->itemTab()->CBonendoClick();
    EXPECT_EQ(control<QLineEdit>("Esty")->text(), "----");
    form->itemTab()->BsyuukeiClick();
    EXPECT_EQ(label("Lhitnum"), "4");
    EXPECT_EQ(QStringList({cell(2, 1, 1), cell(2, 2, 1)}), QStringList({"4", "11490"}));
    EXPECT_EQ(QStringList({cell(2, 1, 11), cell(2, 2, 11)}), QStringList({"2", "1490"}));
    EXPECT_EQ(QStringList({cell(2, 1, 2), cell(2, 2, 2)}), QStringList({"1", "8000"}));

    control<QRadioButton>("RBkoumoku2")->click();
    auto* second = control<QComboBox>("CBkoumoku2");
    second->setCurrentIndex(kItemClass);
    form->itemTab()->CBkoumoku2Click();
    EXPECT_TRUE(prompter.saw("同一項目では集計できません！"));
    EXPECT_EQ(second->currentIndex(), -1);
    second->setCurrentIndex(kItemMaterial);
    form->itemTab()->CBkoumoku2Click();
    EXPECT_EQ(cell(2, 3, 0), "1,図書");
    form->itemTab()->BsyuukeiClick();
    EXPECT_EQ(cell(2, 3, 11), "2"); // class 9, material 1
    EXPECT_EQ(cell(2, 4, 2), "1");  // class 0, material 2
    EXPECT_EQ(cell(2, 1, 1), "4");

    // The item table as print data: tab 2, its title and the date range.
    control<QCheckBox>("CBbangou")->click();
    EXPECT_EQ(control<QLineEdit>("Estznum")->text(), "");
    ASSERT_EQ(form->ExportGrid(2, "C:\\LV4FPTMP\\lv4fpztoukeidata.$$$", 1),
              statistics::ExportResult::Written);
    const QStringList lines = tree.readCp932("C:\\LV4FPTMP\\lv4fpztoukeidata.$$$");
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "2,0,通算年度詳細蔵書統計,2020/3/15");
    EXPECT_EQ(lines[1], "～");
    EXPECT_EQ(lines[3], "合計,4,0,3,1,");

    form->itemTab()->BsyousaiResetClick();
    EXPECT_EQ(first->currentIndex(), -1);
    EXPECT_EQ(cell(2, 0, 11), "");
}

TEST_F(StatisticsWindow, DiscardedBooksWhoseRecordsSayHeldAreLeftOutOfTheItemCountAndTheList)
{
    // Holding 6 is discarded and 1001 an empty slot, yet their short records say "$U0"; 1002 sits
    // in the same cell as 1 and 2, in a block of its own.
    tree.writeBytes("\\WDORVADAT\\Ebase41", ebase(6, 1002, 1));
    QByteArray shortBlock0 = tree.readBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn0");
    shortBlock0 += holdings::writtenTextRecord(holdings::kLsyosi, 6,
                                               ",$v000006,$T捨てた本,$U0,$b310,$u2019/6/1,$Y1,$q1,$d700");
    tree.writeBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn0", shortBlock0);
    // Slot 0 holds nothing, slot 1 holding 1002.
    QByteArray flags1 = flagBlock({{2, 1, 20190410, 2019, 9, 1, 1}});
    holdings::HoldingsFlagRecord third = holdings::HoldingsFlagRecord::decode(flags1.constData() + 40);
    third.registrationNumber = 1002;
    third.encodeInto(flags1.data() + 40);
    tree.writeBytes("\\WDORVADAT\\WZFLAG41\\WZFLAGn1", flags1);
    tree.writeBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn1",
                    holdings::writtenTextRecord(holdings::kLsyosi, 1001,
                                                ",$v001001,$T空き,$U0,$b913,$u2019/4/10,$Y1,$q1,$d1") +
                        holdings::writtenTextRecord(holdings::kLsyosi, 1002,
                                                    ",$v001002,$T三冊目,$U0,$b913,$u2019/4/10,$Y1,$q1,$d1"));
    const QList<QWidget*> forms = CreateForms({"22"});
    ASSERT_EQ(forms.size(), 1);
    form.reset(static_cast<TMainForm*>(forms[0]));
    ASSERT_EQ(cell(0, 12, 13), "4");
    EXPECT_EQ(cell(0, 4, 3), "0"); // June, class 3

    form->grid(0)->clickCell(10, 1);
    EXPECT_EQ(form->numberList(),
              QStringList({"000001:銀河鉄道の夜 ", "000002:ごんぎつね ", "001002:三冊目 "}));

    control<QTabWidget>("PCtoukei")->setCurrentIndex(2);
    control<QComboBox>("CBkoumoku1")->setCurrentIndex(kItemClass);
    form->itemTab()->CBkoumoku1Click();
    form->itemTab()->BsyuukeiClick(); // fiscal year 2019, as the class tab shows
    EXPECT_EQ(label("Lhitnum"), "4");
    for (int cls = 0; cls <= 10; ++cls)
        EXPECT_EQ(cell(2, 1, cls + 2), cell(0, cls + 1, 13)) << cls;

    control<QRadioButton>("RBkoumoku2")->click();
    control<QComboBox>("CBkoumoku2")->setCurrentIndex(kItemMaterial);
    form->itemTab()->CBkoumoku2Click();
    form->itemTab()->BsyuukeiClick();
    EXPECT_EQ(label("Lhitnum"), "4");
    EXPECT_EQ(cell(2, 3, 11), "3"); // class 9, material 1
    EXPECT_EQ(cell(2, 3, 5), "0");  // class 3, material 1: holding 6
}

TEST_F(StatisticsWindow, ARefusedSecondItemLeavesNoHeadsAndNoCount)
{
    start();
    control<QTabWidget>("PCtoukei")->setCurrentIndex(2);
    control<QRadioButton>("RBkoumoku2")->click();
    auto* first = control<QComboBox>("CBkoumoku1");
    auto* second = control<QComboBox>("CBkoumoku2");
    first->setCurrentIndex(kItemClass);
    form->itemTab()->CBkoumoku1Click();
    second->setCurrentIndex(kItemMaterial);
    form->itemTab()->CBkoumoku2Click();
    ASSERT_EQ(cell(2, 3, 0), "1,図書");

    // Refused: the material heads go with the item.
    second->setCurrentIndex(kItemClass);
    form->itemTab()->CBkoumoku2Click();
    EXPECT_EQ(second->currentIndex(), -1);
    for (int column = 1; column <= 104; ++column)
        EXPECT_EQ(cell(2, column, 0), "") << column;
    EXPECT_EQ(cell(2, 0, 11), "9:文学"); // the first item's heads stay

    // Counting without a second item says so and counts nothing.
    prompter.clear();
    form->itemTab()->BsyuukeiClick();
    EXPECT_EQ(prompter.texts(), QStringList({"列項目が選択されていません。\n列項目を選択して下さい。"}));
    EXPECT_EQ(label("Lhitnum"), "");
    EXPECT_EQ(cell(2, 1, 11), "");
}

// Records each position a progress bar takes, whether it was shown then, and its paints.
class ProgressWatch : public QObject
{
public:
    explicit ProgressWatch(QProgressBar* bar) : m_bar(bar)
    {
        bar->installEventFilter(this);
        QObject::connect(bar, &QProgressBar::valueChanged, this, [this](int v) {
            positions << v;
            if (v > 0) shownWhileMoving = shownWhileMoving && m_bar->isVisible();
            maximum = m_bar->maximum();
        });
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    QList<int> positions;
    int maximum = 0;
    int paints = 0;
    bool shownWhileMoving = true;

private:
    QProgressBar* m_bar;
};

// While the clock stands still a scan is over before its bar's first showing (the throttle's own
// tests move the clock): nothing is painted by hand, the bar ends full and hidden.
TEST_F(StatisticsWindow, ScansOverWithinTheirFirstFiftyMillisecondsPaintNoProgress)
{
    tree.writeBytes("\\WDORVADAT\\Ebase41", ebase(5, 5, 2)); // short records up to block 2
    start();
    form->show();
    QCoreApplication::processEvents(); // the window is exposed: a repaint paints at once

    // The holdings behind a count: one step per block 0..2 of the short records.
    {
        ProgressWatch watch(control<QProgressBar>("PBdata"));
        form->grid(0)->clickCell(10, 1);
        EXPECT_EQ(form->numberList(), QStringList({"000001:銀河鉄道の夜 ", "000002:ごんぎつね "}));
        EXPECT_EQ(watch.maximum, 3);
        EXPECT_EQ(watch.positions, QList<int>({0, 3}));
        EXPECT_TRUE(watch.shownWhileMoving);
        EXPECT_EQ(watch.paints, 0);
        EXPECT_TRUE(control<QProgressBar>("PBdata")->isHidden());
    }
    // The item counts: one step per block of all 1000, for one item and for two.
    control<QTabWidget>("PCtoukei")->setCurrentIndex(2);
    control<QComboBox>("CBkoumoku1")->setCurrentIndex(kItemClass);
    form->itemTab()->CBkoumoku1Click();
    for (const bool twoItems : {false, true}) {
        if (twoItems) {
            control<QRadioButton>("RBkoumoku2")->click();
            control<QComboBox>("CBkoumoku2")->setCurrentIndex(kItemMaterial);
            form->itemTab()->CBkoumoku2Click();
        }
        ProgressWatch watch(control<QProgressBar>("PBfree"));
        form->itemTab()->BsyuukeiClick();
        EXPECT_EQ(watch.maximum, 1000) << twoItems;
        EXPECT_EQ(watch.positions, QList<int>({0, 1000})) << twoItems;
        EXPECT_TRUE(watch.shownWhileMoving) << twoItems;
        EXPECT_EQ(watch.paints, 0) << twoItems;
        EXPECT_EQ(control<QProgressBar>("PBfree")->value(), 1000) << twoItems;
        EXPECT_TRUE(control<QProgressBar>("PBfree")->isHidden()) << twoItems;
    }
}

// Counts the paints of the parts of a grid (its scrolling cells, fixed rows, fixed columns and corner).
class GridPaints : public QObject
{
public:
    explicit GridPaints(const QList<QTableView*>& parts)
    {
        for (QTableView* part : parts)
            part->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++m_paints[o];
        return false;
    }
    int of(QTableView* part) const { return m_paints.value(part->viewport()); }

private:
    QHash<QObject*, int> m_paints;
};

// Whether a part of a grid shows a cell right of and below the heads (column and row 0).
bool showsCountedCells(QTableView* part)
{
    if (!part->isVisible()) return false;
    bool row = false, column = false;
    for (int r = 1; r < part->model()->rowCount(); ++r)
        row = row || !part->isRowHidden(r);
    for (int c = 1; c < part->model()->columnCount(); ++c)
        column = column || !part->isColumnHidden(c);
    return row && column;
}

// A count draws the cells right of and below the heads: the parts of the grid that show any of
// them are painted again, the parts that show heads alone are not.
TEST_F(StatisticsWindow, ACountPaintsThePartsOfTheGridThatShowItsCells)
{
    start();
    form->show();
    control<QTabWidget>("PCtoukei")->setCurrentIndex(2);
    control<QComboBox>("CBkoumoku1")->setCurrentIndex(kItemClass);
    form->itemTab()->CBkoumoku1Click();
    const QList<QTableView*> parts = form->grid(2)->findChildren<QTableView*>();
    ASSERT_EQ(parts.size(), 4);
    // One item: the scrolling cells; two: the row totals in the fixed columns as well.
    for (const auto& [twoItems, painted] : {std::pair(false, 1), std::pair(true, 2)}) {
        if (twoItems) {
            control<QRadioButton>("RBkoumoku2")->click();
            control<QComboBox>("CBkoumoku2")->setCurrentIndex(kItemMaterial);
            form->itemTab()->CBkoumoku2Click();
        }
        form->itemTab()->BsyuukeiClick(); // the first count also scrolls the grid to its top row
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents(); // the parts lay out anew, then paint
        GridPaints paints(parts);
        form->itemTab()->BsyuukeiClick();
        QCoreApplication::processEvents();
        EXPECT_GT(paints.of(form->grid(2)->view()), 0) << twoItems;
        int paintedParts = 0;
        for (QTableView* part : parts) {
            EXPECT_EQ(paints.of(part) > 0, showsCountedCells(part)) << twoItems;
            if (paints.of(part) > 0) ++paintedParts;
        }
        EXPECT_EQ(paintedParts, painted) << twoItems;
    }
}

TEST_F(StatisticsWindow, GesturesScrollTheActiveGridAndZoomTheWindow)
{
    start();
    foundation::resizeClientArea(form.get(), {800, 590});
    control<QTabWidget>("PCtoukei")->setCurrentIndex(1); // the wide expense grid
    StatGrid* g = form->grid(1);
    EXPECT_TRUE(form->HandleGesture(2));
    EXPECT_EQ(g->leftColumn(), 11);
    EXPECT_TRUE(form->HandleGesture(1));
    EXPECT_TRUE(form->HandleGesture(1)); // not below the first scrolling column
    EXPECT_EQ(g->leftColumn(), 1);
    EXPECT_TRUE(form->HandleGesture(4));
    EXPECT_EQ(g->topRow(), 17);

    const QSize before = form->size();
    EXPECT_TRUE(form->HandleGesture(30));
    EXPECT_EQ(form->width(), int(before.width() * 1.2));
    EXPECT_TRUE(form->HandleGesture(29));
    EXPECT_TRUE(form->HandleGesture(29));
    EXPECT_EQ(form->size(), before); // never below the size at creation
}

TEST_F(StatisticsWindow, MissingListsAreLoggedAndTheSpreadsheetKindIsSaved)
{
    QFile::remove(tree.host("\\WDORVAGYO\\LVI\\HIMOKU.csv"));
    tree.writeCp932("\\WDORVAGYO\\LVI\\SIRYOU.csv", {});
    start();
    const QString lines = log();
    EXPECT_TRUE(lines.contains(",22,106,635,個別館データファイル不在エラー,費目設定/-1,"))
        << lines.toStdString();
    EXPECT_TRUE(lines.contains(",22,107,635,個別館データファイル不在エラー,資料種別設定/-2,"));
    EXPECT_TRUE(lines.contains(",22,108,635,個別館データファイル不在エラー,受入種別設定/-1,"));
    EXPECT_TRUE(lines.contains(",22,109,635,個別館データファイル不在エラー,書店設定/-1,"));
    EXPECT_EQ(cell(1, 1, 0), "");   // no expense heads
    EXPECT_EQ(cell(0, 10, 1), "2"); // the counts do not need the lists

    form->setSpreadsheetKind(1);
    form->N20Click();
    EXPECT_TRUE(prompter.saw("設定を保存しました。"));
    EXPECT_EQ(tree.readCp932("C:\\LV41LENV\\wtanmatu.txt"), QStringList({"1,3", "4,0", "9,1"}));
    QFile::remove(tree.host("C:\\LV41LENV\\wtanmatu.txt"));
    form->N20Click();
    EXPECT_TRUE(prompter.saw("保存できませんでした！"));
    EXPECT_TRUE(log().contains(",22,119,639,端末設定データ更新失敗,-1,"));
}
