/*
 * Builds the main window in code, runs the start sequence and links the widgets to the objects
 * that do the work. A click on the preparation panel passes the widget's text or check state to
 * m_panel, which calculates, and showPanelState() or showRequiredSpace() writes the results back.
 * School, barcode format, last number and drive slots live in m_state, which the results and
 * details dialogs share by reference. The order of construction matters: widgets first, then the
 * start sequence that fills them, then the dialogs.
 */
#include "stocktaking/forms/main_form.h"

#include "foundation/features/main_form_features.h"
#include "foundation/forms/build_history_panel.h"
#include "foundation/forms/draggable.h"
#include "foundation/forms/help_dialog.h"
#include "foundation/forms/main_form_features.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/forms/throttled_progress.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/frame/start_sequence.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/web/web_links.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "stocktaking/forms/details_dialog.h"
#include "stocktaking/forms/results_dialog.h"
#include "stocktaking/management_start.h"
#include "stocktaking_run/forms/scan_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <optional>
#include <tuple>

namespace stocktaking {

using foundation::BusyCursor;
using foundation::button;
using foundation::edit;
using foundation::fixedLabel;
using foundation::place;
using foundation::raisedPanel;
using foundation::richLink;

namespace {

// The rectangles given in buildWindow() are measured in this area. Panel1 ends at 8 + 704 = 712
// and the close button at 610 + 96 = 706, both inside the width of 720.
constexpr int kDesignWidth = 720;
constexpr int kDesignHeight = 560;

const char kExplanation[] =
    "１．＜作業メディアの作成準備＞ボタンで蔵書を調べます。\n"
    "２．範囲を限る時は＜点検範囲を指定する＞にチェックし、番号を入れて＜再集計＞します。\n"
    "３．作業ドライブを選び、＜作業データ作成＞で点検作業メディアを作ります。\n"
    "４．作業メディアで書架の資料を点検します（点検実行メニュー、またはこの画面で点検）。\n"
    "５．＜点検結果の処理＞で集計し、前回の結果と照合します。\n"
    "６．不明・発見の状態を書誌に記録します。\n\n"
    "※点検の前に｛蔵書管理データ再構成｝を実行して、蔵書データを最新にして下さい。";

} // namespace

// buildWindow() has to come before FormCreate(), whose hooks write to m_systemPath and m_manual.
// The dialogs are created even when the start sequence ends early, because FormCreate() returns
// normally in that case too.
TMainForm::TMainForm(const QStringList& arguments, QWidget* parent) : foundation::MainFormBase(parent)
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("WinDorvaV4.1  蔵書点検"));
    buildWindow();
    foundation::resizeClientArea(this, {kDesignWidth, kDesignHeight});
    frame().enableResizeKit();
    frame().enableGestures();
    FormCreate(arguments);
    // The program's other forms, created after the main window's start.
    m_runDialog = new stocktaking_run::TTenkenDialog(stocktaking_run::RunVariant::Management, this);
    // Read after FormCreate(), which starts the slots, so the scan dialog gets the letter they
    // hold by then. Later choices reach it as text from CBdriveClick().
    m_runDialog->setDefaultDrive(m_state.slots.letter(MainSlot), m_state.slots.noDriveA());
    m_results = new TKekkaDialog(m_state, this);
    m_details = new TSyousaiDialog(m_state, this);
    // The results dialog is given the same details dialog that N10Click() opens, so both routes
    // work on one object and its lists.
    m_results->setDetailsDialog(m_details);
    m_help = new foundation::THelpDialog(this);
}

// The dialogs are children of this window, and Qt deletes children in the base class destructor,
// after members such as m_state are gone. A dialog's destructor must therefore not use the state
// it refers to.
TMainForm::~TMainForm() = default;

// ---- building the window ----

