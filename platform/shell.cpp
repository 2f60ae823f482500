/*
 * Passes a target to the installed opener, or else starts xdg-open detached with the target as one
 * argument; success then means started, not that the document opened.
 */
#include "platform/shell.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {
ShellOpener& opener()
{
    static ShellOpener o;
    return o;
}
} // namespace

bool shellOpen(const QString& target)
{
    if (opener()) return opener()(target);
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) return false;
    return QProcess::startDetached(program, {target});
}

void setShellOpener(ShellOpener o)
{
    opener() = std::move(o);
}

} // namespace platform
