/*
 * These tests check that holdings are counted by one item or by a pair of items, and that the
 * counts land in the right cells of a text grid. The fixture writes a small tree of holding
 * blocks. A count then scans it through the filters into the tables, and a show call copies the
 * tables into the grid beside the heads. Each step relies on the one before, so the tests count
 * before they show. Two further tests work out the same totals from the full reading of each
 * record and require the faster scan to agree with them.
 */
#include "platform/text.h"
#include "statistics/code_lists.h"
#include "statistics/item_counts.h"
#include "tests/holdings/fixture.h"
#include "tests/support/process_state.h"

#include <gtest/gtest.h>

#include <climits>

using namespace statistics;

// Each table pairs a stored text or year with the value it is counted under. Value 0 takes
// whatever can't be placed, so bad input is still counted rather than lost.
TEST(ItemValues, Tables)
{
    // "0a" and "0b" hold values 0 and 1, so a plain code n moves up to n + 1: "5" gives 6 and "12"
    // gives 13. A "0", an empty text and a text that is no number fall to 0, together with "0a".
    const std::pair<const char*, int> subjects[] = {{"0a", 0}, {"0b", 1}, {"5", 6}, {"12", 13},
                                                    {"0", 0},  {"", 0},   {"x", 0}};
    for (const auto& [text, value] : subjects)
        EXPECT_EQ(subjectValueOf(QString::fromUtf8(text)), value) << text;
    // A multiplication mark gives class 7 whatever the numbers are: "21X", "3*4", "21 x 30" and a
    // lone "×" all do. The full-width "Ｘ" is not taken as such a mark and gives 0. A negative
    // number such as "-3" still falls in the smallest class, 1.
    const std::pair<const char*, int> sizes[] = {{"18", 3}, {"26", 6}, {"0", 0},   {"21X", 7},     {"×", 7},
                                                 {"", 0},   {"13", 1}, {"-3", 1},  {"14", 2},      {"16", 2},
                                                 {"22", 4}, {"25", 5}, {"3*4", 7}, {"21 x 30", 7}, {"Ｘ", 0}};
    for (const auto& [text, value] : sizes)
        EXPECT_EQ(sizeClassOf(QString::fromUtf8(text)), value) << text;
    // The index is the year less 1950 and holds only from 1951 to 2049, so 2049 gives 99. Years on
    // either side share index 0.
    const std::pair<int, int> years[] = {{1951, 1}, {2049, 99}, {2050, 0}, {1950, 0}, {0, 0}, {-2019, 0}};
    for (const auto& [year, index] : years)
        EXPECT_EQ(yearIndex(year), index) << year;
}

TEST(ItemValues, PositionsStayInsideTheGrid)
{
    // The loops go past both ends of the items and values on purpose. A position is either -1,
    // meaning no place in the grid, or at least 2, since 0 holds the heads and 1 the totals. The
    // acceptance year has only rows 2 to 32.
    for (int fy : {1900, 1975, 2019, 2090, -5})
        for (int item = -1; item <= 12; ++item)
            for (int v = -1; v <= 101; ++v) {
                const int p = valuePosition(item, v, fy);
                if (item == kItemAcceptanceYear)
                    EXPECT_TRUE(p == -1 || (p >= 2 && p <= 32)) << fy << " " << v;
                else
                    EXPECT_TRUE(p == -1 || (p >= 2 && p <= 103)) << item << " " << v;
            }
}

