/*
 * Assembles the profile of the web holdings program. Start values go into p, main-window values
 * into p.features through f, and the result is returned by value, so a caller's changes to its
 * copy do not reach the next call.
 */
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
    // Takes the place of title, which this profile does not set.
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
    // System is listed before School, the reverse of the stocktaking and statistics profiles.
    p.startSteps = {StartStep::System, StartStep::School, StartStep::UpdateCheck};

    p.terminalReader = TerminalReader::Standard;
    p.createsTerminalFolder = true;
    p.terminalMissing = TerminalMissing::Defaults;
    p.terminalUnset = TerminalUnset::Zero;

    p.systemKeys = {3, 4, 7, 9};
    p.bookFormatValues = 8;

    p.schoolKeys = {1, 2, 9};

    // Main-window values; the program keeps no window layout.
    ProgramFeatures& f = p.features;
    f = CommonFeatures(p.fileName);
    f.versionLines = {QStringLiteral("Bld.018 2019.06.27"), QStringLiteral("WinDorvaV4.1 lv41websyozou.exe")};
    f.updateLog = MakeLogLine(1, QStringLiteral("103"), QStringLiteral("201"),
                              QStringLiteral("アップデート実行"), QStringLiteral("－"));
    // Promises that closing the message ends the program and opens the download dialog, so the
    // wording has to change with that sequence.
    f.updateNotice = QStringLiteral("実行中のメニューを更新する事はできません。\n"
                                    "このメッセージボックスを閉じると、実行中のメニューを終了し、\n"
                                    "ダウンロードダイアログが開きます");
    // Drops whatever text CommonFeatures put here; placed above that assignment, the clear would
    // be undone.
    f.downloadNotice.clear();
    f.webSwitchHint = true;
    f.closeLog = MakeLogLine(0, QStringLiteral("107"), QStringLiteral("002"), QStringLiteral("メニュー終了"),
                             QStringLiteral("－"));
    f.closeRemovesBeforeLog = true;
    return p;
}

} // namespace lv41websyozou
