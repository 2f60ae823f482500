#pragma once
// A real proftpd (Debian proftpd-core) on 127.0.0.1 for the tests. Each server has a folder of its
// own: configuration, file of virtual accounts (one account, its login folder the store's root),
// scoreboard, pid file and quota tables. It runs in the foreground on a free port as the test's
// own user, logs to its standard error and is stopped by its process, which ends its sessions too.
// Under root the account is nobody's (group nogroup) and the store's root with all it holds is
// given to that user when the server starts, so the files' modes, HideNoAccess and IgnoreHidden
// bind the account as on a region's server; otherwise the account is the test's own user. Passive
// mode is refused: the store is reached in active mode.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

struct ProftpdOptions
{
    // Directives appended to the configuration (<Directory>, <Limit> ...); "%ROOT%" stands for the
    // store's root as the server sees it.
    QString directives;
    // A hard limit on the bytes the account may upload (mod_quotatab), 0 for none.
    qint64 uploadQuota = 0;
};

class ProftpdServer
{
public:
    // The server program, or empty when proftpd-core is not installed.
    static QString program();

    ProftpdServer() = default;
    ~ProftpdServer();
    ProftpdServer(const ProftpdServer&) = delete;
    ProftpdServer& operator=(const ProftpdServer&) = delete;

    // Starts a server whose one account logs in to `root`; true once it accepts connections. Files
    // put into the store later keep the test's own user.
    bool start(const QString& root, const QString& user, const QString& password,
               const ProftpdOptions& options = {});
    int port() const { return m_port; }
    bool running() const;
    // Ends the server by its process, with every session it runs.
    void stop();
    // What the server logged.
    QString log();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_log;
    int m_port = 0;
};

} // namespace testsupport
