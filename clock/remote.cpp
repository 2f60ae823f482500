#include "clock/remote.h"

#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/windows.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace tokei {

namespace {
// Deletes a refused entry unread (a folder is left alone) and writes the refusal; an entry that
// stays is written once per run.
void refuse(const QString& path, const struct stat& st, const char* why, RemoteRefusals* refusals)
{
    const bool stays = S_ISDIR(st.st_mode) || !platform::removeFile(path);
    if (stays && refusals) {
        const QString key = path + QLatin1Char('\n') + QLatin1String(why);
        if (refusals->written.contains(key)) return;
        refusals->written.insert(key);
    }
    std::fprintf(stderr, "lv41tokei: remote command file %s refused: %s\n",
                 QFile::encodeName(path).constData(), why);
}

bool sameState(const struct stat& a, const struct stat& b)
{
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ino == b.st_ino;
}

// Why the file may not be obeyed; nullptr when it may.
const char* refusal(const struct stat& st)
{
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    const long owner = remoteOwnerUid();
    if (owner < 0) return "LV41_REMOTE_OWNER names no account";
    if (long(st.st_uid) != owner) return "owned by another account";
    if (st.st_mode & S_IWOTH) return "writable by others";
    return nullptr;
}
} // namespace

QString remoteCommandFile(int terminal)
{
    return QStringLiteral("\\WDORVAGYO\\KIDOU41\\CLWIN_%1.txt").arg(terminal);
}

long remoteOwnerUid()
{
    const QByteArray named = qgetenv("LV41_REMOTE_OWNER").trimmed();
    if (named.isEmpty()) return long(geteuid());
    bool digits = true;
    for (char c : named)
        digits = digits && c >= '0' && c <= '9';
    if (digits) return named.toLong();
    const passwd* pw = getpwnam(named.constData());
    return pw ? long(pw->pw_uid) : -1;
}

void ClearRemoteCommands(int terminal)
{
    const QString path = platform::resolvePath(remoteCommandFile(terminal));
    // Commands left behind are read again at the next look.
    if (!path.isEmpty()) std::ignore = platform::removeFile(path);
}

bool ProcessRemoteCommands(int terminal, bool& shutdownRequested, RemoteRefusals* refusals)
{
    const QString path = platform::resolvePath(remoteCommandFile(terminal));
    const QByteArray native = QFile::encodeName(path);
    struct stat before
    {
    };
    if (path.isEmpty() || lstat(native.constData(), &before) != 0) return false;
    if (const char* why = refusal(before)) {
        refuse(path, before, why, refusals);
        return false;
    }
    // A file still being written is read at a later tick, whole.
    platform::Clock::current().waitOneSecond();
    const int fd = open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat now
    {
    };
    if (fstat(fd, &now) != 0 || !sameState(before, now)) {
        close(fd);
        return false;
    }
    if (const char* why = refusal(now)) {
        close(fd);
        refuse(path, now, why, refusals);
        return false;
    }
    QByteArray bytes;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    close(fd);
    // The commands are read; a file left behind is read again at the next look.
    std::ignore = platform::removeFile(path);

    for (const QString& line : platform::splitLines(platform::decodeText(bytes))) {
        const QStringList fields = platform::splitCommaText(line);
        if (fields.isEmpty()) continue;
        if (fields[0] == QLatin1String("SDWN"))
            shutdownRequested = true;
        else if (fields.size() >= 3)
            // A window that stays open is left to the user; the command was carried out.
            std::ignore = platform::closeWindowByCaption(fields[2]);
    }
    return true;
}

} // namespace tokei
