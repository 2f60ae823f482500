#pragma once
// Opening an address or a document in the desktop's default program (browser, PDF viewer,
// spreadsheet). The opener can be replaced, so tests see what was asked.
#include <QString>

#include <functional>

namespace platform {

// True when the opener was started. `target` is a URL or a host file path.
[[nodiscard]] bool shellOpen(const QString& target);

using ShellOpener = std::function<bool(const QString& target)>;
// Replaces the opener (an empty function restores xdg-open).
void setShellOpener(ShellOpener opener);

} // namespace platform
