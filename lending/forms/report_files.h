#pragma once
// The file and print runs of the lending window's lists and of the settlement sheet: the save
// dialog SDfile (".csv" added to a name without extension), the writer run in SystemPath under the
// hourglass with its message, and the print route with one of the two report families.
#include "foundation/print/print_route.h"
#include "lending/reports.h"

#include <QString>

#include <functional>

namespace lending {

using ListWriter = std::function<ReportWrite(const QString& path)>;

// True when the user chose a file (whatever the writer's result); false when cancelled.
bool saveReportFile(const ListWriter& writer);
// "tien" (the loan list, the settlement sheet) or "toku" (the per-patron list, reminders).
foundation::PrintResult printReport(const QString& family, const ListWriter& writer);

} // namespace lending
