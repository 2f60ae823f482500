/*
 * Keeps the staff list and each member's timetable as text files, one name or one cell a line.
 * Timetable access goes through timetableFile, whose empty result for an unusable name makes the
 * callers give up before they touch a file. Renaming or deleting a timetable leaves the staff list
 * as it is, so keeping the two in step is up to the caller.
 */
#include "clock/timetable.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <tuple>

namespace tokei {

bool isUsableStaffName(const QString& name)
{
    return name.isEmpty() || platform::isSafeComponent(name);
}

QString timetableFile(const QString& name)
{
    if (!isUsableStaffName(name)) return QString();
    return QStringLiteral("C:\\LV41LENV\\zikanwari_") + name + QStringLiteral(".txt");
}

QStringList LoadStaffList()
{
    QStringList lines;
    if (platform::readTextLines(platform::resolvePath(kStaffListFile), lines) != platform::TextStatus::Ok)
        return {};
    return lines;
}

bool SaveStaffList(const QStringList& names)
{
    const QString path = platform::resolvePath(kStaffListFile);
    return !path.isEmpty() && platform::writeTextLines(path, names) == platform::TextStatus::Ok;
}

TimetableRead LoadTimetable(const QString& name, TimetableCells& cells)
{
    const QString file = timetableFile(name);
    QStringList lines;
    if (file.isEmpty() ||
        platform::readTextLines(platform::resolvePath(file), lines) != platform::TextStatus::Ok)
        return TimetableRead::Missing;
    if (lines.size() < kTimetableCells) return TimetableRead::Short;
    for (int i = 0; i < kTimetableCells; ++i)
        cells[i] = lines.at(i);
    return TimetableRead::Loaded;
}

bool SaveTimetable(const QString& name, const TimetableCells& cells)
{
    const QString file = timetableFile(name);
    const QString path = file.isEmpty() ? QString() : platform::resolvePath(file);
    if (path.isEmpty()) return false;
    return platform::writeTextLines(path, QStringList(cells.begin(), cells.end())) ==
           platform::TextStatus::Ok;
}

// Both names are checked before anything is written, and the save comes before the delete, so a
// failed write leaves the old file in place. With equal names the delete must be skipped, as it
// would remove the file just saved.
bool RenameTimetable(const QString& oldName, const QString& newName, const TimetableCells& cells)
{
    if (!isUsableStaffName(oldName) || !isUsableStaffName(newName)) return false;
    if (!SaveTimetable(newName, cells)) return false;
    // The timetable is saved under the new name; an old file that stays is no listed member's.
    if (newName != oldName) std::ignore = DeleteTimetable(oldName);
    return true;
}

bool DeleteTimetable(const QString& name)
{
    const QString file = timetableFile(name);
    const QString path = file.isEmpty() ? QString() : platform::resolvePath(file);
    return !path.isEmpty() && platform::removeFile(path);
}

} // namespace tokei
