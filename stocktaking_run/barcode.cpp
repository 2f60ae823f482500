/*
 * A scanned text of the layout's full length is cut by the layout's positions; a text of another
 * length bypasses them and is judged by its length alone.
 */
#include "stocktaking_run/barcode.h"

#include "platform/atoi.h"

namespace stocktaking_run {

namespace {

// The characters at a 1-based start, at most `length` of them; empty beyond the end.
QString copyChars(const QString& text, int start, int length)
{
    if (start < 1 || length <= 0 || start > text.size()) return QString();
    return text.mid(start - 1, length);
}

} // namespace

QString ParseBarcode(const QString& barcode, const BarcodeLayout& layout, int schoolNumber)
{
    const qsizetype length = barcode.size();
    const bool firstIsZero = !barcode.isEmpty() && barcode.front() == QLatin1Char('0');
    // In modes up to 3 a full-length code has to begin with 0.
    if (length == layout.totalDigits && layout.mode <= 3 && !firstIsZero) return kBarcodeMismatch;
    if (length != layout.totalDigits) {
        // Six characters or fewer pass unchanged. A longer text keeps its last six: 1234567 gives
        // 234567, while 1000000 is a mismatch, because its last six count as 0.
        if (length <= 6) return barcode;
        const QString lastSix = barcode.right(6);
        return platform::cAtoi(lastSix) == 0 ? kBarcodeMismatch : lastSix;
    }
    if (layout.libraryStart > 0 && layout.libraryLength > 0) {
        const int library = platform::cAtoi(copyChars(barcode, layout.libraryStart, layout.libraryLength));
        if (library != schoolNumber) return kOtherSchool;
    }
    if (layout.numberStart > 0 && layout.numberLength > 0)
        return copyChars(barcode, layout.numberStart, layout.numberLength);
    return QString();
}

} // namespace stocktaking_run
