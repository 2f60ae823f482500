/*
 * Builds a systemctl poweroff command and runs it through a replaceable runner, or through
 * QProcess when none is set. Only a result of 0 counts as an accepted request.
 */
#include "platform/power.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {
PowerRunner& runner()
{
    static PowerRunner r;
    return r;
}

int runProgram(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start();
    // A program that cannot be started gives -1, as a crashed one does below, so neither is taken
    // for status 0.
    if (!p.waitForStarted(-1)) return -1;
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
} // namespace

QStringList shutdownCommand()
{
    QString program = QStringLiteral("/usr/bin/systemctl");
    // When neither path is executable the first one stays, and the start then fails.
    if (!QFileInfo(program).isExecutable() && QFileInfo(QStringLiteral("/bin/systemctl")).isExecutable())
        program = QStringLiteral("/bin/systemctl");
    return {program, QStringLiteral("poweroff"), QStringLiteral("--check-inhibitors=yes")};
}

bool requestShutdown()
{
    QStringList cmd = shutdownCommand();
    const QString program = cmd.takeFirst();
    return (runner() ? runner()(program, cmd) : runProgram(program, cmd)) == 0;
}

void setPowerRunner(PowerRunner r)
{
    runner() = std::move(r);
}

} // namespace platform
