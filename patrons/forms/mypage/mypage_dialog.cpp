/*
 * Shows one patron folder's my-page accounts and hands the account work to MypageController, which
 * holds the table, the button states and the state of the account name panel. After a handler has
 * called the controller, sync() copies that state back into the controls, so the handlers enable
 * no button themselves. The constructor builds the controls before wire() connects them, and the
 * frame before FormCreate() uses its keeper. Showing the dialog refills the folder box. Closing
 * goes through done() to FormCloseQuery(), which gives the main window's list to the controller
 * and tells the host that it changed.
 */
#include "patrons/forms/mypage/mypage_dialog.h"

#include "foundation/forms/dialog_frame.h"
#include "foundation/forms/gesture.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "patrons/window_files.h"
#include "platform/clock.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <tuple>

namespace patrons {

namespace {

// One backslash and no drive letter: on Windows such a path means a folder at the root of the
// current drive.
const QString MypageRoot = QStringLiteral("\\WDORVAMYPG");

} // namespace

TMypageDialog::TMypageDialog(const MypageHost& host, QWidget* parent)
    : QDialog(parent), m_host(host),
      m_controller(static_cast<quint64>(platform::Clock::current().now().toMSecsSinceEpoch()))
{
    setObjectName(QStringLiteral("TMypageDialog"));
    setWindowTitle(QStringLiteral("マイページの管理"));
    setModal(true);
    resize(760, 560);

    // The panels come last so that they stack above the list and the buttons, and wire() follows
    // them because connect() makes no connection from a control that is still null.
    buildList();
    buildButtons();
    buildPanels();
    wire();

    // The list is 470 pixels high with rows of 20, so about 23 rows fit. A step of 17 in either
    // direction stays below that and keeps some rows in view.
    foundation::GridSteps steps;
    steps.rowBack = steps.rowForward = 17;
    m_frame = new foundation::DialogFrame(this, 4);
    m_frame->enableGestures(SGuser, steps);
    // Must stay behind the creation of m_frame, whose keeper it uses.
    FormCreate();
}

void TMypageDialog::buildList()
{
    foundation::fixedLabel(this, QStringLiteral("生徒の利用者フォルダーを選んで下さい。"),
                           QRect(10, 10, 260, 20));
    CBuserfnm = foundation::place(new QComboBox(this), QRect(270, 8, 90, 24), QStringLiteral("CBuserfnm"));
    Lusernum = foundation::fixedLabel(this, QStringLiteral("0 ﾕｰｻﾞｰ"), QRect(372, 10, 100, 20),
                                      QStringLiteral("Lusernum"));

    SGuser = foundation::place(new QTableView(this), QRect(10, 40, 560, 470), QStringLiteral("SGuser"));
    // The model works on the controller's table and belongs to SGuser. It has to be set before the
    // column loop below, since a header without a model has no sections and ignores widths and
    // hiding.
    m_model = new MypageTableModel(m_controller.table, SGuser);
    SGuser->setModel(m_model);
    SGuser->horizontalHeader()->hide(); // the list has no heading row
    SGuser->verticalHeader()->hide();
    SGuser->verticalHeader()->setDefaultSectionSize(20);
    SGuser->setSelectionMode(QAbstractItemView::SingleSelection);
    SGuser->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells take no typing; account names reach the table through the controller.
    SGuser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The name with its reading has the room the state, whose longest is "作成済／新規", leaves.
    const int widths[5] = {60, 100, 190, 110, 80};
    // The five widths add up to 540 of the view's 560 pixels, which leaves 20 for the frame and a
    // scroll bar. The test c < 5 also keeps the index inside the widths array.
    for (int c = 0; c < MypageTable::Columns; ++c) {
        if (c < 5)
            SGuser->setColumnWidth(c, widths[c]);
        else
            SGuser->setColumnHidden(c, true); // columns 5 to 14 stay empty
    }
    // Rows cannot be clicked until sync() finds the controller's listEnabled set.
    SGuser->setEnabled(false);
}

void TMypageDialog::buildButtons()
{
    const int x = 584, w = 166;
    Bmkmypage = foundation::button(this, QStringLiteral("マイページアカウント作成"), QRect(x, 40, w, 32),
                                   QStringLiteral("Bmkmypage"));
    Busefile = foundation::button(this, QStringLiteral("アカウントのインポート"), QRect(x, 80, w, 32),
                                  QStringLiteral("Busefile"));
    // Lexpfile is not among the controls disabled below, so the import format can be read before a
    // folder is chosen.
    Lexpfile = foundation::clickLink(this, QStringLiteral("データ形式"), x, 116, QStringLiteral("Lexpfile"));
    BcreateAN = foundation::button(this, QStringLiteral("自動作成"), QRect(x, 142, w, 32),
                                   QStringLiteral("BcreateAN"));
    Bselall = foundation::button(this, QStringLiteral("全て選択"), QRect(x, 190, 80, 30),
                                 QStringLiteral("Bselall"));
    Bcanall = foundation::button(this, QStringLiteral("全て解除"), QRect(x + 86, 190, 80, 30),
                                 QStringLiteral("Bcanall"));
    Bpassreset = foundation::button(this, QStringLiteral("パスワードをリセット"), QRect(x, 250, w, 32),
                                    QStringLiteral("Bpassreset"));
    Bpassreset->setToolTip(QStringLiteral("パスワードを、アカウント名と同じにリセットします。"));
    Bdelsel = foundation::button(this, QStringLiteral("アカウントを消去"), QRect(x, 290, w, 32),
                                 QStringLiteral("Bdelsel"));
    foundation::wrappedLabel(this, QStringLiteral("表示中の全員のアカウントを削除："), QRect(x, 350, w, 36));
    Bdelall =
        foundation::button(this, QStringLiteral("削除実行"), QRect(x, 388, w, 32), QStringLiteral("Bdelall"));
    // The buttons its state turns on later.
    for (QPushButton* b : {Bmkmypage, Busefile, BcreateAN, Bselall, Bcanall, Bpassreset, Bdelsel, Bdelall})
        b->setEnabled(false);

    // The first hint, Igesture1, lies at y 440 and the second, Igesture2, at 464. FormActivate()
    // shows both on a touch terminal and hides them on others.
    for (int i = 0; i < 2; ++i) {
        m_gestureHints[i] = foundation::fixedLabel(
            this, i == 0 ? QStringLiteral("↑↓ 一覧のスクロール") : QStringLiteral("✕ 閉じる"),
            QRect(x, 440 + 24 * i, w, 20), QStringLiteral("Igesture%1").arg(i + 1));
        m_gestureHints[i]->hide();
    }
}

void TMypageDialog::buildPanels()
{
    // Panels framed over the dialog, hidden until asked for: the account name entry and the import
    // file's format.
    Pacount = foundation::plainPanel(this, QStringLiteral("Pacount"), QRect(120, 200, 330, 90));
    foundation::boxInColour(Pacount, QStringLiteral("#fffbe0"));
    // Without an explicit hide a child widget appears together with its dialog. sync() also relies
    // on this hidden state to recognise the moment the panel opens.
    Pacount->hide();
    foundation::fixedLabel(Pacount, QStringLiteral("アカウント名を入力して、エンターキーを押して下さい。"),
                           QRect(10, 8, 316, 20));
    Eacount = foundation::edit(Pacount, QStringLiteral("Eacount"), QRect(10, 34, 200, 26));
    Eacount->setAttribute(Qt::WA_InputMethodEnabled, false); // half-width letters and digits
    // The filter lets eventFilter() see Enter before the field and the dialog do.
    Eacount->installEventFilter(this);
    Eacount->setToolTip(QStringLiteral("有効なアカウント名は、半角英数字のみで指定します。"
                                       "アカウント名は重複してもIDで区別できるので登録可能です。"));
    foundation::fixedLabel(Pacount, QStringLiteral("半角英数字のみ使用できます。"), QRect(10, 64, 310, 18));
    Biancan = foundation::button(Pacount, QStringLiteral("ｷｬﾝｾﾙ"), QRect(220, 32, 90, 30),
                                 QStringLiteral("Biancan"));

    Pinportexp = foundation::plainPanel(this, QStringLiteral("Pinportexp"), QRect(300, 100, 270, 140));
    foundation::boxInColour(Pinportexp, QStringLiteral("#fffbe0"));
    Pinportexp->hide();
    // The sample IDs have the ten-digit form that ExplanationPanel describes: 1012110001 is class
    // 1 (a pupil), school 012, year 11 and serial 0001.
    foundation::fixedLabel(Pinportexp,
                           QStringLiteral("インポートファイルの形式：\n\nID番号 , アカウント名\n\n"
                                          "1012110001 , takekurabe\n1012110002 , misaki\n1012110003 , "
                                          "hanabi"),
                           QRect(10, 8, 250, 110));
    Lpexpclose =
        foundation::clickLink(Pinportexp, QStringLiteral("閉じる"), 220, 118, QStringLiteral("Lpexpclose"));
}

void TMypageDialog::wire()
{
    // activated comes only from a choice by the user, so the clear() and setCurrentIndex() calls
    // in FormActivate() load nothing. It also comes when the same folder is picked again, which
    // lists that folder anew.
    connect(CBuserfnm, &QComboBox::activated, this, [this](int) { CBuserfnmClick(); });
    connect(SGuser, &QTableView::clicked, this,
            [this](const QModelIndex& i) { SGuserClick(i.row(), i.column()); });
    connect(Biancan, &QPushButton::clicked, this, &TMypageDialog::BiancanClick);
    connect(Bmkmypage, &QPushButton::clicked, this, &TMypageDialog::BmkmypageClick);
    connect(Bselall, &QPushButton::clicked, this, &TMypageDialog::BselallClick);
    connect(Bcanall, &QPushButton::clicked, this, &TMypageDialog::BcanallClick);
    connect(Lexpfile, &ClickLabel::clicked, this, &TMypageDialog::LexpfileClick);
    connect(Lpexpclose, &ClickLabel::clicked, this, &TMypageDialog::LpexpcloseClick);
    connect(Busefile, &QPushButton::clicked, this, &TMypageDialog::BusefileClick);
    connect(Bpassreset, &QPushButton::clicked, this, &TMypageDialog::BpassresetClick);
    connect(Bdelsel, &QPushButton::clicked, this, &TMypageDialog::BdelselClick);
    connect(Bdelall, &QPushButton::clicked, this, &TMypageDialog::BdelallClick);
    connect(BcreateAN, &QPushButton::clicked, this, &TMypageDialog::BcreateANClick);
}

void TMypageDialog::FormCreate()
{
    std::ignore = MakeMissingFolder(MypageRoot); // the dialog opens either way
    m_frame->keeper()->LoadDialogSettings();
}

void TMypageDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window
    // returns. Activating on those would empty the folder choice in the middle of the work.
    if (!event->spontaneous()) FormActivate();
}

