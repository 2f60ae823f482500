/*
 * Checks what returning lent items leaves on disk: the 32-byte lending record, the two history
 * files, the patron's loan count and the lock files. The fixture writes six lending records that
 * differ in patron, reservation and group, and its tests start from them. Single returns call
 * ReturnItem directly, while bulk returns first scan the records into a store, show them in a grid
 * and tick rows, so a record can change between scan and return. Other tests cover the messages
 * for failed returns, the rules for ticking rows, two processes working on one block, and the
 * per-patron grid built from the same scan.
 */
#include "lending/returns.h"

#include "lending/patron_grid.h"
#include "platform/records.h"
#include "tests/lending/fixture.h"

#include <QProcess>

using namespace lending;
using lendingfixture::loan;
using lendingfixture::readState;

namespace {

const QString kPupil = QStringLiteral("1007170002");
const QString kStaff = QStringLiteral("2007000001");
// No patron file is written for this id, only a count file, so a return has to work from the id
// held in the lending record.
const QString kGone = QStringLiteral("1007190099");
// The count paths must stay in step with the ids above: the file name is the last six digits, so
// 1007170002 gives S17\170002_zan and 2007000001 gives T\000001_zan.
const QString kPupilCount = QStringLiteral("\\WDORVAGYO\\KASIKOZIN41\\S17\\170002_zan");
const QString kStaffCount = QStringLiteral("\\WDORVAGYO\\KASIKOZIN41\\T\\000001_zan");
const QString kGoneCount = QStringLiteral("\\WDORVAGYO\\KASIKOZIN41\\S19\\190099_zan");
const QString kHistoryA = QStringLiteral("\\WDORVAGYO\\KASIKIROKU_A\\kasikirokuA.7");
const QString kHistoryB = QStringLiteral("\\WDORVAGYO\\KASIKIROKU_B\\kasikirokuB.7");

class ReturnsTest : public lendingfixture::LendingTest
{
protected:
    ReturnsTest()
    {
        lendingfixture::writePatron(tree, {kPupil, "3", "2", "15", "山田　太郎"});
        lendingfixture::writePatron(tree, {kStaff, "", "", "", "鈴木　先生"});
        // Due 15 June, so overdue on the context's date of 3 July; the per-patron grid counts it
        // as late.
        records[1] = loan(kPupil.toULongLong(), 1, 20190601, 20190615);
        // The item is lent and also reserved: ReturnItem clears the loan and keeps this flag,
        // while BulkReturn refuses the row.
        records[1].reservationFlag = 1;
        // Marker bytes that must still be there after the loan is cleared.
        records[1].reserved = {'r', 'e', 's', 'e', 'r'};
        // Due 4 July, one day after the context's date, so this loan is not overdue.
        records[2] = loan(kPupil.toULongLong(), 1, 20190620, 20190704);
        records[3] = loan(kStaff.toULongLong(), 2, 20190625, 20190709);
        // A group copy can be returned when ticked by hand, but isSelectedByAll leaves it out.
        records[3].group = 4;
        records[3].copy = 2;
        records[4] = loan(kGone.toULongLong(), 1, 20190626, 20190710);
        // An allocated item names a patron and dates without being lent: lendingFlag keeps its
        // default, and reservationFlag 2 makes BulkReturn refuse the row.
        LendingStateRecord allocated;
        allocated.patronId = kStaff.toULongLong();
        allocated.patronKind = 2;
        allocated.lendingDate = 20190701;
        allocated.dueDate = 20190708;
        allocated.reservationFlag = 2;
        records[5] = allocated;
        records[6] = loan(kStaff.toULongLong(), 2, 20190626, 20190710);
        lendingfixture::writeStateBlocks(tree, records);
        count(kPupilCount, 2);
        // The staff member has loans but a count of 0, so returning them shows that the count
        // stops at zero.
        count(kStaffCount, 0);
        count(kGoneCount, 1);
        context = lendingfixture::context(QDate(2019, 7, 3));
    }

