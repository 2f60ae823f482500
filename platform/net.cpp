#include "platform/net.h"

#include "platform/clock.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <curl/curl.h>

#include <cctype>
#include <iterator>
#include <mutex>
#include <tuple>

namespace platform {

namespace {

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t appendBytes(char* data, size_t size, size_t count, void* target)
{
    auto* bytes = static_cast<QByteArray*>(target);
    const size_t n = size * count;
    constexpr qsizetype kLimit = 64 * 1024 * 1024; // no store file or page is ever this large
    if (bytes->size() + qsizetype(n) > kLimit) return 0;
    bytes->append(data, qsizetype(n));
    return n;
}

struct ReadSource
{
    const QByteArray* bytes = nullptr;
    qsizetype at = 0;
};

size_t readBytes(char* buffer, size_t size, size_t count, void* source)
{
    auto* s = static_cast<ReadSource*>(source);
    const qsizetype n = std::min<qsizetype>(qsizetype(size * count), s->bytes->size() - s->at);
    if (n > 0) memcpy(buffer, s->bytes->constData() + s->at, size_t(n));
    s->at += n;
    return size_t(n);
}

bool hasControl(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    return false;
}

bool isHostName(const QString& host)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    return host.size() <= 253 && form.match(host).hasMatch();
}

NetStatus statusOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return NetStatus::Ok;
    case CURLE_OPERATION_TIMEDOUT:
        return NetStatus::TimedOut;
    case CURLE_LOGIN_DENIED:
        return NetStatus::LoginDenied;
    default:
        return NetStatus::Failed;
    }
}

void applyTimeouts(CURL* curl, const NetTimeouts& t)
{
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(t.connectMs));
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, long(t.connectMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(t.totalMs));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(std::max(1, t.stallMs / 1000)));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::max(1, t.stallMs / 1000)));
}

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString childOf(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

bool isFinalReplyLine(const QByteArray& line)
{
    return line.size() >= 3 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1])) &&
           std::isdigit(uchar(line[2])) && (line.size() == 3 || line[3] == ' ');
}

bool accepted(long code)
{
    return code > 0 && code < 400;
}

struct SList
{
    curl_slist* list = nullptr;
    explicit SList(const QStringList& lines)
    {
        for (const QString& l : lines)
            list = curl_slist_append(list, l.toUtf8().constData());
    }
    ~SList() { curl_slist_free_all(list); }
    SList(const SList&) = delete;
    SList& operator=(const SList&) = delete;
};

} // namespace

int ftpPort()
{
    bool ok = false;
    const int port = qEnvironmentVariable("LV41_FTP_PORT").toInt(&ok);
    return ok && port > 0 && port < 65536 ? port : 21;
}

struct FtpSession::Impl
{
    CURL* curl = nullptr;
    QByteArray host;
    QByteArray user;
    QByteArray password;
    int port = 21;
    QByteArray replies; // every reply line of the last request
    CURLcode code = CURLE_OK;
};

FtpSession::FtpSession() : d(std::make_unique<Impl>())
{
    globalInit();
}

FtpSession::~FtpSession()
{
    close();
}

bool FtpSession::isSafeRemotePath(const QString& path)
{
    if (path.isEmpty()) return false;
    static const QRegularExpression component(QStringLiteral("^[A-Za-z0-9._-]+$"));
    for (const QString& c : path.split(QLatin1Char('/'))) {
        if (c == QLatin1String(".") || c == QLatin1String("..") || !component.match(c).hasMatch())
            return false;
    }
    return true;
}

QByteArray FtpSession::url(const QString& path) const
{
    return "ftp://" + d->host + ':' + QByteArray::number(d->port) + '/' + path.toUtf8();
}

