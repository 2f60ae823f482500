/*
 * Pins the on-disk forms of the work medium: 32-byte item records in blocks of 32000 bytes, the
 * file names, the key lock lines and text files kept as raw bytes. Encoding is compared with
 * literal bytes and then decoded and encoded again, so a mistake made alike in both directions
 * still shows. Paths are built with "*" in place of the drive, and mediumHostPath puts in the
 * drive letter and finds the host file. The tests need no order, and those that touch files make
 * their own tree.
 */
#include "stocktaking_run/medium_files.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace stocktaking_run;

TEST(StocktakeRecordCodec, GoldenBytesOfAnItemAndABlankRecord)
{
    StocktakeRecord r;
    // Values with two different bytes show the byte order: 258 is 0x0102 and is stored low byte
    // first as 02 01, and -2 becomes FE FF. Group 256 has a zero low byte, so a decoder that read
    // one byte would lose it.
    r.block = 258;
    r.slotMinusOne = -2;
    r.publicationYear = 2019;
    r.receiptYear = 2015;
    r.expenseItem = 3;
    r.materialType = 4;
    r.acquisitionKind = 5;
    r.separatePlacement = 6;
    r.duplicateGroup = 256;
    r.copyNumber = 2;
    r.biblioRead = -1;
    r.provisional = 3;
    r.publicationLevel = 30;
    r.sentFlag = 1;
    r.classDivision = 9;
    r.location = 12;
    r.receiptMonth = 7;
    r.itemState = 2;
    r.lendingFlag = 1;
    r.reservationFlag = 2;
    r.checked = 1;
    const QByteArray golden =
        QByteArray::fromHex("0201FEFFE307DF07030004000500060000010200FF031E01090C070201020100");
    EXPECT_EQ(r.encode(), golden);
    const StocktakeRecord back = StocktakeRecord::decode(golden.constData());
    EXPECT_EQ(back.encode(), golden);
    EXPECT_EQ(back.biblioRead, -1);
    EXPECT_EQ(back.duplicateGroup, 256);

    // Four FF bytes, twenty zeros, 0A at offset 24, which is the class division 10, and seven
    // zeros make the 32 bytes.
    const QByteArray blank =
        QByteArray::fromHex("FFFFFFFF") + QByteArray(20, '\0') + QByteArray(1, '\x0A') + QByteArray(7, '\0');
    EXPECT_EQ(StocktakeRecord::blank().encode(), blank);
    EXPECT_TRUE(StocktakeRecord::decode(blank.constData()).isBlank());
    EXPECT_EQ(blankBlockBytes().size(), 32000);
    // 31968 is 999 * 32, the start of the last record.
    EXPECT_EQ(blankBlockBytes().mid(31968), blank);

    // Slot 0 of an item holds -1 at offset 2 like a blank; only offset 0 tells them apart.
    StocktakeRecord first;
    first.block = 0;
    first.slotMinusOne = -1;
    EXPECT_FALSE(first.isBlank());
    EXPECT_EQ(first.encode().left(4), QByteArray::fromHex("0000FFFF"));
}

TEST(StocktakeRecordCodec, PredicatesOfTheTally)
{
    struct Case
    {
        int biblio;
        int state;
        bool registered;
        bool withdrawn;
    };
    // Registered holds for a bibliographic value of 1 or 2, not for -1, 0 or 3. Withdrawn holds
    // for a value of 2 or an item state other than 0, so an unregistered item can be withdrawn
    // too.
    const Case cases[] = {{1, 0, true, false},  {2, 0, true, true},  {1, 1, true, true},
                          {0, 0, false, false}, {0, 2, false, true}, {-1, 0, false, false},
                          {3, 0, false, false}};
    for (const Case& c : cases) {
        StocktakeRecord r;
        r.biblioRead = int8_t(c.biblio);
        r.itemState = uint8_t(c.state);
        EXPECT_EQ(r.registered(), c.registered) << c.biblio << "," << c.state;
        EXPECT_EQ(r.withdrawn(), c.withdrawn) << c.biblio << "," << c.state;
    }
}

