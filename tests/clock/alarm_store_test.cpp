/*
 * Covers the alarm store, one binary file of 16-bit values shared by three alarms, and the text
 * file that holds each alarm's message. LoadAlarms fills the table in AlarmState and keeps the raw
 * values in image; the table is then edited in place, and SaveAlarm puts one alarm's values into
 * the store. Messages are written as CP932 with CRLF and read back with plain line feeds.
 */
#include "clock/alarm_store.h"
#include "platform/records.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace tokei;

namespace {
// A store whose value i is 1000 + i, with alarm n set to 2025/n/10+n h:m:s and its flags.
QByteArray storeBytes()
{
    QByteArray b(kAlarmStoreSize, '\0');
    // Every value gets a different number, so a write to a wrong index shows up in the
    // comparisons.
    for (int i = 0; i < kAlarmValues; ++i)
        platform::storeI16(b.data() + 2 * i, qint16(1000 + i));
    for (int n = 1; n <= 3; ++n) {
        // Alarm 2, for example, becomes 2025/2/12 9:32:00.
        const qint16 v[6] = {2025, qint16(n), qint16(10 + n), qint16(7 + n), qint16(30 + n), 0};
        for (int k = 0; k < 6; ++k)
            platform::storeI16(b.data() + 2 * (alarmDateIndex(n) + k), v[k]);
        platform::storeI16(b.data() + 2 * alarmEnabledIndex(n), 1);
        platform::storeI16(b.data() + 2 * alarmShowIndex(n), qint16(n % 2));
        platform::storeI16(b.data() + 2 * (alarmShowIndex(n) + 1), 1);
    }
    return b;
}
// index counts values, not bytes: value 3 starts at byte 6.
qint16 valueAt(const QByteArray& b, int index)
{
    return platform::loadI16(b.constData() + 2 * index);
}
} // namespace

TEST(AlarmStore, LoadFillsTheTableOfAllThreeAlarms)
{
    testsupport::TempTree tree;
    AlarmState state;
    EXPECT_FALSE(LoadAlarms(state));
    // Without a store the table keeps its default alarms.
    EXPECT_EQ(state.alarm(2), Alarm{});
    tree.writeBytes(kAlarmStoreFile, storeBytes());
    ASSERT_TRUE(LoadAlarms(state));
    EXPECT_EQ(state.alarm(1), (Alarm{1, 2025, 1, 11, 8, 31, 0, 1, 1}));
    EXPECT_EQ(state.alarm(2), (Alarm{1, 2025, 2, 12, 9, 32, 0, 0, 1}));
    EXPECT_EQ(state.alarm(3), (Alarm{1, 2025, 3, 13, 10, 33, 0, 1, 1}));
}

TEST(AlarmStore, AShortStoreFillsOnlyTheValuesItHolds)
{
    testsupport::TempTree tree;
    AlarmState state;
    tree.writeBytes(kAlarmStoreFile, storeBytes());
    // The full store is loaded first, so that the table and image hold values the shorter file can
    // leave standing.
    ASSERT_TRUE(LoadAlarms(state));
    // 141 bytes: values 0 to 69 (alarm 2's year is the last whole one); the rest stays as held.
    QByteArray shorter(141, '\x00');
    platform::storeI16(shorter.data() + 2 * alarmDateIndex(1), 2030);
    platform::storeI16(shorter.data() + 2 * alarmDateIndex(2), 2031);
    tree.writeBytes(kAlarmStoreFile, shorter);
    ASSERT_TRUE(LoadAlarms(state));
    EXPECT_EQ(state.alarm(1).year, 2030);
    // Alarm 1's month lies within the short file and takes its zero; alarm 2's month lies just
    // past the end and keeps 2.
    EXPECT_EQ(state.alarm(1).month, 0);
    EXPECT_EQ(state.alarm(2).year, 2031);
    EXPECT_EQ(state.alarm(2).month, 2);
    EXPECT_EQ(state.alarm(3), (Alarm{1, 2025, 3, 13, 10, 33, 0, 1, 1}));
    EXPECT_EQ(valueAt(state.image, 199), 1000 + 199);
}

