#pragma once
// File-system services on host paths (resolve Windows-form paths with platform/paths first).
//  - replaceFile: the only way a whole file is rewritten. A uniquely named temporary file in the
//    same folder is written, flushed to disk and renamed over the target, so a crash leaves the old
//    or the new file, never half of one. QSaveFile is not used: it fails on some network shares.
//  - listDirectory: sorted by name ignoring case; a pattern matches as wildcardMatch says.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace platform {

enum class FileStatus { Ok = 0, Missing = -1, Unreadable = -2, WriteFailed = -3, Exists = -4 };

bool fileExists(const QString& path);     // a file, not a folder
bool folderExists(const QString& path);   // a folder
bool isSymbolicLink(const QString& path); // the entry itself is a symbolic link (never followed)
// Reads the whole file. FileStatus::Missing when there is no such file (or it is a folder).
[[nodiscard]] FileStatus readWholeFile(const QString& path, QByteArray& bytes);

// Temporaries of the same target that a crash left (older than a minute by the file system's
// clock) are deleted at each replace.
[[nodiscard]] FileStatus replaceFile(const QString& path, const QByteArray& bytes);
// Replaces the files of these names in one folder, each as replaceFile does, in order; the folder
// is scanned for crashed temporaries and flushed once for all of them. One status per file.
[[nodiscard]] QList<FileStatus> replaceFilesInFolder(const QString& folder,
                                                     const QList<std::pair<QString, QByteArray>>& files);
// Files of several folders replaced as one batch, each whole or not at all: every temporary is
// written first, then the file system holding them is flushed once, then each temporary is renamed
// over its file, then the file system is flushed once more (so a crash leaves each file old or new,
// never half). A file whose temporary cannot be written, or any file when the flush fails, keeps its
// old content; a failed rename keeps that one. A folder `madeNow` (made by the caller during the
// same work) holds no file of these names and no crashed temporary yet, so it is neither looked
// into nor scanned. A folder to `make` is made first, with its missing parents (a folder with no
// files too); one made so counts as `madeNow`, one that cannot be made fails its files. One status
// per file, folder after folder in order. A large batch is written and
// renamed by a few threads, each over a run of whole folders; the flushes stay on the caller's thread.
// A folder to `stage` that is missing is made whole under a temporary name beside it, with its files
// and the later folders of the batch inside it (their files written under their own names), and
// renamed to its name after the first flush: it appears with all of them or not at all. A crashed
// staging folder of the same name older than a minute is deleted then. A staged folder whose rename
// fails (or whose flush fails) goes again, failing every file in it; one that is there already is
// made (found) as `make` says.
struct ReplaceFolder
{
    QString path;
    bool madeNow = false;
    QList<std::pair<QString, QByteArray>> files;
    bool make = false;
    bool stage = false;
};
[[nodiscard]] QList<FileStatus> replaceFilesTogether(const QList<ReplaceFolder>& folders);
// Writes a file that must not exist yet, whole or not at all, as replaceFile does, but never over
// a file of that name: FileStatus::Ok, FileStatus::Exists (the existing file is left as it is),
// FileStatus::WriteFailed.
[[nodiscard]] FileStatus createNewFile(const QString& path, const QByteArray& bytes);
// Appends the bytes with one write call (O_APPEND), creating the file, never the folder: FileStatus::Ok,
// FileStatus::Unreadable when it cannot be opened, FileStatus::WriteFailed when the write was short.
[[nodiscard]] FileStatus appendBytes(const QString& path, const QByteArray& bytes);
// A name of the form replaceFile gives its temporaries (".<target>.<suffix>.tmp"); listings skip them.
bool isReplaceTemporary(QStringView name);
// Deletes every replaceFile temporary in `folder` (links included, never followed), whatever its
// age; the number deleted.
[[nodiscard]] int removeReplaceTemporaries(const QString& folder);

// Seam for tests: the low-level steps of replaceFile. Each returns 0 or an errno value. The members
// are only read while files are replaced, and replaceFilesTogether may call them from several
// threads at once: a replacement must be safe to call so (choose a failure by name or bytes, not by
// counting calls), and must not be swapped while a replace runs.
struct ReplaceFileOps
{
    std::function<ssize_t(int fd, const char* data, size_t size)> write;
    std::function<int(int fd)> sync;
    std::function<int(const char* from, const char* to)> rename;
    // Flushes the whole file system holding the open folder `fd` (replaceFilesTogether).
    std::function<int(int fd)> syncFileSystem;
};
ReplaceFileOps& replaceFileOps(); // the ops in use; tests swap members and restore them
void resetReplaceFileOps();

enum class ListKind { Files, Folders, Both };
// Names (not paths) in `folder` matching `pattern` ("*" for all), sorted case-insensitively;
// replaceFile's temporaries are never listed.
QStringList listDirectory(const QString& folder, const QString& pattern = QStringLiteral("*"),
                          ListKind kind = ListKind::Files);
// Windows wildcard match, ignoring case: "*" any run, "?" one character (zero before a dot or at
// the end), ".*" at the end also matches a name without an extension, "*.*" matches everything.
bool wildcardMatch(QStringView pattern, QStringView name);

[[nodiscard]] bool makeFolders(const QString& path); // true when the folder exists afterwards
// Makes the folder and its missing parents, trying the folder itself first: FolderResult::Made,
// FolderResult::Existed (it was there, nothing made) or FolderResult::Failed.
enum class FolderResult { Made = 1, Existed = 0, Failed = -1 };
[[nodiscard]] FolderResult makeFolder(const QString& path);
// Flushes a folder's entries to disk (files created or renamed in it stay after a crash).
[[nodiscard]] bool syncFolder(const QString& path);
[[nodiscard]] bool removeFile(const QString& path); // true when no file is there afterwards
[[nodiscard]] bool removeTree(const QString& path);
// Copies a file or a folder tree; never through a shell. False on any failure.
[[nodiscard]] bool copyTree(const QString& from, const QString& to);

// A backup copy of a folder tree with the choices a copy command offers; never through a shell.
struct TreeCopyOptions
{
    bool onlyNewer = false;       // copy a file only when the copy is missing or older
    bool subfolders = false;      // go into subfolders (a folder without files to copy is not made)
    bool continueOnError = false; // go on after a file that cannot be copied, counting it
    bool includeHidden = false;   // names beginning with "." (files and folders)
};
struct TreeCopyResult
{
    bool sourceFound = false; // `from` is a folder
    int copied = 0;           // files written
    int unchanged = 0;        // files passed over as not newer than their copy
    int failed = 0;           // files or folders that could not be read, made or written
    bool ok() const { return sourceFound && failed == 0; }
};
// True when `path` is `folder` or lies below it, links and ".." resolved as far as they exist.
bool isWithinFolder(const QString& path, const QString& folder);
// Copies the files of folder `from` into folder `to` (made when missing). Copies keep the source's
// modification time; symbolic links to folders are not followed. A `to` inside `from` is refused
// (counted as one failure) before anything is written.
[[nodiscard]] TreeCopyResult copyFolderTree(const QString& from, const QString& to,
                                            const TreeCopyOptions& options);
// Free bytes on the file system holding `path`, -1 when unknown.
long long freeSpace(const QString& path);

} // namespace platform
