/*
 * Runs ParseBarcode over a table of layouts and codes and compares the text it gives back: the
 * number part, a short code as it stands, or the markers "mmf" and "oth". Positions in a layout
 * count from 1, so with library number 2,3 and number part 5,6 the code 0123004567 splits into
 * school 123 and number 004567. A code whose length differs from the layout's total skips the
 * layout and is judged by length alone, as 9784061234567 gives its last six digits.
 */
#include "stocktaking_run/barcode.h"

#include <gtest/gtest.h>

using namespace stocktaking_run;

namespace {
BarcodeLayout layout(int mode, int total, int libStart, int libLength, int numStart, int numLength)
{
    BarcodeLayout l;
    l.mode = mode;
    l.totalDigits = total;
    l.kindStart = 1; // never used
    l.kindLength = 1;
    l.libraryStart = libStart;
    l.libraryLength = libLength;
    l.numberStart = numStart;
    l.numberLength = numLength;
    return l;
}
} // namespace

TEST(ParseBarcode, LayoutsLengthsSchoolsAndBadCharacters)
{
    const BarcodeLayout ten = layout(0, 10, 2, 3, 5, 6);
    const BarcodeLayout mode4 = layout(4, 10, 2, 3, 5, 6);
    const BarcodeLayout anySchool = layout(0, 10, 2, 0, 5, 6);
    const BarcodeLayout noNumber = layout(0, 10, 2, 3, 0, 6);
    const BarcodeLayout never = BarcodeLayout(); // the header never gave a layout
    const BarcodeLayout six = layout(0, 6, 0, 0, 1, 6);
    struct Case
    {
        const char* name;
        // Rows may build their layout in place: brace initialisation of an aggregate keeps a
        // temporary bound to a reference member alive as long as the array. A constructor in Case
        // would end that.
        const BarcodeLayout& layout;
        const char* barcode;
        const char* result;
    };
    const Case cases[] = {
        {"own school", ten, "0123004567", "004567"},
        {"first digit not 0 in mode 0", ten, "1123004567", "mmf"},
        {"another school", ten, "0999004567", "oth"},
        {"three digits", ten, "456", "456"},
        {"eight digits: last six", ten, "12345678", "345678"},
        {"letters and six zeros", ten, "AB000000", "mmf"},
        {"letters at the end", ten, "1234567ab", "4567ab"}, // its leading integer is 4567
        {"no digit in the last six", ten, "12abcdef", "mmf"},
        {"empty", ten, "", ""},
        {"mode 4 takes a first 1", mode4, "1123004567", "004567"},
        {"mode 4 still tests the school", mode4, "1999004567", "oth"},
        {"library length 0 accepts every school", anySchool, "0999004567", "004567"},
        {"no number part", noNumber, "0123004567", ""},
        {"never read: length rules only", never, "0123004567", "004567"},
        {"never read: empty", never, "", "mmf"},
        {"never read: short", never, "42", "42"},
        {"six-digit layout", six, "000123", "000123"},
        {"six-digit layout, first digit 1", six, "123456", "mmf"},
        {"13-digit ISBN", ten, "9784061234567", "234567"},
        {"number part beyond the end", layout(4, 10, 0, 0, 9, 6), "0123004567", "67"},
        {"school at the end of a short code", layout(4, 4, 3, 3, 1, 2), "0112", "oth"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseBarcode(QString::fromLatin1(c.barcode), c.layout, 123), QString::fromLatin1(c.result))
            << c.name;
    // The library part starts at 3 and asks for three digits, but the code ends after two, so "12"
    // is compared as the number 12.
    EXPECT_EQ(ParseBarcode("0012", layout(4, 4, 3, 3, 1, 2), 12), QStringLiteral("00")); // "12" is the school
}
