#pragma once
// The three alarms: the store C:\LV41LENV\ALARM.lvi (200 signed 16-bit values, 400 bytes) and the
// message files C:\LV41LENV\alarm<N>.txt. The store is kept as the image of the values last read;
// saving alarm N writes the enabled flags of all three alarms and alarm N's own values into it and
// leaves every other value as read.
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace tokei {

inline constexpr int kAlarmValues = 200;
inline constexpr int kAlarmStoreSize = kAlarmValues * 2;
inline constexpr int kAlarmCount = 3;
inline const QString kAlarmStoreFile = QStringLiteral("C:\\LV41LENV\\ALARM.lvi");

// One alarm of the alarm table. A year, month or day of 0 leaves that part of the date open.
struct Alarm
{
    qint16 enabled = 0;
    qint16 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    qint16 showMessage = 0, playSound = 0;
    bool operator==(const Alarm&) const = default;
};

// Value indexes of the store.
inline constexpr int alarmDateIndex(int n)
{
    return 63 + 6 * (n - 1);
} // year; then month .. second
inline constexpr int alarmEnabledIndex(int n)
{
    return 80 + n;
}
inline constexpr int alarmShowIndex(int n)
{
    return 84 + 2 * (n - 1);
} // play-sound follows
static_assert(alarmShowIndex(3) + 1 == 89);

struct AlarmState
{
    QByteArray image = QByteArray(kAlarmStoreSize, '\0'); // as last read
    std::array<Alarm, kAlarmCount> table;                 // index 0 is alarm 1
    Alarm& alarm(int n) { return table[n - 1]; }
    const Alarm& alarm(int n) const { return table[n - 1]; }
};

QString alarmMessageFile(int n); // "C:\LV41LENV\alarm<N>.txt"

// Reads the store into the image (a short file fills only the values it holds) and copies the
// values of all three alarms into the table: false when the store does not exist (nothing changes
// then).
[[nodiscard]] bool LoadAlarms(AlarmState& state);
// Alarm N's message: true when its file was read into `text`, false when it does not exist.
[[nodiscard]] bool LoadAlarmMessage(int n, QString& text);
// The alarm message window's text: the lines of the file (Windows form) joined by LF; nothing when
// the file cannot be read.
[[nodiscard]] std::optional<QString> ReadAlarmWindowText(const QString& windowsPath);
// Saves alarm N: its message file from `message`, then the store. True when both are written,
// false when either is not (the message file missing afterwards, or the store not written).
[[nodiscard]] bool SaveAlarm(AlarmState& state, int n, const QString& message);

} // namespace tokei
