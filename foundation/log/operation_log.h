#pragma once
// The daily operation log \WDORVAGYO\LVLGS41\<yyyymmdd>.log shared by all PCs of the library.
// SetupOperationLog reads \WDORVAGYO\LVI\logenv41.txt once at start; WriteOperationLog appends one
// line when the level lets the severity through. The program's defaults (flags, always-whole
// lines) come from session().profile.
#include <QString>

namespace foundation {

struct LogSettings
{
    bool on = true;
    int level = 1;
    QString flags;       // LogFlags, position 1 first
    QString programText; // program number without leading zeros
    QString logDate;     // yyyymmdd at set-up
    QString computer;    // "----" when unknown
    QString user;
};

void SetupOperationLog(int programNumber);
void WriteOperationLog(int severity, const QString& event, const QString& category, const QString& subject,
                       const QString& detail);
const LogSettings& CurrentLogSettings();
// Back to a program that never set up its log: nothing is written (tests).
void resetOperationLog();

} // namespace foundation
