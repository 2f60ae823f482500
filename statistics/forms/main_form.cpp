/*
 * Runs the statistics window: three pages of grids, a list of registration numbers, a check of the
 * last registration number, and output to file or print. The constructor builds the widgets, then
 * FormCreate runs the start sequence, loads the code lists, scans the holdings flags and draws the
 * first page. The two count tabs draw from one m_counts, which ScanHoldingsFlags refills, so a
 * scan must come before a drawing. Material class and options are kept equal across the tabs by
 * signals through this window. Other programs change the collection files; after one of them the
 * base record is read again.
 */
#include "statistics/forms/main_form.h"

#include "foundation/features/main_form_features.h"
#include "foundation/forms/build_history_panel.h"
#include "foundation/forms/draggable.h"
#include "foundation/forms/gesture.h"
#include "foundation/forms/main_form_features.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/frame/start_sequence.h"
#include "foundation/log/operation_log.h"
#include "foundation/print/print_route.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/web/web_links.h"
#include "holdings/block_files.h"
#include "holdings/ebase_file.h"
#include "holdings/registration.h"
#include "platform/atoi.h"
#include "platform/paths.h"
#include "statistics/forms/count_tab.h"
#include "statistics/forms/grid_view.h"
#include "statistics/forms/item_tab.h"
#include "statistics/forms/scan_progress.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringListModel>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <tuple>

namespace statistics {

using foundation::button;
using foundation::edit;
using foundation::fixedLabel;
using foundation::place;
using foundation::raisedPanel;
using foundation::richLink;

using foundation::Prompter;
using foundation::WriteOperationLog;

namespace {

// The size the fixed positions in buildWindow are laid out for.
constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 590;
const QString kAllYears = QStringLiteral("通算年度");
const QString kRecountProgram = QStringLiteral("lv41ztksyuukei.exe");
const QString kMissingData = QStringLiteral("個別館データファイル不在エラー");

// A small hint picture of the touch gestures.
QLabel* touchImage(QWidget* parent, const QString& glyph, const QString& hint)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xDD, 0xEE, 0xFF));
    p.setPen(QColor(0x33, 0x66, 0x99));
    p.drawRoundedRect(1, 1, 30, 30, 6, 6);
    QFont f = p.font();
    f.setPixelSize(18);
    p.setFont(f);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, glyph);
    // The painter lives until the function returns, so it is ended here, before the label takes
    // the pixmap it was drawing on.
    p.end();
    auto* l = new QLabel(parent);
    l->setPixmap(pixmap);
    l->setToolTip(hint);
    // Shown later by showTouchImages, once the terminal settings say whether touch mode is on.
    l->hide();
    return l;
}

bool isWindowsForm(const QString& path)
{
    // Matches a drive letter with a colon or a leading backslash: "C:\data\a.txt" and
    // "\\host\a.txt" match, "/home/a.txt" does not. It is static so that the pattern is built
    // once.
    static const QRegularExpression windows(QStringLiteral("^([A-Za-z]:|\\\\)"));
    return windows.match(path).hasMatch();
}

} // namespace

// The order matters: buildWindow makes the pages the gestures are tied to, and FormCreate comes
// last because the start steps write into labels, menus and tabs.
TMainForm::TMainForm(const QStringList& arguments, QWidget* parent) : foundation::MainFormBase(parent)
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("WinDorvaV4.1  蔵書統計"));
    buildWindow();
    foundation::resizeClientArea(this, {kDesignWidth, kDesignHeight});
    connect(frame().enableResizeKit(), &foundation::ResizeKit::exitResize, this,
            &TMainForm::ScaleGridsAfterResize);
    // Both the grid and the steps are asked for at the time of a gesture, so the page then in
    // front is the one that scrolls.
    foundation::FormGestures* gestures = frame().enableGesturesOn(
        [this]() -> foundation::GridScroller* { return grid(m_tab); }, [this] { return gestureSteps(); });
    // On the tab bar a left or right swipe turns the page instead of scrolling the grid. Returning
    // false leaves the other gestures unhandled here.
    gestures->takeOver(m_pages->tabBar(), [this](int gesture) {
        if (gesture != foundation::GestureLeft && gesture != foundation::GestureRight) return false;
        PCtoukeiGesture(gesture);
        return true;
    });
    FormCreate(arguments);
}

TMainForm::~TMainForm() = default;

StatGrid* TMainForm::grid(int tab) const
{
    // Pages 0 and 1 are the count tabs, 2 and above the item tab. There is no lower bound, so a
    // caller must not pass a negative page.
    return tab >= 2 ? m_itemTab->grid() : countTab(tab)->grid();
}

int TMainForm::yearTag(int which) const
{
    return countTab(which)->yearTag();
}

QStringList TMainForm::numberList() const
{
    return m_numberModel->stringList();
}

