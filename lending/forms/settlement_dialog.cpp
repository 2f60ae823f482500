/*
 * Runs the modal settlement dialog: a grid of patrons with their item cells, a second grid with
 * each row's count and amount, and the printing and saving of the sheet. FormActivate turns the
 * marked patrons into entries, and fill() puts them through the filter into the one
 * SettlementGrid. Both table models only point to that grid, so a handler that changes it has to
 * tell them itself: reload() where rows may come or go, repaint() where only cell texts change.
 * The totals are matched to rows by index and are therefore recomputed after such changes.
 */
#include "lending/forms/settlement_dialog.h"

#include "foundation/forms/dialog_frame.h"
#include "foundation/forms/gesture.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/layout/window_layout.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/web/web_links.h"
#include "lending/forms/grid_models.h"
#include "lending/forms/report_files.h"
#include "lending/loan_list.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>

namespace lending {

using foundation::Prompter;

namespace {

// Wider than the list of headings: settlementHeadings() names columns 0 to 49, and sections 50 to
// 151 get an empty heading.
constexpr int kSettlementColumns = 152;

// Six patron columns come first, then 44 numbered item columns: i = 1 becomes section 6 and i = 44
// becomes section 49.
QStringList settlementHeadings()
{
    QStringList h = {QStringLiteral("番号"), QStringLiteral("利用者ID"), QStringLiteral("所属"),
                     QStringLiteral("氏名"), QStringLiteral("貸出残"),   QStringLiteral("遅延数")};
    for (int i = 1; i <= 44; ++i)
        h << QStringLiteral("貸出資料 %1").arg(i);
    return h;
}

} // namespace

// Read-only model of the left grid. It stands outside the unnamed namespace because the header
// forward-declares it in lending for the dialog's member pointer. The grid is borrowed from the
// dialog.
class SettlementModel : public QAbstractTableModel
{
public:
    SettlementModel(const SettlementGrid* grid, QObject* parent)
        : QAbstractTableModel(parent), m_grid(grid), m_headings(settlementHeadings())
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Cells have no children in a flat table, so a valid parent gives 0.
        return parent.isValid() ? 0 : int(m_grid->rows().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : kSettlementColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole) return {};
        return m_grid->cell(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        return m_headings.value(section);
    }
    // Called after the grid has changed, when the number of rows may differ. The view loses its
    // current cell with the reset, so currentIndex() is invalid until a cell is chosen again.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    // Redraws in place and keeps the current cell and the scroll position. It fits only while the
    // number of rows is unchanged, since dataChanged does not announce added or removed rows.
    // Without rows there is no valid corner index to send, hence the test.
    void repaint()
    {
        if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kSettlementColumns - 1));
    }

private:
    const SettlementGrid* m_grid;
    QStringList m_headings;
};

// The companion model with two columns: rows are counted from the same grid, values come from the
// dialog's m_totals. Both pointers are borrowed; m_totals is reassigned in place, so its address
// stays the same across recomputations.
class SettlementTotalsModel : public QAbstractTableModel
{
public:
    SettlementTotalsModel(const SettlementGrid* grid, const QList<SettlementGrid::Totals>* totals,
                          QObject* parent)
        : QAbstractTableModel(parent), m_grid(grid), m_totals(totals)
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_grid->rows().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The grid can already have more rows than there are totals until ComputeSettlementTotals
        // has run. With 12 rows and 10 totals, rows 10 and 11 show blank.
        if (!index.isValid() || role != Qt::DisplayRole || index.row() >= m_totals->size()) return {};
        const SettlementGrid::Totals& t = (*m_totals)[index.row()];
        return index.column() == 0 ? QString::number(t.count) : QString::number(t.amount);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        return section == 0 ? QStringLiteral("冊数") : QStringLiteral("精算額");
    }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const SettlementGrid* m_grid;
    const QList<SettlementGrid::Totals>* m_totals;
};

