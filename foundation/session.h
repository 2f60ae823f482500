#pragma once
// The state of one running program that the shared routines read: where it runs, which program it
// is and the terminal and system settings read at start. One per process; the frame fills it in
// the start sequence, tests fill it directly and reset it between cases.
#include "foundation/program_profile.h"
#include "foundation/settings/school_settings.h"

#include <QList>
#include <QString>

#include <functional>

namespace foundation {

struct TerminalSettings
{
    int terminalNumber = 0;
    int touchMode = 0;
    int spreadsheetKind = 0; // 1: LibreOffice .ods, otherwise Excel .xls
};

struct SystemSettings
{
    int exclusiveLevel = 0;            // 0 none, 1 off, 2 automatic, 3 on
    int lockWaitCount = 0;             // one-second retries of a held lock (at most 30)
    QList<int> bookBarcodeFormat;      // key 4 values 1.. as read
    QList<int> patronBarcodeFormat;    // key 5 values 1.. as read
    bool webOff = false;               // key 7
    bool checkOff = false;             // key 9
    bool localManual = false;          // key 10
    QString bookFormatText;            // key-4 values 1-8 joined by "," (where the profile keeps it)
    bool exclusiveNoticeShown = false; // the profile's notice label is visible
};

struct Session
{
    ProgramProfile profile;
    QString systemPath; // host path of the current directory at start; relative paths resolve from it
    QChar systemDrive;
    TerminalSettings terminal;
    SystemSettings system;
    SchoolSettings school;
    LendingSettings lending;
    ClassNameList classes;
    QStringList subjects; // the staff affiliation list
    QString runningTitle; // the title written into the running-program list
    // Shows or hides the main form's waiting mark "＊" during a lock wait; empty when it has none.
    std::function<void(bool shown)> lockWaitingMark;
    // Another program was started in this one's place: the close handler no longer runs.
    bool handedOver = false;
};

Session& session();
void resetSession(); // back to an empty session (tests)

} // namespace foundation
