/*
 * Drives the stopwatch display and the timer by calling their methods directly, so no real time
 * passes. The stopwatch is a plain conversion of a count; the timer keeps the entered values apart
 * from the accepted count. A successful enter sets both, start refuses without an accepted count,
 * and tick moves the running count by a second and returns true when it ends.
 */
#include "clock/timer.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace tokei;

TEST(Stopwatch, DisplayAroundEachUnit)
{
    struct Case
    {
        long long count;
        StopwatchTexts shown;
    };
    // The count is in tenths of a second: 35999 is 59 * 600 + 59 * 10 + 9, one tenth before the
    // first hour.
    const Case cases[] = {
        {0, {"00", "00", "00", "00"}},      {9, {"00", "00", "00", "09"}},
        {10, {"00", "00", "01", "00"}},     {599, {"00", "00", "59", "09"}},
        {600, {"00", "01", "00", "00"}},    {35999, {"00", "59", "59", "09"}},
        {36000, {"01", "00", "00", "00"}},  {36001, {"01", "00", "00", "01"}},
        {360000, {"10", "00", "00", "00"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StopwatchDisplay(c.count), c.shown) << c.count;
}

TEST(TimerEntry, EntriesAcceptedAndRefused)
{
    struct Case
    {
        const char* text;
        int accepted; // 0: not accepted
        const char* shown;
    };
    // Minutes and seconds are each capped at 59: 5000 seconds are 83:20 and become 59:20, 3:75
    // becomes 03:59. The point merely separates, so 12.5 is 12 minutes 5 seconds, and two digits
    // of the seconds count, so 3:456 is 03:45.
    const Case cases[] = {
        {"90", 90, "01:30"},
        {"5000", 3560, "59:20"},
        {"3:75", 239, "03:59"},
        {"12.5", 725, "12:05"},
        {"0:0", 0, ""},
        {"", 0, ""},
        {"abc", 0, ""},
        {"5", 5, "00:05"},
        {"59:59", 3599, "59:59"},
        {"99:10", 3550, "59:10"},
        {"1;30", 90, "01:30"},
        {"2,5", 125, "02:05"},
        {"1:2:3", 62, "01:02"},
        {"1.5:30", 90, "01:30"}, // the colon is looked for first
        {"3:456", 180 + 45, "03:45"},
        {" 7", 7, "00:07"},
        {"x:10", 10, "00:10"},
        {"10分", 10, "00:10"},
        {"360000", 59 * 60, "59:00"},
    };
    for (const Case& c : cases) {
        CountdownTimer t;
        t.enteredMinutes = 9;
        // Marks that no case yields by itself: a refused entry must clear the accepted count but
        // keep the entered minutes.
        t.accepted = 77;
        const bool ok = t.enter(QString::fromUtf8(c.text));
        EXPECT_EQ(ok, c.accepted != 0) << c.text;
        EXPECT_EQ(t.accepted, c.accepted) << c.text;
        if (ok)
            EXPECT_EQ(t.entryText(), c.shown) << c.text;
        else
            EXPECT_EQ(t.enteredMinutes, 9) << c.text; // a refused entry leaves the entered values
    }
}

TEST(Timer, CountsDownToZeroAndUpToTheEnteredCount)
{
    CountdownTimer down;
    ASSERT_FALSE(down.start()); // nothing accepted
    ASSERT_TRUE(down.enter("00:05"));
    ASSERT_TRUE(down.start());
    QStringList shown;
    int ticks = 0;
    // The bound keeps a timer that does not end from hanging the suite.
    while (down.running && ticks < 100) {
        const bool ended = down.tick();
        ++ticks;
        shown << twoDigits(down.shownMinutes()) + ":" + twoDigits(down.shownSeconds());
        EXPECT_EQ(ended, !down.running);
    }
    // The first tick already shows 00:04, so five seconds take five ticks and the last shows
    // 00:00.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(shown, (QStringList{"00:04", "00:03", "00:02", "00:01", "00:00"}));

    CountdownTimer up;
    up.toggleDirection();
    EXPECT_EQ(up.directionCaption(), "加算");
    ASSERT_TRUE(up.enter("1:00"));
    ASSERT_TRUE(up.start());
    shown.clear();
    while (up.running && shown.size() < 100) {
        up.tick();
        shown << twoDigits(up.shownMinutes()) + ":" + twoDigits(up.shownSeconds());
    }
    ASSERT_EQ(shown.size(), 60);
    EXPECT_EQ(shown.first(), "00:01");
    EXPECT_EQ(shown[58], "00:59");
    EXPECT_EQ(shown.last(), "01:00");
}

TEST(Timer, KeptCountStepsAndDirectionChanges)
{
    // Re-entering timer mode shows 00:00 but keeps the accepted count: the count then runs from
    // 00:00, shows 00:59 at the first tick and ends 60 seconds later.
    CountdownTimer t;
    ASSERT_TRUE(t.enter("0:30"));
    t.enteredMinutes = t.enteredSeconds = 0;
    ASSERT_TRUE(t.start());
    t.tick();
    EXPECT_EQ(t.shownMinutes() * 100 + t.shownSeconds(), 59);
    int ticks = 1;
    // Ticks that return false are counted here and the ending tick is not, hence the + 1 below.
    while (!t.tick())
        ++ticks;
    EXPECT_EQ(ticks + 1, 60);

    // Stepping after a reset enters values but accepts nothing.
    t.reset();
    t.stepMinutes();
    t.stepMinutes();
    EXPECT_EQ(t.entryText(), "02:00");
    EXPECT_FALSE(t.start());
    t.enteredMinutes = 59;
    t.stepMinutes();
    EXPECT_EQ(t.enteredMinutes, 0);
    t.enteredMinutes = 59;
    t.enteredSeconds = 59;
    t.stepSeconds();
    EXPECT_EQ(t.entryText(), "60:00"); // minutes are not wrapped by the seconds

    // Toggling a running count-down turns it into a count-up towards its running value.
    CountdownTimer d;
    ASSERT_TRUE(d.enter("0:03"));
    ASSERT_TRUE(d.start());
    d.tick(); // 00:02
    d.toggleDirection();
    // The count-up starts from 00:00 and stops at 2, where the count-down stood, not at the
    // accepted 3.
    EXPECT_FALSE(d.tick()); // up 00:01
    EXPECT_TRUE(d.tick());  // up 00:02 equals the running 00:02
}
