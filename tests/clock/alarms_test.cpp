#include "clock/alarms.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace tokei;

namespace {
AlarmState withAlarm(int n, Alarm a)
{
    AlarmState s;
    s.alarm(n) = a;
    return s;
}
} // namespace

TEST(Alarms, ArmingAtStart)
{
    const QDate today(2025, 6, 5);
    struct Case
    {
        Alarm alarm;
        int state;
    };
    const Case cases[] = {
        {{1, 0, 0, 0, 7, 30, 0, 0, 1}, Armed},        // every day
        {{1, 0, 0, 0, 0, 0, 0, 0, 1}, Armed},         // every day without a time: armed, not due
        {{1, 2025, 6, 5, 9, 0, 0, 0, 1}, Armed},      // today's date
        {{1, 2025, 6, 5, 0, 0, 0, 1, 0}, DueAtStart}, // today's date, no time
        {{1, 0, 6, 5, 0, 0, 0, 1, 0}, DueAtStart},    // every year
        {{1, 0, 0, 5, 12, 0, 15, 1, 0}, Armed},       // every month
        {{1, 0, 0, 5, 0, 0, 0, 1, 0}, DueAtStart},
        {{1, 2025, 6, 4, 9, 0, 0, 0, 1}, NotArmed}, // a past date
        {{1, 2019, 0, 5, 9, 0, 0, 0, 1}, NotArmed}, // no rule matches
        {{1, 0, 7, 5, 9, 0, 0, 0, 1}, NotArmed},
        {{0, 0, 0, 0, 7, 30, 0, 0, 1}, NotArmed}, // disabled
        {{-1, 0, 0, 0, 7, 30, 0, 0, 1}, NotArmed},
        {{2, 0, 0, 0, 7, 30, 0, 0, 1}, Armed}, // any value above 0 arms
    };
    for (const Case& c : cases) {
        AlarmRunner r;
        r.ArmAlarms(withAlarm(2, c.alarm), today);
        EXPECT_EQ(r.armState(2), c.state) << c.alarm.year << "/" << c.alarm.month << "/" << c.alarm.day;
        EXPECT_EQ(r.armState(1), NotArmed);
    }
}

TEST(Alarms, DueOnceAtTheirMinuteOrSecond)
{
    testsupport::TempTree tree;
    AlarmState s;
    s.alarm(1) = {1, 0, 0, 0, 15, 0, 0, 1, 1};
    s.alarm(2) = {1, 0, 0, 0, 10, 0, 0, 0, 1};
    s.alarm(3) = {1, 0, 0, 0, 10, 0, 15, 1, 0};
    tree.writeCp932(alarmMessageFile(3), {"三"});
    AlarmRunner r;
    r.ArmAlarms(s, QDate(2025, 6, 5));
    QStringList fired;
    // A day of ticks, with 10:00:15 skipped once: alarm 3 rings only on its second.
    for (int t = 9 * 3600; t < 16 * 3600; ++t) {
        const int h = t / 3600, m = t / 60 % 60, sec = t % 60;
        r.CheckAlarms(s, h, m, sec);
        for (int n = 1; n <= 3; ++n) {
            if (r.ringFlag(n) != 1) continue;
            const AlarmFiring f = r.FireAlarm(s, n);
            fired << QStringLiteral("%1 %2:%3:%4 %5%6")
                         .arg(n)
                         .arg(h)
                         .arg(m)
                         .arg(sec)
                         .arg(f.showMessage)
                         .arg(f.playSound);
        }
    }
    // Alarm 1 asks for its message, but has no message file: only the sound.
    EXPECT_EQ(fired, (QStringList{"2 10:0:0 01", "3 10:0:15 10", "1 15:0:0 01"}));
    EXPECT_EQ(r.armState(1), NotArmed);

    // Two alarms due in one second both ring in it, the lower number first.
    AlarmRunner same;
    s.alarm(3).second = 0;
    same.ArmAlarms(s, QDate(2025, 6, 5));
    same.CheckAlarms(s, 10, 0, 30);
    EXPECT_EQ(same.ringFlag(1), 0);
    EXPECT_EQ(same.ringFlag(2), 1);
    EXPECT_EQ(same.ringFlag(3), 1);
    // An armed alarm whose time is changed rings at the new time; unticking does not disarm it.
    s.alarm(2).minute = 5;
    s.alarm(2).enabled = 0;
    AlarmRunner moved;
    s.alarm(2).enabled = 1;
    moved.ArmAlarms(s, QDate(2025, 6, 5));
    s.alarm(2).enabled = 0;
    moved.CheckAlarms(s, 10, 0, 0);
    EXPECT_EQ(moved.ringFlag(2), 0);
    moved.CheckAlarms(s, 10, 5, 0);
    EXPECT_EQ(moved.ringFlag(2), 1);
}

TEST(Alarms, Hints)
{
    EXPECT_EQ(alarmEnabledHint(3, "0", "0", "5", "12", "0", "15"), "アラーム３設定あり//0/0/5 12:0:15");
    EXPECT_EQ(alarmEnabledHint(1, "2025", "6", "5", "7", "30", "0"), "アラーム１設定あり//2025/6/5 7:30:0");
    EXPECT_EQ(alarmPlainHint(2), "アラーム２");
}
