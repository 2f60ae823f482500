#pragma once
// What tells one deliverable from another: its constants and every value by which the shared
// routines differ between programs. One profile per program, defined next to its entry point;
// the shared routines read it, they are never copied.
#include <QString>
#include <QStringList>

namespace foundation {

struct ProgramProfile {
    QString fileName;          // "lv41user": guard name, manual and download names
    int programNumber = 0;     // 33
    QString programNumberText; // "033" ("61" for lv41tokei)
    int buildNumber = -1;      // 40; -1 for the programs without a build check
    QString buildTag;          // "BBLD1040 2019/08/28$"; empty where the program has none
    QString title;             // "利用者管理"; empty where the program has none
    bool singleInstance = true;
    bool argumentCheck = false; // the five data programs
    QStringList forms;          // form classes created at start, main form first
    QString defaultLogFlags;    // "000000000" (lv41tien "11111111"); empty: no operation log
    bool logAlwaysWhole = false; // lv41websyozou: level 3 and all flags at every write
    bool keepsRunningList = false;
    bool hasLockWaitMark = false; // the main form has the waiting label Lhaitawait
};

} // namespace foundation
