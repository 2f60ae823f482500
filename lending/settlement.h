#pragma once
// The settlement sheet of lost or unreturned items: the entries of the patrons marked in the
// per-patron grid, each with its items and their three prices from the bibliographic record; the
// settlement grid's rows over them with the patron-group filter, row marks, hidden rows, excluded
// items with their undo, edited item cells, the totals by burden rate and price kind, and the
// sheet's data file.
//
// Entries and items are kept as records, not as texts to be split again, so titles holding
// commas, slashes or blanks keep every field and every amount in its place. Amounts are computed
// as the system computes them (rate × price ÷ 100, cut toward zero), widened only where 32 bits
// would overflow.
#include "lending/dates.h"
#include "lending/loan_scan.h"
#include "lending/patron_grid.h"
#include "lending/reports.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lending {

constexpr int kSettlementMaxItems = 45;
constexpr int kSettlementGridRows = 2000; // row 0 the headings
constexpr int kSettlementTotalRows = 999; // rows after this get no count and no total
constexpr int kSettlementItemColumn = 6;

struct SettlementItem
{
    bool overdue = false;
    QString number; // six digits
    QString title;
    QString classification;
    QString listPrice;  // "$C"
    QString netPrice;   // "$c"
    QString grossPrice; // "$d"

    // "[+]number/title/classification/:list/:net/:gross", as the grid shows it.
    QString text() const;
    // An edited cell read back: the three prices after the last three "/:", the rest split at its
    // first and last slash.
    static SettlementItem parse(const QString& text);
};

struct SettlementEntry
{
    QString sortKey; // AffiliationSortKey, "00000" when the patron has none
    QString patronId;
    QString affiliation;
    QString name;
    QString itemsOut;
    QString overdue;
    QList<SettlementItem> items;
};

// BuildSettlementEntries from the marked rows of the per-patron grid: at most 45 items each; a
// discarded item is left out (the later ones follow); an item without a holdings flag block or a
// readable short record gets prices 0.
QList<SettlementEntry> BuildSettlementEntries(const QList<PatronGridRow>& patronRows, const LoanStore& store);

// The patron group of an entry by its sort key: 0 all; 1 pupils; 2 staff ("88888"); 3 general
// users ("99999"); a grade's entrance year: the pupils of that grade. Keys are never compared by
// their first digit, so no grade takes another grade, staff or general users.
bool passesSettlementFilter(const SettlementEntry& entry, int filter, const LendingDates& dates);

enum PriceKind { ListPrice = 0, NetPrice = 1, GrossPrice = 2 };

// The amount of one price at a burden rate: rate × price ÷ 100, cut toward zero.
long long settlementAmount(long long rate, long long price);

class SettlementGrid
{
public:
    struct Row
    {
        int entry = 0;
        bool marked = false;
        QList<bool> excluded; // per item of the entry
    };
    struct Totals
    {
        int count = 0;
        long long amount = 0;
    };

    // FillSettlementGrid: the entries that pass the filter, at most 1999 rows; -1 when there are
    // no entries. A fill empties the exclusion history.
    int fill(const QList<SettlementEntry>& entries, int filter, const LendingDates& dates);
    const QList<Row>& rows() const { return m_rows; }
    // The cell of grid row r (0-based over the data rows) and column c as the dialog shows it.
    QString cell(int r, int c) const;

    void toggleMark(int r);
    // "選択したデータを除外する": the marked rows go, the others are numbered again.
    void hideMarked();
    // Excludes the item cell (r, c) (c from 6); false when there is nothing there.
    bool exclude(int r, int c);
    bool canUndo() const { return !m_history.isEmpty(); }
    void undo();
    // Replaces the item of cell (r, c) by the edited text.
    bool edit(int r, int c, const QString& text);

    // ComputeSettlementTotals for the rows up to the 999th.
    QList<Totals> totals(const QString& burdenRate, int priceKind) const;

    const SettlementItem* item(int r, int c) const;
    const QList<SettlementEntry>& entries() const { return m_entries; }

private:
    QList<SettlementEntry> m_entries;
    QList<Row> m_rows;
    struct Exclusion
    {
        int row;
        int index;
    };
    QList<Exclusion> m_history;
};

struct SettlementReportInput
{
    const SettlementGrid* grid = nullptr;
    QString schoolName;
    QString dateText;
    QString burdenRate; // Ehutanritu
    int priceKind = ListPrice;
    bool preview = false; // CBprev
};
// WriteSettlementReport: mode 0 print data, 1 user file.
[[nodiscard]] ReportWrite WriteSettlementReport(int mode, const QString& path,
                                                const SettlementReportInput& in);

} // namespace lending
