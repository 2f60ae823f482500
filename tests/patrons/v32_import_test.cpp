/*
 * Checks the import of version-3.2 name files from the bytes of a record to the patron files
 * written. The file name's extension gives year and kind, the conversion turns 24-byte records
 * into lines under new IDs, and the writer puts them into the folder of the kind. Each step is
 * tested by itself with input built here, so the writer's tests do not depend on the conversion.
 */
#include "patrons/v32_import.h"

#include "platform/files.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace patrons;
using testsupport::iconvCp932;

namespace {

const QString Root = QStringLiteral("\\WDORVAGYO\\KASIDASI\\");

// Builds input with the program's own encoder; the test of a record's bytes below compares that
// encoder with a layout set by hand, so the other tests can rely on it.
QByteArray record(int32_t code, bool deleted, const QByteArray& name)
{
    V32NameRecord r;
    r.code = code;
    r.deleted = deleted;
    r.name = name;
    return r.encode();
}

PatronContext school7()
{
    PatronContext c;
    c.schoolNumber = 7;
    return c;
}

} // namespace

TEST(V32NameRecord, BytesOfARecord)
{
    const QByteArray name = iconvCp932("佐藤 花子");
    // Bytes 0 to 3 are the code, low byte first, byte 4 the deletion mark, and bytes 6 to 21 the
    // name. The name here takes 9 bytes and zeros fill the rest.
    QByteArray bytes(24, '\0');
    bytes[0] = char(0x30); // 30512 = 0x7730
    bytes[1] = char(0x77);
    bytes[4] = '*';
    bytes.replace(6, name.size(), name);
    EXPECT_EQ(record(30512, true, name), bytes);
    const V32NameRecord r = V32NameRecord::decode(bytes.constData());
    EXPECT_EQ(r.code, 30512);
    EXPECT_TRUE(r.deleted);
    // The half-width blank in the bytes comes out as a full-width one.
    EXPECT_EQ(r.nameText(), "佐藤　花子");

    bytes[4] = ' ';
    // Reading must stop at the field's 16 bytes and not look for an ending zero, or the Z behind
    // it would join the name.
    bytes.replace(6, 16, QByteArray(16, 'A')); // a name of all 16 bytes has no zero byte
    bytes[22] = 'Z';                           // the bytes after the name are not read
    EXPECT_EQ(V32NameRecord::decode(bytes.constData()).nameText(), QString(16, 'A'));
    EXPECT_FALSE(V32NameRecord::decode(bytes.constData()).deleted);
}

TEST(V32Import, YearAndKindFromTheFileNameExtension)
{
    // The first two characters of the extension are read as a number and written with two digits:
    // "2019" gives 20, "1a" gives 01 and "ab" gives 00. Numbers 88 and 89 mean staff and general
    // patrons instead of a year.
    struct Case
    {
        QString path;
        int result;
        QString year;
        V32Kind kind;
    } cases[] = {
        {"/media/usb/名前.19", 0, "19", V32Kind::Pupil},
        {"/home/taro.yamada/名前.19", 0, "19", V32Kind::Pupil}, // a dot in a folder name is not the year's
        {"C:\\a.b\\名前.05", 0, "05", V32Kind::Pupil},
        {"/m/名前.88", 0, "88", V32Kind::Staff},
        {"/m/名前.89", 0, "89", V32Kind::General},
        {"/m/名前.2019", 0, "20", V32Kind::Pupil},
        {"/m/名前.1a", 0, "01", V32Kind::Pupil},
        {"/m/名前.ab", 0, "00", V32Kind::Pupil},
        {"/m/x.y/名前", -1, "", V32Kind::None},
    };
    for (const Case& c : cases) {
        // Fresh values for each case, so the empty year expected without an extension cannot be
        // hidden by the case before.
        QString year;
        V32Kind kind = V32Kind::None;
        EXPECT_EQ(V32YearOfFileName(c.path, year, kind), c.result) << c.path.toStdString();
        EXPECT_EQ(year, c.year) << c.path.toStdString();
        EXPECT_EQ(kind, c.kind) << c.path.toStdString();
    }
}

