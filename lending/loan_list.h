#pragma once
// What the loan grid SGdata shows of the scanned rows: after a scan every row in scan order,
// numbered "0001"; after FilterLoanList the rows that pass the loan tab's filters, sorted by the
// chosen column in the locale collation, numbered from 1. Ticks (column 0) live with the shown
// rows; the cells come from the scan's LoanList.
#include "lending/dates.h"
#include "lending/loan_scan.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lending {

// PatronGroupFilterValue of a patron-group item: for a "<n>年生" item the entrance year of that
// grade (two-digit fiscal year - n + 1); items 0 and 1 their position (0 all, 1 pupils); "職員" 2,
// "一般" 3; anything else 0.
int PatronGroupFilterValue(const QString& itemText, int position, int fiscalYear2);

// The grade whose entrance year is `value` (1..12), 0 when none.
int gradeOfFilterValue(int value, const LendingDates& dates);

// The sort orders of CBssort.
QStringList loanSortItems(); // "ソートしない" ... "タイトル順"
int loanSortColumn(int sortIndex);

// The filters and sort of the loan tab.
struct LoanFilter
{
    int origin = 0;   // CBskubun
    int patron = 0;   // PatronGroupFilterValue shared with the per-patron tab
    int material = 0; // index of CBssyubetu
    int sort = 0;     // index of CBssort
    bool ascending = true;
};

struct LoanGridRow
{
    int loan = 0;   // index into LoanStore::loans
    QString number; // column 1
    bool ticked = false;
};

struct LoanGrid
{
    QList<LoanGridRow> rows;
    int shown = -1; // LselKasiNum: -1 shows "---"
};

// The grid right after a scan: every row in scan order with its "0001" number.
void ShowScannedRows(const LoanStore& store, LoanGrid& grid);
// FilterLoanList: rebuilds the grid from the store; returns the number of rows shown.
int FilterLoanList(const LoanStore& store, const LoanFilter& filter, const LendingDates& dates,
                   LoanGrid& grid);
// Whether one row passes the filters (for tests and the per-row checks of the window).
bool passesLoanFilter(const LoanRow& row, const LoanFilter& filter, const LendingDates& dates);

// The cell of a shown row as the grid draws it.
QString loanCell(const LoanStore& store, const LoanGrid& grid, int row, int column);

// CountTickedLoans.
int CountTickedLoans(const LoanGrid& grid);

} // namespace lending
