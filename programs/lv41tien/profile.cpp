/*
 * Builds the record that main hands to StartProgram: the program's identity, its start steps and
 * their failure entries, the settings it needs and the values of the main window. Each call fills
 * a new record from fixed values. The main-window part starts from CommonFeatures, and the lines
 * after it set or alter single values.
 */
#include "programs/lv41tien/profile.h"

namespace lv41tien {

using namespace foundation;

ProgramProfile Profile()
{
    ProgramProfile p;
    p.fileName = QStringLiteral("lv41tien");
    p.programNumber = 31;
    p.programNumberText = QStringLiteral("031");
    // The build number and its date are written out again in buildTag and versionLines, so a new
    // build has to change all of them together.
    p.buildNumber = 48;
    p.buildTag = QStringLiteral("BBLD1048,2019/07/13$");
    p.title = QStringLiteral("貸出状況");
    p.argumentCheck = true;
    p.forms = {QStringLiteral("TMainForm"), QStringLiteral("TSeisanDialog")};
    p.defaultLogFlags = QStringLiteral("11111111");
    p.keepsRunningList = true;
    p.hasLockWaitMark = true;

    p.startLogEvent = QStringLiteral("102");
    p.startLogCategory = QStringLiteral("002");
    p.startLogDetail = StartDetail::Number;
    p.startSteps = {StartStep::School, StartStep::System, StartStep::UpdateCheck, StartStep::ClassNames};
    // Terminal has an entry although startSteps does not list it, while UpdateCheck and ClassNames
    // are listed there without one. The three entries share their second code and differ in the
    // first.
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
    p.terminalMissing = TerminalMissing::AtOnce;
    p.terminalUnset = TerminalUnset::StayNegative;
    p.gestureImages = {QStringLiteral("ImageP"), QStringLiteral("Image1"), QStringLiteral("Image2"),
                       QStringLiteral("Image3"), QStringLiteral("Image4"), QStringLiteral("Image5")};

    p.systemKeys = {3, 7, 9, 10};
    p.systemMissingResult = SettingsRead::Missing;

    p.schoolKeys = {2, 3};
    p.patronKindList = true;
    p.classList = ClassListKind::Parallel;

    // Main-window values.
    ProgramFeatures& f = p.features;
    // This replaces the whole feature record, so it must come before the single settings below,
    // which it would otherwise wipe out, and after p.fileName is set.
    f = CommonFeatures(p.fileName);
    f.versionLines = {QStringLiteral("Bld.048 2019/07/13"), QStringLiteral("WinDorvaV4.1 lv41tien.exe")};
    f.downloadLog = MakeLogLine(1, QStringLiteral("107"), QStringLiteral("201"),
                                QStringLiteral("アップデート実行"), QStringLiteral("－"));
    // Changes only the spelling of one phrase in the common notice; if that text no longer holds
    // the phrase, nothing is replaced and no error shows.
    f.downloadNotice.replace(QStringLiteral("更新する事は"), QStringLiteral("更新することは"));
    f.updateLog = MakeLogLine(2, QStringLiteral("105"), QStringLiteral("215"),
                              QStringLiteral("メニューアップデート実行"), QStringLiteral("lv41tien.exe"));
    f.manualFile = QStringLiteral("DorvaV41・貸出状況（通常･簡単）.pdf");
    f.macroStems = {QStringLiteral("lv4fptien"), QStringLiteral("lv4fptoku")};
    f.webSwitchHint = true;
    f.layoutPrefix = QStringLiteral("tien");
    f.layoutResetFiles = {1, 2};
    f.closeLayoutSave = CloseLayoutSave::WhenFileExists;
    f.closeLog = MakeLogLine(0, QStringLiteral("106"), QStringLiteral("003"), QStringLiteral("メニュー終了"),
                             QStringLiteral("－"));
    f.closeRemovesBeforeLog = true;
    f.printNotice = printNoticeText(true);
    return p;
}

} // namespace lv41tien
