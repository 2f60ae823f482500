/*
 * Moves the alarms between the AlarmState in memory and the disk: one binary store for the numbers
 * and one text file per alarm for its message. LoadAlarms fills the image and then derives the
 * table from it. SaveAlarm goes the other way, patching table values into a copy of the image.
 * LoadAlarms should therefore run before SaveAlarm, or the values outside the saved alarm are
 * written from the image's initial zeros.
 */
#include "clock/alarm_store.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/records.h"
#include "platform/text.h"

namespace tokei {

namespace {
qint16 value(const QByteArray& image, int index)
{
    // Indexes count 16-bit values, not bytes: index 63 is at byte 126.
    return platform::loadI16(image.constData() + 2 * index);
}
void setValue(QByteArray& image, int index, qint16 v)
{
    platform::storeI16(image.data() + 2 * index, v);
}
} // namespace

QString alarmMessageFile(int n)
{
    return QStringLiteral("C:\\LV41LENV\\alarm%1.txt").arg(n);
}

std::optional<QString> ReadAlarmWindowText(const QString& windowsPath)
{
    QStringList lines;
    if (platform::readTextLines(platform::resolvePath(windowsPath), lines) != platform::TextStatus::Ok)
        return std::nullopt;
    return lines.join(QLatin1Char('\n'));
}

bool LoadAlarms(AlarmState& state)
{
    const QString path = platform::resolvePath(kAlarmStoreFile);
    QByteArray bytes;
    if (path.isEmpty() || platform::readWholeFile(path, bytes) != platform::FileStatus::Ok) return false;
    // Limits the copy to the image's size and drops a trailing half value: 127 bytes are used as
    // 126. Values beyond a short file keep what the image held before.
    const int whole = int(std::min<qsizetype>(bytes.size(), kAlarmStoreSize)) / 2 * 2;
    std::copy(bytes.constData(), bytes.constData() + whole, state.image.data());
    for (int n = 1; n <= kAlarmCount; ++n) {
        Alarm& a = state.alarm(n);
        // Alarm 2 has its date and time at 69 to 74, its enabled flag at 82, and show and sound at
        // 86 and 87.
        const int d = alarmDateIndex(n);
        a.year = value(state.image, d);
        a.month = value(state.image, d + 1);
        a.day = value(state.image, d + 2);
        a.hour = value(state.image, d + 3);
        a.minute = value(state.image, d + 4);
        a.second = value(state.image, d + 5);
        a.enabled = value(state.image, alarmEnabledIndex(n));
        a.showMessage = value(state.image, alarmShowIndex(n));
        a.playSound = value(state.image, alarmShowIndex(n) + 1);
    }
    return true;
}

bool LoadAlarmMessage(int n, QString& text)
{
    QStringList lines;
    const QString path = platform::resolvePath(alarmMessageFile(n));
    if (path.isEmpty() || platform::readTextLines(path, lines) != platform::TextStatus::Ok) return false;
    text = lines.join(QLatin1Char('\n'));
    return true;
}

bool SaveAlarm(AlarmState& state, int n, const QString& message)
{
    if (n < 1 || n > kAlarmCount) return false;
    const QString messagePath = platform::resolvePath(alarmMessageFile(n));
    // A failed message write does not stop the store from being written; it only makes the final
    // result false.
    bool ok =
        !messagePath.isEmpty() &&
        platform::writeTextLines(messagePath, platform::splitLines(message)) == platform::TextStatus::Ok;

    // The changes go into a copy, and state.image takes it over only once the file is replaced, so
    // the image keeps matching the last successful read or write.
    QByteArray image = state.image;
    // Enabled flags are taken from the table for all alarms, but unsaved dates or times of the
    // other alarms stay out of the store.
    for (int k = 1; k <= kAlarmCount; ++k)
        setValue(image, alarmEnabledIndex(k), state.alarm(k).enabled);
    const Alarm& a = state.alarm(n);
    const int d = alarmDateIndex(n);
    const qint16 date[6] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
    for (int i = 0; i < 6; ++i)
        setValue(image, d + i, date[i]);
    setValue(image, alarmShowIndex(n), a.showMessage);
    setValue(image, alarmShowIndex(n) + 1, a.playSound);
    const QString storePath = platform::resolvePath(kAlarmStoreFile);
    if (!storePath.isEmpty() && platform::replaceFile(storePath, image) == platform::FileStatus::Ok)
        state.image = image;
    else
        ok = false;
    return ok && platform::fileExists(messagePath);
}

} // namespace tokei