namespace {

class ItemCountsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using holdings::BlockKind;
        // The padding lengthens the last field, $x, until the text is exactly 512 units long. The
        // tags that the counts use all stand before it.
        QString noNul = ",$v000007,$T長い,$U0,$b400,$u2019/8/1,$d50,$xunknown";
        noNul += QString(512 - noNul.size(), QLatin1Char('z'));
        // Several records are here for one odd trait. Record 3 has $U2 and counts only when
        // withdrawn holdings are wanted, 4 has no $T and is never counted, 5 has a class that is
        // no number and an impossible date, and 6 has no number. With block 1's whole record, the
        // default filters therefore give six: 1, 2, 5, 6, 7 and 1001.
        texts = {
            {1, ",$v000001,$T本一,$U0,$b913,$u2019/4/"
                "15,$Y1,$q1,$y2,$B1,$M3,$Z0a,$F2,$o0,$p1990,$z18,$C1000,$c900,$d990"},
            {2, ",$v000002,$T本二,$U0,$b110,$u2018/5/"
                "1,$Y2,$q2,$y1,$B0,$M1,$Z5,$F1,$o1,$p2050,$z21X,$C2000,$c1800,$d1980"},
            {3, ",$v000003,$T本三,$U2,$b913,$u2019/6/1,$Y1,$q1,$Z0b,$p1951,$z26,$d500"},
            {4, ",$v000004,$bE1,$u2019/7/1"},
            {5, ",$v000150,$T本五,$U0,$bABC,$u2019/13/40,$Y75,$q1,$z×,$d300"},
            {6, ",$T番号なし,$U0,$b913,$u2019/4/1,$d100"},
            {7, noNul},
        };
        testfixture::writeTexts(tree, BlockKind::Short, texts);
        // Block 1 ends in half a record, which is not read.
        QByteArray block1 =
            testfixture::textRecord(holdings::kLsyosi, ",$v001001,$T別,$U0,$b200,$u2020/2/1,$d10");
        block1 += testfixture::textRecord(holdings::kLsyosi, ",$v001002,$T半分,$b300,$d7").left(500);
        tree.writeBytes(holdings::blockWindowsPath(BlockKind::Short, 1), block1);
    }
    // Members are built in this order and destroyed in reverse, so processState is set up before
    // the tree exists and outlasts it.
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    QMap<int, QString> texts; // block 0's records
    ItemFilters filters;
    ItemTables tables;
    TextGrid grid = makeItemGrid();
};

} // namespace

// Only blocks 0 and 1 were written, yet progress runs over all numbers from 0 to 999. Pairing an
// item with itself is refused with -1 before the first block is reported.
TEST_F(ItemCountsTest, ProgressIsToldOfEachOfTheThousandBlocksInOrder)
{
    QList<int> blocks;
    const auto record = [&](int block) { blocks << block; };
    QList<int> all;
    for (int k = 0; k < 1000; ++k)
        all << k;
    EXPECT_EQ(countOneItem(kItemClass, filters, tables, record), 6);
    EXPECT_EQ(blocks, all);
    blocks.clear();
    EXPECT_EQ(countTwoItems(kItemClass, kItemMaterial, filters, tables, record), 6);
    EXPECT_EQ(blocks, all);
    blocks.clear();
    EXPECT_EQ(countTwoItems(kItemClass, kItemClass, filters, tables, record), -1);
    EXPECT_TRUE(blocks.isEmpty());
}

TEST_F(ItemCountsTest, OneItemByClassWithCopiesAndAmounts)
{
    ASSERT_EQ(countOneItem(kItemClass, filters, tables), 6);
    showOneItemGrid(grid, kItemClass, tables, 2019);
    // Class v stands in row v + 2, below the heads and the total. Row 11 is class 9: records 1 and
    // 6 give two copies and 990 + 100 = 1090. Row 2 is class 0, where record 5's "ABC" goes with
    // its 300. Row 13 lies past the last class row and stays empty, unlike a counted zero.
    struct Row
    {
        int row;
        const char* count;
        const char* amount;
    } rows[] = {{1, "6", "3430"}, {2, "1", "300"},   {3, "1", "1980"}, {4, "1", "10"}, {5, "0", "0"},
                {6, "1", "50"},   {11, "2", "1090"}, {12, "0", "0"},   {13, "", ""}};
    for (const Row& r : rows) {
        EXPECT_EQ(grid.cell(1, r.row), r.count) << r.row;
        EXPECT_EQ(grid.cell(2, r.row), r.amount) << r.row;
    }
    // Record 3 now joins class 9 and adds its 500, so 1090 becomes 1590.
    filters.withdrawn = true;
    EXPECT_EQ(countOneItem(kItemClass, filters, tables), 7);
    EXPECT_EQ(tables.counts[9], 3);
    EXPECT_EQ(tables.amounts[9], 1590);
    // The list price comes from $C instead of $d. Records 3 and 6 have no $C and add nothing,
    // which leaves record 1's 1000 for class 9.
    filters.priceKind = kListPrice;
    countOneItem(kItemClass, filters, tables);
    EXPECT_EQ(tables.amounts[9], 1000);
    EXPECT_EQ(tables.amounts[1], 2000);
}

