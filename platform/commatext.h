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
// The same fields without the empty ones, found sixty-four units at a time from masks of the stops
// where no field begins with a double quote (from such a field on, as forEachCommaField finds them).
// For the scans, which look at the non-empty fields of every record only.
template <typename Fn> void forEachFilledCommaField(QStringView text, Fn&& fn);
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

// Bit i set where unit i of the first n (<= 64) units at p is a stop (a comma, blank, control
// character or NUL); the units past n and from the first NUL on count as stops, and `nul` tells
// whether there was one.
inline quint64 stopMaskTail(const char16_t* p, int n, bool& nul)
{
    quint64 stops = n < 64 ? ~quint64(0) << n : 0;
    nul = false;
    for (int i = 0; i < n; ++i) {
        if (p[i] == 0) {
            nul = true;
            return stops | ~quint64(0) << i;
        }
        stops |= quint64(p[i] <= 0x20 || p[i] == ',') << i;
    }
    return stops;
}

// For each of the N units of `units` a mask of where it stands among the first n (<= 64) units at
// p; returns stopMaskTail.
template <int N>
inline quint64 unitMasksTail(const char16_t* p, int n, const char16_t (&units)[N], quint64 (&found)[N],
                             bool& nul)
{
    for (int k = 0; k < N; ++k) {
        found[k] = 0;
        for (int i = 0; i < n; ++i)
            found[k] |= quint64(p[i] == units[k]) << i;
    }
    return stopMaskTail(p, n, nul);
}

// stopMaskTail for 64 units, eight at a time where it can.
inline quint64 stopMask64(const char16_t* p, bool& nul)
{
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi16(',');
    const __m128i blank = _mm_set1_epi16(0x20);
    const __m128i zero = _mm_setzero_si128();
    quint64 stops = 0;
    __m128i nuls = zero;
    for (int i = 0; i < 4; ++i) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i + 8));
        const __m128i sa =
            _mm_or_si128(_mm_cmpeq_epi16(_mm_subs_epu16(a, blank), zero), _mm_cmpeq_epi16(a, comma));
        const __m128i sb =
            _mm_or_si128(_mm_cmpeq_epi16(_mm_subs_epu16(b, blank), zero), _mm_cmpeq_epi16(b, comma));
        stops |= quint64(unsigned(_mm_movemask_epi8(_mm_packs_epi16(sa, sb)))) << (16 * i);
        nuls = _mm_or_si128(nuls, _mm_or_si128(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero)));
    }
    nul = _mm_movemask_epi8(nuls) != 0;
    if (nul) {
        // Once a record: where the first NUL is.
        for (int i = 0; i < 64; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8));
            const unsigned m = unsigned(
                _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero))));
            if (m) return stops | ~quint64(0) << (i + __builtin_ctz(m));
        }
    }
    return stops;
#else
    return stopMaskTail(p, 64, nul);
#endif
}

// unitMasksTail for 64 units, eight at a time where it can.
template <int N>
inline quint64 unitMasks64(const char16_t* p, const char16_t (&units)[N], quint64 (&found)[N], bool& nul)
{
#if defined(__SSE2__)
    // Unrolled, so that the masks stay in registers.
    __m128i u[N];
#pragma GCC unroll 16
    for (int k = 0; k < N; ++k) {
        u[k] = _mm_set1_epi16(short(units[k]));
        found[k] = 0;
    }
#pragma GCC unroll 4
    for (int i = 0; i < 64; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8));
#pragma GCC unroll 16
        for (int k = 0; k < N; ++k) {
            const unsigned m = unsigned(
                _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, u[k]), _mm_cmpeq_epi16(b, u[k]))));
            found[k] |= quint64(m) << i;
        }
    }
    return stopMask64(p, nul);
#else
    return unitMasksTail(p, 64, units, found, nul);
#endif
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

template <typename Fn> void forEachFilledCommaField(QStringView text, Fn&& fn)
{
    // Without quotes a non-empty field is a run of units that are no stops: it begins where a stop
    // (or the text's start) is followed by another unit and ends at the next stop.
    const char16_t* const base = text.utf16();
    const qsizetype size = text.size();
    const char16_t* open = nullptr; // a field running on from the previous 64 units
    quint64 before = 1;             // whether the unit before these 64 is a stop
    for (qsizetype w = 0; w < size; w += 64) {
        const char16_t* const p = base + w;
        bool nul = false;
        const quint64 stops = size - w >= 64 ? commatext_detail::stopMask64(p, nul)
                                             : commatext_detail::stopMaskTail(p, int(size - w), nul);
        const quint64 follows = stops << 1 | before;
        quint64 starts = ~stops & follows;
        quint64 ends = stops & ~follows;
        if (open && ends) {
            fn(QStringView(open, p + __builtin_ctzll(ends)));
            ends &= ends - 1;
            open = nullptr;
        }
        while (starts) {
            const char16_t* const start = p + __builtin_ctzll(starts);
            starts &= starts - 1;
            if (*start == '"') {
                // Rare: the rest split apart (fn is called only here and inline, so the caller's
                // walk keeps its state in registers).
                const QStringList rest = splitCommaText(QStringView(start, base + size));
                for (const QString& f : rest)
                    if (!f.isEmpty()) fn(QStringView(f));
                return;
            }
            if (!ends) {
                open = start;
                break;
            }
            fn(QStringView(start, p + __builtin_ctzll(ends)));
            ends &= ends - 1;
        }
        if (nul) return;
        before = stops >> 63;
    }
    if (open) fn(QStringView(open, base + size));
}

} // namespace platform
