#include "holdings/classification.h"

#include "platform/atoi.h"

namespace holdings {

QString classNumberText(QStringView value)
{
    if (value.isEmpty()) return QString();
    const QChar first = value[0];
    if (first == QLatin1Char('E') || first == QLatin1Char('C')) return QStringLiteral("700");
    if (first == QLatin1Char('K')) return QLatin1Char('0') + value.mid(1).toString();
    return value.toString();
}

int mainClassOf(QStringView value)
{
    if (value.isEmpty()) return kNoClass;
    // The number of classNumberText without building it (the scans call this for every holding):
    // after "K" only the leading digits count, as behind the "0" put in front of them.
    const QChar first = value[0];
    int number = 0;
    if (first == QLatin1Char('E') || first == QLatin1Char('C')) {
        number = 700;
    } else if (first == QLatin1Char('K')) {
        const QStringView rest = value.mid(1);
        qsizetype digits = 0;
        while (digits < rest.size() && rest[digits] >= QLatin1Char('0') && rest[digits] <= QLatin1Char('9'))
            ++digits;
        number = platform::cAtoi(rest.first(digits));
    } else {
        number = platform::cAtoi(value);
    }
    const int q = number / 100;
    return q < 0 || q > 9 ? kNoClass : q;
}

} // namespace holdings
