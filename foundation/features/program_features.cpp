#include "foundation/features/program_features.h"

#include "foundation/session.h"

namespace foundation {

namespace {

LogLine line(int severity, const char* event, const char* category, const QString& subject,
             const QString& detail)
{
    return LogLine{severity, QString::fromLatin1(event), QString::fromLatin1(category), subject, detail};
}

const QString kMenuUpdate = QStringLiteral("メニューアップデート実行");
const QString kUpdate = QStringLiteral("アップデート実行");
const QString kMenuEnd = QStringLiteral("メニュー終了");
const QString kDash = QStringLiteral("－");

} // namespace

QString standardUpdateNotice()
{
    return QStringLiteral("実行中のメニューを更新する事はできません。\n"
                          "このメッセージボックスを閉じると、実行中のメニューを終了し、\n"
                          "ダウンロードダイアログが開きますので、\nLV41\\Bin フォルダーに保存して下さい。");
}

QString printNoticeText(bool withHelpLine, bool excelOnly)
{
    const QString app = excelOnly ? QStringLiteral("Excel") : QStringLiteral("Excel/LibreOffice");
    QString text =
        QStringLiteral("%1が開いたら、マクロを実行して下さい。\n印刷マクロが実行できない場合は、%1の\n"
                       "設定を変更しなければならない場合があります。")
            .arg(app);
    if (withHelpLine) text += QStringLiteral("\n（ヘルプを参照して下さい。）");
    return text;
}

ProgramFeatures StandardFeatures(const QString& fileName)
{
    ProgramFeatures f;
    f.filled = true;
    f.updateNotice = standardUpdateNotice();
    f.downloadNotice = standardUpdateNotice();
    f.downloadPath = QStringLiteral("UpdateMenu/%1.exe").arg(fileName);
    f.printNotice = printNoticeText(false);
    const QString exe = fileName + QStringLiteral(".exe");

    if (fileName == QLatin1String("lv41user")) {
        f.versionLines = {QStringLiteral("Bld.040 2019/08/28"), QStringLiteral("WinDorvaV4.1 lv41user.exe")};
        f.downloadLog = line(2, "112", "215", kMenuUpdate, exe);
        f.updateLog = line(2, "106", "215", kMenuUpdate, exe);
        f.manualFile = QStringLiteral("DorvaV41・利用者管理（通常・簡単）.pdf");
        f.macroStems = {QStringLiteral("lv4fpuser")};
        f.macroXlsFolder = QStringLiteral("Updatemenu");
        f.webSwitchHint = true;
        f.buildHistory = true;
        f.buildHistoryLines = {QStringLiteral("（Bld 040） 2019.8.28")};
        f.layoutPrefix = QStringLiteral("user");
        f.layoutResetFiles = {1, 2, 3, 4};
        f.closeLayoutSave = CloseLayoutSave::WhenFileExists;
        f.closeLog = line(0, "107", "002", kMenuEnd, kDash);
        f.printFailureLog = line(6, "114", "620", QStringLiteral("書式印刷仮ファイル作成失敗！"), QString());
    } else if (fileName == QLatin1String("lv41tien")) {
        f.versionLines = {QStringLiteral("Bld.048 2019/07/13"), QStringLiteral("WinDorvaV4.1 lv41tien.exe")};
        f.downloadLog = line(1, "107", "201", kUpdate, kDash);
        f.downloadNotice.replace(QStringLiteral("更新する事は"), QStringLiteral("更新することは"));
        f.updateLog = line(2, "105", "215", kMenuUpdate, exe);
        f.manualFile = QStringLiteral("DorvaV41・貸出状況（通常･簡単）.pdf");
        f.macroStems = {QStringLiteral("lv4fptien"), QStringLiteral("lv4fptoku")};
        f.webSwitchHint = true;
        f.layoutPrefix = QStringLiteral("tien");
        f.layoutResetFiles = {1, 2};
        f.closeLayoutSave = CloseLayoutSave::WhenFileExists;
        f.closeLog = line(0, "106", "003", kMenuEnd, kDash);
        f.closeRemovesBeforeLog = true;
        f.printNotice = printNoticeText(true);
    } else if (fileName == QLatin1String("lv41ztoukei")) {
        f.versionLines = {QStringLiteral("Bld.026 2019/07/19"),
                          QStringLiteral("WinDorvaV4.1 lv41ztoukei.exe")};
        f.downloadLog = line(2, "112", "215", kMenuUpdate, exe);
        f.updateLog = line(2, "105", "215", kMenuUpdate, exe);
        f.manualFile = QStringLiteral("DorvaV41・蔵書統計.pdf");
        f.macroStems = {QStringLiteral("lv4fpztoukei")};
        f.webSwitchHint = true;
        f.buildHistory = true;
        f.layoutPrefix = QStringLiteral("ztoukei");
        f.layoutResetFiles = {1};
        f.closeLayoutSave = CloseLayoutSave::WhenSaveAtExit;
        f.closeLog = line(0, "111", "003", kMenuEnd, kDash);
        f.closeRemovesBeforeLog = true;
    } else if (fileName == QLatin1String("lv41ztenken")) {
        f.versionLines = {QStringLiteral("Bld.028 2019.07.19"),
                          QStringLiteral("WinDorvaV4.1 蔵書点検LV41Ztenken.exe")};
        f.downloadLog = line(1, "103", "201", kUpdate, kDash);
        f.updateLog = line(1, "102", "201", kUpdate, kDash);
        f.manualFile = QStringLiteral("DorvaV41・蔵書点検.pdf");
        f.macroStems = {QStringLiteral("lv4fptenken")};
        f.webSwitchHint = true;
        f.buildHistory = true;
        f.buildHistoryHeadings = {QStringLiteral("このメニューの更新履歴"),
                                  QStringLiteral("各BLDでの主な変更点を説明します。")};
        f.layoutPrefix = QStringLiteral("ztenken");
        f.layoutResetFiles = {1, 2, 3, 4};
        f.closeLayoutSave = CloseLayoutSave::WhenSaveAtExit;
        f.closeLog = line(0, "104", "002", kMenuEnd, kDash);
        f.printNotice = printNoticeText(true);
    } else if (fileName == QLatin1String("lv41websyozou")) {
        f.versionLines = {QStringLiteral("Bld.018 2019.06.27"),
                          QStringLiteral("WinDorvaV4.1 lv41websyozou.exe")};
        f.updateLog = line(1, "103", "201", kUpdate, kDash);
        f.updateNotice = QStringLiteral("実行中のメニューを更新する事はできません。\n"
                                        "このメッセージボックスを閉じると、実行中のメニューを終了し、\n"
                                        "ダウンロードダイアログが開きます");
        f.downloadNotice.clear();
        f.webSwitchHint = true;
        f.closeLog = line(0, "107", "002", kMenuEnd, kDash);
        f.closeRemovesBeforeLog = true;
    } else if (fileName == QLatin1String("lv41tokei")) {
        f.versionLines = {QStringLiteral("Bld.014 2019.01.20 WinDorva Ver4.1"),
                          QStringLiteral("多機能時計(lv41tokei.exe)")};
        f.closeRemovesBeforeLog = true;
    } else if (fileName == QLatin1String("ztenkenrun")) {
        f.versionLines = {QStringLiteral("Bld.012 2018.11.17"),
                          QStringLiteral("WinDorvaV4.1 蔵書点検実行 ztenkenrun.exe")};
        f.layoutPrefix = QStringLiteral("ztenken");
    } else if (fileName == QLatin1String("lv41upuser")) {
        f.versionLines = {QStringLiteral("Bld.002 2019/03/03"),
                          QStringLiteral("WinDorvaV4.1 lv41upuser.exe")};
    }
    return f;
}

const ProgramFeatures& currentFeatures()
{
    const ProgramProfile& profile = session().profile;
    if (profile.features.filled) return profile.features;
    static ProgramFeatures cached;
    static QString cachedFor;
    if (!cached.filled || cachedFor != profile.fileName) {
        cached = StandardFeatures(profile.fileName);
        cachedFor = profile.fileName;
    }
    return cached;
}

} // namespace foundation
