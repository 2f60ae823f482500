/*
 * Checks how a year's statistics record is read and changed, comparing the stored file byte for
 * byte as well as the decoded fields. A case puts a record or a damaged file into the fixture's
 * tree, calls the function under test, then looks at the result code, the caller's buffer, the
 * file and the log. WriteLendingStats takes a callback that edits the record just read and returns
 * whether to store it, so cases can play another terminal by changing the file or holding the lock
 * before the call.
 */
#include "lending/lending_stats.h"

#include "tests/lending/fixture.h"

using namespace lending;
using lendingfixture::readStats;
using lendingfixture::writeStats;

namespace {

class LendingStatsTest : public lendingfixture::LendingTest
{
protected:
    // Splits the daily sum over two days far apart: 120 becomes 119 and 1, so a sum that stops
    // early comes out one short. The non-zero filler bytes make a write that loses them show up in
    // the byte comparisons.
    static LendingStatsRecord record(int yearLoans, int lent, int reservations, int dailySum)
    {
        LendingStatsRecord r;
        r.yearLoans = int16_t(yearLoans);
        r.unused = {char(0x5A), char(0xA5)};
        r.itemsLent = int16_t(lent);
        r.reservations = int16_t(reservations);
        r.daily[3] = int16_t(dailySum - 1);
        r.daily[399] = 1;
        return r;
    }
    const QString file = statsFilePath(2019);
};

TEST_F(LendingStatsTest, CheckLogsOnlyADailySumThatDiffersAndChangesNothing)
{
    struct Case
    {
        int yearLoans, dailySum;
        bool logged;
    } cases[] = {{120, 120, false}, {118, 120, true}};
    for (const Case& c : cases) {
        // Emptying the day's log keeps lines of an earlier case out of the check. In the second
        // case the days add up to 120 against 118 loans for the year, logged as 120/118.
        tree.writeBytes(QStringLiteral("\\WDORVAGYO\\LVLGS41\\20190703.log"), QByteArray());
        writeStats(tree, 2019, record(c.yearLoans, 4, 2, c.dailySum));
        const QByteArray before = tree.readBytes(file);
        LendingStatsRecord buffer;
        EXPECT_EQ(ReadLendingStatsAfterReturns(2019, 0, buffer), StatsRead::Ok);
        EXPECT_EQ(buffer.itemsLent, 4);
        EXPECT_EQ(tree.readBytes(file), before);
        EXPECT_EQ(logged(QStringLiteral("年度内貸出累計:不一致")), c.logged) << c.yearLoans;
        if (c.logged) {
            EXPECT_TRUE(logLines().last().contains(QStringLiteral(",120/118,")));
        }
    }
}

TEST_F(LendingStatsTest, ReturnedItemsLowerTheItemsLentCountNotBelowZero)
{
    struct Case
    {
        int lent, returned, stored;
    } cases[] = {{5, 3, 2}, {2, 3, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        writeStats(tree, 2019, record(10, c.lent, 2, 10));
        QByteArray expected = tree.readBytes(file);
        // Byte 4 is the low byte of the items-lent count. The stored values stay below 256, so the
        // rest of the file must be as before; 2 lent less 3 returned is stored as 0, not -1.
        expected[4] = char(c.stored);
        LendingStatsRecord buffer;
        EXPECT_EQ(ReadLendingStatsAfterReturns(2019, c.returned, buffer), StatsRead::Ok);
        EXPECT_EQ(buffer.itemsLent, c.stored);
        EXPECT_EQ(tree.readBytes(file), expected) << c.lent << "-" << c.returned;
    }
}

TEST_F(LendingStatsTest, FilesThatCannotBeReadWholeAreReportedAndNeverRewritten)
{
    // The sevens mark the caller's buffer: a failed read must leave them in place.
    LendingStatsRecord buffer = record(7, 7, 7, 7);
    bool absent = true;
    LendingStatsRecord read;
    EXPECT_EQ(ReadLendingStats(2019, read, &absent), StatsRead::Missing);
    EXPECT_TRUE(absent);
    EXPECT_EQ(ReadLendingStatsAfterReturns(2019, 0, buffer), StatsRead::Missing);
    EXPECT_EQ(buffer.itemsLent, 7);
    EXPECT_FALSE(logged(QStringLiteral("貸出統計読込エラー"))); // a new year has no record yet

    const QByteArray shortFile(100, 'x');
    tree.writeBytes(file, shortFile);
    EXPECT_EQ(ReadLendingStatsAfterReturns(2019, 2, buffer), StatsRead::Short);
    ASSERT_FALSE(logLines().isEmpty());
    EXPECT_TRUE(logLines().last().contains(QStringLiteral(",009,812,貸出統計読込エラー,kasi_info.2019,")));
    // The callback returns true, asking for a write, so the intact 100 bytes show that a record
    // that is not whole stops the change.
    EXPECT_EQ(WriteLendingStats(2019, [](LendingStatsRecord& r) { return ++r.itemsLent, true; }),
              StatsWrite::Unreadable);
    EXPECT_EQ(tree.readBytes(file), shortFile);
    EXPECT_EQ(buffer.itemsLent, 7);

    // A file that exists but cannot be opened as a record.
    ASSERT_TRUE(platform::removeFile(tree.host(file)));
    // A folder under the file's name also gives Missing, but the absent flag turns false. That
    // flag separates a year without a file from one whose file must not be replaced.
    tree.makeFolder(file);
    EXPECT_EQ(ReadLendingStats(2019, read, &absent), StatsRead::Missing);
    EXPECT_FALSE(absent);
    EXPECT_EQ(WriteLendingStats(2019, [](LendingStatsRecord& r) { return ++r.itemsLent, true; }),
              StatsWrite::Unreadable);
    EXPECT_TRUE(platform::folderExists(tree.host(file)));
}

TEST_F(LendingStatsTest, WriteChangesTheFreshRecordUnderItsLock)
{
    // Absent: created from zeros with the change (the program makes the folder at start).
    tree.makeFolder(QStringLiteral("\\WDORVAGYO\\KASITOUKEI41"));
    LendingStatsRecord written;
    EXPECT_EQ(WriteLendingStats(
                  2019, [](LendingStatsRecord& r) { return r.itemsLent = 3, true; }, &written),
              StatsWrite::Ok);
    EXPECT_EQ(readStats(tree, 2019).itemsLent, 3);
    EXPECT_EQ(written.itemsLent, 3);

    // Another PC wrote the year's loans meanwhile: the change keeps them.
    LendingStatsRecord other = record(50, 3, 1, 50);
    writeStats(tree, 2019, other);
    EXPECT_EQ(WriteLendingStats(2019, [](LendingStatsRecord& r) { return r.reservations = 4, true; }),
              StatsWrite::Ok);
    other.reservations = 4;
    EXPECT_EQ(tree.readBytes(file), other.encode());

    // A change that changes nothing writes nothing.
    tree.writeBytes(file, other.encode() + "tail");
    EXPECT_EQ(WriteLendingStats(2019, [](LendingStatsRecord&) { return false; }), StatsWrite::Ok);
    EXPECT_EQ(tree.readBytes(file), other.encode() + "tail");

    // At level 3 the lock kasiinfo2019 is taken; held by another terminal, nothing is written.
    foundation::session().system.exclusiveLevel = 3;
    foundation::session().system.lockWaitCount = 2;
    tree.writeCp932(QStringLiteral("\\WDORVAGYO\\HAITA41\\kasiinfo2019_H.txt"), {QStringLiteral("7")});
    EXPECT_EQ(WriteLendingStats(2019, [](LendingStatsRecord& r) { return r.itemsLent = 9, true; }),
              StatsWrite::LockFailed);
    // A wait count of 2 leads to three waits on the fixture's clock before LockFailed.
    EXPECT_EQ(clock.waits(), 3);
    EXPECT_EQ(readStats(tree, 2019).itemsLent, 3);

    ASSERT_TRUE(platform::removeFile(tree.host(QStringLiteral("\\WDORVAGYO\\HAITA41\\kasiinfo2019_H.txt"))));
    EXPECT_EQ(WriteLendingStats(2019, [](LendingStatsRecord& r) { return r.itemsLent = 9, true; }),
              StatsWrite::Ok);
    EXPECT_EQ(readStats(tree, 2019).itemsLent, 9);
    EXPECT_FALSE(tree.exists(QStringLiteral("\\WDORVAGYO\\HAITA41\\kasiinfo2019_H.txt")));
}

} // namespace
