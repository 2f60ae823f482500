#include "platform/net.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <curl/curl.h>

#include <mutex>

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

int statusOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return NetOk;
    case CURLE_OPERATION_TIMEDOUT:
        return NetTimedOut;
    case CURLE_LOGIN_DENIED:
        return NetLoginDenied;
    default:
        return NetFailed;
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

int FtpSession::perform(const QString& path)
{
    const QByteArray address = url(path);
    curl_easy_setopt(d->curl, CURLOPT_URL, address.constData());
    return statusOf(curl_easy_perform(d->curl));
}

int FtpSession::open(const QString& host, const QString& user, const QString& password, int port)
{
    close();
    if (!isHostName(host) || hasControl(user) || hasControl(password) || port <= 0 || port > 65535)
        return NetFailed;
    d->curl = curl_easy_init();
    if (!d->curl) return NetFailed;
    d->host = host.toUtf8();
    d->user = user.toUtf8();
    d->password = password.toUtf8();
    d->port = port;
    resetOptions();
    curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L); // log in, transfer nothing
    const int status = perform(QString());
    if (status != NetOk) {
        close();
        return status;
    }
    m_open = true;
    return NetOk;
}

void FtpSession::close()
{
    if (d->curl) curl_easy_cleanup(d->curl);
    d->curl = nullptr;
    d->password.fill('\0');
    d->password.clear();
    m_open = false;
}

int FtpSession::list(const QString& remoteFolder, QStringList& names)
{
    names.clear();
    if (!m_open || (!remoteFolder.isEmpty() && !isSafeRemotePath(remoteFolder))) return NetFailed;
    const QString path = remoteFolder.isEmpty() ? QString() : remoteFolder + QLatin1Char('/');
    // Names only first; some servers refuse that for an empty folder but give a full listing.
    for (const bool namesOnly : {true, false}) {
        QByteArray bytes;
        resetOptions();
        curl_easy_setopt(d->curl, CURLOPT_DIRLISTONLY, namesOnly ? 1L : 0L);
        curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, appendBytes);
        curl_easy_setopt(d->curl, CURLOPT_WRITEDATA, &bytes);
        const int status = perform(path);
        if (status == NetTimedOut) return status;
        if (status != NetOk) continue;
        for (const QByteArray& raw : bytes.split('\n')) {
            QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty()) continue;
            if (!namesOnly) line = line.section(QLatin1Char(' '), -1, -1, QString::SectionSkipEmpty);
            names << nameOf(line);
        }
        return NetOk;
    }
    return NetFailed;
}

int FtpSession::get(const QString& remotePath, QByteArray& bytes)
{
    bytes.clear();
    if (!m_open || !isSafeRemotePath(remotePath)) return NetFailed;
    resetOptions();
    curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, appendBytes);
    curl_easy_setopt(d->curl, CURLOPT_WRITEDATA, &bytes);
    const int status = perform(remotePath);
    if (status == NetOk || status == NetTimedOut) return status;
    bytes.clear();
    // A refused download is a missing file only when the folder, listed, does not hold the name.
    QStringList names;
    if (list(folderOf(remotePath), names) != NetOk) return NetFailed;
    return names.contains(nameOf(remotePath)) ? NetFailed : NetNotFound;
}

int FtpSession::commands(const QStringList& lines)
{
    if (!m_open) return NetFailed;
    for (const QString& l : lines)
        if (hasControl(l)) return NetFailed;
    SList list(lines);
    resetOptions();
    curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(d->curl, CURLOPT_QUOTE, list.list);
    return perform(QString());
}

int FtpSession::put(const QString& remotePath, const QByteArray& bytes)
{
    if (!m_open || !isSafeRemotePath(remotePath)) return NetFailed;
    const QString folder = folderOf(remotePath);
    const QString temporary = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) +
                              nameOf(remotePath) + QStringLiteral(".lv41tmp-") +
                              QString::number(QRandomGenerator::system()->generate64(), 16);
    const QStringList rename{QStringLiteral("RNFR ") + temporary, QStringLiteral("RNTO ") + remotePath};

    ReadSource source{&bytes, 0};
    SList postQuote(rename);
    resetOptions();
    curl_easy_setopt(d->curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(d->curl, CURLOPT_READFUNCTION, readBytes);
    curl_easy_setopt(d->curl, CURLOPT_READDATA, &source);
    curl_easy_setopt(d->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(bytes.size()));
    curl_easy_setopt(d->curl, CURLOPT_POSTQUOTE, postQuote.list);
    const QByteArray address = url(temporary);
    curl_easy_setopt(d->curl, CURLOPT_URL, address.constData());
    const CURLcode code = curl_easy_perform(d->curl);
    if (code == CURLE_OK) return NetOk;

    const QString removeTemporary = QStringLiteral("DELE ") + temporary;
    if (code != CURLE_QUOTE_ERROR) { // the upload itself failed: what arrived is of no use
        commands({removeTemporary});
        return statusOf(code) == NetTimedOut ? NetTimedOut : NetFailed;
    }
    // Uploaded, but the server will not rename over the existing file: delete it, rename again.
    if (commands({QStringLiteral("DELE ") + remotePath}) != NetOk) {
        commands({removeTemporary});
        return NetFailed;
    }
    if (commands(rename) == NetOk) return NetOk;
    // The target is gone and the merged file stands only under the temporary name: keep it there,
    // since it holds the other schools' lines too.
    return NetFailed;
}

int httpGet(const QString& address, QByteArray& body, const HttpOptions& options, long* status)
{
    body.clear();
    if (status) *status = 0;
    if (!address.startsWith(QLatin1String("http://")) && !address.startsWith(QLatin1String("https://")))
        return NetFailed;
    globalInit();
    CURL* curl = curl_easy_init();
    if (!curl) return NetFailed;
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
        return code == CURLE_OPERATION_TIMEDOUT ? NetTimedOut : NetFailed;
    }
    return NetOk;
}

} // namespace platform
