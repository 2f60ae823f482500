#pragma once
// The one low-level write of a patron file: the lines it starts from (the file's own, or none for a
// file written whole), changed by the caller (named key lines set, replaced or appended), written
// in code page 932 with CR LF through replaceFile, so a crash leaves the old or the new file.
// No lock is taken here: the single-entry save holds the patron's lock around it, the
// registration and the update from a file take none.
//
//   RewritePatronFile(host, PatronLinesFrom::File, [&](QStringList& lines) {
//       setPatronKeyLine(lines, KeyName, name);
//       return true;
//   });
#include <QString>
#include <QStringList>

#include <functional>

namespace patrons {

enum class PatronLinesFrom {
    File,    // the file's lines; a missing or unreadable file is not written
    Nothing, // no lines: the change gives the whole file
};

enum PatronWriteResult {
    PatronWritten = 0,
    PatronUnchanged = 1, // the change asked for no write
    PatronNotRead = -1,  // no such file (or a folder), or no host path
    PatronNotWritten = -2,
};

// Returns false when nothing is to be written.
using PatronLinesChange = std::function<bool(QStringList& lines)>;

// `hostPath` is a resolved path.
int RewritePatronFile(const QString& hostPath, PatronLinesFrom from, const PatronLinesChange& change);

} // namespace patrons