TEST(AlarmStore, SavingOneAlarmWritesAllEnabledFlagsAndOnlyItsOwnValues)
{
    testsupport::TempTree tree;
    const QByteArray original = storeBytes();
    tree.writeBytes(kAlarmStoreFile, original);
    AlarmState state;
    ASSERT_TRUE(LoadAlarms(state));
    // The dialogs edit the table in place: flags of 1 and 3 change, and their times too.
    state.alarm(1).enabled = 0;
    state.alarm(1).hour = 23;
    state.alarm(3).enabled = 0;
    state.alarm(3).minute = 59;
    // Year and month may be 0: this alarm has only the day 5 and the time 12:00:15.
    state.alarm(2) = Alarm{1, 0, 0, 5, 12, 0, 15, 1, 0};
    ASSERT_TRUE(SaveAlarm(state, 2, "会議の時間です\n資料を忘れずに"));

    const QByteArray saved = tree.readBytes(kAlarmStoreFile);
    ASSERT_EQ(saved.size(), kAlarmStoreSize);
    for (int i = 0; i < kAlarmValues; ++i) {
        // Starts from the original value, so the new times of alarms 1 and 3 must not reach the
        // file; only their enabled flags do.
        qint16 expected = valueAt(original, i);
        if (i == alarmEnabledIndex(1) || i == alarmEnabledIndex(3)) expected = 0;
        const int d = alarmDateIndex(2);
        const qint16 alarm2[6] = {0, 0, 5, 12, 0, 15};
        if (i >= d && i < d + 6) expected = alarm2[i - d];
        if (i == alarmShowIndex(2)) expected = 1;
        if (i == alarmShowIndex(2) + 1) expected = 0;
        EXPECT_EQ(valueAt(saved, i), expected) << "value " << i;
    }
    // After a save, image equals the file, so the next save builds on what is really stored.
    EXPECT_EQ(saved, state.image);
    EXPECT_EQ(tree.readBytes("C:\\LV41LENV\\alarm2.txt"),
              testsupport::iconvCp932("会議の時間です\r\n資料を忘れずに\r\n"));
    QString message;
    EXPECT_TRUE(LoadAlarmMessage(2, message));
    EXPECT_EQ(message, "会議の時間です\n資料を忘れずに");
    // Alarm 1's message was never saved, so there is no file to load.
    EXPECT_FALSE(LoadAlarmMessage(1, message));
}

TEST(AlarmStore, ASaveThatCannotWriteTheStoreFails)
{
    testsupport::TempTree tree;
    tree.makeFolder("C:\\LV41LENV\\ALARM.lvi"); // a folder in the store's place
    AlarmState state;
    state.alarm(1).enabled = 1;
    EXPECT_FALSE(SaveAlarm(state, 1, "x"));
    // The message is written even though the store fails, so false does not mean that nothing
    // changed on disk.
    EXPECT_TRUE(tree.exists("C:\\LV41LENV\\alarm1.txt"));
    // A failed save leaves image as it was, here all zeros.
    EXPECT_EQ(state.image, QByteArray(kAlarmStoreSize, '\0'));
    // Without a store the first save writes the table over zeros.
    testsupport::TempTree fresh;
    fresh.makeFolder("C:\\LV41LENV");
    ASSERT_TRUE(SaveAlarm(state, 1, ""));
    // The flag set before the failed save is still in the table and reaches the new store.
    EXPECT_EQ(valueAt(fresh.readBytes(kAlarmStoreFile), alarmEnabledIndex(1)), 1);
    EXPECT_EQ(fresh.readBytes(kAlarmStoreFile).size(), kAlarmStoreSize);
}

TEST(AlarmStore, TheMessageWindowShowsTheFileLinesJoinedByLineFeeds)
{
    testsupport::TempTree tree;
    const QString file = alarmMessageFile(2);
    // nullopt means no readable file; an existing but empty file gives an empty text instead.
    EXPECT_EQ(ReadAlarmWindowText(file), std::nullopt);
    tree.writeCp932(file, {"起きる時間", "", "水やり"});
    EXPECT_EQ(ReadAlarmWindowText(file), QString("起きる時間\n\n水やり"));
    // A lone CR and a lone LF each end a line.
    tree.writeBytes(file, "a\rb\nc");
    EXPECT_EQ(ReadAlarmWindowText(file), QString("a\nb\nc"));
    tree.writeBytes(file, "");
    EXPECT_EQ(ReadAlarmWindowText(file), QString());
    testsupport::TempTree folderInPlace;
    folderInPlace.makeFolder(file);
    EXPECT_EQ(ReadAlarmWindowText(file), std::nullopt);
}
