#pragma once
// Patron folders under \WDORVAGYO\KASIDASI: S<yy> pupils by entrance year, T00 staff, E00 general
// users (four-digit S/T/E<yyyy> folders are listed when they exist). The school-year values map
// grades to entrance years; loading a folder fills the patron list and gives the first serial that
// has no file, the one a new patron gets, so that adding never overwrites an existing patron (a
// deleted one included).
#include "patrons/patron_file.h"
#include "patrons/patron_list.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace patrons {

struct SchoolYearValues
{
    int schoolYear = 0;
    int gradeCount = 0;
    QList<int> entranceYearOfGrade; // [g - 1], two-digit year
    int graduatedEntranceYear = 0;
    QString startDate;         // "2019/5/1"
    QStringList newFolderList; // "S19::1年生" ... "T00::職員", "E00::一般"
};

// The school year begins in April. `today` comes from platform::Clock.
SchoolYearValues InitSchoolYear(const QDate& today, int gradeCount);
// The same for today's date of platform::Clock.
SchoolYearValues InitSchoolYear(int gradeCount);
// The grade whose entrance year is yy, 0 when none (gives `ExpectedGrade`).
int GradeOfEntranceYear(int yy, const SchoolYearValues& values);

// Creates \WDORVAGYO and \WDORVAGYO\KASIDASI when missing; the names of the existing folders
// (S, T, E with 00..99, then 2001..2049).
QStringList FillPatronFolderList();

// "S19", "T00", "E2019": a letter S, T or E and two or four digits.
bool isPatronFolderName(const QString& name);
// \WDORVAGYO\KASIDASI\<patron folder>\<ten-digit ID>: the only paths the patron writers touch.
bool isPatronFilePath(const QString& windowsPath);
// 2 when the name holds "T", 3 when it holds "E", else pupils.
PatronKind patronKindOfFolder(const QString& name);
// The two-digit year of a folder's IDs: the last two digits ("19" of S19 and of S2019).
QString folderYearText(const QString& name);

// The host paths of the folders whose patrons get the IDs of the folder at `folderPath` (a
// Windows-form path under \WDORVAGYO\KASIDASI): the folder itself and every other folder of the
// same letter and ID year, whatever its case or digit count (S19, s19, S2019).
QStringList samePrefixFolders(const QString& folderPath);
// True when a file (or a folder) of the ID's name lies in one of samePrefixFolders(folderPath).
bool patronIdTaken(const QString& folderPath, const QString& id);

// The first serial 1..limit with no entry <prefix><yy><nnnn> in any of samePrefixFolders; 0 when
// all are taken.
int firstFreeSerial(const QString& folderPath, const QString& prefixAndYear, int limit);
// max(classes x seats, 5000).
int serialSearchLimit(const PatronContext& context);

// Loads the patron files of a folder (Windows-form path without trailing backslash) into the list
// in name order. Result `FirstFreeSerial`: 1 or more, 0 when every serial up to the limit is used;
// nothing when the folder does not exist (or the year is not two digits).
[[nodiscard]] std::optional<int> LoadPatronFolder(PatronList& list, const QString& folderPath,
                                                  const QString& yearText, PatronKind kind,
                                                  const PatronContext& context, const ParseOptions& options);

// The serial proposed for the next new patron of the open folder: the first one with no file.
// 0 when none is free.
int NextPatronSerial(const QString& folderPath, const QString& yearText, PatronKind kind,
                     const PatronContext& context);

// The leading number of the first class entry that holds the text; 0 when none (or empty text).
int ClassNumberByName(const QString& text, const QStringList& classNames);

} // namespace patrons
