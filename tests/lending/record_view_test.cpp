/*
 * Checks the way of a lending record from its block file to the record panel and back, and the
 * inspection grid that shows a block of numbers at once. ShowLendingState fills a RecordView with
 * clamped values plus the raw bytes; WriteLendingState takes the edited values together with that
 * view and refuses when the bytes no longer match the file. The reservation calls change the same
 * blocks directly. The grid tests lay holdings flags, lending records, duplicate groups and
 * reservation files side by side and read the marks BuildInspectionMatrix derives from them. Steps
 * within one test build on the writes before them.
 */
#include "lending/inspection.h"
#include "lending/record_view.h"

#include "tests/lending/fixture.h"

using namespace lending;
using lendingfixture::loan;
using lendingfixture::readState;

namespace {

// Writes five records into block 0. The map stays as the reference for what was stored at the
// start, so a test that has written must read the file again through readState rather than trust
// the map.
class RecordViewTest : public lendingfixture::LendingTest
{
protected:
    RecordViewTest()
    {
        // The only record given reserved bytes, so a save that rebuilt the record from the panel's
        // boxes alone would lose "keep!" and be noticed.
        records[1] = loan(1007170002, 1, 20190601, 20190615);
        records[1].reserved = {'k', 'e', 'e', 'p', '!'};
        // The four flag and kind fields all lie outside the values the panel can show. The last
        // lending date differs from the one a panel will offer later, which tells whether a save
        // took the stored or the offered date.
        LendingStateRecord odd;
        odd.lendingFlag = 5;
        odd.reservationFlag = -1;
        odd.groupReservationFlag = 3;
        odd.patronKind = 7;
        odd.patronId = 2007000001;
        odd.lastLendingDate = 20180101;
        records[2] = odd;
        LendingStateRecord two = loan(3007000001, 3, 20190620, 20190630);
        two.lendingFlag = 2;
        two.reservationFlag = 1;
        records[3] = two;
        // Not lent, but held for a patron: reservation flag 2 with the reserver's ID and dates in
        // the fields a loan would use.
        LendingStateRecord allocated;
        allocated.patronId = 2007000001;
        allocated.patronKind = 2;
        allocated.lendingDate = 20190701;
        allocated.dueDate = 20190708;
        allocated.reservationFlag = 2;
        allocated.lastLendingDate = 20190505;
        records[4] = allocated;
        // Differs from record 4 in the lending flag alone, so a different outcome on release can
        // only come from that flag.
        LendingStateRecord flag3 = allocated;
        flag3.lendingFlag = 3;
        records[5] = flag3;
        lendingfixture::writeStateBlocks(tree, records);
    }

    // Uses EXPECT because the ASSERT macros of googletest return without a value and cannot stand
    // in a function that returns one. After a failed read the caller still gets the view, perhaps
    // unfilled, and goes on.
    RecordView show(int n, int mode = 0)
    {
        RecordView v;
        EXPECT_EQ(ShowLendingState(n, mode, &v, 20190703).read, StateRead::Read) << n;
        return v;
    }

