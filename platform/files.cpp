#include "platform/files.h"
#include "platform/parallel.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

ReplaceFileOps defaultOps()
{
    ReplaceFileOps ops;
    ops.write = [](int fd, const char* data, size_t size) { return ::write(fd, data, size); };
    ops.sync = [](int fd) { return ::fsync(fd) == 0 ? 0 : errno; };
    ops.rename = [](const char* from, const char* to) { return ::rename(from, to) == 0 ? 0 : errno; };
    ops.syncFileSystem = [](int fd) { return ::syncfs(fd) == 0 ? 0 : errno; };
    return ops;
}

QString uniqueSuffix()
{
    thread_local std::mt19937_64 rng(std::random_device{}() ^ (quint64(::getpid()) << 32));
    return QString::number(rng(), 36);
}

constexpr qint64 kCrashedTemporarySeconds = 60;

// Deletes the temporaries of the `targets` in the folder open as `dfd` last written more than a
// minute before `now` (the modification time of a file just written there, so the file server's
// clock): files, or with `folderPath` (the folder's own path) whole folders. The folder is read
// through a copy of the descriptor, so it is not opened again.
void removeCrashedTemporaries(int dfd, const QStringList& targets, const struct timespec& now,
                              const QString& folderPath = {})
{
    const bool folders = !folderPath.isEmpty();
    const int copy = ::fcntl(dfd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return;
    DIR* d = ::fdopendir(copy);
    if (!d) {
        ::close(copy);
        return;
    }
    while (const struct dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        if (name[0] != '.') continue;
        const QString text = QFile::decodeName(name);
        if (!isReplaceTemporary(text)) continue;
        // Only ".<target>.<suffix>.tmp" itself, never a temporary of a longer name.
        const QStringView inner = QStringView(text).mid(1).chopped(4);
        const QStringView target = inner.left(inner.lastIndexOf(QLatin1Char('.')));
        if (!targets.contains(target)) continue;
        struct stat st;
        if (::fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!(folders ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode))) continue;
        if (now.tv_sec - st.st_mtim.tv_sec <= kCrashedTemporarySeconds) continue;
        if (folders) // one left half-deleted is taken again the next time
            std::ignore = removeTree(folderPath + QLatin1Char('/') + text);
        else
            ::unlinkat(dfd, name, 0);
    }
    ::closedir(d);
}
} // namespace

bool isReplaceTemporary(QStringView name)
{
    if (name.size() < 8 || name.front() != QLatin1Char('.') || !name.endsWith(u".tmp")) return false;
    const QStringView inner = name.mid(1).chopped(4); // <target>.<suffix>
    const qsizetype dot = inner.lastIndexOf(QLatin1Char('.'));
    if (dot < 1) return false;
    const QStringView suffix = inner.mid(dot + 1);
    if (suffix.isEmpty() || suffix.size() > 13) return false;
    return std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    });
}