// Builds and wires the widgets but fills no rows; those come with FormActivate. The models are
// made first because the two grid views are created on them.
TSeisanDialog::TSeisanDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSeisanDialog"));
    setWindowTitle(QStringLiteral("紛失・未返却精算"));
    setModal(true);
    resize(960, 544);
    m_model = new SettlementModel(&m_grid, this);
    m_totalsModel = new SettlementTotalsModel(&m_grid, &m_totals, this);

    foundation::place(new QLabel(QStringLiteral("紛失した本や返却されない本の精算書を出力します。"), this), 8,
                      6, 400, 20);
    foundation::place(new QLabel(QStringLiteral("利用者区分："), this), 8, 34, 80, 20,
                      QStringLiteral("Label9"));
    CBukubun = foundation::place(new QComboBox(this), 88, 32, 120, 24, QStringLiteral("CBukubun"));
    CBukubun->setToolTip(QStringLiteral("利用者区分を指定して、表示データを絞り込みます。"));
    // activated reports a choice by the user only, so setting the index from code does not run the
    // handler.
    connect(CBukubun, &QComboBox::activated, this, &TSeisanDialog::CBukubunClick);
    foundation::place(new QLabel(QStringLiteral("精算価格："), this), 220, 34, 70, 20,
                      QStringLiteral("Label5"));
    CBkakaku = foundation::place(new QComboBox(this), 290, 32, 170, 24, QStringLiteral("CBkakaku"));
    CBkakaku->addItems(
        {QStringLiteral("定価"), QStringLiteral("購入価格（税抜き）"), QStringLiteral("購入価格（税込）")});
    CBkakaku->setToolTip(QStringLiteral("どの価格で精算するかを指定します。"));
    connect(CBkakaku, &QComboBox::activated, this, &TSeisanDialog::CBkakakuClick);
    // The rate controls are placed relative to their own panel: Ehutanritu at 44, 2 inside the
    // panel at 470, 30 appears at 514, 32 of the dialog, level with the combo boxes.
    auto* rate = foundation::place(new QWidget(this), 470, 30, 160, 28, QStringLiteral("Phutanritu"));
    rate->setToolTip(QStringLiteral("精算計算する時に、負担率に従って計算されます。"));
    foundation::place(new QLabel(QStringLiteral("負担率"), rate), 0, 4, 44, 20);
    Ehutanritu = foundation::place(new QLineEdit(QStringLiteral("100"), rate), 44, 2, 50, 24,
                                   QStringLiteral("Ehutanritu"));
    connect(Ehutanritu, &QLineEdit::textChanged, this, &TSeisanDialog::EhutanrituChange);
    // Only the arrows matter here, as the number is shown by Ehutanritu. A step from 100 to 101
    // writes "101" there, and its textChanged then recomputes the totals.
    auto* updown = foundation::place(new QSpinBox(rate), 96, 2, 18, 24, QStringLiteral("UpDown1"));
    updown->setRange(0, 1000);
    updown->setValue(100);
    updown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    connect(updown, &QSpinBox::valueChanged, Ehutanritu,
            [this](int v) { Ehutanritu->setText(QString::number(v)); });
    foundation::place(new QLabel(QStringLiteral("％"), rate), 118, 4, 20, 20);

    SGuserkasi =
        foundation::place(makeGridView(this, m_model, 18), 8, 64, 794, 343, QStringLiteral("SGuserkasi"));
    SGuserkasi->setToolTip(QStringLiteral(
        "グリッドをクリックして、データを選択します。クリックする列により、状況は変わります。"));
    SGuserkasi->horizontalHeader()->setDefaultSectionSize(130);
    QFont gothic = SGuserkasi->font();
    gothic.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("monospace")});
    SGuserkasi->setFont(gothic);
    // The patron columns get their own widths; the item columns keep the default of 130.
    const int widths[] = {44, 86, 75, 89, 50, 48};
    for (int c = 0; c < 6; ++c)
        SGuserkasi->setColumnWidth(c, widths[c]);
    connect(SGuserkasi, &QTableView::clicked, this,
            [this](const QModelIndex& i) { SGuserkasiClick(i.row(), i.column()); });
    SGgoukei = foundation::place(makeGridView(this, m_totalsModel, 18), 810, 64, 123, 327,
                                 QStringLiteral("SGgoukei"));
    SGgoukei->setColumnWidth(0, 45);
    SGgoukei->setColumnWidth(1, 56);
    // Both grids show the same top row.
    connect(SGuserkasi->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TSeisanDialog::SGuserkasiTopLeftChanged);
    connect(SGgoukei->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TSeisanDialog::SGgoukeiTopLeftChanged);

    foundation::place(
        new QLabel(QStringLiteral("「番号」列をクリックすると、データの選択・非選択を 変更できます。"), this),
        8, 412, 420, 20, QStringLiteral("Label2"));
    foundation::place(
        new QLabel(QStringLiteral(
                       "「資料データ」列をクリックすると、そのデータを精算出力から除外する事ができます。"),
                   this),
        8, 432, 520, 20, QStringLiteral("Label3"));
    const auto button = [this](const QString& text, const char* name, const QString& hint, int x, int y,
                               int w) {
        auto* b = foundation::button(this, text, QRect(x, y, w, 28), QString::fromLatin1(name));
        b->setToolTip(hint);
        return b;
    };
    auto* hide = button(QStringLiteral("選択したデータを除外する"), "Bdelselect",
                        QStringLiteral("選択状態（*付きデータ）を、一時的に非表示にします。"), 540, 412, 180);
    connect(hide, &QPushButton::clicked, this, &TSeisanDialog::BdelselectClick);
    auto* reset = button(QStringLiteral("元に戻す"), "Breset",
                         QStringLiteral("非表示のデータを全て再表示します。"), 724, 412, 90);
    connect(reset, &QPushButton::clicked, this, &TSeisanDialog::BresetClick);
    Bdelsiryou = button(
        QStringLiteral("選択した資料データを除外する"), "Bdelsiryou",
        QStringLiteral("選択したデータをグリッドから除外します。除外データは一時的に仮領域に保存されます。"),
        540, 444, 180);
    connect(Bdelsiryou, &QPushButton::clicked, this, &TSeisanDialog::BdelsiryouClick);
    Bmodosu =
        button(QStringLiteral("除外を一つ戻す"), "Bmodosu",
               QStringLiteral("除外したデータを、後に除外したデータから順に元に戻します。"), 724, 444, 120);
    connect(Bmodosu, &QPushButton::clicked, this, &TSeisanDialog::BmodosuClick);
    Edata = foundation::place(new QLineEdit(this), 8, 456, 420, 24, QStringLiteral("Edata"));
    Edata->setToolTip(QStringLiteral("データを編集する場合は、ここをクリックして直接入力して下さい。"));
    connect(Edata, &QLineEdit::returnPressed, this, &TSeisanDialog::EdataKeyPress);
    Bhensyuu = button(QStringLiteral("変更"), "Bhensyuu",
                      QStringLiteral("変更した値を、グリッドに反映します。"), 432, 454, 50);
    connect(Bhensyuu, &QPushButton::clicked, this, &TSeisanDialog::BhensyuuClick);
    Bhencan = button(QStringLiteral("中止"), "Bhencan", QStringLiteral("選択したデータの変更を中止します。"),
                     484, 454, 50);
    connect(Bhencan, &QPushButton::clicked, this, &TSeisanDialog::BhencanClick);
    // These wait for something to act on: a click on a filled item cell, or for Bmodosu a change
    // that can be undone.
    for (QPushButton* b : {Bdelsiryou, Bmodosu, Bhensyuu, Bhencan})
        b->setEnabled(false);

    auto* print =
        button(QStringLiteral("印刷"), "Bprint",
               QStringLiteral("Excelマクロを利用して、表示されている情報を書式印刷します。"), 8, 486, 80);
    connect(print, &QPushButton::clicked, this, &TSeisanDialog::BprintClick);
    auto* file =
        button(QStringLiteral("ファイル"), "Bfile",
               QStringLiteral("表示されている情報を、ファイル名を指定して保存します。"), 92, 486, 80);
    connect(file, &QPushButton::clicked, this, &TSeisanDialog::BfileClick);
    CBprev = foundation::place(new QCheckBox(QStringLiteral("プレビューを表示"), this), 180, 490, 130, 20,
                               QStringLiteral("CBprev"));
    CBprev->setToolTip(QStringLiteral("印刷時に、プレビューを表示します。Excelの設定によっては、プレビューで"
                                      "は印刷できない場合があります。"));
    auto* macro =
        foundation::place(new QLabel(QStringLiteral("<a href=\"#\">印刷書式マクロをダウンロード</a>"), this),
                          320, 490, 200, 20, QStringLiteral("Lfpdown"));
    macro->setToolTip(QStringLiteral("QTRサーバーから、印刷の為のExcelマクロファイルをダウンロードします。"));
    connect(macro, &QLabel::linkActivated, this, &TSeisanDialog::LfpdownClick);
    auto* close = foundation::button(this, QStringLiteral("閉じる"), QRect(860, 486, 80, 28),
                                     QStringLiteral("BBclose"));
    // Goes through closeEvent, where the layout may be saved.
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    m_status = foundation::place(new QStatusBar(this), 0, 520, 960, 24, QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);

    ImageP = foundation::touchArea(
        this, QStringLiteral("↕"),
        QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ↓↑　動作=グリッドの上下スクロール"),
        860, 400, QStringLiteral("ImageP"));
    Image1 = foundation::touchArea(
        this, QStringLiteral("↔"),
        QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= ← →　動作=グリッドの左右スク"
                       "ロール／Gesture=チェック 動作=フォームを閉じる"),
        896, 400, QStringLiteral("Image1"));

    foundation::hintsInStatusBar(this);
    // Taken once the widths and positions above are set; ResizeKit1ExitResize rescales the grids
    // through these.
    m_entriesDesign = GridDesign(SGuserkasi);
    m_totalsDesign = GridDesign(SGgoukei);
    m_frame = new foundation::DialogFrame(this, 2);
    connect(m_frame->enableResizeKit(), &foundation::ResizeKit::exitResize, this,
            &TSeisanDialog::ResizeKit1ExitResize);
    // Rows count from the first data row (grid row 1).
    m_frame->enableGestures(SGuserkasi, gridSteps(10, 10, 0, 140, 16, 0, 1984));
    // Comes last, when the widgets, both designs and the resize connection exist.
    m_frame->keeper()->LoadDialogSettings();
}

