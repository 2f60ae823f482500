/*
 * Answers which weekday a date falls on from a calendar image with one slot per day, kept in one
 * file per year. WeekdayOfDate reads that file, or has BuildYearCalendar compute the image and
 * WriteYearCalendar store it for the next time. The image covers 15 months, so January to March of
 * the following year are included as months 13 to 15.
 */
#include "clock/calendar.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <QDate>
#include <QFileInfo>

namespace tokei {

namespace c = calendar_offsets;

QString calendarFile(int year)
{
    return QStringLiteral("\\WDORVAGYO\\CAL\\%1.wek").arg(year);
}

bool BuildYearCalendar(int year, QByteArray& image)
{
    if (year < kFirstCalendarYear || year > kLastCalendarYear) return false;
    image = QByteArray(kCalendarSize, '\0');
    // 1 marks a leap year and 2 the year before one: 2024 gives 1 and 29 days in month 2, 2023
    // gives 2 and 29 days in month 14, the next February.
    const int leapKind = year % 4 == 0 ? 1 : (year % 4 == 3 ? 2 : 0);
    image[c::leapKind] = char(leapKind);
    int lengths[15] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28, 31};
    if (leapKind == 1) lengths[1] = 29;
    if (leapKind == 2) lengths[13] = 29;
    // 1 Sunday .. 7 Saturday, by the Gregorian calendar (QDate gives 1 Monday .. 7 Sunday).
    int weekday = QDate(year, 1, 1).dayOfWeek() % 7 + 1;
    for (int m = 1; m <= 15; ++m) {
        // The week number restarts with each month while the weekday runs on. In a month that
        // starts on a Saturday, day 1 is in week 1 and day 2 already in week 2.
        int week = 1;
        for (int d = 1; d <= lengths[m - 1]; ++d) {
            const int slot = calendarSlot(m, d);
            image[c::weekday + slot] = char(weekday);
            image[c::sunday + slot] = char(weekday == 1 ? 1 : 0);
            image[c::weekOfMonth + slot] = char(week);
            image[c::dayExists + slot] = 1;
            if (++weekday > 7) {
                weekday = 1;
                ++week;
            }
        }
    }
    return true;
}

bool WriteYearCalendar(const QString& name, const QByteArray& image)
{
    const QString folder = platform::resolvePath(QStringLiteral("\\WDORVAGYO\\CAL"));
    const QString path = platform::resolvePath(name);
    if (folder.isEmpty() || path.isEmpty() || !platform::makeFolders(folder)) return false;
    // A file another clock wrote meanwhile holds the same days: it stays as it is.
    if (platform::fileExists(path)) return true;
    return platform::replaceFile(path, image.left(kCalendarSize)) == platform::FileStatus::Ok;
}

std::optional<int> WeekdayOfDate(int year, int month, int day, QByteArray* imageOut)
{
    QByteArray image(kCalendarSize, '\0');
    const QString name = calendarFile(year);
    const QString path = platform::resolvePath(name);
    QByteArray bytes;
    if (!path.isEmpty() && platform::readWholeFile(path, bytes) == platform::FileStatus::Ok) {
        // Bytes missing from a short file stay 0 in the image.
        const int n = int(std::min<qsizetype>(bytes.size(), kCalendarReadSize));
        std::copy(bytes.constData(), bytes.constData() + n, image.data());
    } else {
        if (!BuildYearCalendar(year, image)) return std::nullopt;
        // A calendar that cannot be stored gives no answer, although the image is already built. A
        // file that exists but could not be read is left in place, and the built image is used.
        if (!WriteYearCalendar(name, image)) return std::nullopt;
    }
    if (imageOut) *imageOut = image;
    const int slot = c::weekday + calendarSlot(month, day);
    // An impossible month or day gives 0, distinct from the empty result for a missing calendar;
    // imageOut is already filled by then. Months 13 to 15 are refused here too, though the image
    // holds them.
    if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
    return static_cast<unsigned char>(image.at(slot));
}

} // namespace tokei
