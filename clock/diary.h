#pragma once
// The diary schedule: C:\LV41LENV\dialy_sche.txt, exactly 7 lines (the time as typed, "16:00",
// then "d,1" or "d,0" for the days 1 Monday to 6 Saturday), and the running schedule that the
// one-second tick uses to start \LV41\Bin\lv41dialy.exe "12" once, without waiting.
#include <QString>
#include <array>

namespace tokei {

inline const QString kDiaryScheduleFile = QStringLiteral("C:\\LV41LENV\\dialy_sche.txt");

struct DiaryScheduleFile
{
    QString time;               // the entry box text
    std::array<bool, 6> days{}; // Monday .. Saturday
};

// What a read of the schedule file gave.
enum class DiaryScheduleRead {
    Loaded = 0,       // into `file`, and `scheduleTime` = h*100 + m; or there is no file
    LineCount = -1,   // not exactly 7 lines
    NoColon = -2,     // line 1 has no ":"
    NotTwoFields = -3 // line 1 is not two fields
};
[[nodiscard]] DiaryScheduleRead LoadDiarySchedule(DiaryScheduleFile& file, int& scheduleTime);
// An empty time deletes the file (true: "スケジュールを削除しました！" follows); otherwise the 7
// lines replace it. `deleted` tells which.
[[nodiscard]] bool SaveDiarySchedule(const DiaryScheduleFile& file, bool& deleted);

// h*100 + m of a typed time with a ":", or -1 when it has none or is not two fields.
int DiaryTimeValue(const QString& text);

// The running schedule.
class DiarySchedule
{
public:
    int time = 0;                              // h*100 + m; 0: no start due
    QString flags = QStringLiteral("0000000"); // character d (1 Monday .. 6 Saturday)

    // The schedule as loaded at start: its time and days, before any day check.
    void loaded(const DiaryScheduleFile& file, int scheduleTime);
    // Takes the schedule of the dialog (at its close, saved or not); `weekday` is today's,
    // 1 Sunday .. 7 Saturday.
    void take(const DiaryScheduleFile& file, int weekday);
    // Drops today's start when today is a Sunday or not a scheduled day.
    void dayCheck(int weekday);
    // The tick: true when the diary starts now (the schedule is then used up).
    bool due(int hour, int minute);
    // Starts the diary program without waiting; false when it could not be started.
    [[nodiscard]] static bool startDiary();
};

} // namespace tokei
