#include "foundation/lock/lock_file.h"

#include "foundation/log/operation_log.h"
#include "foundation/session.h"
#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace foundation {

namespace {

constexpr int kMaxWaitCount = 30;
const QString kLockFolder = QStringLiteral("\\WDORVAGYO\\HAITA41");

// A lock this process holds: the open file keeps the flock, so local programs exclude each other
// and a lock left by a program that died passes again once its descriptor is gone.
struct HeldLock
{
    int fd = -1;
    int owner = 0;
    int count = 0;
    QString path;
};

QHash<QString, HeldLock>& heldLocks()
{
    static QHash<QString, HeldLock> table;
    return table;
}

// Touches the files of the locks this process holds, from a thread of its own, so that a
// window thread busy with a long run keeps its locks alive.
class Toucher
{
public:
    ~Toucher()
    {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

    void add(int fd)
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_fds.push_back(fd);
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }

    // Before the descriptor is closed, so the thread never touches a number used again.
    void remove(int fd)
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_fds.erase(std::remove(m_fds.begin(), m_fds.end(), fd), m_fds.end());
    }

    bool passNow()
    {
        std::unique_lock<std::mutex> l(m_mutex);
        if (!m_thread.joinable()) return false;
        const unsigned long target = m_passes + 1;
        m_kick = true;
        m_wake.notify_all();
        m_done.wait(l, [&] { return m_passes >= target || m_stop; });
        return true;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> l(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(l, std::chrono::seconds(kLockTouchSeconds), [this] { return m_stop || m_kick; });
            if (m_stop) break;
            m_kick = false;
            for (int fd : m_fds)
                ::futimens(fd, nullptr); // the file server's time on a network share
            ++m_passes;
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<int> m_fds;
    std::thread m_thread;
    unsigned long m_passes = 0;
    bool m_kick = false;
    bool m_stop = false;
};

Toucher& toucher()
{
    static Toucher instance;
    return instance;
}

QString tableKey(const QString& name)
{
    return name.toLower();
}

bool validLockName(const QString& name)
{
    if (name.isEmpty() || name.size() > 64) return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                        u == '_' || u == '-';
        if (!ok) return false;
    }
    return true;
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// The descriptor still names the file at `path` (it was not released and recreated meanwhile).
bool sameFile(int fd, const QString& path)
{
    struct stat a, b;
    if (::fstat(fd, &a) != 0 || ::stat(native(path).constData(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The owner line, written in place: the flock belongs to this inode, so the file must not be
// replaced by a new one. The new text is written before the file is cut, so it is never empty.
bool writeOwner(int fd, int owner)
{
    const QByteArray text = QByteArray::number(owner) + "\r\n";
    if (::pwrite(fd, text.constData(), size_t(text.size()), 0) != text.size()) return false;
    return ::ftruncate(fd, text.size()) == 0;
}

enum class Probe { Taken, Busy, Retry, Failed };

// Reads the file's content (a lock file is one short line).
bool readContent(int fd, QByteArray& content)
{
    char buffer[4096];
    ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    if (n < 0) return false;
    content = QByteArray(buffer, int(n));
    return true;
}

qint64 nanoseconds(const struct timespec& t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The file server's clock: the modification time of a stamp file written in the lock folder,
// deleted again so the folder holds only lock files.
std::optional<qint64> serverTime(const QString& folder)
{
    const QByteArray stamp =
        native(folder + QStringLiteral("/stamp") + QString::number(::getpid()) + QStringLiteral(".tmp"));
    const int fd = ::open(stamp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return std::nullopt;
    struct stat st;
    const bool ok = ::write(fd, "0", 1) == 1 && ::fstat(fd, &st) == 0;
    ::close(fd);
    ::unlink(stamp.constData());
    if (!ok) return std::nullopt;
    return nanoseconds(st.st_mtim);
}

// The open lock file was last touched ten minutes or more before the server's present time.
bool untouchedTooLong(int fd, const QString& folder, qint64& judgedTime)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    judgedTime = nanoseconds(st.st_mtim);
    const std::optional<qint64> now = serverTime(folder);
    return now && *now - judgedTime >= qint64(kLockStaleSeconds) * 1000000000;
}

// Moves a stale lock file out of the way so it can be taken as a free lock. `fd` is the file as
// judged, with `content` and modification time `judgedTime`. True when the path is free to try
// again; false when the file turned out live and stays where it was.
bool removeStale(const QString& path, int fd, const QByteArray& content, qint64 judgedTime, int fileOwner)
{
    // A live program of this PC (or, on shares that pass flocks on, of any PC) still holds it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
    const QFileInfo info(path);
    const QByteArray aside =
        native(info.path() + QStringLiteral("/stale") + QString::number(::getpid()) + QStringLiteral(".tmp"));
    const QByteArray file = native(path);
    if (::rename(file.constData(), aside.constData()) != 0) return errno == ENOENT; // gone: try again
    struct stat moved, judged;
    QByteArray now;
    const bool same = ::stat(aside.constData(), &moved) == 0 && ::fstat(fd, &judged) == 0 &&
                      moved.st_dev == judged.st_dev && moved.st_ino == judged.st_ino;
    const bool unchanged =
        same && nanoseconds(judged.st_mtim) == judgedTime && readContent(fd, now) && now == content;
    if (!unchanged) {
        // Another taker's new file, or the holder touched it meanwhile: put it back as it was.
        if (::link(aside.constData(), file.constData()) == 0 || errno == EEXIST) ::unlink(aside.constData());
        return !same;
    }
    ::unlink(aside.constData());
    WriteOperationLog(6, QStringLiteral("901"), QStringLiteral("901"), QStringLiteral("排他解除"),
                      QStringLiteral("端末%1の排他ファイル %2 は10分以上更新されていないため、引き継ぎました")
                          .arg(fileOwner)
                          .arg(info.fileName()));
    return true;
}

// One test of the lock file. Taken: `fd` holds the file and its flock, the owner line is written.
// Whoever takes the file (created, found empty, or found naming this owner) must hold its flock
// and find it still at the path with the content it judged: a taker that lost the race for the
// flock could otherwise get it later, after the winner released (deleted) the file, and write
// into a file nobody sees. Busy sets `holder` to the terminal the file names.
Probe probe(const QString& path, int owner, int& fd, std::optional<int>& holder)
{
    const QByteArray file = native(path);
    QByteArray content; // what the decision rests on; a new file is empty
    fd = ::open(file.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    const bool created = fd >= 0;
    if (!created) {
        if (errno != EEXIST) return Probe::Failed;
        fd = ::open(file.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return errno == ENOENT ? Probe::Retry : Probe::Failed;
    }
    auto drop = [&fd](Probe p) {
        ::close(fd);
        fd = -1;
        return p;
    };

    if (!created) {
        if (!readContent(fd, content)) return drop(Probe::Failed);
        if (!content.isEmpty()) {
            const QStringList lines = platform::splitLines(platform::decodeCp932(content));
            const int fileOwner = lines.isEmpty() ? 0 : platform::cAtoi(lines.first());
            if (fileOwner != owner) {
                qint64 judgedTime = 0;
                if (untouchedTooLong(fd, QFileInfo(path).path(), judgedTime) &&
                    removeStale(path, fd, content, judgedTime, fileOwner))
                    return drop(Probe::Retry);
                holder = fileOwner;
                return drop(Probe::Busy);
            }
        }
    }
    // Free (new or empty) or this terminal's: it passes unless a live process holds its flock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return drop(Probe::Busy);
    if (!sameFile(fd, path)) return drop(Probe::Retry); // released (and perhaps taken again) while we looked
    QByteArray now;
    if (!readContent(fd, now)) return drop(Probe::Failed);
    if (now != content) return drop(Probe::Retry);
    if (!writeOwner(fd, owner)) {
        if (created) ::unlink(file.constData());
        return drop(Probe::Failed);
    }
    return Probe::Taken;
}

void showWaiting(bool shown)
{
    if (session().lockWaitingMark) session().lockWaitingMark(shown);
}

LockResult acquire(const QString& name, int owner, std::optional<int>& holder)
{
    holder.reset();
    QHash<QString, HeldLock>& table = heldLocks();
    const QString key = tableKey(name);

    if (!table.contains(key)) {
        const QString folder = platform::resolvePath(kLockFolder);
        if (folder.isEmpty() || !platform::makeFolders(folder)) return LockResult::NotObtained;
    }

    int waitCount = session().system.lockWaitCount;
    if (waitCount > kMaxWaitCount) waitCount = kMaxWaitCount;

    LockResult result = LockResult::NotObtained;
    int attempts = 0;
    for (;;) {
        if (auto it = table.find(key); it != table.end()) {
            // Nested in this process: counted, the file goes at the last release.
            if (it->owner == owner) {
                ++it->count;
                result = LockResult::Held;
                break;
            }
            holder = it->owner;
        } else {
            // Resolved at each test: a file of the same name in another case is the same lock.
            const QString path =
                platform::resolvePath(kLockFolder + QLatin1Char('\\') + name + QStringLiteral("_H.txt"));
            int fd = -1;
            Probe p = path.isEmpty() ? Probe::Failed : Probe::Retry;
            holder.reset();
            for (int race = 0; race < 100 && p == Probe::Retry; ++race)
                p = probe(path, owner, fd, holder);
            if (p == Probe::Taken) {
                table.insert(key, HeldLock{fd, owner, 1, path});
                toucher().add(fd);
                result = LockResult::Held;
                break;
            }
            if (p == Probe::Failed) break;
        }
        platform::Clock::current().waitOneSecond();
        if (++attempts > waitCount) break;
        showWaiting(true);
    }
    showWaiting(false);
    if (result == LockResult::Held) holder.reset();
    return result;
}

void release(const QString& name, int owner)
{
    QHash<QString, HeldLock>& table = heldLocks();
    auto it = table.find(tableKey(name));
    if (it == table.end() || it->owner != owner) return; // never taken here by this owner: the file stays
    if (--it->count > 0) return;
    // Delete while still holding the flock, and only the file we hold.
    if (sameFile(it->fd, it->path)) ::unlink(native(it->path).constData());
    toucher().remove(it->fd);
    ::close(it->fd);
    table.erase(it);
}

// Serializes the running list's read-modify-write between the programs of this PC: an flock on
// a file of the terminal's own folder that nothing renames or deletes. The list itself is replaced
// by rename, so a lock on it would guard a file that is already gone.
class LocalListLock
{
public:
    explicit LocalListLock(const QString& path)
    {
        m_fd = ::open(native(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (m_fd < 0) return;
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
    ~LocalListLock()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    LocalListLock(const LocalListLock&) = delete;
    LocalListLock& operator=(const LocalListLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace

LockResult AcquireLockFile(const QString& name, int owner, int mode, std::optional<int>* holder)
{
    std::optional<int> kept;
    if (holder) holder->reset();
    if (!validLockName(name)) return LockResult::NotObtained;
    if (mode == 9) {
        release(name, owner);
        return LockResult::Released;
    }
    const LockResult result = acquire(name, owner, kept);
    if (holder) *holder = kept;
    return result;
}

bool TouchHeldLockFiles()
{
    return toucher().passNow();
}

LockHolder::LockHolder(const QString& name, int owner) : m_name(name), m_owner(owner)
{
    m_held = AcquireLockFile(m_name, m_owner, 1, &m_holder) == LockResult::Held;
}

LockHolder::~LockHolder()
{
    release();
}

void LockHolder::release()
{
    if (!m_held) return;
    std::ignore = AcquireLockFile(m_name, m_owner, 9); // a release always gives Released
    m_held = false;
}

RunningListUpdate UpdateRunningMenuList(int terminalNumber, int programNumber, int add)
{
    const QString folderName = QStringLiteral("\\WDORVAGYO\\KIDOU41");
    const QString folder = platform::resolvePath(folderName);
    const QString terminalText = QString::number(terminalNumber);
    // The suite's lock first, where the level asks for it, then this PC's; released in reverse.
    std::optional<LockHolder> lock;
    if (session().system.exclusiveLevel > 0) {
        lock.emplace(QStringLiteral("kidoumenu"), terminalNumber);
        if (!lock->held()) return RunningListUpdate::LockFailed;
    }
    const QString localFolderName = QStringLiteral("C:\\LV41TMP");
    const QString localFolder = platform::resolvePath(localFolderName);
    if (localFolder.isEmpty() || !platform::makeFolders(localFolder)) return RunningListUpdate::Failed;
    const QString localPath = platform::resolvePath(localFolderName + QStringLiteral("\\kidoumenu") +
                                                    terminalText + QStringLiteral(".lock"));
    const LocalListLock local(localPath);
    if (localPath.isEmpty() || !local.held()) return RunningListUpdate::Failed;
    if (folder.isEmpty() || !platform::makeFolders(folder)) return RunningListUpdate::Failed;
    const QString path = platform::resolvePath(folderName + QStringLiteral("\\kidoumenu") + terminalText +
                                               QStringLiteral(".txt"));
    if (path.isEmpty()) return RunningListUpdate::Failed;

    QStringList lines;
    const auto read = platform::readTextLines(path, lines);
    if (read != platform::TextStatus::Ok && read != platform::TextStatus::Missing)
        return RunningListUpdate::Failed; // never overwrite a list we could not read
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (platform::cAtoi(lines.at(i)) == programNumber) lines.removeAt(i);
    }
    if (add == 1) lines.append(QString::number(programNumber) + QLatin1Char(',') + session().runningTitle);
    return platform::writeTextLines(path, lines) == platform::TextStatus::Ok ? RunningListUpdate::Done
                                                                             : RunningListUpdate::Failed;
}

} // namespace foundation
