#include "holdings/ebase_file.h"
#include "holdings/records.h"
#include "statistics/code_lists.h"
#include "statistics/flag_counts.h"
#include "tests/holdings/fixture.h"
#include "tests/support/process_state.h"
#include "tools/sampletree/sample_tree.h"

#include <QMap>

#include <climits>

#include <gtest/gtest.h>

using namespace statistics;
using holdings::Discarded;
using holdings::Missing;
using holdings::NoHolding;
using holdings::Withdrawn;
using testfixture::flag;

namespace {

// Each holding of the fixture, with the one-year cell it lands in. Class columns are class + 1.
// Flag: number, date, state, class, expense, material, fiscal year at offset 14.
QList<holdings::HoldingsFlagRecord> fixtureFlags()
{
    return {
        flag(1, 20190415, 1, 9, 1, 1),          // FY 2019, April (row 1), class 9, expense 1
        flag(2, 20190420, 1, 9, 2, 1),          // the same cell by class, expense 2
        flag(3, 20200315, 1, 3, 75, 1),         // FY 2019, March (row 12), expense slot 50
        flag(4, 0, 1, 5, -7, 1),                // no date: slot 100, month 0; expense -7 -> 0
        flag(5, 20500601, 1, 0, 1, 1, 2050),    // slot 50, shown as 1950
        flag(6, 20190501, Withdrawn, 1, 1, 1),  // May, only with the withdrawn option
        flag(7, 20190501, Missing, 1, 1, 1),    // May, only with the missing option
        flag(8, 20190501, Discarded, 1, 1, 1),  // never
        flag(9, 20190501, NoHolding, 1, 1, 1),  // never
        flag(1001, 20190610, 1, 12, 2, 1),      // June, class byte 12 -> 10
        flag(1002, 20180110, 1, 0, 3, 2, 2019), // offset 14 wins: FY 2019, January (row 10)
        flag(1003, 20191340, 1, 2, 3, 1),       // month 13 -> 0: FY 2018 by the rule, month 0
        flag(3500, 20190415, 1, 7, 1, 1),       // block 3; block 2 is missing
    };
}

class FlagCountsTest : public ::testing::Test
{
protected:
    void SetUp() override { testfixture::writeFlags(tree, fixtureFlags()); }
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    FlagCounts counts;
    TextGrid classGrid = makeClassGrid();
    TextGrid expenseGrid = makeExpenseGrid();
};

using Cells = QMap<QPair<int, int>, int>; // (column, row) -> count

void expectGrid(const TextGrid& grid, int lastColumn, int lastRow, const Cells& expected)
{
    for (int row = 1; row <= lastRow; ++row)
        for (int column = 1; column <= lastColumn; ++column)
            EXPECT_EQ(grid.cell(column, row), QString::number(expected.value({column, row}, 0)))
                << "column " << column << " row " << row;
}

} // namespace

