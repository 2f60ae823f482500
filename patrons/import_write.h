#pragma once
// The write of a whole patron file that the registration from a file, the version-3.2 import and
// the update of pupils use: RewritePatronFile (patron_file_write.h) with the given lines in place
// of the file's, or CreatePatronFile where a new file is meant. No lock is taken, so a new file
// is never written over a name another terminal has just taken.
#include <QString>
#include <QStringList>

namespace patrons {

enum class ImportWrite {
    Replace,   // the file is written whatever is there
    CreateNew, // only when no file of that name is there
};

enum class ImportWriteResult { Written = 0, NameTaken = -1, NotWritten = -2 };

// `hostPath` is a resolved path. NameTaken only for ImportWrite::CreateNew, the file of that name
// left as it is. A patron file or folder that is a symbolic link is never written.
[[nodiscard]] ImportWriteResult writeImportedPatronFile(const QString& hostPath, const QStringList& lines,
                                                        ImportWrite how = ImportWrite::Replace);

// Imports keep a character that code page 932 cannot hold as "?". True when the lines hold one;
// the result line that follows the patron's own then says so.
bool importReplacesCharacters(const QStringList& lines);
QString replacedCharactersLine(const QString& id);

} // namespace patrons
