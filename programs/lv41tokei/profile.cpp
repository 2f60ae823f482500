/*
 * Builds the settings that main hands to StartProgram. Profile fills a new ProgramProfile on each
 * call and returns it by value, so nothing is shared between calls. Members not set here keep what
 * ProgramProfile itself gives them.
 */
#include "programs/lv41tokei/profile.h"

namespace lv41tokei {

using namespace foundation;

ProgramProfile Profile()
{
    ProgramProfile p;
    p.fileName = QStringLiteral("lv41tokei");
    p.programNumber = 61;
    // Two digits here, while profiles such as lv41upuser pad to three ("065"), so no common format
    // derives this text from programNumber.
    p.programNumberText = QStringLiteral("61");
    p.buildTag = QStringLiteral("BBLD1014,2019/01/20$");
    p.title = QStringLiteral("多機能時計");
    p.forms = {QStringLiteral("TMainForm"),        QStringLiteral("TAlarm1Dialog"),
               QStringLiteral("TAlarm2Dialog"),    QStringLiteral("TAlarm3Dialog"),
               QStringLiteral("THelpDialog"),      QStringLiteral("THalarmDialog"),
               QStringLiteral("TZikanwariDialog"), QStringLiteral("TMemoDialog"),
               QStringLiteral("TDialysetDialog")};
    p.keepsRunningList = true;

    p.terminalBeforeLog = true;
    p.startSteps = {StartStep::System};

    p.terminalReader = TerminalReader::ClockKeyZero;
    p.terminalMissing = TerminalMissing::Message;

    p.systemKeys = {3};

    // Main-window values: no window layout, no end log line; the close leaves the running list.
    ProgramFeatures& f = p.features;
    // Replaces the whole structure, so it has to come before the single settings made through f.
    f = CommonFeatures(p.fileName);
    f.versionLines = {QStringLiteral("Bld.014 2019.01.20 WinDorva Ver4.1"),
                      QStringLiteral("多機能時計(lv41tokei.exe)")};
    f.closeRemovesBeforeLog = true;
    p.screenshotAfterTimer = QStringLiteral("Ttokei"); // the first tick shows the time
    return p;
}

} // namespace lv41tokei
