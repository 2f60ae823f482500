#include "platform/files.h"
#include "platform/text.h"
#include "tests/support/temp_tree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace platform;

TEST(Cp932, RoundTripsTheCharactersThatShiftJisBreaks)
{
    // Each text against the bytes iconv's CP932 gives, and back.
    const QString samples[] = {
        QStringLiteral("～"),   QStringLiteral("－"),
        QStringLiteral("①"),    QStringLiteral("髙"),
        QStringLiteral("ｶﾀｶﾅ"), QStringLiteral("C:\\LV41LENV\\表ソ"),
        QStringLiteral("a~b"),  QStringLiteral("利用者管理,033"),
    };
    for (const QString& s : samples) {
        const QByteArray expected = testsupport::iconvCp932(s);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(encodeCp932(s), expected) << s.toStdString();
        EXPECT_EQ(decodeCp932(expected), s) << s.toStdString();
    }
    EXPECT_EQ(encodeCp932(QStringLiteral("～")), QByteArray("\x81\x60"));
    EXPECT_EQ(encodeCp932(QStringLiteral("－")), QByteArray("\x81\x7C"));
    EXPECT_EQ(encodeCp932(QStringLiteral("\\")), QByteArray("\\"));
}

TEST(Cp932, UnencodableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(encodeCp932(QStringLiteral("a\u00E9b")), QByteArray("a?b"));
    EXPECT_EQ(encodeCp932(QString::fromUtf16(u"x\U0001F600y")), QByteArray("x?y")); // one per character
    EXPECT_EQ(encodeCp932(QStringLiteral("한글")), QByteArray("??"));
    EXPECT_FALSE(isCp932Encodable(QStringLiteral("é")));
    EXPECT_TRUE(isCp932Encodable(QStringLiteral("髙橋")));
    EXPECT_EQ(firstCp932Unencodable(QStringLiteral("山𠮷田é")), QStringLiteral("𠮷")); // the pair whole
    EXPECT_EQ(firstCp932Unencodable(QStringLiteral("aé～")), QStringLiteral("é"));
    EXPECT_TRUE(firstCp932Unencodable(QStringLiteral("髙橋　～ｶﾅ")).isEmpty());
}

TEST(Cp932, InvalidBytesDecodeWithoutStopping)
{
    EXPECT_EQ(decodeCp932(QByteArray("a\x81\x20z")), QString::fromUtf16(u"a\uFFFD z"));
    EXPECT_EQ(decodeCp932(QByteArray("ok\x82")), QString::fromUtf16(u"ok\uFFFD"));
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    EXPECT_FALSE(decodeCp932(binary).isEmpty());
}

