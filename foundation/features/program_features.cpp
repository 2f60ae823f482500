/*
 * Builds the feature values that programs share and gives access to those of the running program,
 * which are read from the session's profile.
 */
#include "foundation/features/program_features.h"

#include "foundation/session.h"

namespace foundation {

QString standardUpdateNotice()
{
    return QStringLiteral("実行中のメニューを更新する事はできません。\n"
                          "このメッセージボックスを閉じると、実行中のメニューを終了し、\n"
                          "ダウンロードダイアログが開きますので、\nLV41\\Bin フォルダーに保存して下さい。");
}

QString printNoticeText(bool withHelpLine, bool excelOnly)
{
    const QString app = excelOnly ? QStringLiteral("Excel") : QStringLiteral("Excel/LibreOffice");
    // The one arg() call fills both %1 places with the same application name.
    QString text =
        QStringLiteral("%1が開いたら、マクロを実行して下さい。\n印刷マクロが実行できない場合は、%1の\n"
                       "設定を変更しなければならない場合があります。")
            .arg(app);
    if (withHelpLine) text += QStringLiteral("\n（ヘルプを参照して下さい。）");
    return text;
}

// Log lines stay unset, the layout prefix empty and the close without a layout save until the
// profile fills them in.
ProgramFeatures CommonFeatures(const QString& fileName)
{
    ProgramFeatures f;
    f.updateNotice = standardUpdateNotice();
    f.downloadNotice = standardUpdateNotice();
    f.downloadPath = QStringLiteral("UpdateMenu/%1.exe").arg(fileName);
    f.printNotice = printNoticeText(false);
    return f;
}

// Returns a reference into the session's profile, not a copy, so later changes to the profile show
// through it.
const ProgramFeatures& currentFeatures()
{
    return session().profile.features;
}

// A negative severity gives a line whose isSet() is false.
LogLine MakeLogLine(int severity, const QString& event, const QString& category, const QString& subject,
                    const QString& detail)
{
    return LogLine{severity, event, category, subject, detail};
}

} // namespace foundation
