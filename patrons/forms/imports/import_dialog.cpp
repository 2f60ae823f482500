/*
 * Provides the common part of the import dialogs: it loads a file into lines, lets the user mark a
 * start and an end line, and maps file columns to items in a grid. A click on a line copies its
 * fields into grid row 2, and clicks on rows 0 and 2 then write a column number into row 1, which
 * is where the mapping is stored. The selection mode decides whether a click on a line sets the
 * start or the end. A derived dialog builds its own controls after this constructor and must then
 * call finishCreate, which records the column widths for scaling before the saved layout is
 * loaded.
 */
#include "patrons/forms/imports/import_dialog.h"

#include "foundation/forms/dialog_frame.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "patrons/import_lines.h"
#include "patrons/window_files.h"
#include "platform/atoi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <cmath>
#include <optional>

namespace patrons {

namespace {

constexpr int DesignGridWidth = 814; // the scaling's width, two less than the design's 816
constexpr int DesignGridHeight = 79;
constexpr int DesignRowHeight = 18;
// Columns 1 to 29 of the grid take fields; column 0 holds the row headings.
constexpr int ShownFields = 29;

// Rounds halves upwards: a row height of 18 at factor 1.25 is 22.5 and becomes 23.
int scaled(double design, double factor)
{
    return static_cast<int>(std::floor(design * factor + 0.5));
}

// SGtaiouDrawCell: row 1 in red (colour value 255) on the design's white (in a dark style too), the
// text 2 pixels right and below the corner.
class MappingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // For row 1 the style first draws the cell with its text removed, then the text is drawn by
    // hand, since the style would place it by its own margins and alignment. The pen takes the
    // colour that initStyleOption left in the palette, and save and restore keep it from reaching
    // the cells painted next.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.row() != 1) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        QStyledItemDelegate::paint(painter, plain, QModelIndex());
        painter->save();
        painter->setPen(plain.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data().toString());
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() != 1) return;
        foundation::inDesignColour(option, QColor(255, 0, 0));
    }
};

} // namespace

