/*
 * Writes the sample tree into a temporary root and reads its settings, alarms and calendar through
 * the clock's own loaders, so a change in either the generator or a record layout shows here. The
 * tree has to be written before the first load.
 */
#include "clock/alarm_store.h"
#include "clock/calendar.h"
#include "clock/settings_record.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <gtest/gtest.h>

using namespace tokei;

// The sample tree's clock files load as the clock loads them.
TEST(SampleClock, SettingsAlarmsAndCalendarLoad)
{
    testsupport::TempTree tree;
    sampletree::Options options;
    options.root = tree.root();
    ASSERT_TRUE(sampletree::writeSampleTree(options));

    ClockSettingsState settings;
    ASSERT_EQ(LoadClockSettings(settings), ClockSettingsRead::Applied);
    EXPECT_EQ(settings.current.colours.frame, 9502720u);
    EXPECT_EQ(settings.current.sounds[HourlySound], kDefaultSound);
    EXPECT_EQ(settings.current.left, 40);

    AlarmState alarms;
    ASSERT_TRUE(LoadAlarms(alarms));
    // Enabled, no date, 12:00:00, message and sound both on.
    EXPECT_EQ(alarms.alarm(1), (Alarm{1, 0, 0, 0, 12, 0, 0, 1, 1}));
    QString message;
    EXPECT_TRUE(LoadAlarmMessage(1, message));
    EXPECT_TRUE(message.startsWith("お昼の時間です。"));
    EXPECT_FALSE(LoadAlarmMessage(2, message));

    EXPECT_EQ(tree.readBytes(calendarFile(2025)).size(), kCalendarSize);
    // Weekdays count from Sunday as 1.
    EXPECT_EQ(WeekdayOfDate(2025, 4, 1), 3); // a Tuesday
}