TEST(YearSlots, Table)
{
    struct Case
    {
        int year, slot;
    } cases[] = {{1950, 50},  {2050, 50},  {2000, 0}, {1999, 99}, {2049, 49},
                 {1949, 100}, {2051, 100}, {-1, 100}, {0, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(yearSlot(c.year), c.slot) << c.year;
}

TEST_F(FlagCountsTest, OneYearByClassCellByCell)
{
    EXPECT_EQ(scanHoldingsFlags({}, counts), 9);
    EXPECT_EQ(counts.lastRegistrationNumber, 3500);
    showClassGrid(classGrid, counts, 2019);
    const QStringList heads{"4月",  "5月",  "6月", "7月", "8月", "9月", "10月",
                            "11月", "12月", "1月", "2月", "3月", "合計"};
    for (int row = 1; row <= 13; ++row)
        EXPECT_EQ(classGrid.cell(0, row), heads[row - 1]);
    expectGrid(classGrid, 12, 13,
               {{{10, 1}, 2},
                {{8, 1}, 1},
                {{12, 1}, 3}, // April: class 9 (1, 2), class 7 (3500)
                {{4, 12}, 1},
                {{12, 12}, 1}, // March 2020: class 3
                {{11, 3}, 1},
                {{12, 3}, 1}, // June: no class
                {{1, 10}, 1},
                {{12, 10}, 1}, // January: class 0
                {{10, 13}, 2},
                {{8, 13}, 1},
                {{4, 13}, 1},
                {{11, 13}, 1},
                {{1, 13}, 1},
                {{12, 13}, 6}});
    EXPECT_EQ(classGrid.cell(0, 14), QString());

    showClassGrid(classGrid, counts, 2018); // month 0 is in the total only
    expectGrid(classGrid, 12, 13, {{{3, 13}, 1}, {{12, 13}, 1}});
}

TEST_F(FlagCountsTest, WithdrawnAndMissingOptionsAndMaterialFilter)
{
    struct Case
    {
        CountOptions options;
        int counted, may;
    } cases[] = {{{0, false, false}, 9, 0},
                 {{0, true, false}, 10, 1},
                 {{0, false, true}, 10, 1},
                 {{0, true, true}, 11, 2},
                 {{2, true, true}, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(scanHoldingsFlags(c.options, counts), c.counted);
        showClassGrid(classGrid, counts, 2019);
        EXPECT_EQ(classGrid.cell(2, 2), QString::number(c.may));
    }
    // The material filter rejects holdings after they were taken: the last number stays.
    EXPECT_EQ(counts.lastRegistrationNumber, 3500);
}

TEST_F(FlagCountsTest, OneYearByExpense)
{
    scanHoldingsFlags({}, counts);
    showExpenseGrid(expenseGrid, counts, 2019);
    expectGrid(expenseGrid, 52, 13,
               {{{1, 1}, 3},
                {{3, 1}, 2},
                {{4, 1}, 1}, // April: expense 1 twice, 2 once
                {{1, 12}, 1},
                {{52, 12}, 1}, // March: code 75 in slot 50
                {{1, 3}, 1},
                {{4, 3}, 1}, // June
                {{1, 10}, 1},
                {{5, 10}, 1}, // January
                {{1, 13}, 6},
                {{3, 13}, 2},
                {{4, 13}, 2},
                {{5, 13}, 1},
                {{52, 13}, 1}});
}

TEST_F(FlagCountsTest, CumulativeRows)
{
    scanHoldingsFlags({}, counts);
    showClassGrid(classGrid, counts, 0);
    EXPECT_EQ(classGrid.cell(0, 1), "通算総計");
    EXPECT_EQ(classGrid.cell(0, 2), "年度不明");
    EXPECT_EQ(classGrid.cell(0, 3), "2000年");
    EXPECT_EQ(classGrid.cell(0, 52), "2049年");
    EXPECT_EQ(classGrid.cell(0, 53), "1950年");
    EXPECT_EQ(classGrid.cell(0, 102), "1999年");
    const int row2019 = 3 + 19, row2018 = 3 + 18;
    expectGrid(classGrid, 12, 102,
               {{{1, 1}, 2},        {{3, 1}, 1},        {{4, 1}, 1},       {{6, 1}, 1},
                {{8, 1}, 1},        {{10, 1}, 2},       {{11, 1}, 1},      {{12, 1}, 9},
                {{6, 2}, 1},        {{12, 2}, 1},  // no date
                {{1, 53}, 1},       {{12, 53}, 1}, // 2050 under 1950
                {{10, row2019}, 2}, {{8, row2019}, 1},  {{4, row2019}, 1}, {{11, row2019}, 1},
                {{1, row2019}, 1},  {{12, row2019}, 6}, {{3, row2018}, 1}, {{12, row2018}, 1}});
    showExpenseGrid(expenseGrid, counts, 0);
    EXPECT_EQ(expenseGrid.cell(1, 1), "9");
    EXPECT_EQ(expenseGrid.cell(52, 1), "1");
    EXPECT_EQ(expenseGrid.cell(2, 2), "1"); // a negative code counts as no expense item
}

TEST_F(FlagCountsTest, OneYearViewKeepsNoRowsOfTheCumulativeOne)
{
    scanHoldingsFlags({}, counts);
    expenseGrid.set(5, 104, "寄贈");
    for (TextGrid* grid : {&classGrid, &expenseGrid}) {
        const bool byClass = grid == &classGrid;
        byClass ? showClassGrid(*grid, counts, 0) : showExpenseGrid(*grid, counts, 0);
        byClass ? showClassGrid(*grid, counts, 2019) : showExpenseGrid(*grid, counts, 2019);
        for (int row = 14; row <= 103; ++row)
            for (int column = 0; column < grid->columns(); ++column)
                ASSERT_EQ(grid->cell(column, row), QString()) << row;
    }
    EXPECT_EQ(expenseGrid.cell(5, 104), "寄贈");
}

TEST_F(FlagCountsTest, YearsOutsideTheTablesShowNothing)
{
    scanHoldingsFlags({}, counts);
    for (int year : {-5, 1949, 2051, 99999, -2019}) {
        showClassGrid(classGrid, counts, 0);
        showClassGrid(classGrid, counts, year);
        showExpenseGrid(expenseGrid, counts, year);
        for (int row = 1; row < 105; ++row) {
            ASSERT_EQ(classGrid.cell(1, row), QString()) << year;
            ASSERT_EQ(expenseGrid.cell(1, row), QString()) << year;
        }
    }
}

TEST_F(FlagCountsTest, BadBlocksAreSkipped)
{
    // A truncated block gives its whole records; a folder in place of a block is passed over.
    QByteArray block3 = tree.readBytes(holdings::blockWindowsPath(holdings::BlockKind::Flags, 3));
    tree.writeBytes(holdings::blockWindowsPath(holdings::BlockKind::Flags, 3), block3.left(499 * 40 + 39));
    tree.makeFolder(holdings::blockWindowsPath(holdings::BlockKind::Flags, 2));
    EXPECT_EQ(scanHoldingsFlags({}, counts), 8);
    EXPECT_EQ(counts.lastRegistrationNumber, 1003);
    tree.writeBytes(holdings::blockWindowsPath(holdings::BlockKind::Flags, 3), block3.left(500 * 40));
    EXPECT_EQ(scanHoldingsFlags({}, counts), 9);
}

namespace {

QString shortText(int n, const QString& rest)
{
    return QStringLiteral(",$v%1").arg(n, 6, 10, QLatin1Char('0')) + rest;
}

} // namespace

// The short records agree with the flags, so a cell lists exactly the holdings it counted.
class DrillDownTest : public FlagCountsTest
{
protected:
    void SetUp() override
    {
        FlagCountsTest::SetUp();
        testfixture::writeTexts(
            tree, holdings::BlockKind::Short,
            {
                {1, shortText(1, ",$Tはじめてのうみ,$U0,$b913,$u2019/4/15,$q1,$Y1")},
                {2, shortText(2, ",$T二冊目,$U0,$b910,$u2019/04/20,$q1,$Y2")},
                {3, shortText(3, ",$T三,$b330,$u2020/3/15,$q1,$Y75")},
                {6, shortText(6, ",$T除籍,$U1,$b100,$u2019/5/1,$q1,$Y1")},
                {7, shortText(7, ",$T不明,$U2,$b100,$u2019/5/1,$q1,$Y1")},
                // $Y after every other field the list reads.
                {1001, shortText(1001, ",$T分類なし,$U0,$b,$u2019.6.10,$q1,$Y寄贈")},
                {1002, shortText(1002, ",$T一月,$U0,$bK45,$u2020/1/10,$q2,$Y3")},
                {3500, shortText(3500, ",$U0,$bE,$u2019/4/15,$Y1,$q1,$T最後の本のなまえ")},
                {3600, ",$T番号なし,$U0,$b913,$u2019/4/15,$q1,$Y1"},
            });
        // No long block for 1001: its class cannot be looked up.
        tree.writeBytes("\\WDORVADAT\\Ebase41", QByteArray(128, '\0'));
        expense.names = QStringList({"公費", "寄贈"});
        expense.codes = QStringList({"1", "2"});
    }
    QStringList list(int mode, int month, int value, int limit, const CountOptions& o = {})
    {
        return listCellRegistrationNumbers({mode, 2019, month, value, limit}, o, expense, 3);
    }
    ExpenseItems expense;
};

TEST_F(DrillDownTest, ListsEveryCountedCell)
{
    scanHoldingsFlags({}, counts);
    showClassGrid(classGrid, counts, 2019);
    // Class 9 in April holds 1 and 2; 3500's "E" is class 7.
    EXPECT_EQ(list(0, 4, 9, 3), QStringList({"000001:はじめてのうみ ", "000002:二冊目 "}));
    EXPECT_EQ(list(0, 4, 7, 1), QStringList({"003500:最後の本のなま "}));
    EXPECT_EQ(list(0, 3, 3, 1), QStringList({"000003:三 "}));
    EXPECT_EQ(list(0, 6, 10, 1), QStringList({"001001:分類なし "})); // failed lookup: no class
    EXPECT_EQ(list(0, 6, 0, 1), QStringList());
    EXPECT_EQ(list(0, 1, 0, 1), QStringList({"001002:一月 "})); // K45 -> 045

    EXPECT_EQ(list(1, 4, 1, 5), QStringList({"000001:はじめてのうみ ", "003500:最後の本のなま "}));
    EXPECT_EQ(list(1, 6, 2, 5), QStringList({"001001:分類なし "})); // the name of an expense item
    EXPECT_EQ(list(1, 3, 50, 5), QStringList({"000003:三 "}));

    // The options of the count: withdrawn and missing each on their own.
    EXPECT_EQ(list(0, 5, 1, 5), QStringList());
    EXPECT_EQ(list(0, 5, 1, 5, {0, true, false}), QStringList({"000006:除籍 "}));
    EXPECT_EQ(list(0, 5, 1, 5, {0, false, true}), QStringList({"000007:不明 "}));
    EXPECT_EQ(list(0, 5, 1, 5, {0, true, true}), QStringList({"000006:除籍 ", "000007:不明 "}));

    // Material filter: the position in the material list; an empty $q counts as 1.
    EXPECT_EQ(list(0, 1, 0, 5, {2, false, false}), QStringList({"001002:一月 "}));
    EXPECT_EQ(list(0, 4, 9, 5, {2, false, false}), QStringList());
    // The limit stops a block once reached.
    EXPECT_EQ(list(0, 4, 9, 1), QStringList({"000001:はじめてのうみ "}));
}

TEST_F(DrillDownTest, ANegativeLastBlockIsHeldToBlockZero)
{
    scanHoldingsFlags({}, counts);
    for (int last : {-1, -1000000, 0}) {
        SCOPED_TRACE(last);
        EXPECT_EQ(listCellRegistrationNumbers({0, 2019, 4, 9, 3}, {}, expense, last),
                  QStringList({"000001:はじめてのうみ ", "000002:二冊目 "}));
    }
}

TEST_F(DrillDownTest, ProgressIsToldOfEveryBlockInOrderAlsoOfMissingOnes)
{
    QList<int> blocks; // short records in blocks 0, 1 and 3, none in block 2
    const QStringList lines =
        listCellRegistrationNumbers({0, 2019, 4, 7, 1}, {}, expense, 3, [&](int block) { blocks << block; });
    EXPECT_EQ(lines, QStringList({"003500:最後の本のなま "}));
    EXPECT_EQ(blocks, QList<int>({0, 1, 2, 3}));
}

TEST_F(DrillDownTest, ListCountEqualsEveryCellsCount)
{
    for (const CountOptions& o : {CountOptions{0, false, false}, CountOptions{0, true, true}}) {
        scanHoldingsFlags(o, counts);
        showClassGrid(classGrid, counts, 2019);
        for (int row = 1; row <= 12; ++row) {
            const int month = row + 3 > 12 ? row - 9 : row + 3;
            for (int column = 1; column <= 11; ++column) {
                const int n = classGrid.cell(column, row).toInt();
                if (n == 0) continue;
                EXPECT_EQ(list(0, month, column - 1, n, o).size(), n) << row << "," << column;
            }
        }
    }
}

TEST(SampleCollection, GeneratedFilesReadBack)
{
    testsupport::TempTree tree;
    sampletree::Options o;
    o.root = tree.root();
    sampletree::TreeWriter writer(o);
    ASSERT_TRUE(sampletree::writeHoldings(writer, 2500));
    holdings::EbaseRecord base;
    ASSERT_EQ(holdings::readEbaseRecord(base), holdings::EbaseStatus::Ok);
    EXPECT_EQ(base.lastRegistrationNumber, 2500);
    EXPECT_EQ(base.lastBiblioBlock, 2);
    FlagCounts counts;
    EXPECT_EQ(scanHoldingsFlags({0, true, true}, counts), base.totalHoldings);
    const holdings::LastNumberSearch last = holdings::findLastRegistrationNumber();
    EXPECT_EQ(last.status, holdings::BlockStatus::Ok);
    EXPECT_EQ(last.number, counts.lastRegistrationNumber);
    EXPECT_GT(last.number, 2400);
    // Block 1 of the long records is left out, the others are there.
    EXPECT_EQ(holdings::classNumberFromBsyosi(1500).status, holdings::BlockStatus::Missing);
    EXPECT_EQ(holdings::classNumberFromBsyosi(2100).status, holdings::BlockStatus::Ok);
}

TEST(FlagCountsWidth, OneCellHoldsMoreThanSixteenBitsOfHoldings)
{
    // A whole collection taken in without dates lands in one cell: year unknown, month 0, no class.
    QByteArray block;
    for (int s = 0; s < 1000; ++s)
        block += testfixture::flag(s + 1, 0, holdings::Registered, 10, 0, 0).encode();
    FlagCounts counts;
    for (int b = 0; b < 40; ++b)
        countFlagRecords(block.constData(), 1000, {}, counts);
    EXPECT_EQ(counts.counted, 40000);
    EXPECT_EQ(counts.classCount(kNoYearSlot, 0, 10), 40000);
    EXPECT_EQ(counts.expenseCount(kNoYearSlot, 0, 0), 40000);
    TextGrid grid = makeClassGrid();
    showClassGrid(grid, counts, 0);
    EXPECT_EQ(grid.cell(11, 2), "40000");
    EXPECT_EQ(grid.cell(12, 1), "40000");
}

// The pass counts the two halves of the blocks side by side; every block is counted once and the
// highest number comes from whichever half holds it.
TEST(ScanHoldingsFlags, BlocksOfBothHalvesAreCountedOnce)
{
    testsupport::TempTree tree;
    testfixture::writeFlags(tree, {flag(1, 20190415, 1, 9, 1, 1), flag(499999, 20190415, 1, 9, 1, 1),
                                   flag(500000, 20190415, 1, 9, 2, 1), flag(999999, 20190415, 1, 9, 1, 1)});
    FlagCounts counts;
    EXPECT_EQ(scanHoldingsFlags({}, counts), 4);
    EXPECT_EQ(counts.classCount(19, 4, 9), 4);
    EXPECT_EQ(counts.expenseCount(19, 4, 1), 3);
    EXPECT_EQ(counts.expenseCount(19, 4, 2), 1);
    EXPECT_EQ(counts.lastRegistrationNumber, 999999);
    EXPECT_EQ(scanHoldingsFlags({}, counts), 4); // a second pass starts from nothing
    EXPECT_EQ(counts.classCount(19, 4, 9), 4);
}

TEST(FlagCountsCells, EveryDateAndStoredYearLandsInItsCell)
{
    // The pass works out the cell without branches; dates at the edges of the rule, negative ones
    // and stored fiscal years just inside and outside 1950..2050 land where the rule puts them.
    struct Case
    {
        int date;
        int stored;
        int slot;
        int month;
    } cases[] = {
        {20190415, 0, 19, 4},
        {20190315, 0, 18, 3},
        {-20190415, 0, kNoYearSlot, 0},
        {-5, 2019, 19, 0},
        {0, 1950, 50, 0},
        {0, 1949, kNoYearSlot, 0},
        {19500101, 0, kNoYearSlot, 1},
        {19500401, 0, 50, 4},
        {20510301, 0, 50, 3},
        {20510401, 0, kNoYearSlot, 4},
        {20190015, 0, 18, 0},
        {20191315, 2051, 18, 0},
        {INT_MAX, 0, kNoYearSlot, 0},
        {INT_MIN, 0, kNoYearSlot, 0},
        {1231, 0, kNoYearSlot, 12},
        {20190415, -32768, 19, 4},
        {20190415, 2050, 50, 4},
        {20190415, 1950, 50, 4},
    };
    for (const Case& c : cases) {
        const QByteArray record = flag(1, c.date, holdings::Registered, 3, 2, 0, c.stored).encode();
        FlagCounts counts;
        countFlagRecords(record.constData(), 1, {}, counts);
        EXPECT_EQ(counts.classCount(c.slot, c.month, 3), 1) << c.date << " " << c.stored;
        EXPECT_EQ(counts.expenseCount(c.slot, c.month, 2), 1) << c.date << " " << c.stored;
    }
}