void FtpSession::resetOptions()
{
    CURL* c = d->curl;
    curl_easy_reset(c); // keeps the live connection
    curl_easy_setopt(c, CURLOPT_USERNAME, d->user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, d->password.constData());
    curl_easy_setopt(c, CURLOPT_FTPPORT, "-");                              // active mode
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPRT, 1L);                          // PORT when EPRT is refused
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD)); // one command per path
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    applyTimeouts(c, m_timeouts);
}

// The replies of a request in order, each with the lines of a multi-line reply.
QList<FtpSession::Reply> FtpSession::repliesOf(const QByteArray& text)
{
    QList<Reply> replies;
    QByteArray pending;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        pending += line + '\n';
        if (!isFinalReplyLine(line)) continue;
        replies << Reply{line.left(3).toLong(), pending};
        pending.clear();
    }
    return replies;
}

bool FtpSession::refusedAtLogin() const
{
    // A new connection whose greeting or login was answered 421 (too many connections) did nothing.
    long code = 0;
    long connects = 0;
    curl_easy_getinfo(d->curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_getinfo(d->curl, CURLINFO_NUM_CONNECTS, &connects);
    if (code != 421 || connects == 0) return false;
    for (const Reply& r : repliesOf(d->replies))
        if (r.code == 230) return false;
    return true;
}

NetStatus FtpSession::perform(const QString& path, const std::function<void()>& restart)
{
    // Once a series of pauses has not got a login, every further request of the session fails
    // at once: the server still counts a dead session, and every request would wait as long.
    if (m_loginGivenUp) {
        d->replies.clear();
        d->code = CURLE_COULDNT_CONNECT;
        return NetStatus::Failed;
    }
    const QByteArray address = url(path);
    curl_easy_setopt(d->curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(d->curl, CURLOPT_HEADERFUNCTION, appendBytes);
    curl_easy_setopt(d->curl, CURLOPT_HEADERDATA, &d->replies);
    // A server that lets a closed session's slot go a moment late refuses a new login meanwhile.
    static constexpr int kLoginPauses[] = {250, 500, 1000, 2000};
    for (size_t attempt = 0;; ++attempt) {
        d->replies.clear();
        d->code = curl_easy_perform(d->curl);
        if (d->code == CURLE_OK || !refusedAtLogin()) return statusOf(d->code);
        if (attempt == std::size(kLoginPauses)) {
            m_loginGivenUp = true;
            return statusOf(d->code);
        }
        Clock::current().waitMilliseconds(kLoginPauses[attempt]);
        if (restart) restart();
    }
}

NetStatus FtpSession::open(const QString& host, const QString& user, const QString& password, int port)
{
    close();
    if (!isHostName(host) || hasControl(user) || hasControl(password) || port <= 0 || port > 65535)
        return NetStatus::Failed;
    d->curl = curl_easy_init();
    if (!d->curl) return NetStatus::Failed;
    d->host = host.toUtf8();
    d->user = user.toUtf8();
    d->password = password.toUtf8();
    d->port = port;
    resetOptions();
    curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L); // log in, transfer nothing
    const NetStatus status = perform(QString());
    if (status != NetStatus::Ok) {
        close();
        return status;
    }
    m_open = true;
    return NetStatus::Ok;
}

void FtpSession::close()
{
    if (d->curl) curl_easy_cleanup(d->curl);
    d->curl = nullptr;
    d->password.fill('\0');
    d->password.clear();
    m_open = false;
    m_loginGivenUp = false;
}

NetStatus FtpSession::list(const QString& remoteFolder, QStringList& names)
{
    names.clear();
    if (!isOpen() || (!remoteFolder.isEmpty() && !isSafeRemotePath(remoteFolder))) return NetStatus::Failed;
    const QString path = remoteFolder.isEmpty() ? QString() : remoteFolder + QLatin1Char('/');
    // Names only first; some servers refuse that for an empty folder but give a full listing.
    for (const bool namesOnly : {true, false}) {
        QByteArray bytes;
        resetOptions();
        curl_easy_setopt(d->curl, CURLOPT_DIRLISTONLY, namesOnly ? 1L : 0L);
        curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, appendBytes);
        curl_easy_setopt(d->curl, CURLOPT_WRITEDATA, &bytes);
        const NetStatus status = perform(path);
        if (status == NetStatus::TimedOut) return status;
        if (status != NetStatus::Ok) continue;
        for (const QByteArray& raw : bytes.split('\n')) {
            QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty()) continue;
            if (!namesOnly) line = line.section(QLatin1Char(' '), -1, -1, QString::SectionSkipEmpty);
            names << nameOf(line);
        }
        return NetStatus::Ok;
    }
    return NetStatus::Failed;
}

