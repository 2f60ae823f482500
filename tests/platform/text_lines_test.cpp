#include "platform/files.h"
#include "platform/text_lines.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using platform::TextLines;

namespace {
QByteArray utf16le(const QString& text)
{
    return platform::encodeText(text, platform::Encoding::Utf16LE, false);
}
} // namespace

// Lines keep their bytes and line ends; only a changed line is encoded again, in the file's encoding.
TEST(TextLines, RewritesOnlyTheChangedLineInTheFilesEncoding)
{
    testsupport::TempTree tree;
    // ED 40 is a character that code page 932 holds twice: decoded and encoded again it would
    // come back as FA 5C.
    const QByteArray nec = "\xED\x40";
    struct Case
    {
        const char* name;
        QByteArray before;
        int line;
        QString text;
        QStringList texts; // as read
        QByteArray after;  // after replacing `line` by `text`
    } cases[] = {
        {"code page 932 with mixed line ends",
         "0,1\r\n5,3\n7," + nec + "\r8,x",
         1,
         "5,3:Ａ",
         {"0,1", "5,3", "7,纊", "8,x"},
         "0,1\r\n5,3:" + testsupport::iconvCp932("Ａ") + "\n7," + nec + "\r8,x"},
        {"empty lines and a final line end",
         "\r\n5," + testsupport::iconvCp932("Ａ") + "\r\n\r\n",
         1,
         "5,3:Ａ",
         {"", "5,Ａ", ""},
         "\r\n5,3:" + testsupport::iconvCp932("Ａ") + "\r\n\r\n"},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "5,Ａ\r\n7,山田\r\n",
         0,
         "5,3:Ａ",
         {"5,Ａ", "7,山田"},
         "\xEF\xBB\xBF" + QString("5,3:Ａ\r\n7,山田\r\n").toUtf8()},
        {"UTF-16LE with a byte-order mark",
         "\xFF\xFE" + utf16le("5,3\r\n7,山田"),
         0,
         "5,3:Ａ",
         {"5,3", "7,山田"},
         "\xFF\xFE" + utf16le("5,3:Ａ\r\n7,山田")},
    };
    for (const Case& c : cases) {
        const QString path = tree.root() + "/file";
        ASSERT_EQ(platform::replaceFile(path, c.before), platform::FileStatus::Ok);
        TextLines lines;
        ASSERT_EQ(lines.load(path), TextLines::Status::Ok) << c.name;
        EXPECT_EQ(lines.texts(), c.texts) << c.name;
        EXPECT_EQ(lines.bytes(), c.before) << c.name; // read and written back unchanged
        lines.replace(c.line, c.text);
        ASSERT_EQ(lines.save(path), TextLines::Status::Ok) << c.name;
        QByteArray bytes;
        ASSERT_EQ(platform::readWholeFile(path, bytes), platform::FileStatus::Ok);
        EXPECT_EQ(bytes, c.after) << c.name;
    }
}

TEST(TextLines, AppendsAndRemovesLinesAndReportsMissingFiles)
{
    testsupport::TempTree tree;
    const QString path = tree.root() + "/KUMI.csv";
    ASSERT_EQ(platform::replaceFile(path, "1,A\r\n2,B"), platform::FileStatus::Ok);
    TextLines lines;
    ASSERT_EQ(lines.load(path), TextLines::Status::Ok);
    lines.append("3,ひまわり");
    lines.remove(0);
    EXPECT_EQ(lines.texts(), (QStringList{"2,B", "3,ひまわり"}));
    EXPECT_EQ(lines.bytes(), "2,B\r\n3," + testsupport::iconvCp932("ひまわり") + "\r\n");

    EXPECT_EQ(lines.load(tree.root() + "/none"), TextLines::Status::Missing);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(lines.load(tree.root()), TextLines::Status::Missing); // a folder is no file
    lines.append("1,A");
    EXPECT_EQ(lines.bytes(), "1,A\r\n");
    EXPECT_EQ(lines.save(tree.root() + "/nofolder/x"), TextLines::Status::Failed);
}

// A new list of lines keeps the bytes of every line it shares with the file, in order; a file read
// in another encoding is encoded anew as a whole.
TEST(TextLines, NewLinesKeepTheBytesOfTheLinesTheyShare)
{
    testsupport::TempTree tree;
    const QString path = tree.root() + "/patron";
    const QByteArray nec = "\xED\x40";      // 纊, which encodes back as FA 5C
    const QByteArray broken = "7,\x81\x20"; // no character: reads as U+FFFD
    ASSERT_EQ(platform::replaceFile(path, "0,1\r\n" + broken + "\r\n8," + nec + "\n9,x"),
              platform::FileStatus::Ok);
    TextLines lines;
    ASSERT_EQ(lines.load(path), TextLines::Status::Ok);
    EXPECT_FALSE(lines.clean());
    QStringList texts = lines.texts();
    texts.removeAt(0);                      // a line dropped
    texts.insert(1, QStringLiteral("5,3")); // one put in
    texts[3] = QStringLiteral("9,y");       // one changed
    texts << QStringLiteral("81,acc");      // one appended
    EXPECT_TRUE(lines.setTexts(texts));     // the broken line is kept, not encoded anew
    EXPECT_EQ(lines.bytes(), broken + "\r\n5,3\r\n8," + nec + "\n9,y\r\n81,acc\r\n");

    const QString utf8 = tree.root() + "/utf8";
    ASSERT_EQ(platform::replaceFile(utf8, QStringLiteral("7,山田\n8,𠮷").toUtf8()), platform::FileStatus::Ok);
    ASSERT_EQ(lines.load(utf8), TextLines::Status::Ok);
    EXPECT_TRUE(lines.clean());
    EXPECT_EQ(lines.encoding(), platform::Encoding::Utf8);
    EXPECT_FALSE(lines.convertTo(platform::Encoding::Cp932)); // 𠮷 has no code page 932 form
    EXPECT_EQ(lines.bytes(), testsupport::iconvCp932("7,山田\r\n") + "8,?\r\n");
    EXPECT_TRUE(lines.convertTo(platform::Encoding::Cp932)); // already code page 932
}

// In every encoding a text is split at whole line ends only (上 is 4E0A, 一 4E00: CR and LF bytes
// inside characters) and each line decodes whole, UTF-32 too.
TEST(TextLines, EveryEncodingSplitsAtWholeLineEndsAndDecodesWhole)
{
    using platform::Encoding;
    const QString text = QStringLiteral("0,1\r\n1,上田\n\r2,一");
    const QStringList lines{"0,1", "1,上田", "", "2,一"};
    for (Encoding e : {Encoding::Cp932, Encoding::Utf8, Encoding::Utf16LE, Encoding::Utf16BE,
                       Encoding::Utf32LE, Encoding::Utf32BE}) {
        SCOPED_TRACE(int(e));
        QStringList texts;
        QList<QByteArray> ends;
        for (const platform::RawLine& line : platform::splitRawLines(platform::encodeText(text, e), e)) {
            bool clean = false;
            texts << platform::decodeAs(line.raw, e, &clean);
            EXPECT_TRUE(clean);
            ends << line.end;
        }
        EXPECT_EQ(texts, lines);
        EXPECT_EQ(ends, QList<QByteArray>({platform::encodeText(u"\r\n", e), platform::encodeText(u"\n", e),
                                           platform::encodeText(u"\r", e), QByteArray()}));
    }
}
