/*
 * Shows one block of a work medium in a grid, with header values, a title lookup, an extraction
 * and report output. A chosen drive goes through start, which reads the header and block list and
 * calls showBlock; that fills m_rows, the source for the first grid, the extraction and both
 * reports. The extraction has its own model and grid, laid over the first. The constructor builds
 * the widgets before FormCreate fills them, and FormActivate resets the view at each opening.
 * Resizing scales from the design sizes kept here.
 */
#include "stocktaking/forms/details_dialog.h"

#include "foundation/features/program_features.h"
#include "foundation/forms/dialog_frame.h"
#include "foundation/forms/draggable.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/print/print_route.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/web/web_links.h"
#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/drives.h"
#include "platform/paths.h"
#include "stocktaking/preparation.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

#include <cmath>
#include <tuple>

namespace stocktaking {

using foundation::button;
using foundation::edit;
using foundation::fixedLabel;
using foundation::place;
using foundation::raisedPanel;
using foundation::richLink;

namespace {

// Two columns more than a DetailRow has, and more rows than the heading and the 1000 slots need;
// the model returns empty text for the surplus.
constexpr int kGridColumns = 25;
constexpr int kGridRows = 1010;
// Sizes in unscaled design units. ScaleGridsAfterResize multiplies these, so they must match what
// build lays out.
constexpr int kGridWidth = 930;
constexpr int kGridHeight = 325;
constexpr int kRowHeight = 18;
// Width 0 hides a column: zfn and zdn (3 and 4) and the two surplus columns at the end. Their
// cells still exist, and zfn and zdn are still written to the reports.
constexpr std::array<int, kGridColumns> kColumnWidths = {40, 60, 56, 0,  0,  64, 50, 64, 44, 80, 80, 80, 44,
                                                         28, 80, 70, 44, 44, 60, 32, 50, 64, 50, 0,  0};
// The two heights of the extraction panel; the smaller one leaves its top line with the links
// visible.
constexpr int kPanelHeight = 420;
constexpr int kPanelMinimised = 52;

// The object names of a criterion's list box and edit field, and the caption above them.
struct ListControls
{
    const char* list;
    const char* edit;
    const char16_t* caption;
};
// Must stay in the order of DetailList: build and FormCreate use the same index for the caption,
// the list box, the edit field and the list's texts.
constexpr ListControls kListControls[DetailListCount] = {
    {"LBtouroku", "Etouroku", u"登録状態："},
    {"LBkari", "Ekari", u"仮登録："},
    {"LBsiryou", "Esiryou", u"資料種別："},
    {"LBusyubetu", "Eusyubetu", u"受入区分："},
    {"LBhimoku", "Ehimoku", u"費目："},
    {"LBbunrui", "Ebunrui", u"分類区分："},
    {"LBbetu", "Ebetu", u"別置："},
    {"LBsyozoku", "Esyozoku", u"開架・閉架・教科："},
    {"LByoyaku", "Eyoyaku", u"予約状態："},
    {"LBkasi", "Ekasi", u"貸出状態："},
    {"LBsyozou", "Esyozou", u"WEB所蔵設定："},
    {"LBtenken", "Etenken", u"点検結果："},
};

} // namespace

// SGdata and SGdata2: 25 columns, 1010 rows, row 0 the headings, the rows of the block from row 1.
class DetailGridModel : public QAbstractTableModel
{
public:
    explicit DetailGridModel(QObject* parent) : QAbstractTableModel(parent), m_headings(detailHeadings()) {}
    int rowCount(const QModelIndex& = QModelIndex()) const override { return kGridRows; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return kGridColumns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Other roles return an invalid value, so the view uses its own defaults for font, colour
        // and alignment.
        if (role != Qt::DisplayRole) return QVariant();
        return cell(index.column(), index.row());
    }
    void setRows(const QList<DetailRow>& rows)
    {
        // The reset pair tells the attached view that all contents changed; without it the old
        // cells could stay on screen.
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    QString cell(int column, int row) const
    {
        if (column < 0 || column >= kDetailColumns || row < 0) return QString();
        if (row == 0) return m_headings[size_t(column)];
        // Grid row 1 shows m_rows[0]. Rows past the data are empty, which is normal for an
        // extraction with few matches.
        return row - 1 < m_rows.size() ? m_rows[row - 1][size_t(column)] : QString();
    }

private:
    DetailRow m_headings;
    QList<DetailRow> m_rows;
};

TSyousaiDialog::TSyousaiDialog(ManagementState& state, QWidget* parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("TSyousaiDialog"));
    setWindowTitle(QStringLiteral("点検データの詳細"));
    // The order matters, as FormCreate fills list boxes and disables buttons that build creates.
    build();
    FormCreate();
}

TSyousaiDialog::~TSyousaiDialog() = default;

QString TSyousaiDialog::cell(int column, int row) const
{
    return m_model->cell(column, row);
}

QString TSyousaiDialog::extractedCell(int column, int row) const
{
    return m_model2->cell(column, row);
}

// ---- building ----

void TSyousaiDialog::build()
{
    resize(950, 560);
    QFrame* drive = raisedPanel(this, QStringLiteral("Pdrive"), QRect(8, 4, 934, 40));
    fixedLabel(drive, QStringLiteral("作業ドライブ："), QRect(8, 9, 90, 22));
    auto* refill = button(drive, QStringLiteral("更新"), QRect(96, 8, 44, 24), QStringLiteral("Bchdrive"),
                          QStringLiteral("接続ドライブを検査してドライブリストを更新します。"));
    connect(refill, &QPushButton::clicked, this, &TSyousaiDialog::BchdriveClick);
    m_drive = place(new QComboBox(drive), 146, 8, 64, 24, QStringLiteral("CBdrive"));
    m_drive->setEditable(true);
    // The activated signal comes from a user's choice, not from code that sets the text or index.
    // FormActivate can therefore preset a drive without enabling the start button.
    connect(m_drive, &QComboBox::activated, this, &TSyousaiDialog::CBdriveClick);
    m_start = button(drive, QStringLiteral("開始"), QRect(216, 8, 60, 24), QStringLiteral("Bstart"),
                     QStringLiteral("指定したドライブから、点検データを読み込みます。"));
    connect(m_start, &QPushButton::clicked, this, &TSyousaiDialog::BstartClick);
    fixedLabel(drive, QStringLiteral("点検データ："), QRect(300, 9, 80, 22));
    m_blocks = place(new QComboBox(drive), 380, 8, 160, 24, QStringLiteral("CBtenkenlist"));
    connect(m_blocks, &QComboBox::activated, this, &TSyousaiDialog::CBtenkenlistChange);
    fixedLabel(drive, QStringLiteral("登録番号："), QRect(556, 9, 70, 22));
    m_blockStart = fixedLabel(drive, QString(), QRect(626, 9, 60, 22), QStringLiteral("Lhstart"));
    fixedLabel(drive, QStringLiteral("～"), QRect(688, 9, 20, 22));
    m_blockEnd = fixedLabel(drive, QString(), QRect(708, 9, 60, 22), QStringLiteral("Lhend"));

    QFrame* info = raisedPanel(this, QStringLiteral("Pinfo"), QRect(8, 48, 934, 28));
    fixedLabel(info, QStringLiteral("作成日："), QRect(8, 4, 50, 20));
    m_created = fixedLabel(info, QString(), QRect(58, 4, 80, 20), QStringLiteral("Lmkdate"));
    fixedLabel(info, QStringLiteral("最終点検："), QRect(140, 4, 64, 20));
    m_lastRun = fixedLabel(info, QString(), QRect(204, 4, 120, 20), QStringLiteral("Llasttenken"));
    fixedLabel(info, QStringLiteral("点検範囲："), QRect(330, 4, 64, 20));
    m_startNumber = fixedLabel(info, QString(), QRect(394, 4, 60, 20), QStringLiteral("Lstartnum"));
    fixedLabel(info, QStringLiteral("～"), QRect(456, 4, 20, 20));
    m_endNumber = fixedLabel(info, QString(), QRect(476, 4, 60, 20), QStringLiteral("Lendnum"));
    fixedLabel(info, QStringLiteral("点検対象数："), QRect(540, 4, 76, 20));
    m_toCheck = fixedLabel(info, QString(), QRect(616, 4, 60, 20), QStringLiteral("Lsyuurokusuu"));
    m_school = fixedLabel(info, QString(), QRect(680, 4, 250, 20), QStringLiteral("Lschoolname"));

    QFrame* title = raisedPanel(this, QStringLiteral("Ptitle"), QRect(8, 80, 934, 48));
    const char16_t* captions[5] = {u"タイトル：", u"分類番号：", u"ISBN：", u"全国書誌番号：", u"書誌D ："};
    const char* names[5] = {"Ltitle", "Lbunrui", "Lisbn", "Lzenkoku", "Lsyosiid"};
    const int xs[5] = {8, 8, 200, 420, 660};
    const int ys[5] = {4, 26, 26, 26, 26};
    const int widths[5] = {840, 110, 140, 140, 140};
    // The fourth caption is longer than the others and gets 96 units instead of 70; its value
    // label moves right by the same amount.
    for (int i = 0; i < 5; ++i) {
        fixedLabel(title, QString::fromUtf16(captions[i]), QRect(xs[i], ys[i], i == 3 ? 96 : 70, 18));
        m_title[size_t(i)] =
            fixedLabel(title, QString(), QRect(xs[i] + (i == 3 ? 96 : 70), ys[i], widths[i], 18),
                       QString::fromLatin1(names[i]));
    }

    // Both grids get the same rectangle, so showing the second covers the first. The model is a
    // child of its grid and is deleted with it; the reference parameter hands the pointer to the
    // matching member.
    auto makeGrid = [this](const QString& name, DetailGridModel*& model) {
        auto* grid = place(new QTableView(this), 10, 134, kGridWidth, kGridHeight, name);
        model = new DetailGridModel(grid);
        grid->setModel(model);
        // The headings are row 0 of the model, so the view's own headers are hidden. The click
        // handlers therefore have to skip row 0 themselves.
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int c = 0; c < kGridColumns; ++c)
            grid->setColumnWidth(c, kColumnWidths[size_t(c)]);
        return grid;
    };
    m_grid = makeGrid(QStringLiteral("SGdata"), m_model);
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& i) { SGdataClick(i.row()); });
    m_grid2 = makeGrid(QStringLiteral("SGdata2"), m_model2);
    connect(m_grid2, &QTableView::clicked, this, [this](const QModelIndex& i) { SGdata2Click(i.row()); });
    m_grid2->hide();
    // The unscaled widths are kept because the view's current widths change with each resize.
    for (int c = 0; c < kGridColumns; ++c)
        m_designWidths[size_t(c)] = kColumnWidths[size_t(c)];

    m_selectPanel = button(this, QStringLiteral("抽出パネルを表示"), QRect(10, 470, 130, 30),
                           QStringLiteral("Bselsyousai"));
    connect(m_selectPanel, &QPushButton::clicked, this, &TSyousaiDialog::BselsyousaiClick);
    auto* file = button(this, QStringLiteral("ファイル出力"), QRect(160, 470, 100, 30),
                        QStringLiteral("Bfile"), QStringLiteral("表示中の点検データをファイル出力します。"));
    connect(file, &QPushButton::clicked, this, &TSyousaiDialog::BfileClick);
    auto* print =
        button(this, QStringLiteral("印　刷"), QRect(270, 470, 100, 30), QStringLiteral("Bprint"),
               QStringLiteral("表示中の点検データを印刷します。クリック後、Excelマクロを実行して下さい。"));
    connect(print, &QPushButton::clicked, this, &TSyousaiDialog::BprintClick);
    m_preview = place(new QCheckBox(QStringLiteral("プレビューを表示"), this), 378, 474, 130, 22,
                      QStringLiteral("CBpre"));
    auto* macro = richLink(this, QStringLiteral("印刷用マクロのダウンロード"), QRect(516, 476, 200, 20),
                           QStringLiteral("Ldownmacro"));
    connect(macro, &QLabel::linkActivated, this,
            [] { foundation::OpenMacroDownloadPage(foundation::currentFeatures().macroStems.value(0)); });
    auto* close = button(this, QStringLiteral("閉じる"), QRect(840, 470, 100, 30), QStringLiteral("BBclose"));
    // Closing through accept reaches done, where the layout is saved.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    m_exclusionNotice =
        fixedLabel(this, QStringLiteral("蔵書点検の結果処理は、必ず１つの端末で作業して下さい。"),
                   QRect(10, 510, 500, 20), QStringLiteral("Lhaitaexp"));
    foundation::inDesignColour(m_exclusionNotice, QStringLiteral("color: #c00000; font-weight: bold;"));
    m_exclusionNotice->hide();

    // The extraction panel over the grid, draggable.
    m_panel = raisedPanel(this, QStringLiteral("Psel"), QRect(170, 60, 610, kPanelHeight));
    fixedLabel(m_panel, QStringLiteral("データ抽出："), QRect(8, 6, 120, 20));
    fixedLabel(m_panel, QStringLiteral("指定しない項目は全て抽出します。"), QRect(130, 6, 260, 20));
    m_minimise = richLink(m_panel, QStringLiteral("このパネルを最小化"), QRect(420, 6, 130, 20),
                          QStringLiteral("Lpclose"));
    connect(m_minimise, &QLabel::linkActivated, this, &TSyousaiDialog::LpcloseClick);
    // Shares the rectangle of the minimise link; LpcloseClick and LpresizeClick show one and hide
    // the other.
    m_restore = richLink(m_panel, QStringLiteral("パネルを再表示"), QRect(420, 6, 130, 20),
                         QStringLiteral("Lpresize"));
    connect(m_restore, &QLabel::linkActivated, this, &TSyousaiDialog::LpresizeClick);
    m_restore->hide();
    auto* hide = button(m_panel, QStringLiteral("×"), QRect(580, 4, 24, 22), QStringLiteral("BcloseP"));
    connect(hide, &QPushButton::clicked, this, &TSyousaiDialog::BclosePClick);
    // Twelve criteria in three rows of four. Index 5 gives x = 8 + 1 * 150 = 158 and y = 30 + 1 *
    // 116 = 146.
    for (int i = 0; i < DetailListCount; ++i) {
        const int x = 8 + (i % 4) * 150, y = 30 + (i / 4) * 116;
        fixedLabel(m_panel, QString::fromUtf16(kListControls[i].caption), QRect(x, y, 144, 18));
        auto* list =
            place(new QListWidget(m_panel), x, y + 18, 144, 70, QString::fromLatin1(kListControls[i].list));
        // The index is captured by value, so each connection keeps the number of its own list
        // after the loop ends.
        connect(list, &QListWidget::itemClicked, this,
                [this, i](QListWidgetItem* item) { listClicked(i, item); });
        m_listBoxes[size_t(i)] = list;
        m_edits[size_t(i)] =
            edit(m_panel, QString::fromLatin1(kListControls[i].edit), QRect(x, y + 90, 144, 22));
    }
    m_extract =
        button(m_panel, QStringLiteral("抽出実行"), QRect(8, 382, 100, 30), QStringLiteral("Bselexe"));
    connect(m_extract, &QPushButton::clicked, this, &TSyousaiDialog::BselexeClick);
    m_reset =
        button(m_panel, QStringLiteral("全て解除"), QRect(116, 382, 100, 30), QStringLiteral("Ballreset"));
    connect(m_reset, &QPushButton::clicked, this, &TSyousaiDialog::BallresetClick);
    fixedLabel(m_panel, QStringLiteral("抽出数："), QRect(240, 388, 60, 20));
    m_count = fixedLabel(m_panel, QString(), QRect(300, 388, 60, 20), QStringLiteral("Lselnum"));
    m_panel->hide();
    m_dragger = new foundation::PanelDragger(this);
    m_dragger->addPanel(m_panel);

    m_frame = new foundation::DialogFrame(this, 4);
    connect(m_frame->enableResizeKit(), &foundation::ResizeKit::exitResize, this,
            &TSyousaiDialog::ScaleGridsAfterResize);
}

