#pragma once
// The write of a whole patron file that the registration from a file, the version-3.2 import and
// the update of pupils use: RewritePatronFile (patron_file_write.h) with the given lines in place
// of the file's. No lock is taken.
#include <QString>
#include <QStringList>

namespace patrons {

// `hostPath` is a resolved path. 0 written, -2 not written.
int writeImportedPatronFile(const QString& hostPath, const QStringList& lines);

} // namespace patrons
