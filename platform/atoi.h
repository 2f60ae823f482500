#pragma once
// Number conversion as the C library converts a decimal text: leading blanks, an optional sign,
// the leading ASCII digits; no digits gives 0. Overflow clamps to the int range.
// Every "as an integer" of the system goes through here: QString::toInt rejects "31abc".
#include <QString>
#include <QStringView>

#include <climits>

namespace platform {

namespace atoi_detail {
long long parse(QStringView text);
inline int clampInt(long long v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}
} // namespace atoi_detail

// A text that starts with up to eighteen digits (no blank, no sign, no overflow possible) is
// converted here, in the caller's loop: the scans convert a few fields of every holding. Anything
// else goes the general way.
inline long long cAtoll(QStringView text)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + (text.size() < 18 ? text.size() : 18);
    long long value = 0;
    for (; p != end && unsigned(*p - u'0') < 10u; ++p)
        value = value * 10 + (*p - u'0');
    if (p == text.utf16() || (p == end && end != text.utf16() + text.size())) return atoi_detail::parse(text);
    return value;
}
inline int cAtoi(QStringView text)
{
    return atoi_detail::clampInt(cAtoll(text));
}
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
