/*
 * Takes a patron ID apart by fixed positions in modes 0 to 2 and by a BarcodeLayout in mode 3, and
 * returns either the kind or a negative refusal. The layout comes from a list of numbers through
 * fromValues, and its identifier texts must be set separately. isBarcodeIdForm is an independent
 * check of length and characters that cuts nothing.
 */
#include "patrons/barcode_id.h"

#include "platform/atoi.h"
#include "platform/commatext.h"

namespace patrons {

namespace {

// Characters from a 1-based start; an empty text for a start of 0.
QString cut(const QString& id, int start, int length)
{
    // Qt's mid() would read a length of -1 as "to the end" and clip a start of -1 to a shorter
    // piece from the front, so both are stopped here.
    if (start <= 0 || length <= 0) return {};
    return id.mid(start - 1, length);
}

bool matchesIdentifier(const QString& identifier, const QString& text)
{
    if (text.isEmpty()) return false;
    const QStringList values = platform::splitCommaText(text);
    return !values.isEmpty() && identifier == values[0];
}

} // namespace

BarcodeLayout BarcodeLayout::fromValues(const QList<int>& values)
{
    // Value n sits at index n - 1. A missing value 2 gives totalDigits 0, not the default 10, and
    // isBarcodeIdForm then refuses every mode 3 ID.
    auto v = [&](int n) { return values.value(n - 1); };
    BarcodeLayout l;
    l.mode = v(1);
    l.totalDigits = v(2);
    l.kindStart = v(3);
    l.kindLength = v(4);
    l.identifierStart = v(5);
    l.identifierLength = v(6);
    l.libraryStart = v(7);
    l.libraryLength = v(8);
    l.yearStart = v(9);
    l.yearLength = v(10);
    l.numberStart = v(11);
    l.numberLength = v(12);
    return l;
}

int ParsePatronBarcodeId(int mode, const QString& id, BarcodeIdParts& parts, const BarcodeLayout& layout)
{
    // Cleared first, so a refused ID leaves no parts of an earlier one.
    parts = {};
    int kind = 0;
    switch (mode) {
    case 0:
    case 1:
        if (id.size() != (mode == 0 ? 10 : 7)) return -1;
        parts.kind = id.left(1);
        kind = platform::cAtoi(parts.kind);
        if (kind < 0 || kind >= 3) return -2;
        if (mode == 0) {
            // With "1123190045" the kind is "1", the library "123" and the year "19".
            parts.entranceYear = id.mid(4, 2);
            parts.library = id.mid(1, 3);
        } else {
            parts.entranceYear = id.mid(1, 2);
        }
        return kind;
    case 2: {
        if (id.size() != 6) return -1;
        parts.kind = id.left(1);
        if (parts.kind != QLatin1String("9")) return -3;
        parts.kind = id.mid(1, 2);
        const int n = platform::cAtoi(parts.kind);
        // "988001" gives staff and "989001" general users; other digits after the 9 give 0.
        kind = n == 88 ? 2 : n == 89 ? 3 : 0;
        parts.entranceYear = id.mid(1, 2);
        return kind;
    }
    case 3:
        if (id.size() != layout.totalDigits) return -1;
        parts.kind = cut(id, layout.kindStart, layout.kindLength);
        parts.identifier = cut(id, layout.identifierStart, layout.identifierLength);
        parts.entranceYear = cut(id, layout.yearStart, layout.yearLength);
        parts.library = cut(id, layout.libraryStart, layout.libraryLength);
        // Later matches override earlier ones, so kind 0 wins over 1, and 1 over 2. No match also
        // ends as 0.
        if (matchesIdentifier(parts.identifier, layout.identifierText[2])) kind = 2;
        if (matchesIdentifier(parts.identifier, layout.identifierText[1])) kind = 1;
        if (!layout.identifierText[0].isEmpty() &&
            (parts.identifier == QLatin1String("0") ||
             matchesIdentifier(parts.identifier, layout.identifierText[0])))
            kind = 0;
        return kind;
    default:
        return 0;
    }
}

int barcodeIdLength(int mode, const BarcodeLayout& layout)
{
    switch (mode) {
    case 0:
        return 10;
    case 1:
        return 7;
    case 2:
        return 6;
    case 3:
        return layout.totalDigits;
    default:
        return 0;
    }
}

bool isBarcodeIdForm(int mode, const QString& id, const BarcodeLayout& layout)
{
    const int length = barcodeIdLength(mode, layout);
    // Without the test for 0, an empty ID would pass in an unknown mode.
    if (length <= 0 || id.size() != length) return false;
    for (QChar c : id) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        if (!digit && !(mode == 3 && letter)) return false;
    }
    return true;
}

} // namespace patrons
