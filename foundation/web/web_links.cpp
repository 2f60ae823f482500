/*
 * Builds addresses on the update server and opens them, or a local manual, through the platform
 * shell. Each address starts from UpdateServerBase, which reads and checks the environment setting
 * anew on every call, so no base is stored. Notices, log lines and download paths come from the
 * current program's features, while the session's settings choose between local and web manual and
 * between the two macro formats.
 */
#include "foundation/web/web_links.h"

#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/web/build_check.h"
#include "platform/paths.h"
#include "platform/shell.h"

#include <QUrl>

#include <tuple>

namespace foundation {

namespace {
const QString kDefaultServer = QStringLiteral("https://update.windorva.invalid");
const QString kMakerLine = QStringLiteral("(C) WinDorva");
} // namespace

QString UpdateServerBase()
{
    QString setting = qEnvironmentVariable("LV41_UPDATE_SERVER").trimmed();
    if (setting.isEmpty()) return kDefaultServer;
    // Added before parsing, because QUrl would take the "server" of "server:8080" for a scheme and
    // find no host.
    if (!setting.contains(QLatin1String("://"))) setting = QStringLiteral("https://") + setting;
    const QUrl url(setting, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A setting that does not parse, has no host or uses another scheme, such as ftp, gives the
    // default, so the base is never empty.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return kDefaultServer;
    QString base = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString UpdateServerAddress(const QString& path)
{
    QString p = path;
    // The base ends without a slash, so with the leading ones removed exactly one joins the two
    // parts.
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return UpdateServerBase() + QLatin1Char('/') + p;
}

void WriteLogLine(const LogLine& line, const QString& detail)
{
    // A program that has not set this line logs nothing, even when a detail is given.
    if (!line.isSet()) return;
    WriteOperationLog(line.severity, line.event, line.category, line.subject,
                      detail.isEmpty() ? line.detail : detail);
}

bool DownloadLatestVersion(const std::function<void()>& closeMainForm)
{
    const ProgramFeatures& f = currentFeatures();
    if (!UpdateAvailable() && !Prompter::current().askYesNo(
                                  QStringLiteral("このメニューは最新版です。Webからダウンロードしますか?"),
                                  QStringLiteral("更新の確認")))
        return false;
    WriteLogLine(f.downloadLog);
    Prompter::current().showMessage(f.downloadNotice);
    // The notice named the address; a browser that does not open changes nothing to undo.
    std::ignore = platform::shellOpen(UpdateServerAddress(f.downloadPath));
    // The callback is optional: with an empty one no form is closed, and the result is still true.
    if (closeMainForm) closeMainForm();
    return true;
}

void OpenManual()
{
    const ProgramFeatures& f = currentFeatures();
    // Both the setting and a file name are needed for the local manual. Once chosen it is final:
    // if the path does not resolve or the open fails, the web manual is not tried.
    if (session().system.localManual && !f.manualFile.isEmpty()) {
        const QString path = platform::resolvePath(QStringLiteral("\\LV41\\マニュアル\\") + f.manualFile);
        if (!path.isEmpty()) std::ignore = platform::shellOpen(path); // nothing is changed by a failed open
        return;
    }
    std::ignore = platform::shellOpen(
        UpdateServerAddress(QStringLiteral("Manual41/%1.pdf").arg(session().profile.fileName)));
}

QString MacroDownloadAddress(const QString& stem)
{
    // Any kind other than 1, an unset -1 included, takes the .xls address. Its folder depends on
    // the program, while the .ods files share one folder.
    if (session().terminal.spreadsheetKind == 1)
        return UpdateServerAddress(QStringLiteral("UpdateMenu/%1.ods").arg(stem));
    return UpdateServerAddress(QStringLiteral("%1/%2.xls").arg(currentFeatures().macroXlsFolder, stem));
}

void OpenMacroDownloadPage(const QString& stem)
{
    std::ignore = platform::shellOpen(MacroDownloadAddress(stem)); // nothing is changed by a failed open
}

QString WebSwitchHintText()
{
    return session().system.webOff ? QStringLiteral("QTR-WEB通信無効") : QStringLiteral("QTR-WEB通信許可");
}

QString VersionInfoText()
{
    // A copy, so adding the maker line does not alter the program's own list.
    QStringList lines = currentFeatures().versionLines;
    lines << kMakerLine;
    return lines.join(QLatin1Char('\n'));
}

void ShowVersionInfo()
{
    Prompter::current().showMessage(VersionInfoText());
}

} // namespace foundation
