#pragma once
// The maker's web links of a main window: the download of the latest build, the manual, the print
// macros, the web-switch hint and the version box. Addresses are paths on the update server, whose
// base (scheme and host) is a deployment setting: LV41_UPDATE_SERVER in the programs' environment,
// https and the default host when unset. Every address and file opens through platform::shellOpen.
#include "foundation/features/program_features.h"

#include <QString>

#include <functional>

namespace foundation {

// "https://host" (no trailing slash). Only http and https are accepted; a setting without a scheme
// gets https; anything else falls back to the default.
QString UpdateServerBase();
// The full address of a path on the update server ("UpdateMenu/lv41user.exe").
QString UpdateServerAddress(const QString& path);

// The menu item "このメニューの最新版をダウンロードする": asks first when no newer build is known;
// then logs, shows the notice, opens the download address and closes the main form. True when the
// page was opened, false when the user declined.
bool DownloadLatestVersion(const std::function<void()>& closeMainForm);

// Local PDF under \LV41\マニュアル when the system settings ask for it, else the web manual.
void OpenManual();
// The print macros of a template stem ("lv4fptien"): .ods with spreadsheet kind 1, else .xls.
QString MacroDownloadAddress(const QString& stem);
void OpenMacroDownloadPage(const QString& stem);

// Status bar texts of the web mark: ShowWebSwitchHint sets this, ClearWebSwitchHint the empty text.
QString WebSwitchHintText();

// The version box: the program's build and product lines and the maker.
QString VersionInfoText();
void ShowVersionInfo();

// Writes a program's log line; a non-empty `detail` stands in for the line's own.
void WriteLogLine(const LogLine& line, const QString& detail = QString());

} // namespace foundation