// Builds the shared controls as children of the dialog, so Qt deletes them with it. The layout is
// not loaded here, because the derived dialog has yet to add its controls.
ImportDialog::ImportDialog(const Names& names, const ImportHost& host, QWidget* parent)
    : QDialog(parent), m_host(host), m_helpPage(QString::fromUtf8(names.helpPage))
{
    setObjectName(QString::fromLatin1(names.form));
    setWindowTitle(QString::fromUtf8(names.caption));
    setModal(true);
    resize(840, 640);

    m_lineList =
        foundation::place(new QListWidget(this), QRect(12, 150, 400, 200), QString::fromLatin1(names.lines));
    // The row in the list is used as the index into m_lines, so the list must show the lines in
    // the same number and order. The call goes through the virtual lineClicked, which lets a
    // dialog put its own handler in front.
    connect(m_lineList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lineClicked(m_lineList->row(item)); });
    m_hint = foundation::fittedLabel(this, QString(), 420, 150, QStringLiteral("Lclickexp"));
    foundation::fittedLabel(this, QStringLiteral("開始データ："), 420, 180);
    Estartnum = foundation::edit(this, QStringLiteral("Estartnum"), QRect(510, 176, 60, 22));
    Bst = foundation::button(this, QStringLiteral("再設定"), QRect(576, 176, 64, 24), QStringLiteral("Bst"));
    foundation::fittedLabel(this, QStringLiteral("終了データ："), 420, 210);
    Eendnum = foundation::edit(this, QStringLiteral("Eendnum"), QRect(510, 206, 60, 22));
    Bed = foundation::button(this, QStringLiteral("再設定"), QRect(576, 206, 64, 24), QStringLiteral("Bed"));
    Bstedend = foundation::button(this, QStringLiteral("設定終了"), QRect(650, 190, 80, 28),
                                  QStringLiteral("Bstedend"));
    connect(Bst, &QPushButton::clicked, this, &ImportDialog::BstClick);
    connect(Bed, &QPushButton::clicked, this, &ImportDialog::BedClick);
    connect(Bstedend, &QPushButton::clicked, this, &ImportDialog::BstedendClick);

    SGtaiou = foundation::place(new QTableWidget(3, GridColumns, this), QRect(12, 390, 816, 79),
                                QStringLiteral("SGtaiou"));
    SGtaiou->horizontalHeader()->hide();
    SGtaiou->verticalHeader()->hide();
    SGtaiou->verticalHeader()->setDefaultSectionSize(DesignRowHeight);
    SGtaiou->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate, so the grid is made its parent.
    SGtaiou->setItemDelegate(new MappingDelegate(SGtaiou));
    SGtaiou->setToolTip(QStringLiteral(
        "設定済みの項目は、２行目に項目番号が表示されます。使用しないデータは、対応を指定しないで下さい。"));
    // Every cell gets an item now, because the mapping and field methods use item() without a null
    // check.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < GridColumns; ++c)
            SGtaiou->setItem(r, c, new QTableWidgetItem);
    SGtaiou->item(0, 0)->setText(QStringLiteral("登録項目"));
    SGtaiou->item(1, 0)->setText(QStringLiteral("対応番号"));
    SGtaiou->item(2, 0)->setText(QStringLiteral("読込んだデータ"));
    SGtaiou->setColumnWidth(0, 90);

    Bclearset = foundation::button(this, QStringLiteral("設定をやり直す"), QRect(12, 474, 120, 26),
                                   QStringLiteral("Bclearset"));
    Bclearset->setToolTip(QStringLiteral("データ対応の設定を初期化します。"));
    Bcan = foundation::button(this, QString::fromUtf8(names.cancelText), QRect(140, 474, 80, 26),
                              QStringLiteral("Bcan"));
    connect(Bclearset, &QPushButton::clicked, this, &ImportDialog::BclearsetClick);
    connect(Bcan, &QPushButton::clicked, this, &ImportDialog::BcanClick);

    foundation::fittedLabel(this, QStringLiteral("結果ログ："), 12, 580);
    m_resultList = foundation::place(new QComboBox(this), QRect(90, 576, 560, 24),
                                     QString::fromLatin1(names.resultList));
    Bsavelog =
        foundation::button(this, QStringLiteral("保存"), QRect(660, 576, 64, 26), QStringLiteral("Bsavelog"));
    connect(Bsavelog, &QPushButton::clicked, this, &ImportDialog::BsavelogClick);
    Lhyouziexp =
        foundation::clickLink(this, QStringLiteral("説明を表示"), 740, 12, QStringLiteral("Lhyouziexp"));
    connect(Lhyouziexp, &ClickLabel::clicked, this, &ImportDialog::LhyouziexpClick);
    Lizitaimode = foundation::fittedLabel(this, QStringLiteral("異字体を標準字体で置換"), 600, 12,
                                          QStringLiteral("Lizitaimode"));
    Lizitaimode->setToolTip(QStringLiteral("氏名が異字体の場合、標準字体に置換した氏名も登録します。"));
    // Stays hidden until FormActivate has looked up the variant mode.
    Lizitaimode->hide();

    m_frame = new foundation::DialogFrame(this, names.layoutNumber);
    // The lambda calls the virtual FormActivate at activation time, after construction, so a
    // derived dialog's version runs.
    connect(m_frame->activation(), &foundation::FormActivation::activated, this, [this] { FormActivate(); });
}

// The order matters: the scaling multiplies m_designWidths, which are 0 until recorded here, and a
// resize before that would shrink the columns to nothing. Loading the settings comes last, when
// the scaling is connected and the dialog's controls exist.
void ImportDialog::finishCreate()
{
    for (int c = 0; c < GridColumns; ++c)
        m_designWidths[c] = SGtaiou->columnWidth(c);
    connect(m_frame->enableResizeKit(), &foundation::ResizeKit::exitResize, this,
            &ImportDialog::ResizeKit1ExitResize);
    m_frame->keeper()->LoadDialogSettings();
}

// The layout is saved before the base class handles the closing.
void ImportDialog::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    QDialog::closeEvent(event);
}

// Read at each activation, so a change of the variant mode shows when the dialog is next
// activated.
void ImportDialog::FormActivate()
{
    Lizitaimode->setVisible(foundation::session().lending.variantMode);
}

