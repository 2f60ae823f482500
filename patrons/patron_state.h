#pragma once
// State changes of patron files made without the entry panels: setting a pupil's grade and
// marking the pupil valid, marking a pupil valid, marking a patron deleted, and deleting a whole
// patron folder with the my-page accounts of its patrons. None updates the patron list or writes a
// log line; the callers do both. A patron ID is checked before it becomes a path or a lock name.
#include <QString>

namespace patrons {

// What MarkPupilGrade and MarkPupilValid gave.
enum class MarkResult {
    Done = 0,
    NoFile = -1,            // not a patron ID, or no pupil file that can be read
    BadLines = -2,          // the keys are not there exactly once each, or the file was not saved
    LockNotObtained = -999, // another terminal holds the patron
};

// Key 0 becomes "1" and key 4 the grade; the file must hold exactly one line of each (else
// nothing is written). Holds the per-patron lock when the exclusive level is 3.
[[nodiscard]] MarkResult MarkPupilGrade(const QString& id, const QString& grade);
// Key 0 becomes "1"; the file must hold exactly one key-0 line.
[[nodiscard]] MarkResult MarkPupilValid(const QString& id);
// The first "0," line becomes "0,0"; a file without one is deleted. True when done (or there is
// no such patron file); false when the file could not be read, saved or removed (it is left as it
// was).
[[nodiscard]] bool DeletePatron(const QString& patronFilePath);

struct FolderDeletion
{
    int deleted = 0;            // every file deleted
    int patronFilesDeleted = 0; // of them, the patron files
    int mypageDeleteFailures = 0;
    QString failureText;      // for the label Lmperr; empty when every account file went
    bool linkRefused = false; // the folder is a symbolic link: nothing was deleted
};
// Deletes every file of \WDORVAGYO\KASIDASI\<folder> (sub-folders and the folder itself stay) and
// the my-page account file of each patron file that names one. The folder itself is listed, so no
// account is left behind whatever the list showed. A folder that is a symbolic link is refused;
// links inside it are removed as links, never read or followed.
[[nodiscard]] FolderDeletion DeletePatronFolder(const QString& folder);

} // namespace patrons
