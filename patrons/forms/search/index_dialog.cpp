/*
 * Builds or removes the name index for the patron folders ticked in a list. A click collects the
 * ticked folders, locks the controls with setRunning() and passes them one by one to a
 * PatronNameIndex that is given this dialog; progress(), error() and step() put a run's messages
 * on the screen and keep the window alive. The run occupies the window's own thread and events are
 * handled in the middle of it, so m_running guards against a second start and against closing.
 */
#include "patrons/forms/search/index_dialog.h"

#include "foundation/forms/placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace patrons {

using foundation::button;
using foundation::clickLink;
using foundation::fixedLabel;
using foundation::place;
using foundation::wrappedLabel;

TUindexDialog::TUindexDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TUindexDialog"));
    setWindowTitle(QStringLiteral("利用者インデックス作成"));
    setModal(true);
    setFixedSize(431, 542);

    Label2 = fixedLabel(this, QStringLiteral("インデックスを作成する利用者フォルダーを選んで下さい。"),
                        QRect(12, 10, 410, 18), QStringLiteral("Label2"));
    CLBuserfnm = place(new QListWidget(this), QRect(12, 30, 407, 190), QStringLiteral("CLBuserfnm"),
                       QStringLiteral("インデックスを作成する利用者グループにチェックを付けて下さい。"));
    Lselall = clickLink(this, QStringLiteral("全て選択"), QStringLiteral("Lselall"));
    Lselall->setGeometry(12, 224, 70, 18);
    Lselall->setStatusTip(QStringLiteral("全てにチェックを付けます。"));
    Ldelall = clickLink(this, QStringLiteral("全て解除"), QStringLiteral("Ldelall"));
    Ldelall->setGeometry(92, 224, 70, 18);
    Ldelall->setStatusTip(QStringLiteral("全てのチェックを解除します。"));
    CBinitindex = place(new QCheckBox(QStringLiteral("現在のインデックスを初期化"), this),
                        QRect(12, 250, 300, 20), QStringLiteral("CBinitindex"),
                        QStringLiteral("インデックス作成を開始する前に、全てのインデックスを初期化します。"));
    // Ticked by default, so a build starts from an emptied index unless the user unticks it to add
    // to the present one.
    CBinitindex->setChecked(true);
    Label1 = wrappedLabel(
        this,
        QStringLiteral("すべてのインデックスを作成し直す時はチェックを付けて下さい。現在のインデックスに"
                       "追加するときは、チェックをはずして下さい。"),
        QRect(12, 272, 407, 40), QStringLiteral("Label1"));
    Bmkindex = button(this, QStringLiteral("選択した利用者のインデックスを作成"), QRect(12, 318, 407, 32),
                      QStringLiteral("Bmkindex"),
                      QStringLiteral("チェックした利用者グループのインデックスを作成します。"));
    Bdelindex = button(this, QStringLiteral("選択した利用者のインデックスを削除"), QRect(12, 356, 407, 32),
                       QStringLiteral("Bdelindex"),
                       QStringLiteral("チェックした利用者グループのインデックスを削除します。"));
    Label4 =
        fixedLabel(this, QStringLiteral("処理内容："), QRect(12, 398, 100, 18), QStringLiteral("Label4"));
    Lmakingmsg = fixedLabel(this, QString(), QRect(12, 418, 407, 24), QStringLiteral("Lmakingmsg"));
    Lmakingmsg->setAlignment(Qt::AlignCenter);
    foundation::inDesignColour(Lmakingmsg, foundation::kDesignText, QColor(Qt::white));
    // Two labels of the form that are never shown.
    for (const QString& text : {QStringLiteral("結果エラーログ："), QStringLiteral("異字体を標準字体で置換")})
        (new QLabel(text, this))->hide();
    CBlogs = place(new QComboBox(this), QRect(12, 450, 407, 24), QStringLiteral("CBlogs"));
    BBclose = button(this, QStringLiteral("閉じる"), QRect(329, 484, 90, 28), QStringLiteral("BBclose"));
    // 520 plus 22 is the dialog's full height of 542, so the bar sits on the lower edge. The size
    // is fixed, hence no grip.
    StatusBar1 = place(new QStatusBar(this), QRect(0, 520, 431, 22), QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    connect(Lselall, &ClickLabel::clicked, this, &TUindexDialog::LselallClick);
    connect(Ldelall, &ClickLabel::clicked, this, &TUindexDialog::LdelallClick);
    connect(Bmkindex, &QPushButton::clicked, this, &TUindexDialog::BmkindexClick);
    connect(Bdelindex, &QPushButton::clicked, this, &TUindexDialog::BdelindexClick);
    connect(BBclose, &QPushButton::clicked, this, &QDialog::close);
}

