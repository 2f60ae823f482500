#include "webholdings/send_list.h"

#include "holdings/registration.h"
#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QFileInfo>

namespace webholdings {

namespace {

bool allDigits(QStringView text, qsizetype size)
{
    if (text.size() != size) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString tailOf(KeyKind kind, const QString& k, QChar separator)
{
    char16_t tail[kStoreFileTailMax];
    return QString(reinterpret_cast<const QChar*>(tail),
                   writeStoreFileTail(tail, kind, k, separator.unicode()));
}

} // namespace

bool isKeyOfKind(KeyKind kind, QStringView key)
{
    switch (kind) {
    case KeyKind::CatalogueId:
        return allDigits(key, 10);
    case KeyKind::IsbnKey: {
        if (key.size() != 8) return false;
        int hyphens = 0;
        for (QChar c : key) {
            if (c == QLatin1Char('-'))
                ++hyphens;
            else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return hyphens <= 1;
    }
    case KeyKind::Nbn:
        return allDigits(key, 8);
    }
    return false;
}

// The key's characters 9-10, 7-8 and 6 for catalogue IDs, 7-8, 5-6 and 4 for the other keys.
int writeStoreFileTail(char16_t* out, KeyKind kind, QStringView k, char16_t separator)
{
    const int zeros = kind == KeyKind::CatalogueId ? 2 : kind == KeyKind::IsbnKey ? 1 : 3;
    const int first = kind == KeyKind::CatalogueId ? 8 : 6; // from 0
    char16_t* p = out;
    *p++ = k[first].unicode();
    *p++ = k[first + 1].unicode();
    *p++ = separator;
    *p++ = k[first - 2].unicode();
    *p++ = k[first - 1].unicode();
    *p++ = separator;
    for (int i = 0; i < zeros; ++i)
        *p++ = u'0';
    *p++ = k[first - 3].unicode();
    return int(p - out);
}

QString RemotePathFor(KeyKind kind, const QString& key, const StoreTarget& target)
{
    if (!isKeyOfKind(kind, key)) return QString();
    if (target.ftpMode) {
        if (!isSubdomainForm(target.subdomain)) return QString();
        const QString prefix = target.subdomain.isEmpty() ? QString() : target.subdomain + QLatin1Char('/');
        return prefix + QStringLiteral("data/") + tailOf(kind, key, QLatin1Char('/'));
    }
    if (target.drive.isNull()) return QString();
    return target.drive + QStringLiteral(":\\DATA\\") + tailOf(kind, key, QLatin1Char('\\'));
}

bool isPublicationLevelText(const QString& level)
{
    return level == QLatin1String("00") || level == QLatin1String("10") || level == QLatin1String("20") ||
           level == QLatin1String("30");
}

QString SendListRow::text() const
{
    return QStringList{path, key, holding, school, region, level}.join(QLatin1Char(','));
}

QString SendListRow::storeLine() const
{
    return QStringList{key, holding, school, region, level}.join(QLatin1Char(','));
}

QString SendListRow::match() const
{
    return QStringList{key, holding, school}.join(QLatin1Char(','));
}

int SendListRow::holdingNumber() const
{
    return platform::cAtoi(holding);
}

int SendListRow::levelValue() const
{
    return platform::cAtoi(level);
}

std::optional<SendListRow> SplitSendListRow(const QString& text)
{
    const QStringList f = text.split(QLatin1Char(','));
    if (f.size() != 6) return std::nullopt;
    return SendListRow{f[0], f[1], f[2], f[3], f[4], f[5]};
}

bool isSendableRow(const SendListRow& row, const StoreTarget& target)
{
    if (!allDigits(row.holding, 6) || !holdings::isRegistrationNumber(row.holdingNumber())) return false;
    if (!allDigits(row.school, 3) || row.school == QLatin1String("000")) return false;
    if (!row.region.isEmpty() && !allDigits(row.region, 4)) return false;
    if (!isPublicationLevelText(row.level)) return false;
    for (KeyKind kind : {KeyKind::CatalogueId, KeyKind::IsbnKey, KeyKind::Nbn}) {
        if (!isKeyOfKind(kind, row.key)) continue;
        if (target.ftpMode) {
            const QString tail = QStringLiteral("data/") + tailOf(kind, row.key, QLatin1Char('/'));
            if (row.path == tail) return true;
            if (row.path.endsWith(QLatin1Char('/') + tail)) {
                const QString subdomain = row.path.chopped(tail.size() + 1);
                if (!subdomain.isEmpty() && isSubdomainForm(subdomain)) return true;
            }
        } else if (row.path == RemotePathFor(kind, row.key, target)) {
            return true;
        }
    }
    return false;
}

QString SendListFile()
{
    return QStringLiteral("C:\\LV41TMP\\websyozoutmp.$$$");
}

bool LoadSendList(QStringList& rows)
{
    rows.clear();
    const QString path = platform::resolvePath(SendListFile());
    return !path.isEmpty() && platform::readTextLines(path, rows) == platform::TextStatus::Ok;
}

bool SaveSendList(const QStringList& rows)
{
    const QString path = platform::resolvePath(SendListFile());
    if (path.isEmpty() || !platform::makeFolders(QFileInfo(path).absolutePath())) return false;
    return platform::writeTextLines(path, rows) == platform::TextStatus::Ok;
}

} // namespace webholdings
