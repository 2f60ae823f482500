/*
 * Runs a list writer for a file the user picks or for the data file the print route names. Both
 * ways use the same hourglass switch.
 */
#include "lending/forms/report_files.h"

#include "foundation/print/print_route.h"
#include "foundation/prompter.h"
#include "foundation/session.h"

#include <QApplication>
#include <QFileInfo>

namespace lending {

using foundation::Prompter;

namespace {

// Qt stacks override cursors, so a call with true needs its call with false, or the hourglass
// stays.
void busy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace

bool saveReportFile(const ListWriter& writer)
{
    Prompter& p = Prompter::current();
    QString path = p.chooseSaveFile(QStringLiteral("名前を付けて保存"), QString(),
                                    QStringLiteral("ＣＳＶファイル (*.csv);;テキストファイル (*.txt)"));
    if (path.isEmpty()) return false;
    // "list" becomes "list.csv", while "list.txt" keeps its name.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    busy(true);
    const ReportWrite result = writer(path);
    busy(false);
    if (result != ReportWrite::Written)
        p.showMessage(QStringLiteral("ファイルを保存できませんでした！ ercode=") +
                      QString::number(int(result)));
    else
        p.showMessage(path + QStringLiteral(" に保存しました。"));
    return true;
}

foundation::PrintResult printReport(const QString& family, const ListWriter& writer)
{
    // Family "tien" gives the second name "LV4fptien". The lambda copies the writer, so the
    // request does not depend on the caller's reference.
    foundation::PrintRequest request =
        foundation::ProgramPrintRequest(family, QStringLiteral("LV4fp") + family,
                                        [writer](const QString& dataFile) { return int(writer(dataFile)); });
    request.waitCursor = busy;
    return foundation::PrintThroughSpreadsheet(request);
}

} // namespace lending
