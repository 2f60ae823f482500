#pragma once
// The per-patron view SGuserkasi: one row per patron of PatronLoanList with items out, the number
// of items and of overdue items and one cell per item, built from the scan's own rows (LoanList)
// whatever the loan grid shows after a sort or a filter.
#include "lending/dates.h"
#include "lending/loan_scan.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lending {

constexpr int kPatronGridColumns = 153;
constexpr int kPatronGridRows = 2010;
constexpr int kPatronItemColumn = 7; // the first item cell

// Headings of row 0: "ﾚ選択", "番号", "利用者ID", "所属", "氏名", "貸出残", "遅延数", then
// "貸出資料 1" to "貸出資料 44" over columns 7 to 50.
QStringList patronGridHeadings();

struct PatronGridRow
{
    int number = 0; // position of the patron's line in PatronLoanList, from 1
    QString patronId;
    QString affiliation;
    QString name;
    int items = 0;
    int overdue = 0;
    QStringList cells; // "+" when overdue, number, "/", title, "/", classification
    bool ticked = false;
    QString cell(int column) const; // as the grid shows column 0 .. 152
};

// Whether a patron of PatronLoanList passes the patron filter: 1 to 3 by the kind digit of the
// ID, an entrance year by the ID's two year digits (10 and above, and below 10 where a grade has
// that year), anything else passes.
bool passesPatronFilter(const QString& patronId, int filter, const LendingDates& dates);

// BuildPatronLoanGrid: 0 built; -1 PatronLoanList is empty (`rows` empty). An empty classification
// cell of a loan row becomes one blank, as the item cell shows it.
int BuildPatronLoanGrid(LoanStore& store, int filter, const LendingDates& dates, QList<PatronGridRow>& rows);

} // namespace lending
