/*
 * Exercises the corrections that bring lending-state records and reservation files back into
 * agreement, in both directions: a reservation without a covering file is released, and a file
 * with a reserver is recorded in the state. Each test builds state blocks and files in a temporary
 * tree, lists the files, runs a correction and reads the records back from disk. It also covers
 * finding and deleting files that match no listed item, and the list file of bibliographic
 * corrections.
 */
#include "lending/corrections.h"

#include "lending/record_view.h"
#include "tests/lending/fixture.h"

using namespace lending;
using lendingfixture::loan;
using lendingfixture::readState;

namespace {

class CorrectionsTest : public lendingfixture::LendingTest
{
protected:
    void file(const QString& name, const QStringList& lines)
    {
        tree.writeCp932(QStringLiteral("\\WDORVAGYO\\YOYAKU\\") + name, lines);
    }
    // Lists the folder anew on each call, so files written or deleted in the middle of a test are
    // taken into account.
    ReservationFiles listed()
    {
        ReservationFiles f;
        ListReservationFiles(f);
        return f;
    }
};

TEST_F(CorrectionsTest, ReservationStateOfAFile)
{
    // A "9" line with a patron gives state 1 and a "2" line with a patron gives state 2, whose id
    // replaces that of earlier "9" lines. The kind is the id's first digit for 1 to 3; 4007000001
    // falls back to 1, as does a file without a patron.
    struct Case
    {
        QStringList lines;
        int state;
        uint64_t id;
        int kind;
    } cases[] = {
        {{"2,0"}, 0, 0, 1},
        {{"9,1007170002,3年・山田"}, 1, 1007170002, 1},
        {{"9,1007170002,a", "9,1007170003,b", "2,2007000001,職員・鈴木"}, 2, 2007000001, 2},
        {{"9,4007000001,x"}, 1, 4007000001, 1},
        {{"9,1007170002,a", "2,0"}, 1, 0, 1}, // a "2,0" after a reserver: nothing to write
        {{"2,0", "9,3007000001,y"}, 1, 3007000001, 3},
        {{"0,1", "1,2", "5,題名"}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const ReservationState s = reservationStateOf(c.lines);
        EXPECT_EQ(s.state, c.state) << c.lines.join('|').toStdString();
        EXPECT_EQ(s.patronId, c.id) << c.lines.join('|').toStdString();
        EXPECT_EQ(s.kind, c.kind) << c.lines.join('|').toStdString();
    }
    // The number is the six digits after the letter, and the case of letter and extension does not
    // matter.
    EXPECT_EQ(reservationFileNumber(QStringLiteral("Y000123.txt")), 123);
    EXPECT_EQ(reservationFileNumber(QStringLiteral("h000007.TXT")), 7);
    EXPECT_TRUE(isGroupReservationFile(QStringLiteral("h000007.TXT")));
}

TEST_F(CorrectionsTest, BothCorrectionsAndTheirCounts)
{
    QMap<int, LendingStateRecord> r;
    // Items 1 to 6 lie in block 0, so that one block file is written. Items 7 and 8 exist in it as
    // zero records, which the second correction relies on.
    r[1] = loan(1007170002, 1, 20190601, 20190615); // lent and reserved, no file: loses the reservation
    r[1].reservationFlag = 1;
    r[2].reservationFlag = 2; // allocated, no file: released whole
    r[2].patronId = 2007000001;
    r[2].patronKind = 2;
    r[2].lendingDate = 20190701;
    r[3].reservationFlag = 1; // has its file
    r[4].reservationFlag = 2; // a copy allocated to its group's reservation: kept
    r[4].group = 9;
    r[4].copy = 1;
    r[4].patronId = 3007000001;
    r[5].reservationFlag = 2; // a copy allocated, but the group file names another copy
    r[5].group = 9;
    r[5].copy = 2;
    r[6] = loan(1007170002, 1, 20190601, 20190615); // lent, a file with a reserver: reserved
    lendingfixture::writeStateBlocks(tree, r);
    file(QStringLiteral("Y000003.txt"), {QStringLiteral("9,1007170002,x")});
    // The "8" line gives the registration number of the allocated copy: 4. That covers item 4 but
    // not item 5, although both belong to group 9.
    file(QStringLiteral("H000009.txt"), {QStringLiteral("8,4"), QStringLiteral("9,3007000001,x")});
    file(QStringLiteral("Y000006.txt"), {QStringLiteral("2,2007000001,職員・鈴木")});
    file(QStringLiteral("Y000007.txt"), {QStringLiteral("9,1007170002,x"), QStringLiteral("2,2007000001,y")});
    file(QStringLiteral("Y000008.txt"), {QStringLiteral("2,0")});
    file(QStringLiteral("Y001500.txt"), {QStringLiteral("9,1007170002,x")}); // its block is missing

    const QStringList reserved = {"000001", "000002", "000003", "000004", "000005"};
    // Released are items 1, 2 and 5. Item 1 is lent, so it loses the flag but keeps its patron;
    // item 2 is not lent, so its patron and dates are cleared as well.
    EXPECT_EQ(ReleaseUncoveredReservations(reserved, listed()), 3);
    EXPECT_EQ(readState(tree, 1).reservationFlag, 0);
    EXPECT_EQ(readState(tree, 1).patronId, 1007170002u);
    EXPECT_EQ(readState(tree, 2).patronId, 0u);
    EXPECT_EQ(readState(tree, 2).lendingDate, 0);
    EXPECT_EQ(readState(tree, 3).reservationFlag, 1);
    // Comparing the encoded records proves that no field of a kept reservation was touched.
    EXPECT_EQ(readState(tree, 4).encode(), r[4].encode());
    EXPECT_EQ(readState(tree, 5).reservationFlag, 0);
    // A second click without a new scan changes nothing and says so.
    EXPECT_EQ(ReleaseUncoveredReservations(reserved, listed()), 0);

    // Items 6 and 7 count. Item 3 is already reserved, file 8 has no reserver, and item 1500
    // belongs to block 1, which was not written.
    EXPECT_EQ(RecordFiledReservations(reserved, listed()), 2);
    EXPECT_EQ(readState(tree, 6).reservationFlag, 1); // lent: only marked reserved
    EXPECT_EQ(readState(tree, 6).patronId, 1007170002u);
    const LendingStateRecord seven = readState(tree, 7);
    // Item 7 is not lent, so the patron of the "2" line can be allocated at once, and id and kind
    // go into the record.
    EXPECT_EQ(seven.reservationFlag, 2);
    EXPECT_EQ(seven.patronId, 2007000001u);
    EXPECT_EQ(seven.patronKind, 2);
    EXPECT_EQ(readState(tree, 8).reservationFlag, 0);
    EXPECT_EQ(RepairReservationFromFile(QStringLiteral("Y000099.txt"), 99), ReservationRepair::NoFile);
    EXPECT_EQ(RepairReservationFromFile(QStringLiteral("Y000003.txt"), 3),
              ReservationRepair::NotWritten); // already reserved
}

TEST_F(CorrectionsTest, UnmatchedFilesAndDeletion)
{
    QMap<int, LendingStateRecord> r;
    r[5] = loan(1007170002, 1, 20190601, 20190615);
    r[1234] = loan(1007170002, 1, 20190601, 20190615);
    r[1234].group = 12;
    r[1234].copy = 1;
    lendingfixture::writeStateBlocks(tree, r);
    file(QStringLiteral("Y000005.txt"), {QStringLiteral("1,1")});
    file(QStringLiteral("Y001234.txt"), {QStringLiteral("1,1")});
    file(QStringLiteral("H000012.txt"), {QStringLiteral("1,1")});
    LendingContext c = lendingfixture::context(QDate(2019, 7, 3));
    LendingStatsRecord stats;
    LoanStore store;
    // The store is filled once and stays as it is; the later results change because of the files
    // alone.
    ScanLendingState(c, false, stats, store);
    // Y files are matched by item number and H files by group number: H000012 is covered by item
    // 1234, which is in group 12.
    EXPECT_EQ(FirstUnmatchedReservationFile(listed(), store), -1);

    // "H000005.txt" names group 5, which no listed copy has, although item 5 is listed.
    file(QStringLiteral("H000005.txt"), {QStringLiteral("1,1")});
    file(QStringLiteral("Y000012.txt"), {QStringLiteral("1,1")});
    // The result is an index into this very listing, so the name has to be looked up in the same
    // one. Y000012 is unmatched although group 12 exists.
    const ReservationFiles files = listed();
    EXPECT_EQ(files.all.value(FirstUnmatchedReservationFile(files, store)), QStringLiteral("Y000012.txt"));

    EXPECT_TRUE(DeleteReservationFile(QStringLiteral("Y000012.txt")));
    EXPECT_FALSE(tree.exists(QStringLiteral("\\WDORVAGYO\\YOYAKU\\Y000012.txt")));
    EXPECT_EQ(listed().all.value(FirstUnmatchedReservationFile(listed(), store)),
              QStringLiteral("H000005.txt"));
    EXPECT_FALSE(DeleteReservationFile(QStringLiteral("..\\LVI\\school41.txt")));
}

TEST_F(CorrectionsTest, TheBiblioCorrectionListIsReplacedAndRemoved)
{
    EXPECT_TRUE(RemoveBiblioCorrectionList());                       // none there: nothing to do
    // Writing does not create the folder; without it the call fails.
    EXPECT_FALSE(WriteBiblioCorrectionList({QStringLiteral("12")})); // no C:\LV41TMP folder
    tree.makeFolder(QStringLiteral("C:\\LV41TMP"));
    EXPECT_TRUE(WriteBiblioCorrectionList({QStringLiteral("12"), QStringLiteral("345")}));
    EXPECT_EQ(tree.readBytes(kBiblioCorrectionList), QByteArray("12\r\n345\r\n"));
    EXPECT_TRUE(RemoveBiblioCorrectionList());
    EXPECT_FALSE(tree.exists(kBiblioCorrectionList));
    // A folder in the list's place is no list and is not written over.
    tree.makeFolder(kBiblioCorrectionList);
    EXPECT_FALSE(WriteBiblioCorrectionList({QStringLiteral("12")}));
}

} // namespace