TSeisanDialog::~TSeisanDialog() = default;

// The dates, filter and entries must be set before fill(), which reads all three. When no entries
// result, the user is told and false is returned before fill(), so the grid still holds what an
// earlier activation left. The price kind and the rate are not reset here.
bool TSeisanDialog::FormActivate(const QList<PatronGridRow>& patronRows, const LoanStore& store,
                                 const QStringList& groupItems, const LendingDates& dates)
{
    m_dates = dates;
    {
        // Signals are held so that nobody sees the passing states of the box while its list is
        // replaced. An empty list gives index -1, otherwise the first item is chosen, together
        // with filter 0.
        const QSignalBlocker block(CBukubun);
        CBukubun->clear();
        CBukubun->addItems(groupItems);
        CBukubun->setCurrentIndex(groupItems.isEmpty() ? -1 : 0);
    }
    m_filter = 0;
    m_entries = BuildSettlementEntries(patronRows, store);
    if (m_entries.isEmpty()) {
        Prompter::current().showMessage(
            QStringLiteral("最初に、利用者別貸出一覧で、出力する利用者を選択して下さい！"));
        return false;
    }
    fill();
    const bool touch = foundation::session().terminal.touchMode == 1;
    ImageP->setVisible(touch);
    Image1->setVisible(touch);
    return true;
}