void TMypageDialog::FormActivate()
{
    CBuserfnm->clear();
    // A host without a folderList function gives an empty box instead of a failed call.
    CBuserfnm->addItems(
        MypageController::PupilFolders(m_host.folderList ? m_host.folderList() : QStringList()));
    // Adding items to an empty box selects the first one. Index -1 takes that back, so no folder
    // looks chosen while none is listed.
    CBuserfnm->setCurrentIndex(-1);
    const bool touch = foundation::session().terminal.touchMode != 0;
    for (QLabel* hint : m_gestureHints)
        hint->setVisible(touch);
    sync();
}

// Copies the controller's state to the controls, never the other way. Each handler that changes
// the controller calls it last; a new handler must do the same, or the buttons, the count and the
// list stay as they were.
void TMypageDialog::sync()
{
    const MypageButtons& b = m_controller.buttons;
    Bmkmypage->setEnabled(b.mkmypage);
    Busefile->setEnabled(b.usefile);
    Bselall->setEnabled(b.selall);
    Bcanall->setEnabled(b.canall);
    Bpassreset->setEnabled(b.passreset);
    Bdelsel->setEnabled(b.delsel);
    Bdelall->setEnabled(b.delall);
    BcreateAN->setEnabled(b.createAN);
    SGuser->setEnabled(m_controller.listEnabled);
    Lusernum->setText(m_controller.countText());
    const bool entry = m_controller.accountPanelShown;
    // The field is emptied and focused only when the panel goes from hidden to shown. A later
    // sync() with the panel still open leaves half-typed text alone. isHidden() reports the
    // panel's own state, even while the dialog itself is not visible.
    if (entry && Pacount->isHidden()) {
        Pacount->show();
        Pacount->raise();
        Eacount->clear();
        Eacount->setFocus();
    } else if (!entry) {
        Pacount->hide();
    }
    // Runs on every sync, whichever handler called it, because the controller changes the table
    // behind the model's back.
    m_model->refresh();
}

