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