void TUindexDialog::showEvent(QShowEvent* event)
{
    // Each opening from the main window is an activation: the folder list is taken afresh.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available area leaves out the task bar. For an area of 1920 by 1040 the centres are
        // (959, 519) and (215, 270), so the dialog moves to (744, 249).
        const QRect desk = screen->availableGeometry();
        move(desk.center() - rect().center());
    }
    FormActivate();
    QDialog::showEvent(event);
}

void TUindexDialog::FormActivate()
{
    CLBuserfnm->clear();
    for (const QString& folder : m_folders ? m_folders() : QStringList()) {
        // The item enters the list through its constructor and belongs to it, so clear() above
        // deletes the old ones. Setting a check state is what makes the box appear; ticks from an
        // earlier opening are not kept.
        auto* item = new QListWidgetItem(folder, CLBuserfnm);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TUindexDialog::LselallClick()
{
    for (int i = 0; i < CLBuserfnm->count(); ++i)
        CLBuserfnm->item(i)->setCheckState(Qt::Checked);
}

void TUindexDialog::LdelallClick()
{
    for (int i = 0; i < CLBuserfnm->count(); ++i)
        CLBuserfnm->item(i)->setCheckState(Qt::Unchecked);
}

// Returns the ticked names in list order, or an empty list when nothing is ticked.
QStringList TUindexDialog::checkedFolders() const
{
    QStringList folders;
    for (int i = 0; i < CLBuserfnm->count(); ++i)
        if (CLBuserfnm->item(i)->checkState() == Qt::Checked) folders << CLBuserfnm->item(i)->text();
    return folders;
}

// Calls must come in pairs: each true pushes a wait cursor that only the matching false takes off.
// The controls are disabled because step() lets clicks through during a run. CBlogs is not among
// them, so the errors can be read meanwhile. m_repaint and m_events exist only while a run lasts,
// and progress() and step() test for that.
void TUindexDialog::setRunning(bool on)
{
    m_running = on;
    for (QWidget* w :
         {static_cast<QWidget*>(Bmkindex), static_cast<QWidget*>(Bdelindex), static_cast<QWidget*>(BBclose),
          static_cast<QWidget*>(Lselall), static_cast<QWidget*>(Ldelall), static_cast<QWidget*>(CLBuserfnm),
          static_cast<QWidget*>(CBinitindex)})
        w->setEnabled(!on);
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_repaint.emplace([this] { Lmakingmsg->repaint(); });
        m_events.emplace([] { QCoreApplication::processEvents(); });
    } else {
        QApplication::restoreOverrideCursor();
        m_repaint.reset();
        m_events.reset();
    }
}

void TUindexDialog::BmkindexClick()
{
    if (m_running) return;
    const QStringList folders = checkedFolders();
    setRunning(true);
    PatronNameIndex index(this);
    // Clearing has to come before the first folder is built, or it would wipe out new entries.
    if (CBinitindex->isChecked()) index.ClearPatronIndex();
    index.beginRun();
    for (const QString& folder : folders)
        index.BuildIndexForFolder(folder);
    index.endRun();
    setRunning(false);
    // The run is over and m_repaint is gone, so progress() paints this last message at once.
    progress(QStringLiteral("終了しました。"));
    Lmakingmsg->repaint();
}

// Works like the build but never looks at CBinitindex: only the ticked folders are taken out of
// the index.
void TUindexDialog::BdelindexClick()
{
    if (m_running) return;
    const QStringList folders = checkedFolders();
    setRunning(true);
    PatronNameIndex index(this);
    index.beginRun();
    for (const QString& folder : folders)
        index.RemoveFolderFromIndex(folder);
    index.endRun();
    setRunning(false);
    Lmakingmsg->repaint();
}

// setText() alone only schedules a paint, which would wait while the run holds the thread. During
// a run m_repaint takes care of painting; outside one the label is painted directly.
void TUindexDialog::progress(const QString& text)
{
    Lmakingmsg->setText(text);
    if (m_repaint)
        m_repaint->changed();
    else
        Lmakingmsg->repaint();
}

// Lines pile up over several runs, as neither click handler empties the box. The first line added
// to an empty box becomes its current one, and later lines leave that unchanged.
void TUindexDialog::error(const QString& line)
{
    CBlogs->addItem(line);
}

// Lets waiting events be handled during a run; outside one it does nothing.
void TUindexDialog::step()
{
    if (m_events) m_events->changed();
}

bool TUindexDialog::event(QEvent* event)
{
    // The hint of the control under the mouse goes to the status bar.
    if (event->type() == QEvent::StatusTip) {
        // An empty tip clears the bar. Returning true keeps the event from travelling on to the
        // parent window.
        StatusBar1->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

// Events handled during a run can include the close box. Closing then would hide the dialog while
// its run goes on.
void TUindexDialog::closeEvent(QCloseEvent* event)
{
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Escape calls reject() without a close event, so the same guard is needed here as in
// closeEvent().
void TUindexDialog::reject()
{
    if (!m_running) QDialog::reject();
}

} // namespace patrons
