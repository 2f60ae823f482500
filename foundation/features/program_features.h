#pragma once
// How the programs differ in the shared main-form features: version box, web links and update
// check, window layout files, close handler and print route. Each program's values are set in its
// own profile (programs/<name>/profile.cpp), starting from CommonFeatures.
#include <QList>
#include <QString>
#include <QStringList>

namespace foundation {

// One operation-log line as a program writes it; severity -1 means the program writes none.
struct LogLine
{
    int severity = -1;
    QString event;
    QString category;
    QString subject;
    QString detail;
    bool isSet() const { return severity >= 0; }
};

enum class CloseLayoutSave {
    None,           // the close saves no layout
    WhenFileExists, // save without the force switch
    WhenSaveAtExit, // save with the force switch when saving at exit is on
    WhenLoaded,     // save with the force switch when the layout was loaded at creation
};

// The help dialog THelpDialog: pages of plain text in its tab control PageControl1.
struct HelpPage
{
    QString title;
    QString text;
    bool hiddenUntilActivated = false; // its tab shows once the dialog is activated
};
struct HelpDialogValues
{
    QString caption;
    int width = 560;
    int height = 380;
    QList<HelpPage> pages; // none: the program has no such dialog
    QString closeCaption;  // the button BBclose; empty: the dialog has none
};

struct ProgramFeatures
{
    // Version box: the build line and the product line (a third line names the maker).
    QStringList versionLines;
    // Web: the download path on the update server, its log lines and notices.
    QString downloadPath;   // "UpdateMenu/lv41user.exe"
    LogLine downloadLog;    // the download item; not set: the program has no such item
    LogLine updateLog;      // the start-up update
    QString updateNotice;   // shown before the browser opens at start
    QString downloadNotice; // shown by the download item
    QString manualFile;     // under \LV41\マニュアル; empty: no manual item
    QStringList macroStems; // "lv4fptien", "lv4fptoku"
    QString macroXlsFolder = QStringLiteral("UpdateMenu");
    bool webSwitchHint = false;
    bool buildHistory = false;
    QStringList buildHistoryHeadings;
    QStringList buildHistoryLines; // newest first
    HelpDialogValues help;

    // Window layout: lvz_<layoutPrefix>_<n>.txt (no prefix: the program keeps no layout); the
    // number of the main window's file; the files "オリジナルに戻す" deletes.
    QString layoutPrefix;
    int mainLayoutNumber = 1;
    QList<int> layoutResetFiles;

    // Close handler of the main window.
    CloseLayoutSave closeLayoutSave = CloseLayoutSave::None;
    LogLine closeLog;
    bool closeRemovesBeforeLog = false;

    // Print route: the notice after a written data file, and the log line of a failed writer
    // (its detail is the writer's code).
    QString printNotice;
    LogLine printFailureLog;
};

// The values most programs share: the standard update and download notices, the download path
// "UpdateMenu/<fileName>.exe" and the print notice without the help line.
ProgramFeatures CommonFeatures(const QString& fileName);

// The features of the running program (session().profile.features).
const ProgramFeatures& currentFeatures();

// A log line of a program's table: the severity and the four texts.
LogLine MakeLogLine(int severity, const QString& event, const QString& category, const QString& subject,
                    const QString& detail);

// Texts shared by several programs.
QString standardUpdateNotice(); // "更新する事は"
QString printNoticeText(bool withHelpLine, bool excelOnly = false);

} // namespace foundation
