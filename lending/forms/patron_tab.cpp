/*
 * Shows the per-patron grid and lets the user tick rows and drop single items before output. The
 * rows live in the shared LendingRun and the table model reads them through a pointer, so each
 * change here edits the rows first and then tells the model. A change of the filter builds the
 * rows again from the store, while ticks and removals touch only the rows.
 */
#include "lending/forms/patron_tab.h"

#include "foundation/forms/grid_scroller.h"
#include "foundation/forms/placement.h"
#include "lending/forms/grid_models.h"
#include "lending/forms/lending_run.h"
#include "lending/forms/tab_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace lending {

PatronTab::PatronTab(LendingRun& run) : m_run(run)
{
    // The model must exist before makeGridView takes it below.
    m_patronModel = new PatronGridModel({&m_run.patronRows}, this);
    QWidget* page = this;
    foundation::place(new QLabel(QStringLiteral("利用者区分："), page), 8, 10, 80, 20);
    CBukubun2 = foundation::place(new QComboBox(page), 88, 8, 120, 24, QStringLiteral("CBukubun2"));
    // Qt emits activated only for a choice by the user, so filling the box from code does not
    // start a rebuild.
    connect(CBukubun2, &QComboBox::activated, this, &PatronTab::CBukubun2Click);
    auto* all = foundation::place(new QLabel(QStringLiteral("<a href=\"#\">全て選択</a>"), page), 230, 10, 60,
                                  20, QStringLiteral("Lselall_tien"));
    connect(all, &QLabel::linkActivated, this, &PatronTab::Lselall_tienClick);
    auto* none = foundation::place(new QLabel(QStringLiteral("<a href=\"#\">全て解除</a>"), page), 296, 10,
                                   60, 20, QStringLiteral("Lkaizyo_toku"));
    connect(none, &QLabel::linkActivated, this, &PatronTab::Lkaizyo_tokuClick);
    foundation::place(
        new QLabel(
            QStringLiteral("「資料データ」列をクリックすると、そのデータを出力から除外する事ができます。"),
            page),
        370, 10, 520, 20);

    SGuserkasi = foundation::place(makeGridView(page, m_patronModel, 18), 8, 40, 889, 363,
                                   QStringLiteral("SGuserkasi"));
    SGuserkasi->setColumnWidth(0, 36);
    SGuserkasi->setColumnWidth(1, 40);
    SGuserkasi->setColumnWidth(2, 84);
    SGuserkasi->setColumnWidth(3, 110);
    SGuserkasi->setColumnWidth(4, 110);
    SGuserkasi->setColumnWidth(5, 52);
    SGuserkasi->setColumnWidth(6, 52);
    // The seven columns above take 484 of the 889 pixels, so at these sizes at most one item
    // column of 220 fits whole and the others need scrolling sideways.
    for (int c = kPatronItemColumn; c < kPatronGridColumns; ++c)
        SGuserkasi->setColumnWidth(c, 220);
    connect(SGuserkasi, &QTableView::clicked, this,
            [this](const QModelIndex& index) { SGuserkasiClick(index.row(), index.column()); });
    m_patronScroller = std::make_unique<foundation::TableViewScroller>(SGuserkasi);

    Lusdata = foundation::place(
        new QLabel(
            QStringLiteral("グリッドのデータセルをクリックすると、ここにセルのデータが再表示されます。"),
            page),
        8, 410, 889, 22, QStringLiteral("Lusdata"));
    Lusdata->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bdelsiryou = foundation::button(page, QStringLiteral("選択した資料データを除外する"),
                                    QRect(8, 440, 220, 30), QStringLiteral("Bdelsiryou"));
    // Stays disabled until a click on a filled item cell enables it.
    Bdelsiryou->setEnabled(false);
    connect(Bdelsiryou, &QPushButton::clicked, this, &PatronTab::BdelsiryouClick);
    auto* again = foundation::button(page, QStringLiteral("除外を再表示"), QRect(236, 440, 140, 30),
                                     QStringLiteral("Bagain"));
    connect(again, &QPushButton::clicked, this, &PatronTab::BagainClick);
    addScrollLabels(page, 904, 260,
                    {[this] { LkozinTopClick(); }, [this] { LkozinUpClick(); }, [this] { LkozinDwnClick(); },
                     [this] { LkozinBtmClick(); }},
                    QStringLiteral("Lkozin"));
}

