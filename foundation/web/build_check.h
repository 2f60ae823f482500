#pragma once
// The build check against \LV41\Menu\lv41bldlist.txt and the start-up update question.
#include <QString>

namespace foundation {

// True when the build list was read (false when it does not exist); sets UpdateAvailable.
[[nodiscard]] bool CheckMenuBuild();
bool UpdateAvailable();

// The start-up update check of a data program, after the system settings are read. True when the
// user chose to update: the download page is open and the program must end.
[[nodiscard]] bool StartupUpdateCheck();

} // namespace foundation