    void count(const QString& path, int n)
    {
        // Only the first byte changes: n = 2 writes 02 00 aa bb cc dd ee ff. The six bytes after
        // the count are filled so that a test can see them kept. n has to fit in one byte.
        tree.writeBytes(path, QByteArray::fromHex("0000aabbccddeeff").replace(0, 1, QByteArray(1, char(n))));
    }
    int countOf(const QString& path) const
    {
        return UserLoanCountRecord::decode(tree.readBytes(path).constData()).count;
    }

    // Scans with the reserved items shown and ticks the rows of the numbers given.
    void scanAndTick(const QList<int>& numbers)
    {
        // The scan fills the store and the grid is built from it. Each grid row holds an index
        // into store.loans, so the store must not be rescanned while the grid is in use.
        ScanLendingState(context, true, stats, store);
        ShowScannedRows(store, grid);
        for (LoanGridRow& r : grid.rows)
            r.ticked = numbers.contains(store.loans[r.loan].registrationNumber);
    }

    // The test's own copy of the state blocks. Changing it has no effect on disk until
    // writeStateBlocks runs again.
    QMap<int, LendingStateRecord> records;
    LendingContext context;
    LendingStatsRecord stats;
    LoanStore store;
    LoanGrid grid;
};

TEST_F(ReturnsTest, ReturnClearsTheLoanAndAppendsBothHistoryFiles)
{
    // Taken before the return, so that the rest of the block can be compared byte for byte
    // afterwards.
    const QByteArray before = tree.readBytes(stateBlockPath(0));
    EXPECT_EQ(ReturnItem(context, 1, records[1], historyValuesOf(kPupil, QStringLiteral("3年2組15席"))),
              ReturnResult::Returned);
    const QByteArray after = tree.readBytes(stateBlockPath(0));
    // clearLoan on the original record gives the expected bytes, so fields that it keeps are
    // compared too.
    LendingStateRecord expected = records[1];
    expected.clearLoan();
    // Item 1 is the first 32 bytes of block 0.
    EXPECT_EQ(after.mid(0, 32), expected.encode());
    EXPECT_EQ(after.mid(32), before.mid(32)); // the neighbours are not rewritten
    const LendingStateRecord r = readState(tree, 1);
    EXPECT_EQ(r.reservationFlag, 1);
    // The lending date of the finished loan, 20190601, lives on as the last lending date.
    EXPECT_EQ(r.lastLendingDate, 20190601);
    EXPECT_EQ(r.patronId, 0u);
    EXPECT_EQ(r.dueDate, 0);
    EXPECT_EQ(QByteArray(r.reserved.data(), 5), QByteArray("reser"));

    // The text line and the binary record in the other file carry the same event: number, date,
    // day index 95, patron, grade 3 and class 2.
    EXPECT_EQ(tree.readBytes(kHistoryA),
              platform::encodeUtf16LE(u"9,000001,20190703,95,1007170002,3,2,0\r\n"));
    LendingHistoryEvent e;
    e.registrationNumber = 1;
    e.date = 20190703;
    e.dayIndex = 95;
    e.patronIdText = kPupil;
    e.grade = 3;
    e.classNumber = 2;
    EXPECT_EQ(tree.readBytes(kHistoryB), LendingHistoryRecord::of(e).encode());
    EXPECT_EQ(tree.readBytes(kHistoryB).size(), 32);

    // Returned already: nothing more is written.
    EXPECT_EQ(ReturnItem(context, 1, records[1], {}), ReturnResult::Changed);
    EXPECT_EQ(tree.readBytes(kHistoryB).size(), 32);
    // The fixture wrote block 0 only and item 1001 lies beyond it; number 0 belongs to no block.
    // Both are turned down before any record is touched.
    EXPECT_EQ(ReturnItem(context, 1001, records[1], {}), ReturnResult::NoBlock);
    EXPECT_EQ(ReturnItem(context, 0, records[1], {}), ReturnResult::NoBlock);
}

TEST_F(ReturnsTest, HistoryValuesFromTheAffiliation)
{
    struct Case
    {
        const char* id;
        // The class counts only when the text between 年 and 組 is wholly a number: "2" gives 2,
        // while "さくら" and "3:さくら" give 0. The grade is still read in those cases.
        const char* affiliation;
        int grade, classNumber;
    } cases[] = {{"1007170002", "3年2組15席", 3, 2},
                 {"1007170002", "3年さくら組15席", 3, 0},
                 {"1007170002", "3年3:さくら組15席", 3, 0},
                 {"1007170002", "12年10組1席", 12, 10},
                 {"2007000001", "職員", 0, 0},
                 {"1007170002", "", 0, 0}};
    for (const Case& c : cases) {
        const HistoryValues v = historyValuesOf(QString::fromLatin1(c.id), QString::fromUtf8(c.affiliation));
        EXPECT_EQ(v.grade, c.grade) << c.affiliation;
        EXPECT_EQ(v.classNumber, c.classNumber) << c.affiliation;
    }
}

TEST_F(ReturnsTest, LoanCountLoweredNeverBelowZero)
{
    // The second argument matches the patron kind in the fixture's loans, 1 for the pupil and 2
    // for the staff member. The stored count goes from 2 to 1 and the other bytes stay.
    EXPECT_EQ(LowerUserLoanCount(kPupil, 1), LoanCountLowering::Lowered);
    EXPECT_EQ(tree.readBytes(kPupilCount), QByteArray::fromHex("0100aabbccddeeff"));
    // Already at 0, so the file stays as it was, and the result is still Lowered because nothing
    // went wrong.
    EXPECT_EQ(LowerUserLoanCount(kStaff, 2), LoanCountLowering::Lowered);
    EXPECT_EQ(tree.readBytes(kStaffCount), QByteArray::fromHex("0000aabbccddeeff"));
    EXPECT_EQ(LowerUserLoanCount(QStringLiteral("3007000009"), 3),
              LoanCountLowering::Lowered); // no count file: nothing
    // A missing count file must not be created by lowering it.
    EXPECT_FALSE(tree.exists(QStringLiteral("\\WDORVAGYO\\KASIKOZIN41\\E\\000009_zan")));
    // With 0 as the second argument the file is left alone, and the pupil's count stays at the 1
    // reached above.
    EXPECT_EQ(LowerUserLoanCount(kPupil, 0), LoanCountLowering::Lowered);
    EXPECT_EQ(countOf(kPupilCount), 1);

    // At this level the count is guarded by a lock file, one for the S17 folder here. A file
    // already there stands for another holder, so the count must not change.
    foundation::session().system.exclusiveLevel = 3;
    tree.writeCp932(QStringLiteral("\\WDORVAGYO\\HAITA41\\userkasizanS17_H.txt"), {QStringLiteral("9")});
    EXPECT_EQ(LowerUserLoanCount(kPupil, 1), LoanCountLowering::LockFailed);
    EXPECT_EQ(countOf(kPupilCount), 1);
}

TEST_F(ReturnsTest, BulkReturnOfTickedRowsLastFirst)
{
    // Ticks the reserved and allocated rows as well, which BulkReturn then has to refuse by
    // itself.
    scanAndTick({1, 2, 3, 4, 5, 6});
    // At the counter since the scan: item 6 was returned.
    records[6] = LendingStateRecord();
    // Only the disk changes. The store still holds item 6 as lent, which is how BulkReturn comes
    // to report it as changed.
    lendingfixture::writeStateBlocks(tree, records);

    const BulkReturnResult r = BulkReturn(context, store, grid);
    EXPECT_EQ(r.returned, 3); // 2, 3 (a copy) and 4 (no patron file)
    // Rows are worked from the bottom up, so 5 is listed before 1.
    EXPECT_EQ(r.refused, (QList<UnreturnedRow>{{"000005", UnreturnedReason::Allocated},
                                               {"000001", UnreturnedReason::Reserved}}));
    EXPECT_EQ(r.changed, QStringList{"000006"});
    EXPECT_TRUE(r.failed.isEmpty());
    // The message names the refused rows but not 000006, whose loan had already gone.
    EXPECT_EQ(unreturnedRowsText(r),
              QStringLiteral("次の資料は返却できませんでした。\n000005：予約引き当て中です\n"
                             "000001：予約があります"));
    EXPECT_EQ(readState(tree, 1).lendingFlag, 1);
    EXPECT_EQ(readState(tree, 5).encode(), records[5].encode()); // the allocation stays whole
    for (int n : {2, 3, 4})
        EXPECT_EQ(readState(tree, n).lendingFlag, 0) << n;
    // Items 1, 5 and 6 are still ticked.
    EXPECT_EQ(CountTickedLoans(grid), 3); // the rows not returned stay ticked

    // Lower rows first; the patron of a missing file is the one the record names.
    EXPECT_EQ(tree.readBytes(kHistoryA),
              platform::encodeUtf16LE(QString(QStringLiteral("9,000004,20190703,95,1007190099,0,0,0\r\n"
                                                             "9,000003,20190703,95,2007000001,0,0,0\r\n"
                                                             "9,000002,20190703,95,1007170002,3,2,0\r\n"))));
    // The count follows the id in the record, so it drops from 1 to 0 even without a patron file.
    EXPECT_EQ(countOf(kGoneCount), 0);
    // Only item 2 of the pupil's two loans was returned, so 2 becomes 1.
    EXPECT_EQ(countOf(kPupilCount), 1);
    EXPECT_EQ(countOf(kStaffCount), 0);
}

// Each failed return names its reason in the message; a return made or a loan that changed since
// the scan names none. The results keep their numbers.
TEST(UnreturnedReasons, FollowTheReturnsResult)
{
    const struct
    {
        ReturnResult result;
        int number;
        // Empty for a result that has no line in the message.
        std::optional<UnreturnedReason> reason;
        const char* text;
    } cases[] = {
        {ReturnResult::Returned, 0, std::nullopt, ""},
        {ReturnResult::Changed, -5, std::nullopt, ""},
        {ReturnResult::LockFailed, 7, UnreturnedReason::LockNotObtained, "ロックを取得できませんでした"},
        {ReturnResult::NoBlock, -6, UnreturnedReason::BlockFileMissing,
         "貸出データのファイルが見つかりません"},
        {ReturnResult::OpenFailed, -2, UnreturnedReason::ReadFailed, "貸出データを読み込めませんでした"},
        {ReturnResult::ReadFailed, -3, UnreturnedReason::ReadFailed, "貸出データを読み込めませんでした"},
        {ReturnResult::WriteShort, -4, UnreturnedReason::WriteFailed, "貸出データを書き込めませんでした"},
    };
    for (const auto& c : cases) {
        // The numeric values are pinned as well as the names, so reordering the enum fails here.
        EXPECT_EQ(int(c.result), c.number);
        // OpenFailed and ReadFailed share one reason; the other failures have one each.
        EXPECT_EQ(unreturnedReasonOf(c.result), c.reason) << c.number;
        if (!c.reason) continue;
        BulkReturnResult r;
        r.failed << UnreturnedRow{QStringLiteral("000007"), *c.reason};
        EXPECT_EQ(unreturnedRowsText(r),
                  QStringLiteral("次の資料は返却できませんでした。\n000007：") + QString::fromUtf8(c.text))
            << c.number;
    }
}

TEST_F(ReturnsTest, RowsMayBeTickedOnlyWhenLentAndNotReserved)
{
    ScanLendingState(context, true, stats, store);
    // The first value is isReturnable, the second isSelectedByAll. Items 1 (reserved) and 5
    // (allocated) get neither; item 3, the group copy, may be ticked singly but is not taken by
    // select all.
    QMap<int, QPair<bool, bool>> expected = {{1, {false, false}}, {2, {true, true}},   {3, {true, false}},
                                             {4, {true, true}},   {5, {false, false}}, {6, {true, true}}};
    for (const LoanRow& row : store.loans) {
        EXPECT_EQ(isReturnable(row), expected[row.registrationNumber].first) << row.registrationNumber;
        EXPECT_EQ(isSelectedByAll(row), expected[row.registrationNumber].second) << row.registrationNumber;
    }
}

TEST_F(ReturnsTest, ShortWriteIsAFailureNeitherLoggedNorCounted)
{
    scanAndTick({2});
    BulkReturnResult r;
    {
        // The inner braces end the replaced write before the files are checked.
        testsupport::FailingRecordWrites failing;
        // Writes nothing and reports half the bytes, so 32 requested bytes come back as 16. The
        // return must treat that as a failure and not go on to the history or the count.
        failing.ops().pwrite = [](int, const char*, size_t size, off_t) { return ssize_t(size / 2); };
        r = BulkReturn(context, store, grid);
    }
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.failed, (QList<UnreturnedRow>{{"000002", UnreturnedReason::WriteFailed}}));
    EXPECT_FALSE(tree.exists(kHistoryA));
    EXPECT_FALSE(tree.exists(kHistoryB));
    EXPECT_EQ(countOf(kPupilCount), 2);
    // The row stays ticked, so the same return can be tried again.
    EXPECT_EQ(CountTickedLoans(grid), 1);
}

