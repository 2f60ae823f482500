/*
 * Shows counts it is given in a grid and turns what the user does into signals for the window.
 * m_year decides how a click is read: at 0 the rows stand for years, otherwise rows 1..12 are
 * months from April on. Choosing a year, in the combo or by clicking its row, sets m_year, the
 * number of fixed rows, the page buttons and the drawn grid together, and these must stay in step.
 * The counts are held by plain pointer and read again at each draw, so they have to outlive the
 * tab's use of them.
 */
#include "statistics/forms/count_tab.h"

#include "foundation/forms/placement.h"
#include "platform/atoi.h"
#include "statistics/forms/grid_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace statistics {

using foundation::button;
using foundation::fixedLabel;
using foundation::place;

CountTab::CountTab(Kind kind, const FlagCounts* counts, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_counts(counts),
      m_data(kind == ByClass ? makeClassGrid() : makeExpenseGrid())
{
    const bool byClass = kind == ByClass;
    // The letter keeps the object names of the two tabs apart: the year combo is CBbnendo by class
    // and CBhnendo by expense.
    const QString k = byClass ? QStringLiteral("b") : QStringLiteral("h");
    fixedLabel(this, QStringLiteral("年度："), QRect(8, 10, 40, 20));
    m_yearCombo = place(new QComboBox(this), 48, 8, 90, 22, QStringLiteral("CB%1nendo").arg(k));
    m_yearCombo->setEditable(true);
    // A typed year is shown but not added to the list. Typing ends in returnPressed and picking in
    // activated, hence the two connections.
    m_yearCombo->setInsertPolicy(QComboBox::NoInsert);
    connect(m_yearCombo, &QComboBox::activated, this, &CountTab::yearChosen);
    connect(m_yearCombo->lineEdit(), &QLineEdit::returnPressed, this, &CountTab::yearChosen);

    m_materialCombo = place(new QComboBox(this), 146, 8, 150, 22, QStringLiteral("CB%1siryou").arg(k));
    // This signal also fires when code changes the index, which is why the setters for this combo
    // block it.
    connect(m_materialCombo, &QComboBox::currentIndexChanged, this,
            [this] { Q_EMIT materialChosen(m_materialCombo->currentIndex()); });

    m_withdrawn = place(new QCheckBox(QStringLiteral("除籍資料も集計"), this), 304, 8, 116, 22,
                        byClass ? QStringLiteral("CBzyoseki") : QStringLiteral("CBhzyoseki"));
    m_missing = place(new QCheckBox(QStringLiteral("不明資料も集計"), this), 420, 8, 116, 22,
                      byClass ? QStringLiteral("CBhumei") : QStringLiteral("CBhhumei"));
    // clicked comes from the user only, not from setChecked, so setOption can change a box without
    // sending optionChanged back.
    connect(m_withdrawn, &QCheckBox::clicked, this, [this](bool on) { Q_EMIT optionChanged(false, on); });
    connect(m_missing, &QCheckBox::clicked, this, [this](bool on) { Q_EMIT optionChanged(true, on); });
    m_recount = place(new QCheckBox(QStringLiteral("書誌データを再集計する"), this), 540, 8, 152, 22,
                      QStringLiteral("CB%1saiSyosi").arg(k));
    auto* again =
        button(this, QStringLiteral("再表示"), QRect(694, 6, 78, 26), QStringLiteral("B%1again").arg(k));
    connect(again, &QPushButton::clicked, this, &CountTab::reshowRequested);

    m_grid = place(new StatGrid(&m_data, this), 8, 40, 764, 343, QStringLiteral("SG%1toukei").arg(k));
    m_grid->setColumnWidths(65, 56);
    m_grid->setRowHeight(19);
    connect(m_grid, &StatGrid::cellClicked, this, &CountTab::gridClick);
    connect(m_grid, &StatGrid::fixedCellClicked, this, &CountTab::fixedCellClick);

    m_up = button(this, QStringLiteral("∧"), QRect(700, 388, 34, 24), QStringLiteral("B%1up").arg(k));
    m_down = button(this, QStringLiteral("∨"), QRect(738, 388, 34, 24), QStringLiteral("B%1down").arg(k));
    connect(m_up, &QPushButton::clicked, this, &CountTab::pageUp);
    connect(m_down, &QPushButton::clicked, this, &CountTab::pageDown);
    showPageButtons(false);
}

void CountTab::setYears(const QStringList& items)
{
    const QSignalBlocker block(m_yearCombo);
    m_yearCombo->clear();
    m_yearCombo->addItems(items);
    // An empty list gives -1, which leaves the combo without a choice.
    m_yearCombo->setCurrentIndex(int(items.size()) - 1);
}

void CountTab::setMaterials(const QStringList& items)
{
    // Clearing and refilling change the current index, and each change would otherwise send
    // materialChosen.
    const QSignalBlocker block(m_materialCombo);
    m_materialCombo->clear();
    m_materialCombo->addItems(items);
    m_materialCombo->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

void CountTab::setMaterialQuietly(int position)
{
    const QSignalBlocker block(m_materialCombo);
    m_materialCombo->setCurrentIndex(position);
}

void CountTab::setOption(bool missing, bool checked)
{
    (missing ? m_missing : m_withdrawn)->setChecked(checked);
}

bool CountTab::withdrawn() const
{
    return m_withdrawn->isChecked();
}

bool CountTab::missing() const
{
    return m_missing->isChecked();
}

bool CountTab::recount() const
{
    return m_recount->isChecked();
}

QString CountTab::yearText() const
{
    return m_yearCombo->currentText();
}

QString CountTab::materialText() const
{
    return m_materialCombo->currentText();
}

// Draws and nothing else: m_year, the fixed rows and the page buttons are left to the caller. The
// refresh is needed because writing to m_data does not notify the views.
void CountTab::drawYear(int year)
{
    if (m_kind == ByClass)
        showClassGrid(m_data, *m_counts, year);
    else
        showExpenseGrid(m_data, *m_counts, year);
    m_grid->refresh();
}

int CountTab::SelectYearInCombo(int year)
{
    const QString text = QString::number(year);
    // Entry 0 is passed over. The whole text must match, and when none does the combo keeps its
    // state.
    for (int i = 1; i < m_yearCombo->count(); ++i) {
        if (m_yearCombo->itemText(i) == text) {
            const QSignalBlocker block(m_yearCombo);
            m_yearCombo->setCurrentIndex(i);
            return 0;
        }
    }
    return -1;
}

void CountTab::showPageButtons(bool on)
{
    m_up->setVisible(on);
    m_down->setVisible(on);
}

// A text that converts to 0 selects the every-year view.
void CountTab::yearChosen()
{
    const int year = platform::cAtoi(m_yearCombo->currentText());
    // With every year shown, the heads and the two summary rows stay in place and the years scroll
    // from row 3; one year needs only the heads fixed.
    m_grid->setFixedRows(year != 0 ? 1 : 3);
    showPageButtons(year == 0);
    m_year = year;
    drawYear(year);
}

void CountTab::switchToYear(int year)
{
    if (m_kind == ByClass) SelectYearInCombo(year);
    // Sets the text even when the list has no such year. Neither this nor the selection emits
    // activated, so yearChosen does not run a second time.
    m_yearCombo->setEditText(QString::number(year));
    m_year = year;
    m_grid->setFixedRows(1);
    showPageButtons(false);
    drawYear(year);
}

void CountTab::pageUp()
{
    // Row 3 is the first that scrolls, so from row 10 a page up stops at 3 instead of going to -3.
    m_grid->setTopRow(qMax(3, m_grid->topRow() - 13));
}

void CountTab::pageDown()
{
    m_grid->setTopRow(qMin(95, m_grid->topRow() + 13));
}

void CountTab::gridClick(int column, int row)
{
    if (m_year == 0) {
        // In the every-year view a row stands for a year: any of its cells opens that year.
        const int clicked = platform::cAtoi(m_data.cell(0, row));
        // The range test drops the summary rows, whose heads hold no year.
        if (clicked >= 1950 && clicked <= 2050) switchToYear(clicked);
        return;
    }
    // Row 13 and, by class, the total in column 12 have no single cell behind them to list.
    if (row < 1 || row > 12 || (m_kind == ByClass && (column < 1 || column > 11))) return;
    // Row 9 gives 12, and row 10 gives 13 and so January, as monthOfRow has it when drawing.
    int month = row + 3;
    if (month > 12) month -= 12;
    // The number is taken from the drawn text and becomes the limit of the listing; a zero has
    // nothing to list.
    const int count = platform::cAtoi(m_data.cell(column, row));
    if (count == 0) return;
    CellQuery query;
    query.mode = m_kind;
    query.fiscalYear = m_year;
    query.month = month;
    // The first value stands in column 1 by class but in column 2 by expense, where column 1 holds
    // the total.
    query.value = m_kind == ByClass ? column - 1 : column - 2;
    query.limit = count;
    Q_EMIT countChosen(query);
}

// The year is read from column 0 whichever column was clicked. Heads without a year in range do
// nothing.
void CountTab::fixedCellClick(int, int row)
{
    const int year = platform::cAtoi(m_data.cell(0, row));
    if (year >= 1950 && year <= 2050) switchToYear(year);
}

} // namespace statistics
