#pragma once
// The one low-level write of a patron file: the lines it starts from (the file's own, or none for a
// file written whole), changed by the caller (named key lines set, replaced or appended), written
// in code page 932 with CR LF through replaceFile, so a crash leaves the old or the new file.
// Every line equal to one of the file's lines keeps that line's bytes, so what a write does not
// change stays as it was (bytes that did not read included), whatever a round trip through the
// text would make of it. A write that would lose a character of the file (a line written anew
// that holds a character that could not be read, or a character of a file read in another
// encoding that code page 932 cannot hold) is done only when the caller accepts the loss.
// No lock is taken here: the single-entry save holds the patron's lock around it, the
// registration and the update from a file take none.
//
//   RewritePatronFile(host, PatronLinesFrom::File, [&](QStringList& lines) {
//       setPatronKeyLine(lines, KeyName, name);
//       return true;
//   });
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace patrons {

enum class PatronLinesFrom {
    File,    // the file's lines; a missing or unreadable file is not written
    Nothing, // no lines: the change gives the whole file
};

// What a write of a patron file gave.
enum class PatronWrite {
    Written = 0,
    Unchanged = 1, // the change asked for no write
    NotRead = -1,  // no such file (or a folder), or no host path
    NotWritten = -2,
    NotClean = -3, // the write would lose characters of the file and that was not accepted
    Changed = -4,  // the file's bytes were not the expected ones
    Linked = -5,   // the file or its folder is a symbolic link: nothing read or written
    Exists = -6,   // a new file was meant, but something of that name is there: left as it is
};

// True when the entry at `hostPath` or the folder holding it is a symbolic link. Patron files and
// folders that are links are never read or written through: the link could put any file of the
// machine in a patron's place, and a replace would turn the link into a file.
bool isLinkedPatronPath(const QString& hostPath);

// Returns false when nothing is to be written.
using PatronLinesChange = std::function<bool(QStringList& lines)>;
// Asked before a write that would lose characters of the file; true accepts the loss.
using PatronLossCheck = std::function<bool()>;

// `hostPath` is a resolved path. With PatronLinesFrom::File a write that would lose characters is
// done only when `acceptLoss` is given and returns true, and with `expected` a file whose bytes
// are not those is left alone (PatronWrite::Changed).
[[nodiscard]] PatronWrite RewritePatronFile(const QString& hostPath, PatronLinesFrom from,
                                            const PatronLinesChange& change,
                                            const PatronLossCheck& acceptLoss = {},
                                            const QByteArray* expected = nullptr);

// Writes the lines over the file at `hostPath` (a resolved path), keeping the bytes of the lines it
// has already. With `refuseLoss` a write that would lose characters of the file is not done:
// NotClean. Written, NotWritten or Linked otherwise.
[[nodiscard]] PatronWrite writePatronLines(const QString& hostPath, const QStringList& lines,
                                           bool refuseLoss);

// Writes a new patron file of these lines through platform::createNewFile, which never replaces a
// name: another terminal may write the same ID between a caller's check and this write, and its
// file must stay. Written, Exists, Linked or NotWritten.
[[nodiscard]] PatronWrite CreatePatronFile(const QString& hostPath, const QStringList& lines);

} // namespace patrons