void TMainForm::buildWindow()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("SBhelp"));

    fixedLabel(central, QStringLiteral("作業ドライブ："), QRect(12, 10, 90, 22));
    m_drive = place(new QComboBox(central), 100, 10, 70, 22, QStringLiteral("CBdrive"));
    // Has to be editable: BchdriveClick() puts the former text back with setEditText(), even if
    // that drive is no longer in the list.
    m_drive->setEditable(true);
    // activated comes from a choice by the user, not from a change made in code, so refilling the
    // list does not run CBdriveClick().
    connect(m_drive, &QComboBox::activated, this, &TMainForm::CBdriveClick);
    auto* refill = button(central, QStringLiteral("更新"), QRect(176, 9, 50, 24), QStringLiteral("Bchdrive"));
    refill->setStatusTip(
        QStringLiteral("接続ドライブを検査してドライブリストを更新します。メニュー起動後にUSBメモリー"
                       "を差し込んだ時などにクリックしてください。"));
    connect(refill, &QPushButton::clicked, this, &TMainForm::BchdriveClick);
    fixedLabel(central, QStringLiteral("ドライブ空き容量："), QRect(240, 10, 120, 22));
    m_free = fixedLabel(central, QString(), QRect(360, 10, 60, 22), QStringLiteral("Laki"));
    m_free->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_unit = fixedLabel(central, QString(), QRect(424, 10, 30, 22), QStringLiteral("Ltani"));
    m_exclusion = fixedLabel(central, QString(), QRect(560, 10, 70, 22), QStringLiteral("Lhaita"));
    m_exclusion->hide();
    m_webMark = fixedLabel(central, QStringLiteral("◇"), QRect(690, 10, 20, 22), QStringLiteral("Lidhttp"));
    m_systemPath = fixedLabel(central, QString(), QRect(0, 0, 10, 10), QStringLiteral("Lsyspath"));
    // Never shown by this code; the label just holds the path that the start hook in FormCreate()
    // puts into it.
    m_systemPath->hide();

    auto* explain =
        richLink(central, QStringLiteral("蔵書点検の手順についての説明は、ここをクリックして下さい。"),
                 QRect(12, 38, 420, 20), QStringLiteral("Label1"));
    connect(explain, &QLabel::linkActivated, this, &TMainForm::Label1Click);
    // The wording is taken from the session once, before the start sequence runs. FormActivate()
    // later decides only whether the label is visible.
    m_exclusionNotice = fixedLabel(central, foundation::session().profile.exclusiveNotice,
                                   QRect(12, 476, 500, 20), QStringLiteral("Lhaitaexp"));
    foundation::inDesignColour(m_exclusionNotice, QStringLiteral("color: #c00000;"));
    m_exclusionNotice->hide();

    buildPreparationPanel(central);

    auto* close =
        button(central, QStringLiteral("閉じる"), QRect(610, 470, 96, 30), QStringLiteral("BBclose"));
    connect(close, &QPushButton::clicked, this, &TMainForm::BBcloseClick);

    // Created after Panel1, so that this panel and the history panel lie above it where they
    // overlap; Qt stacks later siblings on top.
    buildExplanationPanel(central);
    m_history = place(new foundation::BuildHistoryPanel(central), 120, 80, 480, 360);
    // Must follow the creation of m_history, which the menu connects to as a receiver.
    buildMenus();
    frame().setWebMark(m_webMark);
}

