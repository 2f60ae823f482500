/*
 * Finds a program of the suite in a given folder and starts it in one of three modes. startProgram
 * hands the request to an installed starter or else to realStart, which looks the file up with
 * findProgram. Replace mode ends the caller through endProcessNow, where a hook can take the place
 * of _exit.
 */
#include "platform/process.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace platform {

namespace {
ProgramStarter& starter()
{
    static ProgramStarter s;
    return s;
}
EndHook& endHook()
{
    static EndHook h;
    return h;
}

StartStatus realStart(const ProgramStart& start, int* exitCode)
{
    const QString path = findProgram(start.folder, start.program);
    if (path.isEmpty()) return StartStatus::NotFound;
    const QString workDir = start.workDir.isEmpty() ? start.folder : start.workDir;
    if (start.mode == StartMode::Wait) {
        QProcess process;
        process.setProgram(path);
        process.setArguments(start.arguments);
        process.setWorkingDirectory(workDir);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setInputChannelMode(QProcess::ForwardedInputChannel);
        process.start();
        if (!process.waitForStarted(-1)) return StartStatus::Failed;
        process.waitForFinished(-1);
        // A crash has no usable exit code, so it is reported as -1 while the start itself still
        // counts as Ok.
        if (exitCode) *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return StartStatus::Ok;
    }
    if (!QProcess::startDetached(path, start.arguments, workDir)) return StartStatus::Failed;
    // The caller ends only after the new program has started; after a failed start it lives on and
    // can report the failure. With an end hook that returns, control goes on to the Ok below.
    if (start.mode == StartMode::Replace) endProcessNow(0);
    return StartStatus::Ok;
}
} // namespace

QString findProgram(const QString& folder, const QString& program)
{
    QString name = program;
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) name.chop(4);
    // Checked after the suffix is cut, so ".exe" alone, now empty, is refused, and no separator or
    // wildcard reaches the directory listing.
    if (!isSafeComponent(name) || folder.isEmpty()) return QString();
    const QStringList candidates = listDirectory(folder, name, ListKind::Files);
    for (const QString& c : candidates) {
        const QString path = QDir(folder).filePath(c);
        if (QFileInfo(path).isExecutable()) return path;
    }
    return QString();
}

StartStatus startProgram(const ProgramStart& start, int* exitCode)
{
    if (starter()) return StartStatus(starter()(start, exitCode));
    return StartStatus(realStart(start, exitCode));
}

QStringList splitArgumentText(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void setProgramStarter(ProgramStarter s)
{
    starter() = std::move(s);
}
void setEndHook(EndHook h)
{
    endHook() = std::move(h);
}

void endProcessNow(int code)
{
    if (endHook()) {
        endHook()(code);
        return;
    }
    ::_exit(code);
}

} // namespace platform