int removeReplaceTemporaries(const QString& folder)
{
    DIR* d = ::opendir(native(folder).constData());
    if (!d) return 0;
    const int dfd = ::dirfd(d);
    int removed = 0;
    while (const struct dirent* e = ::readdir(d)) {
        if (!isReplaceTemporary(QFile::decodeName(e->d_name))) continue;
        struct stat st;
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) continue;
        if (::unlinkat(dfd, e->d_name, 0) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

bool fileExists(const QString& path)
{
    struct stat st;
    return ::stat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(const QString& path)
{
    struct stat st;
    return ::stat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isSymbolicLink(const QString& path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

FileStatus readWholeFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileStatus::Missing : FileStatus::Unreadable;
    struct stat st = {}; // a failed fstat then reads as unreadable, not as a folder
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? FileStatus::Missing : FileStatus::Unreadable;
    }
    bytes.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    char probe[4096]; // finds the end after the size read, without growing the bytes for it
    for (;;) {
        ssize_t r;
        if (got < bytes.size()) {
            r = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        } else {
            r = ::read(fd, probe, sizeof probe);
            if (r > 0) bytes.append(probe, r);
        }
        if (r < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            bytes.clear();
            return FileStatus::Unreadable;
        }
        if (r == 0) break;
        got += r;
    }
    ::close(fd);
    bytes.resize(got);
    return FileStatus::Ok;
}

ReplaceFileOps& replaceFileOps()
{
    static ReplaceFileOps ops = defaultOps();
    return ops;
}

void resetReplaceFileOps()
{
    replaceFileOps() = defaultOps();
}

namespace {

// Writes all bytes to fd through the ops.
bool writeAll(ReplaceFileOps& ops, int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t w = ops.write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        left -= size_t(w);
    }
    return true;
}

// Writes all bytes to fd and flushes them to disk through the ops.
bool writeAllAndSync(ReplaceFileOps& ops, int fd, const QByteArray& bytes)
{
    return writeAll(ops, fd, bytes) && ops.sync(fd) == 0;
}

// Sends a file's written bytes on their way to the disk without waiting, so that the one flush of a
// batch finds most of them written (it is no flush: nothing is durable before that one).
void startWriteback(int fd)
{
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

QString temporaryNameFor(const QString& name)
{
    return QLatin1Char('.') + name + QLatin1Char('.') + uniqueSuffix() + QStringLiteral(".tmp");
}

// Opens a folder for lookups relative to it; a folder that may be written but not read is opened
// as a path only (its flush is then lost). -1 when it cannot be opened; `readable` says which.
int openFolder(const QString& folder, bool* readable)
{
    *readable = true;
    int dfd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0 && errno == EACCES) {
        *readable = false;
        dfd = ::open(native(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    return dfd;
}

// Writes `bytes` to the new temporary `tempLeaf` beside `name` in the folder open as `dfd`, with the
// permissions of the file it will replace (unless `targetKnownMissing`), flushed to disk when
// `flush`. `created`, when given, gets the temporary's times (tv_sec -1 when unknown). The temporary
// is gone again on failure.
FileStatus writeTemporary(int dfd, const QString& name, const QString& tempLeaf, const QByteArray& bytes,
                          bool targetKnownMissing, bool flush, struct timespec* created)
{
    ReplaceFileOps& ops = replaceFileOps();
    const QByteArray tempName = native(tempLeaf);
    // Keep the permissions of the file being replaced.
    mode_t mode = 0666;
    struct stat st;
    if (!targetKnownMissing && ::fstatat(dfd, native(name).constData(), &st, 0) == 0) {
        if (S_ISDIR(st.st_mode)) return FileStatus::WriteFailed;
        mode = st.st_mode & 07777;
    }
    int fd = ::openat(dfd, tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return FileStatus::WriteFailed;
    if (mode != 0666) ::fchmod(fd, mode);
    if (created) {
        struct stat made;
        created->tv_sec = ::fstat(fd, &made) == 0 ? made.st_mtim.tv_sec : -1;
        created->tv_nsec = created->tv_sec >= 0 ? made.st_mtim.tv_nsec : 0;
    }
    bool ok = writeAll(ops, fd, bytes) && (!flush || ops.sync(fd) == 0);
    if (ok && !flush) startWriteback(fd);
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlinkat(dfd, tempName.constData(), 0);
        return FileStatus::WriteFailed;
    }
    return FileStatus::Ok;
}

// Writes a new file `name` in the folder open as `dfd` (one inside a staging folder, which no
// reader sees yet); the file is gone again on failure.
FileStatus writeNewFile(int dfd, const QString& name, const QByteArray& bytes)
{
    const QByteArray leaf = native(name);
    const int fd = ::openat(dfd, leaf.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return FileStatus::WriteFailed;
    bool ok = writeAll(replaceFileOps(), fd, bytes);
    if (ok) startWriteback(fd);
    if (::close(fd) != 0) ok = false;
    if (ok) return FileStatus::Ok;
    ::unlinkat(dfd, leaf.constData(), 0);
    return FileStatus::WriteFailed;
}

// Renames the temporary over `name` in `dir` through the ops; on failure the temporary goes.
FileStatus renameTemporary(const QString& dir, const QString& tempLeaf, const QString& name)
{
    const QString prefix = dir + QLatin1Char('/');
    const QByteArray from = native(prefix + tempLeaf);
    if (replaceFileOps().rename(from.constData(), native(prefix + name).constData()) == 0)
        return FileStatus::Ok;
    ::unlink(from.constData());
    return FileStatus::WriteFailed;
}

} // namespace

FileStatus replaceFile(const QString& path, const QByteArray& bytes)
{
    const QList<FileStatus> results =
        replaceFilesInFolder(QFileInfo(path).absolutePath(), {{QFileInfo(path).fileName(), bytes}});
    return results.value(0, FileStatus::WriteFailed);
}

QList<FileStatus> replaceFilesInFolder(const QString& folder,
                                       const QList<std::pair<QString, QByteArray>>& files)
{
    QList<FileStatus> results;
    bool readable = true;
    const int dfd = openFolder(folder, &readable);
    if (dfd < 0) {
        for (qsizetype i = 0; i < files.size(); ++i)
            results << FileStatus::WriteFailed;
        return results;
    }
    QStringList written;
    struct timespec now = {-1, 0};
    for (const auto& [name, bytes] : files) {
        const QString tempLeaf = temporaryNameFor(name);
        auto r = writeTemporary(dfd, name, tempLeaf, bytes, false, true, now.tv_sec < 0 ? &now : nullptr);
        if (r == FileStatus::Ok) r = renameTemporary(folder, tempLeaf, name);
        results << r;
        if (r == FileStatus::Ok) written << name;
    }
    if (!written.isEmpty()) {
        if (now.tv_sec >= 0) removeCrashedTemporaries(dfd, written, now);
        // Make the renames themselves durable.
        ::fsync(dfd);
    }
    ::close(dfd);
    return results;
}

namespace {
struct TogetherSystem
{
    dev_t device;
    int fd; // a folder on it, opened before anything was written there (errors count from then)
    bool flushed = false;
};

struct TogetherPending
{
    qsizetype folder, file, system;
    QString temp;
};

// A missing folder made under a temporary name, renamed to its own after the first flush.
struct TogetherStage
{
    qsizetype folder; // the staged folder; the batch's folders inside it follow it
    QString temp;     // its temporary path
    qsizetype system;
};

// What every worker of one batch shares. Each worker owns a contiguous run of folders: their
// descriptors, their result slots and their lists; only the list of file systems is shared.
struct TogetherBatch
{
    const QList<ReplaceFolder>& folders;
    std::vector<qsizetype> firstResult; // index of each folder's first status
    std::vector<FileStatus> results;
    std::mutex systemsMutex;
    std::vector<TogetherSystem> systems;
    std::vector<TogetherStage> stages;
    std::vector<qsizetype> stageOf; // per folder: -1, or the staging folder that holds it
    std::vector<QString> paths;     // per folder: where it is written
};

struct TogetherPart
{
    qsizetype begin = 0, end = 0; // folders [begin, end)
    std::vector<TogetherPending> pending;
    std::vector<bool> renamedOn; // per file system
    struct timespec now = {-1, 0};
};

// The file system of an open folder; a new one is kept with this descriptor when `readable`.
// -1 when there is none to flush it by (the caller then flushes each file itself).
qsizetype systemOf(TogetherBatch& batch, dev_t device, int dfd, bool readable, bool* keepOpen)
{
    const std::lock_guard<std::mutex> lock(batch.systemsMutex);
    auto& systems = batch.systems;
    const auto found = std::find_if(systems.begin(), systems.end(),
                                    [&](const TogetherSystem& s) { return s.device == device; });
    *keepOpen = false;
    if (found != systems.end()) return found - systems.begin();
    if (!readable) return -1;
    // Registered before any worker writes on this file system: a writer looks it up here first.
    systems.push_back({device, dfd});
    *keepOpen = true;
    return qsizetype(systems.size()) - 1;
}

// Makes the staging folders of the batch, one after the other on the caller's thread, and says
// which folders lie inside them. A staged folder that is there already, or whose staging folder
// cannot be made or flushed, is left to the work of each folder.
void prepareStages(TogetherBatch& batch)
{
    const qsizetype count = batch.folders.size();
    batch.stageOf.assign(size_t(count), -1);
    batch.paths.resize(size_t(count));
    for (qsizetype f = 0; f < count; ++f) {
        const ReplaceFolder& folder = batch.folders[f];
        batch.paths[size_t(f)] = folder.path;
        for (qsizetype s = qsizetype(batch.stages.size()) - 1; s >= 0; --s) {
            const QString& top = batch.folders[batch.stages[size_t(s)].folder].path;
            if (folder.path.startsWith(top) && folder.path.mid(top.size()).startsWith(QLatin1Char('/'))) {
                batch.paths[size_t(f)] = batch.stages[size_t(s)].temp + folder.path.mid(top.size());
                batch.stageOf[size_t(f)] = s;
                break;
            }
        }
        if (!folder.stage || batch.stageOf[size_t(f)] >= 0 || folderExists(folder.path)) continue;
        const QFileInfo info(folder.path);
        const QString parent = info.absolutePath();
        if (makeFolder(parent) == FolderResult::Failed) continue;
        const QString temp = parent + QLatin1Char('/') + temporaryNameFor(info.fileName());
        if (::mkdir(native(temp).constData(), 0777) != 0) continue;
        bool readable = true;
        const int dfd = openFolder(temp, &readable);
        struct stat st;
        if (dfd < 0 || ::fstat(dfd, &st) != 0) {
            if (dfd >= 0) ::close(dfd);
            ::rmdir(native(temp).constData());
            continue;
        }
        bool keepOpen = false;
        const qsizetype system = systemOf(batch, st.st_dev, dfd, readable, &keepOpen);
        if (!keepOpen) ::close(dfd);
        if (system < 0) {
            ::rmdir(native(temp).constData());
            continue;
        }
        // Staging folders of this name that a crash left, by the file server's clock.
        const int parentFd = ::open(native(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parentFd >= 0) {
            removeCrashedTemporaries(parentFd, {info.fileName()}, st.st_mtim, parent);
            ::close(parentFd);
        }
        batch.stages.push_back({f, temp, system});
        batch.paths[size_t(f)] = temp;
        batch.stageOf[size_t(f)] = qsizetype(batch.stages.size()) - 1;
    }
}

// Writes the temporaries of the part's folders (renamed at once where there is nothing to flush by),
// and cleans each folder that was there before of crashed temporaries of its files while it is open.
// The files of a folder inside a staging folder are written under their own names.
void writePart(TogetherBatch& batch, TogetherPart& part)
{
    for (qsizetype f = part.begin; f < part.end; ++f) {
        const ReplaceFolder& folder = batch.folders[f];
        const QString& path = batch.paths[size_t(f)];
        const qsizetype stage = batch.stageOf[size_t(f)];
        const bool staged = stage >= 0;
        FolderResult made = FolderResult::Existed;
        if (staged && batch.stages[size_t(stage)].folder == f)
            made = FolderResult::Made;
        else if (staged || folder.make)
            made = makeFolder(path);
        if (folder.files.isEmpty()) continue;
        const bool madeNow = folder.madeNow || made == FolderResult::Made;
        FileStatus* results = batch.results.data() + batch.firstResult[size_t(f)];
        bool readable = true;
        const int dfd = made == FolderResult::Failed ? -1 : openFolder(path, &readable);
        struct stat st;
        if (dfd < 0 || (!staged && ::fstat(dfd, &st) != 0)) {
            if (dfd >= 0) ::close(dfd);
            for (qsizetype i = 0; i < folder.files.size(); ++i)
                results[i] = FileStatus::WriteFailed;
            continue;
        }
        if (staged) {
            for (qsizetype i = 0; i < folder.files.size(); ++i)
                results[i] = writeNewFile(dfd, folder.files[i].first, folder.files[i].second);
            ::close(dfd);
            continue;
        }
        bool keepOpen = false;
        const qsizetype system = systemOf(batch, st.st_dev, dfd, readable, &keepOpen);
        // Without a folder to flush its file system by, each file is flushed and renamed at once.
        const bool flushEach = system < 0;
        QStringList written;
        for (qsizetype i = 0; i < folder.files.size(); ++i) {
            const auto& [name, bytes] = folder.files[i];
            const QString tempLeaf = temporaryNameFor(name);
            auto r = writeTemporary(dfd, name, tempLeaf, bytes, madeNow, flushEach,
                                    part.now.tv_sec < 0 ? &part.now : nullptr);
            if (r == FileStatus::Ok && flushEach)
                r = renameTemporary(folder.path, tempLeaf, name);
            else if (r == FileStatus::Ok)
                part.pending.push_back({f, i, system, tempLeaf});
            if (r == FileStatus::Ok) written << name;
            results[i] = r;
        }
        if (!written.isEmpty() && !madeNow && part.now.tv_sec >= 0)
            removeCrashedTemporaries(dfd, written, part.now);
        if (flushEach) ::fsync(dfd);
        if (!keepOpen) ::close(dfd);
    }
}

// Renames the part's flushed temporaries (deleting those of a file system whose flush failed).
void renamePart(TogetherBatch& batch, TogetherPart& part)
{
    part.renamedOn.assign(batch.systems.size(), false);
    for (const TogetherPending& p : part.pending) {
        const ReplaceFolder& folder = batch.folders[p.folder];
        FileStatus& result = batch.results[size_t(batch.firstResult[size_t(p.folder)] + p.file)];
        if (!batch.systems[size_t(p.system)].flushed) {
            ::unlink(native(folder.path + QLatin1Char('/') + p.temp).constData());
            result = FileStatus::WriteFailed;
            continue;
        }
        const QString& name = folder.files[p.file].first;
        result = renameTemporary(folder.path, p.temp, name);
        if (result == FileStatus::Ok) part.renamedOn[size_t(p.system)] = true;
    }
}

// Contiguous runs of folders with about as much work each (a file, or a folder to make), one per
// thread to use.
std::vector<TogetherPart> splitIntoParts(const QList<ReplaceFolder>& folders)
{
    auto work = [](const ReplaceFolder& folder) { return folder.files.size() + (folder.make ? 1 : 0); };
    qsizetype total = 0;
    for (const ReplaceFolder& folder : folders)
        total += work(folder);
    const int threads = threadsFor(total); // a small batch stays on the calling thread
    std::vector<TogetherPart> parts;
    qsizetype begin = 0, seen = 0;
    for (int t = 1; t <= threads; ++t) {
        qsizetype end = begin;
        const qsizetype upTo = total * t / threads;
        while (end < folders.size() && (t == threads || seen < upTo))
            seen += work(folders[end++]);
        if (end > begin) {
            parts.emplace_back();
            parts.back().begin = begin;
            parts.back().end = end;
        }
        begin = end;
    }
    if (parts.empty()) parts.push_back({});
    return parts;
}
} // namespace

QList<FileStatus> replaceFilesTogether(const QList<ReplaceFolder>& folders)
{
    ReplaceFileOps& ops = replaceFileOps();
    TogetherBatch batch{folders, {}, {}, {}, {}, {}, {}, {}};
    qsizetype total = 0;
    for (const ReplaceFolder& folder : folders) {
        batch.firstResult.push_back(total);
        total += folder.files.size();
    }
    batch.results.assign(size_t(total), FileStatus::WriteFailed);
    std::vector<TogetherPart> parts = splitIntoParts(folders);
    prepareStages(batch);

    const int threads = int(parts.size());
    runInParallel(threads, [&](int part) { writePart(batch, parts[size_t(part)]); });
    // One flush for all the temporaries of a file system; only then are they renamed.
    for (TogetherSystem& system : batch.systems)
        system.flushed = ops.syncFileSystem(system.fd) == 0;
    runInParallel(threads, [&](int part) { renamePart(batch, parts[size_t(part)]); });
    // Each staging folder takes its name whole, or goes with every file in it.
    std::vector<bool> stagedOn(batch.systems.size(), false);
    for (qsizetype s = 0; s < qsizetype(batch.stages.size()); ++s) {
        const TogetherStage& stage = batch.stages[size_t(s)];
        if (batch.systems[size_t(stage.system)].flushed &&
            ops.rename(native(stage.temp).constData(), native(folders[stage.folder].path).constData()) == 0) {
            stagedOn[size_t(stage.system)] = true;
            continue;
        }
        std::ignore = removeTree(stage.temp); // what stays is a crashed staging folder, deleted later
        for (qsizetype f = stage.folder; f < folders.size(); ++f)
            if (batch.stageOf[size_t(f)] == s)
                std::fill_n(batch.results.begin() + batch.firstResult[size_t(f)], folders[f].files.size(),
                            FileStatus::WriteFailed);
    }
    // One more flush makes the renames themselves durable.
    for (size_t i = 0; i < batch.systems.size(); ++i) {
        const bool renamed =
            stagedOn[i] ||
            std::any_of(parts.begin(), parts.end(), [&](const TogetherPart& p) { return p.renamedOn[i]; });
        if (renamed) ops.syncFileSystem(batch.systems[i].fd);
        ::close(batch.systems[i].fd);
    }
    return QList<FileStatus>(batch.results.begin(), batch.results.end());
}

FileStatus createNewFile(const QString& path, const QByteArray& bytes)
{
    if (fileExists(path) || folderExists(path)) return FileStatus::Exists;
    QFileInfo target(path);
    const QString dir = target.absolutePath();
    const QByteArray tempName = native(dir + QLatin1Char('/') + QLatin1Char('.') + target.fileName() +
                                       QLatin1Char('.') + uniqueSuffix() + QStringLiteral(".tmp"));
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return FileStatus::WriteFailed;
    ReplaceFileOps& ops = replaceFileOps();
    bool ok = writeAllAndSync(ops, fd, bytes);
    if (::close(fd) != 0) ok = false;
    FileStatus result = ok ? FileStatus::Ok : FileStatus::WriteFailed;
    if (ok) {
        // A hard link never replaces an existing name; where the file system has none, the name is
        // checked once more just before the rename.
        const QByteArray name = native(path);
        if (::link(tempName.constData(), name.constData()) != 0) {
            if (errno == EEXIST)
                result = FileStatus::Exists;
            else if (fileExists(path))
                result = FileStatus::Exists;
            else if (ops.rename(tempName.constData(), name.constData()) != 0)
                result = FileStatus::WriteFailed;
        }
    }
    ::unlink(tempName.constData());
    // The file is whole under its name; a folder flush that fails leaves it so.
    if (result == FileStatus::Ok) std::ignore = syncFolder(dir);
    return result;
}

FileStatus appendBytes(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(native(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return FileStatus::Unreadable;
    const ssize_t w = ::write(fd, bytes.constData(), size_t(bytes.size()));
    ::close(fd);
    return w == bytes.size() ? FileStatus::Ok : FileStatus::WriteFailed;
}

namespace {
bool eqNoCase(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// The rules walk pattern and name from the left; only "*" has a choice (how much it takes). Each
// "rest of the pattern after a star against the rest of the name" is worked out once, so a
// pattern of many stars takes time in proportion to pattern length times name length squared,
// never the exponential time of plain backtracking.
class Matcher
{
public:
    Matcher(QStringView p, QStringView n) : m_p(p), m_n(n) {}

    bool run(qsizetype i, qsizetype j)
    {
        while (i < m_p.size()) {
            const QChar c = m_p[i];
            if (c == QLatin1Char('*')) {
                // "*.*" (and "*" alone) match every name, with or without an extension.
                const QStringView rest = m_p.mid(i);
                if (rest == u"*" || rest == u"*.*") return true;
                for (qsizetype k = j; k <= m_n.size(); ++k)
                    if (afterStar(i + 1, k)) return true;
                return false;
            }
            if (c == QLatin1Char('?')) {
                // A "?" before a dot or at the end of the pattern may also match nothing.
                if (j == m_n.size() || m_n[j] == QLatin1Char('.')) {
                    qsizetype k = i;
                    while (k < m_p.size() && m_p[k] == QLatin1Char('?'))
                        ++k;
                    if (k == m_p.size() || m_p[k] == QLatin1Char('.')) {
                        i = k;
                        continue;
                    }
                    if (j == m_n.size()) return false;
                }
                ++i;
                ++j;
                continue;
            }
            if (c == QLatin1Char('.') && j == m_n.size()) {
                // "name.*" and "name." also match "name" without an extension.
                const QStringView rest = m_p.mid(i + 1);
                return std::all_of(rest.begin(), rest.end(),
                                   [](QChar x) { return x == QLatin1Char('*') || x == QLatin1Char('?'); });
            }
            if (j == m_n.size() || !eqNoCase(c, m_n[j])) return false;
            ++i;
            ++j;
        }
        return j == m_n.size();
    }

private:
    bool afterStar(qsizetype i, qsizetype j)
    {
        if (m_memo.empty()) m_memo.assign(size_t((m_p.size() + 1) * (m_n.size() + 1)), -1);
        signed char& known = m_memo[size_t(i * (m_n.size() + 1) + j)];
        if (known < 0) known = run(i, j) ? 1 : 0;
        return known == 1;
    }

    QStringView m_p;
    QStringView m_n;
    std::vector<signed char> m_memo;
};
} // namespace

bool wildcardMatch(QStringView pattern, QStringView name)
{
    return Matcher(pattern, name).run(0, 0);
}

QStringList listDirectory(const QString& folder, const QString& pattern, ListKind kind)
{
    QStringList names;
    QDir dir(folder);
    if (!dir.exists()) return names;
    QDir::Filters filters = QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (kind != ListKind::Folders) filters |= QDir::Files;
    if (kind != ListKind::Files) filters |= QDir::Dirs;
    const QStringList all = dir.entryList(filters, QDir::NoSort);
    for (const QString& name : all)
        if (!isReplaceTemporary(name) && wildcardMatch(pattern, name)) names << name;
    // Case-insensitive code-point order, stable for names that differ only in case.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return names;
}

bool syncFolder(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool makeFolders(const QString& path)
{
    return QDir().mkpath(path) && folderExists(path);
}

FolderResult makeFolder(const QString& path)
{
    const QByteArray name = native(path);
    if (::mkdir(name.constData(), 0777) == 0) return FolderResult::Made;
    if (errno == EEXIST) return folderExists(path) ? FolderResult::Existed : FolderResult::Failed;
    if (errno != ENOENT) return FolderResult::Failed;
    const QString parent = QFileInfo(path).absolutePath();
    if (parent == QFileInfo(path).absoluteFilePath() || makeFolder(parent) == FolderResult::Failed)
        return FolderResult::Failed;
    if (::mkdir(name.constData(), 0777) == 0) return FolderResult::Made;
    return errno == EEXIST && folderExists(path) ? FolderResult::Existed : FolderResult::Failed;
}

bool removeFile(const QString& path)
{
    if (::unlink(native(path).constData()) == 0) return true;
    return errno == ENOENT;
}

bool removeTree(const QString& path)
{
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(native(path).toStdString()), ec);
    return !ec;
}

bool copyTree(const QString& from, const QString& to)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(native(to).toStdString()).parent_path(), ec);
    if (ec) return false;
    std::filesystem::copy(
        std::filesystem::path(native(from).toStdString()), std::filesystem::path(native(to).toStdString()),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

namespace {

namespace fs = std::filesystem;

fs::path hostFsPath(const QString& path)
{
    return fs::path(native(path).toStdString());
}

bool hiddenName(const fs::path& name)
{
    const std::string& text = name.native();
    return !text.empty() && text.front() == '.';
}

// True when `inner` is `outer` or lies below it (both absolute and normal).
bool isWithin(const fs::path& inner, const fs::path& outer)
{
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue; // the empty last element of a path ending in a separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

class TreeCopier
{
public:
    TreeCopier(const TreeCopyOptions& options, TreeCopyResult& result) : m_options(options), m_result(result)
    {
    }

    void copyFolder(const fs::path& from, const fs::path& to)
    {
        std::error_code ec;
        std::vector<fs::directory_entry> entries;
        fs::directory_iterator it(from, ec);
        if (ec) return fail();
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) {
                fail();
                break;
            }
            entries.push_back(*it);
        }
        // A fixed order, so that a run that stops at an error stops at the same file every time.
        std::sort(
            entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
        bool folderMade = fs::is_directory(to, ec);
        for (const fs::directory_entry& entry : entries) {
            if (m_stopped) return;
            const fs::path name = entry.path().filename();
            if (!m_options.includeHidden && hiddenName(name)) continue;
            std::error_code sec;
            const fs::file_status own = entry.symlink_status(sec);
            if (sec) {
                fail();
                continue;
            }
            if (fs::is_directory(own)) {
                if (m_options.subfolders) copyFolder(entry.path(), to / name);
                continue;
            }
            const fs::file_status target = entry.status(sec);
            if (fs::is_directory(target)) continue; // a link to a folder is not followed
            if (sec || !fs::is_regular_file(target)) {
                fail();
                continue;
            }
            copyFile(entry.path(), to, name, folderMade);
        }
    }

private:
    void fail()
    {
        ++m_result.failed;
        if (!m_options.continueOnError) m_stopped = true;
    }

    void copyFile(const fs::path& source, const fs::path& folder, const fs::path& name, bool& folderMade)
    {
        std::error_code ec;
        const fs::path copy = folder / name;
        const fs::file_time_type sourceTime = fs::last_write_time(source, ec);
        if (ec) return fail();
        if (m_options.onlyNewer) {
            std::error_code cec;
            const fs::file_time_type copyTime = fs::last_write_time(copy, cec);
            if (!cec && fs::is_regular_file(copy, cec) && copyTime >= sourceTime) {
                ++m_result.unchanged;
                return;
            }
        }
        if (!folderMade) {
            fs::create_directories(folder, ec);
            if (ec) return fail();
            folderMade = true;
        }
        if (!fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec) || ec) return fail();
        fs::last_write_time(copy, sourceTime, ec);
        ++m_result.copied;
    }

    const TreeCopyOptions& m_options;
    TreeCopyResult& m_result;
    bool m_stopped = false;
};

} // namespace

bool isWithinFolder(const QString& path, const QString& folder)
{
    std::error_code ec;
    const fs::path inner = fs::weakly_canonical(hostFsPath(path), ec);
    if (ec) return false;
    const fs::path outer = fs::weakly_canonical(hostFsPath(folder), ec);
    return !ec && isWithin(inner, outer);
}

TreeCopyResult copyFolderTree(const QString& from, const QString& to, const TreeCopyOptions& options)
{
    TreeCopyResult result;
    std::error_code ec;
    const fs::path source = fs::weakly_canonical(hostFsPath(from), ec);
    result.sourceFound = !ec && source.is_absolute() && fs::is_directory(source, ec);
    if (!result.sourceFound) return result;
    // Compared as resolved paths, so that no link or ".." hides a copy inside its own source.
    const fs::path target = fs::weakly_canonical(hostFsPath(to), ec);
    if (ec || !target.is_absolute() || isWithin(target, source)) {
        result.failed = 1;
        return result;
    }
    fs::create_directories(target, ec);
    if (ec || !fs::is_directory(target, ec)) {
        result.failed = 1;
        return result;
    }
    TreeCopier(options, result).copyFolder(source, target);
    return result;
}

long long freeSpace(const QString& path)
{
    std::error_code ec;
    auto info = std::filesystem::space(std::filesystem::path(native(path).toStdString()), ec);
    if (ec) return -1;
    return static_cast<long long>(info.available);
}

} // namespace platform
