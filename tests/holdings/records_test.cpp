/*
 * Pins the stored form of the holdings records: the 128-byte base record, the 40-byte flag record
 * and the UTF-16 text records. Fixed little-endian bytes serve as the reference, so an encoder and
 * a decoder that changed together would still be caught. Further tests fix the arithmetic that
 * maps a registration number to a block and a slot, which the numbering of blank blocks has to
 * match. The tests share no state and work on byte arrays in memory.
 */
#include "holdings/records.h"
#include "holdings/registration.h"
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace holdings;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the blanks in the literals
// merely group the bytes by field.
QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

} // namespace

TEST(HoldingsRecords, EbaseGoldenBytes)
{
    EbaseRecord r;
    r.totalHoldings = 3000;
    r.lastRegistrationNumber = 0x012345;
    r.lastBiblioBlock = -1;
    const QByteArray bytes = r.encode();
    ASSERT_EQ(bytes.size(), 128);
    // Three 32-bit fields, low byte first: 3000 is 0x0BB8 and so gives b8 0b 00 00, and -1 gives
    // four ff bytes. The other 116 bytes stay zero.
    EXPECT_EQ(bytes.left(12), hex("b80b0000 45230100 ffffffff"));
    EXPECT_EQ(bytes.mid(12), QByteArray(116, '\0'));
    const EbaseRecord back = EbaseRecord::decode(bytes.constData());
    EXPECT_EQ(back.totalHoldings, 3000);
    EXPECT_EQ(back.lastRegistrationNumber, 0x012345);
    EXPECT_EQ(back.lastBiblioBlock, -1);
}

TEST(HoldingsRecords, FlagGoldenBytesAndSignedFields)
{
    HoldingsFlagRecord r;
    r.registrationNumber = 1001;
    r.acceptanceDate = 20200315;
    r.publicationYear = 1999;
    r.acceptanceFiscalYear = 2019;
    r.expenseCode = -3;
    r.acceptanceKind = 100;
    r.copyNumber = 2;
    r.materialClass = 4;
    r.state = Missing;
    r.mainClass = -56;
    r.code31 = 3;
    r.code32 = 5;
    r.publicationLevel = Lendable;
    r.sent = 1;
    // The groups follow the field order. The zero groups at offsets 8, 20, 26, 29 and 35 belong to
    // no field set above; code31 and code32 sit at the offsets in their names.
    const QByteArray expected = hex("e9030000 7b3b3401 00000000 cf07 e307 fdff 6400"
                                    "00000000 0200 00 04 03 00 c8 03 05 1e 01 0000000000");
    ASSERT_EQ(expected.size(), 40);
    EXPECT_EQ(r.encode(), expected);

    const HoldingsFlagRecord back = HoldingsFlagRecord::decode(expected.constData());
    EXPECT_EQ(back.registrationNumber, 1001);
    EXPECT_EQ(back.acceptanceDate, 20200315);
    EXPECT_EQ(back.publicationYear, 1999);
    EXPECT_EQ(back.acceptanceFiscalYear, 2019);
    EXPECT_EQ(back.expenseCode, -3);
    EXPECT_EQ(back.acceptanceKind, 100);
    EXPECT_EQ(back.copyNumber, 2);
    EXPECT_EQ(back.materialClass, 4);
    EXPECT_EQ(back.state, Missing);
    EXPECT_EQ(back.mainClass, -56); // 0xC8 is signed
    EXPECT_EQ(back.publicationLevel, Lendable);
    EXPECT_EQ(back.sent, 1);
    // A main class outside the table goes to slot 10. Expense codes are held between 0 and 50: -3
    // gives 0, 75 gives 50 and 49 stays.
    EXPECT_EQ(flagClassSlot(back.mainClass), 10);
    EXPECT_EQ(expenseSlot(back.expenseCode), 0);
    EXPECT_EQ(expenseSlot(75), 50);
    EXPECT_EQ(expenseSlot(49), 49);
}

TEST(HoldingsRecords, EncodingKeepsBytesNoProgramReads)
{
    QByteArray bytes(40, char(0xAA));
    HoldingsFlagRecord::decode(bytes.constData()); // any bytes decode
    HoldingsFlagRecord r;
    r.state = Registered;
    r.encodeInto(bytes.data());
    // These are the gap offsets between the fields. encodeInto has to leave them as it found them,
    // so the 0xAA filling must survive when a record is rewritten in place.
    for (int i : {8, 9, 10, 11, 20, 21, 22, 23, 26, 29, 35, 36, 37, 38, 39})
        EXPECT_EQ(uchar(bytes[i]), 0xAA) << i;
    EXPECT_EQ(bytes[28], 1);
}

TEST(HoldingsRecords, BlankFlagBlockNumbersEverySlot)
{
    const QByteArray block = HoldingsFlagRecord::blankBlock(2);
    ASSERT_EQ(block.size(), 40000);
    EXPECT_EQ(block.left(40), HoldingsFlagRecord::blankRecord(2001));
    // Block 2 covers 2001 to 3000, so its last slot, 999, carries 3000. Apart from the number, a
    // blank record is zero.
    EXPECT_EQ(block.mid(999 * 40, 4), hex("b80b0000")); // 3000
    EXPECT_EQ(block.mid(999 * 40 + 4), QByteArray(36, '\0'));
}