TEST_F(ItemCountsTest, NumberAndDateRanges)
{
    // The range becomes 1 to 500 and keeps records 1, 2, 7 and 5, whose number is 150.
    filters.setNumberRange(true, "500", "1"); // swapped
    EXPECT_TRUE(filters.numberRangeOn);
    EXPECT_EQ(countOneItem(kItemClass, filters, tables), 4); // neither 1001 nor the record without a number
    filters.setNumberRange(true, "500", "");                 // 0..500: off
    EXPECT_FALSE(filters.numberRangeOn);
    EXPECT_EQ(countOneItem(kItemClass, filters, tables), 6);
    filters.setNumberRange(false, "", "");
    // Both ends belong to the range: record 6, dated on the first day, counts. Record 5's
    // 2019/13/40 also counts, because dates are compared as plain numbers and 20191340 lies
    // between 20190401 and 20200331. Only record 2, from 2018, drops out.
    filters.setDateRange(true, "2019", "4", "1", "2020", "3", "31");
    EXPECT_EQ(countOneItem(kItemClass, filters, tables), 5);
    filters.setDateRange(true, "-2019", "x", "", "2020", "3", "31"); // a negative year typed in
    EXPECT_EQ(countOneItem(kItemClass, filters, tables), 6);
    // A date number is year * 10000 + month * 100 + day, so this year would give 3000000101, more
    // than an int holds. The end is held at INT_MAX, which leaves the range open upwards instead
    // of wrapping to a negative number.
    filters.setDateRange(true, "2019", "4", "1", "300000", "1", "1"); // a year too large for a date number
    EXPECT_EQ(filters.lastDate, INT_MAX);
    EXPECT_EQ(countOneItem(kItemClass, filters, tables), 5);
    filters.setDateRange(true, "-300000", "1", "1", "2020", "3", "31");
    EXPECT_EQ(filters.firstDate, INT_MIN);
    EXPECT_EQ(countOneItem(kItemClass, filters, tables), 6);
}

TEST_F(ItemCountsTest, HeadsOfYearItemsLineUpWithTheirCounts)
{
    countOneItem(kItemAcceptanceYear, filters, tables);
    setItemHeads(grid, kItemAcceptanceYear, 1, {2019, nullptr, {}});
    showOneItemGrid(grid, kItemAcceptanceYear, tables, 2019);
    // Looking rows up by their head ties each count to the label a reader sees beside it. The
    // first match wins, and -1 means the head is absent.
    auto rowOf = [&](const QString& head) {
        for (int r = 0; r < grid.rows(); ++r)
            if (grid.cell(0, r) == head) return r;
        return -1;
    };
    // The acceptance year is a fiscal year starting in April, so the holding from 2020/2/1 belongs
    // to 2019 with records 1, 5, 6 and 7.
    EXPECT_EQ(grid.cell(1, rowOf("2019")), "5");
    EXPECT_EQ(grid.cell(1, rowOf("2018")), "1");
    EXPECT_EQ(grid.cell(1, rowOf("1990")), "0");
    EXPECT_EQ(grid.cell(1, rowOf("年度不明")), "0");
    EXPECT_EQ(rowOf("2019"), 32);

    // Heads of the previous item left in column 0 could be matched first by rowOf, so the grid is
    // emptied before the next item is shown.
    grid.clearAll();
    countOneItem(kItemPublicationYear, filters, tables);
    setItemHeads(grid, kItemPublicationYear, 1, {2019, nullptr, {}});
    showOneItemGrid(grid, kItemPublicationYear, tables, 2019);
    EXPECT_EQ(grid.cell(1, rowOf("1990")), "1");
    EXPECT_EQ(grid.cell(1, rowOf("年度不明")), "5"); // 2050 and the holdings without a year
    EXPECT_EQ(grid.cell(1, rowOf("1950年以前")), "0");
    EXPECT_EQ(grid.cell(1, rowOf("1951")), "0");
    EXPECT_EQ(grid.cell(1, 1), "6");

    // A fiscal year far from the table shows what it can and reads nothing outside it.
    countOneItem(kItemAcceptanceYear, filters, tables);
    for (int fy : {1960, 2100, -1})
        showOneItemGrid(grid, kItemAcceptanceYear, tables, fy);
    EXPECT_EQ(grid.cell(1, 2), "0");
}

