/*
 * These tests cover what the statistics screens start from: today's fiscal year and default dates,
 * the settings files, the local folders and the code lists behind the heads. Tests that touch
 * files work on a temporary tree, first without a file and then with one written in code page 932,
 * so that a missing, an empty and a readable file are told apart. The settings readers pick their
 * keys by the session's profile, which must therefore be set before they are called.
 */
#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "foundation/settings/terminal_settings.h"
#include "platform/clock.h"
#include "programs/lv41ztoukei/profile.h"
#include "statistics/code_lists.h"
#include "statistics/settings.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace statistics;

TEST(StatisticsDates, FiscalYearAndYearLists)
{
    // The clock is fixed inside the last month of a fiscal year, so the calendar year 2020 and the
    // fiscal year 2019 differ and a mix-up would show.
    platform::ManualClock clock(QDateTime(QDate(2020, 3, 15), QTime(9, 0)));
    platform::ScopedClock scoped(clock);
    const DateState s = todayState();
    EXPECT_EQ(s.fiscalYear, 2019);
    EXPECT_EQ(s.todayText, "2020/3/15");
    EXPECT_EQ(s.todayNumber, 20200315);
    const QStringList years = yearListItems(s.fiscalYear);
    // The entry for all years comes first, then the current fiscal year and the ten before it: 1 +
    // 11 = 12.
    ASSERT_EQ(years.size(), 12);
    EXPECT_EQ(years.first(), "通算年度");
    EXPECT_EQ(years[1], "2009");
    EXPECT_EQ(years.last(), "2019");
    const DateRangeEdits r = defaultDateRange(s.fiscalYear);
    EXPECT_EQ(QStringList({r.start.year, r.start.month, r.start.day, r.end.year, r.end.month, r.end.day}),
              QStringList({"2019", "4", "1", "2020", "3", "31"}));
    EXPECT_EQ(dateStateFor(QDate(2020, 4, 1)).fiscalYear, 2020);
}

TEST(StatisticsDates, AcceptanceDates)
{
    struct Case
    {
        const char* text;
        // A wanted year of 0 accepts every fiscal year. Otherwise a date from another year gives
        // -1, but its number and fiscal year are still filled in, as for 2012/3/31 with 2012
        // wanted.
        int wanted;
        int result;
        // Month and day are not checked against the calendar: 2019/13/40 gives 2019 * 10000 + 13 *
        // 100 + 40 = 20191340. Letters read as 0, and month 0 comes before April, so "abcd/ef/gh"
        // ends up in fiscal year 0 - 1 = -1.
        int dateNumber;
        int fiscalYear;
    } cases[] = {
        {"2011/4/1", 0, 0, 20110401, 2011},
        {"2011.4.1", 0, 0, 20110401, 2011},
        {"2011/04/01", 2011, 0, 20110401, 2011},
        {"2012/3/31", 2011, 0, 20120331, 2011},
        {"2012/3/31", 2012, -1, 20120331, 2011},
        {"2011/10", 0, -1, 0, 0},
        {"12/4/1", 0, -1, 0, 0},
        {"2011/04/", 0, -2, 0, 0},
        {"2011/4/1/2", 0, -2, 0, 0},
        {"2019/13/40", 0, 0, 20191340, 2019},
        {"abcd/ef/gh", 0, 0, 0, -1},
        {"2011 4 1x", 0, 0, 20110401, 2011}, // blanks part fields too
    };
    for (const Case& c : cases) {
        AcceptanceDate d;
        // The 99 stands for a value left by an earlier call. Texts that can't be split into a date
        // must overwrite it with 0.
        d.dateNumber = 99;
        EXPECT_EQ(parseAcceptanceDate(QString::fromUtf8(c.text), c.wanted, d), c.result) << c.text;
        EXPECT_EQ(d.dateNumber, c.dateNumber) << c.text;
        EXPECT_EQ(d.fiscalYear, c.fiscalYear) << c.text;
    }
}

TEST(StatisticsSettings, SchoolAndSystemSettings)
{
    // The program reads both files through the shared readers with its own keys.
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    foundation::session().profile = lv41ztoukei::Profile();
    // Both names refer to the session's own members, so they show each later read, and the reset
    // below, without being fetched again.
    const foundation::SchoolSettings& school = foundation::session().school;
    const foundation::SystemSettings& sys = foundation::session().system;
    EXPECT_EQ(foundation::ReadSchoolSettings(), foundation::SettingsRead::Missing);
    EXPECT_EQ(foundation::ReadSystemSettings(), foundation::SettingsRead::Unusable);
    tree.writeCp932("\\WDORVAGYO\\LVI\\school41.txt", {"1,007", "2,さくら小学校", "3,6", "", "1"});
    // Key 3 carries two numbers that are brought into range: the level -2 is raised to 0 and the
    // wait count 45 is cut to 30.
    tree.writeCp932("\\WDORVAGYO\\LVI\\wsysenv41.txt", {"3,-2,45", "7,1", "9,2", "10,1"});
    ASSERT_EQ(foundation::ReadSchoolSettings(), foundation::SettingsRead::Read);
    EXPECT_EQ(school.numberText, "007");
    EXPECT_EQ(school.name, "さくら小学校");
    EXPECT_TRUE(school.grades.isEmpty()); // key 3 is not one of this program's keys
    ASSERT_EQ(foundation::ReadSystemSettings(), foundation::SettingsRead::Read);
    EXPECT_EQ(sys.exclusiveLevel, 0);
    EXPECT_EQ(sys.lockWaitCount, 30);
    EXPECT_TRUE(sys.webOff);
    EXPECT_FALSE(sys.checkOff); // only "1" switches on
    EXPECT_TRUE(sys.localManual);
    tree.writeCp932("\\WDORVAGYO\\LVI\\wsysenv41.txt", {"3,3"});
    // The reset clears the 30 and the switches, so nothing from the first file can pass for a
    // result of the second.
    foundation::session().system = {};
    ASSERT_EQ(foundation::ReadSystemSettings(), foundation::SettingsRead::Read);
    EXPECT_EQ(sys.exclusiveLevel, 3);
    EXPECT_EQ(sys.lockWaitCount, 0); // no wait-count field: one attempt
}