TEST_F(ReturnsTest, LocksAreTakenOneAfterTheOtherAndReleased)
{
    foundation::session().system.exclusiveLevel = 3;
    foundation::session().system.lockWaitCount = 1;
    scanAndTick({2});
    // counter-1 held elsewhere: nothing happens.
    tree.writeCp932(QStringLiteral("\\WDORVAGYO\\HAITA41\\counter-1_H.txt"), {QStringLiteral("9")});
    // Without the counter lock BulkReturn changes no record, and the row goes to failed with its
    // reason.
    BulkReturnResult r = BulkReturn(context, store, grid);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.failed, (QList<UnreturnedRow>{{"000002", UnreturnedReason::LockNotObtained}}));
    EXPECT_EQ(readState(tree, 2).lendingFlag, 1);
    ASSERT_TRUE(platform::removeFile(tree.host(QStringLiteral("\\WDORVAGYO\\HAITA41\\counter-1_H.txt"))));

    // The tick survived the failure, so the same store and grid serve for the second try without a
    // new scan.
    r = BulkReturn(context, store, grid);
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(countOf(kPupilCount), 1);
    // An empty lock folder shows that the locks of the record, history and count steps were given
    // up.
    EXPECT_TRUE(platform::listDirectory(tree.host(QStringLiteral("\\WDORVAGYO\\HAITA41"))).isEmpty());
}

