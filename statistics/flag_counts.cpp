/*
 * Turns flag records into totals per fiscal year, month and value, and draws those totals as text
 * grids. scanHoldingsFlags empties the counts, runs countFlagRecords over two halves of the blocks
 * in parallel and then adds the halves; the show functions afterwards only read and sum. Both
 * tables are flat arrays ordered by slot, month and value, and the counting loop computes its
 * indexes by hand, so a change of layout must be made there and in FlagCounts::index together.
 * listCellRegistrationNumbers works without the totals: it reads the short records and applies the
 * selection again, so a new rule in the count needs its counterpart there.
 */
#include "statistics/flag_counts.h"

#include "holdings/block_files.h"
#include "holdings/classification.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "holdings/tagged_field.h"
#include "platform/atoi.h"
#include "platform/records.h"
#include "statistics/code_lists.h"
#include "statistics/settings.h"

#include <algorithm>
#include <array>
#include <thread>

namespace statistics {

using holdings::HoldingsFlagRecord;

// Both tables start as zeros, with 101 * 13 * 11 = 14443 and 101 * 13 * 51 = 66963 entries. add
// walks both objects by its own sizes and relies on the other having the same ones.
FlagCounts::FlagCounts()
    : m_class(size_t(kYearSlots) * kMonths * kClassSlots),
      m_expense(size_t(kYearSlots) * kMonths * kExpenseSlots)
{
}

void FlagCounts::clear()
{
    std::fill(m_class.begin(), m_class.end(), 0);
    std::fill(m_expense.begin(), m_expense.end(), 0);
    lastRegistrationNumber = 0;
    counted = 0;
}

void FlagCounts::add(const FlagCounts& other)
{
    for (size_t i = 0; i < m_class.size(); ++i)
        m_class[i] += other.m_class[i];
    for (size_t i = 0; i < m_expense.size(); ++i)
        m_expense[i] += other.m_expense[i];
    lastRegistrationNumber = std::max(lastRegistrationNumber, other.lastRegistrationNumber);
    counted += other.counted;
}

namespace {
// The slot of fiscal years 1950..2050 (the year's last two digits) at year - 1950, looked up in
// place of a division; at 101 the slot of every other year.
constexpr std::array<quint8, 102> kYearSlotOf = [] {
    std::array<quint8, 102> slots{};
    // Index 49 is 1999 and gives slot 99; index 69 is 2019 and gives slot 19.
    for (int i = 0; i <= 100; ++i)
        slots[size_t(i)] = quint8((1950 + i) % 100);
    slots[101] = kNoYearSlot;
    return slots;
}();
} // namespace

// Adds to what counts already holds and does not clear it, so block after block can go into the
// same object. The running values live in locals and are written back once after the loop.
void countFlagRecords(const char* records, int count, const CountOptions& options, FlagCounts& counts)
{
    // The pass's inner loop over up to a million records: no allocation, few branches.
    using R = HoldingsFlagRecord;
    // Indexed by the flag state: 0 is not taken, 1 is taken whatever the options say, 2 and 3
    // follow the options.
    const bool take[4] = {false, true, options.withdrawn, options.missing};
    int32_t* classCounts = counts.classData();
    int32_t* expenseCounts = counts.expenseData();
    const int filter = options.materialFilter;
    int counted = 0;
    int last = counts.lastRegistrationNumber;
    for (int i = 0; i < count; ++i) {
        const char* p = records + i * R::kSize;
        const unsigned state = uint8_t(holdings::flagStateAt(records, i)); // negative values are above 3
        // The range test has to come first, as it keeps the look into the four entries of take
        // within bounds.
        if (state > 3 || !take[state]) continue;
        const int number = platform::loadI32(p + R::kNumberOffset);
        last = number > last ? number : last;
        int material = int8_t(p[R::kMaterialOffset]);
        // A material outside 0..100 becomes 0. No filter value equals that, since filter 0 means
        // no filter, so such a holding is counted only when all materials are.
        material = material < 0 || material > 100 ? 0 : material;
        if (filter != 0 && filter != material) continue;
        // Unsigned steps on yyyymmdd (a negative date, like 0, has no month and a year before 1950);
        // masks and table looks in place of branches: a stored fiscal year is there for some
        // holdings and not for others, in no order the processor could foresee.
        const int date = platform::loadI32(p + R::kAcceptanceDateOffset);
        // The shift gives all ones for a negative date, so the mask turns it into 0. For 20190315
        // yearMonth is 201903, year 2019 and month 3.
        const unsigned yearMonth = unsigned(date & ~(date >> 31)) / 100u;
        const unsigned year = yearMonth / 100u;
        unsigned month = yearMonth - year * 100u;
        // For months 1..12 the comparison gives 1 and the mask is all ones; otherwise the mask is
        // 0 and so is the month. Month 0 fails too, because 0 - 1 wraps to the largest unsigned
        // value.
        month &= 0u - unsigned(month - 1u < 12u);
        const int stored = platform::loadI16(p + R::kFiscalYearOffset);
        // January to March belong to the fiscal year that began the April before: 20190315 gives
        // 2018, 20190401 gives 2019.
        const int fromDate = int(year) - int(month < 4);
        // All ones when the stored year lies in 1950..2050, else 0. The next step uses it to pick
        // the stored year or the one from the date without a branch.
        const int useStored = -int(unsigned(stored - 1950) <= 100u);
        // A year before 1950 wraps to a huge unsigned number, and the minimum brings it to 101,
        // the entry for no valid year. Date 0 without a stored year takes this way: its year is
        // -1, so it ends in slot 100, month 0.
        const unsigned yearIndex =
            std::min(unsigned(((stored & useStored) | (fromDate & ~useStored)) - 1950), 101u);
        // Fiscal year 2018 and month 3 give row 18 * 13 + 3 = 237, and class slot 4 then lands at
        // 237 * 11 + 4 = 2611. No bounds check follows, so the slot functions must stay below
        // kClassSlots and kExpenseSlots.
        const int row = kYearSlotOf[yearIndex] * kMonths + int(month);
        classCounts[row * kClassSlots + holdings::flagClassSlot(int8_t(p[R::kMainClassOffset]))] += 1;
        expenseCounts[row * kExpenseSlots +
                      holdings::expenseSlot(platform::loadI16(p + R::kExpenseOffset))] += 1;
        ++counted;
    }
    counts.counted += counted;
    counts.lastRegistrationNumber = last;
}

namespace {

// Takes blocks first to end - 1. A block whose status is not Ok adds nothing, and the buffer is
// reused from block to block.
void countBlocks(const holdings::BlockFolder& folder, int first, int end, const CountOptions& options,
                 FlagCounts& counts)
{
    QByteArray buffer;
    for (int k = first; k < end; ++k) {
        int records = 0;
        if (folder.read(k, buffer, records) == holdings::BlockStatus::Ok)
            countFlagRecords(buffer.constData(), records, options, counts);
    }
}

} // namespace

int scanHoldingsFlags(const CountOptions& options, FlagCounts& counts)
{
    // Needed because the counting only adds: without it a second scan would pile its numbers on
    // the first. `second` is empty from its constructor.
    counts.clear();
    // Reading a block costs about as much as counting it: two halves side by side take half the
    // time of one pass, and a machine without a second core loses nothing. Each half has a folder
    // of its own (a folder caches the names it listed).
    const holdings::BlockFolder folder(holdings::BlockKind::Flags);
    const holdings::BlockFolder otherFolder(holdings::BlockKind::Flags);
    constexpr int half = holdings::kBlockCount / 2;
    FlagCounts second;
    // The thread writes only to `second` while this one writes only to `counts`, so no lock is
    // needed. It holds references to locals, so the join must come before they go out of scope and
    // before `second` is read.
    std::thread other([&] { countBlocks(otherFolder, half, holdings::kBlockCount, options, second); });
    countBlocks(folder, 0, half, options, counts);
    other.join();
    counts.add(second);
    return counts.counted;
}

namespace {

QString monthHead(int month)
{
    return QString::number(month) + QStringLiteral("月");
}

// Month of one-year row r (1..12): April first.
int monthOfRow(int row)
{
    // Row 1 is April, row 9 December, row 10 January and row 12 March. CountTab::gridClick repeats
    // this mapping and must change with it.
    return row + 3 > 12 ? row - 9 : row + 3;
}

// One grid kind: how many value columns, where value v goes, where the row total goes.
struct GridShape
{
    // The class grid has 11 values in columns 1..11 and its total in 12; the expense grid has 51
    // values in columns 2..52 and its total in column 1, before them.
    int values;
    int firstValueColumn;
    int totalColumn;
    int lastClearedRow;
    int lastClearedColumn;
};

// The count callback takes slot, month and value, which lets one routine draw from either table.
// One year fills rows 1..13, the cumulative view rows 1..102.
template <typename Count> void drawGrid(TextGrid& grid, const GridShape& shape, int fiscalYear, Count count)
{
    grid.clear(0, 1, shape.lastClearedColumn, shape.lastClearedRow);
    auto putRow = [&](int row, const QString& head, auto valueOf) {
        grid.set(0, row, head);
        long long total = 0;
        for (int v = 0; v < shape.values; ++v) {
            const long long n = valueOf(v);
            grid.set(shape.firstValueColumn + v, row, n);
            total += n;
        }
        grid.set(shape.totalColumn, row, total);
    };
    // Month 0 is part of the sum, so holdings without a valid month appear in the totals though no
    // month row shows them. The yearly total can therefore exceed its twelve month rows.
    auto slotSum = [&](int slot, int v) {
        long long n = 0;
        for (int m = 0; m < kMonths; ++m)
            n += count(slot, m, v);
        return n;
    };
    if (fiscalYear != 0) {
        // Without this return yearSlot would answer 100 for such a year, and the holdings without
        // a valid year would be drawn as if they were its own.
        if (fiscalYear < 1950 || fiscalYear > 2050) return;
        const int slot = yearSlot(fiscalYear);
        for (int row = 1; row <= 12; ++row) {
            const int m = monthOfRow(row);
            putRow(row, monthHead(m), [&](int v) { return (long long)count(slot, m, v); });
        }
        putRow(13, QStringLiteral("合計"), [&](int v) { return slotSum(slot, v); });
        return;
    }
    putRow(1, QStringLiteral("通算総計"), [&](int v) {
        long long n = 0;
        // Slot 100 is included, so the grand total covers the holdings of the row below it as
        // well.
        for (int slot = 0; slot < kYearSlots; ++slot)
            n += slotSum(slot, v);
        return n;
    });
    putRow(2, QStringLiteral("年度不明"), [&](int v) { return slotSum(kNoYearSlot, v); });
    for (int slot = 0; slot < 100; ++slot) {
        const int row = slot + 3;
        // Slot 19 becomes 2019 in row 22 and slot 99 becomes 1999 in row 102. CountTab reads the
        // year back from this head text when a row is clicked, so the digits must stay in front.
        const int year = slot < 50 ? 2000 + slot : 1900 + slot;
        putRow(row, QString::number(year) + QStringLiteral("年"), [&](int v) { return slotSum(slot, v); });
    }
}

} // namespace

TextGrid makeClassGrid()
{
    return TextGrid(13, 105);
}
TextGrid makeExpenseGrid()
{
    return TextGrid(55, 105);
}

void showClassGrid(TextGrid& grid, const FlagCounts& counts, int fiscalYear)
{
    // All rows below the heads are emptied, so a one-year view keeps nothing of a cumulative one.
    drawGrid(grid, {kClassSlots, 1, 12, 104, 14}, fiscalYear,
             [&](int slot, int m, int v) { return counts.classCount(slot, m, v); });
}

void showExpenseGrid(TextGrid& grid, const FlagCounts& counts, int fiscalYear)
{
    // Row 104 holds the expense names and stays.
    drawGrid(grid, {kExpenseSlots, 2, 1, 103, 54}, fiscalYear,
             [&](int slot, int m, int v) { return counts.expenseCount(slot, m, v); });
}

QStringList listCellRegistrationNumbers(const CellQuery& query, const CountOptions& options,
                                        const ExpenseItems& expenseItems, int lastBiblioBlock,
                                        const BlockProgress& progress)
{
    QStringList lines;
    const holdings::BlockFolder folder(holdings::BlockKind::Short);
    const int units = holdings::kLsyosi.units;
    const int size = holdings::kLsyosi.bytes();
    QByteArray buffer;
    holdings::FlagSlotReader flagReader;
    // A last block below 0 still leaves block 0 to be read, and one past the end stops at the
    // final block.
    const int last = std::clamp(lastBiblioBlock, 0, holdings::kBlockCount - 1);
    for (int j = 0; j <= last; ++j) {
        if (progress) progress(j);
        int records = 0;
        if (folder.read(j, buffer, records) != holdings::BlockStatus::Ok) continue;
        // Flags and short records are matched by position alone: record r of block j goes with
        // slot r of flag block j.
        const holdings::FlagSlots flags = flagReader.read(j);
        for (int r = 0; r < records; ++r) {
            if (flags.passesOver(r)) continue;
            const QString text = holdings::recordText(buffer.constData() + r * size, units);
            // A cheap test that spares most of the work for records without the tag; seenV below
            // confirms that the split really produced such an item.
            if (!text.contains(QLatin1String("$v"))) continue;
            QString v, u, b, date, y, q, title;
            bool seenV = false;
            // When a tag occurs twice the later value wins. Case matters: 'U' and 'u' are
            // different tags.
            for (const holdings::TaggedItem& item : holdings::splitTaggedItems(text)) {
                switch (item.tag.unicode()) {
                case 'v':
                    v = item.value.left(15);
                    seenV = true;
                    break;
                case 'U':
                    u = item.value.left(1);
                    break;
                case 'b':
                    b = item.value.left(40);
                    break;
                case 'u':
                    date = item.value.left(40);
                    break;
                case 'Y':
                    y = item.value.left(40);
                    break;
                case 'q':
                    q = item.value.left(40);
                    break;
                case 'T':
                    title = item.value.left(7);
                    break;
                default:
                    break;
                }
            }
            if ((u == QLatin1String("1") && !options.withdrawn) ||
                (u == QLatin1String("2") && !options.missing))
                continue;
            if (!seenV) continue;
            const int number = platform::cAtoi(v);
            if (b.isEmpty()) {
                // A failed lookup leaves the holding without class, as the count has it.
                const holdings::ClassLookup lookup = holdings::classNumberFromBsyosi(number);
                b = lookup.status == holdings::BlockStatus::Ok ? lookup.text : QString();
            }
            // An empty value counts as material 1, so filter 1 takes it.
            const int material = q.isEmpty() ? 1 : platform::cAtoi(q);
            if (options.materialFilter != 0 && options.materialFilter != material) continue;
            int value;
            if (query.mode == 1) {
                value = holdings::expenseSlot(platform::cAtoi(y));
                // When the number gives slot 0, the text itself is looked up in the expense items.
                // A code outside 0..100 stays at slot 0.
                if (value == 0) {
                    const int code = expenseItems.lookupCode(y);
                    value = code < 0 || code > 100 ? 0 : holdings::expenseSlot(code);
                }
            } else {
                value = holdings::mainClassOf(b);
            }
            if (value != query.value) continue;
            AcceptanceDate d;
            // The parse comes first because d.month may be read only after it has returned 0.
            if (parseAcceptanceDate(date, query.fiscalYear, d) != 0 || query.fiscalYear <= 0 ||
                d.month != query.month)
                continue;
            lines << holdings::sixDigits(number) + QLatin1Char(':') + title + QLatin1Char(' ');
            // Ends the current block only; the outer loop goes on, so progress is told of each
            // block up to the last.
            if (lines.size() >= query.limit) break;
        }
    }
    return lines;
}

} // namespace statistics
