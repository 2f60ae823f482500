#include "platform/commatext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
QStringList L(std::initializer_list<const char16_t*> items)
{
    QStringList out;
    for (auto i : items)
        out << QString::fromUtf16(i);
    return out;
}
} // namespace

TEST(CommaText, SplitsByTheFormLibraryRule)
{
    struct Case
    {
        const char16_t* text;
        QStringList fields;
    } cases[] = {
        {u"", {}},
        {u"   ", {}},
        {u"a", L({u"a"})},
        {u"3,2", L({u"3", u"2"})},
        {u"3,2,", L({u"3", u"2", u""})}, // a trailing comma is a last, empty field
        {u"a, ", L({u"a"})},             // but not when blanks follow it
        {u",a", L({u"", u"a"})},
        {u",,", L({u"", u"", u""})},
        {u"a,,b", L({u"a", u"", u"b"})},
        {u"a b", L({u"a", u"b"})},      // a blank ends a field
        {u"a   ,  b", L({u"a", u"b"})}, // runs of blanks are skipped
        {u"a\tb\x01"
         u"c",
         L({u"a", u"b", u"c"})}, // so do control characters
        {u"  lead", L({u"lead"})},
        {u"山田\u3000太郎,x", L({u"山田\u3000太郎", u"x"})}, // a full-width blank is ordinary
        {u"\"a,b c\",d", L({u"a,b c", u"d"})},
        {u"\"say \"\"hi\"\"\"", L({u"say \"hi\""})},
        {u"\"ab\"cd", L({u"ab", u"cd"})},
        {u"\"open, to end", L({u"open, to end"})},
        {u"\"\",x", L({u"", u"x"})},
        {u"a\"b", L({u"a\"b"})}, // a quote inside a field is a character
        {u"1,2,3", L({u"1", u"2", u"3"})},
        {u"18,1\r", L({u"18", u"1"})},
        // long fields, ended at each place of an eight-unit stretch and past it
        {u"$T0123456789abcdef,$v000123", L({u"$T0123456789abcdef", u"$v000123"})},
        {u"0123456,89abcdefg hijklmnopqrstu\x1fv", L({u"0123456", u"89abcdefg", u"hijklmnopqrstu", u"v"})},
        {u"東京都港区芝公園一丁目二番三号の図書室,x", L({u"東京都港区芝公園一丁目二番三号の図書室", u"x"})},
        {u"\uFFFF\u0021\u0080\u0100\u2000\u3000\uFF0C\u002B\u002D, y",
         L({u"\uFFFF!\u0080\u0100\u2000\u3000，+-", u"y"})},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(platform::splitCommaText(text), c.fields) << text.toStdString();
    }
}

TEST(CommaText, FieldsOfEveryLengthEndAtTheirStop)
{
    // Lengths across two sixteen-unit steps, before and after each kind of stop, with units on both
    // sides of 0x8000 (the steps compare units as unsigned).
    const char16_t stops[] = {u',', u' ', u'\x1f', u'\0'};
    for (char16_t unit : {u'x', u'\u9000', u'\uFFFE'}) {
        for (int length = 1; length <= 40; ++length) {
            for (char16_t stop : stops) {
                const QString field(length, QChar(unit));
                const QString rest(length % 23 + 1, QChar(u'y'));
                const QString text = field + QChar(stop) + rest;
                const QStringList expected = stop == u'\0' ? QStringList{field} : QStringList{field, rest};
                EXPECT_EQ(platform::splitCommaText(text), expected) << length << " " << int(stop);
            }
        }
    }
}

TEST(CommaText, NulEndsTheTextAndJoinDoesNotQuote)
{
    QString text = QStringLiteral("a,b");
    text += QChar(0);
    text += QStringLiteral(",c");
    EXPECT_EQ(platform::splitCommaText(text), L({u"a", u"b"}));
    QString longer = QStringLiteral("abcdefghijkl");
    longer[10] = QChar(0); // a NUL inside an eight-unit stretch
    EXPECT_EQ(platform::splitCommaText(longer), L({u"abcdefghij"}));
    EXPECT_EQ(platform::joinCommaText(L({u"a b", u"c,d", u""})), QStringLiteral("a b,c,d,"));
}

namespace {
QStringList filledFields(const QString& text)
{
    QStringList out;
    platform::forEachFilledCommaField(text, [&](QStringView f) { out << f.toString(); });
    return out;
}
QStringList filledSplit(const QString& text)
{
    QStringList out = platform::splitCommaText(text);
    out.removeAll(QString());
    return out;
}
} // namespace

TEST(CommaText, FilledFieldsAreTheSplitWithoutEmptyOnes)
{
    // Texts around the 64-unit steps: fields running across them, stops, NULs and quotes at
    // their edges, texts ending inside a field, and many mixed texts.
    std::vector<QString> texts = {QStringLiteral(""),           QStringLiteral(",,,"),
                                  QStringLiteral("\"a,b\",,c"), QStringLiteral("a\"b,\"c d\"\"e\",f"),
                                  QStringLiteral("\"ab\"cd,e"), QStringLiteral("x,\"open, to end")};
    for (int at : {1, 62, 63, 64, 65, 127, 128, 129}) {
        for (char16_t unit : {u',', u' ', u'\0', u'"', u'\x1f'}) {
            QString t(150, QChar(u'x'));
            t[at] = QChar(unit);
            texts.push_back(t);
            texts.push_back(t.left(at + 1));
            texts.push_back(t.left(at));
            texts.push_back(QStringLiteral(",$b") + t.left(at + 2));
        }
    }
    const char16_t units[] = {u'a', u'$', u',', u',', u' ', u'\t', u'"', u'\u9000', u'\uFFFE', u'\0'};
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int n = 0; n < 3000; ++n) {
        QString t;
        const int length = int(next() % 200);
        for (int i = 0; i < length; ++i) {
            // Mostly plain units, so fields are long enough to cross the steps.
            const unsigned pick = next() % 40;
            t += QChar(pick < 30 ? u'a' + pick % 3 : units[pick % 10]);
        }
        if (n % 3 == 0) t.remove(QChar(u'"'));
        if (n % 5 == 0) t.remove(QChar(u'\0'));
        texts.push_back(t);
    }
    for (const QString& t : texts)
        EXPECT_EQ(filledFields(t), filledSplit(t))
            << QString(t).replace(QChar(0), QStringLiteral("\\0")).toStdString();
    // Unquoted fields are views into the text itself.
    const QString record = QStringLiteral(",$v000001,$T題名,$b913");
    const QStringView whole(record);
    platform::forEachFilledCommaField(whole, [&](QStringView f) {
        EXPECT_GE(f.utf16(), whole.utf16());
        EXPECT_LT(f.utf16(), whole.utf16() + whole.size());
    });
}