void ImportDialog::FormCloseQuery()
{
    m_frame->keeper()->SaveDialogSettingsOnClose();
}

// Row 1 is the only store of the mapping. Column 0 is a heading, so it and columns beyond the grid
// count as unmapped.
int ImportDialog::mappingNumber(int column) const
{
    if (column < 1 || column >= GridColumns) return 0;
    return platform::cAtoi(SGtaiou->item(1, column)->text());
}

// Zero or less is written as an empty text, which mappingNumber reads back as 0. Columns outside 1
// to 29 are ignored.
void ImportDialog::setMappingNumber(int column, int number)
{
    if (column < 1 || column >= GridColumns) return;
    SGtaiou->item(1, column)->setText(number > 0 ? QString::number(number) : QString());
}

// Holds text from the line last clicked, and is empty before a click or where that line has fewer
// fields.
QString ImportDialog::fieldCell(int column) const
{
    if (column < 1 || column >= GridColumns) return {};
    return SGtaiou->item(2, column)->text();
}

QStringList ImportDialog::fieldsOf(const QString& line) const
{
    return ImportLineFields(line, m_separator);
}

// An empty text hides the label; any other text shows it again, with the label fitted to its new
// length.
void ImportDialog::setHint(const QString& text)
{
    m_hint->setText(text);
    foundation::fitToText(m_hint);
    m_hint->setVisible(!text.isEmpty());
}

void ImportDialog::setLoadedLines(const QStringList& lines)
{
    m_lines = lines;
    showLines(lines);
}

// Changes only what the list displays. Clicks still read m_lines, so the texts passed in must keep
// its order and count.
void ImportDialog::showLines(const QStringList& shown)
{
    m_lineList->clear();
    m_lineList->addItems(shown);
}

void ImportDialog::setResultLines(const QStringList& lines)
{
    m_resultList->clear();
    m_resultList->addItems(lines);
}

