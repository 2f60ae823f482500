/*
 * Reads and writes the diary schedule and decides when the diary program is due. A schedule from
 * the file or the dialog passes through DiarySchedule::loaded, which sets the time and the day
 * flags; dayCheck then clears the time on a day that is not scheduled, and due compares it with
 * the clock. A time of 0 is the shared sign that nothing is to start.
 */
#include "clock/diary.h"

#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"

namespace tokei {

int DiaryTimeValue(const QString& text)
{
    if (!text.contains(QLatin1Char(':'))) return -1;
    QString commas = text;
    // The colon becomes a comma so that the comma splitter can do the work: "9:05" gives 905,
    // while "1:2:3" has three fields and gives -1.
    commas.replace(QLatin1Char(':'), QLatin1Char(','));
    const QStringList fields = platform::splitCommaText(commas);
    if (fields.size() != 2) return -1;
    return platform::cAtoi(fields[0]) * 100 + platform::cAtoi(fields[1]);
}

DiaryScheduleRead LoadDiarySchedule(DiaryScheduleFile& file, int& scheduleTime)
{
    QStringList lines;
    const auto r = platform::readTextLines(platform::resolvePath(kDiaryScheduleFile), lines);
    // Without a file both outputs keep the values the caller gave them.
    if (r == platform::TextStatus::Missing) return DiaryScheduleRead::Loaded;
    if (r != platform::TextStatus::Ok || lines.size() != 7) return DiaryScheduleRead::LineCount;
    if (!lines[0].contains(QLatin1Char(':'))) return DiaryScheduleRead::NoColon;
    // Set before the fields are checked, so the text reaches the caller even with NotTwoFields.
    file.time = lines[0];
    const int value = DiaryTimeValue(lines[0]);
    if (value < 0) return DiaryScheduleRead::NotTwoFields;
    scheduleTime = value;
    for (int d = 1; d <= 6; ++d)
        file.days[d - 1] = lines[d] == QStringLiteral("%1,1").arg(d);
    return DiaryScheduleRead::Loaded;
}

bool SaveDiarySchedule(const DiaryScheduleFile& file, bool& deleted)
{
    const QString path = platform::resolvePath(kDiaryScheduleFile);
    if (path.isEmpty()) return false;
    deleted = file.time.isEmpty();
    if (deleted) return platform::removeFile(path);
    QStringList lines{file.time};
    for (int d = 1; d <= 6; ++d)
        lines << QStringLiteral("%1,%2").arg(d).arg(file.days[d - 1] ? 1 : 0);
    return platform::writeTextLines(path, lines) == platform::TextStatus::Ok;
}

void DiarySchedule::loaded(const DiaryScheduleFile& file, int scheduleTime)
{
    time = scheduleTime;
    flags = QStringLiteral("0000000");
    for (int d = 1; d <= 6; ++d)
        if (file.days[d - 1]) flags[d] = QLatin1Char('1');
}

void DiarySchedule::take(const DiaryScheduleFile& file, int weekday)
{
    loaded(file, file.time.isEmpty() ? 0 : std::max(0, DiaryTimeValue(file.time)));
    dayCheck(weekday);
}

void DiarySchedule::dayCheck(int weekday)
{
    // The calendar counts from Sunday (1), the flags from Monday (1).
    const int d = weekday - 1;
    // Weekday 2 (Monday) tests flag 1, weekday 7 tests flag 6. The time is lost here, so another
    // day needs loaded or take again.
    if (weekday == 1 || d < 1 || d > 6 || flags.at(d) == QLatin1Char('0')) time = 0;
}

bool DiarySchedule::due(int hour, int minute)
{
    if (time <= 0 || hour * 100 + minute != time) return false;
    // Cleared at the first match, or the next ticks of the same minute would match again.
    time = 0;
    return true;
}

bool DiarySchedule::startDiary()
{
    platform::ProgramStart start;
    start.folder = platform::resolvePath(QStringLiteral("\\LV41\\Bin"));
    start.program = QStringLiteral("lv41dialy.exe");
    start.arguments = {QStringLiteral("12")};
    start.mode = platform::StartMode::NoWait;
    return platform::startProgram(start) == platform::StartStatus::Ok;
}

} // namespace tokei
