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

QStringList LoadStaffList();                                // empty when there is no list file
[[nodiscard]] bool SaveStaffList(const QStringList& names); // true when written

// What a read of a member's timetable gave. Lines after the 48th are ignored.
enum class TimetableRead {
    Loaded = 0,
    Missing = -1, // the file does not exist (or the name cannot name one)
    Short = -2,   // fewer than 48 lines (cells unchanged)
};
[[nodiscard]] TimetableRead LoadTimetable(const QString& name, TimetableCells& cells);
// True when written.
[[nodiscard]] bool SaveTimetable(const QString& name, const TimetableCells& cells);
// A rename: the cells become the new name's timetable and the old name's file goes when the names
// differ. False (nothing changed) when either name cannot name a file or the save fails.
[[nodiscard]] bool RenameTimetable(const QString& oldName, const QString& newName,
                                   const TimetableCells& cells);
// Deletes the member's file when it exists: true when none is left.
[[nodiscard]] bool DeleteTimetable(const QString& name);

} // namespace tokei
