// The clock's files: its settings record and alarm store on the terminal's drive, alarm 1's
// message and this year's calendar on the system drive.
#include "clock/alarm_store.h"
#include "clock/calendar.h"
#include "clock/settings_record.h"
#include "platform/records.h"
#include "tools/sampletree/sample_tree.h"

#include <tuple>

namespace sampletree {

bool writeClock(TreeWriter& tree)
{
    using namespace tokei;
    ClockSettingsValues v = ClockSettingsState::defaults();
    v.colours.frame = 9502720; // the face's dark blue
    v.colours.transparent = clBlack;
    v.left = 40;
    v.top = 40;
    QByteArray record(kSettingsRecordSize, '\0');
    encodeSettings(v, record);
    bool ok = tree.writeBytes(kSettingsFile, record);

    // Alarm 1 every day at noon with its message; alarms 2 and 3 set but off.
    QByteArray store(kAlarmStoreSize, '\0');
    auto put = [&](int index, int value) { platform::storeI16(store.data() + 2 * index, qint16(value)); };
    const int alarms[3][9] = {
        // enabled, year, month, day, hour, minute, second, message, sound
        {1, 0, 0, 0, 12, 0, 0, 1, 1},
        {0, 0, 0, 15, 9, 30, 0, 1, 0},
        {0, 2025, 3, 25, 15, 0, 0, 0, 1},
    };
    for (int n = 1; n <= 3; ++n) {
        const int* a = alarms[n - 1];
        put(alarmEnabledIndex(n), a[0]);
        for (int k = 0; k < 6; ++k)
            put(alarmDateIndex(n) + k, a[1 + k]);
        put(alarmShowIndex(n), a[7]);
        put(alarmShowIndex(n) + 1, a[8]);
    }
    ok = tree.writeBytes(kAlarmStoreFile, store) && ok;
    ok = tree.writeCp932(alarmMessageFile(1), {QStringLiteral("お昼の時間です。"),
                                               QStringLiteral("カウンターの交代をお願いします。")}) &&
         ok;

    // The calendar of the tree's day, else of 2025.
    const int year = tree.options().day.isValid() ? tree.options().day.year() : 2025;
    QByteArray calendar;
    // A year outside the table leaves the calendar file empty.
    std::ignore = BuildYearCalendar(year, calendar);
    ok = tree.writeBytes(calendarFile(year), calendar) && ok;
    return ok;
}

} // namespace sampletree
