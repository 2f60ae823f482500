#include "platform/atoi.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CAtoi, ConvertsTheWayTheCLibraryDoes)
{
    struct Case
    {
        const char16_t* text;
        int expected;
    } cases[] = {
        {u"31", 31},
        {u"031", 31},
        {u"31abc", 31},
        {u"913.6", 913},
        {u"2019年", 2019},
        {u"abc", 0},
        {u"", 0},
        {u" 33", 33},
        {u"\t\r\n 7", 7},
        {u"-12", -12},
        {u"+5", 5},
        {u"- 5", 0},
        {u"+-5", 0},
        {u"３３", 0},
        {u"\u30007", 0},
        {u"99999999999", INT_MAX},
        {u"-99999999999", INT_MIN},
        {u"2147483647", INT_MAX},
        {u"00", 0},
        {u"1e5", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::cAtoi(QString::fromUtf16(c.text)), c.expected)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(CAtoi, NarrowTextAndHugeValues)
{
    EXPECT_EQ(platform::cAtoi("  -42xyz"), -42);
    EXPECT_EQ(platform::cAtoi(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(platform::cAtoll(QStringLiteral("123456789012")), 123456789012LL);
    EXPECT_EQ(platform::cAtoll(QStringLiteral("99999999999999999999999")), LLONG_MAX);
}

TEST(CAtoi, DigitsAtTheStartAndTheGeneralWayAgree)
{
    // Texts that start with digits are converted inline up to eighteen digits; every other text
    // (and a longer run of digits) goes the general way. Both must give what the C library gives.
    struct Case
    {
        const char16_t* text;
        long long expected;
    } cases[] = {
        {u"7", 7},
        {u"0", 0},
        {u"1500", 1500},
        {u"1500,", 1500},
        {u"12 34", 12},
        {u"12-3", 12},
        {u"9x", 9},
        {u"913.6", 913},
        {u"123456789012345678", 123456789012345678LL},   // eighteen digits
        {u"123456789012345678x", 123456789012345678LL},  // eighteen, then a letter
        {u"1234567890123456789", 1234567890123456789LL}, // nineteen
        {u"9223372036854775807", LLONG_MAX},
        {u"9223372036854775808", LLONG_MAX},
        {u"000000000000000000000000042", 42}, // a long run of zeros in front
        {u"99999999999999999999999", LLONG_MAX},
        {u" 42", 42},
        {u"+42", 42},
        {u"-42", -42},
        {u"-9223372036854775809", LLONG_MIN},
        {u"", 0},
        {u"x1", 0},
        {u"\u0660", 0}, // a digit of another script is no digit
        {u"１", 0},
        {u"/", 0},
        {u":", 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(platform::cAtoll(text), c.expected) << text.toStdString();
        const long long clamped = c.expected > INT_MAX   ? INT_MAX
                                  : c.expected < INT_MIN ? INT_MIN
                                                         : c.expected;
        EXPECT_EQ(platform::cAtoi(text), clamped) << text.toStdString();
    }
    // A view that ends inside a longer text stops at its own end.
    const QString longer = QStringLiteral("123456");
    EXPECT_EQ(platform::cAtoi(QStringView(longer).first(3)), 123);
    EXPECT_EQ(platform::cAtoi(QStringView(longer).first(0)), 0);
}
