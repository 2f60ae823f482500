/*
 * Checks the diary's weekly schedule from its file to the start of the program. LoadDiarySchedule
 * turns a time line and six day lines into a number and day ticks, and SaveDiarySchedule writes
 * them back. A DiarySchedule takes those values, dayCheck settles whether the given weekday runs,
 * and due is then polled with the time of day. The last test swaps the program starter to see what
 * startDiary asks for.
 */
#include "clock/diary.h"
#include "platform/process.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace tokei;

namespace {
const int kSunday = 1, kMonday = 2, kTuesday = 3, kSaturday = 7;
}

TEST(DiarySchedule, FilesLoadedAndRefused)
{
    using Read = DiaryScheduleRead;
    struct Case
    {
        QStringList lines; // empty: no file
        Read result;
        int time;
        const char* days;
    };
    // The time is held as hour * 100 + minute, so "8:05" becomes 805. The six day lines stand for
    // Monday to Saturday, and Sunday has none. The refused files here leave the time at 0 and no
    // day ticked, even where their day lines are well formed.
    const Case cases[] = {
        {{}, Read::Loaded, 0, "000000"},
        {{"16:00", "1,1", "2,0", "3,0", "4,0", "5,0", "6,0"}, Read::Loaded, 1600, "100000"},
        {{"8:05", "1,0", "2,1", "3,1", "4,0", "5,1", "6,1"}, Read::Loaded, 805, "011011"},
        // Only "d,1" exactly ticks a day.
        {{"7:30", "1,1", "2,2", "3, 1", "4,1 ", "5,1", "6,1"}, Read::Loaded, 730, "100011"},
        {{"1600", "1,1", "2,0", "3,0", "4,0", "5,0", "6,0"}, Read::NoColon, 0, "000000"},
        {{"16:00:00", "1,1", "2,0", "3,0", "4,0", "5,0", "6,0"}, Read::NotTwoFields, 0, "000000"},
        {{"16:00", "1,1", "2,0", "3,0", "4,0", "5,0"}, Read::LineCount, 0, "000000"},
        {{"16:00", "1,1", "2,0", "3,0", "4,0", "5,0", "6,0", ""}, Read::LineCount, 0, "000000"},
    };
    for (const Case& c : cases) {
        testsupport::TempTree tree;
        if (!c.lines.isEmpty()) tree.writeCp932(kDiaryScheduleFile, c.lines);
        DiaryScheduleFile file;
        int time = 0;
        EXPECT_EQ(LoadDiarySchedule(file, time), c.result) << c.lines.join('|').toStdString();
        EXPECT_EQ(time, c.time) << c.lines.join('|').toStdString();
        QString days;
        for (bool d : file.days)
            days += d ? '1' : '0';
        EXPECT_EQ(days, c.days) << c.lines.join('|').toStdString();
    }
}

TEST(DiarySchedule, SavedAndDeleted)
{
    testsupport::TempTree tree;
    tree.makeFolder("C:\\LV41LENV");
    DiaryScheduleFile file;
    file.time = "1600"; // saved as typed, refused at the next start
    file.days = {true, false, false, false, false, true};
    bool deleted = true;
    ASSERT_TRUE(SaveDiarySchedule(file, deleted));
    EXPECT_FALSE(deleted);
    EXPECT_EQ(tree.readCp932(kDiaryScheduleFile),
              (QStringList{"1600", "1,1", "2,0", "3,0", "4,0", "5,0", "6,1"}));
    DiaryScheduleFile again;
    int time = 0;
    EXPECT_EQ(LoadDiarySchedule(again, time), DiaryScheduleRead::NoColon);
    file.time.clear();
    ASSERT_TRUE(SaveDiarySchedule(file, deleted));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(tree.exists(kDiaryScheduleFile));
}

TEST(DiarySchedule, WeekdaysAndTheStartAtItsMinute)
{
    DiaryScheduleFile file;
    file.time = "16:00";
    file.days = {true, false, false, false, false, true}; // Monday and Saturday
    struct Case
    {
        int weekday;
        bool runs;
    };
    const Case cases[] = {
        {kMonday, true}, {kTuesday, false}, {kSaturday, true}, {kSunday, false}, {0, false}};
    for (const Case& c : cases) {
        DiarySchedule s;
        s.loaded(file, 1600);
        s.dayCheck(c.weekday);
        int starts = 0;
        // Two hours are polled once a second, 7200 calls. due gets no seconds, so it is asked 60
        // times during 16:00 and must answer true just once, or the diary would be started again
        // throughout that minute.
        for (int t = 15 * 60; t < 17 * 60; ++t)
            for (int sec = 0; sec < 60; ++sec)
                starts += s.due(t / 60, t % 60) ? 1 : 0;
        EXPECT_EQ(starts, c.runs ? 1 : 0) << c.weekday;
    }
    // The dialog's close takes its values, saved or not; a time without a colon starts nothing.
    DiarySchedule s;
    file.time = "9:15";
    s.take(file, kMonday);
    EXPECT_EQ(s.time, 915);
    // flags has one character per weekday from Sunday, so Monday is index 1 and Saturday index 6,
    // while file.days begins with Monday at index 0. take does the day check itself: on Tuesday,
    // which is not ticked, the time ends as 0 below although "16:00" is well formed.
    EXPECT_EQ(s.flags, "0100001");
    file.time = "1600";
    s.take(file, kMonday);
    EXPECT_EQ(s.time, 0);
    file.time = "16:00";
    s.take(file, kTuesday);
    EXPECT_EQ(s.time, 0);
}

TEST(DiarySchedule, TheDiaryStartsWithoutWaiting)
{
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    platform::ProgramStart seen;
    // This starter copies the request and reports Ok without launching a program.
    platform::setProgramStarter([&](const platform::ProgramStart& s, int*) {
        seen = s;
        return platform::StartStatus::Ok;
    });
    EXPECT_TRUE(DiarySchedule::startDiary());
    EXPECT_EQ(seen.folder, tree.binFolder());
    EXPECT_EQ(seen.program, "lv41dialy.exe");
    EXPECT_EQ(seen.arguments, QStringList{"12"});
    EXPECT_EQ(seen.mode, platform::StartMode::NoWait);
}
