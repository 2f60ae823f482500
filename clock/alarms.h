#pragma once
// Arming, checking and firing the three alarms. Arming happens once, with the date of the start;
// each armed alarm rings once per start.
#include "clock/alarm_store.h"

#include <QDate>
#include <array>

namespace tokei {

enum AlarmArmState { NotArmed = 0, Armed = 1, DueAtStart = 2 };

struct AlarmFiring
{
    bool showMessage = false; // the message window shows alarm N's message file
    QString messageFile;      // Windows form
    bool playSound = false;
};

class AlarmRunner
{
public:
    // For each enabled alarm: every day (date all 0), one date, every year on a month and day
    // (year 0), every month on a day (year and month 0); due at start when no time is set.
    void ArmAlarms(const AlarmState& alarms, const QDate& today);
    // Marks the armed alarms whose time is now: hour and minute equal and second 0 (the whole
    // minute) or equal.
    void CheckAlarms(const AlarmState& alarms, int hour, int minute, int second);
    // Disarms alarm N and tells what it does: the message window when its show-message value is 1
    // and its message file exists, the sound when its play-sound value is 1.
    AlarmFiring FireAlarm(const AlarmState& alarms, int n);

    int armState(int n) const { return m_arm[n - 1]; }
    int ringFlag(int n) const { return m_ring[n - 1]; }

private:
    std::array<int, kAlarmCount> m_arm{};
    std::array<int, kAlarmCount> m_ring{};
};

// The dial label's hint of an enabled alarm: "アラームN設定あり//" and the six box texts.
QString alarmEnabledHint(int n, const QString& year, const QString& month, const QString& day,
                         const QString& hour, const QString& minute, const QString& second);
QString alarmPlainHint(int n); // "アラームN"

} // namespace tokei