// Lays out the survey figures, the range fields, the block list and the creation controls. The
// figures start as "0" and the range fields and create button start disabled; showPanelState()
// sets them from m_panel after each action.
void TMainForm::buildPreparationPanel(QWidget* parent)
{
    QFrame* p = raisedPanel(parent, QStringLiteral("Panel1"), QRect(8, 64, 704, 400));
    auto* survey =
        button(p, QStringLiteral("作業メディアの作成準備を行うには、最初にここをクリックして下さい。"),
               QRect(12, 10, 520, 32), QStringLiteral("Bcheck"));
    connect(survey, &QPushButton::clicked, this, &TMainForm::BcheckClick);

    const int lx = 16, vx = 176;
    fixedLabel(p, QStringLiteral("登録最終番号："), QRect(lx, 54, 150, 20));
    m_lastNumber = fixedLabel(p, QStringLiteral("0"), QRect(vx, 54, 80, 20), QStringLiteral("Lzmax"));
    fixedLabel(p, QStringLiteral("登録資料数："), QRect(lx, 78, 150, 20));
    m_registered = fixedLabel(p, QStringLiteral("0"), QRect(vx, 78, 80, 20), QStringLiteral("Ltourokunum"));
    fixedLabel(p, QStringLiteral("点検対象数："), QRect(lx, 102, 150, 20));
    m_toCheck = fixedLabel(p, QStringLiteral("0"), QRect(vx, 102, 80, 20), QStringLiteral("Ltenkennum"));
    fixedLabel(p, QStringLiteral("貸出中資料数："), QRect(lx, 126, 150, 20));
    m_onLoan = fixedLabel(p, QStringLiteral("0"), QRect(vx, 126, 80, 20), QStringLiteral("Lkasidasinum"));
    for (QLabel* l : {m_lastNumber, m_registered, m_toCheck, m_onLoan})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_range = place(new QCheckBox(QStringLiteral("点検範囲を指定する"), p), lx, 160, 200, 22,
                    QStringLiteral("CBhani"));
    connect(m_range, &QCheckBox::clicked, this, &TMainForm::CBhaniClick);
    m_startLabel =
        fixedLabel(p, QStringLiteral("開始番号："), QRect(lx + 16, 188, 80, 22), QStringLiteral("Lstart"));
    m_start = edit(p, QStringLiteral("Estartnum"), QRect(lx + 96, 188, 80, 22));
    m_endLabel =
        fixedLabel(p, QStringLiteral("終了番号："), QRect(lx + 16, 216, 80, 22), QStringLiteral("Lend"));
    m_end = edit(p, QStringLiteral("Eendnum"), QRect(lx + 96, 216, 80, 22));
    m_sum = button(p, QStringLiteral("再集計"), QRect(lx + 190, 200, 70, 28), QStringLiteral("Bsum"));
    connect(m_sum, &QPushButton::clicked, this, &TMainForm::BsumClick);
    // The casts give the braced list a single element type, which the loop needs because labels,
    // edits and a button are mixed.
    for (QWidget* w :
         {static_cast<QWidget*>(m_startLabel), static_cast<QWidget*>(m_start),
          static_cast<QWidget*>(m_endLabel), static_cast<QWidget*>(m_end), static_cast<QWidget*>(m_sum)})
        w->setEnabled(false);
    // Two filters sit on each field: this window for focus changes and m_enter for the Enter key.
    // Qt asks the one installed last first, so m_enter sees each event before eventFilter() does
    // and must let focus events through.
    m_start->installEventFilter(this);
    m_end->installEventFilter(this);
    m_enter = new foundation::FocusNextOnEnter(this);
    // Enter leads from the start number to the end number and on to the sum button. Each move
    // takes the focus away from a field, which also runs its Exit method.
    m_enter->addPair(m_start, m_end);
    m_enter->addPair(m_end, m_sum);
    m_start->installEventFilter(m_enter);
    m_end->installEventFilter(m_enter);

    fixedLabel(p, QStringLiteral("点検ブロック："), QRect(300, 54, 100, 20));
    m_blocks = place(new QListWidget(p), 300, 76, 100, 170, QStringLiteral("LBzentory"));
    fixedLabel(p, QStringLiteral("ブロック数："), QRect(300, 252, 80, 20));
    m_blockCount = fixedLabel(p, QStringLiteral("0"), QRect(380, 252, 40, 20), QStringLiteral("Lzfcount"));

    fixedLabel(p, QStringLiteral("必要容量："), QRect(430, 54, 80, 20));
    m_space = fixedLabel(p, QStringLiteral("0"), QRect(510, 54, 70, 20), QStringLiteral("Ldisk"));
    m_space->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fixedLabel(p, QStringLiteral("ＫＢ"), QRect(584, 54, 30, 20));
    m_copy = place(new QCheckBox(QStringLiteral("点検実行メニューをコピーする"), p), 430, 80, 250, 22,
                   QStringLiteral("CBcopyfile"));
    // setChecked() does not emit clicked, so m_panel is not told of this default. Its own initial
    // state has to agree with the ticked box, or the required space would be wrong until the first
    // click.
    m_copy->setChecked(true);
    connect(m_copy, &QCheckBox::clicked, this, &TMainForm::CBcopyfileClick);

    fixedLabel(p, QStringLiteral("学校番号："), QRect(430, 120, 80, 20));
    m_schoolNumber =
        fixedLabel(p, m_state.schoolNumber, QRect(510, 120, 180, 20), QStringLiteral("Lschoolnum"));
    fixedLabel(p, QStringLiteral("学校名："), QRect(430, 144, 80, 20));
    m_schoolName = fixedLabel(p, m_state.schoolName, QRect(510, 144, 180, 20), QStringLiteral("Lschoolname"));
    fixedLabel(p, QStringLiteral("バーコード："), QRect(430, 168, 80, 20));
    m_bookFormat = fixedLabel(p, m_state.bookFormatText, QRect(510, 168, 180, 20), QStringLiteral("Lbkbar"));

    m_create = button(p, QStringLiteral("作業データ作成"), QRect(430, 300, 150, 36), QStringLiteral("BBok"));
    m_create->setEnabled(false);
    connect(m_create, &QPushButton::clicked, this, &TMainForm::BBokClick);
    m_recording = fixedLabel(p, QStringLiteral("データ記録中です・・・"), QRect(430, 342, 200, 20),
                             QStringLiteral("Lkiroku"));
    m_recording->hide();
    m_progress = place(new QProgressBar(p), 16, 368, 672, 16, QStringLiteral("PBdata"));
    m_progress->setTextVisible(false);
    m_progress->hide();
}

