#include "programs/lv41ztenken/profile.h"

namespace lv41ztenken {

using namespace foundation;

ProgramProfile Profile()
{
    ProgramProfile p;
    p.fileName = QStringLiteral("lv41ztenken");
    p.programNumber = 27;
    p.programNumberText = QStringLiteral("027");
    p.buildNumber = 28;
    p.buildTag = QStringLiteral("BBLD1028,2019/07/19$");
    p.title = QStringLiteral("蔵書点検");
    p.argumentCheck = true;
    p.forms = {QStringLiteral("TMainForm"), QStringLiteral("TTenkenDialog"), QStringLiteral("TKekkaDialog"),
               QStringLiteral("TSyousaiDialog"), QStringLiteral("THelpDialog")};
    p.defaultLogFlags = QStringLiteral("000000000");
    p.keepsRunningList = true;
    p.hasLockWaitMark = true;

    p.terminalBeforeLog = true;
    p.startLogEvent = QStringLiteral("101");
    p.startLogCategory = QStringLiteral("001");
    p.startLogDetail = StartDetail::Dash;
    p.startSteps = {StartStep::School, StartStep::System, StartStep::UpdateCheck};

    p.terminalReader = TerminalReader::Standard;
    p.terminalMissing = TerminalMissing::AtOnce;
    p.terminalUnset = TerminalUnset::StayNegative;

    p.systemKeys = {3, 4, 7, 9, 10};
    p.bookFormatValues = 8;
    p.systemStopsWhenAllSeen = true;
    p.lockWaitAlwaysClamped = true;
    p.keepsBookFormatText = true;
    p.exclusiveNotice = QStringLiteral("蔵書点検の結果処理は、必ず１つの端末で作業して下さい。");

    p.schoolKeys = {1, 2};
    return p;
}

} // namespace lv41ztenken