TEST(V32Import, ConvertsEachRecordKeepingTheNumbersOfDeletedOnes)
{
    testsupport::TempTree tree;
    // Fifteen letters and the first half of a double-byte character fill the field; the half
    // character is dropped from the name.
    const QByteArray sixteen = QByteArray("ABCDEFGHIJKLMNO") + char(0x93); // cut in a double-byte character
    QByteArray file = QByteArray(24, 'H');                        // the first record is not a patron's
    file += record(10101, false, iconvCp932("山田  太郎      ")); // 16 bytes, blanks fill the field
    // Deleted, so it gives no line, yet it uses up number 2 and the next patron becomes 0003.
    file += record(20202, true, iconvCp932("消去　済"));
    file += record(30512, false, iconvCp932("佐藤 花子"));
    file += record(-5, false, iconvCp932("不正 コード"));
    file += record(10101, false, sixteen);
    file += record(50000, false, iconvCp932("A,B C"));
    file += QByteArray(10, 'x'); // a short last record ends the file
    tree.writeBytes("E:\\名前.19", file);
    const QString path = tree.host("E:\\名前.19");

    QList<V32ImportLine> lines;
    ASSERT_EQ(ConvertV32NameFile(path, V32Kind::Pupil, "19", school7(), lines), V32Conversion::Converted);
    QStringList texts;
    for (const V32ImportLine& l : lines)
        texts << l.text();
    // The code splits into grade, class and seat: 30512 is 3, 05 and 12. The negative code gives 0
    // for all three but keeps its patron. Two blanks in a row become one, and a comma in a name
    // turns full-width because commas separate the items.
    EXPECT_EQ(texts, QStringList({
                         "1007190001,0_1,1_1007190001,2_0,3_1,4_1,5_1,6_1,7_山田　太郎",
                         "1007190003,0_1,1_1007190003,2_0,3_1,4_3,5_5,6_12,7_佐藤　花子",
                         "1007190004,0_1,1_1007190004,2_0,3_1,4_0,5_0,6_0,7_不正　コード",
                         "1007190005,0_1,1_1007190005,2_0,3_1,4_1,5_1,6_1,7_ABCDEFGHIJKLMNO",
                         "1007190006,0_1,1_1007190006,2_0,3_1,4_5,5_0,6_0,7_A，B　C",
                     }));
    EXPECT_EQ(lines[0].lines,
              QStringList({"0,1", "1,1007190001", "2,0", "3,1", "4,1", "5,1", "6,1", "7,山田　太郎"}));

    // The same file under another kind: staff keep just the first digit of the code, as item 4,
    // and general patrons none of it. Index 1 is the third record, since the deleted one is left
    // out.
    ASSERT_EQ(ConvertV32NameFile(path, V32Kind::Staff, "88", school7(), lines), V32Conversion::Converted);
    EXPECT_EQ(lines[1].text(), "2007000003,0_1,1_2007000003,2_0,3_2,4_3,7_佐藤　花子");
    ASSERT_EQ(ConvertV32NameFile(path, V32Kind::General, "89", school7(), lines), V32Conversion::Converted);
    EXPECT_EQ(lines[1].text(), "3007000003,0_1,1_3007000003,2_0,3_3,7_佐藤　花子");

    // The year becomes part of the ID and of a folder name, so anything but two digits is refused.
    // The list still held the general patrons; after a refusal it is empty.
    EXPECT_EQ(ConvertV32NameFile(path, V32Kind::Pupil, "1/", school7(), lines), V32Conversion::BadKindOrYear);
    EXPECT_EQ(ConvertV32NameFile(path, V32Kind::None, "19", school7(), lines), V32Conversion::BadKindOrYear);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(ConvertV32NameFile(tree.host("E:\\名前.20"), V32Kind::Pupil, "20", school7(), lines),
              V32Conversion::Missing);
    // A folder of that name counts as a missing file.
    tree.makeFolder("E:\\名前.21");
    EXPECT_EQ(ConvertV32NameFile(tree.host("E:\\名前.21"), V32Kind::Pupil, "21", school7(), lines),
              V32Conversion::Missing);

    // Only the first thousand records after the first are read.
    QByteArray big(24, '\0');
    // With 1001 patrons the last one falls outside the limit, and the highest ID ends in 1000.
    for (int i = 0; i < 1001; ++i)
        big += record(10101, false, "A");
    tree.writeBytes("E:\\名前.22", big);
    ASSERT_EQ(ConvertV32NameFile(tree.host("E:\\名前.22"), V32Kind::Pupil, "22", school7(), lines),
              V32Conversion::Converted);
    EXPECT_EQ(lines.size(), 1000);
    EXPECT_EQ(lines.last().id, "1007221000");
}

TEST(V32Import, WritesIntoTheFolderOfTheKindReplacingFiles)
{
    testsupport::TempTree tree;
    // An older file with an extra item 81: the import must replace it whole, not merge into it, so
    // that item is gone afterwards.
    tree.writeCp932(Root + "S19\\1007190001", {"0,1", "7,前の　人", "81,acc"});
    QList<V32ImportLine> lines{{"1007190001", {"0,1", "1,1007190001", "7,山田　太郎"}},
                               {"1007190003", {"0,1", "1,1007190003", "7,佐藤　花子"}}};
    QStringList written;
    EXPECT_EQ(WriteV32ImportLines(lines, V32Kind::Pupil, "19", written), 2);
    EXPECT_EQ(written, QStringList({Root + "S19\\1007190001", Root + "S19\\1007190003"}));
    EXPECT_EQ(tree.readBytes(Root + "S19\\1007190001"),
              iconvCp932("0,1\r\n1,1007190001\r\n7,山田　太郎\r\n"));

    lines = {{"2007000001", {"0,1", "1,2007000001", "3,2"}}};
    EXPECT_EQ(WriteV32ImportLines(lines, V32Kind::Staff, "88", written), 1);
    EXPECT_EQ(written, QStringList{Root + "T00\\2007000001"});
    // The kind alone picks the folder: the same staff ID goes to E00 when written as general. The
    // list of written paths starts anew with each call.
    EXPECT_EQ(WriteV32ImportLines(lines, V32Kind::General, "89", written), 1);
    EXPECT_EQ(written, QStringList{Root + "E00\\2007000001"});

    // A bad year gives no value at all, unlike a count of 0. The folder list below shows that none
    // of these years left a folder behind.
    for (const char* year : {"1", "..", "1\\", "a9"})
        EXPECT_EQ(WriteV32ImportLines(lines, V32Kind::Pupil, QString::fromLatin1(year), written),
                  std::nullopt)
            << year;
    EXPECT_EQ(platform::listDirectory(tree.host(Root), "*", platform::ListKind::Folders),
              QStringList({"E00", "S19", "T00"}));
}
