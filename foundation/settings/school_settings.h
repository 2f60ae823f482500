#pragma once
// The library-wide settings of \WDORVAGYO\LVI besides the system settings: the school
// (school41.txt), the lending rules (KASIENV41.txt), the class names (KUMI.csv), the code lists and
// the staff affiliation list. Each reader fills session() with the keys of the running program's
// profile; forms read the values (labels, menu check marks) after the start sequence.
#include "foundation/settings/settings_read.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace foundation {

struct SchoolSettings
{
    QString numberText;       // key 1 as read
    int number = 0;           // SchoolNumber
    QString threeDigit;       // characters 2 to 4 of number + 1000 ("007")
    QString idPrefix[3];      // IdPrefix of pupils, staff, general users ("1007", "2007", "3007")
    QString name;             // key 2
    QString highestGradeText; // key 3 as read
    int highestGrade = 0;
    QString classesText; // key 4
    int classes = 0;
    QString seatsText; // key 5
    int seats = 0;
    QString supportNumber;   // key 9
    QStringList grades;      // "1" to the highest grade (at most twelve)
    QStringList patronKinds; // where the profile asks: "    1年生" per grade, then "職員", "一般"
};

struct LendingSettings
{
    bool variantMode = false;     // key 18 "1"
    bool classNamesInUse = false; // key 19 "1"
    QStringList lines;            // the file's lines as read (for the writers of key 19)
};

struct ClassNameList
{
    QStringList entries;     // "<number>:<name>" in file order
    QStringList numbers;     // the parallel form: number texts as read
    QStringList names;       //  ... and names
    QStringList editorLines; // the file's lines unchanged (the class-name editor)
    bool fileError = false;  // a class number outside 1 to 20 was found
    bool available() const { return !entries.isEmpty() || !names.isEmpty(); } // ClassNamesAvailable
};

struct CodeEntry
{
    int code = 0;
    QString name;
};

// Read, or Missing when school41.txt does not exist.
[[nodiscard]] SettingsRead ReadSchoolSettings();
// Read, or the profile's missing result (Missing; Read in lv41upuser) when KASIENV41.txt does not
// exist.
[[nodiscard]] SettingsRead ReadLendingSettings();
// Writes key 18 of KASIENV41.txt as "18,1" or "18,0": true when written (false also when the file
// does not exist).
[[nodiscard]] bool SaveVariantMode(bool variantMode);
// Fills session().classes from KUMI.csv in the profile's form (empty when the file is missing).
void LoadClassNames();
// The class-list entry of a class number; when none: the number in decimal, or empty where the
// profile says so.
QString ClassLabelByNumber(int classNumber);
// The staff affiliation list: "0:教科不明（未設定）" and the lines of kyouka.csv as they stand; left
// unchanged when the file does not exist.
void LoadSubjects();

// A code list of \WDORVAGYO\LVI (SIRYOU.csv, HIMOKU.csv, ...): lines of code, comma, name; lines
// with fewer than two fields are passed over. Read, or Missing when the file does not exist.
[[nodiscard]] SettingsRead LoadCodeList(const QString& fileName, QList<CodeEntry>& entries);

} // namespace foundation