void TMypageDialog::CBuserfnmClick()
{
    const QString folder = CBuserfnm->currentText();
    // Without a main list there is nowhere to load the folder, so the choice has no effect.
    if (folder.isEmpty() || !m_host.mainList) return;
    m_controller.ListFolder(folder, *m_host.mainList, m_host.loadFolder);
    sync();
}

void TMypageDialog::SGuserClick(int row, int /*column*/)
{
    m_controller.ClickRow(row);
    sync();
}

void TMypageDialog::EacountKeyPress(int key)
{
    // Qt's Return and Enter codes are not character codes, so 13, the carriage return character,
    // is accepted beside them for callers that pass characters. Other keys do nothing.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != 13) return;
    m_controller.EnterAccountName(Eacount->text());
    // Emptied after the controller has taken the text. If the controller keeps the panel open,
    // sync() does not clear the field, so this line is what makes it ready for the next name.
    Eacount->clear();
    sync();
}

void TMypageDialog::BiancanClick()
{
    Eacount->clear();
    m_controller.CancelAccountEntry();
    sync();
}

void TMypageDialog::BmkmypageClick()
{
    m_controller.MakeAccountsClick();
    sync();
}

void TMypageDialog::BselallClick()
{
    m_controller.SelectAll();
    sync();
}

