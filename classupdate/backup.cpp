/*
 * Copies the patron folder tree into a minute-stamped folder beside the file the user chose. That
 * file only marks the place and is not opened here. Name, source and nesting are tested before any
 * folder is made, so those refusals leave nothing behind.
 */
#include "classupdate/backup.h"

#include "patrons/patron_file.h"
#include "platform/paths.h"

#include <QFileInfo>

namespace classupdate {

QString BackupFolderName(const QDateTime& now)
{
    return QStringLiteral("usBKUP") + now.toString(QStringLiteral("yyyyMMddHHmm"));
}

BackupOutcome BackupPatronFolders(const QString& chosenFile, const QDateTime& now)
{
    BackupOutcome outcome;
    const QFileInfo chosen(chosenFile);
    // The outcome starts as BadFileName, so this return sets no status; a longer name such as
    // old_bkdata.txt passes.
    if (!chosen.fileName().contains(BackupFileName)) return outcome;
    outcome.folder = chosen.absolutePath() + QLatin1Char('/') + BackupFolderName(now);
    const QString source = platform::resolvePath(patrons::patronRootFolder());
    if (source.isEmpty() || !platform::folderExists(source)) {
        outcome.status = BackupStatus::SourceMissing;
        return outcome;
    }
    // A target inside the source would make the copy meet its own output.
    if (platform::isWithinFolder(outcome.folder, source)) {
        outcome.status = BackupStatus::InsideSource;
        return outcome;
    }
    if (!platform::makeFolders(outcome.folder)) {
        outcome.status = BackupStatus::FolderNotMade;
        return outcome;
    }
    platform::TreeCopyOptions options;
    options.onlyNewer = true;
    options.subfolders = true;
    options.continueOnError = true;
    outcome.copy = platform::copyFolderTree(source, outcome.folder + QStringLiteral("/KASIDASI"), options);
    outcome.status = outcome.copy.ok() ? BackupStatus::Saved : BackupStatus::CopyFailed;
    return outcome;
}

} // namespace classupdate
