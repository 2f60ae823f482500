/*
 * Turns the loan scan's result into display rows, one for a patron who has items out and passes
 * the filter. BuildPatronLoanGrid walks store.patrons in its sorted order and follows the row
 * numbers kept there back into store.loans for names, states and titles. Both lists must therefore
 * come from the same scan, with the loans still in scan order.
 */
#include "lending/patron_grid.h"

#include "lending/loan_list.h"
#include "platform/atoi.h"

namespace lending {

QStringList patronGridHeadings()
{
    QStringList h(kPatronGridColumns);
    const char* const first[] = {"ﾚ選択", "番号", "利用者ID", "所属", "氏名", "貸出残", "遅延数"};
    for (int i = 0; i < kPatronItemColumn; ++i)
        h[i] = QString::fromUtf8(first[i]);
    // Columns 7 to 50 get the numbers 1 to 44; the headings after column 50 stay empty strings.
    for (int c = kPatronItemColumn; c <= 50; ++c)
        h[c] = QStringLiteral("貸出資料 ") + QString::number(c - 6);
    return h;
}

QString PatronGridRow::cell(int column) const
{
    switch (column) {
    case 0:
        return ticked ? QStringLiteral("ﾚ") : QString();
    case 1:
        return QString::number(number);
    case 2:
        return patronId;
    case 3:
        return affiliation;
    case 4:
        return name;
    case 5:
        return QString::number(items);
    case 6:
        return QString::number(overdue);
    default:
        // Column 7 is cells[0]; value() gives an empty string past the patron's last item, so
        // short rows need no padding.
        return cells.value(column - kPatronItemColumn);
    }
}

// The entrance year is compared as a number, so an ID with "07" as its fifth and sixth characters
// passes filter 7.
bool passesPatronFilter(const QString& patronId, int filter, const LendingDates& dates)
{
    if (filter >= 1 && filter <= 3) return patronId.left(1) == QString::number(filter);
    // A grade whose entrance year is below 10 (grade 12 in a fiscal year ending in 19) is a grade
    // too, not "everyone".
    if (filter >= 10 || (filter > 3 && gradeOfFilterValue(filter, dates) > 0))
        return platform::cAtoi(patronId.mid(4, 2)) == filter;
    return true;
}

int BuildPatronLoanGrid(LoanStore& store, int filter, const LendingDates& dates, QList<PatronGridRow>& rows)
{
    rows.clear();
    if (store.patrons.isEmpty()) return -1;
    for (qsizetype k = 0; k < store.patrons.size(); ++k) {
        const PatronLoan& p = store.patrons[k];
        if (p.rows.isEmpty() || !passesPatronFilter(p.patronId, filter, dates)) continue;
        PatronGridRow row;
        // Numbered before filtering is applied to the display: when the first patron is filtered
        // out, the next one still shows 2.
        row.number = int(k) + 1;
        row.patronId = p.patronId;
        const int first = p.rows.first() - 1;
        if (first >= 0 && first < store.loans.size()) {
            row.affiliation = store.loans[first].cells[ColAffiliation];
            row.name = store.loans[first].cells[ColName];
        }
        row.items = int(p.rows.size());
        for (int r : p.rows) {
            if (r < 1 || r > store.loans.size()) continue;
            LoanRow& loan = store.loans[r - 1];
            QString prefix;
            // The overdue test depends on the wording of the state cell, so that text and this
            // search must change together.
            if (loan.cells[ColState].contains(QStringLiteral("遅延"))) {
                prefix = QStringLiteral("+");
                ++row.overdue;
            }
            if (loan.cells[ColClassification].isEmpty()) loan.cells[ColClassification] = QStringLiteral(" ");
            row.cells << prefix + loan.cells[ColRegistration] + QLatin1Char('/') + loan.cells[ColTitle] +
                             QLatin1Char('/') + loan.cells[ColClassification];
        }
        rows << row;
    }
    return 0;
}

} // namespace lending