// Returns when the dialog closes, or at once when FormActivate gives false.
void TSeisanDialog::ShowFor(const QList<PatronGridRow>& patronRows, const LoanStore& store,
                            const QStringList& groupItems, const LendingDates& dates)
{
    if (!FormActivate(patronRows, store, groupItems, dates)) return;
    exec();
}

// Rebuilds the grid from the kept entries under the current filter. The reload leaves no current
// cell, so the edit field is cleared and the buttons that act on a cell go off. The totals come
// last because they are taken from the grid just filled.
void TSeisanDialog::fill()
{
    m_grid.fill(m_entries, m_filter, m_dates);
    m_model->reload();
    Edata->clear();
    for (QPushButton* b : {Bdelsiryou, Bmodosu, Bhensyuu, Bhencan})
        b->setEnabled(false);
    ComputeSettlementTotals();
}

// Passes the rate on as typed and the price kind as the index in CBkakaku: 0 is the list price, 1
// and 2 the purchase price without and with tax. A box without a choice has index -1, which qMax
// turns into 0.
void TSeisanDialog::ComputeSettlementTotals()
{
    m_totals = m_grid.totals(Ehutanritu->text(), qMax(0, CBkakaku->currentIndex()));
    m_totalsModel->reload();
}

// The filter value depends on the fiscal year as well as on the chosen item, so it uses the dates
// of the current activation.
void TSeisanDialog::CBukubunClick()
{
    m_filter = PatronGroupFilterValue(CBukubun->currentText(), CBukubun->currentIndex(), m_dates.fiscalYear2);
    fill();
}

