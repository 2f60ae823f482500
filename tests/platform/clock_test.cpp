/*
 * Installs a hand-driven clock as the current one and checks that a one-second wait carries it
 * past midnight and calls the hook with the count.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Clock, ManualClockMovesOnlyWhenTold)
{
    ManualClock clock(QDateTime(QDate(2019, 3, 31), QTime(23, 59, 59)));
    ScopedClock scope(clock);
    EXPECT_EQ(Clock::current().today(), QDate(2019, 3, 31));
    int seen = 0;
    clock.m_onWait = [&](int n) { seen = n; };
    Clock::current().waitOneSecond();
    EXPECT_EQ(Clock::current().today(), QDate(2019, 4, 1));
    EXPECT_EQ(clock.waits(), 1);
    EXPECT_EQ(seen, 1);
}
