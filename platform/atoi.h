#pragma once
// Number conversion as the C library converts a decimal text: leading blanks, an optional sign,
// the leading ASCII digits; no digits gives 0. Overflow clamps to the int range.
// Every "as an integer" of the system goes through here: QString::toInt rejects "31abc".
#include <QString>
#include <QStringView>

namespace platform {

int cAtoi(QStringView text);
long long cAtoll(QStringView text);
inline int cAtoi(const QString& text)
{
    return cAtoi(QStringView(text));
}
inline long long cAtoll(const QString& text)
{
    return cAtoll(QStringView(text));
}
int cAtoi(const char* text);

} // namespace platform
