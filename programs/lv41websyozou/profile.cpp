#include "programs/lv41websyozou/profile.h"

namespace lv41websyozou {

using namespace foundation;

ProgramProfile Profile()
{
    ProgramProfile p;
    p.fileName = QStringLiteral("lv41websyozou");
    p.programNumber = 55;
    p.programNumberText = QStringLiteral("055");
    p.buildNumber = 18;
    p.mainFormCaption = QStringLiteral("ＷｉｎDorvaＶ４.1　ＷＥＢ所蔵登録");
    p.argumentCheck = true;
    p.forms = {QStringLiteral("TMainForm")};
    p.defaultLogFlags = QStringLiteral("000000000");
    p.logAlwaysWhole = true;
    p.keepsRunningList = true; // under the main window's caption

    p.terminalBeforeLog = true;
    p.startLogEvent = QStringLiteral("101");
    p.startLogCategory = QStringLiteral("001");
    p.startLogDetail = StartDetail::Dash;
    p.startSteps = {StartStep::System, StartStep::School, StartStep::UpdateCheck};

    p.terminalReader = TerminalReader::Standard;
    p.createsTerminalFolder = true;
    p.terminalMissing = TerminalMissing::Defaults;
    p.terminalUnset = TerminalUnset::Zero;

    p.systemKeys = {3, 4, 7, 9};
    p.bookFormatValues = 8;

    p.schoolKeys = {1, 2, 9};
    return p;
}

} // namespace lv41websyozou
