#include "statistics/forms/main_form.h"

#include "foundation/features/main_form_features.h"
#include "foundation/forms/build_history_panel.h"
#include "foundation/forms/draggable.h"
#include "foundation/forms/gesture.h"
#include "foundation/forms/main_form_features.h"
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
#include "statistics/forms/grid_view.h"
#include "statistics/forms/placement.h"
#include "statistics/forms/scan_progress.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStringListModel>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace statistics {

using foundation::Prompter;
using foundation::WriteOperationLog;

namespace {

constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 590;
const QString kAllYears = QStringLiteral("通算年度");
const QString kRecountProgram = QStringLiteral("lv41ztksyuukei.exe");
const QString kCallSubject = QStringLiteral("Dorvaメニューコール");
const QString kMissingData = QStringLiteral("個別館データファイル不在エラー");

QLabel* text(QWidget* parent, const QString& t)
{
    auto* l = new QLabel(t, parent);
    return l;
}

class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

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
    p.end();
    auto* l = new QLabel(parent);
    l->setPixmap(pixmap);
    l->setToolTip(hint);
    l->hide();
    return l;
}

bool isWindowsForm(const QString& path)
{
    static const QRegularExpression windows(QStringLiteral("^([A-Za-z]:|\\\\)"));
    return windows.match(path).hasMatch();
}

} // namespace

TMainForm::TMainForm(const QStringList& arguments, QWidget* parent)
    : foundation::MainFormBase(parent), m_classGrid(makeClassGrid()), m_expenseGrid(makeExpenseGrid()),
      m_itemGrid(makeItemGrid())
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("WinDorvaV4.1  蔵書統計"));
    buildWindow();
    resize(kDesignWidth, kDesignHeight);
    connect(frame().enableResizeKit(), &foundation::ResizeKit::exitResize, this,
            &TMainForm::ScaleGridsAfterResize);
    foundation::FormGestures* gestures = frame().enableGesturesOn(
        [this]() -> foundation::GridScroller* { return m_grids[qBound(0, m_tab, 2)]; },
        [this] { return gestureSteps(); });
    gestures->setFilter([this](int gesture, QPoint at) {
        const QRect tabs(m_pages->tabBar()->mapToGlobal(QPoint(0, 0)), m_pages->tabBar()->size());
        if ((gesture != foundation::GestureLeft && gesture != foundation::GestureRight) || !tabs.contains(at))
            return false;
        PCtoukeiGesture(gesture);
        return true;
    });
    FormCreate(arguments);
}

TMainForm::~TMainForm() = default;

StatGrid* TMainForm::grid(int tab) const
{
    return m_grids[qBound(0, tab, 2)];
}

QStringList TMainForm::numberList() const
{
    return m_numberModel->stringList();
}

// ---- building the window ----

