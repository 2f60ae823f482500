// The counts from the short records leave out the books whose flag slot holds nothing or a
// discarded book, even where the short record still says "$U0", so the item tab and the class tab
// agree; records no flag block speaks for count as they stand.
#include "holdings/records.h"
#include "statistics/code_lists.h"
#include "statistics/flag_counts.h"
#include "statistics/item_counts.h"
#include "tests/holdings/fixture.h"
#include "tests/support/process_state.h"

#include <QDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace statistics;

namespace {

// Slots 0..29 of blocks 0, 1 and 2. Block 0 has its whole flag block, block 1's flag block ends
// after slot 19 and block 2 has none; the records no flag speaks for were taken in fiscal years of
// their own (2015 in block 1, 2016 in block 2), the others in 2018..2020.
constexpr int kSlotsUsed = 30;
constexpr int kFlagSlotsOfBlock1 = 20;
constexpr int kStatesInTurn[] = {holdings::Registered, holdings::Discarded, holdings::NoHolding,
                                 holdings::Withdrawn, holdings::Missing};

struct SlotBook
{
    int state;
    int fiscalYear;
    int month;
    int mainClass;
    bool flagged;
};

SlotBook slotBook(int block, int slot)
{
    SlotBook b;
    b.state = kStatesInTurn[(slot + block) % 5];
    b.flagged = block == 0 || (block == 1 && slot < kFlagSlotsOfBlock1);
    b.fiscalYear = b.flagged ? 2018 + slot % 3 : 2014 + block;
    b.month = (slot / 3) % 2 ? 1 : 6; // January lies in the fiscal year before its calendar year
    b.mainClass = (slot / 6) % 3 + 4;
    return b;
}

bool isHeld(int number)
{
    const SlotBook b = slotBook(holdings::blockOf(number), holdings::slotOf(number));
    return b.state != holdings::NoHolding && b.state != holdings::Discarded;
}

class DiscardedHoldingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QList<holdings::HoldingsFlagRecord> flags;
        QMap<int, QString> texts;
        for (int block = 0; block < 3; ++block)
            for (int slot = 0; slot < kSlotsUsed; ++slot) {
                const SlotBook b = slotBook(block, slot);
                const int number = holdings::numberAt(block, slot);
                const int year = b.month < 4 ? b.fiscalYear + 1 : b.fiscalYear;
                const QString itemState = b.state == holdings::Withdrawn ? "1"
                                          : b.state == holdings::Missing ? "2"
                                                                         : "0";
                texts[number] = QStringLiteral(",$v%1,$T本%2,$U%3,$b%4,$u%5/%6/10,$q1,$Y1,$d100")
                                    .arg(holdings::sixDigits(number))
                                    .arg(number)
                                    .arg(itemState)
                                    .arg(b.mainClass * 100 + 13)
                                    .arg(year)
                                    .arg(b.month);
                if (block < 2)
                    flags << testfixture::flag(number, year * 10000 + b.month * 100 + 10, b.state,
                                               b.mainClass, 1, 1);
            }
        testfixture::writeFlags(tree, flags);
        const QString flags1 = holdings::blockWindowsPath(holdings::BlockKind::Flags, 1);
        tree.writeBytes(
            flags1, tree.readBytes(flags1).left(kFlagSlotsOfBlock1 * holdings::HoldingsFlagRecord::kSize));
        testfixture::writeTexts(tree, holdings::BlockKind::Short, texts);
    }

    // The class tab's count of a fiscal year and class, over its months.
    int classTab(const FlagCounts& counts, int fiscalYear, int mainClass) const
    {
        int n = 0;
        for (int m = 0; m < kMonths; ++m)
            n += counts.classCount(yearSlot(fiscalYear), m, mainClass);
        return n;
    }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    FlagCounts counts;
    ItemTables tables;
    ExpenseItems expense;
};

// The item tab's withdrawn option takes withdrawn and missing books alike.
struct OptionCase
{
    CountOptions classTab;
    bool withdrawn;
    int notFlagged2015, notFlagged2016; // books of the years without flags, as they count today
};
const OptionCase kOptionCases[] = {{{0, false, false}, false, 6, 18}, {{0, true, true}, true, 10, 30}};

} // namespace

