#pragma once
// FTP and HTTP on libcurl, in place of the system's internet library.
//  - FtpSession: one logged-in connection to an FTP server for a run of transfers, in active mode
//    (the server connects back, as the store expects), binary, paths relative to the login folder
//    sent as one command each, no folder ever created. A refused command keeps the connection, so a
//    server that takes one connection per address is never asked for a second login; a login
//    answered 421 (too many connections) is tried again after growing pauses, in one series a
//    session: once it runs out, every later request fails at once. A download is a RETR alone: no
//    SIZE goes before it, since some servers refuse SIZE of files they serve; it is whole only
//    where its length is what the server says of the file (the 150 reply, else SIZE or MLST). A
//    download answered 550 makes a file missing only when the server says so of the name itself
//    (MLST, SIZE or MDTM answered 550) where the same command finds a file that is there; a
//    listing never proves that a name is missing. An upload goes to a unique temporary name in the
//    target's folder and is renamed over the target, so the target is never half written, and
//    only once the size the server gives of the temporary (SIZE or MLST), if it gives one, is the
//    bytes sent; the target is deleted only for a server that will not rename over it, once the
//    whole temporary is known to be there.
//  - httpGet: one page, with the agent name, redirects and proxy of the environment, timeouts.
// Passwords are handed to libcurl only; nothing here logs or shows them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

enum class NetStatus {
    Ok = 0,
    NotFound = 1,     // the remote file does not exist: the server says so of its name
    MaybeMissing = 2, // a download answered 550 where nothing told whether the file is there
    NameTaken = 3,    // a new file's name holds a file, or the server would not say it holds none
    Failed = -1,      // any other failure: connection, login, refused or broken transfer
    TimedOut = -2,    // the server stopped answering within the time limits
    LoginDenied = -3
};

struct NetTimeouts
{
    int connectMs = 15000; // to set up a connection (and the server's data connection)
    int stallMs = 30000;   // a transfer that moves no byte for this long is broken off
    int totalMs = 120000;  // one whole request
};

// The FTP port: 21, unless the environment gives LV41_FTP_PORT (tests, unusual deployments).
int ftpPort();

class FtpSession
{
public:
    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    void setTimeouts(const NetTimeouts& t) { m_timeouts = t; }

    // Connects and logs in: NetStatus::Ok, NetStatus::LoginDenied or NetStatus::Failed. `host` must be a host
    // name or an address (letters, digits, "." and "-"); user and password must hold no control character.
    [[nodiscard]] NetStatus open(const QString& host, const QString& user, const QString& password,
                                 int port = ftpPort());
    // False also once a login of the session was refused through a whole series of pauses: every
    // request after it fails at once.
    bool isOpen() const { return m_open && !m_loginGivenUp; }
    void close();

    // Downloads a file: NetStatus::Ok with its bytes, when their number is what the server says of the
    // file wherever it says anything; `lengthTold` is set when it said something, so that a caller
    // can judge a download that only the closing reply vouches for. A download of any other length
    // gives NetStatus::Failed. A download answered 550 gives NetStatus::NotFound when
    // a question answers 550 of the name and finds a file that the folder's listing names; NetStatus::Failed
    // when a question finds the name or the listing names it (the file is there and refused);
    // NetStatus::MaybeMissing when nothing tells (an empty folder, one that may not be listed). Any other
    // failure gives NetStatus::Failed or NetStatus::TimedOut.
    [[nodiscard]] NetStatus get(const QString& remotePath, QByteArray& bytes, bool* lengthTold = nullptr);
    // Stores the bytes at the path through a temporary name in the same folder and a rename. Every
    // upload counts as whole only where the size that the server gives of it (SIZE, else MLST) is
    // the bytes sent, or where it gives none; a short one never takes a file's place. When the
    // server accepts the temporary as the source of a rename, refuses the target and tells the
    // temporary's size, the target is deleted and the rename made again; when that is refused too,
    // the bytes are uploaded under the target's own name while the name is still free (a short
    // one deleted again, `cutFile` naming the path when that DELE fails). NetStatus::Ok, or a
    // failure: the target is untouched and the temporary deleted again, except when the target
    // was deleted and the bytes could not take its place: the temporary then stays, its path in
    // `keptTemporary`, and the result is NetStatus::NameTaken when another file took the name
    // meanwhile.
    [[nodiscard]] NetStatus put(const QString& remotePath, const QByteArray& bytes,
                                QString* keptTemporary = nullptr, QString* cutFile = nullptr);
    // Stores the bytes under a path that holds no file. The temporary goes up beside it first and
    // serves as the file that is there: only when a command finds the temporary and answers 550 of
    // the target, and none finds the target, is the temporary renamed to the target; a server that
    // renames nothing there gets the bytes under the target's name directly, once the same
    // questions find the name still free. Uploads are whole as for put. A refused upload is never
    // followed by a DELE of the target; one that the server took and that broke or arrived short
    // is deleted again, and when that DELE fails `cutFile` names the target, which may hold a cut
    // file. NetStatus::Ok; NetStatus::NameTaken when
    // the target is there or nothing told, the server then holding nothing of this call; else the
    // failure of an upload, with the temporary deleted again.
    [[nodiscard]] NetStatus create(const QString& remotePath, const QByteArray& bytes,
                                   QString* cutFile = nullptr);
    // The names in a remote folder ("" is the login folder): NetStatus::Ok or a failure.
    [[nodiscard]] NetStatus list(const QString& remoteFolder, QStringList& names);
    // Sends raw commands one after another ("DELE a/b"), each also after a refusal of the one
    // before; NetStatus::Ok when every one was accepted.
    [[nodiscard]] NetStatus commands(const QStringList& lines);

