#pragma once
// What the clock face shows, apart from the window: the line of each hand from the twelve-point
// tables, the date labels, the start sweep of the hands and the chimes of the one-second tick.
#include <QDate>
#include <QString>

#include <functional>

namespace tokei {

struct HandLine
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // inner point on the centre button's rim, outer point
    bool operator==(const HandLine&) const = default;
};

HandLine HourHandLine(int hour, int minute);
HandLine MinuteHandLine(int minute);
HandLine SecondHandLine(int second);

// Centre of the face and of the close button, in the window's client area.
inline constexpr int kFaceCentreX = 234, kFaceCentreY = 72;

struct DateTexts
{
    QString year, month, day, week;
    QString folded; // month + "/" + day, shown by Ldate when the panels are folded
};
// Month and day in two characters with a blank for a leading zero; the weekday (1 Sunday .. 7
// Saturday; anything else counts as Saturday) as its character.
DateTexts MakeDateTexts(const QDate& date, int weekday);

// The hands turning from 12 o'clock to the time of the start, in 50 steps of 100 ms.
class StartSweep
{
public:
    // The step from the time of the start: (h*60 + minute) div 50, h the hour on a 12-hour dial
    // (12 stays 12, 0 stays 0).
    void begin(int hour, int minute);
    enum Result { Draw, Finish, Done };
    // One 100 ms tick: Draw (the sweep values changed), Finish (the 51st tick: draw the time,
    // fold the panels) or Done (the sweep is over).
    Result tick();
    int sweepHour() const { return m_hour; }
    int sweepMinute() const { return m_minute; }
    int step() const { return m_step; }
    bool done() const { return m_done; }

private:
    int m_counter = 0, m_step = 0, m_minute = 0, m_hour = 0;
    bool m_done = false;
};

// The hourly strokes and the half-hour chime.
class Chimes
{
public:
    enum Chime { None, Hourly, HalfHour };
    // Steps 2 and 7 of the tick in one: what to play at this second. A clock started during
    // minute 0 strikes too; the strokes are one a tick while minute 0 lasts.
    Chime tick(int hour, int minute, int second);
    int chimeCount() const { return m_count; }

private:
    int m_count = 0;
};

// The one-second tick of the main timer, in its order: take the time, the diary start, the alarms,
// the time labels, the hands, then the chimes, played to their end (the tick waits, so seconds
// that pass meanwhile are not made up). The time comes from the injectable clock.
class MainTick
{
public:
    struct Steps
    {
        std::function<void(int hour, int minute, int second)> diary, alarms, labels, hands;
    };
    Steps steps;
    // The sound paths of the hourly and the half-hour chime.
    std::function<QString()> hourlySound, halfHourSound;

    void run();
    const Chimes& chimes() const { return m_chimes; }

private:
    Chimes m_chimes;
};

} // namespace tokei
