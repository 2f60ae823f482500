/*
 * Shows the patrons of one folder in a grid and turns clicks on folders, rows and buttons into
 * changes of the shared PatronWindowState and signals to the window. Choosing a folder sets its
 * name, kind and year text, empties the list, loads the files and offers the first free ID; a row
 * click then records the chosen patron with the bytes of its file. The grid draws from
 * m_state.list, so code that changes the list must call refreshGrid afterwards. The window has to
 * call addNewFolderList before setFolders or the new-folder button is used, since the constructor
 * does not make that list.
 */
#include "patrons/forms/list_panel.h"

#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "patrons/forms/window_state.h"
#include "patrons/patron_entry.h"
#include "patrons/patron_folders.h"
#include "patrons/patron_list.h"
#include "patrons/patron_search.h"
#include "patrons/patron_state.h"
#include "patrons/window_files.h"
#include "platform/atoi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cmath>

namespace patrons {

using foundation::Prompter;
using foundation::session;

namespace {

// Sizes at a scale of 1. ResizeKit1ExitResize multiplies them by the current factors, so they must
// stay unscaled.
constexpr int DesignGridWidth = 803;
constexpr int DesignGridHeight = 308;
constexpr int DesignRowHeight = 18;
const int DesignColumnWidths[31] = {54,  119, 122, 50,  48,  46,  204, 259, 100, 100, 100,
                                    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                    100, 100, 100, 100, 100, 100, 100, 100, 18};
// The paging: the top row moves by a page of 16 rows, to the first row or to just above the end of
// the filled rows.
constexpr int PageStep = 16;
// Upper limit for the downward step: from row 1990 a page would give 2006, and the limit makes it
// 2000.
constexpr int LowestPageTop = 2000;

int scaled(double design, double factor)
{
    // Rounds to the nearest whole pixel with halves going up: a row height of 18 at 1.25 is 22.5
    // and becomes 23.
    return static_cast<int>(std::floor(design * factor + 0.5));
}

// Draws the text of a row marked "*" in column 4 once more in bold, 2 pixels right and down, black
// on the design's white (a dark style's field and text in a dark style).
class MarkedRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index); // SGuserDrawCell: the normal drawing first
        if (!marked(index)) return;
        // The painter is shared with the cells drawn next, so the bold font and the pen must not
        // outlast this cell.
        painter->save();
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(foundation::cellText(option.palette, foundation::kDesignText,
                                             foundation::cellGround(option.palette)));
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data().toString());
        painter->restore();
    }

protected:
    // The base paint calls this for its own drawing, so the first pass of a marked row uses the
    // design colour as well as the bold pass over it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!marked(index)) return;
        foundation::inDesignColour(option, foundation::kDesignText);
    }

private:
    static bool marked(const QModelIndex& index)
    {
        // The mark is read from the row's ColClass cell whichever column is being drawn, so the
        // whole row is affected. Only the exact text "*" counts.
        return index.sibling(index.row(), ColClass).data().toString() == QLatin1String("*");
    }
};

} // namespace

// The panel shares the state with the window and does not own it, so the state must outlive the
// panel.
PatronListPanel::PatronListPanel(PatronWindowState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("Pmain"));
    foundation::placeAsPanel(this);
    buildHeading();
    buildGrid();
}

