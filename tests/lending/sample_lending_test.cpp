/*
 * Writes the sample tree, scans its lending records and checks the totals against fixed numbers,
 * the statistics record and the reservation files. The limits have to be read before the scan
 * because they say how many blocks it covers, and the statistics are read first so that the scan
 * can compare them with what it counts.
 */
#include "lending/lending_stats.h"
#include "lending/loan_list.h"
#include "lending/loan_scan.h"
#include "lending/reservations.h"

#include "tests/lending/fixture.h"
#include "tools/sampletree/sample_tree.h"

using namespace lending;

namespace {

class SampleLendingTest : public lendingfixture::LendingTest
{
};

// The sample tree's lending records read back through the scan, with counts that agree with its
// statistics record.
TEST_F(SampleLendingTest, LoansReservationsAndGroupReadBack)
{
    sampletree::Options options;
    options.root = tree.root();
    ASSERT_TRUE(sampletree::writeSampleTree(options));

    LendingContext c = lendingfixture::context(clock.today());
    ReadCollectionLimits(c.limits);
    EXPECT_EQ(c.limits.scanLastBlock(), 2);
    LendingStatsRecord stats;
    EXPECT_EQ(ReadLendingStatsAfterReturns(c.dates.fiscalYear, 0, stats), StatsRead::Ok);
    LoanStore store;
    ScanLendingState(c, false, stats, store);
    EXPECT_EQ(store.lent, 72);
    EXPECT_EQ(store.reservations, 9);
    EXPECT_EQ(store.allocations, 3);
    // Reservations and allocations are counted above but get no rows, because the scan was asked
    // to leave them out.
    EXPECT_EQ(store.loans.size(), 72);
    // The scan's own count matched the stored statistics, so nothing was corrected or logged.
    EXPECT_FALSE(store.stats.corrected);
    EXPECT_FALSE(logged(QStringLiteral("年度内貸出累計:不一致")));

    int overdue = 0, unknown = 0, group = 0, groupCopy = 0;
    for (const LoanRow& r : store.loans) {
        overdue += r.cells[ColState].contains(QStringLiteral("遅延")) ? 1 : 0;
        unknown += r.cells[ColPatronId] == QStringLiteral("不明") ? 1 : 0;
        if (!r.cells[ColGroup].isEmpty()) {
            ++group;
            // Holds the last group copy seen; the check that group is 1 makes it the only one.
            groupCopy = r.registrationNumber;
            EXPECT_EQ(r.cells[ColState], QStringLiteral("貸出中/予約"));
        }
        EXPECT_FALSE(r.cells[ColTitle].isEmpty()) << r.registrationNumber;
    }
    EXPECT_GT(overdue, 6);
    EXPECT_LT(overdue, 72);
    EXPECT_EQ(unknown, 0);
    EXPECT_EQ(group, 1);

    ReservationFiles files;
    // The nine files listed must equal the nine reservations found by the scan.
    EXPECT_EQ(ListReservationFiles(files), 9);
    EXPECT_EQ(files.groupCount, 1);
    EXPECT_EQ(DuplicateGroupFlags(groupCopy, 1), 10);
}

} // namespace