// Starts hidden; Label1Click() toggles it and LpcloseClick() hides it. The dragger lets the user
// move it off the controls it covers.
void TMainForm::buildExplanationPanel(QWidget* parent)
{
    m_explanation = raisedPanel(parent, QStringLiteral("Psetumei"), QRect(161, 64, 540, 300));
    fixedLabel(m_explanation, QString::fromUtf8(kExplanation), QRect(12, 8, 516, 220))->setWordWrap(true);
    auto* call = button(m_explanation, QStringLiteral("｛蔵書管理データ再構成｝を起動"),
                        QRect(12, 250, 240, 32), QStringLiteral("BcallZflag"));
    connect(call, &QPushButton::clicked, this, &TMainForm::N15Click);
    auto* close =
        richLink(m_explanation, QStringLiteral("閉じる"), QRect(480, 260, 50, 20), QStringLiteral("Lpclose"));
    connect(close, &QLabel::linkActivated, this, &TMainForm::LpcloseClick);
    m_explanation->hide();
    m_dragger = new foundation::PanelDragger(this);
    m_dragger->addPanel(m_explanation);
}

void TMainForm::buildMenus()
{
    // Returns the action so that the caller can connect it in the same statement. The object name
    // is read as Latin-1, so keep it ASCII.
    auto item = [this](QMenu* menu, const QString& caption, const char* name) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    QMenu* n1 = menuBar()->addMenu(QStringLiteral("メニュー"));
    n1->setObjectName(QStringLiteral("N1"));
    connect(item(n1, QStringLiteral("この画面で点検を実行"), "N6"), &QAction::triggered, this,
            &TMainForm::N6Click);
    connect(item(n1, QStringLiteral("点検結果の処理"), "N7"), &QAction::triggered, this, &TMainForm::N7Click);
    connect(item(n1, QStringLiteral("点検データの詳細"), "N10"), &QAction::triggered, this,
            &TMainForm::N10Click);
    n1->addSeparator();
    QAction* n15 = item(n1, QStringLiteral("*｛蔵書管理データ再構成｝を起動"), "N15");
    n15->setStatusTip(
        QStringLiteral("外部プログラム｛蔵書管理データ再構成｝を実行します。再構成を実行すると、"
                       "このメニューは再起動されます。"));
    connect(n15, &QAction::triggered, this, &TMainForm::N15Click);
    n1->addSeparator();
    // Goes to close() like the button on the window, so both ways out pass through the same close
    // event.
    connect(item(n1, QStringLiteral("このメニューを終了する"), "N8"), &QAction::triggered, this,
            &QWidget::close);

    QMenu* n2 = menuBar()->addMenu(QStringLiteral("ヘルプ"));
    n2->setObjectName(QStringLiteral("N2"));
    connect(item(n2, QStringLiteral("このメニューについて"), "N3"), &QAction::triggered, this,
            [this] { m_help->show(); });
    // Kept as a member because the start hook puts "*" in front of its caption when the manual is
    // local. The menus must exist before the start sequence for that reason.
    m_manual = item(n2, QStringLiteral("このメニューのマニュアルを参照"), "WEB1");
    connect(m_manual, &QAction::triggered, this, [] { foundation::OpenManual(); });
    connect(item(n2, QStringLiteral("このメニューの最新版をダウンロードする"), "N9"), &QAction::triggered,
            this, [this] { foundation::DownloadLatestVersion([this] { close(); }); });
    QMenu* n11 = n2->addMenu(QStringLiteral("起動時のウィンドウ表示"));
    n11->setObjectName(QStringLiteral("N11"));
    foundation::WindowLayoutKeeper* keeper = frame().keeper();
    // Without a keeper the submenu stays empty. The name N12 goes to whatever action is last, so
    // it must be set straight after addMenuItems(); an entry added in between would take the name
    // instead.
    if (keeper) {
        keeper->addMenuItems(n11);
        keeper->saveAtExitAction()->setObjectName(QStringLiteral("N13"));
        n11->actions().last()->setObjectName(QStringLiteral("N12"));
    }
    n2->addSeparator()->setObjectName(QStringLiteral("N4"));
    connect(item(n2, QStringLiteral("このメニューの更新情報"), "N14"), &QAction::triggered, m_history,
            &foundation::BuildHistoryPanel::ShowBuildHistory);
    connect(item(n2, QStringLiteral("バージョン情報"), "N5"), &QAction::triggered, this,
            [] { foundation::ShowVersionInfo(); });
}

