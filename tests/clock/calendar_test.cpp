#include "clock/calendar.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace tokei;

namespace {
bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// Days from 1 January 2000 (a Saturday) to the given date, counted day by day.
int daysFrom2000(int y, int m, int d)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int days = 0;
    for (int year = 2000; year < y; ++year)
        days += isLeap(year) ? 366 : 365;
    for (int month = 1; month < m; ++month)
        days += lengths[month - 1] + (month == 2 && isLeap(y) ? 1 : 0);
    return days + d - 1;
}
int weekday(int y, int m, int d) // 1 Sunday .. 7 Saturday
{
    return (daysFrom2000(y, m, d) + 6) % 7 + 1;
}
int monthLength(int y, int m)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return lengths[m - 1] + (m == 2 && isLeap(y) ? 1 : 0);
}

// The 1920 bytes a year's file must hold, from the calendar itself.
QByteArray expectedCalendar(int year)
{
    QByteArray b(kCalendarSize, '\0');
    b[0] = char(isLeap(year) ? 1 : (isLeap(year + 1) ? 2 : 0));
    for (int m = 1; m <= 15; ++m) {
        const int y = m > 12 ? year + 1 : year, mm = m > 12 ? m - 12 : m;
        int week = 1;
        for (int d = 1; d <= monthLength(y, mm); ++d) {
            const int wd = weekday(y, mm, d);
            if (d > 1 && wd == 1) ++week;
            const int slot = (m - 1) * 31 + d;
            b[8 + slot] = char(wd);
            b[480 + slot] = char(week);
            b[952 + slot] = char(wd == 1);
            b[1424 + slot] = 1;
        }
    }
    return b;
}
} // namespace

TEST(YearCalendar, FilesMatchTheCalendarForEveryLeapKind)
{
    struct Case
    {
        int year;
        int leapKind;
    };
    const Case cases[] = {{2000, 1}, {2024, 1}, {2025, 0}, {2027, 2}, {2068, 1}};
    for (const Case& c : cases) {
        testsupport::TempTree tree;
        QByteArray image;
        ASSERT_TRUE(BuildYearCalendar(c.year, image)) << c.year;
        const QByteArray expected = expectedCalendar(c.year);
        EXPECT_EQ(int(image[0]), c.leapKind) << c.year;
        EXPECT_EQ(image, expected) << c.year;
        // The weekday comes from the file, which is written once.
        EXPECT_EQ(WeekdayOfDate(c.year, 3, 1), weekday(c.year, 3, 1)) << c.year;
        EXPECT_EQ(tree.readBytes(calendarFile(c.year)), expected) << c.year;
    }
    EXPECT_EQ(weekday(2000, 1, 1), 7);
    EXPECT_EQ(weekday(2000, 2, 29), 3);
}

TEST(YearCalendar, WeeksStartOnTheFirstAndTurnOnSundays)
{
    QByteArray image;
    ASSERT_TRUE(BuildYearCalendar(2025, image));
    auto week = [&](int m, int d) { return int(image[480 + calendarSlot(m, d)]); };
    // June 2025 begins on a Sunday, March 2025 on a Saturday.
    EXPECT_EQ(week(6, 1), 1);
    EXPECT_EQ(week(6, 7), 1);
    EXPECT_EQ(week(6, 8), 2);
    EXPECT_EQ(week(3, 1), 1);
    EXPECT_EQ(week(3, 2), 2);
    // 2027: February of the next year (month 14) has 29 days, February of the year 28.
    ASSERT_TRUE(BuildYearCalendar(2027, image));
    EXPECT_EQ(int(image[1424 + calendarSlot(14, 29)]), 1);
    EXPECT_EQ(int(image[1424 + calendarSlot(2, 29)]), 0);
    EXPECT_EQ(int(image[8 + calendarSlot(1, 0)]), 0);
}

TEST(YearCalendar, YearsOutsideTheTableAreRefusedWithoutAFile)
{
    testsupport::TempTree tree;
    for (int year : {1999, 2069, 2100}) {
        QByteArray image("kept");
        EXPECT_FALSE(BuildYearCalendar(year, image));
        EXPECT_EQ(image, "kept");
        EXPECT_EQ(WeekdayOfDate(year, 5, 5), std::nullopt);
        EXPECT_FALSE(tree.exists(calendarFile(year)));
    }
}

TEST(YearCalendar, AnExistingFileIsReadAndNeverRewritten)
{
    testsupport::TempTree tree;
    // A short file: slots it reaches are read as they stand, the rest read 0.
    QByteArray shortFile(8 + calendarSlot(1, 10), '\0');
    shortFile[8 + calendarSlot(1, 5)] = 4;
    tree.writeBytes(calendarFile(2026), shortFile);
    EXPECT_EQ(WeekdayOfDate(2026, 1, 5), 4);
    EXPECT_EQ(WeekdayOfDate(2026, 1, 10), 0);
    EXPECT_EQ(WeekdayOfDate(2026, 12, 31), 0);
    EXPECT_EQ(tree.readBytes(calendarFile(2026)), shortFile);
    // A calendar that cannot be written gives no weekday (the caller shows Saturday).
    testsupport::TempTree readOnly;
    readOnly.writeBytes("\\WDORVAGYO\\CAL", "not a folder");
    EXPECT_EQ(WeekdayOfDate(2030, 1, 1), std::nullopt);
}