    QMap<int, LendingStateRecord> records;
};

// The flags 5, -1, 3 and 7 of record 2 must all come out as 0 in the view. Overdue is judged
// against 20190703: record 1 was due 20190615 and record 3 20190630, while record 4 is due
// 20190708 and record 2 has no due date.
TEST_F(RecordViewTest, DisplayClampsTheFlagsOfTheShownCopyOnly)
{
    struct Case
    {
        int number;
        int lending, reservation, group, kind;
        bool overdue;
    } cases[] = {{1, 1, 0, 0, 1, true},
                 {2, 0, 0, 0, 0, false}, // flag 5 shows "0:未貸出"
                 {3, 2, 1, 0, 3, true},  // flag 2 shows "データ不正"
                 {4, 0, 2, 0, 2, false}};
    for (const Case& c : cases) {
        RecordView v;
        const ShownState shown = ShowLendingState(c.number, 0, &v, 20190703);
        EXPECT_EQ(shown.read, StateRead::Read) << c.number;
        EXPECT_EQ(shown.lending, c.lending) << c.number;
        EXPECT_EQ(shown.reservation, c.reservation) << c.number;
        EXPECT_EQ(v.lending, c.lending) << c.number;
        EXPECT_EQ(v.reservation, c.reservation) << c.number;
        EXPECT_EQ(v.group, c.group) << c.number;
        EXPECT_EQ(v.kind, c.kind) << c.number;
        EXPECT_EQ(v.overdue, c.overdue) << c.number;
        // The raw bytes stay unclamped: for record 2 they still hold 5 and -1. A later save
        // compares them with the file, so clamping them too would make an untouched record look
        // changed.
        EXPECT_EQ(v.raw, records[c.number].encode()) << c.number;
    }
    // Without a view to fill, the flags are still handed back in the returned ShownState.
    const ShownState lentAndReserved = ShowLendingState(3, 8, nullptr);
    EXPECT_EQ(lentAndReserved.lending, 2);
    EXPECT_EQ(lentAndReserved.reservation, 1);
    const ShownState allocated = ShowLendingState(4, 8, nullptr);
    EXPECT_EQ(allocated.lending, 0);
    EXPECT_EQ(allocated.reservation, 2);
    EXPECT_EQ(ShowLendingState(1001, 0, nullptr).read, StateRead::NoBlock);
    // A record takes 32 bytes and 2002 is slot 1 of block 2, bytes 32 to 63. Forty bytes hold just
    // eight of those, so the block exists but the record is not whole.
    tree.writeBytes(stateBlockPath(2), QByteArray(40, '\0'));
    EXPECT_EQ(ShowLendingState(2002, 0, nullptr).read, StateRead::NotWhole);
    EXPECT_EQ(show(1).patronId, QStringLiteral("1007170002"));
    EXPECT_EQ(show(1).dueDate, QStringLiteral("20190615"));
}

TEST_F(RecordViewTest, PanelStoresOverTheRecordItShowed)
{
    // Flag 5 shown as "0:未貸出" and saved unchanged stores 0; the reserved bytes stay.
    RecordView v = show(2);
    // The shown values go back as they were, in the field order of the aggregate; only the last
    // lending date is a new one, 20190102, which mode 1 must ignore.
    RecordPanelValues p{v.lending,  v.reservation, v.group,   v.kind,
                        v.patronId, v.lendingDate, v.dueDate, QStringLiteral("20190102")};
    EXPECT_EQ(WriteLendingState(2, 1, p, v), RecordWrite::Written);
    LendingStateRecord r = readState(tree, 2);
    EXPECT_EQ(r.lendingFlag, 0);
    EXPECT_EQ(r.reservationFlag, 0);
    EXPECT_EQ(r.groupReservationFlag, 0);
    EXPECT_EQ(r.patronKind, 0);
    EXPECT_EQ(r.lastLendingDate, 20180101); // the inspection panel keeps the stored date

    // Mode 0 stores every field; an empty box stores 0; letters after the ID's digits are dropped.
    v = show(1);
    // The -1 in the lending box means no choice and is stored as 0, so the lent record 1 loses its
    // lending flag here. The fields follow the same order as above, with the empty text in the
    // place of the due date.
    p = {-1,
         1,
         1,
         1,
         QStringLiteral("1007170009x"),
         QStringLiteral("20190602"),
         QString(),
         QStringLiteral("20190602")};
    EXPECT_EQ(WriteLendingState(1, 0, p, v), RecordWrite::Written);
    r = readState(tree, 1);
    EXPECT_EQ(r.lendingFlag, 0);
    EXPECT_EQ(r.reservationFlag, 1);
    EXPECT_EQ(r.groupReservationFlag, 1);
    EXPECT_EQ(r.patronId, 1007170009u);
    EXPECT_EQ(r.dueDate, 0);
    EXPECT_EQ(r.lastLendingDate, 20190602);
    EXPECT_EQ(QByteArray(r.reserved.data(), 5), QByteArray("keep!"));

    // The old view no longer matches the record: nothing is written.
    p.lending = 1;
    // The view was read before the previous save, so its raw bytes are out of date. Lending is set
    // to 1 first because the file now holds 0; a write that slipped through would show in the next
    // check.
    EXPECT_EQ(WriteLendingState(1, 0, p, v), RecordWrite::ChangedSince);
    EXPECT_EQ(readState(tree, 1).lendingFlag, 0);
    // Nor over another number, nor without a view.
    EXPECT_EQ(WriteLendingState(4, 0, p, v), RecordWrite::ChangedSince);
    // A default view has neither a number nor bytes, so it matches no record and cannot be used to
    // write blindly.
    EXPECT_EQ(WriteLendingState(4, 0, p, RecordView()), RecordWrite::ChangedSince);

    // "データ不正" in any box is no value.
    v = show(3);
    // Each row spoils one box and leaves the others 0. The view of record 3 is fresh, so the
    // refusal comes from the choice and not from a changed record. Lending 2 can be shown, as
    // record 3 proves, but not saved.
    const int badChoices[][4] = {{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 4}};
    for (const auto& choice : badChoices) {
        RecordPanelValues bad;
        bad.lending = choice[0];
        bad.reservation = choice[1];
        bad.group = choice[2];
        bad.kind = choice[3];
        EXPECT_EQ(WriteLendingState(3, 0, bad, v), RecordWrite::InvalidChoice);
    }
    // Compares the whole record, so a write that stopped halfway through the fields would be found
    // as well.
    EXPECT_EQ(readState(tree, 3).encode(), records[3].encode());

    // Only numbers of the collection, only blocks that exist.
    RecordView none;
    // Built by hand, since showing 1001 gives no block and therefore no view. With a matching
    // number and 32 bytes, the answer must come from the missing block, and the write must not
    // create it.
    none.number = 1001;
    none.raw = QByteArray(32, '\0');
    EXPECT_EQ(WriteLendingState(1001, 0, RecordPanelValues(), none), RecordWrite::NotWritable);
    EXPECT_FALSE(tree.exists(stateBlockPath(1)));
}

// The order matters: record 1 is reserved first and released afterwards, so its release starts
// from the reservation flag 1 stored here and not from the fixture's 0.
TEST_F(RecordViewTest, ReservationWritesAndReleases)
{
    // Mode 8 on a lent record only marks it reserved; on another it records the reserver.
    EXPECT_EQ(WriteReservation(1, 2, 3007000001, 3), RecordWrite::Written);
    LendingStateRecord r = readState(tree, 1);
    EXPECT_EQ(r.reservationFlag, 1);
    EXPECT_EQ(r.patronId, 1007170002u);
    // Lending flag 5 does not count as lent. The record is treated as free, its odd flag is stored
    // as 0 and the reserver takes over the patron fields.
    EXPECT_EQ(WriteReservation(2, 2, 3007000001, 3), RecordWrite::Written);
    r = readState(tree, 2);
    EXPECT_EQ(r.lendingFlag, 0);
    EXPECT_EQ(r.reservationFlag, 2);
    EXPECT_EQ(r.patronId, 3007000001u);
    EXPECT_EQ(r.patronKind, 3);
    EXPECT_EQ(WriteReservation(2, 0, 1, 1), RecordWrite::NotWritable);

    // Mode 9: a lent record keeps its loan; lending flag 2 is released whole; flag 3 keeps its
    // patron.
    EXPECT_EQ(ReleaseReservation(1), RecordWrite::Written);
    r = readState(tree, 1);
    EXPECT_EQ(r.reservationFlag, 0);
    EXPECT_EQ(r.patronId, 1007170002u);
    EXPECT_EQ(r.dueDate, 20190615);
    // The loan is wiped, yet its lending date 20190620 remains as the last lending date, so the
    // record still tells when the book last went out.
    EXPECT_EQ(ReleaseReservation(3), RecordWrite::Written);
    r = readState(tree, 3);
    EXPECT_EQ(r.lendingFlag, 0);
    EXPECT_EQ(r.patronId, 0u);
    EXPECT_EQ(r.lendingDate, 0);
    EXPECT_EQ(r.lastLendingDate, 20190620);
    // The hold ends with patron 0, and the last lending date stays 20190505: the date of a hold,
    // 20190701, must not pass for a loan.
    EXPECT_EQ(ReleaseReservation(4), RecordWrite::Written);
    EXPECT_EQ(readState(tree, 4).patronId, 0u);
    EXPECT_EQ(readState(tree, 4).lastLendingDate, 20190505);
    EXPECT_EQ(ReleaseReservation(5), RecordWrite::Written);
    EXPECT_EQ(readState(tree, 5).patronId, 2007000001u);
    EXPECT_EQ(readState(tree, 5).reservationFlag, 0);
}

TEST_F(RecordViewTest, DiscardedCheckAndBookStats)
{
    // Both numbers lie in flag block 1. Number 1 belongs to block 0, which is not written, and 0
    // lies before the first number; both answer NoBlock rather than Kept.
    holdings::HoldingsFlagRecord discarded = testfixture::flag(1001, 20190101, holdings::Discarded);
    testfixture::writeFlags(tree, {discarded, testfixture::flag(1002, 20190101)});
    EXPECT_EQ(CheckDiscarded(1001), Discard::Discarded);
    EXPECT_EQ(CheckDiscarded(1002), Discard::Kept);
    EXPECT_EQ(CheckDiscarded(1), Discard::NoBlock);
    EXPECT_EQ(CheckDiscarded(0), Discard::NoBlock);

    EXPECT_EQ(ReadBookStatsRecord(5, 2019), BookStatsRead::NoBlock);
    // Four records of 28 bytes, 112 in all. Number 4 uses the last whole record, bytes 84 to 111;
    // number 5 would start at the end of the file.
    tree.writeBytes(QStringLiteral("\\WDORVAGYO\\KASITOUKEI41\\2019\\Tbook_0"), QByteArray(28 * 4, 'x'));
    EXPECT_EQ(ReadBookStatsRecord(4, 2019), BookStatsRead::Read);
    EXPECT_EQ(ReadBookStatsRecord(5, 2019), BookStatsRead::NotWhole);
}

// Fills holdings block 1, numbers 1001 to 2000, with registered items and then changes a few, so
// that a number of the block stands for each case of the grid.
class InspectionTest : public lendingfixture::LendingTest
{
protected:
    InspectionTest()
    {
        QList<holdings::HoldingsFlagRecord> flags;
        for (int n = 1001; n <= 2000; ++n)
            flags << testfixture::flag(n, 20190101);
        // The list starts at 1001, so index 1 is number 1002 and index n is number 1001 + n.
        flags[1] = testfixture::flag(1002, 20190101, holdings::Withdrawn);
        flags[2] = testfixture::flag(1003, 20190101, holdings::NoHolding);
        flags[3] = testfixture::flag(1004, 20190101, holdings::Missing);
        flags[4] = testfixture::flag(1005, 20190101, holdings::Discarded);
        flags[5].copyNumber = 2; // 1006: "副2"
        flags[6].state = 9;      // 1007: no text
        testfixture::writeFlags(tree, flags);

        QMap<int, LendingStateRecord> r;
        r[1002] = loan(1007170002, 1, 20190601, 20190615); // withdrawn, lent: nothing shown
        r[1010] = loan(1007170002, 1, 20190601, 20190615);
        // Flag 2 is neither free nor lent and shows "×" in the lending row. The reservation flags
        // below run through 1, 2 and the unknown 7.
        r[1011].lendingFlag = 2;
        r[1012].reservationFlag = 1;
        r[1013].reservationFlag = 2;
        r[1014].reservationFlag = 7;
        r[1020].group = 5; // a copy of a reserved group, no reservation of its own
        r[1020].copy = 1;
        r[1021].group = 6; // a copy of a group without a reservation
        r[1021].copy = 1;
        r[1021].reservationFlag = 1;
        lendingfixture::writeStateBlocks(tree, r);
        // The "y" or "n" on the "d" line tells whether the group is reserved. It gives 1020 its
        // "★", while 1021 falls back to its own flag 1 and shows "●".
        tree.writeCp932(QStringLiteral("\\WDORVADAT\\複本41\\HUKU5.txt"), {QStringLiteral("d,y")});
        tree.writeCp932(QStringLiteral("\\WDORVADAT\\複本41\\HUKU6.txt"), {QStringLiteral("d,n")});
        // The fifth mark is filled where a reservation file exists: Y001012 and Y001021 for the
        // numbers themselves, h000005 for 1020 through its group 5. The mixed case of that name
        // must not matter.
        for (const char* name : {"Y001012.txt", "h000005.TXT", "Y001021.txt"})
            tree.writeCp932(QStringLiteral("\\WDORVAGYO\\YOYAKU\\") + QString::fromLatin1(name),
                            {QStringLiteral("1,1")});
    }

