#include "stocktaking/report_file.h"

#include "platform/files.h"
#include "platform/text.h"

#include <tuple>

namespace stocktaking {

ReportWrite writeReportFile(const QString& hostPath, const QStringList& lines)
{
    // The file's presence afterwards is the result: a file that stays is written over.
    std::ignore = platform::removeFile(hostPath);
    std::ignore = platform::writeTextLines(hostPath, lines);
    return platform::fileExists(hostPath) ? ReportWrite::Written : ReportWrite::NotWritten;
}

} // namespace stocktaking