void PatronListPanel::buildHeading()
{
    QWidget* c = this;
    foundation::fittedLabel(c, QStringLiteral("利用者フォルダーを選んで下さい。"), 10, 10);
    CBuserfnm = foundation::place(new QComboBox(c), QRect(210, 6, 90, 24), QStringLiteral("CBuserfnm"));
    CBuserfnm->setToolTip(QStringLiteral(
        "利用者フォルダー名は、利用者区分（S=生徒、T=職員、E="
        "一般）と登録年度（西暦下２桁）で構成されます。　※職員と一般の年度2桁は、常に 00 です。"));
    Bnewuser =
        foundation::button(c, QStringLiteral("新規作成"), QRect(306, 6, 80, 24), QStringLiteral("Bnewuser"));
    Bnewuser->setToolTip(QStringLiteral("利用者フォルダーを新しく作成する場合は、このボタンをクリックし、表示"
                                        "されるリストから、対象の利用者を選んで下さい。"));
    Lusernum = foundation::fittedLabel(c, QStringLiteral("0 ﾕｰｻﾞｰ"), 400, 10, QStringLiteral("Lusernum"));
    Lusernum->setMinimumWidth(90);
    Lhaita = foundation::fittedLabel(c, QString(), 500, 10, QStringLiteral("Lhaita"));
    Lhaita->setMinimumWidth(70);
    Lhaitawait = foundation::fittedLabel(c, QStringLiteral("＊"), 575, 10, QStringLiteral("Lhaitawait"));
    Lhaitawait->hide();
    Lidhttp = foundation::fittedLabel(c, QStringLiteral("◇"), 600, 10, QStringLiteral("Lidhttp"));
    foundation::fittedLabel(
        c,
        QStringLiteral("利用者バーコードの形式指定にかかわらず、このメニューでは標準10桁形式で処理します。"),
        10, 36);
    Lizitaimode = new ClickLabel(QStringLiteral("異字体使用"), c);
    Lizitaimode->setObjectName(QStringLiteral("Lizitaimode"));
    Lizitaimode->move(640, 10);
    foundation::fitToText(Lizitaimode);
    Lizitaimode->setToolTip(QStringLiteral(
        "異字体を標準字体に置換します。ここをクリックする度に、標準字体／異字体の表示を変更します。"));
    connect(Lizitaimode, &ClickLabel::clicked, this, &PatronListPanel::LizitaimodeClick);
    // Stays hidden until the window calls showNameSwitch.
    Lizitaimode->hide();
    // Read by the next folder load.
    CBdelHyouzi = foundation::place(new QCheckBox(QStringLiteral("削除（無効）データも表示"), c),
                                    QRect(720, 6, 200, 24), QStringLiteral("CBdelHyouzi"));

    // Values kept in hidden labels.
    Lsyspath = foundation::fittedLabel(c, QString(), 0, 0, QStringLiteral("Lsyspath"));
    // These labels are written by showSystemPath, setFolders and the folder handlers, and nothing
    // in the panel reads them back; m_state holds the values the panel works with.
    Ldrive = foundation::fittedLabel(c, QString(), 0, 0, QStringLiteral("Ldrive"));
    Lfilepath = foundation::fittedLabel(c, QString(), 0, 0, QStringLiteral("Lfilepath"));
    Lnendo = foundation::fittedLabel(c, QString(), 0, 0, QStringLiteral("Lnendo"));
    Lsotunendo = foundation::fittedLabel(c, QString(), 0, 0, QStringLiteral("Lsotunendo"));
    LdelNendo = foundation::fittedLabel(c, QString(), 0, 0, QStringLiteral("LdelNendo"));
    for (QLabel* l : {Lsyspath, Ldrive, Lfilepath, Lnendo, Lsotunendo, LdelNendo})
        l->hide();
    // activated also comes when the user picks the current entry again, which reloads the folder.
    // Index changes made in code, as in setFolders, open nothing.
    connect(CBuserfnm, &QComboBox::activated, this, [this](int) { CBuserfnmClick(); });
    connect(Bnewuser, &QPushButton::clicked, this, &PatronListPanel::BnewuserClick);
}