NetStatus FtpSession::get(const QString& remotePath, QByteArray& bytes, bool* lengthTold)
{
    bytes.clear();
    if (lengthTold) *lengthTold = false;
    if (!isOpen() || !isSafeRemotePath(remotePath)) return NetStatus::Failed;
    resetOptions();
    curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, appendBytes);
    curl_easy_setopt(d->curl, CURLOPT_WRITEDATA, &bytes);
    // RETR without SIZE first: a server may refuse SIZE of a file it serves. The length is checked
    // after the transfer, against whatever the server says of the file.
    curl_easy_setopt(d->curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    const NetStatus status = perform(remotePath, [&] { bytes.clear(); });
    if (status == NetStatus::Ok) {
        bool told = false;
        const QByteArray transfer = d->replies; // the questions after it reuse the buffer
        if (lengthMatches(remotePath, bytes.size(), transfer, told)) {
            if (lengthTold) *lengthTold = told;
            return NetStatus::Ok;
        }
        bytes.clear();
        return NetStatus::Failed;
    }
    bytes.clear();
    if (status == NetStatus::TimedOut) return status;
    long reply = 0;
    curl_easy_getinfo(d->curl, CURLINFO_RESPONSE_CODE, &reply);
    // 550 is the answer to a missing file and to one that is there and refused alike; any other
    // refusal may be a passing one of a file that is there.
    if (reply != 550) return NetStatus::Failed;
    const NameAnswers answers = askOfName(remotePath);
    if (answers.there || answers.broken) return NetStatus::Failed;
    // A listing proves only that the names it gives are there: one of them shows whether the
    // questions that did not find the file find a file that is there.
    const QString folder = folderOf(remotePath);
    QStringList names;
    if (list(folder, names) != NetStatus::Ok) return NetStatus::MaybeMissing;
    if (names.contains(nameOf(remotePath))) return NetStatus::Failed;
    for (const QString& name : std::as_const(names)) {
        if (name == QLatin1String(".") || name == QLatin1String("..")) continue;
        return findsFile(answers.notThere, childOf(folder, name)) ? NetStatus::NotFound
                                                                  : NetStatus::MaybeMissing;
    }
    return NetStatus::MaybeMissing;
}

bool FtpSession::lengthMatches(const QString& remotePath, qint64 length, const QByteArray& transfer,
                               bool& told)
{
    told = false;
    // Many servers give the file's length in the reply that opens the transfer: "(87 bytes)". No
    // question follows it, as each costs a round trip.
    static const QRegularExpression announced(QStringLiteral("\\((\\d+) bytes\\)"));
    for (const Reply& r : repliesOf(transfer)) {
        if (r.code != 125 && r.code != 150) continue;
        const QRegularExpressionMatch m = announced.match(QString::fromLatin1(r.text));
        if (!m.hasMatch()) continue;
        told = true;
        return m.captured(1).toLongLong() == length;
    }
    // A connection that breaks off here leaves the length untold: the download is not taken.
    bool broken = false;
    const qint64 size = sizeOnServer(remotePath, &broken);
    told = size >= 0;
    return !broken && (size < 0 || size == length);
}