TEST(StatisticsSettings, SpreadsheetKindIsKeyNineOfTheTerminalFile)
{
    testsupport::TempTree tree;
    // Saving never creates the terminal file; without one it reports Missing and leaves the disk
    // as it was.
    EXPECT_EQ(saveSpreadsheetKind(1), foundation::SettingsKeyWrite::Missing);
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\wtanmatu.txt"));
    tree.writeCp932("C:\\LV41LENV\\wtanmatu.txt", {"1,3", "4,0"});
    ASSERT_EQ(saveSpreadsheetKind(1), foundation::SettingsKeyWrite::Written);
    EXPECT_EQ(tree.readCp932("C:\\LV41LENV\\wtanmatu.txt"), QStringList({"1,3", "4,0", "9,1"}));
    // The first save added key 9 at the end. This one replaces that line in place, and the other
    // keys keep their text and order.
    ASSERT_EQ(saveSpreadsheetKind(0), foundation::SettingsKeyWrite::Written);
    EXPECT_EQ(tree.readCp932("C:\\LV41LENV\\wtanmatu.txt"), QStringList({"1,3", "4,0", "9,0"}));
}

TEST(StatisticsSettings, LocalFolders)
{
    testsupport::TempTree tree;
    createLocalFolders();
    EXPECT_TRUE(tree.exists("C:\\LV41LENV\\LVZ"));
    EXPECT_TRUE(tree.exists("C:\\LV4FPTMP"));
}

TEST(StatisticsCodeLists, ExpenseHeadsAndMaterialCombo)
{
    testsupport::TempTree tree;
    ExpenseItems expense;
    EXPECT_EQ(loadExpenseItems(expense), CodeListRead::Missing);
    tree.writeCp932("\\WDORVAGYO\\LVI\\HIMOKU.csv", {});
    EXPECT_EQ(loadExpenseItems(expense), CodeListRead::Empty);
    tree.writeCp932("\\WDORVAGYO\\LVI\\HIMOKU.csv",
                    {"1,公費", "", "12,寄贈", "x,名前だけ", "99,範囲外", "3"});
    ASSERT_EQ(loadExpenseItems(expense), CodeListRead::Read);
    // The list counts all six lines, even the blank one and the one with only a code. The names
    // leave those two out.
    EXPECT_EQ(expense.list.count(), 6);
    EXPECT_EQ(expense.names, QStringList({"公費", "寄贈", "名前だけ", "範囲外"}));
    EXPECT_EQ(expense.lookupCode("寄贈"), 12);
    // An empty name gives 0 and does not match the lines that have no name.
    EXPECT_EQ(expense.lookupCode(""), 0);
    // The grid has 55 columns and 105 rows. Code n takes column n + 2, so 12 goes to column 14,
    // while 99 would need column 101, which this grid doesn't have.
    TextGrid grid(55, 105);
    writeExpenseHeads(expense, grid);
    EXPECT_EQ(grid.cell(1, 0), "合計");
    EXPECT_EQ(grid.cell(2, 0), "0:名前だけ"); // a code that is no number takes the "不明" column
    EXPECT_EQ(grid.cell(3, 0), "1:公費");
    EXPECT_EQ(grid.cell(14, 0), "12:寄贈");
    // The bare name is repeated in the last row, without its code.
    EXPECT_EQ(grid.cell(14, 104), "寄贈");

    CodeList siryou;
    QStringList combo;
    EXPECT_EQ(loadMaterialClasses(siryou, combo), CodeListRead::Missing);
    tree.writeCp932("\\WDORVAGYO\\LVI\\siryou.csv", {"1,図書", "2,紙芝居"});
    ASSERT_EQ(loadMaterialClasses(siryou, combo), CodeListRead::Read);
    EXPECT_EQ(combo, QStringList({"全資料", "1,図書", "2,紙芝居"}));

    TextGrid classGrid(13, 105);
    writeClassHeads(classGrid);
    // Here the classes start at column 1 and the total comes last, in column 12. The item grids
    // differ: they put the total at 1 and class 0 at 2.
    EXPECT_EQ(classGrid.cell(1, 0), "0:総記");
    EXPECT_EQ(classGrid.cell(11, 0), "不明");
    EXPECT_EQ(classGrid.cell(12, 0), "\u3000合計");
}
