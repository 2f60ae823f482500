#pragma once
// The pupils' patron folders \WDORVAGYO\KASIDASI\S10 to S99 and the pupil files in them, and the
// bulk conversion of one folder. A folder or file that is a symbolic link is never read or written
// through: it goes into the failure list with the reason ReasonLink. A pupil file's name is "1", the school
// number as three digits, the folder's two digits and the serial (a school number written "5" finds the
// "1005..." files).
#include "classupdate/text_lines.h"

#include <QString>
#include <QStringList>

namespace classupdate {

// The names S10 to S99 of the folders that exist, in this order.
QStringList ListPupilFolders();
// True for "S10" to "S99".
bool isPupilFolderName(const QString& name);
// "1" + the school number as three digits + the folder's two digits + "*".
QString PupilFileMask(const QString& schoolNumberText, const QString& folderName);
// True for a pupil folder that is a symbolic link.
bool isLinkedPupilFolder(const QString& folderName);
// The names of the files of a pupil folder that match the mask, sorted by name ignoring case;
// empty for a name that is not a pupil folder, or a folder that is a link.
QStringList ListPupilFiles(const QString& folderName, const QString& schoolNumberText);
// \WDORVAGYO\KASIDASI\<folder>\<file>.
QString PupilFilePath(const QString& folderName, const QString& fileName);

// Loads one pupil file: Ok, Missing, Failed (unreadable), or Linked (nothing read) when the file or
// its folder is a link.
enum class PupilFileRead { Ok = 0, Missing = -1, Failed = -2, Linked = -10 };
[[nodiscard]] PupilFileRead LoadPupilFile(const QString& folderName, const QString& fileName,
                                          TextLines& lines);
// Rewrites the pupil file at a Windows-form path whole: TextLines::Status::Ok or Failed.
[[nodiscard]] TextLines::Status SavePupilFile(const QString& windowsPath, const TextLines& lines);

// Converts every listed file that still exists (bulk run); a file that cannot be read goes into
// the failure list, as do a linked file and a linked folder ("S18,link"). The number of files
// converted and saved.
[[nodiscard]] int ConvertPupilFiles(const QString& folderName, const QStringList& fileNames,
                                    QStringList& failures);

} // namespace classupdate
