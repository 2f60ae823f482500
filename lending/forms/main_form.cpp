/*
 * Puts the lending window together and carries what one part announces to the others. The
 * constructor builds heading, tabs, panels and menus, wires them, and only then runs the start-up,
 * whose hooks fill the run's dates, folders and class mode; the first activation then does the
 * first scan. Later changes ask the run for a rescan, and its stale signals come back to one
 * handler here that updates the view named. A click on another tab goes through PCkasidasiChange()
 * and its effects, whereas a gesture just turns the page.
 */
#include "lending/forms/main_form.h"

#include "foundation/features/main_form_features.h"
#include "foundation/forms/draggable.h"
#include "foundation/forms/gesture.h"
#include "foundation/forms/grid_scroller.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/layout/window_layout.h"
#include "foundation/lock/lock_file.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/web/web_links.h"
#include "lending/class_display.h"
#include "lending/forms/bulk_return_panel.h"
#include "lending/forms/correction_panel.h"
#include "lending/forms/grid_models.h"
#include "lending/forms/inspection_tab.h"
#include "lending/forms/loan_tab.h"
#include "lending/forms/output_panels.h"
#include "lending/forms/patron_tab.h"
#include "lending/forms/reservation_tab.h"
#include "lending/forms/settlement_dialog.h"
#include "platform/process.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <tuple>

namespace lending {

using foundation::Prompter;

namespace {

// The client area that the fixed positions below are laid out for; the tab widget takes what the
// height leaves under its top and above the status bar.
constexpr int kDesignWidth = 1005;
constexpr int kDesignHeight = 610;

} // namespace

TMainForm::TMainForm(const QStringList& arguments, QWidget* parent) : foundation::MainFormBase(parent)
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("WinDorvaV4.1  貸出状況"));
    buildWindow();
    // Needs the tabs and panels that buildWindow() has made, and comes before FormCreate(), so
    // that signals sent from the start-up on find their receivers.
    wireParts();
    // Taken from the grids as built, before the window gets its size; ResizeKit1ExitResize()
    // rescales from these three records.
    m_loanDesign = GridDesign(m_loanTab->grid());
    m_patronDesign = GridDesign(m_patronTab->grid());
    m_inspectionDesign = GridDesign(m_inspectionTab->grid());
    foundation::resizeClientArea(this, {kDesignWidth, kDesignHeight});
    connect(frame().enableResizeKit(), &foundation::ResizeKit::exitResize, this,
            &TMainForm::ResizeKit1ExitResize);
    // The scroller is looked up by the page in front each time it is asked for; the reservation
    // page has none and gives nullptr.
    foundation::FormGestures* gestures = frame().enableGesturesOn(
        [this]() -> foundation::GridScroller* {
            switch (PCkasidasi->currentIndex()) {
            case TSkasidasi:
                return m_loanTab->scroller();
            case TSkozin:
                return m_patronTab->scroller();
            case TSkensa:
                return m_inspectionTab->scroller();
            default:
                return nullptr;
            }
        },
        [this] { return gestureSteps(); });
    // On the tab bar left and right turn the page instead of scrolling a grid; other gestures are
    // answered with false as not handled here.
    gestures->takeOver(PCkasidasi->tabBar(), [this](int gesture) {
        if (gesture != foundation::GestureLeft && gesture != foundation::GestureRight) return false;
        PCkasidasiGesture(gesture);
        return true;
    });
    // Its hooks check menu actions and afterStart() fills boxes and labels, so the window must be
    // complete by now. FormActivate() is hooked up after it and tests started() itself.
    FormCreate(arguments);
    frame().onActivation([this] { FormActivate(); });
}

TMainForm::~TMainForm() = default;

const InspectionGrid& TMainForm::inspection() const
{
    return m_inspectionTab->inspection();
}

// ---- building the window ----