    // A remote path as the store names it: components of letters, digits, "-", "_" and "." (not
    // "." or ".."), separated by "/", not beginning with "/".
    static bool isSafeRemotePath(const QString& path);

private:
    enum RenameResult { Renamed, SourceRefused, TargetRefused, RenameBroken };
    struct NameAnswers
    {
        bool there = false;   // a question found the file
        bool broken = false;  // the connection broke off
        QStringList notThere; // the questions answered 550 of the name
    };
    struct Reply
    {
        long code = 0;   // the server's reply code, 0 when none came
        QByteArray text; // every line of the reply
    };
    struct Asked
    {
        int curlCode = 0;
        QList<Reply> replies; // one a command, when curlCode is CURLE_OK
        bool answered() const { return curlCode == 0; }
        long code(qsizetype i) const { return i < replies.size() ? replies[i].code : 0; }
    };

    // One request; a login answered 421 is tried again after growing pauses, `restart` run before
    // each new try, once a session: when the pauses run out, the session gives up. The server's
    // replies stay in the session's reply buffer.
    [[nodiscard]] NetStatus perform(const QString& path, const std::function<void()>& restart = {});
    // `taken`: the server opened the transfer (125 or 150), so the name may hold what arrived.
    [[nodiscard]] NetStatus upload(const QString& remotePath, const QByteArray& bytes, bool* taken = nullptr);
    struct Arrival
    {
        NetStatus status = NetStatus::Failed;
        bool sizeTold = false; // the server gave the size of what it holds, and it is the bytes sent
        bool left = false;     // the name may hold what arrived, which is not whole
    };
    // An upload and, when the server answered it as whole, its size on the server.
    Arrival uploadWhole(const QString& remotePath, const QByteArray& bytes);
    // Deletes what arrived of a failed upload under the path; when the DELE fails, `cutFile` names it.
    void removeArrived(const Arrival& arrival, const QString& remotePath, QString* cutFile);
    RenameResult rename(const QString& from, const QString& to);
    // The file's size by SIZE, else by MLST's size fact; -1 when neither gives one; `broken`: the
    // connection broke off.
    qint64 sizeOnServer(const QString& remotePath, bool* broken = nullptr);
    // The questions that speak of one name (MLST, SIZE, MDTM) and what each said of it.
    NameAnswers askOfName(const QString& remotePath);
    // True when one of the questions finds a file that is there.
    bool findsFile(const QStringList& questions, const QString& knownFile);
    // NetStatus::Ok when the questions answer 550 of the name and find the temporary beside it;
    // NetStatus::NameTaken when not; NetStatus::Failed when the connection broke off.
    [[nodiscard]] NetStatus nameIsFree(const QString& remotePath, const QString& temporary);
    // An upload to a new temporary name beside the path, deleted again unless it arrived whole.
    [[nodiscard]] Arrival uploadTemporary(const QString& remotePath, const QByteArray& bytes,
                                          QString& temporary);
    // Sends the commands one after another in one request, each also after a refusal of the one
    // before, and keeps every reply.
    Asked ask(const QStringList& commands);
    // True when `length` is what the server says of the file wherever it says anything: the reply
    // that opened its transfer (`transfer`, the replies of the download), else SIZE, else MLST's
    // size fact. `told` is set when one said something; a connection that broke off gives false.
    bool lengthMatches(const QString& remotePath, qint64 length, const QByteArray& transfer, bool& told);
    static QList<Reply> repliesOf(const QByteArray& text);
    // The last request made a new connection whose greeting or login was answered 421.
    bool refusedAtLogin() const;
    QByteArray url(const QString& path) const;
    void resetOptions();

    struct Impl;
    std::unique_ptr<Impl> d;
    NetTimeouts m_timeouts;
    bool m_open = false;
    bool m_loginGivenUp = false;
};

struct HttpOptions
{
    QString agent = QStringLiteral("MyApp");
    NetTimeouts timeouts{10000, 20000, 60000};
};

// Gets an http or https address: NetStatus::Ok with the body when the server answered with a status
// below 400; NetStatus::Failed (with the status in `status` when one came) or NetStatus::TimedOut otherwise.
[[nodiscard]] NetStatus httpGet(const QString& address, QByteArray& body, const HttpOptions& options = {},
                                long* status = nullptr);

} // namespace platform
