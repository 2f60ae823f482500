/*
 * Gathers the start, settings-file and main-window values of patron management into one
 * ProgramProfile. main calls Profile while evaluating StartProgram's arguments, so no application
 * object exists yet and only plain values may be used. The code fills p itself, then reaches
 * p.features through the reference f, and returns p by value. Order matters in one place:
 * CommonFeatures has to be assigned ahead of the other features.
 */
#include "programs/lv41user/profile.h"

namespace lv41user {

using namespace foundation;

ProgramProfile Profile()
{
    ProgramProfile p;
    p.fileName = QStringLiteral("lv41user");
    p.programNumber = 33;
    p.programNumberText = QStringLiteral("033");
    // The build stands in four places that change together: 40 here, 1040 in buildTag, and 040 in
    // versionLines and buildHistoryLines.
    p.buildNumber = 40;
    p.buildTag = QStringLiteral("BBLD1040 2019/08/28$");
    p.title = QStringLiteral("利用者管理");
    p.argumentCheck = true;
    p.forms = {QStringLiteral("TMainForm"),     QStringLiteral("THelpDialog"),
               QStringLiteral("TFileDialog"),   QStringLiteral("TIzitaiDialog"),
               QStringLiteral("TKousinDialog"), QStringLiteral("TUindexDialog"),
               QStringLiteral("TMypageDialog")};
    p.defaultLogFlags = QStringLiteral("000000000");
    p.keepsRunningList = true;
    p.hasLockWaitMark = true;

    // Event numbers occur once each in this profile: 102 for the start, 101 and 103 to 105 for
    // failed steps, then 106, 107, 112 and 114 below. A new log line needs a free number to stay
    // distinguishable.
    p.startLogEvent = QStringLiteral("102");
    p.startLogCategory = QStringLiteral("002");
    p.startLogDetail = StartDetail::NumberSlashSecond;
    p.startSteps = {StartStep::School,  StartStep::ClassNames,  StartStep::System,
                    StartStep::Lending, StartStep::UpdateCheck, StartStep::Subjects};
    // Keyed by start step. Terminal has an entry although startSteps does not list it, while
    // ClassNames, UpdateCheck and Subjects are listed and have none. Lending differs from the
    // other three: its last two texts are empty and its flag is false.
    p.startFailures = {
        {StartStep::Terminal,
         {QStringLiteral("101"), QStringLiteral("605"), QStringLiteral("端末設定ファイル不在エラー"),
          QStringLiteral("初期化失敗"), QStringLiteral("端末設定ファイル初期化失敗！"), true}},
        {StartStep::School,
         {QStringLiteral("103"), QStringLiteral("605"), QStringLiteral("学校設定ファイル不在エラー"),
          QString(), QStringLiteral("学校設定ファイル初期化失敗！"), true}},
        {StartStep::System,
         {QStringLiteral("104"), QStringLiteral("605"), QStringLiteral("システム設定ファイル不在エラー"),
          QStringLiteral("初期化失敗"), QStringLiteral("システム設定ファイル初期化失敗！"), true}},
        {StartStep::Lending,
         {QStringLiteral("105"), QStringLiteral("623"), QStringLiteral("貸出環境設定ファイル不在エラー"),
          QString(), QString(), false}},
    };

    p.terminalReader = TerminalReader::Standard;
    p.createsTerminalFolder = true;
    p.terminalMissing = TerminalMissing::Defaults;
    p.terminalUnset = TerminalUnset::Zero;
    p.gestureImages = {QStringLiteral("Image1"), QStringLiteral("Image2")};

    p.systemKeys = {3, 4, 5, 7, 9, 10};
    p.bookFormatValues = 6;
    p.checksDigitSettings = true;
    p.barcodeModeNames = {QStringLiteral("10桁標準"), QStringLiteral("7桁標準"), QStringLiteral("V3互換6桁"),
                          QStringLiteral("カスタム設定")};
    p.settingsFolderText = QStringLiteral("*:\\WDORVAGYO\\LVI\\");

    p.schoolKeys = {1, 2, 3, 4, 5};
    p.lendingKeys = {18, 19};
    p.classList = ClassListKind::BelowTwentyOne;

    // Main-window values.
    ProgramFeatures& f = p.features;
    // f refers to p.features, so features set above this line would be lost.
    f = CommonFeatures(p.fileName);
    f.versionLines = {QStringLiteral("Bld.040 2019/08/28"), QStringLiteral("WinDorvaV4.1 lv41user.exe")};
    // Differs from updateLog in the event number alone, 112 against 106.
    f.downloadLog = MakeLogLine(2, QStringLiteral("112"), QStringLiteral("215"),
                                QStringLiteral("メニューアップデート実行"), QStringLiteral("lv41user.exe"));
    f.updateLog = MakeLogLine(2, QStringLiteral("106"), QStringLiteral("215"),
                              QStringLiteral("メニューアップデート実行"), QStringLiteral("lv41user.exe"));
    f.manualFile = QStringLiteral("DorvaV41・利用者管理（通常・簡単）.pdf");
    f.macroStems = {QStringLiteral("lv4fpuser")};
    f.macroXlsFolder = QStringLiteral("Updatemenu");
    f.webSwitchHint = true;
    f.buildHistory = true;
    f.buildHistoryLines = {QStringLiteral("（Bld 040） 2019.8.28")};
    f.layoutPrefix = QStringLiteral("user");
    f.layoutResetFiles = {1, 2, 3, 4};
    f.closeLayoutSave = CloseLayoutSave::WhenFileExists;
    f.closeLog = MakeLogLine(0, QStringLiteral("107"), QStringLiteral("002"), QStringLiteral("メニュー終了"),
                             QStringLiteral("－"));
    f.printFailureLog = MakeLogLine(6, QStringLiteral("114"), QStringLiteral("620"),
                                    QStringLiteral("書式印刷仮ファイル作成失敗！"), QString());
    f.help.caption = QStringLiteral("このメニューについて");
    // Adjacent literals inside one QStringLiteral join into a single text, so the \n marks are the
    // only breaks between its lines. Only the last page gives the extra flag.
    f.help.pages = {
        {QStringLiteral("利用者の登録・修正・更新"),
         QStringLiteral(
             "利用者フォルダーを選ぶと、そのフォルダーの利用者が一覧に表示されます。\n"
             "「利用者の追加」で次のＩＤが表示されます。項目を入力して「更新･登録」を押して下さい。\n"
             "一覧の利用者をクリックすると、その利用者のデータを修正できます。")},
        {QStringLiteral("ファイルを利用して登録"),
         QStringLiteral("名簿のファイル（CSV）から、利用者をまとめて登録します。")},
        {QStringLiteral("ファイルを利用して更新"),
         QStringLiteral("名簿のファイル（CSV）から、在校生の学年・組・席をまとめて更新します。")},
        {QStringLiteral("マイページのユーザー管理"),
         QStringLiteral("生徒のマイページのアカウントを作成・削除します。"), true},
    };
    return p;
}

} // namespace lv41user
