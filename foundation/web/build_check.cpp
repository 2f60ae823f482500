/*
 * Compares the running program's build number with a local build list and, at start, offers the
 * download when the list holds a newer one. The outcome is kept in one flag for the whole process,
 * which other code reads through UpdateAvailable.
 */
#include "foundation/web/build_check.h"

#include "foundation/features/program_features.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/web/web_links.h"
#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/text.h"

#include <tuple>

namespace foundation {

namespace {
bool g_updateAvailable = false;
} // namespace

bool CheckMenuBuild()
{
    // Cleared first, so an unreadable list does not leave the answer of an earlier check standing.
    g_updateAvailable = false;
    const QString path = platform::resolvePath(QStringLiteral("\\LV41\\Menu\\lv41bldlist.txt"));
    QStringList lines;
    if (path.isEmpty() || platform::readTextLines(path, lines) != platform::TextStatus::Ok) return false;
    const ProgramProfile& profile = session().profile;
    for (const QString& line : lines) {
        const QStringList fields = platform::splitCommaText(line);
        if (fields.size() < 2) continue;
        // With build 12, a listed 12 changes nothing and a 13 sets the flag. One newer line for
        // this program is enough, wherever it stands.
        if (platform::cAtoi(fields[0]) == profile.programNumber &&
            platform::cAtoi(fields[1]) > profile.buildNumber)
            g_updateAvailable = true;
    }
    return true;
}

bool UpdateAvailable()
{
    return g_updateAvailable;
}

bool StartupUpdateCheck()
{
    g_updateAvailable = false; // stays off when the check is switched off
    const Session& s = session();
    const ProgramFeatures& f = currentFeatures();
    // A negative build number or an unset update log line turns the check off for a program before
    // the list is read.
    if (s.profile.buildNumber < 0 || !f.updateLog.isSet()) return false;
    if (s.system.webOff || s.system.checkOff) return false;
    std::ignore = CheckMenuBuild(); // without the build list no newer build is known
    if (!g_updateAvailable) return false;
    // Declining leaves the flag set, so a later DownloadLatestVersion goes ahead without its own
    // question.
    if (!Prompter::current().askYesNo(
            QStringLiteral("このメニューは最新版ではありません。\nWebからダウンロードしますか?"),
            QStringLiteral("更新の確認")))
        return false;
    WriteLogLine(f.updateLog);
    Prompter::current().showMessage(f.updateNotice);
    // The notice named the address; a browser that does not open changes nothing to undo.
    std::ignore = platform::shellOpen(UpdateServerAddress(f.downloadPath));
    return true;
}

} // namespace foundation
