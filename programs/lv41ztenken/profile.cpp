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

    // Main-window values.
    ProgramFeatures& f = p.features;
    f = CommonFeatures(p.fileName);
    f.versionLines = {QStringLiteral("Bld.028 2019.07.19"),
                      QStringLiteral("WinDorvaV4.1 蔵書点検LV41Ztenken.exe")};
    f.downloadLog = MakeLogLine(1, QStringLiteral("103"), QStringLiteral("201"),
                                QStringLiteral("アップデート実行"), QStringLiteral("－"));
    f.updateLog = MakeLogLine(1, QStringLiteral("102"), QStringLiteral("201"),
                              QStringLiteral("アップデート実行"), QStringLiteral("－"));
    f.manualFile = QStringLiteral("DorvaV41・蔵書点検.pdf");
    f.macroStems = {QStringLiteral("lv4fptenken")};
    f.webSwitchHint = true;
    f.buildHistory = true;
    f.buildHistoryHeadings = {QStringLiteral("このメニューの更新履歴"),
                              QStringLiteral("各BLDでの主な変更点を説明します。")};
    f.layoutPrefix = QStringLiteral("ztenken");
    f.layoutResetFiles = {1, 2, 3, 4};
    f.closeLayoutSave = CloseLayoutSave::WhenSaveAtExit;
    f.closeLog = MakeLogLine(0, QStringLiteral("104"), QStringLiteral("002"), QStringLiteral("メニュー終了"),
                             QStringLiteral("－"));
    f.printNotice = printNoticeText(true);
    return p;
}

} // namespace lv41ztenken
