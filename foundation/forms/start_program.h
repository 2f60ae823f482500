#pragma once
// The entry of every program (StartProgram): the single-instance guard, the forms created in the
// profile's order (main form first; the main form's creation handler runs RunStartSequence), the
// message loop, and the exception display for whatever reaches the top.
//
// Result: -1 when another instance runs (the process exit status is then 255), else 0. When the
// start asked to end (a refused start, an early end) the message loop is never entered and the
// main window never shown.
//
// Environment for tests of the real programs:
//  LV41_EXIT_AFTER_START=1  the program ends as soon as its message loop begins (result 0), after
//                           every start step has run; its windows are closed as the toolkit
//                           closes them at the end (the main window's close handler runs); a
//                           window that refuses that close does not keep the program up.
//  LV41_ANNOUNCE_START=1    the program writes "started" and a line break to its standard output
//                           when its message loop begins.
//  LV41_PROMPT_LOG=<file>   messages are recorded in the file and answered at once (PromptRecorder).
//  LV41_SCREENSHOT=<png>    once the message loop begins and the pending events (the activation
//                           steps) have run, or after the first timeout of the profile's
//                           screenshotAfterTimer where it names one, the first form is saved as a
//                           picture and the program ends as with LV41_EXIT_AFTER_START
//                           (scripts/screenshots.sh, scripts/demo.sh).
#include "foundation/program_profile.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace foundation {

// Creates the program's forms, main form first; `arguments` follow the program name.
using FormFactory = std::function<QList<QWidget*>(const QStringList& arguments)>;

// The process's exit status.
[[nodiscard]] int StartProgram(const ProgramProfile& profile, int argc, char** argv,
                               const FormFactory& createForms);

} // namespace foundation