// ---- events ----

void TSyousaiDialog::FormCreate()
{
    // The lists are loaded once per dialog object, and LoadLocationList replaces the fixed
    // location entries with the same two plus the file's lines. A change to the code files is not
    // seen by a dialog that already exists.
    m_lists = fixedDetailLists();
    m_state.lastStatus = int(LoadCodeList(m_lists));
    m_state.lastStatus = int(LoadLocationList(m_lists));
    // A list whose file is missing is empty, so its box offers nothing to click.
    for (int i = 0; i < DetailListCount; ++i)
        m_listBoxes[size_t(i)]->addItems(m_lists[size_t(i)]);
    m_start->setEnabled(false);
    m_extract->setEnabled(false);
    m_reset->setEnabled(false);
    m_frame->loadLayout();
}

void TSyousaiDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Acting on them would clear the block the user is looking at.
    if (event->spontaneous()) return;
    m_frame->reopen();
    FormActivate();
}

void TSyousaiDialog::FormActivate()
{
    // Brings a reused dialog back to its starting view. Clearing m_rows along with the model
    // matters, because extraction and reports read m_rows and not the grid.
    BchdriveClick();
    for (QLabel* l : {m_created, m_startNumber, m_endNumber, m_toCheck, m_lastRun, m_school})
        l->clear();
    m_rows.clear();
    m_model->setRows({});
    clearExtraction();
    m_panel->hide();
    m_selectPanel->setText(QStringLiteral("抽出パネルを表示"));
    m_exclusionNotice->setVisible(foundation::session().system.exclusiveLevel > 0);
    m_frame->applyLoadedLayout();
    // A drive set in advance starts the reading at once. The letter is taken out of m_pending
    // before start runs, so the next opening does not use it again.
    if (!m_pending.isNull()) {
        const QChar letter = m_pending;
        m_pending = QChar();
        m_drive->setCurrentText(QString(letter) + QLatin1Char(':'));
        start(letter);
    }
}