qint64 FtpSession::sizeOnServer(const QString& remotePath, bool* broken)
{
    // SIZE counts bytes only in binary mode.
    const Asked asked = ask({QStringLiteral("TYPE I"), QStringLiteral("SIZE ") + remotePath});
    if (broken) *broken = !asked.answered();
    if (!asked.answered()) return -1;
    if (asked.code(1) == 213) {
        bool ok = false;
        const qint64 size = asked.replies[1].text.trimmed().mid(4).trimmed().toLongLong(&ok);
        if (ok && size >= 0) return size;
    }
    const Asked facts = ask({QStringLiteral("MLST ") + remotePath});
    if (broken) *broken = !facts.answered();
    if (!facts.answered() || facts.code(0) / 100 != 2) return -1;
    static const QRegularExpression sizeFact(QStringLiteral("(?:^|[\\s;])size=(\\d+);"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = sizeFact.match(QString::fromLatin1(facts.replies[0].text));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

FtpSession::Arrival FtpSession::uploadWhole(const QString& remotePath, const QByteArray& bytes)
{
    Arrival arrival;
    arrival.status = upload(remotePath, bytes, &arrival.left);
    if (arrival.status != NetStatus::Ok) return arrival;
    // Stream mode ends an upload by closing its connection, so a connection cut on the way leaves
    // the server a short file that it answers 226: what it says of the size decides.
    bool broken = false;
    const qint64 size = sizeOnServer(remotePath, &broken);
    if (broken || (size >= 0 && size != bytes.size())) {
        arrival.status = NetStatus::Failed;
        arrival.left = true;
        return arrival;
    }
    arrival.sizeTold = size >= 0;
    arrival.left = false;
    return arrival;
}

void FtpSession::removeArrived(const Arrival& arrival, const QString& remotePath, QString* cutFile)
{
    if (arrival.left && commands({QStringLiteral("DELE ") + remotePath}) != NetStatus::Ok && cutFile)
        *cutFile = remotePath;
}

FtpSession::NameAnswers FtpSession::askOfName(const QString& remotePath)
{
    // MLST first: a server may hide a file from listings and from the other questions and still
    // describe it there.
    NameAnswers answers;
    for (const QString& question :
         {QStringLiteral("MLST "), QStringLiteral("SIZE "), QStringLiteral("MDTM ")}) {
        const Asked asked = ask({QStringLiteral("TYPE I"), question + remotePath}); // SIZE counts in binary
        if (!asked.answered()) {
            answers.broken = true;
            return answers;
        }
        if (asked.code(1) / 100 == 2) {
            answers.there = true;
            return answers;
        }
        if (asked.code(1) == 550) answers.notThere << question;
    }
    return answers;
}

bool FtpSession::findsFile(const QStringList& questions, const QString& knownFile)
{
    for (const QString& question : questions) {
        const Asked asked = ask({QStringLiteral("TYPE I"), question + knownFile});
        if (!asked.answered()) return false;
        if (asked.code(1) / 100 == 2) return true;
    }
    return false;
}

NetStatus FtpSession::commands(const QStringList& lines)
{
    const Asked asked = ask(lines);
    if (asked.curlCode == CURLE_OPERATION_TIMEDOUT) return NetStatus::TimedOut;
    if (!asked.answered()) return NetStatus::Failed;
    for (const Reply& r : asked.replies)
        if (!accepted(r.code)) return NetStatus::Failed;
    return NetStatus::Ok;
}

FtpSession::Asked FtpSession::ask(const QStringList& commands)
{
    Asked asked;
    asked.curlCode = CURLE_QUOTE_ERROR;
    if (!isOpen()) return asked;
    QStringList lines;
    for (const QString& c : commands) {
        if (hasControl(c)) return asked;
        // "*": a refusal ends neither the request nor the connection, which libcurl would close.
        lines << QLatin1Char('*') + c;
    }
    SList list(lines);
    resetOptions();
    curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(d->curl, CURLOPT_QUOTE, list.list);
    std::ignore = perform(QString());
    asked.curlCode = d->code;
    if (!asked.answered()) return asked;
    // Nothing follows the commands in this request: their replies are the last ones.
    const QList<Reply> replies = repliesOf(d->replies);
    if (replies.size() < commands.size()) {
        asked.curlCode = CURLE_WEIRD_SERVER_REPLY;
        return asked;
    }
    asked.replies = replies.mid(replies.size() - commands.size());
    return asked;
}

NetStatus FtpSession::upload(const QString& remotePath, const QByteArray& bytes, bool* taken)
{
    ReadSource source{&bytes, 0};
    resetOptions();
    curl_easy_setopt(d->curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(d->curl, CURLOPT_READFUNCTION, readBytes);
    curl_easy_setopt(d->curl, CURLOPT_READDATA, &source);
    curl_easy_setopt(d->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(bytes.size()));
    const NetStatus status = perform(remotePath, [&] { source.at = 0; });
    if (taken) {
        // 125 or 150 opens the transfer: from then on the name may hold what arrived.
        *taken = false;
        for (const Reply& r : repliesOf(d->replies))
            *taken = *taken || r.code == 125 || r.code == 150;
    }
    return status == NetStatus::TimedOut ? NetStatus::TimedOut
           : status == NetStatus::Ok     ? NetStatus::Ok
                                         : NetStatus::Failed;
}

FtpSession::RenameResult FtpSession::rename(const QString& from, const QString& to)
{
    // One request for the pair, so that nothing comes between them.
    const Asked asked = ask({QStringLiteral("RNFR ") + from, QStringLiteral("RNTO ") + to});
    if (!asked.answered()) return RenameBroken;
    if (!accepted(asked.code(0))) return SourceRefused;
    return asked.code(1) / 100 == 2 ? Renamed : TargetRefused;
}

FtpSession::Arrival FtpSession::uploadTemporary(const QString& remotePath, const QByteArray& bytes,
                                                QString& temporary)
{
    temporary =
        childOf(folderOf(remotePath), nameOf(remotePath) + QStringLiteral(".lv41tmp-") +
                                          QString::number(QRandomGenerator::system()->generate64(), 16));
    const Arrival arrival = uploadWhole(temporary, bytes);
    if (arrival.status != NetStatus::Ok) // what arrived is of no use
        std::ignore =
            commands({QStringLiteral("DELE ") + temporary}); // a temporary left behind harms no file
    return arrival;
}

NetStatus FtpSession::put(const QString& remotePath, const QByteArray& bytes, QString* keptTemporary,
                          QString* cutFile)
{
    if (keptTemporary) keptTemporary->clear();
    if (cutFile) cutFile->clear();
    if (!isOpen() || !isSafeRemotePath(remotePath)) return NetStatus::Failed;
    QString temporary;
    const Arrival uploaded = uploadTemporary(remotePath, bytes, temporary);
    if (uploaded.status != NetStatus::Ok) return uploaded.status;
    const QString removeTemporary = QStringLiteral("DELE ") + temporary;
    const RenameResult renamed = rename(temporary, remotePath);
    if (renamed == Renamed) return NetStatus::Ok;
    // The target goes only for a server that says it holds the whole temporary, takes it as the
    // source of a rename and refuses the target; no right to rename, or an upload whose size the
    // server does not tell, leaves the target as it is.
    if (renamed != TargetRefused || !uploaded.sizeTold) {
        std::ignore = commands({removeTemporary}); // a temporary left behind harms no file
        return NetStatus::Failed;
    }
    // From the deletion on, the merged file may stand only under the temporary name: it stays
    // there unless the bytes take the target's place, since it holds the other schools' lines too.
    const auto keep = [&](NetStatus status) {
        if (keptTemporary) *keptTemporary = temporary;
        return status;
    };
    const Asked deleted = ask({QStringLiteral("DELE ") + remotePath});
    if (!deleted.answered()) return keep(NetStatus::Failed); // the target may be gone
    if (!accepted(deleted.code(0))) {
        std::ignore = commands({removeTemporary}); // the target stands as it was
        return NetStatus::Failed;
    }
    if (rename(temporary, remotePath) == Renamed) return NetStatus::Ok;
    // The server renames nothing onto the name: the bytes go there directly while it is free.
    // Another school may have made the file in the gap; its file is never written over.
    const NetStatus free = nameIsFree(remotePath, temporary);
    if (free == NetStatus::NameTaken) return keep(NetStatus::NameTaken);
    if (free != NetStatus::Ok) return keep(NetStatus::Failed);
    const Arrival direct = uploadWhole(remotePath, bytes);
    if (direct.status == NetStatus::Ok) {
        std::ignore = commands({removeTemporary}); // the target is whole; the temporary is spare
        return NetStatus::Ok;
    }
    removeArrived(direct, remotePath, cutFile);
    return keep(NetStatus::Failed);
}

NetStatus FtpSession::nameIsFree(const QString& remotePath, const QString& temporary)
{
    const NameAnswers answers = askOfName(remotePath);
    if (answers.broken) return NetStatus::Failed;
    return !answers.there && findsFile(answers.notThere, temporary) ? NetStatus::Ok : NetStatus::NameTaken;
}

NetStatus FtpSession::create(const QString& remotePath, const QByteArray& bytes, QString* cutFile)
{
    if (cutFile) cutFile->clear();
    if (!isOpen() || !isSafeRemotePath(remotePath)) return NetStatus::Failed;
    QString temporary;
    const Arrival uploaded = uploadTemporary(remotePath, bytes, temporary);
    if (uploaded.status != NetStatus::Ok) return uploaded.status;
    const QString removeTemporary = QStringLiteral("DELE ") + temporary;
    // The temporary is the file beside the target that is surely there.
    const NetStatus free = nameIsFree(remotePath, temporary);
    if (free != NetStatus::Ok) {
        std::ignore = commands({removeTemporary}); // nothing of this call stays
        return free;
    }
    const RenameResult renamed = rename(temporary, remotePath);
    if (renamed == Renamed) return NetStatus::Ok;
    // No rename onto the name. Another school may have made the file meanwhile, or the server may
    // hide it: the bytes go to the name directly only while it is still free, and only what
    // arrived of a transfer the server took goes again; a refused upload left nothing there.
    const NetStatus stillFree =
        renamed == RenameBroken ? NetStatus::Failed : nameIsFree(remotePath, temporary);
    if (stillFree != NetStatus::Ok) {
        std::ignore = commands({removeTemporary}); // a temporary left behind harms no file
        return stillFree;
    }
    // What arrived of a transfer the server took or of a short one is ours, and goes again.
    const Arrival direct = uploadWhole(remotePath, bytes);
    removeArrived(direct, remotePath, cutFile);
    std::ignore = commands({removeTemporary}); // the target is whole, or the send failed
    return direct.status;
}

NetStatus httpGet(const QString& address, QByteArray& body, const HttpOptions& options, long* status)
{
    body.clear();
    if (status) *status = 0;
    if (!address.startsWith(QLatin1String("http://")) && !address.startsWith(QLatin1String("https://")))
        return NetStatus::Failed;
    globalInit();
    CURL* curl = curl_easy_init();
    if (!curl) return NetStatus::Failed;
    const QByteArray url = address.toUtf8();
    const QByteArray agent = options.agent.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    applyTimeouts(curl, options.timeouts);
    const CURLcode code = curl_easy_perform(curl);
    long httpStatus = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &httpStatus);
    curl_easy_cleanup(curl);
    if (status) *status = httpStatus;
    if (code != CURLE_OK || httpStatus >= 400) {
        body.clear();
        return code == CURLE_OPERATION_TIMEDOUT ? NetStatus::TimedOut : NetStatus::Failed;
    }
    return NetStatus::Ok;
}

} // namespace platform
