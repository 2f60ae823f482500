/*
 * Supplies StartProgram with the constants of stocktaking management, from its start log and
 * settings keys to its help texts. Profile sets the general members first and the main-window
 * members last, through f as an alias of p.features. Values are only stored here and not checked,
 * so a wrong key or event number shows up first in the routines that read it.
 */
#include "programs/lv41ztenken/profile.h"

namespace lv41ztenken {

using namespace foundation;

ProgramProfile Profile()
{
    ProgramProfile p;
    p.fileName = QStringLiteral("lv41ztenken");
    p.programNumber = 27;
    p.programNumberText = QStringLiteral("027");
    // Build 28 appears again as 1028 in buildTag and as 028 in versionLines and buildHistoryLines;
    // a new build changes all four.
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
    // Event numbers are distinct within this profile: 101 start, 102 update, 103 download, 104
    // close.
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
    // The text asks the user to process results on a single terminal; storing it here enforces
    // nothing.
    p.exclusiveNotice = QStringLiteral("蔵書点検の結果処理は、必ず１つの端末で作業して下さい。");

    p.schoolKeys = {1, 2};

    // Main-window values.
    ProgramFeatures& f = p.features;
    // Assigns the entire feature set; the settings below refine it and would vanish if moved
    // above.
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
    f.buildHistoryLines = {QStringLiteral("（Bld 028） 2019.7.19")};
    // ztenkenrun uses the same prefix with layout number 3 to share one layout file, so renaming
    // it in one profile only would separate the two programs' layouts. Number 3 is also in the
    // reset list below.
    f.layoutPrefix = QStringLiteral("ztenken");
    f.layoutResetFiles = {1, 2, 3, 4};
    f.closeLayoutSave = CloseLayoutSave::WhenSaveAtExit;
    f.closeLog = MakeLogLine(0, QStringLiteral("104"), QStringLiteral("002"), QStringLiteral("メニュー終了"),
                             QStringLiteral("－"));
    f.printNotice = printNoticeText(true);
    f.help.caption = QStringLiteral("蔵書点検　ヘルプ");
    f.help.width = 600;
    f.help.height = 400;
    f.help.closeCaption = QStringLiteral("このパネルを閉じる");
    // Each page is a heading and a body made of adjacent literals that join into one text; a line
    // without its \n would run into the next. Step 3 of the first page names ztenkenrun, so it
    // depends on that program's name.
    f.help.pages = {
        {QStringLiteral("蔵書点検のすすめ方"),
         QStringLiteral(
             "１．＜作業メディアの作成準備＞で蔵書を調べ、点検する範囲を決めます。\n"
             "２．USBメモリーなどの作業ドライブを選び、＜作業データ作成＞で点検作業メディアを作ります。\n"
             "３．作業メディアをノートパソコンに差し込み、点検実行メニュー（ztenkenrun）で\n"
             "　　書架の資料のバーコードを読み取ります。この画面で点検することもできます。\n"
             "４．複数の作業メディアで点検した時は、＜点検結果の処理＞でメディアを統合します。\n"
             "５．＜点検結果の処理＞で集計し、不明資料の一覧を出力します。前回の作業メディアと\n"
             "　　照合すると、連続不明・今回不明・今回発見の資料が分かります。\n"
             "６．確認が終わったら、不明・発見の状態を書誌に記録します。\n")},
        {QStringLiteral("点検データの活用"),
         QStringLiteral("・不明資料の一覧は、書架の再確認や除籍の検討に使います。\n"
                        "・連続不明の資料は、除籍の候補になります。\n"
                        "・今回発見の資料は、書誌の不明の記録を元に戻します。\n"
                        "・＜点検データの詳細＞では、作業メディアの１ブロックを項目ごとに調べ、\n"
                        "　条件で抽出してファイルや印刷に出力できます。\n")},
    };
    return p;
}

} // namespace lv41ztenken
