/*
 * Looks for a calculator program and starts it without waiting. CalculatorCommand returns the
 * program followed by its arguments, and StartCalculator splits that list into folder, file name
 * and arguments for platform::startProgram. An empty list means that nothing runnable was found.
 */
#include "clock/calculator.h"

#include "platform/paths.h"
#include "platform/process.h"

#include <QFileInfo>

namespace tokei {

namespace {
bool runnable(const QString& path)
{
    // The absolute path requirement keeps the choice independent of the current folder.
    const QFileInfo f(path);
    return !path.isEmpty() && f.isAbsolute() && f.isFile() && f.isExecutable();
}
} // namespace

QStringList CalculatorCommand()
{
    for (const char* windowsPath : {"C:\\Windows\\System32\\calc.exe", "C:\\WINNT\\System32\\calc.exe"}) {
        const QString host = platform::resolvePath(QLatin1String(windowsPath));
        // "calc.exe" is the host file "calc", as every program of the suite.
        const QString program =
            host.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? host.chopped(4) : host;
        if (runnable(program)) return {program, QStringLiteral("0")};
    }
    const QString configured = qEnvironmentVariable("LV41_CALCULATOR");
    // A configured program ends the search either way: if it cannot be run, the result is empty
    // and the desktop calculators are not tried.
    if (!configured.isEmpty()) return runnable(configured) ? QStringList{configured} : QStringList{};
    for (const char* p : {"/usr/bin/gnome-calculator", "/usr/bin/kcalc", "/usr/bin/galculator",
                          "/usr/bin/mate-calc", "/usr/bin/xcalc"})
        if (runnable(QLatin1String(p))) return {QLatin1String(p)};
    return {};
}

bool StartCalculator()
{
    QStringList cmd = CalculatorCommand();
    if (cmd.isEmpty()) return false;
    // takeFirst removes the program, leaving only its arguments in cmd; it needs the non-empty
    // list checked above.
    const QFileInfo program(cmd.takeFirst());
    platform::ProgramStart start;
    start.folder = program.absolutePath();
    start.program = program.fileName();
    start.arguments = cmd;
    start.mode = platform::StartMode::NoWait;
    return platform::startProgram(start) == platform::StartStatus::Ok;
}

} // namespace tokei
