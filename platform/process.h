#pragma once
// Starting other programs of the suite by file name from the program folder.
// "<name>.exe" is the host file "<name>" in that folder (SystemPath); the name must be a plain file
// name, and arguments always travel as an argument list, never through a shell or PATH.
// Three modes: wait for the end; return at once; replace the caller (start detached, then end the
// caller at once, without its close handler).
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

enum class StartMode { Wait, NoWait, Replace };

enum class StartStatus { Ok = 0, NotFound = -1, Failed = -2 };

struct ProgramStart
{
    QString folder;  // host folder that holds the programs (SystemPath)
    QString program; // as the system names it: "lv41upuser.exe", "zipfinder"
    QStringList arguments;
    StartMode mode = StartMode::NoWait;
    QString workDir; // current directory of the started program; the folder when empty
};

// The host file of `program` in `folder` ("x.exe" or "x" both find "x"; case is ignored);
// empty when there is none or the name is not a plain file name.
QString findProgram(const QString& folder, const QString& program);

// Starts the program. Wait: `exitCode` receives its exit code. Replace: after a successful start
// the caller ends at once through the end hook.
[[nodiscard]] StartStatus startProgram(const ProgramStart& start, int* exitCode = nullptr);

// Splits an argument text of the system ("19 zto 5 ") on runs of blanks.
QStringList splitArgumentText(const QString& text);

// Seams for tests: the starter (replaces startProgram) and the end of the process in Replace mode.
using ProgramStarter = std::function<StartStatus(const ProgramStart&, int* exitCode)>;
void setProgramStarter(ProgramStarter starter); // empty restores the real one
using EndHook = std::function<void(int code)>;
void setEndHook(EndHook hook); // empty restores _exit
void endProcessNow(int code);

} // namespace platform
