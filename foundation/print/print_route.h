#pragma once
// Printing through a spreadsheet: the program's report writer fills the print data file, then the
// spreadsheet template of the report family (<stem>.ods with spreadsheet kind 1, else <stem>.xls)
// is opened from SystemPath by its full path; its macro prints the data file.
#include "foundation/features/program_features.h"
#include "foundation/print/report_writers.h"

#include <QString>

#include <functional>

namespace foundation {

struct PrintRequest
{
    ReportWriter writer;
    QString report;       // "user": the data file C:\LV4FPTMP\lv4fpuserdata.$$$
    QString templateStem; // "LV4fpuser"
    QString notice;       // empty: the program's notice
    LogLine failureLog;   // written when the writer fails (detail: its code); not set: none
    std::function<void(bool busy)> waitCursor; // shown while the writer runs; empty: none
};

// Every failure is shown to the user.
enum class PrintResult {
    Opened = 0,
    WriterFailed = 1,    // the writer's code was shown
    TemplateMissing = 2, // the template is not in SystemPath
    OpenFailed = 3,      // the template could not be opened
    FolderFailed = 4     // C:\LV4FPTMP could not be made (shown as the writer's failure)
};

// The request of the running program with its own notice and failure log line.
PrintRequest ProgramPrintRequest(const QString& report, const QString& templateStem, ReportWriter writer);

[[nodiscard]] PrintResult PrintThroughSpreadsheet(const PrintRequest& request);

} // namespace foundation
