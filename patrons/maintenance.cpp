/*
 * Runs jobs over the patrons listed in the main window and reports through the list, message boxes
 * and the operation log. The two pupil repairs share one loop that picks rows by the mark in the
 * state column and differ only in the call made for each ID. The folder deletion and the class
 * rewrite ask before they touch a file, so a refusal or a "no" leaves the files as they were. A
 * row shows its new value only after the work on its patron succeeded.
 */
#include "patrons/maintenance.h"

#include "patrons/patron_file.h"
#include "patrons/patron_folders.h"
#include "patrons/patron_state.h"

#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "platform/atoi.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QDir>

#include <tuple>

namespace patrons {

namespace {

constexpr int RepairRows = 5000;

using foundation::Prompter;

// Works through the rows whose state holds `mark`. Success clears the state, so a second run
// passes that row over; a row with a bad ID or a failed update keeps its mark and is taken again.
// `grade` is null when the grade column is to stay as it is.
template <typename Mark>
RepairCounts repairMarked(PatronList& list, QChar mark, const QString& event, Mark markPupil,
                          const QString* grade)
{
    RepairCounts counts;
    for (int row = 0; row < RepairRows; ++row) {
        if (!list.cell(row, ColState).contains(mark)) continue;
        const QString id = list.cell(row, ColId);
        // The length is tested before the ID reaches `markPupil`; such a row gets its text in the
        // contact column but no log line.
        if (id.size() != 10) {
            list.setCell(row, ColContact, RepairBadIdText);
            ++counts.badIds;
            continue;
        }
        if (markPupil(id) == MarkResult::Done) {
            if (grade) list.setCell(row, ColGrade, *grade);
            list.setCell(row, ColState, QString());
            list.setCell(row, ColContact, RepairDoneText);
            ++counts.done;
        } else {
            list.setCell(row, ColContact, RepairFailedText);
            foundation::WriteOperationLog(6, event, QStringLiteral("710"), QStringLiteral("利用者更新失敗！"),
                                          id);
            ++counts.failed;
        }
    }
    return counts;
}

// Rewrites the "5," lines of one pupil's file; the new class field, empty when nothing changed.
QString repairOneClassField(const QString& path, const QStringList& classEntries)
{
    QStringList lines;
    if (readPatronFile(path, lines) != PatronFileRead::Read) return {};
    QString changed;
    for (QString& line : lines) {
        if (!line.startsWith(QLatin1String("5,"))) continue;
        const QStringList f = platform::splitCommaText(line);
        // A "5," line that already has a colon ends the scan, yet a line changed before it is
        // still saved. A name for which the class entries give no number only moves the scan on to
        // the next line.
        if (f.size() < 2 || f[1].contains(QLatin1Char(':'))) break;
        const int number = ClassNumberByName(f[1], classEntries);
        if (number < 1) continue;
        // With class さくら under number 3 the line becomes "5,3:さくら" and the caller gets "3:さくら" for
        // the list.
        changed = QString::number(number) + QLatin1Char(':') + f[1];
        line = QStringLiteral("5,") + changed;
    }
    // A file that could not be saved keeps its old field and is not counted.
    if (changed.isEmpty() || writePatronFile(path, lines) != PatronWrite::Written) return {};
    return changed;
}

} // namespace

RepairCounts RepairPupilGrades(PatronList& list, const QString& grade)
{
    return repairMarked(
        list, QLatin1Char('*'), QStringLiteral("115"),
        [&](const QString& id) { return MarkPupilGrade(id, grade); }, &grade);
}

RepairCounts MarkPupilsUpdated(PatronList& list)
{
    return repairMarked(
        list, QLatin1Char('?'), QStringLiteral("116"), [](const QString& id) { return MarkPupilValid(id); },
        nullptr);
}

BulkResult DeleteChosenFolder(const QString& folder, const std::function<void()>& resetMainWindow)
{
    Prompter& prompter = Prompter::current();
    // The name comes from the folder choice and becomes a path: only patron folder names pass.
    if (folder.isEmpty() || !isPatronFolderName(folder)) {
        prompter.showMessage(QStringLiteral("削除する利用者フォルダーを選択してください。"));
        return {BulkOutcome::Refused};
    }
    if (!prompter.askYesNo(
            QStringLiteral(
                "表示されている全利用者の\n「利用者情報とﾏｲﾍﾟｰｼﾞ・ｱｶｳﾝﾄ」を\n削除します。よろしいか?"),
            QStringLiteral("一括削除の確認")))
        return {BulkOutcome::Declined};
    const QString folderPath = patronFolderPath(folder);
    if (platform::isSymbolicLink(platform::resolvePath(folderPath))) {
        // Deleting through a link would empty the folder it points at.
        prompter.showMessage(QStringLiteral("フォルダー %1 はリンクのため、削除しません。").arg(folderPath));
        return {BulkOutcome::Refused};
    }
    const QString lendingFile = platform::resolvePath(folderPath + QStringLiteral("\\userkasi.lvi"));
    // The folder's deletion below takes a lending file that stays with it.
    if (!lendingFile.isEmpty() && platform::fileExists(lendingFile))
        std::ignore = platform::removeFile(lendingFile);

    const FolderDeletion deletion = DeletePatronFolder(folder);
    // The count names the patrons deleted; other files of the folder go too but are not patrons.
    const int patrons = deletion.patronFilesDeleted;
    if (patrons >= 1)
        prompter.showMessage(QStringLiteral("%1 件のユーザーを削除しました。").arg(patrons));
    else
        prompter.showMessage(QStringLiteral("ユーザーデータはありません。"));
    if (!deletion.failureText.isEmpty()) prompter.showMessage(deletion.failureText);

    // Called whether or not a patron was deleted, and before the folder is removed, so it runs
    // even when that removal fails.
    if (resetMainWindow) resetMainWindow();

    const QString host = platform::resolvePath(folderPath);
    // rmdir removes only an empty directory: a file that the deletion left behind makes it fail,
    // and the user is told to remove the folder by hand. The result is still Ran with the number
    // of patrons deleted.
    if (!host.isEmpty() && QDir().rmdir(host)) {
        foundation::WriteOperationLog(0, QStringLiteral("118"), QStringLiteral("015"),
                                      QStringLiteral("ユーザーフォルダー削除：成功"), folderPath);
    } else {
        prompter.showMessage(
            QStringLiteral("フォルダー %1 を削除できませんでした。手動で削除してください。").arg(folderPath));
        foundation::WriteOperationLog(6, QStringLiteral("117"), QStringLiteral("621"),
                                      QStringLiteral("ユーザーフォルダー削除：失敗"), folderPath);
    }
    return {BulkOutcome::Ran, patrons};
}

bool isNewClassField(const QString& classText)
{
    // "3:さくら" passes; "3年1組" has the number but no colon and "0:さくら" has no number of at least 1,
    // so both count as old.
    return platform::cAtoi(classText) >= 1 && classText.contains(QLatin1Char(':'));
}

BulkResult RepairClassFields(PatronList& list, const QString& folder, const QStringList& classEntries)
{
    Prompter& prompter = Prompter::current();
    if (list.cell(0, ColId).isEmpty()) {
        prompter.showMessage(QStringLiteral("処理するデータが表示されていません！"));
        return {BulkOutcome::Refused};
    }
    if (prompter.messageBox(
            QStringLiteral(
                "現在表示中の利用者データの組情報を検査し、旧形式（クラス名のみ）のデータを、新形式（クラス番"
                "号＋"
                "クラス名）の形式に一括修正します。\n一括処理なので、利用者データをバックアップしておくことを"
                "お勧め"
                "します。（バックアップする場合は、処理を中止して下さい。）\n実行してよろしいか？"),
            QStringLiteral("一括修正実行の確認"), Prompter::Icon::None,
            Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return {BulkOutcome::Declined};
    int count = 0;
    int withoutId = 0;
    for (int row = 0; row < 3000; ++row) {
        const QString id = list.cell(row, ColId);
        if (id.isEmpty()) {
            // Rows without an ID are counted over the whole run, not as one unbroken stretch: the
            // 31st ends the loop, wherever the 30 before it stood.
            if (++withoutId > 30) break;
            continue;
        }
        if (isNewClassField(list.cell(row, ColClass))) continue;
        // The ID comes from the file's content and becomes a path: only a standard ID passes.
        if (!isStandardPatronId(id) || !isPatronFolderName(folder)) continue;
        const QString path = patronFolderPath(folder) + QLatin1Char('\\') + id;
        if (!platform::fileExists(platform::resolvePath(path))) continue;
        const QString changed = repairOneClassField(path, classEntries);
        // Empty covers an unreadable file, nothing to change and a failed save alike; the cell and
        // the count then stay as they were.
        if (changed.isEmpty()) continue;
        list.setCell(row, ColClass, changed);
        ++count;
    }
    prompter.showMessage(QStringLiteral("%1 件修正しました。").arg(count));
    return {BulkOutcome::Ran, count};
}

} // namespace patrons