// Returns false for a cancelled choice and for an unreadable file, but only the second empties the
// lines; cancelling keeps those loaded before.
bool ImportDialog::loadFile()
{
    const QString path = foundation::Prompter::current().chooseOpenFile(
        QStringLiteral("ファイルを開く"), QString(),
        QStringLiteral("CSVファイル (*.csv);;テキストファイル (*.txt);;すべて (*)"));
    if (path.isEmpty()) return false;
    std::optional<ImportRecords> read = ReadImportFile(path);
    if (!read) {
        // Shown as empty, it would look like a file without lines.
        setLoadedLines({});
        foundation::Prompter::current().showMessage(
            QStringLiteral("ファイルを読み込めませんでした！\n%1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    CleanImportLines(read->lines);
    // The separator must be stored with the lines, since fieldsOf splits a clicked line by it
    // later.
    m_separator = read->separator;
    setLoadedLines(read->lines);
    return true;
}

// Clicks alternate between start and end. With 50 lines loaded and both fields empty, a click on
// row 1 sets start 1 and end 49 and goes to mode 1; a click on row 40 then sets end 40 and returns
// to mode 0. Rows count from 0, and a row outside m_lines changes nothing.
void ImportDialog::LinesClick(int row)
{
    if (row < 0 || row >= m_lines.size()) return;
    const QStringList fields = fieldsOf(m_lines[row]);
    // Field 0 goes to column 1, and so on. Columns past the line's last field are emptied, so
    // nothing of the line clicked before remains.
    for (int c = 1; c < GridColumns; ++c)
        SGtaiou->item(2, c)->setText(c <= ShownFields && c <= fields.size() ? fields[c - 1] : QString());
    if (m_selectionMode == 0) {
        Estartnum->setText(QString::number(row));
        // The last line is proposed only while the end is empty; an end already entered survives a
        // new choice of the start.
        if (Eendnum->text().isEmpty()) Eendnum->setText(QString::number(m_lines.size() - 1));
        m_selectionMode = 1;
        setHint(QStringLiteral("終了データをクリックして下さい。"));
    } else {
        Eendnum->setText(QString::number(row));
        m_selectionMode = 0;
        setHint(QStringLiteral("開始データをクリックして下さい。"));
    }
}

// Going back to mode 0 makes the next click on a line set the start again; the end is kept.
void ImportDialog::BstClick()
{
    Estartnum->clear();
    m_selectionMode = 0;
    setHint(QStringLiteral("開始データをクリックして下さい。"));
}

// Mode 1 makes the next click on a line set the end, whichever one was due.
void ImportDialog::BedClick()
{
    Eendnum->clear();
    m_selectionMode = 1;
    setHint(QStringLiteral("終了データをクリックして下さい。"));
}

// Checks only that both fields are filled, the start first. The hint disappears once they are.
void ImportDialog::BstedendClick()
{
    foundation::Prompter& user = foundation::Prompter::current();
    if (Estartnum->text().isEmpty()) {
        user.showMessage(QStringLiteral("開始データを指定して下さい。"));
        setHint(QStringLiteral("開始データをクリックして下さい。"));
    } else if (Eendnum->text().isEmpty()) {
        user.showMessage(QStringLiteral("終了データを指定して下さい。"));
        setHint(QStringLiteral("終了データをクリックして下さい。"));
    } else {
        setHint(QString());
    }
}

// Mapping takes two clicks: row 0, column 2 selects item 2, then row 2, column 5 writes 5 into row
// 1, column 2. The item stays selected afterwards, so another click in row 2 replaces its number.
// The chosen cell is forgotten at every click, even on a heading, so that Bcan acts only on a cell
// clicked last.
bool ImportDialog::mappingClick(int row, int column)
{
    m_chosenCell = 0;
    if (column <= 0 || column >= GridColumns) return false;
    switch (row) {
    case 0:
        m_selectedItem = column;
        return false;
    case 1:
        m_chosenCell = column;
        return false;
    case 2:
        if (m_selectedItem <= 0) return false;
        setMappingNumber(m_selectedItem, column);
        return true;
    default:
        return false;
    }
}

// Empties the mapping numbers only; the fields of the clicked line and the selected item stay.
void ImportDialog::BclearsetClick()
{
    for (int c = 1; c < GridColumns; ++c)
        setMappingNumber(c, 0);
}

// Needs a click on row 1 just before. The cell is forgotten afterwards, so pressing the button
// again does nothing until another is chosen.
void ImportDialog::BcanClick()
{
    if (m_chosenCell <= 0) return;
    setMappingNumber(m_chosenCell, 0);
    m_chosenCell = 0;
}

void ImportDialog::BsavelogClick()
{
    foundation::Prompter& user = foundation::Prompter::current();
    QString path = user.chooseSaveFile(QStringLiteral("名前を付けて保存"), QString(),
                                       QStringLiteral("CSVファイル (*.csv);;テキストファイル (*.txt)"));
    if (path.isEmpty()) return;
    // A name without an extension gets .csv whichever filter was chosen: "log" becomes "log.csv",
    // while "log.txt" stays as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    // The lines are read back from the result list, so the file holds exactly what the list shows.
    QStringList lines;
    for (int i = 0; i < m_resultList->count(); ++i)
        lines << m_resultList->itemText(i);
    const bool written = WriteChosenFile(path, lines);
    if (written)
        user.showMessage(path + QStringLiteral(" に保存しました。"));
    else
        user.showMessage(path + QStringLiteral(" に保存できませんでした！"));
}

void ImportDialog::LhyouziexpClick()
{
    // Calling an empty std::function would throw, so a host without help makes the link do
    // nothing.
    if (m_host.showHelp) m_host.showHelp(m_helpPage);
}

// Every size is computed from the design values and not from the current ones, so rounding errors
// do not add up over repeated resizing. At a horizontal factor of 1.5 the 90-pixel heading column
// becomes 135, however often the window was resized before.
void ImportDialog::ResizeKit1ExitResize(double horizontal, double vertical)
{
    SGtaiou->resize(scaled(DesignGridWidth, horizontal), scaled(DesignGridHeight, vertical));
    for (int c = 0; c < GridColumns; ++c)
        SGtaiou->setColumnWidth(c, scaled(m_designWidths[c], horizontal));
    SGtaiou->verticalHeader()->setDefaultSectionSize(scaled(DesignRowHeight, vertical));
}

} // namespace patrons