// ---- start-up and activation ----

void TMainForm::FormCreate(const QStringList& arguments)
{
    // The hooks run around the steps of the start sequence and answer Continue in every case, so
    // they never stop it themselves.
    foundation::StartHooks hooks;
    hooks.before = [this](foundation::StartStep step) {
        // Done before the Terminal step: the system path is shown to the window and the data
        // folders are made sure of.
        if (step == foundation::StartStep::Terminal) {
            m_systemPath->setText(foundation::session().systemPath);
            EnsureDataFolders();
        }
        return foundation::StepAction::Continue;
    };
    hooks.after = [this](foundation::StartStep step, int result) {
        const foundation::Session& s = foundation::session();
        // Each step overwrites the status of the one before, and the reading of the collection
        // limits below replaces it again.
        m_state.lastStatus = result;
        if (step == foundation::StartStep::School) {
            // An empty text in the session leaves the value m_state already had, so the labels
            // filled below fall back on that.
            if (!s.school.numberText.isEmpty()) m_state.schoolNumber = s.school.numberText;
            if (!s.school.name.isEmpty()) m_state.schoolName = s.school.name;
        } else if (step == foundation::StartStep::System) {
            if (!s.system.bookFormatText.isEmpty()) m_state.bookFormatText = s.system.bookFormatText;
            if (s.system.localManual) m_manual->setText(QLatin1Char('*') + m_manual->text());
        }
        return foundation::StepAction::Continue;
    };
    // Any outcome but Running leaves here: no limits are read, the drive list stays empty and
    // FormActivate() is not registered.
    if (frame().start(arguments, hooks) != foundation::StartOutcome::Running) return;

    // Fills m_state.lastNumber and returns a status, which is kept but does not stop the start;
    // the labels are set either way.
    m_state.lastStatus = int(ReadCollectionLimits(m_state.lastNumber));
    m_state.dateText = InitDateText(platform::Clock::current().today());
    m_schoolNumber->setText(m_state.schoolNumber);
    m_schoolName->setText(m_state.schoolName);
    m_bookFormat->setText(m_state.bookFormatText);
    m_lastNumber->setText(QString::number(m_state.lastNumber));
    // At this first filling the box has no text to keep, so it ends up with a list but no drive
    // chosen.
    BchdriveClick();
    m_state.slots.start();
    foundation::moveInDesign(m_explanation, {161, foundation::designGeometry(m_explanation).y()});
    frame().loadLayout();
    // Registered last, so that an activation does not run FormActivate() before the session has
    // been read.
    frame().onActivation([this] { FormActivate(); });
}

