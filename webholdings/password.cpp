#include "webholdings/password.h"

#include <QByteArray>
#include <QStringDecoder>

namespace webholdings {

namespace {

QByteArray keyBytes(const QString& key)
{
    const QByteArray k = key.toUtf8();
    return k.isEmpty() ? QByteArrayLiteral("WinDorvaV41") : k;
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

} // namespace

QString ScrambleKey()
{
    const QString key = qEnvironmentVariable("LV41_FTP_SCRAMBLE_KEY");
    return key.isEmpty() ? QStringLiteral("WinDorvaV41") : key;
}

QString ScrambleFtpPassword(const QString& password, const QString& key)
{
    const QByteArray k = keyBytes(key);
    QByteArray p = password.toUtf8();
    for (qsizetype i = 0; i < p.size(); ++i)
        p[i] = char(p[i] ^ k[i % k.size()]);
    return QString::fromLatin1(p.toHex().toUpper());
}

QString UnscrambleFtpPassword(const QString& stored, bool* ok, const QString& key)
{
    if (ok) *ok = false;
    if (stored.size() % 2 != 0) return QString();
    const QByteArray k = keyBytes(key);
    QByteArray p(stored.size() / 2, '\0');
    for (qsizetype i = 0; i < p.size(); ++i) {
        const int high = hexValue(stored[2 * i]);
        const int low = hexValue(stored[2 * i + 1]);
        if (high < 0 || low < 0) return QString();
        p[i] = char(((high << 4) | low) ^ static_cast<unsigned char>(k[i % k.size()]));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString password = utf8.decode(p);
    if (utf8.hasError()) return QString();
    for (QChar c : password)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return QString();
    if (ok) *ok = true;
    return password;
}

} // namespace webholdings
