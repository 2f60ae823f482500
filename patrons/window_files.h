#pragma once
// The file steps of the patron windows apart from their widgets: the mark that hides the
// explanation panel at start, the read-only mark, a new patron or my-page folder, the bytes of a
// patron file as the window read it when its row was chosen, and the files a user chooses.
#include "patrons/import_lines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace patrons {

// The empty file whose presence hides the explanation panel at start.
inline const QString ExplanationFlagFile = QStringLiteral("C:\\LV41LENV\\lv41userexp");

// The file whose first line, read as a number, makes the patron window read-only.
inline const QString ReadOnlyFlagFile = QStringLiteral("C:\\LV41LENV\\readonly.txt");

// True when the mark is there.
[[nodiscard]] bool IsExplanationHidden();
// Makes the mark (with its folder) or removes it; nothing when it already is as asked. True when
// it is as asked afterwards.
[[nodiscard]] bool SetExplanationHidden(bool hidden);
// The read-only mark's first line as a number; 0 when it is missing, empty or unreadable.
[[nodiscard]] int ReadReadOnlyFlag();
// Makes the one folder at a host path, never its parents: true when it was made.
[[nodiscard]] bool MakeSingleFolder(const QString& host);
// Makes the one folder at a Windows-form path when it is missing, as MakeSingleFolder does:
// MadeNew, NotMade (missing, and it could not be made) or NotNew (it is there, or the path names no
// host folder: nothing is made).
enum class NewFolderResult { NotNew = 0, MadeNew = 1, NotMade = -1 };
[[nodiscard]] NewFolderResult MakeMissingFolder(const QString& windowsPath);
// The whole file at a Windows-form path; nothing when it cannot be read.
[[nodiscard]] std::optional<QByteArray> ReadFileBytes(const QString& windowsPath);
// The lines of a text file at a host path the user chose, UTF-16 without a byte-order mark read too;
// nothing when it is missing or cannot be read.
[[nodiscard]] std::optional<QStringList> ReadChosenFile(const QString& hostPath);
// The records of such a file, as the registration, the update and the my-page account import read
// them (ImportFileRecords).
[[nodiscard]] std::optional<ImportRecords> ReadImportFile(const QString& hostPath);
// Rewrites a file at a host path the user chose with the lines (code page 932, CR LF): true when
// it was written.
[[nodiscard]] bool WriteChosenFile(const QString& hostPath, const QStringList& lines);

} // namespace patrons
