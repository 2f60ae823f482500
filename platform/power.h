#pragma once
// Shutting the PC down: `systemctl poweroff --check-inhibitors=yes`, a fixed argument list that
// honours the system's inhibitors instead of forcing other programs closed. The runner can be
// replaced, so tests see the request and nothing shuts down.
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The program and arguments of the request.
QStringList shutdownCommand();
// True when the request was accepted (the runner's exit status 0).
[[nodiscard]] bool requestShutdown();

using PowerRunner = std::function<int(const QString& program, const QStringList& arguments)>;
void setPowerRunner(PowerRunner runner); // empty restores the real one

} // namespace platform