void TMainForm::FormActivate()
{
    // Read from the session at every call instead of from a copy, so the labels follow the current
    // settings. The notice has its own flag and does not depend on the level.
    const foundation::SystemSettings& sys = foundation::session().system;
    // Level 1 and 2 as this window names them; any other level hides the label.
    if (sys.exclusiveLevel == 1 || sys.exclusiveLevel == 2) {
        m_exclusion->setText(sys.exclusiveLevel == 1 ? QStringLiteral("自動排他")
                                                     : QStringLiteral("排他有効"));
        m_exclusion->show();
    } else {
        m_exclusion->hide();
    }
    m_exclusionNotice->setVisible(sys.exclusiveNoticeShown);
}

// ---- drive box ----

void TMainForm::CBdriveClick()
{
    const QString boxText = m_drive->currentText();
    // A text without a drive letter ends here with a message, and neither the slots nor the scan
    // dialog change.
    const QChar letter = platform::mappedDriveLetter(boxText);
    if (letter.isNull()) {
        foundation::Prompter::current().showMessage(
            QStringLiteral("ディスクを確認して再度ドライブを選んで下さい！"));
        return;
    }
    // The choice is recorded before the free space is read. A failed reading gives the message but
    // does not take the choice back.
    m_state.slots.mainDriveChosen(letter);
    m_runDialog->setDriveText(boxText);
    const std::optional<platform::DriveSpace> space = platform::driveFreeSpace(letter);
    if (!space) {
        foundation::Prompter::current().showMessage(
            QStringLiteral("ディスクを確認して再度ドライブを選んで下さい！"));
        return;
    }
    const FreeSpaceFigure figure = freeSpaceFigure(*space);
    m_free->setText(QString::number(figure.value));
    m_unit->setText(figure.unit);
}

void TMainForm::BchdriveClick()
{
    const QString current = m_drive->currentText();
    // Keeps the box silent towards its listeners while the list is emptied and refilled.
    const QSignalBlocker block(m_drive);
    m_drive->clear();
    m_drive->addItems(platform::driveListTexts());
    // Filling an empty box selects its first entry, so the selection is removed again. The former
    // text must be put back after this, because clearing the index also clears the edit field.
    m_drive->setCurrentIndex(-1);
    m_drive->setEditText(current);
}

// ---- preparation panel ----

void TMainForm::showRequiredSpace()
{
    // Separate from showPanelState() because the copy option changes this figure alone.
    m_space->setText(QString::number(m_panel.requiredSpaceKb()));
}

// Copies everything m_panel holds to the widgets, including both range fields. Typed text that was
// not passed on with setRangeTexts() beforehand is overwritten.
void TMainForm::showPanelState()
{
    m_lastNumber->setText(QString::number(m_state.lastNumber));
    m_registered->setText(QString::number(m_panel.registeredTotal()));
    m_toCheck->setText(QString::number(m_panel.itemsToCheck()));
    m_onLoan->setText(QString::number(m_panel.itemsOnLoan()));
    // Emptied first, so that repeated calls do not list the blocks twice.
    m_blocks->clear();
    for (int k : m_panel.blocks())
        m_blocks->addItem(QString::number(k));
    m_blockCount->setText(QString::number(m_panel.blocks().size()));
    m_start->setText(m_panel.startText());
    m_end->setText(m_panel.endText());
    const bool range = m_panel.rangeEnabled();
    m_startLabel->setEnabled(range);
    m_start->setEnabled(range);
    m_endLabel->setEnabled(range);
    m_end->setEnabled(range);
    // Needs both conditions: with the range box unticked the button stays disabled even if
    // sumEnabled() is true.
    m_sum->setEnabled(range && m_panel.sumEnabled());
    m_create->setEnabled(m_panel.createEnabled());
    showRequiredSpace();
}

void TMainForm::BcheckClick()
{
    BusyCursor busy;
    m_panel.BcheckClick();
    showPanelState();
}

void TMainForm::CBhaniClick()
{
    m_panel.CBhaniClick(m_range->isChecked());
    showPanelState();
}

// Runs on focus-in and touches just the button. A full showPanelState() would rewrite the field
// the user is about to edit.
void TMainForm::EstartnumEnter()
{
    m_panel.EstartnumEnter();
    m_sum->setEnabled(true);
}

void TMainForm::EendnumEnter()
{
    m_panel.EendnumEnter();
    m_sum->setEnabled(true);
}