void TMypageDialog::BcanallClick()
{
    m_controller.CancelAll();
    sync();
}

void TMypageDialog::LexpfileClick()
{
    // Toggles the panel: a second click on the link closes it. It is raised on opening so that it
    // lies over the list and the buttons.
    Pinportexp->setVisible(Pinportexp->isHidden());
    if (Pinportexp->isVisible()) Pinportexp->raise();
}

void TMypageDialog::LpexpcloseClick()
{
    Pinportexp->hide();
}

void TMypageDialog::BusefileClick()
{
    const QString chosen = foundation::Prompter::current().chooseOpenFile(
        QStringLiteral("アカウントのインポート"), QString(),
        QStringLiteral("テキストファイル (*.txt *.csv);;すべて (*)"));
    // An empty path means no file was chosen; the controller and the list stay as they are.
    if (chosen.isEmpty()) return;
    m_controller.ImportClick(chosen);
    sync();
}

void TMypageDialog::BpassresetClick()
{
    m_controller.ResetPassword();
    sync();
}

void TMypageDialog::BdelselClick()
{
    m_controller.DeleteAccount();
    sync();
}

void TMypageDialog::BdelallClick()
{
    m_controller.DeleteAllAccounts();
    sync();
}

void TMypageDialog::BcreateANClick()
{
    m_controller.MakeAutomaticNames();
    sync();
}

// Does the closing work and always agrees to close; done() ignores the result.
bool TMypageDialog::FormCloseQuery()
{
    // The controller goes first, since sync() below shows the state it leaves and
    // mainListChanged() makes the main window show the list it has worked on.
    if (m_host.mainList) m_controller.Close(*m_host.mainList);
    CBuserfnm->clear();
    Pinportexp->hide();
    sync();
    if (m_host.mainListChanged) m_host.mainListChanged();
    m_frame->keeper()->SaveDialogSettingsOnClose();
    return true;
}

bool TMypageDialog::FormGesture(int gesture)
{
    return m_frame->gestures()->HandleGesture(gesture);
}

// The closing work runs before QDialog::done() hides the dialog and reports the result, so the
// main list is already settled when the caller's exec() returns.
void TMypageDialog::done(int result)
{
    // Every way of closing (the window's close box, Escape) ends here once.
    FormCloseQuery();
    QDialog::done(result);
}

// Enter in the name field is used up here by returning true. Otherwise the line edit would pass it
// on to the dialog, where it can press a default button. Letters, digits and the other keys go on
// to the field.
bool TMypageDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Eacount && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EacountKeyPress(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace patrons