void PatronListPanel::buildGrid()
{
    QWidget* c = this;
    // Title strips above the grid.
    foundation::fittedLabel(c, QStringLiteral("番号："), 12, 60);
    foundation::fittedLabel(c, QStringLiteral("ＩＤ："), 66, 60);
    foundation::fittedLabel(c, QStringLiteral("利用者名："), 185, 60);
    const char* strips[3] = {"Pkmmode1", "Pkmmode2", "Pkmmode3"};
    // The three title strips lie in the same place, one for each kind of patron; resetList shows
    // the one that fits and hides the others.
    for (int i = 0; i < 3; ++i)
        Pkmmode[i] = foundation::plainPanel(c, QString::fromLatin1(strips[i]), QRect(305, 58, 520, 18));
    foundation::fittedLabel(Pkmmode[0], QStringLiteral("学年："), 2, 2);
    foundation::fittedLabel(Pkmmode[0], QStringLiteral("組："), 52, 2);
    foundation::fittedLabel(Pkmmode[0], QStringLiteral("席："), 100, 2);
    foundation::fittedLabel(Pkmmode[0], QStringLiteral("*未更新は、学年未更新／?未更新は、フラグ未更新"), 146,
                            2, QStringLiteral("Lmikousin"));
    foundation::fittedLabel(Pkmmode[1], QStringLiteral("所属："), 2, 2);
    foundation::fittedLabel(Pkmmode[2], QStringLiteral("住所："), 146, 2);
    foundation::fittedLabel(Pkmmode[2], QStringLiteral("連絡先："), 350, 2);

    SGuser = foundation::place(new QTableView(c), QRect(10, 78, DesignGridWidth, DesignGridHeight),
                               QStringLiteral("SGuser"));
    m_model = new PatronListModel(m_state.list, SGuser);
    // Whatever path fills the list, the count beside the folder follows its rows.
    connect(m_model, &QAbstractItemModel::modelReset, this, &PatronListPanel::showListedCount);
    SGuser->setModel(m_model);
    // The delegate takes over the drawing of the marked rows; the grid is its parent and deletes
    // it.
    SGuser->setItemDelegate(new MarkedRowDelegate(SGuser));
    SGuser->horizontalHeader()->hide();
    SGuser->verticalHeader()->hide();
    SGuser->setSelectionMode(QAbstractItemView::SingleSelection);
    SGuser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling by item makes the scroll bar value a row number. topRow, setTopRow and the paging
    // depend on this; with scrolling by pixel a page step of 16 would move 16 pixels.
    SGuser->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Closed until a folder load allows it, so no row can be clicked while the state names no
    // folder.
    SGuser->setEnabled(false);
    connect(SGuser, &QTableView::clicked, this,
            [this](const QModelIndex& i) { SGuserClick(i.row(), i.column()); });

    // Captures by reference, which is sound only because the helper is used within this method;
    // the connection itself keeps just the label, the panel and the slot.
    auto arrow = [&](const QString& text, const QString& name, const QString& hint, int y,
                     void (PatronListPanel::*slot)()) {
        auto* l = new ClickLabel(text, c);
        l->setObjectName(name);
        l->setToolTip(hint);
        l->move(822, y);
        foundation::fitToText(l);
        connect(l, &ClickLabel::clicked, this, slot);
    };
    arrow(QStringLiteral("＝∧"), QStringLiteral("Ltop"), QStringLiteral("一覧の先頭に移動します。"), 82,
          &PatronListPanel::LtopClick);
    arrow(QStringLiteral("∧"), QStringLiteral("Lup"), QStringLiteral("１画面前の一覧を表示します"), 110,
          &PatronListPanel::LupClick);
    arrow(QStringLiteral("∨"), QStringLiteral("Ldown"), QStringLiteral("１画面後の一覧を表示します"), 330,
          &PatronListPanel::LdownClick);
    arrow(QStringLiteral("∨＝"), QStringLiteral("Lbtm"), QStringLiteral("一覧の末尾に移動します。"), 358,
          &PatronListPanel::LbtmClick);

    Badduser = foundation::button(c, QStringLiteral("利用者の追加"), QRect(850, 150, 130, 30),
                                  QStringLiteral("Badduser"));
    BdelU = foundation::button(c, QStringLiteral("削除"), QRect(850, 190, 130, 30), QStringLiteral("BdelU"));
    Bcan = foundation::button(c, QStringLiteral("中止"), QRect(850, 230, 130, 30), QStringLiteral("Bcan"));
    Badduser->setEnabled(false);
    BdelU->setEnabled(false);
    Bcan->setEnabled(false);
    connect(Badduser, &QPushButton::clicked, this, &PatronListPanel::BadduserClick);
    connect(Bcan, &QPushButton::clicked, this, &PatronListPanel::BcanClick);
    connect(BdelU, &QPushButton::clicked, this, &PatronListPanel::BdelUClick);
}

// Separate from the constructor so that the window decides when the list is made. A child made
// later lies above its earlier siblings, and the list overlaps the controls below the button.
void PatronListPanel::addNewFolderList()
{
    CBnewfile =
        foundation::place(new QListWidget(this), QRect(306, 32, 140, 120), QStringLiteral("CBnewfile"));
    CBnewfile->hide();
    connect(CBnewfile, &QListWidget::itemClicked, this, [this] { CBnewfileClick(); });
}