void TSyousaiDialog::BchdriveClick()
{
    // Keeps the box silent while its entries are replaced.
    const QSignalBlocker block(m_drive);
    m_drive->clear();
    m_drive->addItems(platform::driveListTexts());
    // No drive is preselected, so the user has to choose one.
    m_drive->setCurrentIndex(-1);
}

void TSyousaiDialog::CBdriveClick()
{
    m_start->setEnabled(true);
}

void TSyousaiDialog::BstartClick()
{
    // Stays disabled until a drive is chosen again, which prevents a second start by a repeated
    // click.
    m_start->setEnabled(false);
    start(platform::mappedDriveLetter(m_drive->currentText()));
}

void TSyousaiDialog::start(QChar letter)
{
    // m_letter is set before anything is read because showBlock, also when called later from the
    // block list, reads from it. The slot is recorded even if the medium turns out to have no
    // header.
    m_letter = letter;
    m_state.slots.detailsStarted(letter);
    DetailHeader h;
    if (letter.isNull() || !ReadDetailHeader(letter, h)) {
        // ReadDetailHeader shows this message itself when it fails; it is not called for a null
        // letter, so that case is reported here.
        if (letter.isNull())
            foundation::Prompter::current().showMessage(
                QStringLiteral("tenkenbase.txt ファイルが見つかりません！"));
        return;
    }
    m_created->setText(h.creationDate);
    m_startNumber->setText(h.startNumber);
    m_endNumber->setText(h.endNumber);
    m_toCheck->setText(h.itemsToCheck);
    m_lastRun->setText(h.lastRun);
    m_school->setText(h.schoolText());
    m_blocks->clear();
    QStringList entries;
    // entries[0] below relies on this test, since a list without entries has a result of its own.
    if (ReadDetailBlockList(letter, entries) != BlockListRead::Read) return;
    m_blocks->addItems(entries);
    m_blocks->setCurrentIndex(0);
    // Setting the index in code does not emit activated, so the first block has to be shown
    // explicitly. The conversion stops at the comma: "3,TENKEN4.3" gives 3.
    showBlock(platform::cAtoi(entries[0]));
    m_selectPanel->setEnabled(true);
}

