/*
 * Formats the stopwatch and runs the timer without a clock of its own: the caller supplies the
 * tick count or calls tick() once a second. An entry goes from enter() through ParseTimerEntry
 * into the entered values, start() copies these to the run values, and tick() then moves either
 * the run or the up values until the end.
 */
#include "clock/timer.h"

#include "platform/atoi.h"

namespace tokei {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

StopwatchTexts StopwatchDisplay(long long n)
{
    // 36000 ticks make an hour and 600 a minute: 36615 gives 01, 01, 01 and 05.
    return {twoDigits(int(n / 36000)), twoDigits(int((n % 36000) / 600)), twoDigits(int((n % 600) / 10)),
            twoDigits(int(n % 10))};
}

int ParseTimerEntry(const QString& text, int& minutes, int& seconds)
{
    if (text.isEmpty()) return 0;
    qsizetype p = -1;
    // The separator's rank decides, not its position: "1.30:5" splits at the colon.
    for (QChar sep : {QLatin1Char(':'), QLatin1Char(';'), QLatin1Char(','), QLatin1Char('.')}) {
        p = text.indexOf(sep);
        if (p >= 0) break;
    }
    int m = 0, s = 0;
    if (p < 0) {
        s = platform::cAtoi(text);
        if (s >= 60) {
            // Only the minutes are capped: "90" gives 1:30, while "3600" gives 59:00 and a count
            // of 3540.
            m = s / 60 > 59 ? 59 : s / 60;
            s = s % 60;
        }
    } else {
        m = platform::cAtoi(text.left(p));
        s = platform::cAtoi(text.mid(p + 1, 2));
        if (m > 59) m = 59;
        if (s > 59) s = 59;
    }
    if (m == 0 && s == 0) return 0;
    minutes = m;
    seconds = s;
    return m * 60 + s;
}

bool CountdownTimer::enter(const QString& text)
{
    // Cleared before parsing, so a refused entry also withdraws the earlier one and start() then
    // returns false.
    accepted = 0;
    int m = 0, s = 0;
    const int count = ParseTimerEntry(text, m, s);
    if (count == 0) return false;
    accepted = count;
    enteredMinutes = m;
    enteredSeconds = s;
    return true;
}

bool CountdownTimer::start()
{
    if (accepted == 0) return false;
    runMinutes = enteredMinutes;
    runSeconds = enteredSeconds;
    upMinutes = upSeconds = 0;
    running = true;
    return true;
}

void CountdownTimer::reset()
{
    accepted = 0;
    enteredMinutes = enteredSeconds = 0;
}

void CountdownTimer::stepMinutes()
{
    if (++enteredMinutes >= 60) enteredMinutes = 0;
}

void CountdownTimer::stepSeconds()
{
    if (++enteredSeconds >= 60) {
        enteredSeconds = 0;
        ++enteredMinutes;
    }
}

QString CountdownTimer::directionCaption() const
{
    return countUp ? QStringLiteral("加算") : QStringLiteral("減算");
}

// Does not test `running`; the caller must stop calling once the timer is stopped or this has
// returned true.
bool CountdownTimer::tick()
{
    if (!countUp) {
        if (--runSeconds < 0) {
            runSeconds = 59;
            --runMinutes;
        }
        if (runMinutes < 0) runMinutes = 0;
    } else if (++upSeconds > 59) {
        upSeconds = 0;
        ++upMinutes;
    }
    const bool ended =
        countUp ? (upMinutes == runMinutes && upSeconds == runSeconds) : (runMinutes == 0 && runSeconds == 0);
    if (ended) running = false;
    return ended;
}

} // namespace tokei
