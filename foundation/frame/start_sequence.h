#pragma once
// The start sequence that each main form's creation handler runs, once, before anything of its
// own: the first-argument check of the data programs, SystemPath, the operation log, the terminal
// settings, the running-program line, the start log line, then the profile's settings steps in the
// program's order and the start-up update check. What differs between programs (order, log codes,
// which failures end the program) comes from session().profile.
//
// A start refused by the argument check shows its message and runs none of the later steps. Any
// other early end (a missing settings file that ends the program, an accepted update) removes the
// running-program line that this start added. Both ask the frame to end the program before its
// message loop runs (TerminateRequested).
#include "foundation/program_profile.h"

#include <QStringList>

#include <functional>

namespace foundation {

enum class StepAction {
    Continue, // go on with the next step
    SkipRest, // run no further step; the program runs on
    End       // end the program (as a failure that ends it)
};

// Program steps around the shared ones (a form's labels, its own files); both may be empty.
// `after` gets the number of the step's reader, the one a failure logs: int(SettingsRead), or 0
// for a step whose reader cannot fail.
struct StartHooks
{
    std::function<StepAction(StartStep)> before;
    std::function<StepAction(StartStep, int result)> after;
};

enum class StartOutcome { Running, Refused, Ended };

// `arguments` are the command-line arguments after the program name.
[[nodiscard]] StartOutcome RunStartSequence(const QStringList& arguments, const StartHooks& hooks = {});

// The first-argument check alone: argument 1 as the C library converts it equals the number.
bool ArgumentMatches(const QStringList& arguments, int programNumber);

// Asks the program to end when its message loop begins (the request does not stop a handler).
void RequestTerminate();
bool TerminateRequested();
void ClearTerminateRequest(); // tests

} // namespace foundation
