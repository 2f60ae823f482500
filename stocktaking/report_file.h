#pragma once
// A report of the results or details dialog, written as a file in place of any file of its name.
// The print route shows the number of a report that was not written.
#include <QString>
#include <QStringList>

namespace stocktaking {

enum class ReportWrite { Written = 0, NotWritten = -1 };

// Deletes the file and writes the lines: Written when the file exists afterwards.
[[nodiscard]] ReportWrite writeReportFile(const QString& hostPath, const QStringList& lines);

} // namespace stocktaking