void TMainForm::buildWindow()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);

    placeAt(text(central, QStringLiteral("本日：")), 8, 6, 40, 18);
    m_year = placeAt(text(central, QString()), 48, 6, 36, 18, QStringLiteral("Ltyear"));
    placeAt(text(central, QStringLiteral("年")), 84, 6, 16, 18);
    m_month = placeAt(text(central, QString()), 100, 6, 20, 18, QStringLiteral("Ltmonth"));
    placeAt(text(central, QStringLiteral("月")), 120, 6, 16, 18);
    m_day = placeAt(text(central, QString()), 136, 6, 20, 18, QStringLiteral("Ltday"));
    placeAt(text(central, QStringLiteral("日")), 156, 6, 16, 18);
    placeAt(text(central, QStringLiteral("蔵書総数：")), 230, 6, 70, 18);
    m_total = placeAt(text(central, QString()), 300, 6, 70, 18, QStringLiteral("Ltotalnum"));
    placeAt(text(central, QStringLiteral("登録最終番号：")), 390, 6, 90, 18);
    m_lastNumber = placeAt(text(central, QString()), 480, 6, 70, 18, QStringLiteral("Llastzn"));
    m_webMark = placeAt(text(central, QString()), 770, 6, 20, 18, QStringLiteral("Lidhttp"));
    m_listProgress = placeAt(new QProgressBar(central), 560, 8, 200, 14, QStringLiteral("PBdata"));
    m_listProgress->setTextVisible(false);
    m_listProgress->hide();

    m_pages = placeAt(new QTabWidget(central), 4, 28, 792, 470, QStringLiteral("PCtoukei"));
    m_pages->addTab(buildCountTab(0), QStringLiteral("分類別蔵書統計"));
    m_pages->addTab(buildCountTab(1), QStringLiteral("費目別蔵書統計"));
    m_pages->addTab(buildItemTab(), QStringLiteral("その他の項目で集計"));
    connect(m_pages, &QTabWidget::currentChanged, this, &TMainForm::PCtoukeiChange);

    auto* closeButton = placeAt(new QPushButton(QStringLiteral("閉じる"), central), 8, 504, 80, 28);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto* fileButton = placeAt(new QPushButton(QStringLiteral("ファイル出力"), central), 96, 504, 100, 28,
                               QStringLiteral("Bfile"));
    connect(fileButton, &QPushButton::clicked, this, &TMainForm::BfileClick);
    auto* printButton =
        placeAt(new QPushButton(QStringLiteral("印刷"), central), 204, 504, 80, 28, QStringLiteral("Bprint"));
    connect(printButton, &QPushButton::clicked, this, &TMainForm::BprintClick);
    m_preview = placeAt(new QCheckBox(QStringLiteral("プレビューを表示"), central), 292, 508, 130, 22,
                        QStringLiteral("CBpreview"));
    auto* macro = placeAt(text(central, QStringLiteral("<a href=\"#\">印刷マクロのダウンロード</a>")), 430,
                          508, 170, 22, QStringLiteral("Lmacrodown"));
    connect(macro, &QLabel::linkActivated, this,
            [] { foundation::OpenMacroDownloadPage(foundation::currentFeatures().macroStems.value(0)); });

    m_touchImages
        << placeAt(touchImage(central, QStringLiteral("⇔"),
                              QStringLiteral("左右にスワイプ：表の列を移動\n上下にスワイプ：表の行を移動")),
                   640, 500, 32, 32, QStringLiteral("Image1"))
        << placeAt(touchImage(central, QStringLiteral("◎"),
                              QStringLiteral("ピンチ：画面の拡大・縮小\n長押し：このメニューを終了")),
                   676, 500, 32, 32, QStringLiteral("Image2"))
        << placeAt(touchImage(central, QStringLiteral("⇄"),
                              QStringLiteral("タブの上で左右にスワイプ：ページの切り替え")),
                   712, 500, 32, 32, QStringLiteral("Pgesture1"));

    buildPanels(central);
    m_history = placeAt(new foundation::BuildHistoryPanel(central), 160, 80, 480, 360);
    buildMenus();
    frame().setWebMark(m_webMark);
}

QWidget* TMainForm::buildCountTab(int which)
{
    auto* page = new QWidget;
    const bool byClass = which == 0;
    const QString k = byClass ? QStringLiteral("b") : QStringLiteral("h");
    placeAt(text(page, QStringLiteral("年度：")), 8, 10, 40, 20);
    auto* year = placeAt(new QComboBox(page), 48, 8, 90, 22, QStringLiteral("CB%1nendo").arg(k));
    year->setEditable(true);
    year->setInsertPolicy(QComboBox::NoInsert);
    m_yearCombo[which] = year;
    connect(year, &QComboBox::activated, this, [this, which] { yearChosen(which); });
    connect(year->lineEdit(), &QLineEdit::returnPressed, this, [this, which] { yearChosen(which); });

    auto* material = placeAt(new QComboBox(page), 146, 8, 150, 22, QStringLiteral("CB%1siryou").arg(k));
    m_materialCombo[which] = material;
    connect(material, &QComboBox::currentIndexChanged, this, [this, which] { materialChanged(which); });

    m_withdrawn[which] = placeAt(new QCheckBox(QStringLiteral("除籍資料も集計"), page), 304, 8, 116, 22,
                                 byClass ? QStringLiteral("CBzyoseki") : QStringLiteral("CBhzyoseki"));
    m_missing[which] = placeAt(new QCheckBox(QStringLiteral("不明資料も集計"), page), 420, 8, 116, 22,
                               byClass ? QStringLiteral("CBhumei") : QStringLiteral("CBhhumei"));
    for (QCheckBox* box : {m_withdrawn[which], m_missing[which]}) {
        const bool missing = box == m_missing[which];
        connect(box, &QCheckBox::clicked, this, [this, box, missing] { optionClicked(box, missing); });
    }
    m_recount[which] = placeAt(new QCheckBox(QStringLiteral("書誌データを再集計する"), page), 540, 8, 150, 22,
                               QStringLiteral("CB%1saiSyosi").arg(k));
    auto* again = placeAt(new QPushButton(QStringLiteral("再表示"), page), 694, 6, 78, 26,
                          QStringLiteral("B%1again").arg(k));
    connect(again, &QPushButton::clicked, this, [this, which] { reshow(which); });

    TextGrid* data = byClass ? &m_classGrid : &m_expenseGrid;
    auto* grid = placeAt(new StatGrid(data, page), 8, 40, 764, 343, QStringLiteral("SG%1toukei").arg(k));
    grid->setColumnWidths(65, 56);
    grid->setRowHeight(19);
    m_grids[which] = grid;
    connect(grid, &StatGrid::cellClicked, this, [this, which](int c, int r) { gridClick(which, c, r); });
    connect(grid, &StatGrid::fixedCellClicked, this,
            [this, which](int c, int r) { fixedCellClick(which, c, r); });

    m_up[which] =
        placeAt(new QPushButton(QStringLiteral("∧"), page), 700, 388, 34, 24, QStringLiteral("B%1up").arg(k));
    m_down[which] = placeAt(new QPushButton(QStringLiteral("∨"), page), 738, 388, 34, 24,
                            QStringLiteral("B%1down").arg(k));
    connect(m_up[which], &QPushButton::clicked, this, [this, which] { pageUp(which); });
    connect(m_down[which], &QPushButton::clicked, this, [this, which] { pageDown(which); });
    m_up[which]->hide();
    m_down[which]->hide();
    return page;
}

