#pragma once
// The class line of a pupil's patron file (key 5) in the form class number, ":", class name, made
// from the class list that the start read from KUMI.csv (session().classes). ConvertClassLine works
// on the lines of one file; a single check (mode 0) only tells what it found, a bulk run (mode 1)
// saves a converted file. Files that cannot be converted go into the failure list as the patron ID
// followed by the reason.
#include "classupdate/text_lines.h"

#include <QString>
#include <QStringList>

namespace classupdate {

enum ConversionMode { SingleCheck = 0, BulkRun = 1 };

enum class ConversionResult {
    Converted = 0,
    NoClassLine = -1,
    NotConverted = -2, // already new, empty, no match, or a form not handled
    NotSaved = -3,     // a bulk run converted the file but could not write it
};

// Reasons, each beginning with its comma. The last three are failures of the file itself.
inline const QString ReasonNoClassLine = QStringLiteral(",no_data_0");
inline const QString ReasonEmptyValue = QStringLiteral(",no_data_1");
inline const QString ReasonNoName = QStringLiteral(",no_name");
inline const QString ReasonNoNumber = QStringLiteral(",no_num");
inline const QString ReasonNotRead = QStringLiteral(",read_error");
inline const QString ReasonNotSaved = QStringLiteral(",write_error");
inline const QString ReasonLink = QStringLiteral(",link"); // a folder or file that is a symbolic link

// The text a single check shows for a reason; empty for the reasons of file failures.
QString ReasonText(const QString& reason);
inline const QString AlreadyNewText = QStringLiteral("既に新形式です。");

// The class-list entry whose name (the text after its first ":") equals `name` exactly; empty when
// none.
QString ClassLabelByName(const QString& name);

struct ConversionContext
{
    QStringList* failures = nullptr; // the failure list; reasons are added in both modes
    QString* resultText = nullptr;   // single check: the result label's text
};

// `path` is the Windows-form path a bulk run saves to; `id` the patron ID (the file name).
[[nodiscard]] ConversionResult ConvertClassLine(int mode, const QString& path, const QString& id,
                                                TextLines& lines, const ConversionContext& context);

} // namespace classupdate