TEST_F(ItemCountsTest, OtherItemValues)
{
    // Class 7 has record 2's "21X" and record 5's "×". The three holdings without $z go to 0.
    countOneItem(kItemSize, filters, tables);
    EXPECT_EQ(tables.counts[3], 1);
    EXPECT_EQ(tables.counts[7], 2);
    EXPECT_EQ(tables.counts[0], 3);
    countOneItem(kItemSubject, filters, tables);
    EXPECT_EQ(tables.counts[0], 5);
    EXPECT_EQ(tables.counts[6], 1);
    countOneItem(kItemExpense, filters, tables);
    // Only record 5's $Y75 can land here, so an expense code that is too high counts under 50.
    EXPECT_EQ(tables.counts[50], 1);
    countOneItem(kItemLoan, filters, tables);
    EXPECT_EQ(tables.counts[1], 1);
    EXPECT_EQ(countOneItem(99, filters, tables), 6); // no item: counted, nothing added
}

TEST_F(ItemCountsTest, EachItemCountsTheValuesEachHoldingGives)
{
    // The scan works out only the counted items; every item must still count what a holding's
    // full reading gives it.
    QStringList all = texts.values();
    all << ",$v001001,$T別,$U0,$b200,$u2020/2/1,$d10"; // block 1's whole record
    filters.setDateRange(true, "2018", "4", "1", "2020", "3", "31");
    for (int item = 0; item < kItemCount; ++item) {
        ItemTables expected;
        for (const QString& t : all) {
            ItemHolding h;
            if (itemHoldingOf(t, filters, h)) addOneItem(item, h, filters, expected);
        }
        countOneItem(item, filters, tables);
        for (int v = 0; v < kItemValues; ++v) {
            EXPECT_EQ(tables.counts[v], expected.counts[v]) << item << " " << v;
            EXPECT_EQ(tables.amounts[v], expected.amounts[v]) << item << " " << v;
        }
        // The step of five wraps round and gives every item a different partner, since a pair of
        // the same item would not be counted.
        const int second = (item + 5) % kItemCount;
        for (const QString& t : all) {
            // expected still holds the single-item results from above. That does no harm, because
            // only the pair counts are compared below.
            ItemHolding h;
            if (itemHoldingOf(t, filters, h)) addTwoItems(item, second, h, filters, expected);
        }
        countTwoItems(item, second, filters, tables);
        for (int i = 0; i < kItemValues; ++i)
            for (int j = 0; j < kItemValues; ++j)
                ASSERT_EQ(tables.twoCount(j, i), expected.twoCount(j, i)) << item << " " << second;
    }
}

TEST_F(ItemCountsTest, TwoItemsClassByMaterial)
{
    EXPECT_EQ(countTwoItems(kItemClass, kItemClass, filters, tables), -1);
    ASSERT_EQ(countTwoItems(kItemClass, kItemMaterial, filters, tables), 6);
    ItemListCounts lists;
    // The material is read from $q. Two material codes give columns 2 to 4 for the values 0, 1 and
    // 2, with the totals in column 1.
    lists.material = 2;
    showTwoItemGrid(grid, kItemClass, kItemMaterial, tables, false, lists, 2019);
    using Cell = std::pair<std::pair<int, int>, const char*>;
    // Each entry is column, row and text. Record 1 has $q1 and class 9 and so stands at column 3,
    // row 11. Column 4 of that row is inside the table and shows "0", while column 5 and row 13
    // are outside it and stay empty.
    const Cell cells[] = {{{3, 11}, "1"}, {{4, 3}, "1"},  {{3, 2}, "1"},  {{2, 11}, "1"}, {{2, 6}, "1"},
                          {{2, 4}, "1"},  {{1, 11}, "2"}, {{1, 3}, "1"},  {{2, 1}, "3"},  {{3, 1}, "2"},
                          {{4, 1}, "1"},  {{1, 1}, "6"},  {{4, 11}, "0"}, {{5, 11}, ""},  {{2, 13}, ""}};
    for (const auto& [at, text] : cells)
        EXPECT_EQ(grid.cell(at.first, at.second), text) << at.first << "," << at.second;
    showTwoItemGrid(grid, kItemClass, kItemMaterial, tables, true, lists, 2019);
    EXPECT_EQ(grid.cell(3, 11), "990");
    EXPECT_EQ(grid.cell(1, 11), "1090");
    EXPECT_EQ(grid.cell(1, 1), "3430");

    // The acceptance year as the row item fills only its own rows.
    ASSERT_EQ(countTwoItems(kItemAcceptanceYear, kItemLoan, filters, tables), 6);
    showTwoItemGrid(grid, kItemAcceptanceYear, kItemLoan, tables, false, lists, 2019);
    EXPECT_EQ(grid.cell(2, 32), "5"); // 2019, lendable
    EXPECT_EQ(grid.cell(3, 31), "1"); // 2018, not for loan
    EXPECT_EQ(grid.cell(2, 33), "");
    EXPECT_EQ(grid.cell(1, 1), "6");
}

