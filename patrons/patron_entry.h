#pragma once
// What the main window of patron management does to patron files and to its patron list, apart
// from the widgets: the rewrite of a listed patron's file by a save of an entry panel, the gap a
// deletion leaves in the list, the list output for a file or for printing, and the postcode check
// before the postcode program is asked. The main window (main_form.h) calls these with the texts
// of its fields.
#include "patrons/patron_file.h"
#include "patrons/patron_list.h"

#include <QString>
#include <QStringList>

namespace patrons {

// The values of a save, as they go into the file (cleaned here before they are written).
struct EntryValues
{
    PatronKind kind = PatronKind::Pupil;
    QString grade;       // pupils
    QString classText;   // pupils (a class label where class names are available)
    QString seat;        // pupils
    QString affiliation; // staff
    QString name;        // key 7
    QString enteredName; // key 10
    QString address;     // general users
    QString contact;     // general users
};

// The update of an existing file by the single entry. Every line of a key the kind's panel owns is
// replaced (pupils 4, 5, 6, 7, 10; staff 4, 7, 10; general users 7, 8, 9, 10) unless its value
// as the list reads it (half-width blanks removed, field 1) is the value written, which keeps the
// line as it was; for pupils the first
// line of key grade + 10 becomes the grade's history line, and missing keys 4, 5, 6, 7 and 10 and
// then the history line are appended. Lines of other keys, and lines of fewer than two fields,
// stay as they were. The grade must be 1 to 12 (the caller refuses any other).
QStringList updatedPatronLines(const QStringList& lines, const EntryValues& values);

// The history line of a pupil: "<grade + 10>,<class>,<seat>" from the integer values of the texts.
QString gradeHistoryText(const EntryValues& values);

// Closes the gap of emptied rows: rows 0 to 2009 with an ID move up with all their cells, the row
// set free at the end is emptied, and the rows are numbered again from 1.
void CompactPatronRows(PatronList& list);

// Output options of the list output (one of each group carries the check mark).
enum class NameOutput { Kanji, Reading, Both };
enum class ClassOutput { Name, Number, Both };

QString NameForOutput(const QString& nameCell, NameOutput option);
QString ClassForOutput(const QString& classCell, ClassOutput option);

struct ListOutput
{
    QString folderName; // the open folder ("S19")
    int kind = 1;       // PatronKind of the open folder
    QString startDate;  // "2019/8/28"
    NameOutput name = NameOutput::Kanji;
    ClassOutput classes = ClassOutput::Name;
};

// The lines of the list output: first line by mode (1 to 4 print data, any other the file
// output), title line, column header, then one line per listed row (at most 2000).
QStringList patronListReportLines(const PatronList& list, int mode, const ListOutput& output);
// Writes them in code page 932 through replaceFile (host path; the print data file resolved by the
// caller). The print route shows the number of a failure.
enum class ListReport {
    Written = 0,
    NoFolder = -1,   // no folder open: nothing written
    NotWritten = -2, // the previous file stays
};
[[nodiscard]] ListReport WritePatronListReport(const PatronList& list, int mode, const QString& hostPath,
                                               const ListOutput& output);

// The postcode as the postcode program takes it: the typed text without its first "-", when that
// is exactly seven ASCII digits of a number 1 to 9999999. Result 0 with `digits` set, -1 for an
// empty text, -2 for any other text.
int postcodeDigits(const QString& typed, QString& digits);

} // namespace patrons