// ---- building the window ----

void TMainForm::buildWindow()
{
    // Children made later lie above earlier ones, so the floating panels and the history are made
    // after the pages. The history must also exist before buildMenus, which ties a menu entry to
    // it.
    auto* central = new QWidget(this);
    setCentralWidget(central);

    fixedLabel(central, QStringLiteral("本日："), QRect(8, 6, 40, 18));
    m_year = fixedLabel(central, QString(), QRect(48, 6, 36, 18), QStringLiteral("Ltyear"));
    fixedLabel(central, QStringLiteral("年"), QRect(84, 6, 16, 18));
    m_month = fixedLabel(central, QString(), QRect(100, 6, 20, 18), QStringLiteral("Ltmonth"));
    fixedLabel(central, QStringLiteral("月"), QRect(120, 6, 16, 18));
    m_day = fixedLabel(central, QString(), QRect(136, 6, 20, 18), QStringLiteral("Ltday"));
    fixedLabel(central, QStringLiteral("日"), QRect(156, 6, 16, 18));
    fixedLabel(central, QStringLiteral("蔵書総数："), QRect(230, 6, 70, 18));
    m_total = fixedLabel(central, QString(), QRect(300, 6, 70, 18), QStringLiteral("Ltotalnum"));
    fixedLabel(central, QStringLiteral("登録最終番号："), QRect(390, 6, 90, 18));
    m_lastNumber = fixedLabel(central, QString(), QRect(480, 6, 70, 18), QStringLiteral("Llastzn"));
    m_webMark = fixedLabel(central, QString(), QRect(770, 6, 20, 18), QStringLiteral("Lidhttp"));
    m_listProgress = place(new QProgressBar(central), 560, 8, 200, 14, QStringLiteral("PBdata"));
    m_listProgress->setTextVisible(false);
    m_listProgress->hide();

    m_pages = place(new QTabWidget(central), 4, 28, 792, 470, QStringLiteral("PCtoukei"));
    // The order of these addTab calls fixes the page numbers 0, 1 and 2 that grid, gestureSteps,
    // exportPage and BfileClick go by.
    m_pages->addTab(buildCountTab(CountTab::ByClass), QStringLiteral("分類別蔵書統計"));
    m_pages->addTab(buildCountTab(CountTab::ByExpense), QStringLiteral("費目別蔵書統計"));
    // The tab gets the addresses of members that are still empty now and are filled during the
    // start. They must stay the same objects as long as the tab is in use.
    m_itemTab = new ItemTab(
        {&m_dates, &m_expense, &m_material, &m_materialItems, &m_syubetu, &m_betu, &m_mise, &m_kyouka});
    connect(m_itemTab, &ItemTab::optionChanged, this, &TMainForm::optionChanged);
    m_pages->addTab(m_itemTab, QStringLiteral("その他の項目で集計"));
    // Connected after the pages are in, because adding the first page already reports a change of
    // page.
    connect(m_pages, &QTabWidget::currentChanged, this, &TMainForm::PCtoukeiChange);

    auto* closeButton = button(central, QStringLiteral("閉じる"), QRect(8, 504, 80, 28), QString());
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto* fileButton =
        button(central, QStringLiteral("ファイル出力"), QRect(96, 504, 100, 28), QStringLiteral("Bfile"));
    connect(fileButton, &QPushButton::clicked, this, &TMainForm::BfileClick);
    auto* printButton =
        button(central, QStringLiteral("印刷"), QRect(204, 504, 80, 28), QStringLiteral("Bprint"));
    connect(printButton, &QPushButton::clicked, this, &TMainForm::BprintClick);
    m_preview = place(new QCheckBox(QStringLiteral("プレビューを表示"), central), 292, 508, 130, 22,
                      QStringLiteral("CBpreview"));
    auto* macro = richLink(central, QStringLiteral("印刷マクロのダウンロード"), QRect(430, 508, 170, 22),
                           QStringLiteral("Lmacrodown"));
    connect(macro, &QLabel::linkActivated, this,
            [] { foundation::OpenMacroDownloadPage(foundation::currentFeatures().macroStems.value(0)); });

    m_touchImages << place(touchImage(
                               central, QStringLiteral("⇔"),
                               QStringLiteral("左右にスワイプ：表の列を移動\n上下にスワイプ：表の行を移動")),
                           640, 500, 32, 32, QStringLiteral("Image1"))
                  << place(touchImage(central, QStringLiteral("◎"),
                                      QStringLiteral("ピンチ：画面の拡大・縮小\n長押し：このメニューを終了")),
                           676, 500, 32, 32, QStringLiteral("Image2"))
                  << place(touchImage(central, QStringLiteral("⇄"),
                                      QStringLiteral("タブの上で左右にスワイプ：ページの切り替え")),
                           712, 500, 32, 32, QStringLiteral("Pgesture1"));

    buildPanels(central);
    m_history = place(new foundation::BuildHistoryPanel(central), 160, 80, 480, 360);
    buildMenus();
    frame().setWebMark(m_webMark);
}

