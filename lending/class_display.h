#pragma once
// How a pupil's class and name from the patron file are shown by the lending program: the class
// display mode of the terminal (C:\LV41Lenv\kumihyouzi.txt: "0" as stored, "1" class name only,
// "2" class number only), the class number of a class name from KUMI.csv, and the name cut before
// its reading.
#include <QString>
#include <QStringList>

namespace lending {

enum ClassDisplayMode { ClassAsStored = 0, ClassNameOnly = 1, ClassNumberOnly = 2 };

// The parallel lists of KUMI.csv: class number texts and, at the same positions, class names.
struct ClassNames
{
    QStringList numbers;
    QStringList names;
};

// "3:さくら" gives "さくら" in mode 1, "3" in mode 2, the whole value in mode 0; a value without a
// colon is returned whole in every mode.
QString ClassDisplayText(const QString& value, int mode);
// The class number of the first class name equal to the text; 1 when none matches. With no class
// names at all: the text as an integer, or 1 when that is 0.
int LookupClassNumber(const QString& text, const ClassNames& classes);
// The name up to the first "／", else up to the first "/", else whole.
QString CutNameAtSlash(const QString& name);

QString classDisplayModeFile(); // C:\LV41Lenv\kumihyouzi.txt
// The mode of the file: 0 when it is missing, empty or its first line is neither "1" nor "2".
int LoadClassDisplayMode();
// Writes the mode as the file's only line: true when it was written.
[[nodiscard]] bool SaveClassDisplayMode(int mode);

} // namespace lending