void TMainForm::buildPanels(QWidget* parent)
{
    m_dragger = new foundation::PanelDragger(this);

    m_numberPanel = placeAt(new QFrame(parent), 200, 70, 360, 340, QStringLiteral("Pznumlist"));
    m_numberPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_numberPanel->setAutoFillBackground(true);
    placeAt(text(m_numberPanel, QStringLiteral("登録番号の一覧：")), 10, 8, 110, 20);
    m_numberCount = placeAt(text(m_numberPanel, QString()), 120, 8, 80, 20, QStringLiteral("Lznumlistnum"));
    m_numberList = placeAt(new QListView(m_numberPanel), 8, 32, 344, 254, QStringLiteral("LBznumlist"));
    m_numberModel = new QStringListModel(this);
    m_numberList->setModel(m_numberModel);
    m_numberList->setUniformItemSizes(true); // long lists stay quick
    m_numberList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_numberList, &QListView::clicked, this, [this] { m_touroku->setEnabled(true); });
    m_touroku = placeAt(new QPushButton(QStringLiteral("この書誌を変更"), m_numberPanel), 8, 298, 140, 28,
                        QStringLiteral("Btouroku"));
    m_touroku->setEnabled(false);
    connect(m_touroku, &QPushButton::clicked, this, &TMainForm::BtourokuClick);
    auto* closeList =
        placeAt(new QPushButton(QStringLiteral("パネルを閉じる"), m_numberPanel), 212, 298, 140, 28);
    connect(closeList, &QPushButton::clicked, m_numberPanel, &QWidget::hide);
    m_numberPanel->hide();

    m_lastPanel = placeAt(new QFrame(parent), 220, 110, 340, 190, QStringLiteral("Plastznum"));
    m_lastPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_lastPanel->setAutoFillBackground(true);
    placeAt(text(m_lastPanel, QStringLiteral("◆最終登録番号の検査")), 10, 8, 200, 20);
    placeAt(text(m_lastPanel, QStringLiteral("現在の最終登録番号：")), 20, 44, 150, 20);
    m_baseLast = placeAt(text(m_lastPanel, QString()), 176, 44, 100, 20, QStringLiteral("Lchlastznum"));
    placeAt(text(m_lastPanel, QStringLiteral("検査後の最終登録番号：")), 20, 76, 150, 20);
    m_checked = placeAt(new QLineEdit(m_lastPanel), 176, 74, 100, 22, QStringLiteral("Echeckednum"));
    m_checked->setReadOnly(true);
    m_check = placeAt(new QPushButton(QStringLiteral("検査実行"), m_lastPanel), 20, 116, 100, 28,
                      QStringLiteral("BlastznumCH"));
    connect(m_check, &QPushButton::clicked, this, &TMainForm::BlastznumCHClick);
    m_save = placeAt(new QPushButton(QStringLiteral("結果更新"), m_lastPanel), 130, 116, 100, 28,
                     QStringLiteral("BlastznumSv"));
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &TMainForm::BlastznumSvClick);
    auto* closeLast = placeAt(text(m_lastPanel, QStringLiteral("<a href=\"#\">閉じる</a>")), 280, 8, 50, 20,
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
    auto* group = new QActionGroup(this);
    m_excel = kind->addAction(QStringLiteral("MS Excel"), this, [this] { setSpreadsheetKind(0); });
    m_calc = kind->addAction(QStringLiteral("Livre Calc"), this, [this] { setSpreadsheetKind(1); });
    m_excel->setObjectName(QStringLiteral("MSExcel1"));
    m_calc->setObjectName(QStringLiteral("LivreCalc1"));
    for (QAction* a : {m_excel, m_calc}) {
        a->setCheckable(true);
        group->addAction(a);
    }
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
    foundation::layoutState().onCheckMark = [saveAtExit](bool on) { saveAtExit->setChecked(on); };
    connect(saveAtExit, &QAction::triggered, saveAtExit,
            [saveAtExit] { saveAtExit->setChecked(foundation::layoutState().checkMark); });
    help->addAction(QStringLiteral("このメニューの更新履歴"), m_history,
                    &foundation::BuildHistoryPanel::ShowBuildHistory);
    help->addAction(QStringLiteral("バージョン情報"), this, [] { foundation::ShowVersionInfo(); });
}