// The kind doubles as the index into m_countTabs and as the page number. Both tabs receive the
// same m_counts, so one scan serves the two of them.
CountTab* TMainForm::buildCountTab(int which)
{
    auto* tab = new CountTab(CountTab::Kind(which), &m_counts);
    m_countTabs[which] = tab;
    connect(tab, &CountTab::countChosen, this, &TMainForm::listCount);
    connect(tab, &CountTab::materialChosen, this,
            [this, tab](int position) { materialChanged(tab, position); });
    connect(tab, &CountTab::optionChanged, this, &TMainForm::optionChanged);
    connect(tab, &CountTab::reshowRequested, this, [this, tab] { reshow(tab); });
    return tab;
}

void TMainForm::buildPanels(QWidget* parent)
{
    // Both floating panels are handed to the dragger at the end of this method; a new panel has to
    // be added there too.
    m_dragger = new foundation::PanelDragger(this);

    m_numberPanel = raisedPanel(parent, QStringLiteral("Pznumlist"), QRect(200, 70, 360, 340));
    fixedLabel(m_numberPanel, QStringLiteral("登録番号の一覧："), QRect(10, 8, 110, 20));
    m_numberCount =
        fixedLabel(m_numberPanel, QString(), QRect(120, 8, 80, 20), QStringLiteral("Lznumlistnum"));
    m_numberList = place(new QListView(m_numberPanel), 8, 32, 344, 254, QStringLiteral("LBznumlist"));
    m_numberModel = new QStringListModel(this);
    m_numberList->setModel(m_numberModel);
    m_numberList->setUniformItemSizes(true); // long lists stay quick
    m_numberList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The button needs a row to work on, so it stays off until one is clicked. listCount turns it
    // off again for each new list.
    connect(m_numberList, &QListView::clicked, this, [this] { m_touroku->setEnabled(true); });
    m_touroku = button(m_numberPanel, QStringLiteral("この書誌を変更"), QRect(8, 298, 140, 28),
                       QStringLiteral("Btouroku"));
    m_touroku->setEnabled(false);
    connect(m_touroku, &QPushButton::clicked, this, &TMainForm::BtourokuClick);
    auto* closeList =
        button(m_numberPanel, QStringLiteral("パネルを閉じる"), QRect(212, 298, 140, 28), QString());
    connect(closeList, &QPushButton::clicked, m_numberPanel, &QWidget::hide);
    m_numberPanel->hide();

    m_lastPanel = raisedPanel(parent, QStringLiteral("Plastznum"), QRect(220, 110, 340, 190));
    fixedLabel(m_lastPanel, QStringLiteral("◆最終登録番号の検査"), QRect(10, 8, 200, 20));
    fixedLabel(m_lastPanel, QStringLiteral("現在の最終登録番号："), QRect(20, 44, 150, 20));
    m_baseLast = fixedLabel(m_lastPanel, QString(), QRect(176, 44, 100, 20), QStringLiteral("Lchlastznum"));
    fixedLabel(m_lastPanel, QStringLiteral("検査後の最終登録番号："), QRect(20, 76, 150, 20));
    m_checked = edit(m_lastPanel, QStringLiteral("Echeckednum"), QRect(176, 74, 100, 22));
    m_checked->setReadOnly(true);
    m_check = button(m_lastPanel, QStringLiteral("検査実行"), QRect(20, 116, 100, 28),
                     QStringLiteral("BlastznumCH"));
    connect(m_check, &QPushButton::clicked, this, &TMainForm::BlastznumCHClick);
    m_save = button(m_lastPanel, QStringLiteral("結果更新"), QRect(130, 116, 100, 28),
                    QStringLiteral("BlastznumSv"));
    // Goes on only when a check has found a number that differs from the base record's.
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &TMainForm::BlastznumSvClick);
    auto* closeLast = richLink(m_lastPanel, QStringLiteral("閉じる"), QRect(280, 8, 50, 20),
                               QStringLiteral("Lcloseplastznum"));
    connect(closeLast, &QLabel::linkActivated, this, &TMainForm::LcloseplastznumClick);
    m_lastPanel->hide();

    m_dragger->addPanel(m_numberPanel);
    m_dragger->addPanel(m_lastPanel);
}

