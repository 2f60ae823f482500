#pragma once
// The staff timetable: the staff list C:\LV41LENV\tantousya.txt (one name a line) and one file a
// member, C:\LV41LENV\zikanwari_<name>.txt, of exactly 48 lines: period 1 Monday to Saturday,
// then period 2, and so on. A file name is built only from a name that can stand as one path
// component (or from the empty name), so no name reaches outside the terminal folder.
#include <QString>
#include <QStringList>
#include <array>

namespace tokei {

inline constexpr int kPeriods = 8, kSchoolDays = 6, kTimetableCells = kPeriods * kSchoolDays;
using TimetableCells = std::array<QString, kTimetableCells>; // index (period-1)*6 + (day-1)

inline const QString kStaffListFile = QStringLiteral("C:\\LV41LENV\\tantousya.txt");
// The message when a name cannot name a file.
inline const QString kUnsafeStaffName =
    QStringLiteral("この担当者名は使えません！\n（\\ / : * ? などの記号を含まない名前にして下さい。）");

bool isUsableStaffName(const QString& name);
// "C:\LV41LENV\zikanwari_<name>.txt"; empty for a name that cannot name a file.
QString timetableFile(const QString& name);

QStringList LoadStaffList(); // empty when there is no list file
bool SaveStaffList(const QStringList& names);

// 0 when loaded, -1 when the file does not exist (or the name cannot name one), -2 when it has
// fewer than 48 lines (cells unchanged). Lines after the 48th are ignored.
int LoadTimetable(const QString& name, TimetableCells& cells);
// 0 when written, -1 when not.
int SaveTimetable(const QString& name, const TimetableCells& cells);
// A rename: the cells become the new name's timetable and the old name's file goes when the names
// differ. -1 (nothing changed) when either name cannot name a file or the save fails.
int RenameTimetable(const QString& oldName, const QString& newName, const TimetableCells& cells);
// Deletes the member's file when it exists: true when none is left.
bool DeleteTimetable(const QString& name);

} // namespace tokei