void TSyousaiDialog::showBlock(int k)
{
    // Registration numbers count from 1 across blocks of 1000: block 2 covers 2001 to 3000.
    m_blockStart->setText(QString::number(k * 1000 + 1));
    m_blockEnd->setText(QString::number(k * 1000 + 1000));
    m_rows = FillDetailGrid(m_letter, k, m_lists);
    m_state.lastStatus = 0;
    m_model->setRows(m_rows);
}

void TSyousaiDialog::CBtenkenlistChange()
{
    // The title belonged to a row of the block being left.
    clearTitle();
    const QStringList f = platform::splitCommaText(m_blocks->currentText());
    // An entry is "<k>,TENKEN4.<k>", so it must split into exactly two fields. Otherwise the
    // current block stays in the grid.
    if (f.size() != 2) {
        foundation::Prompter::current().showMessage(QStringLiteral("点検データリストが不正です！"));
        return;
    }
    showBlock(platform::cAtoi(f[0]));
}

void TSyousaiDialog::clearTitle()
{
    for (QLabel* l : m_title)
        l->clear();
}

void TSyousaiDialog::SGdataClick(int row)
{
    // Clearing first means that a click on the headings or an unregistered row leaves the title
    // area empty instead of showing the previous holding.
    clearTitle();
    const QString number = cell(1, row);
    // Row 0 needs its own test, because its column 1 holds the heading text and is not empty.
    if (row == 0 || number.isEmpty()) return;
    QString recordText;
    const BiblioRead read = ReadLsyosiRecord(platform::cAtoi(number), recordText);
    m_state.lastStatus = int(read);
    if (read != BiblioRead::Read) return;
    TitleDetail d;
    // A result of -1 means no title element, but the other values may be present, so the labels
    // are set either way.
    m_state.lastStatus = ShowTitleDetail(recordText, d);
    // In the order of the labels made in build: title, class number, ISBN, national number, record
    // id.
    const QString values[5] = {d.title, d.classNumber, d.isbn, d.nationalNumber, d.recordId};
    for (int i = 0; i < 5; ++i)
        m_title[size_t(i)]->setText(values[i]);
}

