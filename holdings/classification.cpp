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
    const int q = platform::cAtoi(classNumberText(value)) / 100;
    return q < 0 || q > 9 ? kNoClass : q;
}

} // namespace holdings