// Defaulted here, where the scroller's header is included, because destroying the unique_ptr needs
// the complete type.
PatronTab::~PatronTab() = default;

QList<QComboBox*> PatronTab::boxes() const
{
    return {CBukubun2};
}

void PatronTab::setPatronGroups(const QStringList& items)
{
    setComboItems(CBukubun2, items);
}

// The order matters: rows first, then the model's reload, since the number of rows may differ, and
// the signal last so that listeners find rows and view in step.
void PatronTab::rebuildPatronGrid()
{
    BuildPatronLoanGrid(m_run.store, m_run.filter.patron, m_run.context.dates, m_run.patronRows);
    m_patronModel->reload();
    Q_EMIT rebuilt();
}

void PatronTab::CBukubun2Click()
{
    m_run.filter.patron = PatronGroupFilterValue(CBukubun2->currentText(), CBukubun2->currentIndex(),
                                                 m_run.context.dates.fiscalYear2);
    rebuildPatronGrid();
}

// A click on an item column shows the text and arms the remove button if the cell is not empty. A
// click on a column before those flips the row's tick and leaves the text and the button as they
// were.
void PatronTab::SGuserkasiClick(int row, int column)
{
    if (row < 0 || row >= m_run.patronRows.size()) return;
    PatronGridRow& patron = m_run.patronRows[row];
    if (column >= kPatronItemColumn) {
        const QString text = patron.cell(column);
        Lusdata->setText(text);
        Bdelsiryou->setEnabled(!text.isEmpty());
        return;
    }
    patron.ticked = !patron.ticked;
    m_patronModel->repaintRows();
}

void PatronTab::Lselall_tienClick()
{
    // The loop takes references, so the ticks land in the shared rows. The row count is unchanged,
    // so a repaint is enough.
    for (PatronGridRow& row : m_run.patronRows)
        row.ticked = true;
    m_patronModel->repaintRows();
}

void PatronTab::Lkaizyo_tokuClick()
{
    for (PatronGridRow& row : m_run.patronRows)
        row.ticked = false;
    m_patronModel->repaintRows();
}

// Works on the grid's current cell, not on the text shown below it. That cell may have moved to a
// tick column or gone with a rebuild since the button was armed, hence the checks.
void PatronTab::BdelsiryouClick()
{
    const QModelIndex current = SGuserkasi->currentIndex();
    // Disabled before any return, so each removal needs a new click. Otherwise a second press
    // would remove the neighbour that has just moved into the cell.
    Bdelsiryou->setEnabled(false);
    if (!current.isValid() || current.column() < kPatronItemColumn ||
        current.row() >= m_run.patronRows.size())
        return;
    QStringList& cells = m_run.patronRows[current.row()].cells;
    const int item = current.column() - kPatronItemColumn;
    // With items A, B, C and the second item column current, item is 1 and A, C remain. The size
    // check covers a cell to the right of the patron's last item.
    if (item < cells.size()) cells.removeAt(item); // the items to its right move one cell left
    m_patronModel->repaintRows();
}

// Removals never reach the store, so building again with the same filter brings the items back.
void PatronTab::BagainClick()
{
    rebuildPatronGrid();
}

// ---- scroll labels ----

void PatronTab::LkozinTopClick()
{
    m_patronScroller->setTopRow(0);
}

// Moves by 17 rows and stops at the first: from top row 40 to 23, from 10 to 0.
void PatronTab::LkozinUpClick()
{
    m_patronScroller->setTopRow(qMax(0, m_patronScroller->topRow() - 17));
}

void PatronTab::LkozinDwnClick()
{
    m_patronScroller->setTopRow(m_patronScroller->topRow() + 17);
}

// Puts the last 11 rows in view: 30 rows give top row 19, and 8 rows give 0. The cast gives qMax
// two arguments of the same type.
void PatronTab::LkozinBtmClick()
{
    m_patronScroller->setTopRow(qMax(0, int(m_run.patronRows.size()) - 11));
}

} // namespace lending