// ---- start-up ----

void TMainForm::FormCreate(const QStringList& arguments)
{
    m_arguments = arguments;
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
            writeClassHeads(m_classGrid);
        } else if (step == foundation::StartStep::System && s.system.localManual) {
            m_manual->setText(QLatin1Char('*') + m_manual->text());
        }
        return foundation::StepAction::Continue;
    };
    if (frame().start(arguments, hooks) != foundation::StartOutcome::Running) return;

    loadCodeLists();
    const int base = ReadEbaseRecord();
    if (base < 0)
        WriteOperationLog(6, QStringLiteral("110"), QStringLiteral("634"),
                          QStringLiteral("蔵書基礎データ不在エラー"), QString::number(base));
    ScanHoldingsFlags(0);
    ShowClassGrid(m_dates.fiscalYear);
    SelectYearInCombo(m_dates.fiscalYear, 0);
    frame().loadLayout();
}

void TMainForm::SetTodayAndYearLists()
{
    m_dates = todayState();
    m_year->setText(QString::number(m_dates.year));
    m_month->setText(QString::number(m_dates.month));
    m_day->setText(QString::number(m_dates.day));
    const QStringList years = yearListItems(m_dates.fiscalYear);
    for (QComboBox* combo : m_yearCombo) {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(years);
        combo->setCurrentIndex(years.size() - 1);
    }
    m_classYear = m_expenseYear = m_dates.fiscalYear;
    setDateEdits(defaultDateRange(m_dates.fiscalYear));
}

void TMainForm::loadCodeLists()
{
    auto logFailure = [](int result, const char* event, const QString& what) {
        if (result < 0)
            WriteOperationLog(6, QString::fromLatin1(event), QStringLiteral("635"), kMissingData,
                              what + QLatin1Char('/') + QString::number(result));
    };
    const int expense = loadExpenseItems(m_expense);
    if (expense == 0) writeExpenseHeads(m_expense, m_expenseGrid);
    logFailure(expense, "106", QStringLiteral("費目設定"));
    const int material = loadMaterialClasses(m_material, m_materialItems);
    for (QComboBox* combo : m_materialCombo) {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(m_materialItems);
        combo->setCurrentIndex(m_materialItems.isEmpty() ? -1 : 0);
    }
    m_materialTag = 0;
    logFailure(material, "107", QStringLiteral("資料種別設定"));
    logFailure(loadCodeList(QStringLiteral("SYUBETU.csv"), m_syubetu), "108", QStringLiteral("受入種別設定"));
    loadCodeList(QStringLiteral("BETU.csv"), m_betu);
    logFailure(loadCodeList(QStringLiteral("MISE.csv"), m_mise), "109", QStringLiteral("書店設定"));
    loadCodeList(QStringLiteral("KYOUKA.csv"), m_kyouka);
    m_grids[1]->refresh();
}

