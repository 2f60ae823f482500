/*
 * Pins down the byte layouts, texts, paths and dates that the lending files depend on. Fixed byte
 * strings are decoded, checked field by field and encoded again, so a moved field or a lost unused
 * byte shows up. The path and lock names are derived from numbers and patron IDs, with empty text
 * for input that fits none. The date tests fix the day index and fiscal year. Nothing here touches
 * the disk, so the cases need no fixture and no order.
 */
#include "lending/dates.h"
#include "lending/lending_files.h"
#include "lending/records.h"

#include "holdings/registration.h"

#include <gtest/gtest.h>

using namespace lending;

namespace {

// fromHex skips characters that are not hex digits without an error, so a typing mistake in a
// constant gives shorter bytes rather than a failure here.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

TEST(LendingRecordsTest, StateRecordBytesRoundTripWithReservedBytesKept)
{
    // Numbers are little-endian: f17f083c is 0x3C087FF1, or 1007190001. The group takes two bytes,
    // 0c00, then copy, lending flag, reservation flag, group reservation flag and patron kind take
    // one each, and five reserved bytes end the 32.
    const QByteArray golden = hex("f17f083c000000009c153401ee1534019c1534010c000301020001aabbccddee");
    const LendingStateRecord r = LendingStateRecord::decode(golden.constData());
    EXPECT_EQ(r.patronId, 1007190001u);
    EXPECT_EQ(r.lendingDate, 20190620);
    EXPECT_EQ(r.dueDate, 20190702);
    EXPECT_EQ(r.lastLendingDate, 20190620);
    EXPECT_EQ(r.group, 12);
    EXPECT_EQ(r.copy, 3);
    EXPECT_EQ(r.lendingFlag, 1);
    EXPECT_EQ(r.reservationFlag, 2);
    EXPECT_EQ(r.groupReservationFlag, 0);
    EXPECT_EQ(r.patronKind, 1);
    EXPECT_EQ(r.encode(), golden);

    // A return clears the loan and keeps the reservation, the group, the last lending date and
    // the bytes nobody here interprets.
    LendingStateRecord returned = r;
    // Set to 1 because the golden record holds 0 there; otherwise the check could not tell that
    // clearing the loan also clears the group reservation flag, unlike the record's own
    // reservation.
    returned.groupReservationFlag = 1;
    returned.clearLoan();
    EXPECT_EQ(returned.encode(), hex("000000000000000000000000000000009c1534010c000300020000aabbccddee"));
}

TEST(LendingRecordsTest, StatsRecordBytesRoundTripWithUnusedBytesKept)
{
    QByteArray golden(LendingStatsRecord::kSize, '\0');
    // Bytes 2 and 3 belong to no field; the odd values in them show whether encoding gives them
    // back. The daily counts are 16-bit numbers from byte 8 on, so the 400th starts at 8 + 399 * 2
    // = 806.
    golden[0] = char(118);
    golden[2] = char(0x5A);
    golden[3] = char(0xA5);
    golden[4] = char(0x2C);
    golden[5] = char(0x01); // 300
    golden[6] = char(0xFF);
    golden[7] = char(0xFF); // -1
    golden[8] = char(100);
    golden[806] = char(20); // the 400th daily count
    const LendingStatsRecord r = LendingStatsRecord::decode(golden.constData());
    EXPECT_EQ(r.yearLoans, 118);
    EXPECT_EQ(r.itemsLent, 300);
    EXPECT_EQ(r.reservations, -1);
    EXPECT_EQ(r.daily[0], 100);
    EXPECT_EQ(r.daily[399], 20);
    EXPECT_EQ(r.dailySum(), 120);
    EXPECT_EQ(r.encode(), golden);
}

TEST(LendingRecordsTest, HistoryLineAndRecordOfAReturn)
{
    LendingHistoryEvent e;
    e.registrationNumber = 123;
    e.date = 20190703;
    // The index is taken from the event as it stands and not worked out from the date, for which
    // lendingDatesFor would give 95.
    e.dayIndex = 93;
    e.patronIdText = QStringLiteral("1007170002");
    e.grade = 3;
    e.classNumber = 2;
    // The registration number is padded to six digits in the text, whereas the binary record below
    // stores it as a plain number.
    EXPECT_EQ(historyLineText(e), QStringLiteral("9,000123,20190703,93,1007170002,3,2,0"));
    const QByteArray utf16 = historyLineBytes(e);
    EXPECT_EQ(utf16.left(4), hex("39002c00")); // "9," without a byte-order mark
    EXPECT_EQ(utf16.right(4), hex("0d000a00"));
    // Two bytes for each character, and two more characters for the line end.
    EXPECT_EQ(utf16.size(), 2 * (historyLineText(e).size() + 2));

    // The 9 that opens the text line stands here as 0900 at bytes 16 and 17, followed by the day
    // index 5d00 (93), the grade and the class.
    const QByteArray golden = hex("7b000000ef153401d231083c0000000009005d00030002000000000000000000");
    EXPECT_EQ(LendingHistoryRecord::of(e).encode(), golden);
    const LendingHistoryRecord back = LendingHistoryRecord::decode(golden.constData());
    EXPECT_EQ(back.patronId, 1007170002);
    EXPECT_EQ(back.dayIndex, 93);
}

TEST(LendingRecordsTest, LoanCountRecordKeepsItsOtherBytes)
{
    // The count is the first two bytes, low byte first. Only these may change when it goes from 2
    // to 1; the other six must come back as read.
    const QByteArray golden = hex("0200010203040506");
    UserLoanCountRecord r = UserLoanCountRecord::decode(golden.constData());
    EXPECT_EQ(r.count, 2);
    r.count = 1;
    EXPECT_EQ(r.encode(), hex("0100010203040506"));
}

TEST(LendingRecordsTest, OverdueComparesDueDatesUnsigned)
{
    struct Case
    {
        int32_t due;
        bool overdue;
    } cases[] = {
        {0, false},        {20190702, true}, {20190703, false},
        {20190704, false}, {-5, false}, // 0xFFFFFFFB is after every date as an unsigned number
        {1, true},
    };
    // A due date of 0 means none and is not overdue although it is below today's number. The due
    // day itself is still in time. Other small values such as 1 are compared as they are, without
    // a check that they form a date.
    for (const Case& c : cases) {
        LendingStateRecord r;
        r.dueDate = c.due;
        EXPECT_EQ(r.isOverdue(20190703), c.overdue) << c.due;
    }
}

TEST(LendingRecordsTest, BlocksSlotsAndFileNames)
{
    // Numbers start at 1 and a block holds 1000, so 1000 is the last slot of block 0 and 1001 the
    // first of block 1. The highest number, 999999, falls in block 999, which is why block 1000
    // has no path.
    struct Case
    {
        int number, block, slot;
    } cases[] = {{1, 0, 0}, {1000, 0, 999}, {1001, 1, 0}, {999999, 999, 998}};
    for (const Case& c : cases) {
        EXPECT_EQ(holdings::blockOf(c.number), c.block) << c.number;
        EXPECT_EQ(holdings::slotOf(c.number), c.slot) << c.number;
    }
    EXPECT_EQ(stateBlockPath(12), QStringLiteral("\\WDORVAGYO\\KASIKIROKU41\\Kbook_12"));
    EXPECT_EQ(stateBlockPath(1000), QString());
    EXPECT_EQ(statsFilePath(2019), QStringLiteral("\\WDORVAGYO\\KASITOUKEI41\\kasi_info.2019"));
    EXPECT_EQ(statsLockName(2019), QStringLiteral("kasiinfo2019"));
    EXPECT_EQ(itemReservationFileName(7), QStringLiteral("Y000007.txt"));
    EXPECT_EQ(groupReservationFileName(7), QStringLiteral("H000007.txt"));
    EXPECT_EQ(duplicateGroupPath(7), QStringLiteral("\\WDORVADAT\\複本41\\HUKU7.txt"));
    for (int bad : {0, -3, 1000000}) {
        EXPECT_EQ(duplicateGroupPath(bad), QString()) << bad;
        EXPECT_EQ(groupReservationFileName(bad), QString()) << bad;
    }

    // The last six digits of the ID name the file, and the kind picks the letter. For kind 1 the
    // fifth and sixth digits, here 19, also go into the folder. The lock name has them for the
    // other kinds too: T00, E12. Kind 0 gives empty names even for a well-formed ID.
    struct CountCase
    {
        const char* id;
        int kind;
        const char* path;
        const char* lock;
    } counts[] = {
        {"1007190012", 1, "\\WDORVAGYO\\KASIKOZIN41\\S19\\190012_zan", "userkasizanS19"},
        {"2007000003", 2, "\\WDORVAGYO\\KASIKOZIN41\\T\\000003_zan", "userkasizanT00"},
        {"3007120004", 3, "\\WDORVAGYO\\KASIKOZIN41\\E\\120004_zan", "userkasizanE12"},
        {"100719001", 1, "", ""},  // nine digits
        {"10071900a1", 1, "", ""}, // not digits
        {"1007190012", 0, "", ""},
    };
    for (const CountCase& c : counts) {
        EXPECT_EQ(loanCountPath(QString::fromLatin1(c.id), c.kind), QString::fromLatin1(c.path)) << c.id;
        EXPECT_EQ(loanCountLockName(QString::fromLatin1(c.id), c.kind), QString::fromLatin1(c.lock)) << c.id;
    }
}

TEST(LendingDatesTest, DayIndexAndFiscalYearAcrossAprilAndTheYearEnd)
{
    // Each month from April on counts as 31 days: 3 July is 3 * 31 + 2 = 95. Index 30 therefore
    // stays unused after 30 April, and 31 March gives the highest, 371. January to March belong to
    // the fiscal year that began the April before.
    struct Case
    {
        int y, m, d;
        int dayIndex, fiscalYear;
        const char* dateText;
    } cases[] = {
        {2019, 4, 1, 0, 2019, "2019/4/1"},       {2019, 4, 30, 29, 2019, "2019/4/30"},
        {2019, 5, 1, 31, 2019, "2019/5/1"},      {2019, 7, 3, 95, 2019, "2019/7/3"},
        {2019, 12, 31, 278, 2019, "2019/12/31"}, {2020, 1, 1, 279, 2019, "2020/1/1"},
        {2020, 3, 31, 371, 2019, "2020/3/31"},   {2020, 4, 1, 0, 2020, "2020/4/1"},
    };
    for (const Case& c : cases) {
        const LendingDates d = lendingDatesFor(QDate(c.y, c.m, c.d));
        EXPECT_EQ(d.dayIndex, c.dayIndex) << c.dateText;
        EXPECT_EQ(d.fiscalYear, c.fiscalYear) << c.dateText;
        EXPECT_EQ(d.dateText, QString::fromLatin1(c.dateText));
        EXPECT_EQ(d.todayNumber, c.y * 10000 + c.m * 100 + c.d);
    }
    const LendingDates d = lendingDatesFor(QDate(2020, 3, 31));
    EXPECT_EQ(d.todayText, QStringLiteral("20200331"));
    EXPECT_EQ(d.fiscalYear2, 19);
    // Grade 1 entered in the current fiscal year and each higher grade one year earlier: 19 - 5 =
    // 14 for grade 6 and 19 - 11 = 8 for grade 12.
    EXPECT_EQ(d.entranceYear[1], 19);
    EXPECT_EQ(d.entranceYear[6], 14);
    EXPECT_EQ(d.entranceYear[12], 8);
}

TEST(LendingDatesTest, FormatDateNumberSlashesOnlyEightCharacters)
{
    // Only the length decides. Seven characters or a lone "0" are returned as they came, so no
    // slash lands in the wrong place.
    EXPECT_EQ(FormatDateNumber(QStringLiteral("20190713")), QStringLiteral("2019/07/13"));
    EXPECT_EQ(FormatDateNumber(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(FormatDateNumber(QStringLiteral("2019713")), QStringLiteral("2019713"));
    EXPECT_EQ(FormatDateNumber(QString()), QString());
}

} // namespace
