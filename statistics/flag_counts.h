#pragma once
// Counting the holdings by classification and by expense item from the flag blocks, per fiscal
// year slot and month, and drawing the by-class and by-expense grids from the counts, for one
// fiscal year (a row per month) or cumulatively (a row per year). The drill-down lists the
// holdings behind one cell of a one-year grid from the short bibliographic records.
//
//   FlagCounts counts;
//   scanHoldingsFlags({material, withdrawn, missing}, counts);
//   showClassGrid(grid, counts, 2019);       // 0 = cumulative
//   listCellRegistrationNumbers(query, ...);  // a click on a one-year count
#include "statistics/text_grid.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace statistics {

struct ExpenseItems;

// Told once per block of a scan, before the block is read (block 0 first), so a window can
// advance its progress bar by one per block.
using BlockProgress = std::function<void(int block)>;

constexpr int kYearSlots = 101; // 0..99 by year, 100 without a valid year
constexpr int kNoYearSlot = 100;
constexpr int kMonths = 13;     // 0 without a valid month, 1..12
constexpr int kClassSlots = 11; // 0..9, 10 without class
constexpr int kExpenseSlots = 51;

// Fiscal year -> year slot: y mod 100 for 1950..2050, else 100.
constexpr int yearSlot(int fiscalYear)
{
    return fiscalYear >= 1950 && fiscalYear <= 2050 ? fiscalYear % 100 : kNoYearSlot;
}

struct CountOptions
{
    int materialFilter = 0; // 0 all, else the position of the class in the material combo
    bool withdrawn = false; // include withdrawn holdings
    bool missing = false;   // include missing holdings
};

class FlagCounts
{
public:
    FlagCounts();
    void clear();
    // Adds another pass's counts (the highest number taken is the higher of the two).
    void add(const FlagCounts& other);
    int32_t classCount(int slot, int month, int cls) const
    {
        return m_class[index(slot, month, cls, kClassSlots)];
    }
    int32_t expenseCount(int slot, int month, int e) const
    {
        return m_expense[index(slot, month, e, kExpenseSlots)];
    }
    int32_t& classCount(int slot, int month, int cls)
    {
        return m_class[index(slot, month, cls, kClassSlots)];
    }
    int32_t& expenseCount(int slot, int month, int e)
    {
        return m_expense[index(slot, month, e, kExpenseSlots)];
    }

    int32_t* classData() { return m_class.data(); }     // [slot][month][class]
    int32_t* expenseData() { return m_expense.data(); } // [slot][month][expense slot]

    int lastRegistrationNumber = 0; // highest number of the holdings taken (before the material filter)
    int counted = 0;

private:
    static int index(int slot, int month, int v, int width) { return (slot * kMonths + month) * width + v; }
    std::vector<int32_t> m_class;
    std::vector<int32_t> m_expense;
};

// One holding as the pass takes it from its flag record.
struct FlagHolding
{
    int registrationNumber = 0;
    int fiscalYear = 0;
    int month = 0;
    int mainClass = 10;
    int expense = 0;
    int material = 0;
};

// Adds the holding unless the material filter rejects it: 1 counted, 0 rejected.
inline int countHolding(const FlagHolding& h, int materialFilter, FlagCounts& counts)
{
    const int slot = yearSlot(h.fiscalYear);
    if (materialFilter != 0 && materialFilter != h.material) return 0;
    counts.classCount(slot, h.month, h.mainClass) += 1;
    if (h.expense >= 0 && h.expense < kExpenseSlots) counts.expenseCount(slot, h.month, h.expense) += 1;
    return 1;
}

// One pass over WZFLAGn0..999: the number of holdings counted. Missing or unreadable blocks are
// skipped. The second half of the blocks is read and counted by a thread of its own into counts of
// its own, added at the end: the counts are sums, so the result is the same as one thread's.
int scanHoldingsFlags(const CountOptions& options, FlagCounts& counts);
// The same over the records of one block already in memory (the pass's inner loop).
void countFlagRecords(const char* records, int count, const CountOptions& options, FlagCounts& counts);

// Grids: the class grid has 13 columns, the expense grid 55, both 105 rows; row 0 holds the heads
// of the code lists and is left alone. A fiscal year of 0 draws the cumulative view; a year
// outside 1950..2050 draws an empty one-year view.
void showClassGrid(TextGrid& grid, const FlagCounts& counts, int fiscalYear);
void showExpenseGrid(TextGrid& grid, const FlagCounts& counts, int fiscalYear);
TextGrid makeClassGrid();   // 13 x 105
TextGrid makeExpenseGrid(); // 55 x 105

// One cell of a one-year grid: mode 0 by class (value 0..10), 1 by expense (value 0..50).
struct CellQuery
{
    int mode = 0;
    int fiscalYear = 0;
    int month = 0;
    int value = 0;
    int limit = 0; // the cell's count; a block stops being read when the list reaches it
};

// The holdings of the cell from LSYOSIn0..lastBlock, as "nnnnnn:" + the title's first seven
// units + " ", without the records whose flag slot holds no holding or a discarded one, as the
// count leaves them out. The options are those of the count. `progress` is told of blocks
// 0..lastBlock.
QStringList listCellRegistrationNumbers(const CellQuery& query, const CountOptions& options,
                                        const ExpenseItems& expenseItems, int lastBiblioBlock,
                                        const BlockProgress& progress = {});

} // namespace statistics
