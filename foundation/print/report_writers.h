#pragma once
// The report writers that the print route calls back. Each program's writer fills the print data
// file (a Windows-form path, C:\LV4FPTMP\lv4fp<report>data.$$$) and gives 0 when the file was
// written, else an error code. The route takes any of them bound to its other arguments as a
// ReportWriter, e.g. [&](const QString& file) { return WriteListReport(0, file); }.
#include <QString>

#include <functional>

namespace foundation {

using ReportWriter = std::function<int(const QString& dataFile)>;

// The shapes of the writers the programs hand over.
// WritePatronListReport(mode 1-4, file); WriteListReport, WriteUserListReport,
// WriteSettlementReport (switch 0 = print data, file).
using ModeReportWriter = std::function<int(int mode, const QString& dataFile)>;
// WriteReminderReport(file).
using FileReportWriter = std::function<int(const QString& dataFile)>;
// WriteResultReport(file, report kind, result mode, output flag).
using ResultReportWriter =
    std::function<int(const QString& dataFile, int kind, int resultMode, int outputFlag)>;
// WriteDetailReport(file, mode).
using DetailReportWriter = std::function<int(const QString& dataFile, int mode)>;
// ExportGrid(tab, file, for print 0 or 1).
using GridReportWriter = std::function<int(int tab, const QString& dataFile, int forPrint)>;

// The print data file of a report family: "user" gives C:\LV4FPTMP\lv4fpuserdata.$$$.
QString ReportDataFile(const QString& report);

} // namespace foundation
