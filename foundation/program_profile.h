#pragma once
// What tells one deliverable from another: its constants and every value by which the shared
// routines differ between programs. One profile per program, defined next to its entry point;
// the shared routines read it, they are never copied.
#include "foundation/features/program_features.h"
#include "foundation/settings/settings_read.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace foundation {

// How the terminal settings file is read.
enum class TerminalReader {
    None,        // the program reads no terminal settings
    Standard,    // keys 1, 4 and 9
    ClockKeyZero // only value 1 of the first line whose field 0 is "0"
};
// What a missing terminal settings file does to the values.
enum class TerminalMissing {
    Defaults, // all values 0, result -1
    AtOnce,   // result -1 at once, values unchanged
    Message   // the clock: a message, result -1, the number 0
};
// What happens to a key of an existing terminal file that no line set (still -1).
enum class TerminalUnset {
    Zero,              // all become 0
    StayNegative,      // stay -1
    NumberAndTouchZero // keys 1 and 4 become 0 (the spreadsheet kind has a rule of its own)
};

enum class ClassListKind {
    None,
    BelowTwentyOne, // number-colon-name entries for numbers below 21
    Parallel,       // parallel lists of number texts and names, no bound
    OneToTwenty     // entries for 1 to 20; another number marks the file as faulty
};

// The start steps after the start log line, in the order a program runs them.
enum class StartStep { Terminal, School, ClassNames, System, Lending, Subjects, UpdateCheck };

// What the start does when a step's reader gives a negative result.
struct StartFailure
{
    QString event; // log line (severity 6); empty: no log line
    QString category;
    QString subject;
    QString detail;    // empty: the reader's result in decimal
    QString message;   // shown after the log line; empty: none
    bool ends = false; // the program ends (its running-program line is removed again)
};

// The start log line (severity 0, subject "メニュー起動").
enum class StartDetail {
    NumberSlashSecond, // argument 1 as integer, "/", argument 2
    Number,            // argument 1 as integer
    Dash               // "－"
};

struct ProgramProfile
{
    QString fileName;          // "lv41user": guard name, manual and download names
    int programNumber = 0;     // 33
    QString programNumberText; // "033" ("61" for lv41tokei)
    int buildNumber = -1;      // 40; -1 for the programs without a build check
    QString buildTag;          // "BBLD1040 2019/08/28$"; empty where the program has none
    QString title;             // "利用者管理"; empty where the program has none
    QString mainFormCaption;   // the main window's caption; also the running-list title without a title
    bool singleInstance = true;
    bool argumentCheck = false;  // the five data programs
    QStringList forms;           // form classes created at start, main form first
    QString defaultLogFlags;     // "000000000" (lv41tien "11111111"); empty: no operation log
    bool logAlwaysWhole = false; // lv41websyozou: level 3 and all flags at every write
    bool keepsRunningList = false;
    bool hasLockWaitMark = false; // the main form has the waiting label Lhaitawait
    // Start sequence. Order A (terminalBeforeLog false): log set-up, terminal settings,
    // running-program line, start log line. Order B: terminal settings, log set-up, start log
    // line, running-program line.
    bool terminalBeforeLog = false;
    QString startLogEvent; // empty: no start log line
    QString startLogCategory;
    StartDetail startLogDetail = StartDetail::Dash;
    QList<StartStep> startSteps; // after the start log line, in order
    QMap<StartStep, StartFailure> startFailures;

    // Terminal settings C:\LV41LENV\wtanmatu.txt.
    TerminalReader terminalReader = TerminalReader::None;
    bool createsTerminalFolder = false;
    TerminalMissing terminalMissing = TerminalMissing::Defaults;
    TerminalUnset terminalUnset = TerminalUnset::Zero;
    bool spreadsheetKindOneOrZero = false; // any kind but 1 becomes 0
    QStringList gestureImages;             // images the main form shows with touch mode 1

    // System settings \WDORVAGYO\LVI\wsysenv41.txt.
    QList<int> systemKeys;    // keys read (3, 4, 5, 7, 9, 10)
    int bookFormatValues = 8; // key-4 values kept
    SettingsRead systemMissingResult = SettingsRead::Unusable;
    bool checksDigitSettings = false;    // lv41user: no key-4/5 value 2 is an error with a message
    bool systemStopsWhenAllSeen = false; // stop once every key read was seen (first line wins)
    bool lockWaitAlwaysClamped = false;  // clamp the wait count after any key-3 line
    bool keepsBookFormatText = false;    // key-4 values 1-8 joined, from a line of 9 fields or more
    QString exclusiveNotice;             // shown when ExclusiveLevel is above 0; empty: none
    QStringList barcodeModeNames;        // names of the patron barcode modes 0-3
    QString settingsFolderText;          // settings folder as shown in messages ("*:\WDORVAGYO\LVI\")

    // School, lending and class settings.
    QList<int> schoolKeys;       // keys of school41.txt read
    bool patronKindList = false; // the school reader also makes the list of patron kinds by grade
    QList<int> lendingKeys;      // keys of KASIENV41.txt read (18, 19)
    SettingsRead lendingMissingResult = SettingsRead::Missing;
    ClassListKind classList = ClassListKind::None;
    bool classLabelEmptyWhenNone = false; // else the number in decimal

    // Main-form features (version box, web links, layout, close handler, print route).
    ProgramFeatures features;

    // The offscreen picture (LV41_SCREENSHOT) waits for the first timeout of this timer of the main
    // form, whose handler first fills the window; empty: taken as soon as the start has run.
    QString screenshotAfterTimer;
};

} // namespace foundation
