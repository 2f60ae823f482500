#include "webholdings/list_editing.h"

#include "platform/commatext.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "webholdings/password.h"
#include "webholdings/send_list.h"
#include "webholdings/web_settings.h"

#include <QRegularExpression>

namespace webholdings {

QString ListStatusText(int rows)
{
    if (rows <= 0) return QStringLiteral("未送信のデータはありません。");
    return QStringLiteral("未送信のデータは ") + QString::number(rows) + QStringLiteral(" 件あります。");
}

int SetLevelOfCheckedRows(QList<CheckedRow>& rows, const QString& level)
{
    int changed = 0;
    for (CheckedRow& r : rows) {
        if (!r.checked) continue;
        QStringList fields = r.text.split(QLatin1Char(','));
        if (fields.size() != 6) continue;
        fields[5] = level;
        r.text = fields.join(QLatin1Char(','));
        r.checked = false;
        ++changed;
    }
    return changed;
}

int DeleteCheckedRows(QList<CheckedRow>& rows)
{
    int deleted = 0;
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        if (!rows[i].checked) continue;
        rows.removeAt(i);
        ++deleted;
    }
    return deleted;
}

int CheckedCount(const QList<CheckedRow>& rows)
{
    int n = 0;
    for (const CheckedRow& r : rows)
        n += r.checked ? 1 : 0;
    return n;
}

std::optional<StoreAccount> StoreAccountOfLine(const QString& line)
{
    const QStringList f = platform::splitCommaText(line);
    if (f.size() != 6) return std::nullopt;
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    bool ok = false;
    StoreAccount a{f[1], f[2], f[3], UnscrambleFtpPassword(f[4], &ok)};
    if (!ok || !host.match(a.server).hasMatch() || !isSubdomainForm(a.subdomain)) return std::nullopt;
    return a;
}

QString StoreAccountListText(const QString& line)
{
    return platform::splitCommaText(line).mid(0, 4).join(QLatin1Char(','));
}

std::optional<SchoolRegion> SchoolRegionOfLine(const QString& line)
{
    const QStringList f = platform::splitCommaText(line);
    if (f.size() != 4) return std::nullopt;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const QString school = digits.match(f[0]).hasMatch() ? SchoolCodeOf(f[0].toInt()) : QString();
    const QString region = RegionCodeOf(f[2]);
    if (school.isEmpty() || region.isEmpty()) return std::nullopt;
    return SchoolRegion{f[0], school, region, f[2] + QLatin1Char(':') + f[3]};
}

bool ReadAdministrationList(const QString& windowsPath, QStringList& lines)
{
    const QString path = platform::resolvePath(windowsPath);
    return !path.isEmpty() && platform::readTextLines(path, lines) == platform::TextStatus::Ok;
}

} // namespace webholdings