    // The marks of number n of a block shown from its first number.
    QStringList marksOf(const InspectionGrid& g, int n, int first = 1001) const
    {
        const int i = n - first;
        // A group is five rows high and 250 numbers wide, with column 0 kept for labels. For 1503
        // in a block from 1001, i is 502, so group 2 and column 3, that is rows 10 to 14.
        const int group = i / kInspectionGroupColumns, column = i % kInspectionGroupColumns + 1;
        QStringList m;
        for (int row = 0; row < 5; ++row)
            m << g.at(group * 5 + row, column);
        return m;
    }
    InspectionGrid grid;
};

TEST_F(InspectionTest, EveryMarkOfOneBlock)
{
    // ASSERT, since the marks below mean nothing unless the grid was filled.
    ASSERT_EQ(BuildInspectionMatrix(1, 1, grid), InspectionBuild::Filled);
    struct Case
    {
        int n;
        const char* marks[5];
    } cases[] = {
        {1001, {"1001", "既登録", "□", "○", "◇"}}, {1002, {"1002", "除籍", "", "", ""}},
        {1003, {"1003", "未登録", "", "", ""}},    {1004, {"1004", "不明", "", "", ""}},
        {1005, {"1005", "廃棄", "", "", ""}},      {1006, {"1006", "副2", "□", "○", "◇"}},
        {1007, {"1007", "", "", "", ""}},          {1010, {"1010", "既登録", "■", "○", "◇"}},
        {1011, {"1011", "既登録", "×", "○", "◇"}}, {1012, {"1012", "既登録", "□", "●", "◆"}},
        {1013, {"1013", "既登録", "□", "◎", "◇"}}, {1014, {"1014", "既登録", "□", "×", "◇"}},
        {1020, {"1020", "既登録", "□", "★", "◆"}}, {1021, {"1021", "既登録", "□", "●", "◆"}},
        {2000, {"2000", "既登録", "□", "○", "◇"}},
    };
    for (const Case& c : cases) {
        QStringList expected;
        for (const char* m : c.marks)
            expected << QString::fromUtf8(m);
        EXPECT_EQ(marksOf(grid, c.n), expected) << c.n;
    }
    // Four full groups and the labels of a fifth.
    for (int group = 0; group < 5; ++group)
        EXPECT_EQ(grid.at(group * 5 + 3, 0), QStringLiteral("　予約状態")) << group;
    // The 1000 numbers fill four groups of 250 exactly, so 2000 stands in the last column of the
    // group starting at row 15. The fifth group has labels but no numbers, and row 25 is past the
    // grid.
    EXPECT_EQ(grid.at(15, 250), QStringLiteral("2000"));
    EXPECT_EQ(grid.at(20, 1), QString());
    EXPECT_EQ(grid.at(25, 0), QString());
    // Row 13 lies in group 2, and its column 3 is the third number there: 1001 + 2 * 250 + 2 =
    // 1503. A click in the label column gives 0, which is no number.
    EXPECT_EQ(inspectionNumberAt(grid, 13, 3), 1503);
    EXPECT_EQ(inspectionNumberAt(grid, 13, 0), 0);
}

TEST_F(InspectionTest, RangeFromAStartNumberAndBadStarts)
{
    // The range runs to the end of the block holding the start. 1000 is the last number of block
    // 0, so it ends at itself.
    EXPECT_EQ(inspectionEndNumber(1234), 2000);
    EXPECT_EQ(inspectionEndNumber(1000), 1000);
    ASSERT_EQ(BuildInspectionMatrix(0, 1234, grid), InspectionBuild::Filled);
    EXPECT_EQ(grid.at(0, 1), QStringLiteral("1234"));
    // From 1234 to 2000 there are 767 numbers, three groups of 250 and 17 more, so the last one
    // stands in column 17 and column 18 is empty.
    EXPECT_EQ(grid.at(15, 17), QStringLiteral("2000"));
    EXPECT_EQ(grid.at(15, 18), QString());
    EXPECT_EQ(marksOf(grid, 1234, 1234)[1], QStringLiteral("既登録"));

    // No start number yet, or a start outside the collection: nothing is read.
    for (int start : {0, -5, 1000000}) {
        // The grid was filled just before, so the empty corner shows that a refused start also
        // clears what was there.
        EXPECT_EQ(BuildInspectionMatrix(0, start, grid), InspectionBuild::NoBlock) << start;
        EXPECT_EQ(grid.at(0, 0), QString());
    }
    EXPECT_EQ(BuildInspectionMatrix(1, 1000, grid), InspectionBuild::NoBlock);
    EXPECT_EQ(BuildInspectionMatrix(1, 0, grid), InspectionBuild::NoBlock); // no flag block 0

    // A short flag block shows only the labels; a missing lending block only the holdings rows.
    tree.writeBytes(QStringLiteral("\\WDORVADAT\\WZFLAG41\\WZFLAGn3"), QByteArray(400, '\0'));
    EXPECT_EQ(BuildInspectionMatrix(1, 3, grid), InspectionBuild::Short);
    EXPECT_EQ(grid.at(0, 0), QStringLiteral("登録番号"));
    EXPECT_EQ(grid.at(0, 1), QString());
    // The removal must succeed, or the next build would read the old lending block. Number 1010
    // showed "■" while that block existed; now its three lower marks are blank.
    ASSERT_TRUE(platform::removeFile(tree.host(stateBlockPath(1))));
    EXPECT_EQ(BuildInspectionMatrix(1, 1, grid), InspectionBuild::Filled);
    EXPECT_EQ(marksOf(grid, 1010), (QStringList{"1010", "既登録", "", "", ""}));
}

} // namespace
