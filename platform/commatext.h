#pragma once
// The comma-text rule of every keyed settings line, patron file line and list text of the suite:
//  - fields end at a comma;
//  - outside double quotes an ASCII blank or control character (U+0001..U+0020) also ends a field,
//    and runs of them are skipped; a full-width blank (U+3000) is an ordinary character;
//  - a field that begins with a double quote runs to the closing quote, "" standing for one quote
//    (an unclosed quote runs to the end of the text);
//  - a comma that is the very last character gives a last, empty field; an empty or blank text has
//    no field at all; a NUL ends the text.
// Joining back uses plain commas and no quoting.
#include <QString>
#include <QStringList>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

QStringList splitCommaText(QStringView text);
// The same split without building the list: fn(QStringView field) for each field in order. A field
// is a view into the text, or into a temporary where a quoted field held a doubled quote; either
// lives during the call only.
template <typename Fn> void forEachCommaField(QStringView text, Fn&& fn);
inline QStringList splitCommaText(const QString& text)
{
    return splitCommaText(QStringView(text));
}
QString joinCommaText(const QStringList& fields);

namespace commatext_detail {
inline bool isBreak(char16_t c)
{
    return c >= 1 && c <= 0x20;
}
// The end of an unquoted field that starts at p: the first comma, blank, control character or NUL,
// or `end`. The scans walk every record's text through this, sixteen units at a time where it can.
inline const char16_t* plainFieldEnd(const char16_t* p, const char16_t* end)
{
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi16(',');
    const __m128i blank = _mm_set1_epi16(0x20);
    const __m128i zero = _mm_setzero_si128();
    auto stops = [&](const char16_t* q) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        return _mm_or_si128(_mm_cmpeq_epi16(_mm_subs_epu16(v, blank), zero), // <= 0x20
                            _mm_cmpeq_epi16(v, comma));
    };
    // Sixteen units a step: nearly every field ends within its first step, so the loop's exit is
    // foreseen by the processor.
    while (end - p >= 16) {
        const int mask = _mm_movemask_epi8(_mm_packs_epi16(stops(p), stops(p + 8)));
        if (mask) return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
    while (end - p >= 8) {
        if (const int mask = _mm_movemask_epi8(stops(p))) return p + __builtin_ctz(unsigned(mask)) / 2;
        p += 8;
    }
#endif
    while (p<end&& * p> 0x20 && *p != ',')
        ++p;
    return p;
}
} // namespace commatext_detail

template <typename Fn> void forEachCommaField(QStringView text, Fn&& fn)
{
    using commatext_detail::isBreak;
    const char16_t* p = text.utf16();
    const char16_t* end = p + text.size();
    auto at = [&](const char16_t* q) -> char16_t { return q < end ? *q : 0; };
    QString unquoted;
    while (isBreak(at(p)))
        ++p;
    while (at(p) != 0) {
        if (at(p) == '"') {
            ++p;
            const char16_t* start = p;
            bool doubled = false;
            unquoted.clear();
            while (at(p) != 0) {
                if (at(p) == '"') {
                    if (at(p + 1) == '"') {
                        if (!doubled) unquoted = QString::fromUtf16(start, p - start);
                        doubled = true;
                        unquoted += QChar('"');
                        p += 2;
                        continue;
                    }
                    break;
                }
                if (doubled) unquoted += QChar(at(p));
                ++p;
            }
            fn(doubled ? QStringView(unquoted) : QStringView(start, p - start));
            if (at(p) == '"') ++p;
        } else {
            const char16_t* start = p;
            p = commatext_detail::plainFieldEnd(p, end);
            fn(QStringView(start, p - start));
        }
        // Most fields are followed by one comma and a plain character.
        if (at(p) == ',' && at(p + 1) > 0x20) {
            ++p;
            continue;
        }
        while (isBreak(at(p)))
            ++p;
        if (at(p) == ',') {
            if (at(p + 1) == 0) fn(QStringView());
            do {
                ++p;
            } while (isBreak(at(p)));
        }
    }
}

} // namespace platform