TEST_F(ItemCountsTest, HeadsFromCodeLists)
{
    // The tests below fix both directions: 1 writes the heads down column 0 and 2 writes them
    // along row 0. A missing list leaves even the total's head unwritten.
    tree.writeCp932("\\WDORVAGYO\\LVI\\SYUBETU.csv", {"1,一般", "2,参考図書"});
    tree.writeCp932("\\WDORVAGYO\\LVI\\KYOUKA.csv", {"1,国語"});
    tree.writeCp932("\\WDORVAGYO\\LVI\\TANA.csv", {"1,開架Ａ", "2,開架Ｂ", "3,書庫"});
    setItemHeads(grid, kItemAcceptanceKind, 1, {});
    EXPECT_EQ(QStringList({grid.cell(0, 1), grid.cell(0, 2), grid.cell(0, 3), grid.cell(0, 4)}),
              QStringList({"  合計", "0:不明", "1:一般", "2:参考図書"}));
    // The two fixed shelving heads take columns 2 and 3, so subject code 1 comes at column 4. This
    // matches subjectValueOf, which gives a code n the value n + 1; the two must move together.
    setItemHeads(grid, kItemSubject, 2, {});
    EXPECT_EQ(QStringList({grid.cell(1, 0), grid.cell(2, 0), grid.cell(3, 0), grid.cell(4, 0)}),
              QStringList({"  合計", "0a:開架", "0b:閉架", "1:国語"}));
    EXPECT_EQ(setItemHeads(grid, kItemShelf, 1, {}), 3);
    grid.clearAll();
    setItemHeads(grid, kItemBookshop, 1, {}); // no MISE.csv: no heads
    EXPECT_EQ(grid.cell(0, 1), QString());
    setItemHeads(grid, kItemMaterial, 1, {0, nullptr, {"全資料", "1,図書"}});
    EXPECT_EQ(grid.cell(0, 3), "1,図書");
    setItemHeads(grid, kItemSize, 1, {});
    EXPECT_EQ(grid.cell(0, 9), "7:変形本");
}

