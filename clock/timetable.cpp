#include "clock/timetable.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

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
    if (platform::readTextLines(platform::resolvePath(kStaffListFile), lines) != platform::TextOk) return {};
    return lines;
}

bool SaveStaffList(const QStringList& names)
{
    const QString path = platform::resolvePath(kStaffListFile);
    return !path.isEmpty() && platform::writeTextLines(path, names) == platform::TextOk;
}

int LoadTimetable(const QString& name, TimetableCells& cells)
{
    const QString file = timetableFile(name);
    QStringList lines;
    if (file.isEmpty() || platform::readTextLines(platform::resolvePath(file), lines) != platform::TextOk)
        return -1;
    if (lines.size() < kTimetableCells) return -2;
    for (int i = 0; i < kTimetableCells; ++i)
        cells[i] = lines.at(i);
    return 0;
}

int SaveTimetable(const QString& name, const TimetableCells& cells)
{
    const QString file = timetableFile(name);
    const QString path = file.isEmpty() ? QString() : platform::resolvePath(file);
    if (path.isEmpty()) return -1;
    return platform::writeTextLines(path, QStringList(cells.begin(), cells.end())) == platform::TextOk ? 0
                                                                                                       : -1;
}

int RenameTimetable(const QString& oldName, const QString& newName, const TimetableCells& cells)
{
    if (!isUsableStaffName(oldName) || !isUsableStaffName(newName)) return -1;
    if (SaveTimetable(newName, cells) != 0) return -1;
    if (newName != oldName) DeleteTimetable(oldName);
    return 0;
}

bool DeleteTimetable(const QString& name)
{
    const QString file = timetableFile(name);
    const QString path = file.isEmpty() ? QString() : platform::resolvePath(file);
    return !path.isEmpty() && platform::removeFile(path);
}

} // namespace tokei