void TSyousaiDialog::SGdata2Click(int row)
{
    if (row == 0) return;
    foundation::Prompter::current().showMessage(extractedCell(1, row));
}

void TSyousaiDialog::clearExtraction()
{
    // Emptying the second model and hiding its grid uncovers the block beneath, which was not
    // changed by the extraction.
    m_model2->setRows({});
    m_grid2->hide();
}

void TSyousaiDialog::BselsyousaiClick()
{
    // Toggles the panel. Both branches discard the extraction, so opening the panel begins with
    // the whole block in view.
    if (m_panel->isHidden()) {
        m_panel->show();
        m_panel->raise();
        clearExtraction();
        m_selectPanel->setText(QStringLiteral("抽出を終了"));
    } else {
        clearExtraction();
        m_panel->hide();
        m_selectPanel->setText(QStringLiteral("抽出パネルを表示"));
    }
}

void TSyousaiDialog::listClicked(int list, QListWidgetItem* item)
{
    // A click replaces the field's text, so each list contributes at most one value. This is also
    // the one place that enables the extract and reset buttons.
    m_edits[size_t(list)]->setText(item->text());
    m_extract->setEnabled(true);
    m_reset->setEnabled(true);
}

void TSyousaiDialog::BselexeClick()
{
    std::array<QString, DetailListCount> criteria;
    for (int i = 0; i < DetailListCount; ++i)
        criteria[size_t(i)] = m_edits[size_t(i)]->text();
    // Works on the whole block, not on the rows extracted before, so a second run with other
    // criteria does not narrow the first result.
    const QList<DetailRow> taken = ExtractRows(m_rows, criteria);
    m_model2->setRows(taken);
    m_grid2->show();
    // Keeps the panel above the grid that has just been shown.
    m_panel->raise();
    m_count->setText(QString::number(taken.size()));
}

