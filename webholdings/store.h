#pragma once
// The shared holdings store: one SharedHoldingsFile per path (code page 932, CR LF, no header),
// one line per school, key and holding: "key,holding,school,region,level". A school's line is the
// first that contains "key,holding,school"; sending replaces it or appends the line. The lines of
// the other schools are kept byte for byte. A store file is never half written: the merged file
// goes to a temporary name beside it and is renamed over it, on the shared drive and on the FTP
// server alike (a new file on a server that renames nothing onto its name is uploaded under it
// while the name is still free, what arrived of a broken or short upload deleted again). The store has no
// lock: two schools merging into one file at the same moment can still lose one of the two lines.
#include <QByteArray>
#include <QString>

namespace platform {
class FtpSession;
}

namespace webholdings {

// The file's bytes with the line merged in (a file of no bytes becomes the one line).
QByteArray MergeStoreLine(const QByteArray& file, const QString& line, const QString& match);
// The standing file with every line of `ours` that it lacks (matched by key, holding and school),
// then the line merged in.
QByteArray MergeMissingLines(const QByteArray& standing, const QByteArray& ours, const QString& line,
                             const QString& match);
// True when one of the file's lines is the line.
bool StoreHoldsLine(const QByteArray& file, const QString& line);

// What a merge of a line into a store file gave.
enum class StoreMerge {
    Merged = 0,
    NotMerged = -1, // the file could not be read (other than missing), or not written on the shared drive
    NotStored = -2, // FTP: the store or the check after it failed
};

// A store file on the shared drive at a Windows-form path ("Z:\DATA\78\56\004"): Merged when the
// merged file was written, NotMerged otherwise.
[[nodiscard]] StoreMerge MergeOnSharedDrive(const QString& path, const QString& line, const QString& match);

// A store file on the FTP server: the file is fetched, merged, stored and fetched again: Merged when
// the line is there afterwards, NotStored when the store or the check failed. A download is whole
// where its length is what the server says of the file, or, where it says nothing, where it ends
// with a line end; any other is NotMerged. A file whose download is refused starts with the one
// line only where the server says that no file has its name; otherwise the result is NotMerged
// and the store holds what it held. A file that another school makes under the name in the gap
// after the old one was deleted is merged with ours and stored again, a few times at most.
// When the store left the merged file only under a temporary name on the server, `keptTemporary`
// names it; when an upload under the file's own name broke or arrived short and could not be
// deleted again, `cutFile` names the path, which may hold a cut line. An upload takes a file's
// place only when the size the server gives of it is the bytes sent, or where it gives none.
[[nodiscard]] StoreMerge MergeThroughFtp(platform::FtpSession& ftp, const QString& path, const QString& line,
                                         const QString& match, QString* keptTemporary = nullptr,
                                         QString* cutFile = nullptr);

// Marks holding n as sent at a level (byte 33 the level, byte 34 1) in its flag record, under the
// lock wzflag41<k> when the exclusive level is above 2. Any result but Done wrote nothing.
enum class MarkResult {
    Done = 0,
    NoFile = -1,       // no such number or block file
    NotOpened = -2,    // the file did not open
    NotRead = -3,      // the record could not be read
    NotWritten = -4,   // the write failed
    LockFailed = -999, // the lock was not obtained
};
[[nodiscard]] MarkResult MarkHoldingSent(int n, int level);

} // namespace webholdings