int TMainForm::ReadEbaseRecord()
{
    holdings::EbaseRecord record;
    const int result = holdings::readEbaseRecord(record);
    if (result != holdings::EbaseOk) return result;
    m_ebase = record;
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

int TMainForm::ScanHoldingsFlags(int materialFilter)
{
    CountOptions options = countOptions(0);
    options.materialFilter = materialFilter;
    const int counted = scanHoldingsFlags(options, m_counts);
    m_lastNumber->setText(QString::number(m_counts.lastRegistrationNumber));
    return counted;
}

void TMainForm::ShowClassGrid(int year)
{
    showClassGrid(m_classGrid, m_counts, year);
    m_grids[0]->refresh();
}

void TMainForm::ShowExpenseGrid(int year)
{
    showExpenseGrid(m_expenseGrid, m_counts, year);
    m_grids[1]->refresh();
}

void TMainForm::showGrid(int which, int year)
{
    which == 0 ? ShowClassGrid(year) : ShowExpenseGrid(year);
}

void TMainForm::showTouchImages()
{
    const bool on = foundation::session().terminal.touchMode == 1;
    for (QWidget* w : m_touchImages)
        w->setVisible(on);
}

int TMainForm::callProgram(const QString& event, const QString& program, const QString& arguments)
{
    foundation::SuiteCall call;
    call.program = program;
    call.arguments = arguments;
    call.mode = platform::StartMode::Wait;
    call.log = {2, event, QStringLiteral("201"), kCallSubject, program};
    call.afterWait = [this] { rereadEbase(); };
    return foundation::CallSuiteProgram(call);
}

void TMainForm::recountFromMenu()
{
    callProgram(QStringLiteral("113"), kRecountProgram, QStringLiteral("56"));
}

// ---- by-class and by-expense tabs ----

CountOptions TMainForm::countOptions(int) const
{
    CountOptions o;
    o.materialFilter = m_materialTag;
    o.withdrawn = m_withdrawn[0]->isChecked();
    o.missing = m_missing[0]->isChecked();
    return o;
}

int TMainForm::SelectYearInCombo(int year, int which)
{
    QComboBox* combo = m_yearCombo[which];
    const QString text = QString::number(year);
    for (int i = 1; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(i);
            return 0;
        }
    }
    return -1;
}

void TMainForm::yearChosen(int which)
{
    const int year = platform::cAtoi(m_yearCombo[which]->currentText());
    m_grids[which]->setFixedRows(year != 0 ? 1 : 3);
    m_up[which]->setVisible(year == 0);
    m_down[which]->setVisible(year == 0);
    (which == 0 ? m_classYear : m_expenseYear) = year;
    showGrid(which, year);
}

void TMainForm::switchToYear(int which, int year)
{
    QComboBox* combo = m_yearCombo[which];
    if (which == 0) SelectYearInCombo(year, 0);
    combo->setEditText(QString::number(year));
    (which == 0 ? m_classYear : m_expenseYear) = year;
    m_grids[which]->setFixedRows(1);
    m_up[which]->hide();
    m_down[which]->hide();
    showGrid(which, year);
}

void TMainForm::pageUp(int which)
{
    StatGrid* g = m_grids[which];
    g->setTopRow(qMax(3, g->topRow() - 13));
}

void TMainForm::pageDown(int which)
{
    StatGrid* g = m_grids[which];
    g->setTopRow(qMin(95, g->topRow() + 13));
}

void TMainForm::gridClick(int which, int column, int row)
{
    const TextGrid& g = m_grids[which]->grid();
    const int year = yearTag(which);
    if (year == 0) {
        const int clicked = platform::cAtoi(g.cell(0, row));
        if (clicked >= 1950 && clicked <= 2050) switchToYear(which, clicked);
        return;
    }
    if (row < 1 || row > 12 || (which == 0 && (column < 1 || column > 11))) return;
    int month = row + 3;
    if (month > 12) month -= 12;
    const int count = platform::cAtoi(g.cell(column, row));
    if (count == 0) return;
    CellQuery query;
    query.mode = which;
    query.fiscalYear = year;
    query.month = month;
    query.value = which == 0 ? column - 1 : column - 2;
    query.limit = count;
    QStringList lines;
    {
        const BusyCursor busy;
        m_listProgress->setRange(0, m_lastBiblioBlock + 1);
        m_listProgress->setValue(0);
        m_listProgress->show();
        m_listProgress->repaint();
        lines = listCellRegistrationNumbers(query, countOptions(which), m_expense, m_lastBiblioBlock,
                                            advanceOnEveryBlock(m_listProgress));
        m_listProgress->hide();
    }
    m_numberModel->setStringList(lines);
    m_touroku->setEnabled(false);
    if (!lines.isEmpty()) {
        m_numberCount->setText(QString::number(lines.size()));
        m_numberPanel->show();
        m_numberPanel->raise();
    }
}

