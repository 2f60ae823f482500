#pragma once
// Year calendar files \WDORVAGYO\CAL\<year>.wek on the system drive: 1920 bytes holding, for
// fifteen months from January of the year to March of the next, the weekday (1 Sunday .. 7
// Saturday), the week of the month, the Sundays and the existing days. The clock reads only the
// first 480 bytes (leap kind and weekdays); a missing file is built and written once, an existing
// one is never rewritten.
#include <QByteArray>
#include <QString>

#include <optional>

namespace tokei {

inline constexpr int kCalendarSize = 1920;
inline constexpr int kCalendarReadSize = 480;
inline constexpr int kFirstCalendarYear = 2000, kLastCalendarYear = 2068;

// Table offsets and the slot of month m (1 to 15) and day d (1 to 31).
namespace calendar_offsets {
inline constexpr int leapKind = 0, weekday = 8, weekOfMonth = 480, sunday = 952, dayExists = 1424;
inline constexpr int tableSize = 472;
} // namespace calendar_offsets
inline constexpr int calendarSlot(int month, int day)
{
    return (month - 1) * 31 + day;
}
static_assert(calendar_offsets::dayExists + calendar_offsets::tableSize + 24 == kCalendarSize);

QString calendarFile(int year); // "\WDORVAGYO\CAL\<year>.wek"

// Fills `image` for the year: false for a year outside 2000 to 2068 (image untouched).
[[nodiscard]] bool BuildYearCalendar(int year, QByteArray& image);
// Writes the 1920-byte image as the Windows-form file `name`, creating \WDORVAGYO and
// \WDORVAGYO\CAL: true when written (or when another clock wrote the file meanwhile).
[[nodiscard]] bool WriteYearCalendar(const QString& name, const QByteArray& image);
// The weekday 1 to 7 of the date from the year's file, building the file when it is missing;
// nothing when there is none and it cannot be built or written. A slot a short file does not
// reach gives 0. `image` (optional) receives the calendar image.
[[nodiscard]] std::optional<int> WeekdayOfDate(int year, int month, int day, QByteArray* image = nullptr);

} // namespace tokei
