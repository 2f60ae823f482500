#include "tests/support/proftpd_server.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtEndian>

#include <arpa/inet.h>
#include <crypt.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Binds a socket to a port of 127.0.0.1: true when that worked.
bool bindsLoopback(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto* a = reinterpret_cast<sockaddr*>(&address);
    const bool done = ::bind(s, a, sizeof address) == 0;
    ::close(s);
    return done;
}

// True when a socket listens on the port of 127.0.0.1. Read from the kernel's table, so that no
// connection takes a session of a server that allows one per host.
bool listensOnLoopback(int port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly)) return false;
    // "sl local_address rem_address st ...": the address and port in hex, state 0A for listening.
    const QByteArray local =
        QByteArray("0100007F:") + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[1] == local && fields[3] == "0A") return true;
    }
    return false;
}

// A port that nothing listens on, the one below it free too: the server connects back for active
// transfers from the port below its own.
int freePortPair()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int port = 20000 + int(QRandomGenerator::global()->bounded(40000));
        if (bindsLoopback(port) && bindsLoopback(port - 1)) return port;
    }
    return 0;
}

QByteArray passwordHash(const QString& password)
{
    static const char kSaltChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789./";
    QByteArray setting("$6$");
    for (int i = 0; i < 16; ++i)
        setting += kSaltChars[QRandomGenerator::global()->bounded(64)];
    crypt_data data{};
    const char* hash = crypt_r(password.toUtf8().constData(), setting.constData(), &data);
    return hash && hash[0] == '$' ? QByteArray(hash) : QByteArray();
}

bool writePrivate(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The server refuses account files that others may read.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.write(bytes) == bytes.size();
}

// The tables of mod_quotatab_file: a magic number, then packed records of the account's name (81
// bytes), the quota kind (20: one user), for the session or not, the limit kind (1: hard), three
// byte counts as doubles (upload, download, both) and three file counts.
QByteArray quotaName(const QString& user)
{
    QByteArray name = user.toUtf8().left(80);
    name.resize(81, '\0');
    return name;
}

template <typename T> void append(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

QByteArray quotaLimitTable(const QString& user, qint64 uploadBytes)
{
    QByteArray t;
    append<quint32>(t, 0x7626);
    t += quotaName(user);
    append<quint32>(t, 20);
    t += char(0);
    append<quint32>(t, 1);
    for (double bytes : {double(uploadBytes), -1.0, -1.0})
        append<double>(t, bytes);
    for (int i = 0; i < 3; ++i)
        append<quint32>(t, 0);
    return t;
}

QByteArray quotaTallyTable(const QString& user)
{
    QByteArray t;
    append<quint32>(t, 0x7644);
    t += quotaName(user);
    append<quint32>(t, 20);
    for (int i = 0; i < 3; ++i)
        append<double>(t, 0.0);
    for (int i = 0; i < 3; ++i)
        append<quint32>(t, 0);
    return t;
}

// Gives a folder and everything in it to a user and group; true when every change was made.
bool chownTree(const QString& root, uid_t user, gid_t group)
{
    if (::lchown(QFile::encodeName(root).constData(), user, group) != 0) return false;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (::lchown(QFile::encodeName(it.next()).constData(), user, group) != 0) return false;
    return true;
}

} // namespace

QString ProftpdServer::program()
{
    const QString debian = QStringLiteral("/usr/sbin/proftpd");
    if (QFileInfo(debian).isExecutable()) return debian;
    return QStandardPaths::findExecutable(QStringLiteral("proftpd"));
}

ProftpdServer::~ProftpdServer()
{
    stop();
}

