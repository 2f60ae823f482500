#pragma once
// The version-3.2 name files (名前.<yy>, one per entrance year, 名前.88 for staff and 名前.89 for
// general users): 24-byte records after a first one that is skipped, the record's position being
// the patron's number. ConvertV32NameFile turns each record into one converted line, the patron ID
// and the lines of its patron file; WriteV32ImportLines writes them into the folder of the kind,
// replacing files that exist. Staff and general users get the year "00", as every other ID of
// theirs has.
#include "patrons/patron_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace patrons {

// One record of a name file (little-endian).
struct V32NameRecord
{
    static constexpr int Size = 24;
    static constexpr int CodeOffset = 0;    // int32: grade x 10000 + class x 100 + seat; staff code x 10000
    static constexpr int DeletedOffset = 4; // "*" when deleted
    static constexpr int NameOffset = 6;    // code page 932, ended by a zero byte when shorter
    static constexpr int NameSize = 16;

    int32_t code = 0;
    bool deleted = false;
    QByteArray name; // the name bytes up to the first zero byte, at most 16

    static V32NameRecord decode(const char* bytes); // Size bytes
    QByteArray encode() const;                      // Size bytes; bytes 5 and 22-23 are zero
    // The name: the bytes in code page 932 (a last lead byte without its second byte is dropped),
    // cut at three blanks, its first double (else single) blank made the full-width separator.
    QString nameText() const;
};
static_assert(V32NameRecord::NameOffset + V32NameRecord::NameSize <= V32NameRecord::Size);

// The kind chosen in the panel (`CBv32us`).
enum class V32Kind { None = -1, Pupil = 0, Staff = 1, General = 2 };

// The year of a name file from its file name's extension: the two characters after the last dot
// of the file name as a number (0 when they are not digits), written with two digits. -1 when the
// file name has no dot. `kind` becomes staff for 88, general users for 89, pupils otherwise.
int V32YearOfFileName(const QString& path, QString& yearText, V32Kind& kind);

// A two-digit year text, as the year box must hold.
bool isTwoDigitYear(const QString& yearText);

// One converted line (`V32ImportLine`): the patron ID and the lines of its file.
struct V32ImportLine
{
    QString id;
    QStringList lines;
    // As the panel lists it: the ID, then each line with "_" in place of its commas.
    QString text() const;
};

// What ConvertV32NameFile gave.
enum class V32Conversion {
    Converted = 0,
    Missing = -1,
    Unreadable = -2,    // the file cannot be opened or read
    BadKindOrYear = -3, // no kind, or a year that is not two digits
};
// Converts the records of a name file (host path) for the kind and year text (two digits).
// Deleted records keep their number but give no line; at most 1000 records are read.
[[nodiscard]] V32Conversion ConvertV32NameFile(const QString& hostPath, V32Kind kind, const QString& yearText,
                                               const PatronContext& context, QList<V32ImportLine>& converted);

// The folder the lines go to: T00, E00 or S<year>; empty for no kind or a bad year.
QString V32TargetFolder(V32Kind kind, const QString& yearText);

// Creates \WDORVAGYO\KASIDASI and the folder of the kind when missing and writes one patron file
// per line, replacing files that exist; a file that did not exist is only created, never written
// over one of the same name that came since. `written` gets the Windows-form path of each file
// written; `resultLines` (the panel's list) the same paths, each followed by the line of replaced
// characters where the patron's lines held any, and "上書中止：<ID>" for a name taken since the
// check. The number of files written; nothing when the kind or the year has no folder.
[[nodiscard]] std::optional<int> WriteV32ImportLines(const QList<V32ImportLine>& converted, V32Kind kind,
                                                     const QString& yearText, QStringList& written,
                                                     QStringList* resultLines = nullptr);

} // namespace patrons
