#pragma once
// The date values the lending program takes once at start and keeps for the whole run, so a run
// that passes midnight or a month end keeps the start date for lending, overdue and history.
// The fiscal year begins in April; DayIndex gives every month 31 slots of the year's daily counts.
//
//   const LendingDates d = InitDates(); // today from platform::Clock
#include <QDate>
#include <QString>

#include <array>

namespace lending {

constexpr int kGradeLimit = 12;

struct LendingDates
{
    int year = 0;
    int month = 0;
    int day = 0;
    int fiscalYear = 0;  // names kasi_info.<FY> and the lock kasiinfo<FY>
    int todayNumber = 0; // yyyymmdd
    QString todayText;   // "20190703" (Ltoday)
    QString dateText;    // "2019/7/3", for the report headings
    int dayIndex = 0;    // 0 (April 1) to 371 (March 31)
    int fiscalYear2 = 0; // FiscalYear mod 100
    QString expiryText;  // the default expiry and due date of the reservation panel
    // [g] the two-digit entrance year of grade g (1..12): grade 1 entered this fiscal year.
    std::array<int, kGradeLimit + 1> entranceYear{};
};

LendingDates lendingDatesFor(const QDate& today);
LendingDates InitDates(); // today of platform::Clock

int fiscalYearOf(int year, int month); // year - 1 in January to March
int dayIndexOf(int month, int day);
int dateNumberOf(int year, int month, int day);

// An eight-character text "20190713" becomes "2019/07/13"; any other text is returned unchanged.
QString FormatDateNumber(const QString& text);

} // namespace lending
