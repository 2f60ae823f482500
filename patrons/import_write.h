#pragma once
// The one write of a whole patron file that the registration from a file, the version-3.2 import
// and the update of pupils use: the lines in code page 932 with CR LF, through replaceFile, so a
// crash leaves the old or the new file. No lock is taken.
#include <QString>
#include <QStringList>

namespace patrons {

// `hostPath` is a resolved path. 0 written, -2 not written.
int writeImportedPatronFile(const QString& hostPath, const QStringList& lines);

} // namespace patrons
