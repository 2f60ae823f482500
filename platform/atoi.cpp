/*
 * Holds the general conversion behind the header's fast path: one template parses both UTF-16
 * views and zero-ended byte strings, stopping at the first non-digit.
 */
#include "platform/atoi.h"

#include <climits>

namespace platform {

namespace {
bool isCSpace(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <typename Char> long long parse(const Char* p, const Char* end)
{
    while (p != end && isCSpace(char16_t(*p)))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    constexpr long long limit = LLONG_MAX / 10;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
        int digit = int(*p - '0');
        // Tested before multiplying, since signed overflow is undefined: at 922337203685477580 a
        // further 7 still fits, while an 8 gives LLONG_MAX, or LLONG_MIN after a minus sign.
        if (value > limit || (value == limit && digit > LLONG_MAX % 10))
            return negative ? LLONG_MIN : LLONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace

long long atoi_detail::parse(QStringView text)
{
    return platform::parse(text.utf16(), text.utf16() + text.size());
}

int cAtoi(const char* text)
{
    if (!text) return 0;
    const char* end = text;
    while (*end)
        ++end;
    return atoi_detail::clampInt(parse(text, end));
}

} // namespace platform
