/*
 * Decides when an alarm rings, using two small arrays that hold an arm state and a ring flag per
 * alarm. ArmAlarms sets the states from the date, CheckAlarms raises flags from the time, and
 * FireAlarm clears both and reports what to show or play. The caller supplies date and time and
 * reads the results through armState and ringFlag.
 */
#include "clock/alarms.h"

#include "platform/files.h"
#include "platform/paths.h"

namespace tokei {

namespace {
// Entry 0 is empty so that alarm numbers 1 to 3 index directly.
const QString kFullWidthDigits[4] = {QString(), QStringLiteral("１"), QStringLiteral("２"),
                                     QStringLiteral("３")};
} // namespace

void AlarmRunner::ArmAlarms(const AlarmState& alarms, const QDate& today)
{
    for (int n = 1; n <= kAlarmCount; ++n) {
        const Alarm& a = alarms.alarm(n);
        int& state = m_arm[n - 1];
        // A skipped alarm, like one whose date does not match, keeps its present state.
        if (a.enabled <= 0) continue;
        const bool noTime = a.hour == 0 && a.minute == 0 && a.second == 0;
        const bool dayMatches = a.day == today.day();
        const bool monthMatches = a.month == today.month();
        // An alarm for every day is Armed even with no time set, so it waits for 0:00 and is not
        // due at start.
        if (a.year == 0 && a.month == 0 && a.day == 0)
            state = Armed;
        else if ((a.year == today.year() && monthMatches && dayMatches) ||
                 (a.year == 0 && monthMatches && dayMatches) || (a.year == 0 && a.month == 0 && dayMatches))
            state = noTime ? DueAtStart : Armed;
    }
}

void AlarmRunner::CheckAlarms(const AlarmState& alarms, int hour, int minute, int second)
{
    for (int n = 1; n <= kAlarmCount; ++n) {
        const Alarm& a = alarms.alarm(n);
        if (m_arm[n - 1] == NotArmed) continue;
        if (a.hour == hour && a.minute == minute && (a.second == 0 || a.second == second)) m_ring[n - 1] = 1;
    }
}

AlarmFiring AlarmRunner::FireAlarm(const AlarmState& alarms, int n)
{
    // Disarming comes with the flag reset, or the next check within the same minute would raise
    // the flag again.
    m_arm[n - 1] = NotArmed;
    m_ring[n - 1] = 0;
    const Alarm& a = alarms.alarm(n);
    AlarmFiring f;
    f.messageFile = alarmMessageFile(n);
    f.showMessage = a.showMessage == 1 && platform::fileExists(platform::resolvePath(f.messageFile));
    f.playSound = a.playSound == 1;
    return f;
}

QString alarmEnabledHint(int n, const QString& year, const QString& month, const QString& day,
                         const QString& hour, const QString& minute, const QString& second)
{
    return QStringLiteral("アラーム%1設定あり//").arg(kFullWidthDigits[n]) + year + QLatin1Char('/') + month +
           QLatin1Char('/') + day + QLatin1Char(' ') + hour + QLatin1Char(':') + minute + QLatin1Char(':') +
           second;
}

QString alarmPlainHint(int n)
{
    return QStringLiteral("アラーム") + kFullWidthDigits[n];
}

} // namespace tokei
