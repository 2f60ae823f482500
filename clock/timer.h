#pragma once
// The stopwatch in tenths of a second and the minute-and-second timer that counts down to zero or
// up to the entered count, apart from their panel. Displays are two digits with a leading zero.
#include <QString>

namespace tokei {

struct StopwatchTexts
{
    QString hours, minutes, seconds, tenths;
    bool operator==(const StopwatchTexts&) const = default;
};
// The display of a count of 100 ms ticks.
StopwatchTexts StopwatchDisplay(long long count);

QString twoDigits(int value);

// The entry box: "m:s" (or ";", ",", "." as the separator, the first ":" found before any other),
// or plain seconds. Gives the accepted count in seconds, 0 when the entry is not accepted (empty,
// or both parts 0); `minutes` and `seconds` receive the entered values when it is accepted.
int ParseTimerEntry(const QString& text, int& minutes, int& seconds);

class CountdownTimer
{
public:
    bool countUp = false; // 0 "減算", 1 "加算"
    int enteredMinutes = 0, enteredSeconds = 0;
    int accepted = 0;                   // seconds; 0 when no entry has been accepted
    int runMinutes = 0, runSeconds = 0; // the count-down, also the count-up's target
    int upMinutes = 0, upSeconds = 0;
    bool running = false;

    // The Enter key in the entry box: true when the entry is accepted (the box then shows
    // entryText()); the box is unchanged otherwise.
    [[nodiscard]] bool enter(const QString& text);
    QString entryText() const
    {
        return twoDigits(enteredMinutes) + QLatin1Char(':') + twoDigits(enteredSeconds);
    }
    // Start: only with an accepted count (false otherwise); a running timer starts again from the
    // entered values.
    [[nodiscard]] bool start();
    void stop() { running = false; }
    void reset();       // the entry, the accepted count and the entered values back to 0
    void stepMinutes(); // "分": 60 becomes 0
    void stepSeconds(); // "秒": 60 becomes 0 and the minutes go up, not wrapped
    void toggleDirection() { countUp = !countUp; }
    QString directionCaption() const;

    // One second: true when the count has ended (the timer then stops).
    bool tick();
    // The minutes and seconds the panel shows now.
    int shownMinutes() const { return countUp ? upMinutes : runMinutes; }
    int shownSeconds() const { return countUp ? upSeconds : runSeconds; }
};

} // namespace tokei
