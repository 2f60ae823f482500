/*
 * Checks what the clock shows and plays: hand coordinates, date texts, the sweep of the hands at
 * the start, the chimes and the sound paths. The chime tests run MainTick through TickRun, which
 * installs a manual clock and a recording player, ticks, and moves the clock on one second at a
 * time. The player's callback notes the time of a sound and can move the same clock further, so a
 * long sound delays the next tick.
 */
#include "clock/face.h"
#include "clock/sounds.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "tests/support/process_state.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tokei;

TEST(ClockFace, HandLinesAtFixedTimes)
{
    struct Case
    {
        char hand; // h, m or s
        int value, minute;
        HandLine line;
    };
    // A line runs from its inner to its outer end, with y growing downwards. Seconds 0 and 30
    // place the centre at (234, 72): the second hand starts 8 pixels out and ends 60 out. The hour
    // hand also moves with the minute, so 15:40 ends lower than 3:11, and hours 0 and 12 give one
    // line.
    const Case cases[] = {
        {'h', 0, 0, {234, 64, 234, 36}},   {'h', 12, 0, {234, 64, 234, 36}},
        {'h', 3, 11, {242, 72, 270, 73}},  {'h', 15, 40, {241, 74, 267, 83}},
        {'h', 23, 59, {233, 64, 230, 37}}, {'m', 0, 0, {234, 64, 233, 28}},
        {'m', 15, 0, {242, 72, 279, 72}},  {'m', 59, 0, {233, 64, 228, 29}},
        {'s', 0, 0, {234, 64, 234, 12}},   {'s', 37, 0, {228, 77, 194, 114}},
        {'s', 59, 0, {233, 64, 228, 13}},  {'s', 30, 0, {234, 80, 234, 132}},
    };
    for (const Case& c : cases) {
        const HandLine got = c.hand == 'h'
                                 ? HourHandLine(c.value, c.minute)
                                 : (c.hand == 'm' ? MinuteHandLine(c.value) : SecondHandLine(c.value));
        EXPECT_EQ(got, c.line) << c.hand << " " << c.value << ":" << c.minute;
    }
}

TEST(ClockFace, DateTextsPadWithBlanks)
{
    struct Case
    {
        QDate date;
        int weekday;
        const char *month, *day, *week, *folded;
    };
    // Weekdays count from 1 for Sunday to 7 for Saturday. The text follows the number passed in,
    // not the date: 16 June 2024 is a Sunday, but with -1 it still reads Saturday.
    const Case cases[] = {
        {QDate(2025, 1, 5), 1, " 1", " 5", "日", " 1/ 5"},
        {QDate(2025, 12, 25), 5, "12", "25", "木", "12/25"},
        {QDate(2024, 10, 9), 4, "10", " 9", "水", "10/ 9"},
        {QDate(2024, 6, 15), 0, " 6", "15", "土", " 6/15"}, // no weekday found: Saturday
        {QDate(2024, 6, 16), -1, " 6", "16", "土", " 6/16"},
    };
    for (const Case& c : cases) {
        const DateTexts t = MakeDateTexts(c.date, c.weekday);
        EXPECT_EQ(t.year, QString::number(c.date.year()));
        EXPECT_EQ(t.month, QString::fromUtf8(c.month));
        EXPECT_EQ(t.day, QString::fromUtf8(c.day));
        EXPECT_EQ(t.week, QString::fromUtf8(c.week));
        EXPECT_EQ(t.folded, QString::fromUtf8(c.folded));
    }
}

