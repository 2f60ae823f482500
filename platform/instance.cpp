/*
 * Holds a lock file open and locked for the guard's lifetime. acquire() checks the name and folder
 * before opening the file, and hands the descriptor to a guard only once locked. The destructor
 * closes it, which releases the lock but leaves the file.
 */
#include "platform/instance.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
bool privateFolder(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) return false;
    // An existing entry passes mkdir, so it is checked here: lstat rejects a symbolic link, and
    // mode 0750 fails as 0750 & 0077 is 0050.
    struct stat st;
    return ::lstat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 0077) == 0;
}
} // namespace

QString InstanceGuard::runtimeFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir(xdg).exists()) return xdg + QStringLiteral("/lv41");
    return QStringLiteral("/tmp/lv41-%1").arg(::geteuid());
}

InstanceGuard::Result InstanceGuard::acquire(const QString& program, std::unique_ptr<InstanceGuard>& guard)
{
    // Dropped first, since a lock still held by the caller's old guard would give AlreadyRunning.
    guard.reset();
    const QString folder = runtimeFolder();
    if (!isSafeComponent(program) || !privateFolder(folder)) return Unavailable;
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + program + QStringLiteral(".lock"));
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may change errno.
        int e = errno;
        ::close(fd);
        return e == EWOULDBLOCK ? AlreadyRunning : Unavailable;
    }
    guard.reset(new InstanceGuard(fd));
    return Acquired;
}

InstanceGuard::~InstanceGuard()
{
    if (m_fd >= 0) ::close(m_fd);
}

} // namespace platform