TEST(HoldingsRecords, RegistrationNumberArithmetic)
{
    struct Case
    {
        // Numbers start at 1 and slots at 0, hence block (n - 1) / 1000 and slot (n - 1) % 1000:
        // 1000 is still in block 0, at slot 999. The highest number, 999999, leaves the last slot
        // of block 999 without a valid number.
        int n, block, slot;
    } cases[] = {{1, 0, 0}, {1000, 0, 999}, {1001, 1, 0}, {999999, 999, 998}};
    for (const Case& c : cases) {
        EXPECT_EQ(blockOf(c.n), c.block) << c.n;
        EXPECT_EQ(slotOf(c.n), c.slot) << c.n;
        EXPECT_EQ(numberAt(c.block, c.slot), c.n);
    }
    EXPECT_FALSE(isRegistrationNumber(0));
    EXPECT_FALSE(isRegistrationNumber(1000000));
    EXPECT_FALSE(isBlockNumber(1000));
    EXPECT_FALSE(isBlockNumber(-1));
    EXPECT_EQ(sixDigits(42), "000042");
}

TEST(HoldingsRecords, WrittenTextRecordLayout)
{
    const QByteArray rec = writtenTextRecord(kLsyosi, 1234, ",$v001234,$Tうみ,$U2");
    ASSERT_EQ(rec.size(), 1024);
    const QString units = platform::decodeUtf16LE(rec);
    const QString written = "00,001234,$v001234,$Tうみ,$U2\r\n";
    EXPECT_EQ(units.left(written.size()), written);
    // The written part is 29 units long here, so 481 NULs fill units 29 to 509 before the closing
    // CR LF at 510 and 511.
    EXPECT_EQ(units.mid(written.size(), 510 - written.size()), QString(510 - written.size(), QChar(0)));
    EXPECT_EQ(units.right(2), "\r\n");
    EXPECT_EQ(recordText(rec), "00,001234,$v001234,$Tうみ,$U2\r\n");

    // A text that has its head already keeps one. The longest text still leaves a NUL after its
    // CR LF; one unit more is refused, never cut.
    EXPECT_EQ(writtenTextRecord(kLsyosi, 7, "00,000007,$Tx"), writtenTextRecord(kLsyosi, 7, ",$Tx"));
    // 498 is the limit for 512 units: 9 for the head, 498 of text, CR LF at 507 and 508, one NUL
    // at 509 and the closing CR LF.
    const QString full =
        platform::decodeUtf16LE(writtenTextRecord(kLsyosi, 7, QString(498, QLatin1Char('a'))));
    EXPECT_EQ(full.mid(9, 498), QString(498, QLatin1Char('a')));
    EXPECT_EQ(full.mid(507, 5), QString("\r\n") + QChar(0) + "\r\n");
    EXPECT_TRUE(writtenTextRecord(kLsyosi, 7, QString(499, QLatin1Char('a'))).isEmpty());
    // The limit counts the text after the head, so bringing the head along neither gains nor costs
    // room.
    EXPECT_TRUE(writtenTextRecord(kLsyosi, 7, "00,000007" + QString(499, QLatin1Char('a'))).isEmpty());
    EXPECT_EQ(writtenTextRecord(kBsyosi, 7, QString(2034, QLatin1Char('a'))).size(), 4096);
    EXPECT_TRUE(writtenTextRecord(kBsyosi, 7, QString(2035, QLatin1Char('a'))).isEmpty());
    EXPECT_EQ(writtenTextRecord(kBsyosi, 7, "").size(), 4096);
}

TEST(HoldingsRecords, BlankTextRecordLayout)
{
    const QString units = platform::decodeUtf16LE(blankTextRecord(kBsyosi, 999999));
    ASSERT_EQ(units.size(), 2048);
    EXPECT_EQ(units.left(9), "00,999999");
    EXPECT_EQ(units.mid(9, 2037), QString(2037, QLatin1Char(' ')));
    EXPECT_EQ(units.right(2), "\r\n");
    const QByteArray block = blankTextBlock(kLsyosi, 3);
    ASSERT_EQ(block.size(), 1024 * 1000);
    // Slot 999 of block 3 holds number 3 * 1000 + 999 + 1 = 4000. The 18 bytes are the nine units
    // of the head.
    EXPECT_EQ(platform::decodeUtf16LE(block.mid(1024 * 999, 18)), "00,004000");
}

TEST(HoldingsRecords, RecordTextRunsToNulOrTheEnd)
{
    QByteArray full = platform::encodeUtf16LE(QString(512, QLatin1Char('z')));
    EXPECT_EQ(recordText(full).size(), 512); // no NUL at all
    // Bytes 20 and 21 together form unit 10, so ten units remain before the NUL.
    full[20] = 0;
    full[21] = 0;
    EXPECT_EQ(recordText(full), QString(10, QLatin1Char('z')));
    EXPECT_EQ(recordText(QByteArray(1024, '\0')), QString());
}

TEST(HoldingsRecords, TextRecordGoldenBytes)
{
    // "00,000012" ",$Tあ" CR LF, NUL to unit 509, CR LF in units 510 and 511; little-endian units.
    const QByteArray rec = writtenTextRecord(kLsyosi, 12, QStringLiteral(",$Tあ"));
    ASSERT_EQ(rec.size(), 1024);
    EXPECT_EQ(rec.left(30), hex("3000 3000 2c00 3000 3000 3000 3000 3100 3200"
                                "2c00 2400 5400 4230 0d00 0a00"));
    EXPECT_EQ(rec.mid(30, 990), QByteArray(990, '\0'));
    EXPECT_EQ(rec.right(4), hex("0d00 0a00"));
    const QByteArray blank = blankTextRecord(kBsyosi, 1);
    ASSERT_EQ(blank.size(), 4096);
    EXPECT_EQ(blank.left(20), hex("3000 3000 2c00 3000 3000 3000 3000 3000 3100 2000"));
    EXPECT_EQ(blank.right(6), hex("2000 0d00 0a00"));

    // Read back from bytes: the text stops at the first NUL unit, not at a zero byte.
    EXPECT_EQ(recordText(hex("2c00 2400 7600 3100 0030 0000 ffff")), QStringLiteral(",$v1\u3000"));
}
