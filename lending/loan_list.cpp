/*
 * Turns the scanned loans into grid rows and gives the text of a shown cell. ShowScannedRows takes
 * over the loans in scan order, while FilterLoanList picks, sorts and renumbers them; both replace
 * the grid, so earlier ticks are lost. A grid row holds an index into the store, its number and
 * its tick, so loanCell must be given the store the grid was built from, and the grid has to be
 * rebuilt after a new scan.
 */
#include "lending/loan_list.h"

#include "lending/collation.h"
#include "platform/atoi.h"

#include <algorithm>

namespace lending {

int PatronGroupFilterValue(const QString& itemText, int position, int fiscalYear2)
{
    // Tested before the position, so a grade item is recognised wherever it stands. With fiscal
    // year 24 the third grade gives 24 - 3 + 1 = 22.
    if (itemText.contains(QStringLiteral("年生"))) return fiscalYear2 - platform::cAtoi(itemText) + 1;
    if (position == 0 || position == 1) return position;
    if (itemText == QStringLiteral("職員")) return 2;
    if (itemText == QStringLiteral("一般")) return 3;
    return 0;
}

int gradeOfFilterValue(int value, const LendingDates& dates)
{
    for (int g = 1; g <= kGradeLimit; ++g)
        if (dates.entranceYear[size_t(g)] == value) return g;
    return 0;
}

QStringList loanSortItems()
{
    return {QStringLiteral("ソートしない"),   QStringLiteral("資料番号順"),   QStringLiteral("利用者ID順"),
            QStringLiteral("利用者年組席順"), QStringLiteral("貸出年月日順"), QStringLiteral("返却期限順"),
            QStringLiteral("分類番号順"),     QStringLiteral("タイトル順")};
}

int loanSortColumn(int sortIndex)
{
    // Must follow loanSortItems item by item. Index 0, no sorting, uses the scan number, whose
    // leading zeros keep text order equal to scan order up to 9999.
    static const int columns[] = {ColNumber,      ColRegistration, ColPatronId,       ColSortKey,
                                  ColLendingDate, ColDueDate,      ColClassification, ColTitle};
    return sortIndex >= 0 && sortIndex < int(std::size(columns)) ? columns[sortIndex] : ColNumber;
}

bool passesLoanFilter(const LoanRow& row, const LoanFilter& filter, const LendingDates& dates)
{
    const QString* cells = row.cells;
    // A value outside 1..3 lets every row through. A row whose patron could not be read has an
    // empty origin cell and fails any choice from 1 to 3.
    if (filter.origin >= 1 && filter.origin <= 3 && cells[ColOrigin] != QString::number(filter.origin))
        return false;
    const int p = filter.patron;
    if (p >= 1 && p <= 3 && cells[ColPatronKind] != QString::number(p)) return false;
    if (p > 3) {
        // Values above 3 are entrance years. The sort key is empty when the patron was not read,
        // so such a row cannot match; a year that belongs to no grade keeps all the others.
        if (cells[ColSortKey].isEmpty()) return false;
        // A grade is chosen by its own number: a prefix of the sort key would also take grades 10
        // to 12 for grade 1, staff ("88888") for grade 8 and general users ("99999") for grade 9.
        const int grade = gradeOfFilterValue(p, dates);
        if (grade > 0 && (cells[ColPatronKind] != QLatin1String("1") || row.grade != grade)) return false;
    }
    if (filter.material >= 1 && filter.material <= 4 &&
        cells[ColMaterial] != QString::number(filter.material))
        return false;
    return true;
}

void ShowScannedRows(const LoanStore& store, LoanGrid& grid)
{
    grid = LoanGrid();
    grid.rows.reserve(store.loans.size());
    for (qsizetype i = 0; i < store.loans.size(); ++i)
        grid.rows << LoanGridRow{int(i), store.loans[i].cells[ColNumber], false};
}

int FilterLoanList(const LoanStore& store, const LoanFilter& filter, const LendingDates& dates,
                   LoanGrid& grid)
{
    grid = LoanGrid();
    QList<int> kept;
    for (qsizetype i = 0; i < store.loans.size(); ++i)
        if (passesLoanFilter(store.loans[i], filter, dates)) kept << int(i);
    const int column = loanSortColumn(filter.sort);
    // Only the indices are sorted; the store stays in scan order.
    sortByCollation(kept, [&](int i) -> const QString& { return store.loans[i].cells[column]; });
    // Descending order is the sorted list turned round, so rows with equal keys change places too.
    if (!filter.ascending) std::reverse(kept.begin(), kept.end());
    grid.rows.reserve(kept.size());
    for (int i : kept)
        grid.rows << LoanGridRow{i, QString::number(grid.rows.size() + 1), false};
    // The rows written are the rows shown, also when the grid is full.
    grid.shown = int(grid.rows.size());
    return grid.shown;
}

QString loanCell(const LoanStore& store, const LoanGrid& grid, int row, int column)
{
    if (row < 0 || row >= grid.rows.size() || column < 0 || column >= kLoanColumns) return QString();
    const LoanGridRow& r = grid.rows[row];
    // Mark and number come from the grid row, the other columns from the store. A loan index
    // outside the store gives an empty cell.
    if (column == ColMark) return r.ticked ? QStringLiteral("ﾚ") : QString();
    if (column == ColNumber) return r.number;
    if (r.loan < 0 || r.loan >= store.loans.size()) return QString();
    return store.loans[r.loan].cells[column];
}

int CountTickedLoans(const LoanGrid& grid)
{
    return int(
        std::count_if(grid.rows.begin(), grid.rows.end(), [](const LoanGridRow& r) { return r.ticked; }));
}

} // namespace lending
