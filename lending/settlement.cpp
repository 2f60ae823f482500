/*
 * Builds the settlement sheet for unreturned items and works out the amounts.
 * BuildSettlementEntries turns ticked patron rows into priced entries; SettlementGrid::fill then
 * lays filtered rows over them, each holding an index into the entries and its own mark and
 * exclusions. Marking, hiding and excluding touch the rows, while edit changes the stored item,
 * and the totals and the report reach the entries through the rows. A row's exclusion list must
 * stay as long as its entry's item list, because both are read with the same index.
 */
#include "lending/settlement.h"

#include "lending/loan_list.h"
#include "lending/record_view.h"
#include "lending/reports.h"
#include "platform/atoi.h"

namespace lending {

// An overdue item 000123 titled "A/B", class 913, with prices 1000, 900 and 950 gives
// "+000123/A/B/913/:1000/:900/:950".
QString SettlementItem::text() const
{
    return (overdue ? QStringLiteral("+") : QString()) + number + QLatin1Char('/') + title +
           QLatin1Char('/') + classification + QStringLiteral("/:") + listPrice + QStringLiteral("/:") +
           netPrice + QStringLiteral("/:") + grossPrice;
}

SettlementItem SettlementItem::parse(const QString& text)
{
    SettlementItem item;
    QString rest = text;
    if (rest.startsWith(QLatin1Char('+'))) {
        item.overdue = true;
        rest.remove(0, 1);
    }
    // Prices are cut from the end, hence gross first: 950, then 900, then 1000 in the example of
    // text(), leaving "000123/A/B/913".
    QString* prices[] = {&item.grossPrice, &item.netPrice, &item.listPrice};
    for (QString* price : prices) {
        const qsizetype at = rest.lastIndexOf(QStringLiteral("/:"));
        // With fewer than three separators the prices found fill gross first and the others stay
        // empty.
        if (at < 0) break;
        *price = rest.mid(at + 2);
        rest.truncate(at);
    }
    // Parts 0 to 2 are read directly, so splitItemCell has to give at least three parts for
    // whatever was typed.
    const QStringList parts = splitItemCell(rest);
    item.number = parts[0];
    item.title = parts[1];
    item.classification = parts[2];
    return item;
}

QList<SettlementEntry> BuildSettlementEntries(const QList<PatronGridRow>& patronRows, const LoanStore& store)
{
    QList<SettlementEntry> entries;
    for (const PatronGridRow& row : patronRows) {
        if (!row.ticked || row.number < 1) continue;
        SettlementEntry e;
        // Row numbers count from 1, so row 1 is patrons[0]; a number past the end gives an empty
        // key, replaced below by "00000".
        const QString key =
            row.number <= store.patrons.size() ? store.patrons[row.number - 1].sortKey : QString();
        e.sortKey = key.isEmpty() ? QStringLiteral("00000") : key;
        e.patronId = row.patronId;
        e.affiliation = row.affiliation;
        e.name = row.name;
        e.itemsOut = row.cell(5);
        e.overdue = row.cell(6);
        for (const QString& cell : row.cells) {
            // The first empty cell ends the list. The limit counts items kept, so discarded ones
            // do not use it up.
            if (cell.isEmpty() || e.items.size() >= kSettlementMaxItems) break;
            SettlementItem item;
            item.overdue = cell.startsWith(QLatin1Char('+'));
            const QStringList parts = splitItemCell(item.overdue ? cell.mid(1) : cell);
            item.number = parts[0];
            item.title = parts[1];
            item.classification = parts[2];
            const int n = platform::cAtoi(item.number);
            const Discard discarded = CheckDiscarded(n);
            if (discarded == Discard::Discarded) continue;
            LoanBiblio b;
            // The bibliographic record is read only for an item known to be kept; any other
            // outcome keeps the item at price "0".
            if (discarded == Discard::Kept && ReadLoanBiblio(n, 0, &b) == BiblioRead::Read) {
                item.listPrice = b.listPrice;
                item.netPrice = b.netPrice;
                item.grossPrice = b.grossPrice;
            } else {
                item.listPrice = item.netPrice = item.grossPrice = QStringLiteral("0");
            }
            e.items << item;
        }
        // A ticked patron gets an entry even when no item is left in it.
        entries << e;
    }
    return entries;
}

bool passesSettlementFilter(const SettlementEntry& entry, int filter, const LendingDates& dates)
{
    const QString& key = entry.sortKey;
    const bool staff = key == QLatin1String("88888");
    const bool general = key == QLatin1String("99999");
    // A patron with the key "00000" belongs to no group: filter 0 shows it, filters 1 to 3 do not.
    const bool pupil = !staff && !general && key != QLatin1String("00000");
    switch (filter) {
    case 0:
        return true;
    case 1:
        return pupil;
    case 2:
        return staff;
    case 3:
        return general;
    default:
        break;
    }
    const int grade = gradeOfFilterValue(filter, dates);
    // A filter value that yields no grade lets all entries through, staff and general users
    // included.
    if (grade == 0) return true;
    // The division drops the last four digits: 30215 gives grade 3. Without the pupil test, 88888
    // and 99999 would pass as grades 8 and 9.
    return pupil && platform::cAtoll(key) / 10000 == grade;
}

// Multiplying comes first: rate 50 and price 1555 give 77750 / 100 = 777, whereas 50 / 100 would
// already be 0.
long long settlementAmount(long long rate, long long price)
{
    return rate * price / 100; // the amount is cut toward zero, as C++ division does
}

// All entries are stored, not just those that pass, since rows refer to them by index. An empty
// list still clears the grid before -1 is returned; 0 is returned even when no entry passes the
// filter.
int SettlementGrid::fill(const QList<SettlementEntry>& entries, int filter, const LendingDates& dates)
{
    m_entries = entries;
    m_rows.clear();
    m_history.clear();
    if (entries.isEmpty()) return -1;
    for (qsizetype i = 0; i < entries.size() && m_rows.size() < kSettlementGridRows - 1; ++i) {
        if (!passesSettlementFilter(entries[i], filter, dates)) continue;
        Row r;
        r.entry = int(i);
        r.excluded = QList<bool>(entries[i].items.size(), false);
        m_rows << r;
    }
    return 0;
}

// The range check for item cells that cell, exclude and edit rely on; column 6 is item 0. An
// excluded item gives null, so it shows blank and can be neither edited nor excluded again. The
// pointer reaches into m_entries and must not be kept across a fill.
const SettlementItem* SettlementGrid::item(int r, int c) const
{
    if (r < 0 || r >= m_rows.size() || c < kSettlementItemColumn) return nullptr;
    const Row& row = m_rows[r];
    const int index = c - kSettlementItemColumn;
    const QList<SettlementItem>& items = m_entries[row.entry].items;
    if (index >= items.size() || row.excluded[index]) return nullptr;
    return &items[index];
}

QString SettlementGrid::cell(int r, int c) const
{
    if (r < 0 || r >= m_rows.size()) return QString();
    const SettlementEntry& e = m_entries[m_rows[r].entry];
    switch (c) {
    case 0:
        return (m_rows[r].marked ? QStringLiteral("*") : QStringLiteral(" ")) + QString::number(r + 1);
    case 1:
        return e.patronId;
    case 2:
        return e.affiliation;
    case 3:
        return e.name;
    case 4:
        return e.itemsOut;
    case 5:
        return e.overdue;
    default:
        break;
    }
    const SettlementItem* i = item(r, c);
    return i ? i->text() : QString();
}

void SettlementGrid::toggleMark(int r)
{
    if (r >= 0 && r < m_rows.size()) m_rows[r].marked = !m_rows[r].marked;
}

// The entries stay in place, so the indexes in the remaining rows still hold. Exclusions made
// earlier remain, but can no longer be undone.
void SettlementGrid::hideMarked()
{
    QList<Row> kept;
    for (const Row& r : m_rows)
        if (!r.marked) kept << r;
    m_rows = kept;
    m_history.clear(); // the rows the history names have moved
}

// An item already excluded is refused, so it enters the history once and one undo brings it back.
bool SettlementGrid::exclude(int r, int c)
{
    if (!item(r, c)) return false;
    m_rows[r].excluded[c - kSettlementItemColumn] = true;
    m_history << Exclusion{r, c - kSettlementItemColumn};
    return true;
}

void SettlementGrid::undo()
{
    if (m_history.isEmpty()) return;
    // The row index is still right because fill and hideMarked, which rebuild the rows, both empty
    // the history.
    const Exclusion x = m_history.takeLast();
    m_rows[x.row].excluded[x.index] = false;
}

// The whole item is replaced, overdue flag included, so later totals and reports use the typed
// prices. The item count does not change, so the exclusion list still fits.
bool SettlementGrid::edit(int r, int c, const QString& text)
{
    if (!item(r, c)) return false;
    m_entries[m_rows[r].entry].items[c - kSettlementItemColumn] = SettlementItem::parse(text);
    return true;
}

QList<SettlementGrid::Totals> SettlementGrid::totals(const QString& burdenRate, int priceKind) const
{
    const long long rate = platform::cAtoll(burdenRate);
    QList<Totals> result;
    // In a grid of more than 999 rows the result is shorter than the rows, so callers must check
    // its size before indexing.
    for (int r = 0; r < m_rows.size() && r < kSettlementTotalRows; ++r) {
        Totals t;
        const QList<SettlementItem>& items = m_entries[m_rows[r].entry].items;
        for (int i = 0; i < items.size(); ++i) {
            if (m_rows[r].excluded[i]) continue;
            const SettlementItem& it = items[i];
            // Any kind other than net or gross falls back to the list price.
            const QString& price = priceKind == NetPrice     ? it.netPrice
                                   : priceKind == GrossPrice ? it.grossPrice
                                                             : it.listPrice;
            ++t.count;
            // Each amount is cut before it is added: two prices of 101 at rate 50 give 50 + 50 =
            // 100, not 101.
            t.amount += settlementAmount(rate, platform::cAtoll(price));
        }
        result << t;
    }
    return result;
}

ReportWrite WriteSettlementReport(int mode, const QString& path, const SettlementReportInput& in)
{
    QStringList lines;
    lines << (mode == 0 ? (in.preview ? QStringLiteral("2,1,") : QStringLiteral("2,0,"))
                        : QStringLiteral("未返却図書精算書"));
    lines << in.schoolName + QLatin1Char(',') + in.dateText << QString();
    lines << QStringLiteral(
        "利用者ID,所属,氏名,貸出残,遅延数,貸出資料 1,精算額合計,精算資料（貸出残を繰り返す）");
    // Without a grid the file holds just the heading lines.
    if (in.grid) {
        const SettlementGrid& g = *in.grid;
        const QList<SettlementGrid::Totals> totals = g.totals(in.burdenRate, in.priceKind);
        const long long rate = platform::cAtoll(in.burdenRate);
        for (int r = 0; r < g.rows().size(); ++r) {
            QStringList fields;
            // Columns 1 to 5 are the patron's and column 6 the first item, which is blank when
            // that item is excluded.
            for (int c = 1; c <= kSettlementItemColumn; ++c)
                fields << CleanReportText(g.cell(r, c), 0);
            // A row past the totals gets an empty field, which keeps the item fields after it in
            // their columns.
            fields << (r < totals.size() ? QString::number(totals[r].amount) : QString());
            const QList<SettlementItem>& items = g.entries()[g.rows()[r].entry].items;
            for (int i = 0; i < items.size(); ++i) {
                if (g.rows()[r].excluded[i]) continue;
                const SettlementItem& it = items[i];
                const QString& price = in.priceKind == NetPrice     ? it.netPrice
                                       : in.priceKind == GrossPrice ? it.grossPrice
                                                                    : it.listPrice;
                // Three fields per item, with the amount cut the same way as in totals, so they
                // add up to the row's total where it has one.
                fields << CleanReportText(it.number, 0) << CleanReportText(it.title, 0)
                       << QString::number(settlementAmount(rate, platform::cAtoll(price)));
            }
            lines << fields.join(QLatin1Char(','));
        }
    }
    return saveReportLines(path, lines);
}

} // namespace lending
