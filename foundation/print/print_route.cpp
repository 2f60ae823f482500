/*
 * Prints a report in two stages: the request's writer fills a data file in a fixed folder, then
 * the matching spreadsheet template is opened from SystemPath through the shell. The order
 * matters, because the template's macro reads that data file. runRoute stops at the first step
 * that fails, shows a message and returns the result for that step. Folder and writer failures
 * also go to the request's failure log.
 */
#include "foundation/print/print_route.h"

#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/system_path.h"
#include "foundation/web/web_links.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/shell.h"

#include <QDir>

namespace foundation {

namespace {

const QString kPrintFolder = QStringLiteral("C:\\LV4FPTMP");

void showWriterFailure(const PrintRequest& request, int code)
{
    Prompter::current().showMessage(QStringLiteral("仮ﾌｧｲﾙを作成できませんでした！ ercode=%1").arg(code));
    WriteLogLine(request.failureLog, QString::number(code));
}

// The template in SystemPath, matched without regard to case; empty when there is none.
QString findTemplate(const QString& name)
{
    const QString folder = session().systemPath;
    if (folder.isEmpty() || !platform::isSafeComponent(name)) return QString();
    const QStringList found = platform::listDirectory(folder, name, platform::ListKind::Files);
    // Case is ignored and the path is built from the listed name: a listed lv4fpuser.XLS matches a
    // request for LV4fpuser.xls and is returned under its stored spelling.
    for (const QString& f : found) {
        if (f.compare(name, Qt::CaseInsensitive) == 0) return QDir(folder).filePath(f);
    }
    return QString();
}

PrintResult runRoute(const PrintRequest& request)
{
    const QString dataFile = ReportDataFile(request.report);
    const QString folder = platform::resolvePath(kPrintFolder);
    if (folder.isEmpty() || !platform::makeFolders(folder)) {
        showWriterFailure(request, -1);
        return PrintResult::FolderFailed;
    }
    if (request.waitCursor) request.waitCursor(true);
    // A request without a writer counts as a failed write: code -1 ends in WriterFailed.
    const int code = request.writer ? request.writer(dataFile) : -1;
    if (request.waitCursor) request.waitCursor(false);
    // Runs before the code is checked, so the failure path also goes back to SystemPath, wherever
    // the writer left the working folder.
    enterSystemPath();
    if (code != 0) {
        showWriterFailure(request, code);
        return PrintResult::WriterFailed;
    }
    Prompter::current().showMessage(request.notice.isEmpty() ? currentFeatures().printNotice
                                                             : request.notice);
    const bool ods = session().terminal.spreadsheetKind == 1;
    const QString name = request.templateStem + (ods ? QStringLiteral(".ods") : QStringLiteral(".xls"));
    const QString path = findTemplate(name);
    if (path.isEmpty()) {
        Prompter::current().showMessage(QStringLiteral("印刷用のファイル %1 が見つかりません！").arg(name));
        return PrintResult::TemplateMissing;
    }
    if (!platform::shellOpen(path)) {
        Prompter::current().showMessage(QStringLiteral("印刷用のファイル %1 を開けませんでした！").arg(name));
        return PrintResult::OpenFailed;
    }
    return PrintResult::Opened;
}

} // namespace

QString ReportDataFile(const QString& report)
{
    return QStringLiteral("%1\\lv4fp%2data.$$$").arg(kPrintFolder, report);
}

PrintRequest ProgramPrintRequest(const QString& report, const QString& templateStem, ReportWriter writer)
{
    // waitCursor stays empty, so a caller that wants the busy cursor sets it on the returned
    // request.
    PrintRequest r;
    r.writer = std::move(writer);
    r.report = report;
    r.templateStem = templateStem;
    r.notice = currentFeatures().printNotice;
    r.failureLog = currentFeatures().printFailureLog;
    return r;
}

PrintResult PrintThroughSpreadsheet(const PrintRequest& request)
{
    enterSystemPath();
    const PrintResult result = runRoute(request);
    enterSystemPath();
    return result;
}

} // namespace foundation