void TMainForm::fixedCellClick(int which, int, int row)
{
    const int year = platform::cAtoi(m_grids[which]->grid().cell(0, row));
    if (year >= 1950 && year <= 2050) switchToYear(which, year);
}

void TMainForm::materialChanged(int which)
{
    const int position = m_materialCombo[which]->currentIndex();
    QComboBox* other = m_materialCombo[1 - which];
    {
        const QSignalBlocker block(other);
        other->setCurrentIndex(position);
    }
    m_materialTag = qMax(0, position);
}

void TMainForm::optionClicked(QCheckBox* sender, bool missing)
{
    for (QCheckBox* box : missing ? m_missing : m_withdrawn)
        if (box != sender) box->setChecked(sender->isChecked());
}

void TMainForm::reshow(int which)
{
    if (m_recount[which]->isChecked())
        callProgram(which == 0 ? QStringLiteral("117") : QStringLiteral("116"), kRecountProgram,
                    QStringLiteral("56"));
    ScanHoldingsFlags(m_materialTag);
    showGrid(which, yearTag(which));
}

void TMainForm::PCtoukeiChange(int tab)
{
    m_tab = tab;
    if (tab == 1) ShowExpenseGrid(m_expenseYear);
}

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
    const QModelIndex current = m_numberList->currentIndex();
    const QString line = current.isValid() ? m_numberModel->data(current).toString() : QString();
    const int number = platform::cAtoi(line.section(QLatin1Char(':'), 0, 0));
    if (!holdings::isRegistrationNumber(number)) {
        Prompter::current().showMessage(QStringLiteral("登録番号を確認して下さい！"));
        return;
    }
    callProgram(QStringLiteral("118"), QStringLiteral("lv41ztouroku.exe"),
                QStringLiteral("19 zto ") + QString::number(number));
    m_touroku->setEnabled(false);
}

void TMainForm::N13Click()
{
    m_lastPanel->show();
    m_lastPanel->raise();
    m_checked->clear();
    m_check->setFocus();
}

void TMainForm::BlastznumCHClick()
{
    holdings::LastNumberSearch search;
    {
        const BusyCursor busy;
        search = holdings::findLastRegistrationNumber();
    }
    m_save->setEnabled(false);
    if (search.status != holdings::BlockOk) {
        // A block that cannot be read hides holdings: its number must not become the last one.
        m_checked->clear();
        Prompter::current().showMessage(
            QStringLiteral("蔵書データ（WZFLAGn%1）を読み込めませんでした。\n検査を中止しました。")
                .arg(search.failedBlock));
        return;
    }
    m_checkedNumber = search.number;
    m_checked->setText(QString::number(search.number));
    const bool same = m_baseLastNumber == m_checkedNumber;
    m_checked->setStyleSheet(same ? QStringLiteral("color: black") : QStringLiteral("color: red"));
    m_save->setEnabled(!same);
    Prompter::current().showMessage(QStringLiteral("検査を終了しました。"));
}

void TMainForm::BlastznumSvClick()
{
    if (m_checkedNumber < m_baseLastNumber &&
        !Prompter::current().askYesNo(
            QStringLiteral(
                "検査後の最終登録番号が現在の最終登録番号より小さくなります。\n結果を更新しますか？"),
            QStringLiteral("確認"))) {
        return;
    }
    const int result = holdings::writeLastRegistrationNumber(m_checkedNumber);
    if (result == holdings::EbaseOk) {
        m_checked->setStyleSheet(QStringLiteral("color: black"));
        m_baseLastNumber = m_checkedNumber;
        m_ebase.lastRegistrationNumber = m_checkedNumber;
        Prompter::current().showMessage(QStringLiteral("蔵書基礎ﾃﾞｰﾀを更新しました。"));
        WriteOperationLog(0, QStringLiteral("114"), QStringLiteral("039"), QStringLiteral("蔵書基礎ﾃﾞｰﾀ更新"),
                          QStringLiteral("成功"));
    } else {
        Prompter::current().showMessage(QStringLiteral("蔵書基礎ﾃﾞｰﾀを更新できませんでした！"));
        WriteOperationLog(6, QStringLiteral("115"), QStringLiteral("638"), QStringLiteral("蔵書基礎ﾃﾞｰﾀ更新"),
                          QString::number(result));
    }
    m_save->setEnabled(false);
}