bool ProftpdServer::start(const QString& root, const QString& user, const QString& password,
                          const ProftpdOptions& options)
{
    stop();
    m_log.clear();
    const QString server = program();
    const QString home = QFileInfo(root).canonicalFilePath();
    const passwd* self = getpwuid(getuid());
    const group* selfGroup = getgrgid(getgid());
    if (server.isEmpty() || home.isEmpty() || !self || !selfGroup) return false;
    // Under root the account is an unprivileged user's, as on a region's server: root's view would
    // see through every hidden or unreadable file. The store then belongs to that user.
    uid_t accountUser = getuid();
    gid_t accountGroup = getgid();
    QByteArray accountGroupName(selfGroup->gr_name);
    if (getuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        const group* nogroup = getgrnam("nogroup");
        if (!nobody || !nogroup || !chownTree(home, nobody->pw_uid, nogroup->gr_gid)) return false;
        accountUser = nobody->pw_uid;
        accountGroup = nogroup->gr_gid;
        accountGroupName = nogroup->gr_name;
    }
    m_folder = std::make_unique<QTemporaryDir>();
    const QString folder = QFileInfo(m_folder->path()).canonicalFilePath();
    const QByteArray hash = passwordHash(password);
    m_port = freePortPair();
    if (!m_folder->isValid() || hash.isEmpty() || m_port == 0) return false;

    // Otherwise the account is the test's own user, so the server needs no right it does not have.
    const QByteArray account = user.toUtf8() + ':' + hash + ':' + QByteArray::number(accountUser) + ':' +
                               QByteArray::number(accountGroup) + "::" + home.toUtf8() + ":/bin/false\n";
    const QByteArray groupLine =
        accountGroupName + ":x:" + QByteArray::number(accountGroup) + ":" + user.toUtf8() + "\n";
    if (!writePrivate(folder + QStringLiteral("/passwd"), account) ||
        !writePrivate(folder + QStringLiteral("/group"), groupLine))
        return false;

    QStringList config{
        QString::fromUtf8(R"(ServerName "store"
ServerType standalone
Port %1
DefaultAddress 127.0.0.1
SocketBindTight on
UseIPv6 off
User %2
Group %3
PidFile %4/proftpd.pid
ScoreboardFile %4/proftpd.scoreboard
DelayEngine off
ControlsEngine off
WtmpLog off
UseReverseDNS off
TransferLog none
AuthOrder mod_auth_file.c
AuthUserFile %4/passwd
AuthGroupFile %4/group
RequireValidShell off
AllowOverwrite on
Umask 022
<Limit PASV EPSV>
  DenyAll
</Limit>)")
            .arg(m_port)
            .arg(QString::fromLocal8Bit(self->pw_name), QString::fromLocal8Bit(selfGroup->gr_name), folder)};
    if (options.uploadQuota > 0) {
        const QString limits = folder + QStringLiteral("/quota.limit");
        const QString tally = folder + QStringLiteral("/quota.tally");
        if (!writePrivate(limits, quotaLimitTable(user, options.uploadQuota)) ||
            !writePrivate(tally, quotaTallyTable(user)))
            return false;
        config << QStringLiteral("ModulePath /usr/lib/proftpd") << QStringLiteral("LoadModule mod_quotatab.c")
               << QStringLiteral("LoadModule mod_quotatab_file.c") << QStringLiteral("QuotaEngine on")
               << QStringLiteral("QuotaLimitTable file:") + limits
               << QStringLiteral("QuotaTallyTable file:") + tally;
    }
    config << QString(options.directives).replace(QStringLiteral("%ROOT%"), home);
    const QString configFile = folder + QStringLiteral("/proftpd.conf");
    if (!writePrivate(configFile, config.join(QLatin1Char('\n')).toUtf8() + '\n')) return false;

    m_process = std::make_unique<QProcess>();
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setReadChannel(QProcess::StandardError);
    m_process->start(server, {QStringLiteral("--nodaemon"), QStringLiteral("--config"), configFile});
    if (!m_process->waitForStarted(30000)) return false;
    while (!m_log.contains("mode STARTUP")) {
        if (m_process->state() != QProcess::Running || !m_process->waitForReadyRead(30000)) return false;
        m_log += m_process->readAllStandardError();
    }
    // It logs its start just before it listens. A connection to see that would hold a session of
    // its own for a moment, which a server allowing one per host counts against the test.
    for (int attempt = 0; !listensOnLoopback(m_port); ++attempt)
        if (attempt == 2000 || m_process->waitForFinished(5)) return false;
    return true;
}

bool ProftpdServer::running() const
{
    return m_process && m_process->state() == QProcess::Running;
}

void ProftpdServer::stop()
{
    if (!m_process) return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(10000)) {
            m_process->kill();
            m_process->waitForFinished(10000);
        }
    }
    m_log += m_process->readAllStandardError();
    m_process.reset();
}

QString ProftpdServer::log()
{
    if (m_process) m_log += m_process->readAllStandardError();
    return QString::fromUtf8(m_log);
}

} // namespace testsupport
