#include "webholdings/send_list.h"

#include "holdings/registration.h"
#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QFileInfo>

namespace webholdings {

namespace {

bool allDigits(const QString& text, qsizetype size)
{
    if (text.size() != size) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// "78/56/004" for catalogue ID 0012345678; characters counted from 1.
QString tailOf(KeyKind kind, const QString& k, QChar separator)
{
    auto at = [&](int from, int count) { return k.mid(from - 1, count); };
    switch (kind) {
    case KeyKind::CatalogueId:
        return at(9, 2) + separator + at(7, 2) + separator + QStringLiteral("00") + at(6, 1);
    case KeyKind::IsbnKey:
        return at(7, 2) + separator + at(5, 2) + separator + QStringLiteral("0") + at(4, 1);
    case KeyKind::Nbn:
        return at(7, 2) + separator + at(5, 2) + separator + QStringLiteral("000") + at(4, 1);
    }
    return QString();
}

} // namespace

bool isKeyOfKind(KeyKind kind, const QString& key)
{
    switch (kind) {
    case KeyKind::CatalogueId:
        return allDigits(key, 10);
    case KeyKind::IsbnKey: {
        if (key.size() != 8 || key.count(QLatin1Char('-')) > 1) return false;
        QString digits = key;
        return allDigits(digits.remove(QLatin1Char('-')), key.count(QLatin1Char('-')) ? 7 : 8);
    }
    case KeyKind::Nbn:
        return allDigits(key, 8);
    }
    return false;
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

int LoadSendList(QStringList& rows)
{
    rows.clear();
    const QString path = platform::resolvePath(SendListFile());
    if (path.isEmpty() || platform::readTextLines(path, rows) != platform::TextOk) return -1;
    return 0;
}

int SaveSendList(const QStringList& rows)
{
    const QString path = platform::resolvePath(SendListFile());
    if (path.isEmpty() || !platform::makeFolders(QFileInfo(path).absolutePath())) return -1;
    return platform::writeTextLines(path, rows) == platform::TextOk ? 0 : -1;
}

} // namespace webholdings