void TMainForm::LcloseplastznumClick()
{
    m_lastPanel->hide();
}

// ---- output ----

ExportPage TMainForm::exportPage(int tab, bool forPrint) const
{
    ExportPage p;
    p.tab = qBound(0, tab, 2);
    p.grid = &m_grids[p.tab]->grid();
    p.todayText = m_dates.todayText;
    p.preview = forPrint && m_preview->isChecked();
    p.yearText = m_yearCombo[p.tab]->currentText();
    if (p.tab < 2) {
        p.cumulativeView = yearTag(p.tab) == 0;
        p.materialText = m_materialCombo[p.tab]->currentText();
        p.withdrawn = m_withdrawn[p.tab]->isChecked();
        return p;
    }
    p.byPrice = m_byPrice->isChecked();
    p.priceKindText = m_priceKind->currentText();
    p.numberRangeOn = m_numberRange->isChecked();
    p.firstNumberText = m_firstNumber->text();
    p.lastNumberText = m_lastNumberEdit->text();
    p.dates = {{m_dateEdits[0]->text(), m_dateEdits[1]->text(), m_dateEdits[2]->text()},
               {m_dateEdits[3]->text(), m_dateEdits[4]->text(), m_dateEdits[5]->text()}};
    return p;
}

int TMainForm::ExportGrid(int tab, const QString& path, int forPrint)
{
    const QString host = isWindowsForm(path) ? platform::resolvePath(path) : path;
    if (host.isEmpty()) return ExportNotWritten;
    return exportGrid(exportPage(tab, forPrint != 0), host, forPrint != 0);
}

void TMainForm::BfileClick()
{
    static const QString prefixes[] = {QStringLiteral("蔵書分類統計_"), QStringLiteral("蔵書費目統計_"),
                                       QStringLiteral("蔵書統計詳細_")};
    QString name = prefixes[qBound(0, m_tab, 2)] + m_yearCombo[0]->currentText();
    name.remove(QLatin1Char('/')).remove(QLatin1Char('\\')); // a typed year names no folder
    const QString path =
        Prompter::current().chooseSaveFile(QStringLiteral("ファイル出力"), name,
                                           QStringLiteral("テキストファイル (*.txt);;すべてのファイル (*)"));
    if (path.isEmpty()) return;
    QDir::setCurrent(foundation::session().systemPath);
    if (ExportGrid(m_tab, path, 0) == ExportWritten)
        Prompter::current().showMessage(path + QStringLiteral(" に出力しました。"));
    else
        Prompter::current().showMessage(QStringLiteral("出力できませんでした！"));
}

void TMainForm::BprintClick()
{
    foundation::PrintRequest request = foundation::ProgramPrintRequest(
        QStringLiteral("ztoukei"), QStringLiteral("LV4fpztoukei"),
        [this](const QString& dataFile) { return ExportGrid(m_tab, dataFile, 1); });
    request.waitCursor = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    foundation::PrintThroughSpreadsheet(request);
}

void TMainForm::setSpreadsheetKind(int kind)
{
    foundation::session().terminal.spreadsheetKind = kind == 1 ? 1 : 0;
    (kind == 1 ? m_calc : m_excel)->setChecked(true);
}

void TMainForm::N20Click()
{
    const int result = saveSpreadsheetKind(foundation::session().terminal.spreadsheetKind);
    if (result == 0) {
        Prompter::current().showMessage(QStringLiteral("設定を保存しました。"));
        return;
    }
    Prompter::current().showMessage(QStringLiteral("保存できませんでした！"));
    WriteOperationLog(6, QStringLiteral("119"), QStringLiteral("639"),
                      QStringLiteral("端末設定データ更新失敗"), QString::number(result));
}

// ---- size and gestures ----

void TMainForm::ScaleGridsAfterResize(double width, double height)
{
    StatGrid* g = m_grids[0];
    g->resize(int(764 * width), int(343 * height));
    g->setColumnWidths(int(65 * width), int(56 * width));
    g->setRowHeight(int(19 * height));
}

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

QList<QWidget*> CreateStatisticsForms(const QStringList& arguments)
{
    return {new TMainForm(arguments)};
}

} // namespace statistics
