/*
 * Works out what the clock face draws and sounds at a given time. A hand position is a slot, one
 * twelfth of the dial, and a number of fifths towards the next slot; line turns the pair into two
 * points. MainTick::run reads the time once and hands it to Chimes and to the steps, so they
 * agree. StartSweep and Chimes keep counters from one tick to the next.
 */
#include "clock/face.h"

#include "clock/sounds.h"
#include "platform/clock.h"

namespace tokei {

namespace {
constexpr int kInnerX[12] = {234, 238, 241, 242, 241, 238, 234, 230, 227, 225, 227, 230};
constexpr int kInnerY[12] = {64, 64, 68, 72, 76, 79, 80, 79, 76, 72, 68, 65};
constexpr int kHourX[12] = {234, 252, 265, 270, 265, 251, 233, 215, 203, 198, 203, 217};
constexpr int kHourY[12] = {36, 41, 55, 73, 90, 103, 108, 103, 89, 72, 53, 41};
constexpr int kMinuteX[12] = {233, 257, 273, 279, 273, 257, 234, 212, 195, 189, 195, 212};
constexpr int kMinuteY[12] = {28, 33, 50, 72, 94, 111, 117, 111, 94, 72, 50, 33};
constexpr int kSecondX[12] = {234, 264, 285, 294, 285, 263, 234, 203, 181, 174, 182, 204};
constexpr int kSecondY[12] = {12, 20, 42, 72, 102, 124, 132, 124, 101, 72, 41, 20};

int between(const int* table, int i, int next, int k)
{
    // Weighted mean in fifths, rounded down by the integer division. Minute 7 is slot 1 with k 2,
    // so the outer x is (273*2 + 257*3) / 5 = 263.
    return (table[next] * k + table[i] * (5 - k)) / 5;
}

HandLine line(int i, int k, const int* outerX, const int* outerY)
{
    i = ((i % 12) + 12) % 12;
    const int next = i == 11 ? 0 : i + 1;
    return {between(kInnerX, i, next, k), between(kInnerY, i, next, k), between(outerX, i, next, k),
            between(outerY, i, next, k)};
}

// A value outside 0..59 is held to that range, so the tables are never left.
int clamp59(int v)
{
    return v < 0 ? 0 : (v > 59 ? 59 : v);
}
} // namespace

HandLine HourHandLine(int hour, int minute)
{
    const int i = hour > 11 ? hour - 12 : hour;
    // Twelve minutes move the hour hand one fifth of a slot: 3:30 gives slot 3 and k 2.
    return line(i, clamp59(minute) / 12, kHourX, kHourY);
}

HandLine MinuteHandLine(int minute)
{
    minute = clamp59(minute);
    return line(minute / 5, minute % 5, kMinuteX, kMinuteY);
}

HandLine SecondHandLine(int second)
{
    second = clamp59(second);
    return line(second / 5, second % 5, kSecondX, kSecondY);
}

DateTexts MakeDateTexts(const QDate& date, int weekday)
{
    static const QString weekdays[7] = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"),
                                        QStringLiteral("水"), QStringLiteral("木"), QStringLiteral("金"),
                                        QStringLiteral("土")};
    if (weekday < 1 || weekday > 7) weekday = 7;
    DateTexts t;
    t.year = QString::number(date.year());
    t.month = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char(' '));
    t.day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char(' '));
    t.week = weekdays[weekday - 1];
    t.folded = t.month + QLatin1Char('/') + t.day;
    return t;
}

void StartSweep::begin(int hour, int minute)
{
    const int h = hour <= 12 ? hour : hour - 12;
    // Dial minutes per tick: 3:20 gives 200 / 50 = 4, and fifty ticks end at hour 3, minute 20.
    // Where the division leaves a remainder the sweep only comes near the time.
    m_step = (h * 60 + minute) / 50;
    m_counter = 0;
    m_minute = 0;
    m_hour = 0;
    m_done = false;
}

StartSweep::Result StartSweep::tick()
{
    if (m_done) return Done;
    ++m_counter;
    if (m_counter <= 50) {
        m_minute += m_step;
        if (m_minute > 59) {
            m_minute = 0;
            ++m_hour;
        }
        return Draw;
    }
    m_done = true;
    m_counter = 0;
    return Finish;
}

Chimes::Chime Chimes::tick(int hour, int minute, int second)
{
    if (minute == 0 && m_count > 99) m_count = 0;
    // 999 marks the hour as over; the first tick in minute 0 turns it into 0 and the strokes count
    // up to h12, so 15:00 strikes on three ticks and then stays quiet.
    if (minute > 0) m_count = 999;
    int h12 = hour > 12 ? hour - 12 : hour;
    if (h12 == 0) h12 = 12;
    if (minute == 0 && m_count < h12) {
        ++m_count;
        return Hourly;
    }
    if (minute == 30 && second == 0) return HalfHour;
    return None;
}

void MainTick::run()
{
    const QTime now = platform::Clock::current().now().time();
    const int h = now.hour(), m = now.minute(), s = now.second();
    const Chimes::Chime chime = m_chimes.tick(h, m, s);
    for (const auto& step : {steps.diary, steps.alarms, steps.labels, steps.hands})
        if (step) step(h, m, s);
    // Sounds come last because they hold up the tick until they end; the steps have run by then.
    if (chime == Chimes::Hourly && hourlySound) PlaySoundSync(hourlySound());
    if (chime == Chimes::HalfHour && halfHourSound) PlaySoundSync(halfHourSound());
}

} // namespace tokei
