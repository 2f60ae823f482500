// Table files and print data of the statistics grids, byte for byte.
#include "statistics/code_lists.h"
#include "statistics/export.h"
#include "statistics/flag_counts.h"
#include "statistics/item_counts.h"
#include "tests/support/temp_tree.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace statistics;

namespace {

QByteArray cp932Lines(const QStringList& lines)
{
    // Joining puts CRLF only between lines, so one more is added to end the last. The text is then
    // turned into CP932, the form the written file's bytes are compared in.
    return testsupport::iconvCp932(lines.join("\r\n") + "\r\n");
}

QString repeat(const QString& s, int n)
{
    QString r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// A class grid with heads and three holdings of fiscal year 2019: two of class 9 in April, one of
// class 4 in March 2020.
struct ClassFixture
{
    FlagCounts counts;
    TextGrid grid = makeClassGrid();
    ClassFixture()
    {
        writeClassHeads(grid);
        countHolding({1, 2019, 4, 9, 0, 1}, 0, counts);
        countHolding({2, 2019, 4, 9, 0, 1}, 0, counts);
        countHolding({3, 2019, 3, 4, 0, 1}, 0, counts);
        // Year -1 puts this holding in the "年度不明" row and class 10 in the "不明" column. It shows in
        // the cumulative view but not in that of 2019.
        countHolding({4, -1, 0, 10, 0, 1}, 0, counts); // without a fiscal year
    }
    ExportPage page(const QString& year)
    {
        ExportPage p;
        p.tab = kTabByClass;
        // The page only points at the fixture's grid, so the fixture must outlive the page, and a
        // later show call changes what the page exports.
        p.grid = &grid;
        p.yearText = year;
        // Derived from the year text so that the title and the kind of view can't disagree.
        p.cumulativeView = year == QStringLiteral("通算年度");
        p.todayText = QStringLiteral("2020/3/15");
        p.materialText = QStringLiteral("全資料");
        return p;
    }
};

} // namespace

TEST(StatisticsExport, OneYearClassFileIsHeadMaterialMonthsAndTotal)
{
    testsupport::TempTree tree;
    ClassFixture f;
    showClassGrid(f.grid, f.counts, 0); // a cumulative view first leaves nothing behind
    showClassGrid(f.grid, f.counts, 2019);
    const QString path = tree.host(QStringLiteral("C:\\out\\t.txt"));
    // exportGrid does not make the folder itself: with a missing one it returns NotWritten, as the
    // last test checks.
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_EQ(exportGrid(f.page("2019"), path, false), ExportResult::Written);

    QStringList expected{
        "2019年の月別分類別蔵書統計,2020/3/15", "全資料",
        ",0:総記,1:哲学,2:歴史,3:社会,4:自然,5:工学,6:産業,7:芸術,8:言語,9:文学,不明,\u3000合計,"};
    const char* months[] = {"4月",  "5月",  "6月",  "7月", "8月", "9月",
                            "10月", "11月", "12月", "1月", "2月", "3月"};
    for (const char* m : months) {
        // Twelve counts: classes 0 to 9, "不明" and the row's total. April has nine zeros for
        // classes 0 to 8, then 2 for class 9, 0 for "不明" and 2 in all.
        QString counts = repeat(",0", 12);
        if (QString(m) == "4月") counts = repeat(",0", 9) + ",2,0,2";
        if (QString(m) == "3月") counts = repeat(",0", 4) + ",1" + repeat(",0", 6) + ",1";
        expected << QString(m) + counts + ",";
    }
    // The total is 3, not 4, because the holding without a fiscal year belongs to no single year.
    expected << "合計" + repeat(",0", 4) + ",1" + repeat(",0", 4) + ",2,0,3,";
    EXPECT_EQ(tree.readBytes(QStringLiteral("C:\\out\\t.txt")), cp932Lines(expected));
}

TEST(StatisticsExport, CumulativeClassPrintDataLeavesOutEmptyYears)
{
    ClassFixture f;
    showClassGrid(f.grid, f.counts, 0);
    ExportPage p = f.page("通算年度");
    p.withdrawn = true;
    p.preview = true;
    const QStringList lines = exportLines(p, true);
    // Title, material, heads, total, "年度不明" and 2019: of the hundred year rows only the one with
    // holdings is left.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "0,1,通算年度･年度別分類別蔵書統計,2020/3/15");
    EXPECT_EQ(lines[1], "全資料(除籍･不明も抽出)");
    // The total row takes in the undated holding: three of 2019 and one under "不明" make 4.
    EXPECT_EQ(lines[3], "通算総計" + repeat(",0", 4) + ",1" + repeat(",0", 4) + ",2,1,4,");
    EXPECT_EQ(lines[4], "年度不明" + repeat(",0", 10) + ",1,1,");
    EXPECT_EQ(lines[5], "2019年" + repeat(",0", 4) + ",1" + repeat(",0", 4) + ",2,0,3,");

    // Without holdings the year rows go, the total and "年度不明" rows stay.
    FlagCounts none;
    showClassGrid(f.grid, none, 0);
    const QStringList empty = exportLines(p, true);
    ASSERT_EQ(empty.size(), 5);
    EXPECT_TRUE(empty[3].startsWith("通算総計,0,"));
    EXPECT_TRUE(empty[4].startsWith("年度不明,0,"));
}

TEST(StatisticsExport, ExpenseColumnsFollowTheHeads)
{
    struct Case
    {
        int heads; // columns 1..heads carry a head
        bool cumulative;
        // Title and material lines come first. A single year adds the heads, twelve months and a
        // total, 14 lines; the cumulative view adds the heads, the total row and 2019.
        int lines;
        QString printHead;
        int cells; // commas per row line
    } cases[] = {
        {20, false, 2 + 14, "1,0,2019年の月別費目別蔵書統計,2020/3/15,18", 21},
        {0, false, 2 + 14, "1,0,2019年の月別費目別蔵書統計,2020/3/15,0", 1},
        {20, true, 2 + 1 + 2, "1,0,通算年度･年度別費目別蔵書統計,2020/3/15,18", 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printHead.toStdString());
        FlagCounts counts;
        countHolding({1, 2019, 5, 0, 3, 1}, 0, counts);
        countHolding({2, 2019, 5, 0, 3, 1}, 0, counts);
        TextGrid grid = makeExpenseGrid();
        for (int col = 1; col <= c.heads; ++col)
            grid.set(col, 0, QStringLiteral("h%1").arg(col));
        // Row 104 lies below the rows shown and outlives a change of view. The line counts checked
        // below would be off if it were exported.
        grid.set(5, 104, QStringLiteral("name"));
        showExpenseGrid(grid, counts, c.cumulative ? 0 : 2019);
        ExportPage p;
        p.tab = kTabByExpense;
        p.grid = &grid;
        p.yearText = c.cumulative ? "通算年度" : "2019";
        p.cumulativeView = c.cumulative;
        p.todayText = "2020/3/15";
        const QStringList lines = exportLines(p, true);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0], c.printHead);
        // The first two lines are not grid rows. From the heads on, each cell ends in a comma:
        // column 0 and 20 headed columns give 21, and without heads only column 0 is left.
        for (int i = 2; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].count(','), c.cells) << lines[i].toStdString();
        if (c.cumulative) { // heads, the total row and 2019; no "年度不明" without holdings
            EXPECT_TRUE(lines[4].startsWith("2019年,2,0,0,0,2,"));
        } else if (c.heads) {
            // Index 3 is April, so 3 + 1 is May. Column 1 is the total and expense code 3 lands in
            // column 5, which leaves 15 zeros up to column 20.
            EXPECT_EQ(lines[3 + 1], "5月,2,0,0,0,2" + repeat(",0", 15) + ",");
        }
    }
}