// Column 0 toggles the row's mark; the totals stay, as a mark alone removes no row. Other columns
// before the item columns do nothing, and an empty item cell is ignored. The text of a filled one
// goes to Edata. The position is not stored: the later handlers act on the view's current cell.
void TSeisanDialog::SGuserkasiClick(int row, int column)
{
    if (column == 0) {
        m_grid.toggleMark(row);
        m_model->repaint();
        return;
    }
    if (column < kSettlementItemColumn) return;
    const QString text = m_grid.cell(row, column);
    if (text.isEmpty()) return;
    Edata->setText(text);
    for (QPushButton* b : {Bhensyuu, Bhencan, Bdelsiryou})
        b->setEnabled(true);
}

// Hiding changes the number of rows, so the model is reset rather than repainted, and the totals
// are recomputed to line up with the rows that remain.
void TSeisanDialog::BdelselectClick()
{
    m_grid.hideMarked();
    m_model->reload();
    Bmodosu->setEnabled(m_grid.canUndo());
    ComputeSettlementTotals();
}

// Fills again from m_entries; the group filter, price kind and rate stay as chosen.
void TSeisanDialog::BresetClick()
{
    fill();
}

// Excludes the current cell. Without one, or when the grid declines it, nothing changes and Edata
// keeps its text. After a success the editing buttons stay off until a filled cell is clicked
// again.
void TSeisanDialog::BdelsiryouClick()
{
    const QModelIndex current = SGuserkasi->currentIndex();
    if (!current.isValid() || !m_grid.exclude(current.row(), current.column())) return;
    Edata->clear();
    for (QPushButton* b : {Bhensyuu, Bhencan, Bdelsiryou})
        b->setEnabled(false);
    Bmodosu->setEnabled(true);
    m_model->repaint();
    ComputeSettlementTotals();
}

// Bmodosu stays on only while the grid reports more to undo. The test at the top covers calls that
// do not come from the button, as the method is public.
void TSeisanDialog::BmodosuClick()
{
    if (!m_grid.canUndo()) return;
    m_grid.undo();
    Bmodosu->setEnabled(m_grid.canUndo());
    Edata->clear();
    for (QPushButton* b : {Bhensyuu, Bhencan, Bdelsiryou})
        b->setEnabled(false);
    m_model->repaint();
    ComputeSettlementTotals();
}

// Shared by the button and the Enter key. Without a current cell, as after a model reset, the text
// is dropped and the grid stays as it is. keepCancel leaves Bhencan alone; Bdelsiryou is untouched
// either way, so the cell can still be excluded.
void TSeisanDialog::changeCurrentCell(bool keepCancel)
{
    const QModelIndex current = SGuserkasi->currentIndex();
    if (current.isValid()) m_grid.edit(current.row(), current.column(), Edata->text());
    Edata->clear();
    Bhensyuu->setEnabled(false);
    if (!keepCancel) Bhencan->setEnabled(false);
    m_model->repaint();
    ComputeSettlementTotals();
}

