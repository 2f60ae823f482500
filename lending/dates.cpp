/*
 * Derives a whole set of date values from a single day, so that they agree with one another.
 * InitDates takes the day from the platform clock; lendingDatesFor does the arithmetic and accepts
 * any date.
 */
#include "lending/dates.h"

#include "platform/clock.h"

namespace lending {

int fiscalYearOf(int year, int month)
{
    return month <= 3 ? year - 1 : year;
}

int dayIndexOf(int month, int day)
{
    // April 1 is 93 + 1 - 94 = 0, December 31 is 278, January 1 is 1 + 278 = 279 and March 31 is
    // 371, so the two branches join without overlap.
    const int base = (month - 1) * 31 + day;
    return month <= 3 ? base + 278 : base - 94;
}

int dateNumberOf(int year, int month, int day)
{
    return year * 10000 + month * 100 + day;
}

LendingDates lendingDatesFor(const QDate& today)
{
    LendingDates d;
    d.year = today.year();
    d.month = today.month();
    d.day = today.day();
    d.fiscalYear = fiscalYearOf(d.year, d.month);
    d.todayNumber = dateNumberOf(d.year, d.month, d.day);
    d.todayText = QString::number(d.todayNumber);
    d.dateText = QStringLiteral("%1/%2/%3").arg(d.year).arg(d.month).arg(d.day);
    d.dayIndex = dayIndexOf(d.month, d.day);
    d.fiscalYear2 = d.fiscalYear % 100;
    d.expiryText = d.todayText;
    // Slot 0 stays unused because grades count from 1. Fiscal year 2019 gives 19 for grade 1 and 8
    // for grade 12.
    for (int g = 1; g <= kGradeLimit; ++g)
        d.entranceYear[size_t(g)] = d.fiscalYear2 - (g - 1);
    return d;
}

LendingDates InitDates()
{
    return lendingDatesFor(platform::Clock::current().today());
}

QString FormatDateNumber(const QString& text)
{
    if (text.size() != 8) return text;
    return text.left(4) + QLatin1Char('/') + text.mid(4, 2) + QLatin1Char('/') + text.mid(6, 2);
}

} // namespace lending
