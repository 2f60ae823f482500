/*
 * Holds the fixed values that set collection statistics apart from the other programs sharing
 * StartProgram. Each call to Profile builds a separate object: identity and start log first, then
 * settings files, then the main window through f, which aliases p.features. The returned value
 * carries everything, with no state left behind.
 */
#include "programs/lv41ztoukei/profile.h"

namespace lv41ztoukei {

using namespace foundation;

ProgramProfile Profile()
{
    ProgramProfile p;
    p.fileName = QStringLiteral("lv41ztoukei");
    p.programNumber = 22;
    p.programNumberText = QStringLiteral("022");
    // A new build changes this number together with 1026 in buildTag and 026 in versionLines and
    // buildHistoryLines.
    p.buildNumber = 26;
    p.buildTag = QStringLiteral("BBLD1026,2019/07/19$");
    p.title = QStringLiteral("蔵書統計");
    p.argumentCheck = true;
    p.forms = {QStringLiteral("TMainForm")};
    p.defaultLogFlags = QStringLiteral("000000000");
    p.keepsRunningList = true;

    p.startLogEvent = QStringLiteral("102");
    p.startLogCategory = QStringLiteral("002");
    p.startLogDetail = StartDetail::NumberSlashSecond;
    p.startSteps = {StartStep::School, StartStep::System, StartStep::UpdateCheck};
    // All three entries leave the last two texts empty and the flag false, where patron management
    // fills them for the same steps. Terminal is covered although startSteps does not list it;
    // UpdateCheck is listed but has no entry.
    p.startFailures = {
        {StartStep::Terminal,
         {QStringLiteral("101"), QStringLiteral("605"), QStringLiteral("端末設定ファイル不在エラー"),
          QString(), QString(), false}},
        {StartStep::School,
         {QStringLiteral("103"), QStringLiteral("605"), QStringLiteral("学校設定ファイル不在エラー"),
          QString(), QString(), false}},
        {StartStep::System,
         {QStringLiteral("104"), QStringLiteral("605"), QStringLiteral("システム設定ファイル不在エラー"),
          QString(), QString(), false}},
    };

    p.terminalReader = TerminalReader::Standard;
    p.terminalMissing = TerminalMissing::Defaults;
    p.terminalUnset = TerminalUnset::NumberAndTouchZero;
    p.spreadsheetKindOneOrZero = true;
    p.gestureImages = {QStringLiteral("Image1"), QStringLiteral("Image2"), QStringLiteral("Pgesture1")};

    p.systemKeys = {3, 7, 9, 10};

    p.schoolKeys = {1, 2};

    // Main-window values.
    ProgramFeatures& f = p.features;
    // Comes before the other features because it overwrites p.features as a whole.
    f = CommonFeatures(p.fileName);
    f.versionLines = {QStringLiteral("Bld.026 2019/07/19"), QStringLiteral("WinDorvaV4.1 lv41ztoukei.exe")};
    // Carries the same texts as updateLog; only event 112 against 105 tells a download from an
    // update.
    f.downloadLog =
        MakeLogLine(2, QStringLiteral("112"), QStringLiteral("215"),
                    QStringLiteral("メニューアップデート実行"), QStringLiteral("lv41ztoukei.exe"));
    f.updateLog = MakeLogLine(2, QStringLiteral("105"), QStringLiteral("215"),
                              QStringLiteral("メニューアップデート実行"), QStringLiteral("lv41ztoukei.exe"));
    f.manualFile = QStringLiteral("DorvaV41・蔵書統計.pdf");
    f.macroStems = {QStringLiteral("lv4fpztoukei")};
    f.webSwitchHint = true;
    f.buildHistory = true;
    f.buildHistoryLines = {QStringLiteral("（Bld 026） 2019.7.19")};
    f.layoutPrefix = QStringLiteral("ztoukei");
    // One layout number here, against four in stocktaking management.
    f.layoutResetFiles = {1};
    f.closeLayoutSave = CloseLayoutSave::WhenSaveAtExit;
    f.closeLog = MakeLogLine(0, QStringLiteral("111"), QStringLiteral("003"), QStringLiteral("メニュー終了"),
                             QStringLiteral("－"));
    f.closeRemovesBeforeLog = true;
    return p;
}

} // namespace lv41ztoukei
