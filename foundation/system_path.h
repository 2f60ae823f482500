#pragma once
// The working folder of the running program: SystemPath, entered again by every file choice of the
// Prompter, before another program starts and around printing; handlers never enter it.
#include <QString>

namespace foundation {

// Makes the folder the working folder; an empty folder changes nothing. It stays the working
// folder afterwards.
void enterSystemPath(const QString& folder);
void enterSystemPath(); // the session's SystemPath

} // namespace foundation
