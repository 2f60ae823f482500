#pragma once
// The build check against \LV41\Menu\lv41bldlist.txt and the start-up update question.
#include <QString>

namespace foundation {

// 0 when the build list was read, -1 when it does not exist; sets UpdateAvailable.
int CheckMenuBuild();
bool UpdateAvailable();

// The start-up update check of a data program, after the system settings are read. True when the
// user chose to update: the download page is open and the program must end.
bool StartupUpdateCheck();

} // namespace foundation