TEST(ClockFace, TheStartSweepTurnsTheHandsInFiftyTicks)
{
    struct Case
    {
        int hour, minute, step, endHour, endMinute;
    };
    // Every 60 / step ticks (rounded up) the minute passes 59, falls to 0 and the hour rises.
    const Case cases[] = {
        {15, 40, 4, 3, 20}, {0, 10, 0, 0, 0}, {12, 30, 15, 12, 30}, {13, 0, 1, 0, 50}, {23, 59, 14, 10, 0}};
    // The step is the time on a 12-hour dial in minutes, divided by 50 without remainder: 15:40 is
    // 220 minutes, so 4. The sweep begins at 0:00. With step 4 an hour takes 15 ticks, so 50 ticks
    // make 3 hours and 5 more ticks of 4 minutes, 3:20. The remainder lost in the division is why
    // the sweep can stop short of the real time.
    for (const Case& c : cases) {
        StartSweep sweep;
        sweep.begin(c.hour, c.minute);
        EXPECT_EQ(sweep.step(), c.step);
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(sweep.tick(), StartSweep::Draw);
        EXPECT_EQ(sweep.sweepHour(), c.endHour) << c.hour << ":" << c.minute;
        EXPECT_EQ(sweep.sweepMinute(), c.endMinute) << c.hour << ":" << c.minute;
        EXPECT_FALSE(sweep.done());
        EXPECT_EQ(sweep.tick(), StartSweep::Finish);
        EXPECT_TRUE(sweep.done());
        EXPECT_EQ(sweep.tick(), StartSweep::Done);
    }
}

namespace {
// Runs the main tick once a second from `from` while the clock is before `to`; a chime takes
// `soundSeconds` of the tick.
struct TickRun
{
    testsupport::CleanProcessState processState;
    platform::ManualClock clock{QDateTime(QDate(2025, 4, 7), QTime(0, 0))};
    platform::RecordingSoundPlayer player;
    MainTick tick;
    QList<QTime> hourly, halfHour;
    QStringList order;

    TickRun()
    {
        foundation::session().systemPath = "/lv41/bin";
        platform::DriveMap::setCurrent(platform::DriveMap::parse("C=/lv41/c;D=/lv41"));
        tick.hourlySound = [] { return QStringLiteral("notify.wav"); };
        tick.halfHourSound = [] { return QStringLiteral("C:\\Waves\\half.wav"); };
    }
    void run(QTime from, QTime to, int soundSeconds = 0, QDate day = QDate(2025, 4, 7))
    {
        platform::ScopedClock scopedClock(clock);
        platform::ScopedSoundPlayer scopedPlayer(player);
        // The time is noted before the clock moves, so the lists hold the start of a sound. The
        // callback refers to this call's soundSeconds and must therefore be set anew in each run.
        player.onPlay = [&](const QString& path, bool wait) {
            EXPECT_TRUE(wait);
            (path.endsWith("notify.wav") ? hourly : halfHour) << clock.now().time();
            order << "sound";
            clock.advanceSeconds(soundSeconds);
        };
        clock.set(QDateTime(day, from));
        // QTime cannot hold 24:00, so an invalid `to` stands for the midnight that ends the day.
        // The end itself gets no tick.
        const QDateTime end(to.isValid() ? QDateTime(day, to) : QDateTime(day.addDays(1), QTime(0, 0)));
        while (clock.now() < end) {
            tick.run();
            clock.advanceSeconds(1);
        }
    }
};
} // namespace

TEST(MainTick, ChimesOverADayStrikeTheHourAndTheHalfHour)
{
    TickRun r;
    r.run(QTime(0, 0), QTime());
    int perHour[24] = {};
    for (const QTime& t : r.hourly) {
        EXPECT_EQ(t.minute(), 0);
        ++perHour[t.hour()];
    }
    for (int h = 0; h < 24; ++h) {
        // Hours 0 and 12 strike twelve and 13 strikes one, which makes 156 strokes over the day.
        const int h12 = h % 12 == 0 ? 12 : h % 12;
        EXPECT_EQ(perHour[h], h12) << "hour " << h;
    }
    ASSERT_EQ(r.halfHour.size(), 24);
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(r.halfHour[h], QTime(h, 30, 0));
    // The strokes are one a tick from second 0; the bare name plays from the program folder.
    EXPECT_EQ(r.hourly.mid(0, 3), (QList<QTime>{QTime(0, 0, 0), QTime(0, 0, 1), QTime(0, 0, 2)}));
    EXPECT_EQ(r.player.plays.first().path, QDir("/lv41/bin").filePath("notify.wav"));
}

