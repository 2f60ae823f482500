#pragma once
// State changes of patron files made without the entry panels: setting a pupil's grade and
// marking the pupil valid, marking a pupil valid, marking a patron deleted, and deleting a whole
// patron folder with the my-page accounts of its patrons. None updates the patron list or writes a
// log line; the callers do both. A patron ID is checked before it becomes a path or a lock name.
#include <QString>

namespace patrons {

// Result codes of MarkPupilGrade and MarkPupilValid.
enum MarkResult { MarkDone = 0, MarkNoFile = -1, MarkBadLines = -2, MarkLockNotObtained = -999 };

// Key 0 becomes "1" and key 4 the grade; the file must hold exactly one line of each (else
// nothing is written). Holds the per-patron lock when the exclusive level is 3.
int MarkPupilGrade(const QString& id, const QString& grade);
// Key 0 becomes "1"; the file must hold exactly one key-0 line.
int MarkPupilValid(const QString& id);
// The first "0," line becomes "0,0"; a file without one is deleted. 0 done (or no such patron
// file); DeleteNotDone when the file could not be read, saved or removed (it is left as it was).
inline constexpr int DeleteNotDone = -2;
int DeletePatron(const QString& patronFilePath);

struct FolderDeletion
{
    int deleted = 0;            // every file deleted (the result)
    int patronFilesDeleted = 0; // of them, the patron files
    int mypageDeleteFailures = 0;
    QString failureText;      // for the label Lmperr; empty when every account file went
    bool linkRefused = false; // the folder is a symbolic link: nothing was deleted
};
// Deletes every file of \WDORVAGYO\KASIDASI\<folder> (sub-folders and the folder itself stay) and
// the my-page account file of each patron file that names one. The folder itself is listed, so no
// account is left behind whatever the list showed. Result the number of files deleted. A folder
// that is a symbolic link is refused; links inside it are removed as links, never read or followed.
int DeletePatronFolder(const QString& folder, FolderDeletion* details = nullptr);

} // namespace patrons