TEST_F(DiscardedHoldingsTest, ItemCountsAgreeWithTheClassTabYearByYearAndClassByClass)
{
    for (const OptionCase& c : kOptionCases) {
        SCOPED_TRACE(c.withdrawn);
        scanHoldingsFlags(c.classTab, counts);
        ItemFilters filters;
        filters.withdrawn = c.withdrawn;

        // One item, a fiscal year at a time, as the tab's year filter sets the dates.
        for (int fy = 2015; fy <= 2020; ++fy) {
            SCOPED_TRACE(fy);
            filters.setDateRange(true, QString::number(fy), "4", "1", QString::number(fy + 1), "3", "31");
            const int counted = countOneItem(kItemClass, filters, tables);
            int classTabYear = 0;
            for (int cls = 0; cls <= 10; ++cls) {
                classTabYear += classTab(counts, fy, cls);
                if (fy >= 2018) {
                    EXPECT_EQ(tables.counts[cls], classTab(counts, fy, cls)) << cls;
                }
            }
            const int notFlagged = fy == 2015 ? c.notFlagged2015 : fy == 2016 ? c.notFlagged2016 : 0;
            EXPECT_EQ(counted, classTabYear + notFlagged);
        }

        // Two items: acceptance years by class, all years at once.
        filters.setDateRange(false, "", "", "", "", "", "");
        EXPECT_EQ(countTwoItems(kItemAcceptanceYear, kItemClass, filters, tables),
                  counts.counted + c.notFlagged2015 + c.notFlagged2016);
        long long notFlagged[2] = {};
        for (int cls = 0; cls <= 10; ++cls) {
            for (int fy = 2018; fy <= 2020; ++fy)
                EXPECT_EQ(tables.twoCount(cls, yearIndex(fy)), classTab(counts, fy, cls)) << fy << " " << cls;
            for (int i = 0; i < 2; ++i)
                notFlagged[i] += tables.twoCount(cls, yearIndex(2015 + i));
        }
        EXPECT_EQ(notFlagged[0], c.notFlagged2015);
        EXPECT_EQ(notFlagged[1], c.notFlagged2016);
    }
}

TEST_F(DiscardedHoldingsTest, TheListBehindACellHoldsOnlyTheHoldingsCounted)
{
    auto numbersOf = [](const QStringList& lines) {
        QList<int> numbers;
        for (const QString& line : lines)
            numbers << line.left(6).toInt();
        return numbers;
    };
    for (const OptionCase& c : kOptionCases) {
        SCOPED_TRACE(c.withdrawn);
        scanHoldingsFlags(c.classTab, counts);
        int cells = 0;
        for (int fy = 2018; fy <= 2020; ++fy)
            for (int month : {6, 1})
                for (int cls = 4; cls <= 6; ++cls) {
                    const int n = counts.classCount(yearSlot(fy), month, cls);
                    if (n == 0) continue;
                    ++cells;
                    const QList<int> listed = numbersOf(
                        listCellRegistrationNumbers({0, fy, month, cls, n}, c.classTab, expense, 2));
                    EXPECT_EQ(listed.size(), n) << fy << " " << month << " " << cls;
                    for (int number : listed)
                        EXPECT_TRUE(isHeld(number)) << number;
                }
        EXPECT_GE(cells, 10);
        // Without a flag block the records are listed as they stand, the "$U0" of an empty or a
        // discarded slot among them.
        QList<int> listed;
        for (int month : {6, 1})
            for (int cls = 4; cls <= 6; ++cls)
                listed += numbersOf(
                    listCellRegistrationNumbers({0, 2016, month, cls, 1000}, c.classTab, expense, 2));
        EXPECT_EQ(listed.size(), c.notFlagged2016);
        EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [](int n) { return !isHeld(n); }));
    }
}

TEST_F(DiscardedHoldingsTest, WithoutFlagBlocksEveryRecordCountsAsItStands)
{
    ASSERT_TRUE(QDir(tree.host("\\WDORVADAT\\WZFLAG41")).removeRecursively());
    ItemFilters filters;
    // 18 records of each block say "$U0": the registered, the discarded and the empty slots.
    EXPECT_EQ(countOneItem(kItemClass, filters, tables), 3 * 18);
    filters.withdrawn = true;
    EXPECT_EQ(countOneItem(kItemClass, filters, tables), 3 * kSlotsUsed);
}