void TMainForm::buildWindow()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("SBhelp"));
    buildHeading(central);

    // Three pixels higher than the design puts it, so that the pages' lowest rows show above the
    // status bar under a tab bar higher than the design's; its lower frame ends above the status
    // bar of the design's height (a higher one takes rows of its own).
    constexpr int kTabTop = 53;
    PCkasidasi = foundation::place(new QTabWidget(central), 4, kTabTop, 997,
                                   kDesignHeight - foundation::kDesignStatusBarHeight - kTabTop,
                                   QStringLiteral("PCkasidasi"));
    PCkasidasi->setToolTip(QStringLiteral("タブをクリックして、表示項目を選びます。"));
    // The TS constants are used as page indexes in widget() and currentIndex(), and the gesture
    // tables go by position, so the pages must keep this order.
    PCkasidasi->addTab(m_loanTab = new LoanTab(m_run), QStringLiteral("貸出・遅延状況"));
    PCkasidasi->addTab(m_patronTab = new PatronTab(m_run), QStringLiteral("利用者別貸出遅延状況"));
    PCkasidasi->addTab(m_reservationTab = new ReservationTab(m_run), QStringLiteral("予約状況"));
    PCkasidasi->addTab(m_inspectionTab = new InspectionTab(m_run), QStringLiteral("貸出予約データ詳細検査"));
    PCkasidasi->widget(TSkasidasi)->setObjectName(QStringLiteral("TSkasidasi"));
    PCkasidasi->widget(TSkozin)->setObjectName(QStringLiteral("TSkozin"));
    PCkasidasi->widget(TSyoyaku)->setObjectName(QStringLiteral("TSyoyaku"));
    PCkasidasi->widget(TSkensa)->setObjectName(QStringLiteral("TSkensa"));
    // Only a click on a tab has the tab-change effects; a gesture switches the page alone.
    connect(PCkasidasi->tabBar(), &QTabBar::tabBarClicked, this, [this](int tab) {
        // Qt gives -1 for a click beside the tabs. A click on the page already in front is dropped
        // too, so it starts no new scan.
        if (tab < 0 || tab == PCkasidasi->currentIndex()) return;
        {
            // The page is in front before its effects run, so the warning of TSkensa opens over
            // the inspection page.
            const QSignalBlocker block(PCkasidasi);
            PCkasidasi->setCurrentIndex(tab);
        }
        PCkasidasiChange(tab);
    });

    buildTouchAreas(central);

    m_dragger = new foundation::PanelDragger(this);
    // Children made later lie above earlier ones of the same parent, so these panels and the
    // notice below cover the tabs when shown.
    m_bulkReturn = new BulkReturnPanel(m_run, central);
    m_dragger->addPanel(m_bulkReturn);
    m_loanList = new LoanListPanel(m_run, central);
    m_patronList = new PatronListPanel(m_run, central);
    m_dragger->addPanel(m_loanList);
    m_dragger->addPanel(m_patronList);
    m_correction = new CorrectionPanel(m_run, central);
    m_dragger->addPanel(m_correction);

    Psyuukeityuu = foundation::place(new QFrame(central), 352, 250, 300, 80, QStringLiteral("Psyuukeityuu"));
    Psyuukeityuu->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Psyuukeityuu->setAutoFillBackground(true);
    auto* busy = foundation::place(new QLabel(QStringLiteral("データを検査中です・・・"), Psyuukeityuu), 10,
                                   10, 280, 60);
    busy->setAlignment(Qt::AlignCenter);
    Psyuukeityuu->hide();

    buildMenus();
    foundation::hintsInStatusBar(central);
    // Both marks are labels made in buildHeading(), which has to run before these calls.
    frame().setWebMark(Lidhttp);
    frame().setLockWaitMark(Lhaitawait);
}

// Each touch area stands beside its grid where no control lies: on the loan tab below the scroll
// labels, clear of the buttons that a ticked row shows; on the inspection tab above the record.
void TMainForm::buildTouchAreas(QWidget* central)
{
    const QString space = QStringLiteral("Windows Touch&Gesture のスペースです。");
    // x and y count from the parent of the same entry: 690, 68 is a place on the inspection page,
    // 700, 28 one in the window's central widget.
    const struct
    {
        QWidget* parent;
        const char* name;
        const char* glyph;
        const char* hint;
        int x;
        int y;
    } areas[] = {
        {PCkasidasi->widget(TSkasidasi), "ImageP", "↔",
         "Gesture= ← →　動作=グリッドの左右スクロール／Gesture= ↓↑　動作=グリッドの上下スクロール", 888, 430},
        {central, "Image1", "✓", "Gesture=チェック 動作=フォームを閉じる", 700, 28},
        {central, "Image2", "◎", "Gesture=半円 動作=フォームの拡大・縮小", 732, 28},
        {central, "Image3", "⇄", "Gesture= ← →（タブの上）　動作=タブページの切り替え", 764, 28},
        {PCkasidasi->widget(TSkensa), "Image4", "↔",
         "Gesture= ← →　動作=グリッドの左右スクロール／Gesture= ↓↑　動作=グリッドの上下スクロール", 690, 68},
        {PCkasidasi->widget(TSkozin), "Image5", "↔",
         "Gesture= ← →　動作=グリッドの左右スクロール／Gesture= ↓↑　動作=グリッドの上下スクロール", 904, 40},
    };
    // Kept in one list so that afterStart() can show or hide all six by the terminal's touch mode.
    for (const auto& a : areas)
        m_touchAreas << foundation::touchArea(a.parent, QString::fromUtf8(a.glyph),
                                              space + QString::fromUtf8(a.hint), a.x, a.y,
                                              QString::fromLatin1(a.name));
}