TEST_F(ReturnsTest, TwoProcessesReturningItemsOfOneBlockLoseNoRecord)
{
    QMap<int, LendingStateRecord> many;
    // Items 1 to 400 share block 0, so both processes keep writing to the same file.
    for (int n = 1; n <= 400; ++n)
        many[n] = loan(kPupil.toULongLong(), 1, 20190601, 20190615);
    many[999] = loan(kStaff.toULongLong(), 2, 20190601, 20190615); // a neighbour nobody returns
    // Removes the fixture's six records first, so that the block holds only the loans made here.
    ASSERT_TRUE(platform::removeTree(tree.host(lending::kStateFolder)));
    lendingfixture::writeStateBlocks(tree, many);
    foundation::Session& s = foundation::session();
    // Locking has to be on here, since the two processes are kept apart only by the lock files.
    s.system.exclusiveLevel = 3;
    s.system.lockWaitCount = 30;

    QProcess other;
    // The child returns the even numbers from 2 to 400 while the loop below returns the odd ones,
    // so no item is returned twice.
    other.start(testsupport::testBinFolder() + QStringLiteral("/lv41_lending_child"),
                {QStringLiteral("return"), tree.drivesText(), QStringLiteral("2"), QStringLiteral("20190703"),
                 QStringLiteral("2"), QStringLiteral("400"), QStringLiteral("2")});
    ASSERT_TRUE(other.waitForStarted());
    for (int n = 1; n <= 400; n += 2) {
        ReturnResult r = ReturnResult::Returned;
        // LockFailed only means that the other process held the lock too long, so the item is
        // tried again; another result ends the loop and must be Returned.
        while ((r = ReturnItem(context, n, many[n], {})) == ReturnResult::LockFailed) {
        }
        ASSERT_EQ(r, ReturnResult::Returned) << n;
    }
    ASSERT_TRUE(other.waitForFinished(120000));
    EXPECT_EQ(other.exitCode(), 0);

    for (int n = 1; n <= 400; ++n)
        EXPECT_EQ(readState(tree, n).lendingFlag, 0) << n;
    // A process writing back an old copy of the whole block could undo returns or harm this
    // record.
    EXPECT_EQ(readState(tree, 999).encode(), many[999].encode());
    QStringList lines;
    ASSERT_EQ(platform::readUtf16Lines(tree.host(kHistoryA), lines), platform::TextStatus::Ok);
    // One line for each return, 200 from each process; a lost append would leave fewer.
    EXPECT_EQ(lines.size(), 400);
    EXPECT_EQ(tree.readBytes(kHistoryB).size(), 400 * LendingHistoryRecord::kSize);
    EXPECT_TRUE(platform::listDirectory(tree.host(QStringLiteral("\\WDORVAGYO\\HAITA41"))).isEmpty());
}