// ---- what the window sets ----

void PatronListPanel::showSystemPath(const QString& systemPath, QChar drive)
{
    Lsyspath->setText(systemPath);
    // Adds the colon, so drive C is shown as "C:".
    Ldrive->setText(QString(drive) + QLatin1Char(':'));
}

// Needs addNewFolderList to have run, as CBnewfile is filled here without a test.
void PatronListPanel::setFolders(const QStringList& folders)
{
    Lsotunendo->setText(QString::number(m_state.year.graduatedEntranceYear));
    CBuserfnm->clear();
    CBuserfnm->addItems(folders);
    // Adding entries to an empty box selects the first one, so the selection is taken away again:
    // no folder counts as chosen until the user picks one.
    CBuserfnm->setCurrentIndex(-1);
    CBnewfile->clear();
    CBnewfile->addItems(m_state.year.newFolderList);
}

// Returns the names in the order of the box. The update dialog receives them through the host
// callback to build its own folder choices.
QStringList PatronListPanel::folderNames() const
{
    QStringList folders;
    for (int i = 0; i < CBuserfnm->count(); ++i)
        folders << CBuserfnm->itemText(i);
    return folders;
}

QString PatronListPanel::folderChoice() const
{
    return CBuserfnm->currentText();
}

void PatronListPanel::removeChosenFolder()
{
    CBuserfnm->removeItem(CBuserfnm->currentIndex());
    // The box moves to a neighbouring entry when its current one is removed. Clearing the index
    // keeps folderChoice from returning a folder that the user did not pick.
    CBuserfnm->setCurrentIndex(-1);
}

void PatronListPanel::showNameSwitch(bool shown)
{
    Lizitaimode->setVisible(shown);
}

// ---- the list ----

void PatronListPanel::refreshGrid()
{
    // The top row is remembered across the refresh, so an edit or a deletion does not make the
    // list jump. A caller that wants the start of the list calls setTopRow(0) afterwards.
    const int top = topRow();
    m_model->refresh();
    setTopRow(top);
}

// Empties the list and closes the entry controls ahead of a load. Grid and add button stay off
// until the caller switches them on from the flags of the loaded list. The delete button is not
// touched here.
void PatronListPanel::resetList(PatronKind kind)
{
    PatronList& list = m_state.list;
    ResetPatronList(list, kind);
    // Every cell goes, so that no grade history of the last folder's pupils stays in a row.
    for (int row = 0; row < PatronListRows; ++row)
        for (int column = ColAccount + 1; column < PatronListColumns; ++column)
            if (!list.cell(row, column).isEmpty()) list.setCell(row, column, QString());
    SGuser->setEnabled(false);
    Badduser->setEnabled(false);
    Bcan->setEnabled(false);
    Q_EMIT entryClosed();
    // Strip 1 belongs to staff and strip 2 to general patrons; pupils, like a kind that is
    // neither, get strip 0.
    const int strip = kind == PatronKind::Staff ? 1 : kind == PatronKind::General ? 2 : 0;
    for (int i = 0; i < 3; ++i)
        Pkmmode[i]->setVisible(i == strip);
    refreshGrid();
}

// Shuts the list without emptying it, so the rows can still be read. The window uses this when it
// shows the files of an update run, whose rows do not belong to the open folder.
void PatronListPanel::closeList()
{
    SGuser->setEnabled(false);
    Badduser->setEnabled(false);
    Bcan->setEnabled(false);
    BdelU->setEnabled(false);
    Q_EMIT entryClosed();
    m_state.selectedRow = -1;
}

void PatronListPanel::disarmDelete()
{
    BdelU->setEnabled(false);
}

// ---- folders ----