void TSeisanDialog::BhensyuuClick()
{
    changeCurrentCell(false);
}

void TSeisanDialog::EdataKeyPress()
{
    changeCurrentCell(true);
}

// Gives up the typed text only: the cell keeps its value and Bdelsiryou its state.
void TSeisanDialog::BhencanClick()
{
    Edata->clear();
    Bhensyuu->setEnabled(false);
    Bhencan->setEnabled(false);
}

// Gathers the settings as they are at the call. The grid goes in as a pointer to m_grid, not as a
// copy, so the result must not outlive the dialog and sees later changes of the grid.
SettlementReportInput TSeisanDialog::reportInput() const
{
    SettlementReportInput in;
    in.grid = &m_grid;
    in.schoolName = foundation::session().school.name;
    in.dateText = m_dates.dateText;
    in.burdenRate = Ehutanritu->text();
    in.priceKind = qMax(0, CBkakaku->currentIndex());
    in.preview = CBprev->isChecked();
    return in;
}

// The input is captured by value, so the rate, price kind and preview flag are those at the click.
// The first argument of WriteSettlementReport is 0 for printing and 1 for the file.
void TSeisanDialog::BprintClick()
{
    const SettlementReportInput in = reportInput();
    printReport(QStringLiteral("tien"),
                [in](const QString& path) { return WriteSettlementReport(0, path, in); });
}

// Here the input is gathered inside the callback, at the moment the report is written to its path.
void TSeisanDialog::BfileClick()
{
    saveReportFile([this](const QString& path) { return WriteSettlementReport(1, path, reportInput()); });
}

void TSeisanDialog::CBkakakuClick()
{
    ComputeSettlementTotals();
}

// Runs at each change of the text, so half-typed and empty rates reach the totals too.
void TSeisanDialog::EhutanrituChange()
{
    ComputeSettlementTotals();
}

void TSeisanDialog::LfpdownClick()
{
    foundation::OpenMacroDownloadPage(QStringLiteral("LV4fptien"));
}

// The two scroll bars drive each other. The exchange ends because setValue emits valueChanged only
// for a new value: a scroll to 7 sets the other bar to 7, and its handler sets 7 here again
// without effect.
void TSeisanDialog::SGuserkasiTopLeftChanged()
{
    SGgoukei->verticalScrollBar()->setValue(SGuserkasi->verticalScrollBar()->value());
}

void TSeisanDialog::SGgoukeiTopLeftChanged()
{
    SGuserkasi->verticalScrollBar()->setValue(SGgoukei->verticalScrollBar()->value());
}

bool TSeisanDialog::event(QEvent* event)
{
    // The hint of the control under the pointer.
    if (event->type() == QEvent::StatusTip) {
        // An empty tip clears the line. Returning true ends the handling here instead of passing
        // the event to QDialog.
        m_status->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

bool TSeisanDialog::FormGesture(int gesture)
{
    return m_frame->gestures()->HandleGesture(gesture);
}

// Both grids take the same factors, which keeps their row heights alike; the shared top row
// depends on that.
void TSeisanDialog::ResizeKit1ExitResize(double horizontal, double vertical)
{
    m_entriesDesign.rescale(horizontal, vertical);
    m_totalsDesign.rescale(horizontal, vertical);
}

bool TSeisanDialog::FormCloseQuery()
{
    if (foundation::layoutState().saveAtExit) m_frame->keeper()->SaveDialogSettingsOnClose();
    return true;
}

// Replaces QDialog's own close handling. Accepting lets close() hide the dialog, and hiding it
// ends the exec() loop in ShowFor.
void TSeisanDialog::closeEvent(QCloseEvent* event)
{
    event->setAccepted(FormCloseQuery());
}

} // namespace lending