TEST(MediumPaths, NamesAndTheStampForm)
{
    EXPECT_EQ(blockFilePath(0), QStringLiteral("*:\\TENKEN4.0"));
    EXPECT_EQ(blockFilePath(12), QStringLiteral("*:\\TENKEN4.12"));
    EXPECT_EQ(runListPath("20190719-1405"), QStringLiteral("*:\\20190719-1405.txt"));
    EXPECT_EQ(scanLogPath("20190719"), QStringLiteral("*:\\tlog-20190719.txt"));
    // The shape is tested, not the calendar: eight digits, a hyphen and four digits pass even when
    // they are all zero. Since a stamp becomes part of a file name, path text and stray characters
    // at either end must fail.
    for (const char* good : {"20190719-1405", "00000000-0000"})
        EXPECT_TRUE(isRunStamp(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "20190719-140", "20190719_1405", "..\\..\\etc\\x", "2019071a-1405",
                            "20190719-1405 ", "x20190719-1405"})
        EXPECT_FALSE(isRunStamp(QString::fromLatin1(bad))) << bad;

    testsupport::TempTree tree;
    EXPECT_EQ(mediumHostPath('E', kHeaderFile), tree.driveRoot('E') + "/tenkenbase.txt");
    EXPECT_EQ(mediumHostPath('e', kHeaderFile), tree.driveRoot('E') + "/tenkenbase.txt");
    // An unmapped or impossible drive gives an empty path, including the "*" placeholder itself
    // and the null character.
    for (QChar unmapped : {QChar('A'), QChar('F'), QChar('.'), QChar('/'), QChar('*'), QChar()})
        EXPECT_TRUE(mediumHostPath(unmapped, kHeaderFile).isEmpty()) << QString(unmapped).toStdString();
    // A file of another case is found, as on the medium's file system.
    tree.writeBytes("E:\\tenken4.3", "x");
    // The result carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(mediumHostPath('E', blockFilePath(3)), tree.driveRoot('E') + "/tenken4.3");
}

TEST(KeyLockSettingsFile, OnlyExactLinesSwitchOn)
{
    struct Case
    {
        QStringList lines;
        QList<int> on;
    };
    const Case cases[] = {
        {{"0,1", "1,0", "2,1", "3,0", "4,0", "5,0", "6,0", "7,1"}, {0, 2, 7}},
        {{"3,1 "}, {3}},              // comma text drops the trailing blank
        {{"3,01", "4,1,1", "5"}, {}}, // not exactly "1", three fields, one field
        {{"8,1", "-1,1"}, {}},        // keys outside 0 to 7
        {{"", "6,1", "6,0"}, {6}},    // a later "0" does not switch off
        {{"x,1"}, {0}},               // no digits: key 0
    };
    for (const Case& c : cases) {
        const KeyLockSwitches on = parseKeyLockLines(c.lines);
        // All eight keys are compared, so a line that switches on a wrong key fails as well.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(on[size_t(k)], c.on.contains(k)) << c.lines.join('|').toStdString() << " key " << k;
    }
    KeyLockSwitches some{};
    some[1] = some[6] = true;
    EXPECT_EQ(keyLockLines(some), QStringList({"0,0", "1,1", "2,0", "3,0", "4,0", "5,0", "6,1", "7,0"}));
}

TEST(MediumLinesFile, RawLinesSurviveAsRead)
{
    testsupport::TempTree tree;
    // Four kinds of line: valid text, bytes that do not decode, an empty line and a last line
    // without a line end.
    const QByteArray bytes = testsupport::iconvCp932("1,7,さくら\r\n") + "\xFF\xFE broken\r\n\r\nlast";
    tree.writeBytes("E:\\t.txt", bytes);
    MediumLines lines;
    ASSERT_EQ(readMediumLines(tree.host("E:\\t.txt"), lines), LinesRead::Read);
    ASSERT_EQ(lines.text.size(), 4);
    EXPECT_EQ(lines.text[0], QStringLiteral("1,7,さくら"));
    EXPECT_EQ(lines.text[2], QString());
    // Joining ends each line with CR LF, so the unfinished last line gains one; the undecodable
    // bytes come back unchanged from the raw copy.
    EXPECT_EQ(joinRawLines(lines.raw), bytes + "\r\n");
    EXPECT_EQ(readMediumLines(tree.host("E:\\none.txt"), lines), LinesRead::NoFile);
}