void TSyousaiDialog::BallresetClick()
{
    for (QLineEdit* e : m_edits)
        e->clear();
    m_count->clear();
    // With the fields empty there is nothing to extract by; a click in a list enables the button
    // again.
    m_extract->setEnabled(false);
    clearExtraction();
}

void TSyousaiDialog::LpcloseClick()
{
    // Works on design geometry, so the stored width is right at any scale of the dialog. Only the
    // height changes.
    foundation::resizeInDesign(m_panel, {foundation::designGeometry(m_panel).width(), kPanelMinimised});
    m_minimise->hide();
    m_restore->show();
}

void TSyousaiDialog::LpresizeClick()
{
    foundation::resizeInDesign(m_panel, {foundation::designGeometry(m_panel).width(), kPanelHeight});
    m_restore->hide();
    m_minimise->show();
}

void TSyousaiDialog::BclosePClick()
{
    // Extracted rows stay on screen. The next click on the selection button finds the panel
    // hidden, so it opens it again and clears them.
    m_panel->hide();
}

DetailReport TSyousaiDialog::report() const
{
    // Header values come from the labels, so the report states what the dialog shows. The rows are
    // those of the whole block, also while an extraction is displayed.
    DetailReport r;
    r.date = m_state.dateText;
    r.creationDate = m_created->text();
    r.lastRun = m_lastRun->text();
    r.blockEntry = m_blocks->currentText();
    r.rows = m_rows;
    return r;
}