void PatronListPanel::CBuserfnmClick()
{
    // Sent while m_state still describes the previous folder. folderChosen follows once name, kind
    // and year text are set, but before the expected grade is worked out and the list is emptied.
    Q_EMIT folderOpening();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString name = CBuserfnm->currentText();
    LdelNendo->setText(name);
    // Count and expected grade go back to 0 first, so a staff or general folder does not inherit
    // the grade of a pupil folder opened before it.
    m_state.listedCount = 0;
    m_state.expectedGrade = 0;
    BdelU->setEnabled(false);
    m_newFolderToggle = 0;
    m_state.folderName = name;
    m_state.kind = patronKindOfFolder(name);
    // Four-digit folders make their IDs from the last two digits, as two-digit ones do.
    m_state.yearText = folderYearText(name);
    Q_EMIT folderChosen(m_state.kind);
    // The remainder turns a year such as 2024 into 24 and leaves 24 as it is.
    if (m_state.kind == PatronKind::Pupil)
        m_state.expectedGrade = GradeOfEntranceYear(platform::cAtoi(m_state.yearText) % 100, m_state.year);
    Lnendo->setText(m_state.yearText);
    // Must come before the load, which puts the new folder's patrons into the emptied rows.
    resetList(m_state.kind);
    ParseOptions options;
    options.expectedGrade = m_state.expectedGrade;
    options.showDeleted = CBdelHyouzi->isChecked();
    options.subjects = session().subjects;
    // A folder that is not there offers no serial, as a full one does.
    m_state.firstFreeSerial = LoadPatronFolder(m_state.list, m_state.folderPath(), m_state.yearText,
                                               m_state.kind, m_state.context(), options)
                                  .value_or(0);
    // The two flags are taken after the load, so they speak for this folder and undo the lock set
    // by resetList.
    SGuser->setEnabled(m_state.list.gridEnabled);
    Badduser->setEnabled(m_state.list.addEnabled);
    Q_EMIT folderListed();
    refreshGrid();
    // refreshGrid has just put back the old scroll position, which belonged to the previous
    // folder, so the view is sent to the first row after it.
    setTopRow(0);
    // Serial 0 means there is no ID to offer; the file path label then keeps its text and the
    // cancel button stays off from resetList.
    if (m_state.firstFreeSerial > 0) {
        Lfilepath->setText(m_state.folderPath() + QLatin1Char('\\'));
        Q_EMIT idOffered(
            m_state.kind,
            MakeStandardPatronId(m_state.kind, m_state.firstFreeSerial, m_state.context(), m_state.yearText),
            false);
        Bcan->setEnabled(true);
    }
    // There is one way out of this method. An early return added above would have to restore the
    // cursor too, because override cursors stack.
    QApplication::restoreOverrideCursor();
}

// Runs on each reset of the model and counts the rows anew, which also replaces the 0 that
// CBuserfnmClick stored before loading.
void PatronListPanel::showListedCount()
{
    m_state.listedCount = listedRowCount(m_state.list);
    Lusernum->setText(QString::number(m_state.listedCount) + QStringLiteral(" ﾕｰｻﾞｰ"));
    foundation::fitToText(Lusernum);
}

void PatronListPanel::BnewuserClick()
{
    Q_EMIT newFolderToggled();
    // The toggle value, not the visibility of the list, decides the branch. The folder handlers
    // set it back to 0, so the next press shows the list again.
    if (m_newFolderToggle == 0) {
        m_newFolderToggle = 1;
        CBnewfile->show();
        CBnewfile->raise();
    } else if (m_newFolderToggle == 1) {
        m_newFolderToggle = 0;
        CBnewfile->hide();
    }
}

