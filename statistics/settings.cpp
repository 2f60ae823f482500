#include "statistics/settings.h"

#include "foundation/settings/keyed_settings_file.h"
#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/commatext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <climits>

namespace statistics {

int fiscalYearOf(int year, int month)
{
    return month < 4 ? year - 1 : year;
}

DateState dateStateFor(const QDate& today)
{
    DateState s;
    s.year = today.year();
    s.month = today.month();
    s.day = today.day();
    s.todayText = QStringLiteral("%1/%2/%3").arg(s.year).arg(s.month).arg(s.day);
    s.todayNumber = s.year * 10000 + s.month * 100 + s.day;
    s.fiscalYear = fiscalYearOf(s.year, s.month);
    return s;
}

DateState todayState()
{
    return dateStateFor(platform::Clock::current().today());
}

QStringList yearListItems(int fiscalYear)
{
    QStringList items{QStringLiteral("通算年度")};
    for (int y = fiscalYear - 10; y <= fiscalYear; ++y)
        items << QString::number(y);
    return items;
}

DateRangeEdits defaultDateRange(int fiscalYear)
{
    return {{QString::number(fiscalYear), QStringLiteral("4"), QStringLiteral("1")},
            {QString::number(fiscalYear + 1), QStringLiteral("3"), QStringLiteral("31")}};
}

int dateNumberOf(int year, int month, int day)
{
    return int(std::clamp<qint64>(qint64(year) * 10000 + qint64(month) * 100 + day, INT_MIN, INT_MAX));
}

int parseAcceptanceDate(const QString& text, int wantedFiscalYear, AcceptanceDate& out)
{
    out = AcceptanceDate();
    if (text.size() <= 7) return -1;
    QString t = text;
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        if (t[i] == QLatin1Char('/') || t[i] == QLatin1Char('.')) t[i] = QLatin1Char(',');
    const QStringList parts = platform::splitCommaText(t);
    if (parts.size() != 3) return -2;
    out.year = platform::cAtoi(parts[0]);
    out.month = platform::cAtoi(parts[1]);
    out.day = platform::cAtoi(parts[2]);
    out.fiscalYear = fiscalYearOf(out.year, out.month);
    out.dateNumber = dateNumberOf(out.year, out.month, out.day);
    return wantedFiscalYear <= 0 || out.fiscalYear == wantedFiscalYear ? 0 : -1;
}

void createLocalFolders()
{
    for (const char* folder : {"C:\\LV41LENV", "C:\\LV41LENV\\LVZ", "C:\\LV4FPTMP"}) {
        const QString path = platform::resolvePath(QString::fromLatin1(folder));
        if (!path.isEmpty() && !platform::folderExists(path)) platform::makeFolders(path);
    }
}

} // namespace statistics