void TMainForm::buildHeading(QWidget* central)
{
    QFont bold = font();
    bold.setBold(true);
    QWidget* date = foundation::place(new QWidget(central), QRect(8, 6, 176, 18));
    // Lays a value of 40 pixels and its unit of 18 side by side within the date strip. For x = 124
    // the value runs from 116 to 156 and the unit from 158 to 176, which is just the strip's
    // width.
    const auto dateLabel = [&](int x, const QString& name, const QString& unit) {
        QLabel* value = foundation::place(new QLabel(date), x - 8, 0, 40, 18, name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* after = foundation::place(new QLabel(unit, date), x + 34, 0, 18, 18);
        for (QLabel* l : {value, after}) {
            l->setFont(bold);
            foundation::inDesignColour(l, QStringLiteral("color: blue"));
        }
        return value;
    };
    Ltyear = dateLabel(8, QStringLiteral("Ltyear"), QStringLiteral("年"));
    Ltmonth = dateLabel(66, QStringLiteral("Ltmonth"), QStringLiteral("月"));
    Ltday = dateLabel(124, QStringLiteral("Ltday"), QStringLiteral("日"));

    foundation::place(new QLabel(QStringLiteral("年度内貸出累計："), central), 200, 6, 110, 18);
    Lnkasinum = foundation::place(new QLabel(central), 310, 6, 60, 18, QStringLiteral("Lnkasinum"));
    foundation::place(new QLabel(QStringLiteral("貸出残："), central), 380, 6, 56, 18);
    Lckasinum = foundation::place(new QLabel(central), 436, 6, 60, 18, QStringLiteral("Lckasinum"));
    auto* reservationsCaption =
        foundation::place(new QLabel(QStringLiteral("現在の予約/引当数："), central), 506, 6, 130, 18);
    Lcyoyakunum = foundation::place(new QLabel(central), 636, 6, 60, 18, QStringLiteral("Lcyoyakunum"));
    const QString reservationsHint =
        QStringLiteral("予約数と予約引当数の合計です。予約数は、この値から予約引当数を引いて下さい。");
    reservationsCaption->setToolTip(reservationsHint);
    Lcyoyakunum->setToolTip(reservationsHint);
    for (QLabel* l : {Lnkasinum, Lckasinum, Lcyoyakunum})
        l->setFont(bold);

    Lhaita = foundation::place(new QLabel(central), 830, 6, 60, 18, QStringLiteral("Lhaita"));
    Lhaita->setToolTip(QStringLiteral("排他処理の状態を表示します。"));
    Lhaitawait = foundation::place(new QLabel(QStringLiteral("＊"), central), 892, 6, 16, 18,
                                   QStringLiteral("Lhaitawait"));
    Lhaitawait->hide();
    Lidhttp = foundation::place(new QLabel(QStringLiteral("◇"), central), 912, 6, 18, 18,
                                QStringLiteral("Lidhttp"));
    auto* close = foundation::button(central, QStringLiteral("閉じる"), QRect(932, 2, 68, 26),
                                     QStringLiteral("BBclose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* panel = foundation::place(new QFrame(central), 200, 28, 420, 24, QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    foundation::place(new QLabel(QStringLiteral("現在の予約引当数："), panel), 8, 3, 120, 18);
    Lchikiate = foundation::place(new QLabel(panel), 128, 3, 60, 18, QStringLiteral("Lchikiate"));
    foundation::place(new QLabel(QStringLiteral("現在の副本予約数："), panel), 210, 3, 120, 18);
    LyoyakunumH = foundation::place(new QLabel(panel), 330, 3, 60, 18, QStringLiteral("LyoyakunumH"));
}

void TMainForm::buildMenus()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("メニュー"));
    menu->menuAction()->setObjectName(QStringLiteral("N1"));
    QMenu* classes = menu->addMenu(QStringLiteral("生徒の組表示"));
    classes->menuAction()->setObjectName(QStringLiteral("N20"));
    // A QActionGroup is exclusive by default, so one of the three modes is checked at a time;
    // FormCreate() and N25Click() rely on it.
    auto* group = new QActionGroup(this);
    N21 = classes->addAction(QStringLiteral("そのまま表示（組番号 [＋クラス名] ）"), this,
                             &TMainForm::N21Click);
    N21->setObjectName(QStringLiteral("N21"));
    N21->setStatusTip(QStringLiteral("組表示を、生徒データに登録されているデータそのままで表示します。"));
    N22 = classes->addAction(QStringLiteral("クラス名のみ"), this, &TMainForm::N22Click);
    N22->setObjectName(QStringLiteral("N22"));
    N23 = classes->addAction(QStringLiteral("組番号のみ"), this, &TMainForm::N23Click);
    N23->setObjectName(QStringLiteral("N23"));
    for (QAction* a : {N21, N22, N23}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    // Sets the mark only: setChecked() does not emit triggered, so no mode change and no scan
    // starts here.
    N21->setChecked(true);
    classes->addSeparator()->setObjectName(QStringLiteral("N24"));
    classes->addAction(QStringLiteral("設定を保存する"), this, &TMainForm::N25Click)
        ->setObjectName(QStringLiteral("N25"));
    menu->addSeparator()->setObjectName(QStringLiteral("N19"));
    QAction* n10 = menu->addAction(QStringLiteral("*カウンター"), this, &TMainForm::N10Click);
    n10->setObjectName(QStringLiteral("N10"));
    n10->setStatusTip(QStringLiteral("｛貸出状況｝メニューを終了して、｛カウンター｝メニューを起動します。資"
                                     "料の貸し出しや返却を行います。"));
    QAction* n15 = menu->addAction(QStringLiteral("*相互貸借"), this, &TMainForm::N15Click);
    n15->setObjectName(QStringLiteral("N15"));
    n15->setStatusTip(QStringLiteral("｛貸出状況｝メニューを終了して、｛相互貸借｝メニューを起動します。"
                                     "他館の資料を受け入れたり、貸出・返却を行います。"));
    QAction* n11 = menu->addAction(QStringLiteral("*利用者管理"), this, &TMainForm::N11Click);
    n11->setObjectName(QStringLiteral("N11"));
    n11->setStatusTip(QStringLiteral("｛貸出状況｝メニューを終了して、｛利用者管理｝メニューを起動します。利"
                                     "用者の登録や変更を行います。"));
    menu->addSeparator()->setObjectName(QStringLiteral("N12"));
    N13 = menu->addAction(QStringLiteral("紛失精算"), this, &TMainForm::N13Click);
    N13->setObjectName(QStringLiteral("N13"));
    // Stays off until a click on the per-patron tab; PCkasidasiChange() switches it.
    N13->setEnabled(false);
    menu->addSeparator()->setObjectName(QStringLiteral("N14"));
    menu->addAction(QStringLiteral("このメニューを終了する"), this, &TMainForm::N3Click)
        ->setObjectName(QStringLiteral("N3"));

    QAction* n9 = menuBar()->addAction(QStringLiteral("一括返却"), this, &TMainForm::N9Click);
    n9->setObjectName(QStringLiteral("N9"));
    N8 = menuBar()->addAction(QStringLiteral("一覧出力"), this, &TMainForm::N8Click);
    N8->setObjectName(QStringLiteral("N8"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
    help->menuAction()->setObjectName(QStringLiteral("N2"));
    N4 = help->addAction(QStringLiteral("このメニューのマニュアルを参照"), this,
                         [] { foundation::OpenManual(); });
    N4->setObjectName(QStringLiteral("N4"));
    help->addAction(QStringLiteral("このメニューの最新版をダウンロードする"), this,
                    [this] { foundation::DownloadLatestVersion([this] { close(); }); })
        ->setObjectName(QStringLiteral("N7"));
    QMenu* layout = help->addMenu(QStringLiteral("起動時のウィンドウ表示"));
    layout->menuAction()->setObjectName(QStringLiteral("N16"));
    // Without a keeper the submenu stays empty, and no callback is set.
    if (foundation::WindowLayoutKeeper* keeper = frame().keeper()) {
        layout
            ->addAction(QStringLiteral("オリジナルに戻す"), keeper,
                        [keeper] { keeper->ResetWindowSettings(); })
            ->setObjectName(QStringLiteral("N17"));
        QAction* saveAtExit = layout->addAction(QStringLiteral("終了時の状態を保存"), keeper,
                                                [keeper] { keeper->SaveWindowSettingsAtExit(); });
        saveAtExit->setObjectName(QStringLiteral("N18"));
        saveAtExit->setCheckable(true);
        foundation::layoutState().onCheckMark = [saveAtExit](bool on) { saveAtExit->setChecked(on); };
        // Qt flips a checkable action by itself on a click. This slot is connected after the one
        // that calls the keeper, so it runs second and sets the mark back to what the layout state
        // says.
        connect(saveAtExit, &QAction::triggered, saveAtExit,
                [saveAtExit] { saveAtExit->setChecked(foundation::layoutState().checkMark); });
    }
    help->addSeparator()->setObjectName(QStringLiteral("N6"));
    help->addAction(QStringLiteral("バージョン情報"), this, [] { foundation::ShowVersionInfo(); })
        ->setObjectName(QStringLiteral("N5"));
}

// ---- start-up ----

void TMainForm::FormCreate(const QStringList& arguments)
{
    foundation::StartHooks hooks;
    // Dates and folders are prepared before the Terminal step, and the results stay in the run's
    // context for the scan and the labels.
    hooks.before = [this](foundation::StartStep step) {
        if (step == foundation::StartStep::Terminal) {
            m_run.context.dates = InitDates();
            PrepareLendingFolders(m_run.context);
        }
        return foundation::StepAction::Continue;
    };
    hooks.after = [this](foundation::StartStep step, int) {
        if (step == foundation::StartStep::School) {
            // Read after the School step, so the action checked matches the loaded mode before the
            // first scan. setChecked() triggers nothing, and a mode other than the two named falls
            // to N21.
            m_run.context.classDisplayMode = LoadClassDisplayMode();
            (m_run.context.classDisplayMode == ClassNameOnly     ? N22
             : m_run.context.classDisplayMode == ClassNumberOnly ? N23
                                                                 : N21)
                ->setChecked(true);
        } else if (step == foundation::StartStep::System && foundation::session().system.localManual) {
            N4->setText(QLatin1Char('*') + N4->text());
        }
        return foundation::StepAction::Continue;
    };
    // afterStart() reads the session and the dates, so it runs only when the start came through;
    // the layout is loaded in either case.
    if (frame().start(arguments, hooks) == foundation::StartOutcome::Running) afterStart();
    frame().loadLayout();
}

void TMainForm::afterStart()
{
    const foundation::Session& s = foundation::session();
    for (QLabel* area : std::as_const(m_touchAreas))
        area->setVisible(s.terminal.touchMode == 1);
    Ltyear->setText(QString::number(m_run.context.dates.year));
    Ltmonth->setText(QString::number(m_run.context.dates.month));
    Ltday->setText(QString::number(m_run.context.dates.day));

    QStringList materials;
    // Only a missing file gets the message; whatever LoadMaterialKinds() left in the list goes
    // into the box in every case.
    if (LoadMaterialKinds(materials) == MaterialKindsRead::NoFile)
        Prompter::current().showMessage(
            QStringLiteral("資料区分データが見つかりませんでした！\n全資料を対象とします。"));
    m_loanTab->setMaterials(materials);
    m_run.context.classes.numbers = s.classes.numbers;
    m_run.context.classes.names = s.classes.names;
    ReadCollectionLimits(m_run.context.limits);
    m_inspectionTab->showLimits(m_run.context.limits);
    // One list serves both tabs, so a group has the same index in the list given to either.
    const QStringList groups = patronGroupItems(s.school.patronKinds);
    m_loanTab->setPatronGroups(groups);
    m_patronTab->setPatronGroups(groups);
}

void TMainForm::FormActivate()
{
    // After a start that did not come through, activations are ignored and nothing is scanned.
    if (!frame().started()) return;
    // The first activation alone scans and fills the grids; m_activated is set once that is done,
    // and later ones just reset the boxes, the sort order and the lock text below.
    if (!m_activated) {
        Psyuukeityuu->show();
        Psyuukeityuu->raise();
        // The scan below blocks the event loop, so the notice has to be painted at once; a queued
        // update() would show too late.
        repaint();
        const StatsRead statsRead = m_run.checkStats(0);
        // The heading totals show the group count of these files, so the list is read before the
        // scan asks for HeadingTotals.
        ListReservationFiles(m_run.reservationFiles);
        m_run.rescan(LendingRun::ScannedRows | LendingRun::LoanRows | LendingRun::HeadingTotals |
                         LendingRun::PatronGrid,
                     statsRead);
        {
            const QSignalBlocker block(PCkasidasi);
            PCkasidasi->setCurrentIndex(TSkasidasi);
        }
        m_inspectionTab->fillBoxes();
        m_inspectionTab->ClearInspectionPanel();
        Psyuukeityuu->hide();
        m_activated = true;
        if (m_run.store.stats.corrected) {
            m_correction->fillCorrectionPanel();
            m_correction->show();
            m_correction->raise();
        }
        // ReservationLists was left out of the scan above and follows once the notice is gone.
        m_run.refresh(LendingRun::ReservationLists);
    }
    for (QComboBox* combo : m_loanTab->boxes() + m_patronTab->boxes()) {
        // With the signals blocked no handler of a box runs, so this starts no filtering. An empty
        // box takes -1, Qt's index for no item.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
    m_loanTab->setAscending();
    const int level = foundation::session().system.exclusiveLevel;
    Lhaita->setText(level == 1   ? QStringLiteral("排他無効")
                    : level == 2 ? QStringLiteral("自動排他")
                    : level == 3 ? QStringLiteral("排他有効")
                                 : QString());
    Lhaita->setVisible(level >= 1 && level <= 3);
}

void TMainForm::wireParts()
{
    connect(m_loanTab, &LoanTab::tickedChanged, m_bulkReturn, &BulkReturnPanel::enableReturn);
    connect(m_loanTab, &LoanTab::remindersPrinted, m_patronList, &QWidget::hide);
    connect(m_patronTab, &PatronTab::rebuilt, m_loanTab, &LoanTab::repaintRows);
    connect(m_reservationTab, &ReservationTab::recordPanelsCleared, m_inspectionTab,
            &InspectionTab::ClearInspectionPanel);
    connect(m_bulkReturn, &BulkReturnPanel::openChanged, m_loanTab, &LoanTab::setReturning);
    connect(m_bulkReturn, &BulkReturnPanel::ticksChanged, m_loanTab, &LoanTab::repaintRows);
    connect(m_bulkReturn, &BulkReturnPanel::returnEnded, m_loanTab, &LoanTab::showLoanRows);
    // The panel hands over a pointer and the slot fills the struct behind it, so the connection
    // must stay direct: a queued one would write only after the emitting call had gone on.
    connect(m_loanList, &LoanListPanel::descriptionRequired, this, [this](ListReportInput* in) {
        in->yearLoans = Lnkasinum->text();
        in->itemsLent = Lckasinum->text();
        in->reservations = Lcyoyakunum->text();
        m_loanTab->describeFilter(*in);
    });

    // What each change makes stale; the run refreshes it in its one order.
    connect(m_loanTab, &LoanTab::reservedShownChanged, this,
            [this] { m_run.rescan(LendingRun::ScannedRows | LendingRun::LoanRows); });
    // LoanRows is not asked for here; returnEnded, wired above, is what calls showLoanRows().
    // statsRead comes from the panel and helps decide what the heading shows.
    connect(m_bulkReturn, &BulkReturnPanel::loansReturned, this, [this](StatsRead statsRead) {
        m_run.rescan(LendingRun::ScannedRows | LendingRun::HeadingTotals | LendingRun::ReservationCounts |
                         LendingRun::PatronGrid,
                     statsRead);
    });
    connect(m_reservationTab, &ReservationTab::reservationsChanged, this,
            [this] { m_run.rescan(LendingRun::ReservationLists); });

    connect(&m_run, &LendingRun::scanned, m_correction, &CorrectionPanel::showScanCounts);
    // The one place where a view name becomes an update. A view added to LendingRun needs a case
    // here as well as its entry in kViewOrder.
    connect(&m_run, &LendingRun::stale, this, [this](LendingRun::View view, StatsRead statsRead) {
        switch (view) {
        case LendingRun::ScannedRows:
            ShowScannedRows(m_run.store, m_run.grid);
            break;
        case LendingRun::LoanRows:
            m_loanTab->showLoanRows();
            break;
        case LendingRun::HeadingTotals:
            fillHeadingTotals(statsRead);
            break;
        case LendingRun::ReservationCounts:
            m_reservationTab->showReservationCounts();
            break;
        case LendingRun::PatronGrid:
            m_patronTab->rebuildPatronGrid();
            break;
        case LendingRun::ReservationLists:
            m_reservationTab->fillReservationLists();
            break;
        }
    });
}

void TMainForm::fillHeadingTotals(StatsRead statsRead)
{
    // Counts of a record read short are not shown as zeros: the labels keep what they showed,
    // unless the scan since then read the record whole.
    if (statsRead != StatsRead::Short || m_run.store.stats.readStatus == StatsRead::Ok) {
        Lnkasinum->setText(QString::number(m_run.stats.yearLoans));
        Lckasinum->setText(QString::number(m_run.stats.itemsLent));
        Lcyoyakunum->setText(QString::number(m_run.stats.reservations));
    }
    // These two come from the scan and the reservation file list and not from the statistics
    // record, so they are set even when that was read short.
    Lchikiate->setText(QString::number(m_run.store.allocations));
    LyoyakunumH->setText(QString::number(m_run.reservationFiles.groupCount));
}

bool TMainForm::FormCloseQuery()
{
    frame().close();
    return true;
}

void TMainForm::N3Click()
{
    close();
}

// ---- menu panels ----

void TMainForm::N9Click()
{
    // Opening and closing both start from a grid without ticks, so a tick set before the panel
    // opened cannot slip past the checks that SGdataClick() makes while returning.
    for (LoanGridRow& row : m_run.grid.rows)
        row.ticked = false;
    m_loanTab->repaintRows();
    m_loanTab->hideTickedButtons();
    // hideTickedButtons() sends no tickedChanged, so the panel has to be told here that nothing is
    // ticked.
    m_bulkReturn->enableReturn(false);
    if (!m_bulkReturn->isHidden()) {
        m_bulkReturn->hide();
        return;
    }
    {
        // The panel works with ticks in the loan grid, so that page comes to the front;
        // PCkasidasiChange() is not called, so no scan runs.
        const QSignalBlocker block(PCkasidasi);
        PCkasidasi->setCurrentIndex(TSkasidasi);
    }
    m_bulkReturn->show();
    m_bulkReturn->raise();
}

void TMainForm::N8Click()
{
    // Two pages have an output panel; on the others the pointer is null and the click does
    // nothing.
    QFrame* panel = PCkasidasi->currentIndex() == TSkasidasi ? static_cast<QFrame*>(m_loanList)
                    : PCkasidasi->currentIndex() == TSkozin  ? m_patronList
                                                             : nullptr;
    if (!panel) return;
    panel->setVisible(panel->isHidden());
    if (!panel->isHidden()) panel->raise();
}

void TMainForm::N13Click()
{
    // Made at the first use and kept for later ones, with this window as its parent. The rows,
    // store, groups and dates are handed over anew on each call.
    if (!m_settlement) m_settlement = new TSeisanDialog(this);
    m_settlement->ShowFor(m_run.patronRows, m_run.store,
                          patronGroupItems(foundation::session().school.patronKinds), m_run.context.dates);
}

// ---- class display ----

void TMainForm::setClassDisplayMode(int mode)
{
    // The mode goes into the context first, because the scan is given that context. No view is
    // asked for, so scanned() goes out and no stale().
    m_run.context.classDisplayMode = mode;
    m_run.rescan();
}

void TMainForm::N21Click()
{
    setClassDisplayMode(ClassAsStored);
}

void TMainForm::N22Click()
{
    setClassDisplayMode(ClassNameOnly);
}

void TMainForm::N23Click()
{
    setClassDisplayMode(ClassNumberOnly);
}

void TMainForm::N25Click()
{
    // Taken from the check marks and not from the context; with neither N22 nor N23 checked it is
    // ClassAsStored.
    const int mode = N22->isChecked() ? ClassNameOnly : N23->isChecked() ? ClassNumberOnly : ClassAsStored;
    if (SaveClassDisplayMode(mode))
        Prompter::current().showMessage(QStringLiteral("設定を保存しました。"));
    else
        Prompter::current().showMessage(QStringLiteral("設定を保存できませんでした！"));
}

// ---- hand-overs ----

namespace {

// A hand-over to another program of the suite in this one's place.
void handOver(const QString& program, const QString& argument, const QString& endEvent,
              const QString& callEvent)
{
    // A program that does not start is said: this one goes on; its running-list line stays removed.
    std::ignore = foundation::HandOverToProgram(program, argument, endEvent, callEvent);
}

} // namespace

void TMainForm::N11Click()
{
    handOver(QStringLiteral("lv41user.exe"), QStringLiteral("33"), QStringLiteral("108"),
             QStringLiteral("109"));
}

void TMainForm::N10Click()
{
    handOver(QStringLiteral("lv41counter.exe"), QStringLiteral("30"), QStringLiteral("110"),
             QStringLiteral("111"));
}

void TMainForm::N15Click()
{
    handOver(QStringLiteral("lv41sougo.exe"), QStringLiteral("35"), QStringLiteral("112"),
             QStringLiteral("113"));
}

// ---- tabs ----

void TMainForm::PCkasidasiChange(int tab)
{
    // A click on another tab puts the correction panel away, whichever page comes.
    m_correction->hide();
    switch (tab) {
    case TSkasidasi:
        N13->setEnabled(false);
        N8->setEnabled(true);
        // LoanRows is not asked for: filterLoans() right after refills the grid from the new scan
        // by the filter and sort in force and shows it. In the other order the grid would be
        // filled from the old scan.
        m_run.rescan(LendingRun::PatronGrid);
        m_loanTab->filterLoans();
        break;
    case TSkozin:
        // No scan here: the per-patron grid stands as the last request for PatronGrid rebuilt it,
        // and only the menu actions change.
        N13->setEnabled(true);
        N8->setEnabled(true);
        break;
    case TSyoyaku:
        N13->setEnabled(false);
        N8->setEnabled(false);
        m_reservationTab->enterReservationTab();
        break;
    case TSkensa:
        N13->setEnabled(false);
        // The warning comes before enterInspectionTab() clears the panel and chooses the range.
        Prompter::current().showMessage(
            QStringLiteral("このタブページでの操作は、Dorvaデータについての深い知識が必要です。"
                           "不用意にデータを変更すると、状況はもっと悪くなる場合があります。"));
        N8->setEnabled(false);
        m_inspectionTab->enterInspectionTab();
        break;
    default:
        break;
    }
}

void TMainForm::PCkasidasiGesture(int gesture)
{
    // Indexed by the page in front, from 0 in the order of the tabs. Right goes through the loan,
    // per-patron and reservation pages and round again, left the other way; from the inspection
    // page they lead to the loan and the reservation page, and no gesture leads to it.
    static const int right[] = {TSkozin, TSyoyaku, TSkasidasi, TSkasidasi};
    static const int left[] = {TSyoyaku, TSkasidasi, TSkozin, TSyoyaku};
    // An index of -1, from a tab widget without a current page, is taken as 0 so that the tables
    // are not read out of range.
    const int from = qBound(0, PCkasidasi->currentIndex(), 3);
    const int to = gesture == foundation::GestureRight ? right[from] : left[from];
    // PCkasidasiChange() is not called, so the scan, the switching of N8 and N13, and the warning
    // belong to clicks alone.
    const QSignalBlocker block(PCkasidasi);
    PCkasidasi->setCurrentIndex(to);
}

foundation::GridSteps TMainForm::gestureSteps() const
{
    switch (PCkasidasi->currentIndex()) {
    case TSkozin: // rows from the first data row (grid row 1)
        return gridSteps(5, 5, 0, 147, 17, 0, 1992);
    case TSkensa: // its label column and number row scroll with it, so the range starts at 0
        // Rows and columns count from 0, so the last index is one less than the count.
        return gridSteps(10, 10, 0, kInspectionColumns - 1, 20, 0, kInspectionRows - 1);
    default: // the loan grid, rows from the first data row
        return gridSteps(10, 4, 0, 15, 20, 0, 4989);
    }
}

void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical)
{
    // The factors are applied to the records taken in the constructor; the reservation page has
    // none.
    for (const GridDesign* d : {&m_loanDesign, &m_patronDesign, &m_inspectionDesign})
        d->rescale(horizontal, vertical);
}

} // namespace lending