void PatronListPanel::CBnewfileClick()
{
    // Pupil is the fallback: an entry that names neither staff nor general patrons is handled as a
    // pupil folder.
    PatronKind kind = PatronKind::Pupil;
    m_newFolderToggle = 0;
    // Without a current item the text is empty, has no separator and ends in the message below.
    // Longer entries are cut to 49 characters before they are examined.
    const QString text = CBnewfile->currentItem() ? CBnewfile->currentItem()->text().left(49) : QString();
    if (text.contains(QStringLiteral("職員")))
        kind = PatronKind::Staff;
    else if (text.contains(QStringLiteral("一般")))
        kind = PatronKind::General;
    // The list is emptied before the entry is checked, so a refused entry also leaves an empty,
    // closed grid.
    resetList(kind);
    const qsizetype sep = text.indexOf(QStringLiteral("::"));
    // The folder name is the part before the first "::"; an entry starting "S24::" gives "S24".
    // Without the separator the name stays empty and the entry is refused.
    const QString name = sep < 0 ? QString() : text.left(sep);
    if (sep < 0 || !isPatronFolderName(name)) {
        Prompter::current().showMessage(QStringLiteral("指定した利用者区分に問題があります！"));
        return;
    }
    m_state.folderName = name;
    m_state.kind = kind;
    m_state.yearText = folderYearText(name);
    Lnendo->setText(m_state.yearText);
    m_state.expectedGrade =
        kind == PatronKind::Pupil ? GradeOfEntranceYear(platform::cAtoi(m_state.yearText), m_state.year) : 0;
    // A new folder shows as empty whether or not it could be made.
    if (MakeMissingFolder(m_state.folderPath()) != NewFolderResult::NotNew) {
        m_state.firstFreeSerial = 1;
    } else {
        ParseOptions options;
        options.expectedGrade = m_state.expectedGrade;
        options.showDeleted = CBdelHyouzi->isChecked();
        options.subjects = session().subjects;
        // A folder that is not there offers no serial, as a full one does.
        m_state.firstFreeSerial = LoadPatronFolder(m_state.list, m_state.folderPath(), m_state.yearText, kind,
                                                   m_state.context(), options)
                                      .value_or(0);
        SGuser->setEnabled(m_state.list.gridEnabled);
        Badduser->setEnabled(m_state.list.addEnabled);
        refreshGrid();
    }
    // As on opening a folder, an ID is offered only for a serial above 0. The last argument is
    // false here and in CBuserfnmClick, and true when the user asks for an ID with the add button.
    if (m_state.firstFreeSerial > 0) {
        Lfilepath->setText(m_state.folderPath() + QLatin1Char('\\'));
        Q_EMIT idOffered(
            kind, MakeStandardPatronId(kind, m_state.firstFreeSerial, m_state.context(), m_state.yearText),
            false);
    }
}

// ---- single entry ----

void PatronListPanel::BadduserClick()
{
    // The serial is asked for again instead of reusing firstFreeSerial, which dates from the
    // moment the folder was opened; patrons may have been saved since then.
    const int serial =
        NextPatronSerial(m_state.folderPath(), m_state.yearText, m_state.kind, m_state.context());
    if (serial <= 0) return;
    // Drops the name state of a row chosen earlier before the new ID goes out, so that it is not
    // taken for the new patron's.
    m_state.clearNameState();
    Q_EMIT idOffered(m_state.kind,
                     MakeStandardPatronId(m_state.kind, serial, m_state.context(), m_state.yearText), true);
    Bcan->setEnabled(true);
}

// Ends the entry and leaves folder and list as they are. The name state is cleared before the
// signal, so the window's handler already finds it empty.
void PatronListPanel::BcanClick()
{
    m_state.clearNameState();
    BdelU->setEnabled(false);
    Bcan->setEnabled(false);
    Q_EMIT entryCancelled();
}

// ---- selection, deletion and paging ----

void PatronListPanel::SGuserClick(int row, int)
{
    // Kept for filled and empty rows alike, because BdelUClick works from this row and not from
    // selectedRow.
    m_state.clickedRow = row;
    Q_EMIT rowClicked();
    // The input method of the platform is left as the user set it.
    if (!m_state.list.cell(row, ColNumber).isEmpty()) {
        m_state.selectedRow = row;
        // Sent before the name, ID and file bytes below are stored, so a directly connected slot
        // still finds the values of the previous choice in those fields.
        Q_EMIT patronChosen(row);
        m_state.enteredName = m_state.list.cell(row, ColEnteredName);
        m_state.loadedName = m_state.list.cell(row, ColName);
        // What the save compares with the file just before it writes.
        m_state.loadedId = m_state.list.cell(row, ColId);
        // The path is built from loadedId, so the ID has to be stored first.
        m_state.loadedBytes = ReadFileBytes(m_state.patronPath(m_state.loadedId));
        m_state.nameFromRow = true;
        Bcan->setEnabled(true);
    } else {
        m_state.selectedRow = -1;
        Q_EMIT emptyRowChosen();
    }
    // Enabled for an empty row too; BdelUClick tests the ID itself and then does nothing but
    // switch the button off.
    BdelU->setEnabled(true);
}

