#pragma once
// The files the pupil class update writes besides the patron files: the class-names-in-use switch
// (key 19 of \WDORVAGYO\LVI\KASIENV41.txt), the class-name file \WDORVAGYO\LVI\KUMI.csv, the
// completion record \WDORVAGYO\KASIDASI\update_seito_kumi.txt and a saved failure list; and the
// date texts taken at start.
#include "classupdate/text_lines.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace classupdate {

struct DateTexts
{
    QString slashed; // yyyy/mm/dd, the completion record's date
    QString compact; // yyyymmdd
};
// Today's date of platform::Clock.
DateTexts MakeDateTexts();

QString LendingSettingsFile(); // \WDORVAGYO\LVI\KASIENV41.txt
QString ClassNameFile();       // \WDORVAGYO\LVI\KUMI.csv

// Reads the lending settings again and rewrites only the first line whose first field is "19" as
// "19,<value>" (or appends that line); every other line keeps its bytes. The switch in session()
// follows. The number is the one the message shows.
enum class ClassSwitchWrite {
    Written = 0,
    NoFile = -1,     // the file is missing (nothing written)
    NotWritten = -2, // it could not be read or written
};
[[nodiscard]] ClassSwitchWrite WriteClassNameSwitch(int value);

// The completion record: one line, the date, CR LF, code page 932, replacing any earlier file.
// True when it was written.
[[nodiscard]] bool WriteCompletionRecord(const QString& slashedDate);

// Reads KUMI.csv into the class-name editor's lines: TextLines::Status::Ok, Missing or Failed (the lines
// are empty then).
[[nodiscard]] TextLines::Status LoadClassNameFile(TextLines& lines);
// Writes the class-name editor's lines to KUMI.csv: true when written.
[[nodiscard]] bool SaveClassNameFile(const TextLines& lines);

// Writes list lines to a file at a host path chosen by the user (code page 932, CR LF): true when
// written.
[[nodiscard]] bool SaveListFile(const QString& hostPath, const QStringList& lines);

} // namespace classupdate
