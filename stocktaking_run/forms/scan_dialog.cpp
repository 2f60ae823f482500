/*
 * Shows a stocktaking run and passes what the user does in it to m_session, which holds the state
 * of the run. The constructor builds the controls in code, and a show activates the session. A
 * handler calls the session, then refresh() redraws the controls from its state, and where the
 * call gave a Reaction, apply() clears the barcode edit and moves the focus as it says. That order
 * has to stay, since apply() looks at the enabled state that refresh() has just set. Closing by
 * any route ends in done().
 */
#include "stocktaking_run/forms/scan_dialog.h"

#include "foundation/forms/dialog_frame.h"
#include "foundation/forms/draggable.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/suite_fonts.h"
#include "foundation/forms/version_box.h"
#include "platform/drives.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>

#include <tuple>

namespace stocktaking_run {

using foundation::button;
using foundation::edit;
using foundation::enlargedFont;
using foundation::fixedLabel;
using foundation::place;
using foundation::raisedPanel;
using foundation::richLink;

namespace {

// Closed, the panel shows its first row alone, whose controls end at 27; the figures start at 40.
// The last note ends at 146, so 176 leaves them all in view.
constexpr int kInfoClosedHeight = 31;
constexpr int kInfoOpenHeight = 176;

// The index in both arrays is the category number given to the session and the index into
// keyLockBoxes(), so the names, the captions and the categories must keep one order.
const char* const kBoxNames[8] = {"CBkasi",      "CBheika",       "CBkyouka",  "CBzyoseki",
                                  "CBmitouroku", "CBkaritouroku", "CBhukuhon", "CBother"};
const char* const kBoxCaptions[8] = {"貸出中資料", "閉架資料",   "教科資料", "除籍資料",
                                     "未登録資料", "仮登録資料", "複本資料", "その他の問題"};

} // namespace

// The session has to exist before build(), which asks it for the variant, and FormCreate() needs
// the drive box, the barcode edit and the frame that build() makes.
TTenkenDialog::TTenkenDialog(RunVariant variant, QWidget* parent) : QDialog(parent), m_session(variant)
{
    setObjectName(QStringLiteral("TTenkenDialog"));
    setWindowTitle(QStringLiteral("WinDorva V4.1   蔵書点検実行"));
    build();
    FormCreate();
}

// Creates the controls at design coordinates. Among children of one parent a later one lies above
// an earlier one, so the information panel, and after it the history panel, come after the panels
// they cover. Each label that refresh() writes has to be created here, because refresh() uses the
// pointers unchecked.
void TTenkenDialog::build()
{
    const bool management = m_session.isManagement();
    const int width = management ? 826 : 828;
    resize(width, 508);

    // Entry: the barcode edit, the lock release and the lock mark.
    auto* entry = raisedPanel(this, QStringLiteral("Panel1"), QRect(0, 34, width, 70));
    fixedLabel(entry, QStringLiteral("点検するバーコードを入力して下さい・・・"), QRect(10, 4, 320, 20));
    m_barcode = edit(entry, QStringLiteral("Ebookbar"), QRect(10, 28, 300, 32));
    const QFont big = enlargedFont(m_barcode->font(), 6);
    m_barcode->setFont(big);
    // Without the input method the keys go straight into the edit, instead of into a Japanese
    // composition that would wait to be confirmed.
    m_barcode->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_barcode->setStatusTip(
        QStringLiteral("資料のバーコードをスキャンします。バーコードを受け付けない場合は、基本情報パネルの「"
                       "詳細」をクリックして、バーコードの形式を確認して下さい。"));
    m_barcode->installEventFilter(this);
    m_release =
        button(entry, QStringLiteral("キーロック解除"), QRect(320, 28, 130, 32), QStringLiteral("Brelrock"));
    m_release->setStatusTip(QStringLiteral("点検異状や、注意喚起資料をスキャンした時のロックを解除します。ロ"
                                           "ック資料は点検ログに記録されます。"));
    connect(m_release, &QPushButton::clicked, this, &TTenkenDialog::BrelrockClick);
    m_lockLabel =
        fixedLabel(entry, QStringLiteral("キーロック中！"), QRect(462, 28, 200, 32), QStringLiteral("Llock"));
    foundation::inDesignColour(m_lockLabel, QStringLiteral("color: red; font-weight: bold;"));
    m_lockLabel->setFont(big);
    m_lockLabel->hide();

    // Status: the counters.
    auto* status = raisedPanel(this, QStringLiteral("Panel2"), QRect(0, 106, 300, 250));
    fixedLabel(status, QStringLiteral("点検状況："), QRect(8, 4, 100, 20));
    const char* captions[] = {"点検予定数：",   "点検総数：",   "貸出中資料数：", "未登録資料数：",
                              "仮登録資料数：", "除籍資料数：", "異状資料数："};
    const char* names[] = {"Lyoteisuu", "Lsumi", "Lkasi", "Lmitouroku", "Lkaritouroku", "Lzyoseki", "Lizyou"};
    // Counter label slots: to check, checked, remaining, this run, on loan, unregistered,
    // provisional, withdrawn, anomalies.
    const int slots[] = {0, 1, 4, 5, 6, 7, 8};
    // Row i of this panel fills slot slots[i]: the third row, Lkasi, goes to slot 4. Slots 2 and 3
    // are left out here and are filled by Lzan and Lkonkai in the bottom panel.
    for (int i = 0; i < 7; ++i) {
        fixedLabel(status, QString::fromUtf8(captions[i]), QRect(16, 28 + 24 * i, 120, 20));
        QLabel* value = fixedLabel(status, QStringLiteral("0"), QRect(140, 28 + 24 * i, 80, 20),
                                   QString::fromLatin1(names[i]));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_counterLabels[size_t(slots[i])] = value;
    }
    m_recount = button(status, QStringLiteral("点検状況の再集計"), QRect(16, 206, 200, 30),
                       QStringLiteral("Bsaisyuukei"));
    m_recount->setStatusTip(
        QStringLiteral("現在の点検状況に問題がある場合、点絵kんでｰ他を再集計して、正しい統計を表示します。"));
    m_recount->setEnabled(false);
    connect(m_recount, &QPushButton::clicked, this, &TTenkenDialog::BsaisyuukeiClick);

    // Information: the result and the warning of a scan.
    auto* info = raisedPanel(this, QStringLiteral("Panel3"), QRect(302, 106, width - 302, 120));
    fixedLabel(info, QStringLiteral("情報："), QRect(8, 4, 60, 20));
    m_result = fixedLabel(info, QString(), QRect(8, 26, width - 320, 44), QStringLiteral("Lmsg"));
    m_result->setWordWrap(true);
    m_warning = fixedLabel(info, QString(), QRect(8, 72, width - 320, 44), QStringLiteral("Lmsg2"));
    m_warning->setWordWrap(true);
    foundation::inDesignColour(m_warning, QStringLiteral("color: red;"));

    // The parking edit lies behind the drive panel.
    m_parking = edit(this, QStringLiteral("Etaihi"), QRect(700, 236, 60, 24));

    // Drive.
    auto* drive = raisedPanel(this, QStringLiteral("Panel4"), QRect(302, 228, width - 302, 40));
    fixedLabel(drive, QStringLiteral("作業ドライブ："), QRect(8, 10, 96, 20));
    m_drive = place(new QComboBox(drive), 104, 8, 80, 24, QStringLiteral("CBdrive"));
    m_drive->setEditable(true);
    m_drive->setInsertPolicy(QComboBox::NoInsert);
    // The activated signal comes from a choice by the user, not from changes made in code, so
    // refilling the list or setting its text does not call the session.
    connect(m_drive, &QComboBox::activated, this, &TTenkenDialog::CBdriveClick);
    auto* refill = button(drive, QStringLiteral("更新"), QRect(190, 8, 60, 24), QStringLiteral("Bchdrive"));
    refill->setStatusTip(
        QStringLiteral("接続ドライブを検査してドライブリストを更新します。メニュー起動後にUSBメ"
                       "モリーを差し込んだ時などにクリックしてください。"));
    connect(refill, &QPushButton::clicked, this, &TTenkenDialog::BchdriveClick);
    m_reload = button(drive, QStringLiteral("点検データ再読込"), QRect(256, 8, 150, 24),
                      QStringLiteral("Bloadbase"));
    m_reload->setStatusTip(QStringLiteral("作業メディアのデータを再読込し、点検が可能な状態にします。"));
    m_reload->setEnabled(false);
    connect(m_reload, &QPushButton::clicked, this, &TTenkenDialog::BloadbaseClick);
    // The edit, at 700 to 760 across and 236 to 260 down, lies wholly inside the drive panel's
    // rectangle and is covered by it. It is covered and not hidden because a hidden widget cannot
    // take the focus, which apply() gives it for FocusTarget::Parking.
    m_parking->stackUnder(drive);

    // Key lock.
    auto* keyLock = raisedPanel(this, QStringLiteral("Panel5"), QRect(302, 270, width - 302, 86));
    keyLock->setStatusTip(
        QStringLiteral("スキャンされた資料で、注意喚起する対象を選択します。対象のデータがス"
                       "キャンされると、警告を表示し、キーロックされます。"));
    fixedLabel(keyLock, QStringLiteral("キーロック項目："), QRect(8, 4, 120, 20));
    // Four boxes to a row: box 5 stands in column 1 of row 1, at x 136 and y 46.
    for (int i = 0; i < 8; ++i) {
        auto* box = place(new QCheckBox(QString::fromUtf8(kBoxCaptions[i]), keyLock), 8 + 128 * (i % 4),
                          24 + 22 * (i / 4), 124, 20, QString::fromLatin1(kBoxNames[i]));
        m_boxes[size_t(i)] = box;
        // In the management variant a click is not reported to the session; there
        // LkeyLKsaveClick() hands over the boxes when the user saves.
        if (!management) connect(box, &QCheckBox::clicked, this, [this, i] { keyLockBoxClick(i); });
    }
    auto* save = richLink(keyLock, QStringLiteral("設定を保存"), QRect(width - 302 - 100, 64, 90, 20),
                          QStringLiteral("LkeyLKsave"));
    save->setStatusTip(QStringLiteral("現在のキーロック項目を保存します。"));
    connect(save, &QLabel::linkActivated, this, &TTenkenDialog::LkeyLKsaveClick);

    // Bottom: close, this run's list, undo, progress.
    auto* bottom = raisedPanel(this, QStringLiteral("Panel6"), QRect(0, 358, width, 126));
    auto* close = button(bottom, QStringLiteral("閉じる"), QRect(8, 8, 90, 32), QStringLiteral("BBclose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    fixedLabel(bottom, QStringLiteral("点検済み番号："), QRect(110, 14, 96, 20));
    m_runList = place(new QComboBox(bottom), 206, 12, 150, 24, QStringLiteral("CBtenkensumi"));
    m_runList->setEditable(true);
    m_runList->setInsertPolicy(QComboBox::NoInsert);
    m_runList->setStatusTip(
        QStringLiteral("点検した登録番号の履歴です。この画面を閉じると、履歴は消去されます。"));
    m_undo = button(bottom, QStringLiteral("点検取消"), QRect(362, 12, 90, 24), QStringLiteral("Bcanbef"));
    m_undo->setStatusTip(QStringLiteral("左に表示されている登録番号の点検状態を、「未点検」に戻します。"));
    connect(m_undo, &QPushButton::clicked, this, &TTenkenDialog::BcanbefClick);
    fixedLabel(bottom, QStringLiteral("残り点検数："), QRect(470, 14, 90, 20));
    m_counterLabels[2] =
        fixedLabel(bottom, QStringLiteral("0"), QRect(560, 14, 80, 20), QStringLiteral("Lzan"));
    m_progress = place(new QProgressBar(bottom), 8, 48, width - 16, 20, QStringLiteral("PBdata"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 0);
    // A range of 0 to 0 would make Qt show its busy animation, so the maximum goes to 1 and leaves
    // an empty bar.
    m_progress->setMaximum(1);
    m_progress->setValue(0);
    fixedLabel(bottom, QStringLiteral("最終点検日時："), QRect(8, 80, 96, 20));
    m_lastRun = fixedLabel(bottom, QString(), QRect(104, 80, 200, 20), QStringLiteral("Llasttenken"));
    fixedLabel(bottom, QStringLiteral("今回点検数："), QRect(320, 80, 90, 20));
    m_counterLabels[3] =
        fixedLabel(bottom, QStringLiteral("0"), QRect(410, 80, 60, 20), QStringLiteral("Lkonkai"));
    if (management) {
        fixedLabel(bottom, QStringLiteral("V4.1 Bld.24"), QRect(width - 170, 80, 160, 20),
                   QStringLiteral("Lbuild"));
    } else {
        place(new foundation::VersionLabel(QStringLiteral("V4.1 Bld.12 20181117"), bottom), width - 170, 80,
              160, 20, QStringLiteral("Lbuild"));
    }

    m_status = place(new QStatusBar(this), 0, 486, width, 22, QStringLiteral("SBhelp"));
    m_status->setSizeGripEnabled(false);

    // Basic information, over the panels when opened.
    m_infoPanel = raisedPanel(this, QStringLiteral("Psyousai"), QRect(0, 0, width, kInfoClosedHeight));
    fixedLabel(m_infoPanel, QStringLiteral("基本情報："), QRect(6, 5, 66, 20));
    m_schoolName = fixedLabel(m_infoPanel, QString(), QRect(72, 5, 250, 20), QStringLiteral("Lschoolname"));
    fixedLabel(m_infoPanel, QStringLiteral("作業メディア作成日："), QRect(326, 5, 136, 20));
    m_makeDate = fixedLabel(m_infoPanel, QString(), QRect(462, 5, 84, 20), QStringLiteral("Lmakedate"));
    auto* details =
        richLink(m_infoPanel, QStringLiteral("詳細"), QRect(548, 5, 36, 20), QStringLiteral("Lsyousai"));
    details->setStatusTip(
        QStringLiteral("点検基礎データの詳細を表示します。（この点検作業ファイルの基本情報です。）"));
    connect(details, &QLabel::linkActivated, this, &TTenkenDialog::LsyousaiClick);
    fixedLabel(m_infoPanel, QStringLiteral("点検日履歴："), QRect(590, 5, 84, 20));
    m_history = place(new QComboBox(m_infoPanel), 674, 3, width - 680, 24, QStringLiteral("CBrireki"));
    m_history->setStatusTip(
        QStringLiteral("この点検作業ファイルを使用して、点検メニューを起動・終了した日時の履歴です。"));
    connect(m_history, &QComboBox::activated, this, &TTenkenDialog::CBrirekiClick);
    // One caption and value pair of the opened panel. The target is the address of the dialog's
    // label pointer, so the loop below stores each new label in the field that refresh() writes
    // to.
    struct Figure
    {
        const char* caption;
        const char* name;
        int x, y;
        QLabel** target;
    };
    const Figure figures[] = {
        {"登録最終番号：", "Llastznum", 20, 40, &m_lastNumber},
        {"全登録資料数：", "Lzensuu", 20, 64, &m_total},
        {"点検開始番号：", "Lstartnum", 290, 40, &m_startNumber},
        {"点検終了番号：", "Lendnum", 290, 64, &m_endNumber},
        {"点検対象資料数：", "Ltenkennum", 560, 40, &m_toCheckFigure},
        {"点検対象貸出数：", "Lkasisuu", 560, 64, &m_onLoanFigure},
    };
    for (const Figure& f : figures) {
        fixedLabel(m_infoPanel, QString::fromUtf8(f.caption), QRect(f.x, f.y, 116, 20));
        *f.target =
            fixedLabel(m_infoPanel, QString(), QRect(f.x + 116, f.y, 110, 20), QString::fromLatin1(f.name));
    }
    fixedLabel(m_infoPanel, QStringLiteral("バーコード形式："), QRect(20, 96, 116, 20));
    m_layout = fixedLabel(m_infoPanel, QString(), QRect(136, 96, 160, 20), QStringLiteral("Lbarkeisiki"));
    fixedLabel(m_infoPanel,
               QStringLiteral("(ﾓｰﾄﾞ,全桁,種別開始,種別長,館番開始,館番長,登録番号開始,登録番号長)"),
               QRect(296, 96, 520, 20));
    fixedLabel(m_infoPanel, QStringLiteral("※バーコード形式の変更は、｛システム設定｝で行います。"),
               QRect(20, 126, 500, 20));

    // The history panel, hidden and draggable.
    m_historyPanel = raisedPanel(this, QStringLiteral("Prireki"), QRect(240, 70, 320, 300));
    fixedLabel(m_historyPanel, QStringLiteral("点検の履歴："), QRect(8, 6, 90, 20));
    m_historyTitle =
        fixedLabel(m_historyPanel, QString(), QRect(98, 6, 214, 20), QStringLiteral("Lrirekiname"));
    m_historyList = place(new QListWidget(m_historyPanel), 8, 30, 304, 236, QStringLiteral("LBtenkensumi"));
    auto* closePanel = richLink(m_historyPanel, QStringLiteral("閉じる"), QRect(262, 272, 50, 20),
                                QStringLiteral("Lpclose"));
    connect(closePanel, &QLabel::linkActivated, this, &TTenkenDialog::LpcloseClick);
    m_historyPanel->hide();
    m_dragger = new foundation::PanelDragger(this);
    m_dragger->addPanel(m_historyPanel);

    // FormCreate(), showEvent() and done() all use the frame without a check, so it has to be made
    // before build() returns.
    m_frame = new foundation::DialogFrame(this, 3);
    m_frame->enableResizeKit();
}

// Runs once, from the constructor. The run program chooses its default drive here; in the
// management variant the main window supplies the drive through OpenFromMainWindow().
void TTenkenDialog::FormCreate()
{
    m_frame->takeScreenBounds();
    if (!m_session.isManagement()) {
        m_systemPath = QDir::currentPath();
        m_session.ChooseDefaultDrive();
    }
    BchdriveClick();
    m_frame->loadLayout();
    // The edit stays shut until a refresh() finds that the session accepts barcodes.
    m_barcode->setEnabled(false);
}

// The drive text is shown and the window redrawn whatever the load gave, so the caller has to
// judge the returned result itself.
HeaderLoad TTenkenDialog::OpenFromMainWindow(const QString& mainDriveText)
{
    const HeaderLoad r = m_session.OpenFromMainWindow(mainDriveText);
    m_drive->setEditText(mainDriveText);
    refresh();
    return r;
}

// Changes the shown text only: nothing is loaded, and the session is not told.
void TTenkenDialog::setDriveText(const QString& text)
{
    m_drive->setEditText(text);
}

void TTenkenDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. It must not activate the session again in the middle of a run.
    if (event->spontaneous()) return;
    m_frame->reopen();
    FormActivate();
}

void TTenkenDialog::FormActivate()
{
    const Reaction r = m_session.FormActivate();
    refresh();
    apply(r);
}

// Tells the session that a drive was picked, but not which one; the text is handed over when
// BloadbaseClick() reads the box.
void TTenkenDialog::CBdriveClick()
{
    m_session.CBdriveClick();
    refresh();
}

// Clearing the box also empties its edit field, and adding items to an empty box selects the first
// one. The text is therefore saved before and put back last, after the selection is removed, so a
// typed drive survives even when the new list lacks it.
void TTenkenDialog::BchdriveClick()
{
    const QString text = m_drive->currentText();
    m_drive->clear();
    m_drive->addItems(platform::driveListTexts());
    m_drive->setCurrentIndex(-1);
    m_drive->setEditText(text);
}

// Takes the text that stands in the box, so a typed drive serves as well as one picked from the
// list.
void TTenkenDialog::BloadbaseClick()
{
    const Reaction r = m_session.BloadbaseClick(m_drive->currentText());
    refresh();
    apply(r);
}

// Called by eventFilter() when Return or Enter ends the input. The text goes to the session as it
// stands; whether the edit is emptied afterwards is decided by the Reaction.
void TTenkenDialog::EbookbarKeyPress()
{
    const Reaction r = m_session.Scan(m_barcode->text());
    refresh();
    apply(r);
}

// Refreshing first matters here: if the release enables the barcode edit again, apply() can give
// it the focus only once refresh() has enabled it.
void TTenkenDialog::BrelrockClick()
{
    const Reaction r = m_session.BrelrockClick();
    refresh();
    apply(r);
}

// The number is the text of an editable box, so it may be typed as well as picked. It has to be
// read before refresh(), which overwrites that text.
void TTenkenDialog::BcanbefClick()
{
    const Reaction r = m_session.BcanbefClick(m_runList->currentText());
    refresh();
    apply(r);
}

// The session does the recount; the counter labels and the progress bar take up the new figures in
// refresh().
void TTenkenDialog::BsaisyuukeiClick()
{
    const Reaction r = m_session.BsaisyuukeiClick();
    refresh();
    apply(r);
}

// Qt has already switched the box when the click arrives, so isChecked() gives the new state. The
// refresh then sets every box to what the session holds, which turns this one back if the session
// did not accept the change.
void TTenkenDialog::keyLockBoxClick(int category)
{
    const Reaction r = m_session.KeyLockBoxClick(category, m_boxes[size_t(category)]->isChecked());
    refresh();
    apply(r);
}

// This handler and the seven after it pass a fixed category to keyLockBoxClick(), which reads the
// box at that index. LockOnLoan therefore has to equal the place of CBkasi in kBoxNames, 0, and
// the others likewise.
void TTenkenDialog::CBkasiClick()
{
    keyLockBoxClick(LockOnLoan);
}
void TTenkenDialog::CBheikaClick()
{
    keyLockBoxClick(LockClosedStacks);
}
void TTenkenDialog::CBkyoukaClick()
{
    keyLockBoxClick(LockSubject);
}
void TTenkenDialog::CBzyosekiClick()
{
    keyLockBoxClick(LockWithdrawn);
}
void TTenkenDialog::CBmitourokuClick()
{
    keyLockBoxClick(LockUnregistered);
}
void TTenkenDialog::CBkaritourokuClick()
{
    keyLockBoxClick(LockProvisional);
}
void TTenkenDialog::CBhukuhonClick()
{
    keyLockBoxClick(LockDuplicate);
}
void TTenkenDialog::CBotherClick()
{
    keyLockBoxClick(LockOther);
}

void TTenkenDialog::LkeyLKsaveClick()
{
    // All eight boxes are copied before saving, because in the management variant their clicks
    // were not passed on.
    for (int i = 0; i < 8; ++i)
        m_session.setKeyLockBox(i, m_boxes[size_t(i)]->isChecked());
    m_session.LkeyLKsaveClick();
}

// Switches between the two heights and keeps the width. Both are design sizes, since the resize
// kit scales the real geometry and a plain resize would ignore the scale. Raising this panel puts
// it above the history panel too, so a visible history panel is raised again after it.
void TTenkenDialog::LsyousaiClick()
{
    m_infoOpen = !m_infoOpen;
    foundation::resizeInDesign(m_infoPanel, {foundation::designGeometry(m_infoPanel).width(),
                                             m_infoOpen ? kInfoOpenHeight : kInfoClosedHeight});
    m_infoPanel->raise();
    if (m_historyPanel->isVisible()) m_historyPanel->raise();
}

void TTenkenDialog::CBrirekiClick()
{
    // A list that cannot be shown has its message; the panel shows what the session holds.
    std::ignore = m_session.CBrirekiClick(m_history->currentText());
    refresh();
    // Visibility is asked after refresh(), which has just shown or hidden the panel according to
    // the session.
    if (m_historyPanel->isVisible()) m_historyPanel->raise();
}

// The panel is closed through the session, because refresh() sets its visibility from
// historyShown(); a direct hide would last only until the next refresh.
void TTenkenDialog::LpcloseClick()
{
    m_session.LpcloseClick();
    refresh();
}

// Runs from done() while the dialog still stands, before QDialog closes it.
void TTenkenDialog::FormCloseQuery()
{
    m_session.FormCloseQuery();
    m_frame->saveLoadedLayout();
}

// The close button, Escape and the title bar all arrive here, because QDialog turns a close into
// reject() and that into done(). closeOnce() guards the closing work against a second run, and
// showEvent() calls reopen() for a dialog that is shown again. Quitting comes last, after the
// session and the layout have been dealt with.
void TTenkenDialog::done(int result)
{
    if (m_frame->closeOnce()) FormCloseQuery();
    QDialog::done(result);
    if (m_endsProgram) QCoreApplication::quit();
}

// Qt sends the status tip of the control under the mouse up through its parents. A QMainWindow
// would show it by itself; a dialog has to pass it to its own status bar. The empty tip sent on
// leaving a control clears the bar.
bool TTenkenDialog::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        m_status->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

// Return and the keypad's Enter submit the barcode and are consumed here. Passed on, they would
// reach QDialog, which answers them by pressing its default button. Other keys go on to the edit
// as usual.
bool TTenkenDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_barcode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EbookbarKeyPress();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Carries out what the session asked for, after refresh(). A disabled edit cannot take the focus,
// hence the check for the barcode. Keys typed while the parking edit has the focus are not taken
// as a scan, because the event filter watches the barcode edit alone.
void TTenkenDialog::apply(const Reaction& reaction)
{
    if (reaction.clearBarcode) m_barcode->clear();
    switch (reaction.focus) {
    case FocusTarget::Barcode:
        if (m_barcode->isEnabled()) m_barcode->setFocus();
        break;
    case FocusTarget::Parking:
        m_parking->setFocus();
        break;
    case FocusTarget::DriveBox:
        m_drive->setFocus();
        break;
    case FocusTarget::Unchanged:
        break;
    }
}

// Redraws the window from the session alone and may be called at any time. A control's text or
// tick that the session does not know of is lost here, so handlers read their input before calling
// it.
void TTenkenDialog::refresh()
{
    const RunCore& core = m_session.core();
    const HeaderValues& h = core.header();
    m_schoolName->setText(h.schoolLabel);
    m_makeDate->setText(h.creationDate);
    m_lastNumber->setText(h.lastNumber);
    m_total->setText(h.registeredTotal);
    m_startNumber->setText(h.rangeStart);
    m_endNumber->setText(h.rangeEnd);
    m_toCheckFigure->setText(h.itemsToCheckText);
    m_onLoanFigure->setText(h.itemsOnLoan);
    m_layout->setText(h.layoutText);
    m_lastRun->setText(h.lastRunText);

    const RunCounters& c = core.counters();
    // The order is that of the label slots, so remaining, in slot 2, reaches Lzan. A new counter
    // needs its value here and its label in build() at the same index.
    const int values[] = {c.toCheck,      c.checked,     c.remaining, c.thisRun,  c.onLoan,
                          c.unregistered, c.provisional, c.withdrawn, c.anomalies};
    for (size_t i = 0; i < m_counterLabels.size(); ++i)
        m_counterLabels[i]->setText(QString::number(values[i]));
    // The maximum is kept at 1 or more to avoid the busy animation, and is set before the value
    // because QProgressBar ignores a value outside its range. A position of 120 with a maximum of
    // 100 is shown as 100.
    m_progress->setMaximum(std::max(c.progressMaximum, 1));
    m_progress->setValue(std::clamp(c.progressPosition, 0, std::max(c.progressMaximum, 1)));

    m_result->setText(m_session.resultText());
    m_warning->setText(m_session.warningText());
    m_lockLabel->setVisible(m_session.locked());
    m_barcode->setEnabled(m_session.barcodeEnabled());
    m_reload->setEnabled(m_session.reloadEnabled());
    m_recount->setEnabled(m_session.recountEnabled());
    // Setting a box in code does not emit clicked, so this does not lead back into
    // keyLockBoxClick().
    for (int i = 0; i < 8; ++i)
        m_boxes[size_t(i)]->setChecked(m_session.keyLockBoxes()[size_t(i)]);

    QStringList history = core.history();
    QStringList shown;
    for (int i = 0; i < m_history->count(); ++i)
        shown << m_history->itemText(i);
    // The list is refilled only when it differs, so that a redraw after a scan keeps the date the
    // user has picked. After a refill no date is selected.
    if (shown != history) {
        m_history->clear();
        m_history->addItems(history);
        m_history->setCurrentIndex(-1);
    }
    QStringList entries;
    for (const ScannedEntry& e : core.scanned())
        entries << e.text;
    QStringList listed;
    for (int i = 0; i < m_runList->count(); ++i)
        listed << m_runList->itemText(i);
    if (listed != entries) {
        m_runList->clear();
        m_runList->addItems(entries);
    }
    // Removing the selection empties the edit field, so the session's text has to be set after it.
    // This is done even when the list is unchanged.
    m_runList->setCurrentIndex(-1);
    m_runList->setEditText(m_session.runListText());

    m_historyPanel->setVisible(m_session.historyShown());
    m_historyTitle->setText(core.shownRunListTitle());
    QStringList panelLines;
    for (int i = 0; i < m_historyList->count(); ++i)
        panelLines << m_historyList->item(i)->text();
    // As with the dates, an unchanged list is left alone, which keeps its selection and scroll
    // position.
    if (panelLines != core.shownRunList()) {
        m_historyList->clear();
        m_historyList->addItems(core.shownRunList());
    }
}

} // namespace stocktaking_run
