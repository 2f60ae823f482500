#pragma once
// The backup of the patron folders before anything is converted: \WDORVAGYO\KASIDASI is copied,
// with its subfolders and only files newer than their copies, into
// <folder of the chosen file>\usBKUP<yyyymmdd><hhmm>\KASIDASI. The copy goes on after a file that
// fails and counts it; dotfiles are left out. Never through a shell.
#include "platform/files.h"

#include <QDateTime>
#include <QString>

namespace classupdate {

// The file name the save dialog proposes; a chosen name without it is refused.
inline const QString BackupFileName = QStringLiteral("bkdata.txt");

// "usBKUP" + yyyymmdd + hhmm of `now`.
QString BackupFolderName(const QDateTime& now);

enum class BackupStatus {
    Saved,
    BadFileName,   // the chosen file name does not hold "bkdata.txt"
    InsideSource,  // the backup folder would lie in \WDORVAGYO\KASIDASI
    SourceMissing, // there is no \WDORVAGYO\KASIDASI
    FolderNotMade, // the backup folder could not be made
    CopyFailed,    // some file could not be copied
};

struct BackupOutcome
{
    BackupStatus status = BackupStatus::BadFileName;
    QString folder; // host path of the usBKUP folder
    platform::TreeCopyResult copy;
};

// `chosenFile` is the host path of the file chosen in the save dialog.
BackupOutcome BackupPatronFolders(const QString& chosenFile, const QDateTime& now);

} // namespace classupdate