TEST(TextLines, SplitsOnEveryLineEnd)
{
    EXPECT_EQ(splitLines(u"a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines(u"a\r\n"), QStringList{"a"});
    EXPECT_EQ(splitLines(u"a\r\n\r\n"), (QStringList{"a", ""}));
    EXPECT_EQ(splitLines(u"\n"), QStringList{""});
    EXPECT_EQ(splitLines(u""), QStringList{});
    EXPECT_EQ(joinLines({"x", "y"}), QStringLiteral("x\r\ny\r\n"));
}

TEST(TextFiles, ByteOrderMarkSelectsTheEncoding)
{
    Encoding e;
    EXPECT_EQ(decodeText(QByteArray("\xEF\xBB\xBF\xE9\xAB\x99"), &e), QStringLiteral("髙"));
    EXPECT_EQ(e, Encoding::Utf8);
    EXPECT_EQ(decodeText(QByteArray("\xFF\xFE\xD9\x9A", 4), &e), QStringLiteral("髙"));
    EXPECT_EQ(e, Encoding::Utf16LE);
    EXPECT_EQ(decodeText(QByteArray("\xFE\xFF\x9A\xD9", 4), &e), QStringLiteral("髙"));
    EXPECT_EQ(e, Encoding::Utf16BE);
    EXPECT_EQ(decodeText(QByteArray("\xE9\xAB"), &e), QStringLiteral("鬮"));
    EXPECT_EQ(e, Encoding::Cp932);
}

// Without a byte-order mark, well-formed UTF-8 that holds a non-ASCII character is UTF-8; anything
// else is code page 932, and a file whose broken bytes were replaced does not read clean.
TEST(TextFiles, UnmarkedUtf8IsReadAsUtf8AndOtherBytesAsCp932)
{
    const QByteArray yamada = testsupport::iconvCp932(QStringLiteral("7,山田　太郎"));
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString text;
        Encoding encoding;
        bool clean;
    } cases[] = {
        {"UTF-8 name", QStringLiteral("7,山田　太郎\r\n").toUtf8(), "7,山田　太郎\r\n", Encoding::Utf8, true},
        {"UTF-8 outside code page 932", QStringLiteral("7,𠮷田").toUtf8(), "7,𠮷田", Encoding::Utf8, true},
        {"code page 932 name", yamada, "7,山田　太郎", Encoding::Cp932, true},
        {"ASCII only", "0,1\r\n1,1123190001", "0,1\r\n1,1123190001", Encoding::Cp932, true},
        {"half-width kana", testsupport::iconvCp932(QStringLiteral("ﾔﾏﾀﾞ")), "ﾔﾏﾀﾞ", Encoding::Cp932, true},
        // E9 AB alone is a cut UTF-8 sequence, and a code page 932 character
        {"cut UTF-8 sequence", "\xE9\xAB", "鬮", Encoding::Cp932, true},
        // not UTF-8: an overlong form, an encoded surrogate (here 恝 and a byte that is no character)
        {"overlong UTF-8 form", "\xC0\xAF", "ﾀｯ", Encoding::Cp932, true},
        {"encoded surrogate", "\xED\xA0\x80", QString::fromUtf16(u"恝\uFFFD"), Encoding::Cp932, false},
        {"broken code page 932", yamada + "\x81", "7,山田　太郎\uFFFD", Encoding::Cp932, false},
        {"marked UTF-8 with a broken byte",
         "\xEF\xBB\xBF"
         "a\xFF",
         QString::fromUtf16(u"a\uFFFD"), Encoding::Utf8, false},
    };
    for (const Case& c : cases) {
        Encoding e = Encoding::Utf16BE;
        bool clean = !c.clean;
        EXPECT_EQ(decodeText(c.bytes, &e, &clean), c.text) << c.name;
        EXPECT_EQ(e, c.encoding) << c.name;
        EXPECT_EQ(clean, c.clean) << c.name;
    }
}

TEST(TextFiles, WriteAndReadBack)
{
    testsupport::TempTree tree;
    const QString path = tree.root() + "/t.txt";
    ASSERT_EQ(writeTextLines(path, {"1,髙橋", "2,～"}), TextStatus::Ok);
    QByteArray bytes;
    ASSERT_EQ(readWholeFile(path, bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, testsupport::iconvCp932("1,髙橋\r\n2,～\r\n"));
    QStringList lines;
    EXPECT_EQ(readTextLines(path, lines), TextStatus::Ok);
    EXPECT_EQ(lines, (QStringList{"1,髙橋", "2,～"}));

    // UTF-16LE with LF and no BOM, as the my-page files are written.
    const QString u16 = tree.root() + "/u.txt";
    ASSERT_EQ(writeTextLines(u16, {"ab", "髙"}, Encoding::Utf16LE, u"\n"), TextStatus::Ok);
    ASSERT_EQ(readWholeFile(u16, bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, QByteArray("a\0b\0\n\0\xD9\x9A\n\0", 10));
    EXPECT_EQ(readUtf16Lines(u16, lines), TextStatus::Ok);
    EXPECT_EQ(lines, (QStringList{"ab", "髙"}));

    EXPECT_EQ(readTextLines(tree.root() + "/none.txt", lines), TextStatus::Missing);
    EXPECT_EQ(readTextLines(tree.root(), lines), TextStatus::Missing); // a folder is not a file
}

TEST(TextFiles, AppendWritesOneLineAndNeverMakesTheFolder)
{
    testsupport::TempTree tree;
    const QString path = tree.root() + "/log.txt";
    EXPECT_EQ(appendCp932(path, u"a\r\n"), TextStatus::Ok);
    EXPECT_EQ(appendCp932(path, u"髙\r\n"), TextStatus::Ok);
    QByteArray bytes;
    ASSERT_EQ(readWholeFile(path, bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, QByteArray("a\r\n\xFB\xFC\r\n"));
    EXPECT_NE(appendCp932(tree.root() + "/nofolder/log.txt", u"x"), TextStatus::Ok);
    EXPECT_FALSE(QDir(tree.root() + "/nofolder").exists());
}

// A chosen file without a byte-order mark is UTF-16 when its line ends stand beside NULs, in the
// byte order that more of them give, whatever bytes its characters hold, and one with UTF-32's mark
// is UTF-32; the suite's own files are read as before.
TEST(TextFiles, UnmarkedUtf16AndMarkedUtf32AreReadInAChosenFile)
{
    auto bigEndian = [](QByteArray le) {
        for (qsizetype i = 0; i + 1 < le.size(); i += 2)
            std::swap(le[i], le[i + 1]);
        return le;
    };
    const QString list = QStringLiteral("1,山田\t太郎\n2,髙橋\n");
    // Most NULs of this one stand in the low byte's place (U+3000, U+4E00): the line ends decide.
    const QString names = QStringLiteral("青木　一郎\n佐藤　一\r\n");
    const QByteArray cp932 = testsupport::iconvCp932(QStringLiteral("1,山田\n2,髙橋\n"));
    // 名 (540D), 伊 (4F0A), 上 (4E0A) and － (FF0D) hold a CR or LF byte, more of them than line ends.
    const QString address = QStringLiteral("氏名,住所\n伊藤　一郎,京都市上京区烏丸通今出川上ル１－5\n");
    const QString park = QStringLiteral("港区芝公園４－２－5\r\n");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString text;
        Encoding encoding;
    } cases[] = {
        {"little-endian", encodeUtf16LE(list), list, Encoding::Utf16LE},
        {"big-endian", bigEndian(encodeUtf16LE(list)), list, Encoding::Utf16BE},
        {"names with CR LF", encodeUtf16LE(names), names, Encoding::Utf16LE},
        {"names, big-endian", bigEndian(encodeUtf16LE(names)), names, Encoding::Utf16BE},
        {"a marked file keeps its mark", "\xFF\xFE" + encodeUtf16LE(list), list, Encoding::Utf16LE},
        {"code page 932", cp932, "1,山田\n2,髙橋\n", Encoding::Cp932},
        {"an address", encodeUtf16LE(address), address, Encoding::Utf16LE},
        {"an address, big-endian", bigEndian(encodeUtf16LE(address)), address, Encoding::Utf16BE},
        {"an address with CR LF", encodeUtf16LE(park), park, Encoding::Utf16LE},
        {"an address with CR LF, big-endian", bigEndian(encodeUtf16LE(park)), park, Encoding::Utf16BE},
        // A NUL beside one line end makes one whole line end, against the other line ends' bytes
        // at the other parity.
        {"a stray NUL after a line end", QByteArray("1,\n\0b\n2,c\n3,d\n", 14),
         QString::fromUtf16(u"1,\n\0b\n2,c\n3,d\n", 14), Encoding::Cp932},
        {"a stray NUL before a CR", QByteArray("1,\0\r\n2,b\r\n3,cd\r\n", 16),
         QString::fromUtf16(u"1,\0\r\n2,b\r\n3,cd\r\n", 16), Encoding::Cp932},
        // A tie with the other parity's CR and LF bytes is no UTF-16, in either order.
        {"a little-endian line end as many as the odd CR and LF bytes", QByteArray("1,\n\0b\n", 6),
         QString::fromUtf16(u"1,\n\0b\n", 6), Encoding::Cp932},
        {"a big-endian line end as many as the even CR and LF bytes", QByteArray("1,\0\r\nx", 6),
         QString::fromUtf16(u"1,\0\r\nx", 6), Encoding::Cp932},
        // FF FE 00 4E: UTF-16LE's mark and 一, whose first three bytes UTF-32's mark begins with.
        {"UTF-16LE after its mark, beginning with 一", "\xFF\xFE" + encodeUtf16LE(u"一,山田\n"),
         QStringLiteral("一,山田\n"), Encoding::Utf16LE},
        {"UTF-32 after its little-endian mark",
         QByteArray("\xFF\xFE\0\0", 4) + encodeText(list, Encoding::Utf32LE), list, Encoding::Utf32LE},
        {"UTF-32 after its big-endian mark",
         QByteArray("\0\0\xFE\xFF", 4) + encodeText(list, Encoding::Utf32BE), list, Encoding::Utf32BE},
        {"as many line ends in each order", QByteArray("\n\0\0\n", 4), QString::fromUtf16(u"\n\0\0\n", 4),
         Encoding::Cp932},
        {"a line end before a zero fill", QByteArray("ab\n\0\0\0\0\0", 8),
         QString::fromUtf16(u"ab\n\0\0\0\0\0", 8), Encoding::Cp932},
        {"a zero-filled tail", QByteArray("1,a\n\0\0\0\0", 8), QString::fromUtf16(u"1,a\n\0\0\0\0", 8),
         Encoding::Cp932},
        {"an odd number of bytes", encodeUtf16LE(u"1,a\n2,b\n") + "x",
         QString::fromLatin1(encodeUtf16LE(u"1,a\n2,b\n") + "x"), Encoding::Cp932},
        {"one line without its end", encodeUtf16LE(u"12"), QString::fromUtf16(u"1\0002\000", 4),
         Encoding::Cp932},
    };
    for (const Case& c : cases) {
        Encoding e = Encoding::Utf8;
        bool clean = false;
        EXPECT_EQ(decodeChosenText(c.bytes, &e, &clean), c.text) << c.name;
        EXPECT_EQ(e, c.encoding) << c.name;
        EXPECT_TRUE(clean) << c.name;
    }
    Encoding e = Encoding::Utf8;
    EXPECT_NE(decodeText(encodeUtf16LE(list), &e), list) << "a stored file";
    EXPECT_NE(e, Encoding::Utf16LE) << "a stored file";
}
