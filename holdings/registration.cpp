#include "holdings/registration.h"

namespace holdings {

QString sixDigits(int n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

} // namespace holdings
