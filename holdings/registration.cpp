#include "holdings/registration.h"

namespace holdings {

QString sixDigits(int n)
{
    if (n < 0 || n > 999999) return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
    // Every row of every scan carries one: written straight, without a format.
    QString text(6, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (int i = 5; i >= 0; --i, n /= 10)
        out[i] = char16_t(u'0' + n % 10);
    return text;
}

} // namespace holdings