void TMainForm::buildMenus()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("メニュー"));
    QAction* n13 = menu->addAction(QStringLiteral("最終登録番号の検査"), this, &TMainForm::N13Click);
    n13->setObjectName(QStringLiteral("N13"));
    menu->addAction(QStringLiteral("･蔵書統計の再集計（蔵書管理データを再構成）"), this,
                    &TMainForm::recountFromMenu)
        ->setObjectName(QStringLiteral("Nsaisyuukei"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("このメニューを終了する"), this, &QWidget::close)
        ->setObjectName(QStringLiteral("N2"));

    QMenu* out = menuBar()->addMenu(QStringLiteral("蔵書統計出力"));
    out->addAction(QStringLiteral("現在のページをファイル出力"), this, &TMainForm::BfileClick);
    out->addAction(QStringLiteral("現在のページを印刷"), this, &TMainForm::BprintClick)
        ->setObjectName(QStringLiteral("N10"));
    out->addAction(QStringLiteral("印刷マクロのダウンロード"), this, [] {
        foundation::OpenMacroDownloadPage(foundation::currentFeatures().macroStems.value(0));
    });
    QMenu* kind = out->addMenu(QStringLiteral("実行マクロの種類"));
    // An action group is exclusive by default, so ticking one of the two entries unticks the other
    // and nobody has to clear it.
    auto* group = new QActionGroup(this);
    m_excel = kind->addAction(QStringLiteral("MS Excel"), this, [this] { setSpreadsheetKind(0); });
    m_calc = kind->addAction(QStringLiteral("Livre Calc"), this, [this] { setSpreadsheetKind(1); });
    m_excel->setObjectName(QStringLiteral("MSExcel1"));
    m_calc->setObjectName(QStringLiteral("LivreCalc1"));
    for (QAction* a : {m_excel, m_calc}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    // A first value only; the Terminal step of the start sets the tick from the terminal's
    // settings.
    m_excel->setChecked(true);
    out->addAction(QStringLiteral("設定を保存する"), this, &TMainForm::N20Click)
        ->setObjectName(QStringLiteral("N20"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
    m_manual = help->addAction(QStringLiteral("このメニューのマニュアルを参照"), this,
                               [] { foundation::OpenManual(); });
    help->addAction(QStringLiteral("このメニューの最新版をダウンロード"), this,
                    [this] { foundation::DownloadLatestVersion([this] { close(); }); });
    QMenu* layout = help->addMenu(QStringLiteral("起動時のウィンドウ表示"));
    foundation::WindowLayoutKeeper* keeper = frame().keeper();
    layout->addAction(QStringLiteral("オリジナルに戻す"), keeper,
                      [keeper] { keeper->ResetWindowSettings(); });
    QAction* saveAtExit = layout->addAction(QStringLiteral("終了時の状態を保存"), keeper,
                                            [keeper] { keeper->SaveWindowSettingsAtExit(); });
    saveAtExit->setCheckable(true);
    // Lets the layout state move the tick when it changes without a click on the entry.
    foundation::layoutState().onCheckMark = [saveAtExit](bool on) { saveAtExit->setChecked(on); };
    // A click flips the tick by itself before the handlers run. This one was connected after the
    // keeper's, so it runs second and sets the tick to what the layout state holds by then.
    connect(saveAtExit, &QAction::triggered, saveAtExit,
            [saveAtExit] { saveAtExit->setChecked(foundation::layoutState().checkMark); });
    help->addAction(QStringLiteral("このメニューの更新履歴"), m_history,
                    &foundation::BuildHistoryPanel::ShowBuildHistory);
    help->addAction(QStringLiteral("バージョン情報"), this, [] { foundation::ShowVersionInfo(); });
}

// ---- start-up ----

void TMainForm::FormCreate(const QStringList& arguments)
{
    // The hooks hang this window's own work on the shared start steps. The local folders are made
    // before the Terminal step, and the date and year lists before the School step. What depends
    // on a step's result is done after it. Both hooks return Continue, so neither of them stops
    // the start.
    foundation::StartHooks hooks;
    hooks.before = [this](foundation::StartStep step) {
        if (step == foundation::StartStep::Terminal) {
            createLocalFolders();
        } else if (step == foundation::StartStep::School) {
            SetTodayAndYearLists();
        }
        return foundation::StepAction::Continue;
    };
    hooks.after = [this](foundation::StartStep step, int result) {
        const foundation::Session& s = foundation::session();
        if (step == foundation::StartStep::Terminal) {
            (s.terminal.spreadsheetKind == 1 ? m_calc : m_excel)->setChecked(true);
            showTouchImages();
        } else if (step == foundation::StartStep::School && result >= 0) {
            // The class heads are written only when the School step gave no negative result.
            writeClassHeads(m_countTabs[0]->data());
        } else if (step == foundation::StartStep::System && s.system.localManual) {
            m_manual->setText(QLatin1Char('*') + m_manual->text());
        }
        return foundation::StepAction::Continue;
    };
    // When the start did not end in Running, nothing is loaded, scanned or drawn.
    if (frame().start(arguments, hooks) != foundation::StartOutcome::Running) return;

    loadCodeLists();
    const int base = ReadEbaseRecord();
    // A missing base record is logged and the start goes on; the labels it would have filled then
    // stay as they were.
    if (base < 0)
        WriteOperationLog(6, QStringLiteral("110"), QStringLiteral("634"),
                          QStringLiteral("蔵書基礎データ不在エラー"), QString::number(base));
    // 0 is the material filter that matches m_materialTag after loadCodeLists. The scan has to
    // precede the drawing, which takes its numbers from m_counts. The expense page is not drawn
    // here but when it is opened.
    ScanHoldingsFlags(0);
    ShowClassGrid(m_dates.fiscalYear);
    m_countTabs[0]->SelectYearInCombo(m_dates.fiscalYear);
    frame().loadLayout();
}

// m_dates is set first, as the rest is derived from its fiscal year. Setting the year tag as well
// as the list makes a later reshow draw this year even if the user has chosen none.
void TMainForm::SetTodayAndYearLists()
{
    m_dates = todayState();
    m_year->setText(QString::number(m_dates.year));
    m_month->setText(QString::number(m_dates.month));
    m_day->setText(QString::number(m_dates.day));
    const QStringList years = yearListItems(m_dates.fiscalYear);
    for (CountTab* tab : m_countTabs) {
        tab->setYears(years);
        tab->setYearTag(m_dates.fiscalYear);
    }
    m_itemTab->setYears(years);
    m_itemTab->setDateEdits(defaultDateRange(m_dates.fiscalYear));
}

void TMainForm::loadCodeLists()
{
    // Logs only a list that was not read. The detail is the list's name, a slash and the result as
    // a number, so the log shows which list failed and how.
    auto logFailure = [](CodeListRead result, const char* event, const QString& what) {
        if (result != CodeListRead::Read)
            WriteOperationLog(6, QString::fromLatin1(event), QStringLiteral("635"), kMissingData,
                              what + QLatin1Char('/') + QString::number(int(result)));
    };
    const CodeListRead expense = loadExpenseItems(m_expense);
    // The heads need the list's contents, so they are written only after a successful read. The
    // refresh at the end of the method brings them on screen.
    if (expense == CodeListRead::Read) writeExpenseHeads(m_expense, m_countTabs[1]->data());
    logFailure(expense, "106", QStringLiteral("費目設定"));
    const CodeListRead material = loadMaterialClasses(m_material, m_materialItems);
    for (CountTab* tab : m_countTabs)
        tab->setMaterials(m_materialItems);
    // Both tabs have just been given new material lists, so an earlier choice no longer holds.
    m_materialTag = 0;
    logFailure(material, "107", QStringLiteral("資料種別設定"));
    logFailure(loadCodeList(QStringLiteral("SYUBETU.csv"), m_syubetu), "108", QStringLiteral("受入種別設定"));
    // The lists without a log line leave their choices empty when missing.
    std::ignore = loadCodeList(QStringLiteral("BETU.csv"), m_betu);
    logFailure(loadCodeList(QStringLiteral("MISE.csv"), m_mise), "109", QStringLiteral("書店設定"));
    std::ignore = loadCodeList(QStringLiteral("KYOUKA.csv"), m_kyouka);
    m_countTabs[1]->grid()->refresh();
}

// Takes the last registration number, the total and the last block from the base record, and
// returns 0 or the failed status as a number. On failure it returns before the first change, so
// labels and members keep their old values together.
int TMainForm::ReadEbaseRecord()
{
    holdings::EbaseRecord record;
    const holdings::EbaseStatus result = holdings::readEbaseRecord(record);
    if (result != holdings::EbaseStatus::Ok) return int(result);
    m_lastNumber->setText(QString::number(record.lastRegistrationNumber));
    m_baseLast->setText(QString::number(record.lastRegistrationNumber));
    m_baseLastNumber = record.lastRegistrationNumber;
    m_total->setText(QString::number(record.totalHoldings));
    // Held to the blocks that can exist, as the other bounds are: a negative one would list nothing.
    m_lastBiblioBlock = std::clamp(record.lastBiblioBlock, 0, holdings::kBlockCount - 1);
    return 0;
}

// The cataloguing programs change the collection files: what this window took from Ebase41 is taken
// afresh after each of them.
void TMainForm::rereadEbase()
{
    ReadEbaseRecord();
}

// Refills m_counts but redraws nothing; the caller follows with a drawing. The filter passed in
// replaces the one from countOptions for this scan only, and m_materialTag is not changed. The
// last number found by the scan overwrites the one ReadEbaseRecord put in the top line, while
// m_baseLast keeps the base record's.
int TMainForm::ScanHoldingsFlags(int materialFilter)
{
    CountOptions options = countOptions();
    options.materialFilter = materialFilter;
    const int counted = scanHoldingsFlags(options, m_counts);
    m_lastNumber->setText(QString::number(m_counts.lastRegistrationNumber));
    return counted;
}

void TMainForm::ShowClassGrid(int year)
{
    m_countTabs[0]->drawYear(year);
}

void TMainForm::ShowExpenseGrid(int year)
{
    m_countTabs[1]->drawYear(year);
}

void TMainForm::showTouchImages()
{
    const bool on = foundation::session().terminal.touchMode == 1;
    for (QWidget* w : m_touchImages)
        w->setVisible(on);
}

// Only the base record is read again here. The numbers in m_counts stay those of the last scan
// until ScanHoldingsFlags runs, as reshow has it do.
void TMainForm::callProgram(const QString& event, const QString& program, const QString& arguments)
{
    // A program that does not start is said; the base record is read again only after one ran.
    std::ignore = foundation::CallProgramAndWait(program, arguments, event, [this] { rereadEbase(); });
}

void TMainForm::recountFromMenu()
{
    callProgram(QStringLiteral("113"), kRecountProgram, QStringLiteral("56"));
}

// ---- by-class and by-expense tabs ----

// The options agree on every tab; the material class is the count tabs' one choice.
CountOptions TMainForm::countOptions() const
{
    // The first tab can speak for all of them because optionChanged copies each tick to every tab.
    CountOptions o;
    o.materialFilter = m_materialTag;
    o.withdrawn = m_countTabs[0]->withdrawn();
    o.missing = m_countTabs[0]->missing();
    return o;
}

void TMainForm::CBbnendoClick()
{
    m_countTabs[0]->yearChosen();
}

void TMainForm::CBhnendoClick()
{
    m_countTabs[1]->yearChosen();
}

// Lists the registration numbers behind a clicked count and shows them in the floating panel. The
// inner block ends the busy cursor before the panel appears.
void TMainForm::listCount(const CellQuery& query)
{
    QStringList lines;
    {
        const foundation::BusyCursor busy;
        // Blocks count from 0 up to and including the last one, hence the + 1: a last block of 4
        // means five steps.
        m_listProgress->setRange(0, m_lastBiblioBlock + 1);
        m_listProgress->setValue(0);
        m_listProgress->show();
        foundation::ThrottledProgress bar(m_listProgress);
        lines = listCellRegistrationNumbers(query, countOptions(), m_expense, m_lastBiblioBlock,
                                            advanceOnEveryBlock(bar));
        m_listProgress->hide();
    }
    m_numberModel->setStringList(lines);
    // The new list has no current row, so the button must wait for a click.
    m_touroku->setEnabled(false);
    // An empty result does not open the panel.
    if (!lines.isEmpty()) {
        m_numberCount->setText(QString::number(lines.size()));
        m_numberPanel->show();
        m_numberPanel->raise();
    }
}

// The other tab is set quietly so that it does not answer with a signal of its own. Position -1,
// no choice, becomes 0. Nothing is scanned here; the new class takes effect with the next reshow
// or listing.
void TMainForm::materialChanged(CountTab* sender, int position)
{
    for (CountTab* tab : m_countTabs)
        if (tab != sender) tab->setMaterialQuietly(position);
    m_materialTag = qMax(0, position);
}

// Carries a tick made on one tab to all three. The sender is set too, which changes nothing there
// as it already has that value.
void TMainForm::optionChanged(bool missing, bool checked)
{
    for (CountTab* tab : m_countTabs)
        tab->setOption(missing, checked);
    m_itemTab->setOption(missing, checked);
}

// The order is recount, scan, draw. The recount program rewrites data and is waited for, the scan
// reads the flags into m_counts, and the drawing shows them. If the program does not start, the
// scan and the drawing still follow with the files as they are.
void TMainForm::reshow(CountTab* tab)
{
    if (tab->recount())
        callProgram(tab->kind() == CountTab::ByClass ? QStringLiteral("117") : QStringLiteral("116"),
                    kRecountProgram, QStringLiteral("56"));
    ScanHoldingsFlags(m_materialTag);
    tab->drawYear(tab->yearTag());
}

// The expense page is drawn each time it is opened, because a scan for another page may have
// refilled the shared counts without redrawing this one.
void TMainForm::PCtoukeiChange(int tab)
{
    m_tab = tab;
    if (tab == 1) ShowExpenseGrid(m_countTabs[1]->yearTag());
}

// The pages form a ring: right from page 2 gives 3 % 3 = 0, left from page 0 gives 2. Left adds 2
// instead of taking 1 because -1 % 3 is -1 in C++, which is no page. setCurrentIndex leads on to
// PCtoukeiChange.
void TMainForm::PCtoukeiGesture(int gesture)
{
    if (gesture == foundation::GestureRight)
        m_pages->setCurrentIndex((m_pages->currentIndex() + 1) % 3);
    else if (gesture == foundation::GestureLeft)
        m_pages->setCurrentIndex((m_pages->currentIndex() + 2) % 3);
}

// ---- panels ----

void TMainForm::BtourokuClick()
{
    // A list line begins with the registration number, closed by a colon: "1234:..." gives 1234.
    // Without a current row the line is empty and goes through the same number check.
    const QModelIndex current = m_numberList->currentIndex();
    const QString line = current.isValid() ? m_numberModel->data(current).toString() : QString();
    const int number = platform::cAtoi(line.section(QLatin1Char(':'), 0, 0));
    if (!holdings::isRegistrationNumber(number)) {
        Prompter::current().showMessage(QStringLiteral("登録番号を確認して下さい！"));
        return;
    }
    callProgram(QStringLiteral("118"), QStringLiteral("lv41ztouroku.exe"),
                QStringLiteral("19 zto ") + QString::number(number));
    // One click on a row allows one call; the next needs a row to be clicked again.
    m_touroku->setEnabled(false);
}

void TMainForm::N13Click()
{
    m_lastPanel->show();
    m_lastPanel->raise();
    // An earlier result is removed so that the panel does not show it as if it belonged to this
    // visit.
    m_checked->clear();
    m_check->setFocus();
}

// Looks up the highest registration number in the holdings and compares it with the base record's.
// It writes nothing; that is left to BlastznumSvClick.
void TMainForm::BlastznumCHClick()
{
    holdings::LastNumberSearch search;
    {
        const foundation::BusyCursor busy;
        search = holdings::findLastRegistrationNumber();
    }
    // Off before the status is looked at, so a failed check cannot leave a save of the previous
    // result open.
    m_save->setEnabled(false);
    if (search.status != holdings::BlockStatus::Ok) {
        // A block that cannot be read hides holdings: its number must not become the last one.
        m_checked->clear();
        Prompter::current().showMessage(
            QStringLiteral("蔵書データ（WZFLAGn%1）を読み込めませんでした。\n検査を中止しました。")
                .arg(search.failedBlock));
        return;
    }
    m_checkedNumber = search.number;
    m_checked->setText(QString::number(search.number));
    // With 5000 in the base record and 5003 found, the number turns red and can be saved. With
    // 5000 found it is black and there is nothing to save.
    const bool same = m_baseLastNumber == m_checkedNumber;
    foundation::inDesignColour(m_checked,
                               same ? QStringLiteral("color: black") : QStringLiteral("color: red"));
    m_save->setEnabled(!same);
    Prompter::current().showMessage(QStringLiteral("検査を終了しました。"));
}

// A number below the current one needs a yes, since it would put existing numbers beyond the last
// one. Refusing leaves the button on, so the user can still decide otherwise.
void TMainForm::BlastznumSvClick()
{
    if (m_checkedNumber < m_baseLastNumber &&
        !Prompter::current().askYesNo(
            QStringLiteral(
                "検査後の最終登録番号が現在の最終登録番号より小さくなります。\n結果を更新しますか？"),
            QStringLiteral("確認"))) {
        return;
    }
    const holdings::EbaseStatus result = holdings::writeLastRegistrationNumber(m_checkedNumber);
    if (result == holdings::EbaseStatus::Ok) {
        foundation::inDesignColour(m_checked, QStringLiteral("color: black"));
        // Only after a successful write, so that the next check compares with what the base record
        // really holds.
        m_baseLastNumber = m_checkedNumber;
        Prompter::current().showMessage(QStringLiteral("蔵書基礎ﾃﾞｰﾀを更新しました。"));
        WriteOperationLog(0, QStringLiteral("114"), QStringLiteral("039"), QStringLiteral("蔵書基礎ﾃﾞｰﾀ更新"),
                          QStringLiteral("成功"));
    } else {
        Prompter::current().showMessage(QStringLiteral("蔵書基礎ﾃﾞｰﾀを更新できませんでした！"));
        WriteOperationLog(6, QStringLiteral("115"), QStringLiteral("638"), QStringLiteral("蔵書基礎ﾃﾞｰﾀ更新"),
                          QString::number(int(result)));
    }
    // Off after success and failure alike; another write needs another check.
    m_save->setEnabled(false);
}

void TMainForm::LcloseplastznumClick()
{
    m_lastPanel->hide();
}

// ---- output ----

ExportPage TMainForm::exportPage(int tab, bool forPrint) const
{
    // Gathers what the output needs from the chosen page. The page number is held to 0 to 2, so it
    // is a valid index below. The grid is passed as a pointer to the live cells, so the result is
    // for use at once and not for keeping.
    ExportPage p;
    p.tab = qBound(0, tab, 2);
    p.grid = &grid(p.tab)->grid();
    p.todayText = m_dates.todayText;
    p.preview = forPrint && m_preview->isChecked();
    if (p.tab == 2) {
        p.yearText = m_itemTab->yearText();
        m_itemTab->fillExportPage(p);
        // The item tab has filled in its own choices; the fields below belong to the count tabs.
        return p;
    }
    const CountTab* count = m_countTabs[p.tab];
    p.yearText = count->yearText();
    // A year tag of 0 stands for the view over all years.
    p.cumulativeView = count->yearTag() == 0;
    p.materialText = count->materialText();
    p.withdrawn = count->withdrawn();
    return p;
}

// Shared by file output and printing; a forPrint other than 0 means printing. A path in Windows
// form is resolved to one on this host, others are used as given. One that comes out empty is
// reported as not written.
ExportResult TMainForm::ExportGrid(int tab, const QString& path, int forPrint)
{
    const QString host = isWindowsForm(path) ? platform::resolvePath(path) : path;
    if (host.isEmpty()) return ExportResult::NotWritten;
    return exportGrid(exportPage(tab, forPrint != 0), host, forPrint != 0);
}

void TMainForm::BfileClick()
{
    // In page order, so the index is the page number.
    static const QString prefixes[] = {QStringLiteral("蔵書分類統計_"), QStringLiteral("蔵書費目統計_"),
                                       QStringLiteral("蔵書統計詳細_")};
    QString name = prefixes[qBound(0, m_tab, 2)] + m_countTabs[0]->yearText();
    name.remove(QLatin1Char('/')).remove(QLatin1Char('\\')); // a typed year names no folder
    const QString path =
        Prompter::current().chooseSaveFile(QStringLiteral("ファイル出力"), name,
                                           QStringLiteral("テキストファイル (*.txt);;すべてのファイル (*)"));
    // An empty path means the user cancelled, so no message follows.
    if (path.isEmpty()) return;
    if (ExportGrid(m_tab, path, 0) == ExportResult::Written)
        Prompter::current().showMessage(path + QStringLiteral(" に出力しました。"));
    else
        Prompter::current().showMessage(QStringLiteral("出力できませんでした！"));
}

void TMainForm::BprintClick()
{
    // The print route calls back with the name of the data file it wants. The page is read from
    // m_tab at that moment, and the result goes back as a number.
    foundation::PrintRequest request = foundation::ProgramPrintRequest(
        QStringLiteral("ztoukei"), QStringLiteral("LV4fpztoukei"),
        [this](const QString& dataFile) { return int(ExportGrid(m_tab, dataFile, 1)); });
    // Override cursors stack, so each call with true must be followed by one with false.
    request.waitCursor = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    std::ignore = foundation::PrintThroughSpreadsheet(request); // every failure was shown
}

// Every value but 1 becomes 0. This changes the session only; N20Click is what saves it.
// setChecked does not emit triggered, so the menu entry does not call back.
void TMainForm::setSpreadsheetKind(int kind)
{
    foundation::session().terminal.spreadsheetKind = kind == 1 ? 1 : 0;
    (kind == 1 ? m_calc : m_excel)->setChecked(true);
}

void TMainForm::N20Click()
{
    const auto result = saveSpreadsheetKind(foundation::session().terminal.spreadsheetKind);
    if (result == foundation::SettingsKeyWrite::Written) {
        Prompter::current().showMessage(QStringLiteral("設定を保存しました。"));
        return;
    }
    Prompter::current().showMessage(QStringLiteral("保存できませんでした！"));
    WriteOperationLog(6, QStringLiteral("119"), QStringLiteral("639"),
                      QStringLiteral("端末設定データ更新失敗"), QString::number(int(result)));
}

// ---- size and gestures ----

void TMainForm::ScaleGridsAfterResize(double width, double height)
{
    // Applies the window's scale factors to the design sizes of the class grid. The results are
    // cut to whole pixels: at 1.1 the row height 19 becomes 20.9 and then 20.
    StatGrid* g = m_countTabs[0]->grid();
    g->resize(int(764 * width), int(343 * height));
    g->setColumnWidths(int(65 * width), int(56 * width));
    g->setRowHeight(int(19 * height));
}

// How far a swipe moves the grid and between which limits. The item page moves 6 columns or 13
// rows at a time, the count pages 10 or 16. The limits are the same for all three pages.
foundation::GridSteps TMainForm::gestureSteps() const
{
    foundation::GridSteps steps;
    const bool items = m_tab == 2;
    steps.columnBack = steps.columnForward = items ? 6 : 10;
    steps.columnLow = 1;
    steps.columnHigh = 142;
    steps.rowBack = steps.rowForward = items ? 13 : 16;
    steps.rowLow = 1;
    steps.rowHigh = 97;
    return steps;
}

bool TMainForm::HandleGesture(int gesture)
{
    return frame().gestures()->HandleGesture(gesture);
}

} // namespace statistics