void TSyousaiDialog::BfileClick()
{
    foundation::Prompter& prompter = foundation::Prompter::current();
    QString file = prompter.chooseSaveFile(QStringLiteral("名前を付けて保存"), QString(),
                                           QStringLiteral("CSVファイル (*.csv);;テキストファイル (*.txt)"));
    if (file.isEmpty()) return;
    // A name without a suffix gets one: "list" becomes "list.csv", while "list.txt" stays as it
    // is.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".csv");
    // Mode 9 is neither 0 nor 1, so the file starts with the report title and not with the print
    // line.
    const ReportWrite written = WriteDetailReport(file, report(), 9, false);
    m_state.lastStatus = int(written);
    prompter.showMessage(written != ReportWrite::Written ? QStringLiteral("保存できませんでした。")
                                                         : file + QStringLiteral(" に保存しました。"));
}

void TSyousaiDialog::BprintClick()
{
    const bool preview = m_preview->isChecked();
    // Data and preview are copied into the callback, so it does not depend on the dialog or its
    // widgets when it runs.
    const DetailReport data = report();
    // Every failure of the print route is shown to the user.
    std::ignore = foundation::PrintThroughSpreadsheet(foundation::ProgramPrintRequest(
        QStringLiteral("tenken"), QStringLiteral("LV4fptenken"), [data, preview](const QString& dataFile) {
            const QString path = platform::resolvePath(dataFile);
            // An unresolved path counts as not written, and the print route receives that as the
            // callback's result.
            return int(path.isEmpty() ? ReportWrite::NotWritten
                                      : WriteDetailReport(path, data, preview ? 1 : 0, preview));
        }));
}

// Each size is computed from the design value and not from the current one, so rounding does not
// add up over repeated resizes. With h = 1.5 and v = 1.5 a 44-wide column becomes 66 and a row of
// 18 becomes 27; hidden columns stay at 0.
void TSyousaiDialog::ScaleGridsAfterResize(double h, double v)
{
    for (QTableView* grid : {m_grid, m_grid2}) {
        grid->resize(int(std::floor(kGridWidth * h)), int(std::floor(kGridHeight * v)));
        for (int c = 0; c < kGridColumns; ++c)
            grid->setColumnWidth(c, int(std::floor(m_designWidths[size_t(c)] * h)));
        grid->verticalHeader()->setDefaultSectionSize(int(std::floor(kRowHeight * v)));
    }
}

void TSyousaiDialog::done(int result)
{
    // Accept and reject both end here, which makes this the common place to save the layout.
    // closeOnce guards the save, and the base call then closes the dialog with the result.
    if (m_frame->closeOnce()) m_frame->saveLoadedLayout();
    QDialog::done(result);
}

} // namespace stocktaking
