/*
 * Turns an ISBN into a catalogue ID by reading one web page. LookupCatalogueId drives the rest: it
 * has the address built from the base in the environment, fetches the page and searches its text
 * for the first detail link. A step that fails ends in an empty text, so the caller cannot tell a
 * refused ISBN from a page without a link. The time limits are shared by all requests.
 */
#include "webholdings/catalogue.h"

#include "platform/clock.h"
#include "platform/net.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <tuple>

namespace webholdings {

namespace {

const QString kDetailPath = QStringLiteral("/webcatplus/details/book/");

} // namespace

platform::NetTimeouts& CatalogueTimeouts()
{
    static platform::NetTimeouts timeouts{10000, 20000, 60000};
    return timeouts;
}

QString CatalogueServerBase()
{
    QString base = qEnvironmentVariable("LV41_CATALOGUE_SERVER").trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return QString();
    return base;
}

QString CataloguePageAddress(const QString& isbn)
{
    const QString base = CatalogueServerBase();
    QString digits = isbn;
    digits.remove(QLatin1Char('-'));
    // The last character is not checked against the other digits, and a small "x" is refused.
    static const QRegularExpression form(QStringLiteral("^(?:[0-9]{9}|[0-9]{12})[0-9X]$"));
    if (base.isEmpty() || !form.match(digits).hasMatch()) return QString();
    return base + QStringLiteral("/webcatplus/details/book/isbn/") + digits + QStringLiteral(".html");
}

bool FetchPageText(const QString& address, QString& text)
{
    text.clear();
    QByteArray body;
    platform::HttpOptions options;
    options.timeouts = CatalogueTimeouts();
    if (platform::httpGet(address, body, options) != platform::NetStatus::Ok) return false;
    // The body is taken in pieces of 1024 bytes, each ending at its first zero byte.
    QByteArray kept;
    // A zero byte drops only the rest of its own piece: with one at offset 100 of a 1500-byte
    // body, bytes 0 to 99 and 1024 to 1499 are kept.
    for (qsizetype at = 0; at < body.size(); at += 1024) {
        const QByteArray piece = body.mid(at, 1024);
        const qsizetype zero = piece.indexOf('\0');
        kept += zero < 0 ? piece : piece.left(zero);
    }
    text = QStringDecoder(QStringDecoder::Utf8).decode(kept);
    return !text.isEmpty();
}

QString LookupCatalogueId(const QString& isbn)
{
    const QString address = CataloguePageAddress(isbn);
    if (address.isEmpty()) return QString();
    QString page;
    std::ignore = FetchPageText(address, page); // a page that did not come is empty: it holds no link
    // The host stands without its scheme, so http and https links both match.
    const QString marker = QUrl(CatalogueServerBase()).host() + kDetailPath;
    const qsizetype at = page.indexOf(marker);
    if (at < 0) return QString();

    QString id;
    const QString after = page.mid(at + marker.size(), 30);
    const qsizetype end = after.indexOf(QLatin1String(".html"));
    if (end >= 0) id = after.left(end);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{5,10}$"));
    // "12345" becomes "0000012345".
    if (digits.match(id).hasMatch())
        id = id.rightJustified(10, QLatin1Char('0'));
    else
        id.clear();
    platform::Clock::current().waitMilliseconds(3000);
    return id;
}

} // namespace webholdings