void PatronListPanel::BdelUClick()
{
    PatronList& list = m_state.list;
    // The ID is read from the list at the moment of the press, so the row must still be the one
    // clicked. Code that moves rows has to disarm the button, which disarmDelete does for the
    // window.
    const QString id = list.cell(m_state.clickedRow, ColId);
    // A row without a patron names no file: nothing to delete and nothing to log.
    if (isStandardPatronId(id)) {
        const QString path = m_state.patronPath(id);
        if (Prompter::current().askYesNo(
                QStringLiteral("選択した利用者データを削除します。\n本当によろしいか？"),
                QStringLiteral("削除の確認"))) {
            if (!DeletePatron(path)) {
                // The patron is still there: neither logged nor taken out of the list.
                Prompter::current().showMessage(QStringLiteral("保存できませんでした！"));
                BdelU->setEnabled(false);
                return;
            }
            // Logged after the file operation has succeeded, so the log holds no deletion that
            // failed or was declined.
            foundation::WriteOperationLog(1, QStringLiteral("121"), QStringLiteral("105"),
                                          QStringLiteral("利用者データ削除"), path);
            for (int c = 0; c < PatronListColumns; ++c)
                list.setCell(m_state.clickedRow, c, QString());
            // Clearing the cells leaves a gap, and this closes it. Row numbers can shift as a
            // result, so the grid is refreshed before the window hears of the deletion.
            CompactPatronRows(list);
            refreshGrid();
            Q_EMIT patronDeleted();
            m_state.clearNameState();
        }
    }
    // Reached after a deletion, a declined question or a row without a patron: another deletion
    // needs another row click.
    BdelU->setEnabled(false);
}

void PatronListPanel::LizitaimodeClick()
{
    // The label is chosen from the tag as it was before the switch, so this test must stay ahead
    // of the assignment below. It describes the display this click brings about: with tag 0 it
    // names the standard forms.
    Lizitaimode->setText(m_nameDisplayTag == 0 ? QStringLiteral("氏名を標準字体で表示")
                                               : QStringLiteral("氏名を異字体で表示"));
    foundation::fitToText(Lizitaimode);
    m_nameDisplayTag = SwitchNameDisplay(m_state.list, m_nameDisplayTag);
    refreshGrid();
}

int PatronListPanel::topRow() const
{
    return SGuser->verticalScrollBar()->value();
}

void PatronListPanel::setTopRow(int row)
{
    // The scroll bar limits the value to its own range, so a row past the last possible top row
    // ends at the bottom of the list.
    SGuser->verticalScrollBar()->setValue(row);
}

void PatronListPanel::LtopClick()
{
    setTopRow(0);
}

void PatronListPanel::LupClick()
{
    // Stops at the first row: from row 10 a page up would give -6 and becomes 0.
    setTopRow(qMax(0, topRow() - PageStep));
}

void PatronListPanel::LdownClick()
{
    setTopRow(qMin(LowestPageTop, topRow() + PageStep));
}

// Looks for the sixth row without an ID and puts the top 20 rows above it. With rows 0 to 99
// filled, the sixth empty row is 105 and the top becomes 85; with 10 filled it is 15, and the top
// is held at 0. The empty rows need not adjoin, since the count is not reset by a filled one. With
// fewer than six of them the view stays where it is.
void PatronListPanel::LbtmClick()
{
    int empties = 0;
    for (int row = 0; row < 2010; ++row) {
        if (m_state.list.cell(row, ColId).isEmpty() && ++empties == 6) {
            setTopRow(qMax(0, row - 20));
            return;
        }
    }
}

// Scales from the design sizes and not from the current ones, so repeated resizing does not add up
// rounding errors. Widths follow the horizontal factor and row heights the vertical one.
void PatronListPanel::ResizeKit1ExitResize(double horizontal, double vertical)
{
    SGuser->resize(scaled(DesignGridWidth, horizontal), scaled(DesignGridHeight, vertical));
    // Covers the 31 entries of DesignColumnWidths, 0 to 30; the table and this bound must change
    // together.
    for (int c = 0; c <= 30; ++c)
        SGuser->setColumnWidth(c, scaled(DesignColumnWidths[c], horizontal));
    // The header has a minimum row height of its own, which could hold rows above a small scaled
    // height, so it is lowered before the height is set.
    SGuser->verticalHeader()->setMinimumSectionSize(1);
    SGuser->verticalHeader()->setDefaultSectionSize(scaled(DesignRowHeight, vertical));
}

} // namespace patrons