// Hands over both texts first, so m_panel knows the current pair when it handles the start number.
// The field then shows what m_panel made of it.
void TMainForm::EstartnumExit()
{
    m_panel.setRangeTexts(m_start->text(), m_end->text());
    m_panel.EstartnumExit(m_start->text());
    m_start->setText(m_panel.startText());
}

// Mirrors EstartnumExit() for the end number; the start field is not rewritten.
void TMainForm::EendnumExit()
{
    m_panel.setRangeTexts(m_start->text(), m_end->text());
    m_panel.EendnumExit(m_end->text());
    m_end->setText(m_panel.endText());
}

void TMainForm::BsumClick()
{
    BusyCursor busy;
    // Passed on again here, so the sum uses what the fields show now, whether or not a focus
    // change came before the click.
    m_panel.setRangeTexts(m_start->text(), m_end->text());
    m_panel.BsumClick();
    showPanelState();
}

void TMainForm::CBcopyfileClick()
{
    m_panel.CBcopyfileClick(m_copy->isChecked());
    showRequiredSpace();
}

// Creates the work medium from the text in the drive box while the recording label shows. The
// button is disabled for the run, and showPanelState() enables it again if m_panel allows.
void TMainForm::BBokClick()
{
    m_recording->show();
    m_create->setEnabled(false);
    // Empty until start is called with the maximum, so a step or finish without a start does
    // nothing to it. The callbacks hold it by reference and must not be called after this method
    // has returned.
    std::optional<foundation::ThrottledProgress> bar;
    PreparationPanel::Progress progress;
    progress.start = [this, &bar](int maximum) {
        m_progress->setRange(0, maximum);
        m_progress->setValue(0);
        m_progress->show();
        bar.emplace(m_progress);
    };
    progress.step = [&bar] {
        if (bar) bar->advance();
    };
    progress.finish = [this, &bar] {
        // With a maximum of 40 the bar is set to 40 here, however many steps were reported, and is
        // then hidden.
        if (bar) bar->setValue(m_progress->maximum());
        m_progress->hide();
    };
    {
        // The inner block ends the busy cursor before the labels and the panel are updated.
        BusyCursor busy;
        m_panel.setRangeTexts(m_start->text(), m_end->text());
        // Every outcome of the creation has been said; the panel shows its state.
        std::ignore = m_panel.BBokClick(m_drive->currentText(), progress);
    }
    m_recording->hide();
    // Hides the bar also when the creation ended without calling finish.
    m_progress->hide();
    showPanelState();
}

// ---- menus and panels ----

void TMainForm::N6Click()
{
    // The dialog is prepared with the text of the drive box and then opened whatever the status
    // says; the status is only kept in m_state.
    m_state.lastStatus = int(m_runDialog->OpenFromMainWindow(m_drive->currentText()));
    m_runDialog->exec();
}

void TMainForm::N7Click()
{
    // exec() returns when the dialog is closed, so the main window is blocked meanwhile.
    m_results->exec();
}

void TMainForm::N10Click()
{
    m_details->exec();
}

// Reached from the menu and from the button on the explanation panel.
void TMainForm::N15Click()
{
    // A program that does not start is said and leaves this window as it was.
    std::ignore =
        foundation::ReplaceWithProgram(QStringLiteral("lv41ztksyuukei.exe"), QStringLiteral("56 zte"));
}

void TMainForm::Label1Click()
{
    m_explanation->setVisible(!m_explanation->isVisible());
    // Raised because the history panel was created later and would otherwise cover it.
    if (m_explanation->isVisible()) m_explanation->raise();
}

void TMainForm::LpcloseClick()
{
    m_explanation->hide();
}

void TMainForm::BBcloseClick()
{
    close();
}

// Turns focus changes of the two number fields into their Enter and Exit methods. It goes on to
// the base class in every case, so the fields still get their events. Qt also sends FocusOut when
// another window becomes active, so an Exit method can run without the user having moved to
// another field.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_start) EstartnumEnter();
        if (watched == m_end) EendnumEnter();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == m_start) EstartnumExit();
        if (watched == m_end) EendnumExit();
    }
    return foundation::MainFormBase::eventFilter(watched, event);
}

} // namespace stocktaking