TEST_F(ReturnsTest, PerPatronGridFromTheScannedRowsWhateverTheLoanGridShows)
{
    lendingfixture::writePatron(tree, {QStringLiteral("1007080001"), "12", "1", "1", "十二年　生徒"});
    records[7] = loan(1007080001, 1, 20190620, 20190720);
    lendingfixture::writeStateBlocks(tree, records);
    // Scanned without the reserved items, which leaves six loans of four patrons.
    ScanLendingState(context, false, stats, store);
    // The loan grid sorted by title and filtered: the per-patron rows do not change.
    LoanFilter f;
    f.sort = 7;
    f.ascending = false;
    FilterLoanList(store, f, context.dates, grid);
    QList<PatronGridRow> rows;
    EXPECT_EQ(BuildPatronLoanGrid(store, 0, context.dates, rows), 0);
    // Keys compare as text, so "120101" comes before "30215" although grade 12 is higher; an empty
    // key comes first. That puts the pupil at index 2.
    ASSERT_EQ(rows.size(), 4);
    // PatronLoanList: ",1007190099", "120101,1007080001" (grade 12), "30215,1007170002", "88888,...".
    EXPECT_EQ(rows[0].patronId, kGone);
    EXPECT_EQ(rows[0].affiliation, QString());
    const PatronGridRow& pupil = rows[2];
    EXPECT_EQ(pupil.number, 3);
    EXPECT_EQ(pupil.patronId, kPupil);
    EXPECT_EQ(pupil.cell(3), QStringLiteral("3年2組15席"));
    EXPECT_EQ(pupil.cell(4), QStringLiteral("山田　太郎"));
    EXPECT_EQ(pupil.cell(5), QStringLiteral("2"));
    EXPECT_EQ(pupil.cell(6), QStringLiteral("1"));
    // A cell holds number, title and classification between slashes. The plus marks an overdue
    // item; with no holdings text the title is empty and the classification a single space.
    EXPECT_EQ(pupil.cell(7), QStringLiteral("+000001// "));
    EXPECT_EQ(pupil.cell(8), QStringLiteral("000002// "));
    EXPECT_EQ(pupil.cell(9), QString());
    EXPECT_EQ(store.loans[0].cells[ColClassification], QStringLiteral(" "));

    struct Case
    {
        // Two-digit entry years follow from the grade: in fiscal 2019 grade 3 entered in 2019 - 3
        // + 1 = 2017, so 17 keeps the pupil. A year that fits no grade, such as 5, filters
        // nothing.
        int filter;
        QList<int> numbers;
    } cases[] = {{1, {1, 2, 3}}, {2, {4}},          {3, {}},          {17, {3}},
                 {8, {2}},       {5, {1, 2, 3, 4}}, {0, {1, 2, 3, 4}}};
    // (FY2019: grade 12 entered in 08; no grade entered in 05.)
    for (const Case& c : cases) {
        BuildPatronLoanGrid(store, c.filter, context.dates, rows);
        QList<int> numbers;
        // A filtered row keeps its number from the full list: filter 17 yields row 3, not 1.
        for (const PatronGridRow& r : rows)
            numbers << r.number;
        EXPECT_EQ(numbers, c.numbers) << c.filter;
    }
    store.patrons.clear();
    // With no patrons the result is -1, and rows left from the previous call are cleared.
    EXPECT_EQ(BuildPatronLoanGrid(store, 0, context.dates, rows), -1);
    EXPECT_TRUE(rows.isEmpty());
}

} // namespace
