#pragma once
// The text routines that the registration from a file, the update of pupils from a file and the
// version-3.2 import share: cleaning the lines of a loaded file, taking a reading off a name,
// normalising the blanks of names, splitting a stored name into its parts, the variant-free name
// key and the fixed-width names of version-3.2 files. They work on plain texts and lists, counting
// UTF-16 units, and touch no file (ListFolderFiles only lists one folder).
#include "patrons/variant_dictionary.h"

#include <QString>
#include <QStringList>

namespace patrons {

// Readings are cut to this many characters.
inline constexpr int MaxReadingLength = 50;

// Cleans the lines of a loaded file in place: a line that holds nothing but tabs, blanks of either
// width, commas, double quotes and zeros is dropped (an empty line too); in the others a pair of
// half-width blanks that begins at one of the first three characters becomes one full-width blank
// and every other half-width blank goes. Lines that begin with "*" are dropped too, also when the
// file had the "*".
void CleanImportLines(QStringList& lines);

// How the cells of a file the user chose are separated, decided once for the whole file.
enum class ImportSeparator { Comma, Tab };

// The records of a file the user chose, and its separator. A record is a line, or a line whose
// quoted cell is still open at its end together with the next lines up to the one that closes it
// (and on, where that line opens a quote that a later line closes), each line break in the cell
// becoming one full-width blank (the blank a patron file holds; a half-width one is taken out of
// import lines). A cell spans lines only where its closing quote stands before the separator, blanks
// or the line's end, as every writer puts it: a quote followed by other text is a later cell's
// opening or a quote typed into a cell, and the quote left open stays within its own line, as one
// that no later line closes does. A quote opens only at a cell's start.
struct ImportRecords
{
    QStringList lines;
    ImportSeparator separator = ImportSeparator::Comma;
};
ImportRecords ImportFileRecords(const QStringList& fileLines);

// The fields of a record. Tab-separated, as a spreadsheet writes it: each tab ends one cell, empty
// cells are kept, and a cell that begins with a double quote runs to its closing quote, holding tabs
// and commas, "" standing for one quote. Comma-separated, the comma-text rule, except that tabs and
// other control characters between two characters of a cell stay in it, so that they move no
// column.
QStringList ImportLineFields(const QString& line, ImportSeparator separator);

// The part of a name field before the first "／" (else the first "/"); `reading` gets at most 50
// characters after it, or nothing when there is no slash (`ImportedReading`).
QString TakeReadingFromName(const QString& text, QString& reading);

// Full-width blanks become half-width, trailing blanks and control characters go, then every
// half-width blank becomes full-width.
QString NormaliseNameBlanks(const QString& text);

// Family and given name and their readings, as read from a stored name (`NameParts`).
struct NameParts
{
    QString family;
    QString given;
    QString familyReading;
    QString givenReading;

    QString fullName() const { return family + given; }
};

// Reads the name line (the first line of at least two fields whose first field is "7") of a
// patron file's lines into the four parts. 0 when a family or given name was found, -2 otherwise
// (also when there is no name line).
int SplitPendingName(const QStringList& pendingLines, NameParts& parts);

// The first two parts of a name split at blanks of either width; an empty first part takes the
// second, then an empty second part takes the third.
void FirstTwoNameParts(const QString& name, QString& first, QString& second);

// The first two blank-separated parts of the name joined without a blank, each character in its
// standard form from the dictionary.
QString StoreNameSearchKey(const QString& name, const VariantDictionary& dictionary);

// The names of the files (no folders, no hidden files) of a Windows-form folder, sorted as the
// folder listing gives them; the count. A missing folder gives 0.
int ListFolderFiles(const QString& windowsFolder, QStringList& names);

// The text before its first run of three half-width blanks (the whole text without one).
QString CutAtTripleBlank(const QString& text);
// The first pair of half-width blanks, else the first half-width blank, becomes one full-width
// blank; nothing else changes.
QString MarkFirstNameBlank(const QString& text);

} // namespace patrons