TEST(MainTick, StartsLateInTheHourSkipsAndLongSounds)
{
    {
        TickRun r; // started during minute 0: the hour is struck
        r.run(QTime(15, 0, 40), QTime(15, 2));
        EXPECT_EQ(r.hourly, (QList<QTime>{QTime(15, 0, 40), QTime(15, 0, 41), QTime(15, 0, 42)}));
    }
    {
        TickRun r; // started at 15:01: nothing until 16:00
        r.run(QTime(15, 1), QTime(16, 1));
        EXPECT_EQ(r.hourly.size(), 4);
        EXPECT_EQ(r.hourly.first(), QTime(16, 0, 0));
        EXPECT_EQ(r.halfHour, QList<QTime>{QTime(15, 30)});
    }
    {
        TickRun r; // a tick that skips second 0 of minute 30 plays nothing
        // The first run ticks once, at 8:29:59, and the second goes on with the same MainTick from
        // 8:30:01. The half hour is thus tied to second 0 and is not made up later in the minute.
        r.run(QTime(8, 29, 59), QTime(8, 30), 0);
        r.clock.advanceSeconds(1);
        r.run(QTime(8, 30, 1), QTime(8, 31));
        EXPECT_TRUE(r.halfHour.isEmpty());
    }
    {
        TickRun r; // five-second strokes: ten fit into minute 0, the rest are dropped
        // A stroke takes 5 seconds and the loop adds 1, so strokes start at 0, 6, 12 and so on up
        // to 54. The two left of the twelve would fall into minute 1.
        r.run(QTime(12, 0), QTime(12, 2), 5);
        EXPECT_EQ(r.hourly.size(), 10);
        EXPECT_EQ(r.hourly.last(), QTime(12, 0, 54));
        TickRun one;
        one.run(QTime(13, 0), QTime(13, 2), 5);
        EXPECT_EQ(one.hourly.size(), 1);
    }
}

TEST(MainTick, StepsRunInTheirOrderBeforeTheChime)
{
    TickRun r;
    // The nested conditional yields a reference to one of the four step functions, which is then
    // assigned. The name is captured by value because the loop variable changes.
    for (const char* name : {"diary", "alarms", "labels", "hands"})
        (name == QString("diary")    ? r.tick.steps.diary
         : name == QString("alarms") ? r.tick.steps.alarms
         : name == QString("labels") ? r.tick.steps.labels
                                     : r.tick.steps.hands) = [&r, name](int h, int m, int s) {
            r.order << QString("%1 %2:%3:%4").arg(name).arg(h).arg(m).arg(s);
        };
    // Nine strokes are due at 9:00, but this run holds a single tick, so one sound follows the
    // steps.
    r.run(QTime(9, 0, 0), QTime(9, 0, 1));
    EXPECT_EQ(r.order, (QStringList{"diary 9:0:0", "alarms 9:0:0", "labels 9:0:0", "hands 9:0:0", "sound"}));
}

TEST(ClockSounds, PathsResolveAndChosenFilesAreStoredInTheirDrivesForm)
{
    testsupport::CleanProcessState processState;
    foundation::session().systemPath = "/lv41/d/LV41/Bin";
    platform::DriveMap map = platform::DriveMap::parse("C=/lv41/c;D=/lv41/d");
    // The system drive serves stored paths that begin with a backslash and name no drive, such as
    // \LV4\Waves\a.wav below.
    map.setSystemDrive('D');
    platform::DriveMap::setCurrent(map);
    struct Case
    {
        const char* stored;
        const char* host; // empty: not resolvable
    };
    const Case cases[] = {
        {"notify.wav", "/lv41/d/LV41/Bin/notify.wav"},
        {"C:\\Waves\\bell.wav", "/lv41/c/Waves/bell.wav"},
        {"\\LV4\\Waves\\a.wav", "/lv41/d/LV4/Waves/a.wav"},
        {"/usr/share/sounds/x.wav", "/usr/share/sounds/x.wav"},
        {"C:\\..\\..\\etc\\x.wav", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveSoundPath(QString::fromUtf8(c.stored)), QString::fromUtf8(c.host)) << c.stored;
    // Storing goes the other way: a host path under a mapped folder gets its drive letter and
    // backslashes, and one outside both drives is kept as it is.
    EXPECT_EQ(StoredSoundPath("/lv41/d/LV4/Waves/bell.wav"), "D:\\LV4\\Waves\\bell.wav");
    EXPECT_EQ(StoredSoundPath("/lv41/c/x.wav"), "C:\\x.wav");
    EXPECT_EQ(StoredSoundPath("/usr/share/sounds/x.wav"), "/usr/share/sounds/x.wav");
}