TEST(StatisticsExport, ItemGridAfterResetStillWritesThreeLines)
{
    testsupport::TempTree tree;
    TextGrid grid = makeItemGrid();
    ExportPage p;
    p.tab = kTabItems;
    p.grid = &grid;
    p.yearText = "通算年度";
    p.todayText = "2020/3/15";
    p.dates = {{"----", "--", "--"}, {"----", "--", "--"}};
    const QString path = tree.host("C:\\LV4FPTMP\\lv4fpztoukeidata.$$$");
    QDir().mkpath(QFileInfo(path).path());
    // Unlike the class grid in the last test, an item grid without any text counts as something to
    // write: title, date range and a head line of 105 empty cells.
    ASSERT_EQ(exportGrid(p, path, true), ExportResult::Written);
    EXPECT_EQ(tree.readBytes("C:\\LV4FPTMP\\lv4fpztoukeidata.$$$"),
              cp932Lines({"2,0,通算年度詳細蔵書統計,2020/3/15", "----/--/--～----/--/--", repeat(",", 105)}));

    // Heads down column 0 end at the first empty head; a row ends at its first empty cell.
    grid.set(1, 0, "冊数集計");
    grid.set(2, 0, "価格集計");
    grid.set(0, 1, "合計");
    grid.set(1, 1, "3");
    grid.set(2, 1, "4500");
    grid.set(0, 2, "0:総記");
    grid.set(1, 2, "3");
    grid.set(0, 4, "2:歴史"); // after the gap: not written
    // With byPrice set, the price kind takes the place of "蔵書" in the title.
    p.byPrice = true;
    p.priceKindText = "税込購入価格";
    p.yearText = "2019";
    // The number range replaces the date range on the second line, although the dates are still
    // set. Its texts are copied as typed, full-width digits included.
    p.numberRangeOn = true;
    p.firstNumberText = "1";
    p.lastNumberText = "９９９９９９";
    // The head line keeps its full width, 3 + 102 = 105 commas, while "0:総記" stops after its one
    // filled cell.
    const QStringList lines = exportLines(p, false);
    EXPECT_EQ(lines, QStringList({"2019年の詳細税込購入価格統計,2020/3/15", "1～９９９９９９",
                                  ",冊数集計,価格集計," + repeat(",", 102), "合計,3,4500,", "0:総記,3,"}));
}

TEST(StatisticsExport, NothingToWriteKeepsTheEarlierFile)
{
    testsupport::TempTree tree;
    tree.writeBytes("C:\\out\\keep.txt", "old");
    // With nothing to write, the export must return before it opens the file, or the old content
    // would be lost.
    TextGrid grid = makeClassGrid(); // no heads, no counts
    ExportPage p;
    p.grid = &grid;
    p.yearText = "2019";
    EXPECT_EQ(exportGrid(p, tree.host("C:\\out\\keep.txt"), false), ExportResult::Empty);
    EXPECT_EQ(tree.readBytes("C:\\out\\keep.txt"), "old");
    // A folder that does not exist is a failure, not a success.
    writeClassHeads(grid);
    // The heads now give the grid something to write, so the result can't be Empty and the missing
    // folder alone decides it.
    EXPECT_EQ(exportGrid(p, tree.host("C:\\nowhere\\x\\t.txt"), false), ExportResult::NotWritten);
}