TEST(ItemRecords, CountsEveryRecordAsItsFullReadingDoes)
{
    // The scan finds only the tags it needs from masks over 64 units at a time; records that make
    // that hard must count as their full reading gives them: tags given twice, a quoted field, tags
    // across the 64-unit steps, "$T" inside a field, odd states and numbers, blanks, a NUL.
    QStringList texts = {
        ",$v000001,$T題,$U0,$b913,$C100,$c90,$d99,$b200,$C300,$o1",
        ",$v000002,$T題,$U0,\"$b,5\",$C10,$d20",
        ",$v000003,$T題,$U0,$b300,$d20,\"$q2\"\"x\",$q3",
        ",$v000004,x$Ty,$b100,$d5",
        ",$v000005,$b100,$d5",
        ",$v000006,$T題,$U1,$b100,$d5",
        ",$v000007,$T題,$U,$b100,$d5",
        ",$v000008,$T題,$U0x,$U0,$b100,$d5",
        ",$v000009,$T題,$U0,$U2,$b100,$d5",
        ",$T題,$U0,$b400,$d5",
        ",$v2,$v9,$T題,$U0,$b400,$d5",
        " $v000003\t$T題 ,$b100\x1f$d20 ,, $Y3,$y2",
        ",$v000001,$T題,$b900,$d7" + QString(QChar(0)) + ",$b100,$d9",
        ",$v000002,$T題,$題,$b,$d12345678901234,$p2001,$z21x30,$Zx,$q9,$M4,$B2,$F3,$u2019/4/1",
        ",$v000003,$T題,$b500,$C7,$c8,$d9,$u2018.12.31,$y1,$Z0a,$z18",
    };
    // A tag at every place around the 64-unit steps (the record's head takes nine units).
    for (int pad = 40; pad <= 140; ++pad) {
        // The filler runs from 0 to 59 units as pad grows, which slides the following tags across
        // the steps. With pad 100 it is 40 units long, followed by $b200, $d100, 33 blanks and
        // $u2020/5/1.
        const QString filler = QStringLiteral(",$R") + QString(pad % 60, QChar(u'x'));
        texts << ",$v000001,$T題" + filler + ",$b" + QString::number(100 + pad) + ",$d" +
                     QString::number(pad) + QString(pad / 3, QChar(u' ')) + ",$u2020/" +
                     QString::number(pad % 12 + 1) + "/1,$o" + QString::number(pad % 2) + ",$U" +
                     QString::number(pad % 3 == 0 ? 1 : 0) + ",$v00000" + QString::number(pad % 4);
        texts << ",$v000001,$T題" + filler + "$b777,$d3"; // "$b" inside a field that runs on
    }
    QByteArray block;
    for (int i = 0; i < texts.size(); ++i) {
        const QByteArray record = holdings::writtenTextRecord(holdings::kLsyosi, i + 1, texts[i]);
        // The scan is handed only a start and a record count, so every record must have exactly
        // the fixed size or all later ones would be read from the wrong place.
        ASSERT_EQ(record.size(), holdings::kLsyosi.bytes()) << i;
        block += record;
    }
    // The bits of filterCase switch withdrawn holdings, the number range, the date range and pair
    // counting on and off, which gives all sixteen combinations. The price kind follows from the
    // same number: cases 0 to 3 use 0, 4 to 7 use 1, 8 to 11 use 2, and 12 to 15 use 0 again.
    for (int filterCase = 0; filterCase < 16; ++filterCase) {
        ItemFilters filters;
        filters.withdrawn = filterCase & 1;
        filters.setNumberRange(filterCase & 2, "1", "3");
        filters.setDateRange(filterCase & 4, "2018", "4", "1", "2020", "6", "30");
        filters.priceKind = (filterCase >> 2) % 3;
        // Item -1 is no item at all. Scan and full reading must agree on that too.
        for (int item = -1; item < kItemCount; ++item) {
            const int second = filterCase & 8 ? (item + 5) % kItemCount : -1;
            // The add calls accumulate, so both tables start afresh for each item.
            ItemTables expected, tables;
            int expectedCount = 0;
            for (const QString& t : texts) {
                ItemHolding h;
                if (!itemHoldingOf(t, filters, h)) continue;
                expectedCount += second < 0 ? addOneItem(item, h, filters, expected)
                                            : addTwoItems(item, second, h, filters, expected);
            }
            const int counted =
                countItemRecords(block.constData(), int(texts.size()), item, second, filters, tables);
            EXPECT_EQ(counted, expectedCount) << filterCase << " " << item;
            for (int v = 0; v < kItemValues; ++v) {
                ASSERT_EQ(tables.counts[v], expected.counts[v]) << filterCase << " " << item << " " << v;
                ASSERT_EQ(tables.amounts[v], expected.amounts[v]) << filterCase << " " << item << " " << v;
                for (int w = 0; w < kItemValues; ++w) {
                    ASSERT_EQ(tables.twoCount(w, v), expected.twoCount(w, v)) << filterCase << " " << item;
                    ASSERT_EQ(tables.twoAmount(w, v), expected.twoAmount(w, v)) << filterCase << " " << item;
                }
            }
        }
    }
}
