/*
 * Runs the loan scan over a small set of files and checks the rows, counts, patron entries and the
 * correction of the year's statistics record. ScanLendingState fills a LoanStore from the state
 * blocks, patron files and bibliographic texts, sorts the patron entries and brings the record
 * into line with the counts; ReadLoanRecords, CollatePatronLoans and ReconcileLendingStats are
 * also tried alone. ShowScannedRows or FilterLoanList then fills a LoanGrid, whose cells are read
 * through loanCell together with the same store, so the scan has to come first. Most expected
 * values trace back to the records set up in the LoanScanTest constructor.
 */
#include "lending/loan_list.h"
#include "lending/loan_scan.h"

#include "lending/lending_stats.h"
#include "platform/files.h"
#include "platform/records.h"
#include "tests/lending/fixture.h"

#include <QProcess>

using namespace lending;
using lendingfixture::loan;

namespace {

// Due dates are judged against this day: item 1, due on 2 July, is overdue, while item 2, due on 3
// July itself, is not.
const QDate kToday(2019, 7, 3);

// A school's loans on 3 July 2019: pupils of grades 1, 3, 8 and 10, a member of staff, a general
// user and a patron whose file is gone; overdue, reserved, allocated and group copies; a block
// without bibliographic records and one whose file name is spelt in capitals.
class LoanScanTest : public lendingfixture::LendingTest
{
protected:
    // Registration number n lies in block (n - 1) / 1000 at slot (n - 1) % 1000, so 1001 is slot 0
    // of block 1. Ten items count as lent: 1, 2, 3, 5, 1001, 1002, 1500, 2001, 2002 and 4001; item
    // 7 is only allocated. A record added here changes the counts, filter results and sort orders
    // expected further down.
    LoanScanTest()
    {
        using lendingfixture::Patron;
        for (const Patron& p :
             {Patron{"1007190001", "1", "1:さくら", "3", "見本　花子／ミホン　ハナコ"},
              Patron{"1007170002", "3", "ひまわり", "15", "山田　太郎"},
              Patron{"2007000001", "4", "", "", "鈴木　先生"}, Patron{"3007000001", "", "", "", "佐藤　一般"},
              Patron{"1007100001", "10", "1", "1", "十年　生徒"},
              Patron{"1007120001", "8", "1", "2", "八年　生徒"}})
            lendingfixture::writePatron(tree, p);

        QMap<int, LendingStateRecord> records;
        records[1] = loan(1007190001, 1, 20190620, 20190702);
        records[2] = loan(1007190001, 1, 20190625, 20190703);
        records[3] = loan(1007170002, 1, 20190601, 20190615);
        records[5] = loan(1007170002, 1, 20190626, 20190710);
        records[5].reservationFlag = 1;
        LendingStateRecord allocated;
        allocated.patronId = 2007000001;
        allocated.patronKind = 2;
        allocated.lendingDate = 20190701;
        allocated.reservationFlag = 2;
        records[7] = allocated;
        records[1001] = loan(2007000001, 2, 20190628, 20190712);
        records[1001].group = 12;
        records[1001].copy = 1;
        records[1002] = loan(3007000001, 3, 20190620, 20190701);
        // A lending flag of 2 still counts as lent but gives the state text 予約有 in place of 貸出中.
        records[1002].lendingFlag = 2;
        records[1500] = loan(1007190099, 1, 20190630, 20190714);
        records[2001] = loan(1007100001, 1, 20190629, 20190713);
        records[2002] = loan(1007120001, 1, 20190629, 20190713);
        lendingfixture::writeStateBlocks(tree, records);

        // Block 4 spelt in capitals counts; "Kbook_05" and a folder "Kbook_6" are no blocks.
        QByteArray block4(LendingStateRecord::kSize * 1000, '\0');
        loan(1007190001, 1, 20190702, 20190720).encodeInto(block4.data());
        tree.writeBytes(QStringLiteral("\\WDORVAGYO\\KASIKIROKU41\\KBOOK_4"), block4);
        tree.writeBytes(QStringLiteral("\\WDORVAGYO\\KASIKIROKU41\\Kbook_05"), block4);
        tree.makeFolder(QStringLiteral("\\WDORVAGYO\\KASIKIROKU41\\Kbook_6"));

        // Item 3 has a text without a title, while blocks 2 and 4 get no texts at all. The two
        // lead to different rows: a placeholder title with material 0 for item 3, empty
        // bibliographic columns for 2001, 2002 and 4001.
        testfixture::writeTexts(
            tree, holdings::BlockKind::Short,
            {{1, QStringLiteral("00,000001,$v000001,$Tはらぺこ, あおむし,$C1200,$c1000,$d1100,$q1,$b913")},
             {2, QStringLiteral(",$Tぐりとぐら,$C900,$c800,$d880,$q01,$b")},
             {3, QStringLiteral(",$C500")},
             {5, QStringLiteral(",$Tかいけつゾロリ,$q2,$b913.6")},
             {7, QStringLiteral(",$Tからすのパンやさん,$b913")},
             {1001, QStringLiteral(",$Tエルマーのぼうけん,$q3,$b933")},
             {1002, QStringLiteral(",$Tいやいやえん,$q1,$b913")},
             {1500, QStringLiteral(",$Tわすれられないおくりもの,$q4,$b949")}});
        // Item 1001 belongs to group 12, which this file describes. Its own reservation flag is
        // not set above, so the reservation in its state text comes from here, and the item stays
        // out of the reservation counts.
        tree.writeCp932(QStringLiteral("\\WDORVADAT\\複本41\\HUKU12.txt"),
                        {QStringLiteral("d,y"), QStringLiteral("m,1001,x,x,x,x,h")});

        // This local record goes into the file; the member of the same name keeps its defaults
        // until a scan fills it. Five items lent disagree with the ten records while two
        // reservations agree, so a first scan has just one count to correct. The 118 loans against
        // a daily sum of 120 must survive that correction.
        LendingStatsRecord stats;
        stats.yearLoans = 118;
        stats.daily[0] = 120;
        stats.itemsLent = 5;
        stats.reservations = 2;
        lendingfixture::writeStats(tree, 2019, stats);

        context = lendingfixture::context(kToday);
        // Numbers and names pair up by position, so ひまわり has class number 2.
        context.classes = {{QStringLiteral("1"), QStringLiteral("2")},
                           {QStringLiteral("さくら"), QStringLiteral("ひまわり")}};
    }

    // Goes through loanCell, so the result shows the order of the grid and not that of the store;
    // toInt turns 000001 into 1.
    QList<int> numbers(const LoanGrid& grid) const
    {
        QList<int> n;
        for (int r = 0; r < grid.rows.size(); ++r)
            n << loanCell(store, grid, r, ColRegistration).toInt();
        return n;
    }
    // The reference points into store.loans and holds only until the next scan. An unknown number
    // fails the test without stopping it, and the static empty row gives the caller something
    // valid to read.
    const LoanRow& row(int number) const
    {
        for (const LoanRow& r : store.loans)
            if (r.registrationNumber == number) return r;
        static const LoanRow none;
        ADD_FAILURE() << "no row " << number;
        return none;
    }

    LendingContext context;
    LoanStore store;
    LendingStatsRecord stats;
};

TEST_F(LoanScanTest, CountsRowsAndStateTexts)
{
    ScanLendingState(context, false, stats, store);
    EXPECT_EQ(store.reservations, 2);
    EXPECT_EQ(store.lent, 10);
    EXPECT_EQ(store.allocations, 1);
    EXPECT_FALSE(store.truncated);
    EXPECT_EQ(store.reservedNumbers, (QStringList{"000005", "000007"}));
    EXPECT_EQ(store.allocatedNumbers, QStringList{"000007"});

    LoanGrid grid;
    ShowScannedRows(store, grid);
    EXPECT_EQ(numbers(grid), (QList<int>{1, 2, 3, 5, 1001, 1002, 1500, 2001, 2002, 4001}));
    // ShowScannedRows numbers the rows with four digits, whereas FilterLoanList gives plain
    // numbers such as 1.
    EXPECT_EQ(loanCell(store, grid, 0, ColNumber), QStringLiteral("0001"));
    EXPECT_EQ(loanCell(store, grid, 9, ColNumber), QStringLiteral("0010"));

    struct Case
    {
        int number;
        const char* state;
    } states[] = {{1, "貸出中/遅延"},        {2, "貸出中"},         {3, "貸出中/遅延"}, {5, "貸出中/予約"},
                  {1001, "貸出中/予約引当"}, {1002, "予約有/遅延"}, {1500, "貸出中"},   {4001, "貸出中"}};
    for (const Case& c : states)
        EXPECT_EQ(row(c.number).cells[ColState], QString::fromUtf8(c.state)) << c.number;

    // Points at the cells inside the stored row, so no scan may run while it is in use.
    const QString* a = row(1).cells;
    EXPECT_EQ(a[ColRegistration], QStringLiteral("000001"));
    EXPECT_EQ(a[ColTitle], QStringLiteral("はらぺこ, あおむし"));
    EXPECT_EQ(a[ColPatronId], QStringLiteral("1007190001"));
    EXPECT_EQ(a[ColAffiliation], QStringLiteral("1年1:さくら組3席"));
    EXPECT_EQ(a[ColName], QStringLiteral("見本　花子"));
    EXPECT_EQ(a[ColLendingDate], QStringLiteral("2019/06/20"));
    EXPECT_EQ(a[ColDueDate], QStringLiteral("2019/07/02"));
    EXPECT_EQ(a[ColOrigin], QStringLiteral("1"));
    // The key is the grade, then class and seat with two digits each: grade 1, class 1, seat 3
    // give 10103. The grade is not padded, so grade 10 gives a key of six digits.
    EXPECT_EQ(a[ColSortKey], QStringLiteral("10103"));
    EXPECT_EQ(a[ColPatronKind], QStringLiteral("1"));
    EXPECT_EQ(a[ColMaterial], QStringLiteral("1"));
    EXPECT_EQ(a[ColClassification], QStringLiteral("913"));
    EXPECT_EQ(a[ColBlock], QStringLiteral("0"));
    EXPECT_EQ(a[ColSlot], QStringLiteral("0"));
    EXPECT_EQ(a[ColListPrice], QStringLiteral("1200"));
    EXPECT_EQ(a[ColNetPrice], QStringLiteral("1000"));
    EXPECT_EQ(a[ColGrossPrice], QStringLiteral("1100"));
    EXPECT_EQ(a[ColGroup], QString());

    // A class name without a number takes its number from the class list.
    EXPECT_EQ(row(3).cells[ColAffiliation], QStringLiteral("3年ひまわり組15席"));
    EXPECT_EQ(row(3).cells[ColSortKey], QStringLiteral("30215"));
    EXPECT_EQ(row(3).cells[ColTitle], QStringLiteral("書誌情報なし"));
    EXPECT_EQ(row(3).cells[ColMaterial], QStringLiteral("0"));
    EXPECT_EQ(row(1001).cells[ColAffiliation], QStringLiteral("職員"));
    // Staff share the fixed key 88888 and general patrons 99999, which as texts sort behind the
    // pupils here.
    EXPECT_EQ(row(1001).cells[ColSortKey], QStringLiteral("88888"));
    EXPECT_EQ(row(1001).cells[ColGroup], QStringLiteral("12/1"));
    EXPECT_EQ(row(1001).cells[ColBlock], QStringLiteral("1"));
    EXPECT_EQ(row(1001).cells[ColSlot], QStringLiteral("0"));
    EXPECT_EQ(row(1002).cells[ColAffiliation], QStringLiteral("一般"));

    // The patron's file is gone: "不明" and no patron columns, the record's patron carried along.
    const LoanRow& gone = row(1500);
    EXPECT_EQ(gone.cells[ColPatronId], QStringLiteral("不明"));
    for (int c : {ColAffiliation, ColName, ColLendingDate, ColDueDate, ColOrigin, ColSortKey, ColPatronKind})
        EXPECT_EQ(gone.cells[c], QString()) << c;
    EXPECT_EQ(gone.cells[ColTitle], QStringLiteral("わすれられないおくりもの"));
    EXPECT_FALSE(gone.patronRead);
    EXPECT_EQ(gone.record.patronId, 1007190099u);

    // No bibliographic block: the bibliographic columns stay empty.
    for (int c : {ColTitle, ColMaterial, ColClassification, ColListPrice, ColNetPrice, ColGrossPrice})
        EXPECT_EQ(row(2001).cells[c], QString()) << c;
    EXPECT_EQ(row(2001).cells[ColName], QStringLiteral("十年　生徒"));

    // The patrons with items out, in the order of their whole lines.
    QStringList lines;
    for (const PatronLoan& p : store.patrons)
        lines << p.line();
    EXPECT_EQ(lines, (QStringList{",1007190099,07", "100101,1007100001,08", "10103,1007190001,01,02,010",
                                  "30215,1007170002,03,04", "80102,1007120001,09", "88888,2007000001,05",
                                  "99999,3007000001,06"}));
}

TEST_F(LoanScanTest, ReservedItemsListedOnlyWhenAsked)
{
    ScanLendingState(context, true, stats, store);
    // Item 7 is added between 5 and 1001 without raising the lent count. As it is not lent,
    // nothing stands before the slash in its state, and its zero due date shows as 0 and not as a
    // date.
    ASSERT_EQ(store.loans.size(), 11);
    EXPECT_EQ(store.loans[4].registrationNumber, 7);
    EXPECT_EQ(store.loans[4].cells[ColState], QStringLiteral("/引当"));
    EXPECT_EQ(store.loans[4].cells[ColLendingDate], QStringLiteral("2019/07/01"));
    EXPECT_EQ(store.loans[4].cells[ColDueDate], QStringLiteral("0"));
    EXPECT_EQ(store.lent, 10);
    EXPECT_EQ(store.allocations, 1);

    // The mode decides which part of 1:さくら is shown; the scan builds the text, so a change of mode
    // needs a new scan before the rows show it.
    context.classDisplayMode = ClassNameOnly;
    ScanLendingState(context, false, stats, store);
    EXPECT_EQ(row(1).cells[ColAffiliation], QStringLiteral("1年さくら組3席"));
    context.classDisplayMode = ClassNumberOnly;
    ScanLendingState(context, false, stats, store);
    EXPECT_EQ(row(1).cells[ColAffiliation], QStringLiteral("1年1組3席"));

    // Only the blocks up to the collection's last one are read.
    context.limits.lastBlock = 1;
    ScanLendingState(context, false, stats, store);
    EXPECT_EQ(store.loans.size(), 7);
    EXPECT_EQ(store.lent, 7);
}

TEST_F(LoanScanTest, WrongCountIsCorrectedInTheFreshRecordAndLogged)
{
    const QByteArray before = tree.readBytes(statsFilePath(2019));
    ScanLendingState(context, false, stats, store);
    EXPECT_TRUE(store.stats.lentMismatch);
    EXPECT_FALSE(store.stats.reservationMismatch);
    EXPECT_TRUE(store.stats.corrected);
    // The stored copy keeps the 5 that was read, while the caller's record and the file receive
    // the 10 counted. Only that field may change: the file is compared whole, with byte 4 as the
    // low byte of the count.
    EXPECT_EQ(store.stats.stored.itemsLent, 5);
    EXPECT_EQ(store.stats.writeResult, StatsWrite::Ok);
    QByteArray expected = before;
    expected[4] = char(10);
    EXPECT_EQ(tree.readBytes(statsFilePath(2019)), expected);
    EXPECT_EQ(stats.itemsLent, 10);
    EXPECT_EQ(stats.yearLoans, 118);
    EXPECT_TRUE(logged(QStringLiteral("貸出状況取得")));
    // This longer text begins with the one just found, so its absence shows that the line logged
    // was not about reservations.
    EXPECT_FALSE(logged(QStringLiteral("貸出状況取得（現在予約数）")));

    // The next scan finds the counts agreeing: nothing is logged or written again.
    const int lines = int(logLines().size());
    ScanLendingState(context, false, stats, store);
    EXPECT_FALSE(store.stats.corrected);
    EXPECT_EQ(store.stats.writeResult, StatsWrite::NotTried);
    EXPECT_EQ(logLines().size(), lines);

    // A reservation count that differs is set to the reserved records counted, and stays so.
    LendingStatsRecord r = lendingfixture::readStats(tree, 2019);
    r.reservations = 5;
    lendingfixture::writeStats(tree, 2019, r);
    ScanLendingState(context, false, stats, store);
    EXPECT_TRUE(store.stats.reservationMismatch);
    EXPECT_EQ(lendingfixture::readStats(tree, 2019).reservations, 2);
    ScanLendingState(context, false, stats, store);
    EXPECT_FALSE(store.stats.corrected);
}

TEST_F(LoanScanTest, StatisticsFileThatCannotBeReadIsLeftAsItWas)
{
    const QByteArray shortFile(300, '\x01');
    lendingfixture::LendingTest::tree.writeBytes(statsFilePath(2019), shortFile);
    // The 4 occurs neither in the file nor among the counts, so finding it afterwards proves the
    // caller's record untouched. The unreadable file does not stop the scan itself, which still
    // counts ten.
    stats.itemsLent = 4;
    ScanLendingState(context, false, stats, store);
    EXPECT_EQ(store.stats.readStatus, StatsRead::Short);
    EXPECT_FALSE(store.stats.corrected);
    EXPECT_EQ(tree.readBytes(statsFilePath(2019)), shortFile);
    EXPECT_EQ(stats.itemsLent, 4);
    EXPECT_EQ(store.lent, 10);

    // Really absent: created with the counts found.
    ASSERT_TRUE(platform::removeFile(tree.host(statsFilePath(2019))));
    // With no file to keep, the correction starts from a zero record: the two counts are filled
    // in, but the year's loans become 0, as the 118 went with the old file.
    ScanLendingState(context, false, stats, store);
    EXPECT_TRUE(store.stats.corrected);
    const LendingStatsRecord created = lendingfixture::readStats(tree, 2019);
    EXPECT_EQ(created.itemsLent, 10);
    EXPECT_EQ(created.reservations, 2);
    EXPECT_EQ(created.yearLoans, 0);
}

TEST_F(LoanScanTest, ReadingStepGivesEntriesInRowOrderAndLeavesTheStatisticsAlone)
{
    const QByteArray before = tree.readBytes(statsFilePath(2019));
    // A value that is in neither the file nor the records shows whether the reading step writes to
    // the caller's record.
    stats.itemsLent = 3;
    for (int pass = 0; pass < 2; ++pass) { // the store is emptied first
        ReadLoanRecords(context, false, store);
        EXPECT_EQ(store.lent, 10);
        EXPECT_EQ(store.reservations, 2);
        EXPECT_EQ(store.loans.size(), 10);
        QStringList entries;
        for (const PatronLoan& p : store.patrons)
            entries << p.line();
        // Entries stand in the order of each patron's first row, and later rows join the entry
        // already there: row 10 goes with rows 1 and 2. ScanLendingState gives the same entries
        // sorted by their lines.
        EXPECT_EQ(entries, (QStringList{"10103,1007190001,01,02,010", "30215,1007170002,03,04",
                                        "88888,2007000001,05", "99999,3007000001,06", ",1007190099,07",
                                        "100101,1007100001,08", "80102,1007120001,09"}));
    }
    // Ten lent against five in the record: nothing is judged, logged or written yet.
    EXPECT_FALSE(store.stats.lentMismatch);
    EXPECT_FALSE(store.stats.corrected);
    EXPECT_EQ(store.stats.writeResult, StatsWrite::NotTried);
    EXPECT_EQ(tree.readBytes(statsFilePath(2019)), before);
    EXPECT_EQ(stats.itemsLent, 3);
    EXPECT_FALSE(logged(QStringLiteral("貸出状況取得")));
}

TEST(CollatePatronLoansTest, EntriesFollowTheCollationOfTheirLines)
{
    testsupport::CleanProcessState clean;
    // The same patron appears twice on purpose: the entries are sorted but not merged. Row 11 is
    // written 011 and so comes before 03, since the texts first differ at 1 against 3.
    QList<PatronLoan> patrons{{"99999", "3007000001", {6}},   {"60315", "1007170002", {3, 4}},
                              {"", "1007190099", {7}},        {"100101", "1007100001", {8}},
                              {"88888", "2007000001", {5}},   {"60315", "1007170002", {11}},
                              {"10101", "1007190001", {1, 2}}};
    CollatePatronLoans(patrons);
    QStringList lines;
    for (const PatronLoan& p : patrons)
        lines << p.line();
    // As texts: grade 10 before grade 6, an unread patron (no key) first.
    EXPECT_EQ(lines, (QStringList{",1007190099,07", "100101,1007100001,08", "10101,1007190001,01,02",
                                  "60315,1007170002,011", "60315,1007170002,03,04", "88888,2007000001,05",
                                  "99999,3007000001,06"}));
}

TEST_F(LoanScanTest, CheckingStepJudgesTheCountsItIsGiven)
{
    // The counts are set by hand, without any scan. A zero count is a finding like any other: 0
    // reservations against 2 in the record is a mismatch and is written.
    const struct
    {
        int lent;
        int reservations;
        bool lentMismatch;
        bool reservationMismatch;
        int16_t storedLent;
        int16_t storedReservations;
    } cases[] = {
        {5, 2, false, false, 5, 2},
        {7, 2, true, false, 7, 2},
        {5, 0, false, true, 5, 0},
        {40000, 3, true, true, 32767, 3}, // held to the record's field
    };
    LendingStatsRecord base = lendingfixture::readStats(tree, 2019);
    for (const auto& c : cases) {
        // A correction changes the file, so each case starts again from the record with 5 lent and
        // 2 reserved.
        lendingfixture::writeStats(tree, 2019, base);
        store = LoanStore();
        store.lent = c.lent;
        store.reservations = c.reservations;
        ReconcileLendingStats(context, stats, store);
        EXPECT_EQ(store.stats.lentMismatch, c.lentMismatch) << c.lent;
        EXPECT_EQ(store.stats.reservationMismatch, c.reservationMismatch) << c.lent;
        EXPECT_EQ(store.stats.corrected, c.lentMismatch || c.reservationMismatch) << c.lent;
        EXPECT_EQ(store.stats.stored.itemsLent, 5) << c.lent; // the copy as it was read
        const LendingStatsRecord now = lendingfixture::readStats(tree, 2019);
        EXPECT_EQ(now.itemsLent, c.storedLent) << c.lent;
        EXPECT_EQ(now.reservations, c.storedReservations) << c.lent;
        EXPECT_EQ(stats.itemsLent, c.storedLent) << c.lent;
        EXPECT_EQ(stats.yearLoans, 118) << c.lent;
    }
}

TEST_F(LoanScanTest, FiltersAndEachSortOrder)
{
    ScanLendingState(context, false, stats, store);
    const LendingDates& d = context.dates;
    LoanGrid grid;
    // The filter values are origin, patron, material, sort and ascending; 0 in the first three
    // sets no limit. The grade values here fit 20 minus the filter: 19 is grade 1, 12 is grade 8
    // and 8 is grade 12. Material 1 also finds item 2 with its $q01, so the number counts and not
    // the text. Material 5 lets all rows through, even item 3 with material 0. Item 1500 drops out
    // under origin 1 because its origin is empty.
    struct FilterCase
    {
        LoanFilter filter;
        QList<int> shown;
    } filters[] = {
        {{1, 0, 0, 0, true}, {1, 2, 3, 5, 1001, 1002, 2001, 2002, 4001}},
        {{2, 0, 0, 0, true}, {}},
        {{0, 1, 0, 0, true}, {1, 2, 3, 5, 2001, 2002, 4001}},
        {{0, 2, 0, 0, true}, {1001}},
        {{0, 3, 0, 0, true}, {1002}},
        // Grades by their number: grade 1 without grade 10, grade 8 without staff.
        {{0, 19, 0, 0, true}, {1, 2, 4001}},
        {{0, 10, 0, 0, true}, {2001}},
        {{0, 12, 0, 0, true}, {2002}},
        {{0, 8, 0, 0, true}, {}},                                         // grade 12
        {{0, 4, 0, 0, true}, {1, 2, 3, 5, 1001, 1002, 2001, 2002, 4001}}, // no grade: the patron known
        {{0, 0, 1, 0, true}, {1, 2, 1002}},
        {{0, 0, 5, 0, true}, {1, 2, 3, 5, 1001, 1002, 1500, 2001, 2002, 4001}},
        {{0, 1, 1, 0, true}, {1, 2}},
    };
    for (const FilterCase& c : filters) {
        EXPECT_EQ(FilterLoanList(store, c.filter, d, grid), c.shown.size());
        EXPECT_EQ(numbers(grid), c.shown)
            << c.filter.origin << "/" << c.filter.patron << "/" << c.filter.material;
        EXPECT_EQ(grid.shown, c.shown.size());
        if (!grid.rows.isEmpty()) {
            EXPECT_EQ(loanCell(store, grid, 0, ColNumber), QStringLiteral("1"));
        }
    }

    // Sorts 1 to 7 go by registration number, patron ID, sort key, lending date, due date,
    // classification and title. Empty cells come first, so item 1500 leads sorts 3 to 5, yet its
    // 不明 puts it last by patron ID. Equal cells keep the order of registration numbers: items 1
    // and 1002, both lent on 20 June, stand in that order under sort 4.
    struct SortCase
    {
        int sort;
        QList<int> order;
    } sorts[] = {
        {0, {1, 2, 3, 5, 1001, 1002, 1500, 2001, 2002, 4001}},
        {1, {1, 2, 3, 5, 1001, 1002, 1500, 2001, 2002, 4001}},
        {2, {2001, 2002, 3, 5, 1, 2, 4001, 1001, 1002, 1500}},
        {3, {1500, 2001, 1, 2, 4001, 3, 5, 2002, 1001, 1002}},
        {4, {1500, 3, 1, 1002, 2, 5, 1001, 2001, 2002, 4001}},
        {5, {1500, 3, 1002, 1, 2, 5, 1001, 2001, 2002, 4001}},
        {6, {2, 3, 2001, 2002, 4001, 1, 1002, 5, 1001, 1500}},
        {7, {2001, 2002, 4001, 1002, 1001, 5, 2, 1, 1500, 3}},
    };
    for (const SortCase& c : sorts) {
        LoanFilter f;
        f.sort = c.sort;
        FilterLoanList(store, f, d, grid);
        EXPECT_EQ(numbers(grid), c.order) << "sort " << c.sort;
        f.ascending = false;
        FilterLoanList(store, f, d, grid);
        // Descending is the exact mirror image, ties included: items 2001 and 2002 with equal
        // dates come out as 2002, 2001. Sorting again with equal items left in ascending order
        // would fail here. The row numbers still start at 1.
        QList<int> reversed(c.order.rbegin(), c.order.rend());
        EXPECT_EQ(numbers(grid), reversed) << "sort " << c.sort << " descending";
        EXPECT_EQ(loanCell(store, grid, 0, ColNumber), QStringLiteral("1"));
    }
    LoanFilter byTitle;
    byTitle.sort = 7;
    FilterLoanList(store, byTitle, d, grid);
    EXPECT_EQ(loanCell(store, grid, 7, ColTitle), QStringLiteral("はらぺこ, あおむし"));
    EXPECT_EQ(loanCell(store, grid, 7, ColClassification), QStringLiteral("913"));

    // Ticks are kept in the grid's rows, by position in the list as it is shown, and the mark
    // column is derived from them.
    grid.rows[1].ticked = true;
    grid.rows[4].ticked = true;
    EXPECT_EQ(CountTickedLoans(grid), 2);
    EXPECT_EQ(loanCell(store, grid, 1, ColMark), QStringLiteral("ﾚ"));
    EXPECT_EQ(loanCell(store, grid, 2, ColMark), QString());
}

TEST_F(LoanScanTest, PatronLookupResults)
{
    LoanPatron p;
    EXPECT_EQ(ReadLoanPatron(1, QStringLiteral("1007190001"), context, p), PatronRead::Read);
    EXPECT_EQ(p.grade, 1);
    EXPECT_EQ(p.classNumber, 1);
    EXPECT_EQ(p.seat, 3);
    EXPECT_EQ(p.sortKey, QStringLiteral("10103"));
    EXPECT_EQ(ReadLoanPatron(2, QStringLiteral("2007000001"), context, p), PatronRead::Read);
    EXPECT_EQ(p.gradeText, QStringLiteral("職員"));
    EXPECT_EQ(p.sortKey, QStringLiteral("88888"));
    EXPECT_EQ(ReadLoanPatron(1, QStringLiteral("1007190099"), context, p), PatronRead::Unreadable);
    EXPECT_EQ(ReadLoanPatron(0, QStringLiteral("1007190001"), context, p), PatronRead::BadKind);
    // An ID with path parts in it gives the same result as an ID that has no file.
    EXPECT_EQ(ReadLoanPatron(1, QStringLiteral("..\\..\\LVI"), context, p), PatronRead::Unreadable);
    // A file of fewer than six lines cannot be read.
    tree.writeCp932(QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\1007190003"),
                    {"0,1", "1,1007190003", "4,2", "5,1", "7,名前"});
    EXPECT_EQ(ReadLoanPatron(1, QStringLiteral("1007190003"), context, p), PatronRead::Unreadable);
    EXPECT_EQ(p.grade, 0); // nothing of what the short file held
    EXPECT_TRUE(p.name.isEmpty());
    EXPECT_TRUE(p.sortKey.isEmpty());
    // Six lines with every kind of line end, the last without one; later lines of a key win.
    tree.writeBytes(QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\1007190004"),
                    "4,9\r1,1007190004\r\n4,3\n5,2\r\n6,7\r7,Name/kana");
    EXPECT_EQ(ReadLoanPatron(1, QStringLiteral("1007190004"), context, p), PatronRead::Read);
    EXPECT_EQ(p.gradeText, QStringLiteral("3"));
    EXPECT_EQ(p.classNumber, 2);
    EXPECT_EQ(p.seatText, QStringLiteral("7"));
    EXPECT_EQ(p.name, QStringLiteral("Name"));
    EXPECT_EQ(p.sortKey, QStringLiteral("30207"));

    LoanBiblio b;
    EXPECT_EQ(ReadLoanBiblio(1, 0, &b), BiblioRead::Read);
    EXPECT_EQ(b.title, QStringLiteral("はらぺこ, あおむし"));
    QString whole;
    // Mode 1 fills the text passed as the last argument, and the column record may then be null.
    EXPECT_EQ(ReadLoanBiblio(1, 1, nullptr, &whole), BiblioRead::Read);
    EXPECT_TRUE(whole.startsWith(QStringLiteral("00,000001,$v000001")));
    EXPECT_EQ(ReadLoanBiblio(2001, 0, &b), BiblioRead::NoBlock);
    // Registration numbers start at 1, so 0 belongs to no block.
    EXPECT_EQ(ReadLoanBiblio(0, 0, &b), BiblioRead::NoBlock);
    // Short block: mode 0 reads what is there, mode 1 wants the whole record.
    tree.writeBytes(QStringLiteral("\\WDORVADAT\\ZLDATA41\\LSYOSIn3"), QByteArray(100, '\0'));
    EXPECT_EQ(ReadLoanBiblio(3001, 0, &b), BiblioRead::Read);
    EXPECT_EQ(b.title, QStringLiteral("書誌情報なし"));
    EXPECT_EQ(ReadLoanBiblio(3001, 1, nullptr, &whole), BiblioRead::NotWhole);

    // Overlong values are cut, not rejected: the title at 100 characters and the material at five
    // digits, so 12345678 becomes 12345.
    LoanBiblio cut;
    parseLoanBiblio(
        QString(QStringLiteral(",$T") + QString(120, QLatin1Char('x')) + QStringLiteral(",$q12345678,$b9")),
        cut);
    EXPECT_EQ(cut.title.size(), 100);
    EXPECT_EQ(cut.material, 12345);
    EXPECT_EQ(cut.classification, QStringLiteral("9"));
}

TEST(LoanBiblioTest, EachColumnTakesTheFirstOfItsTagUpToTheNextPair)
{
    // A value runs from its tag letter to the next comma directly followed by a dollar sign. In
    // the case with two such pairs in a row, the comma after the first pair must not be consumed
    // as a tag, or the title behind it would be lost. Material takes the leading digits, so 12x
    // gives 12, and is 0 without any. An empty title value stays empty; the placeholder appears
    // only when there is no title tag.
    const struct
    {
        const char* text;
        const char* title;
        const char* listPrice;
        const char* net;
        const char* gross;
        const char* classification;
        int material;
    } cases[] = {
        {",$T題名,$C1200,$c1000,$d1100,$b913,$q2", "題名", "1200", "1000", "1100", "913", 2},
        {",$b913,$q2,$T題名", "題名", "", "", "", "913", 2}, // any order
        {",$T一,$T二,$b1,$b2", "一", "", "", "", "1", 0},    // the first of each
        {",$,$T題名", "題名", "", "", "", "", 0},            // a pair straight after a pair
        {",$T,$C5", "", "5", "", "", "", 0},                 // an empty value
        {",$Tx$y,z,$Cq", "x$y,z", "q", "", "", "", 0},       // a comma or dollar alone ends nothing
        {",$q12x,$X1", "書誌情報なし", "", "", "", "", 12},
        {"$T題名,$", "書誌情報なし", "", "", "", "", 0}, // no comma before it; a last pair with no tag
        {"", "書誌情報なし", "", "", "", "", 0},
    };
    for (const auto& c : cases) {
        LoanBiblio b;
        parseLoanBiblio(QString::fromUtf8(c.text), b);
        EXPECT_EQ(b.title, QString::fromUtf8(c.title)) << c.text;
        EXPECT_EQ(b.listPrice, QString::fromUtf8(c.listPrice)) << c.text;
        EXPECT_EQ(b.netPrice, QString::fromUtf8(c.net)) << c.text;
        EXPECT_EQ(b.grossPrice, QString::fromUtf8(c.gross)) << c.text;
        EXPECT_EQ(b.classification, QString::fromUtf8(c.classification)) << c.text;
        EXPECT_EQ(b.material, c.material) << c.text;
    }
}

TEST_F(LoanScanTest, RowsStopAtTheGridsBoundWhileTheCountsGoOn)
{
    QMap<int, LendingStateRecord> many;
    // One lent item more than the grid can hold, spread over several blocks, tells the row limit
    // apart from the count: with a limit of 5000, the last item is counted and gets no row.
    for (int n = 1; n <= kMaxLoanRows + 1; ++n)
        many[n] = loan(1007190099, 1, 20190601, 20190801);
    // The whole folder goes first, because the fixture's own blocks, such as the one spelt in
    // capitals, would otherwise add to the counts.
    ASSERT_TRUE(platform::removeTree(tree.host(QStringLiteral("\\WDORVAGYO\\KASIKIROKU41"))));
    lendingfixture::writeStateBlocks(tree, many);
    ScanLendingState(context, false, stats, store);
    EXPECT_EQ(store.loans.size(), kMaxLoanRows);
    EXPECT_TRUE(store.truncated);
    EXPECT_EQ(store.lent, kMaxLoanRows + 1);
    EXPECT_EQ(lendingfixture::readStats(tree, 2019).itemsLent, kMaxLoanRows + 1);
    // The patron has no file, yet still gets an entry, and it lists the kept rows only.
    ASSERT_EQ(store.patrons.size(), 1);
    EXPECT_EQ(store.patrons[0].rows.size(), kMaxLoanRows);

    LoanGrid grid;
    EXPECT_EQ(FilterLoanList(store, LoanFilter(), context.dates, grid), kMaxLoanRows);
    EXPECT_EQ(grid.shown, kMaxLoanRows);
    EXPECT_EQ(loanCell(store, grid, kMaxLoanRows - 1, ColNumber), QStringLiteral("5000"));
}

TEST_F(LoanScanTest, CorrectionKeepsTheDailyCountsAnotherProcessWritesMeanwhile)
{
    foundation::Session& s = foundation::session();
    // At level 3 writes take the year's lock, which is what keeps this process and the child from
    // overwriting each other's changes.
    s.system.exclusiveLevel = 3;
    s.system.lockWaitCount = 30;
    const int loans = 300;
    QProcess other;
    other.start(testsupport::testBinFolder() + QStringLiteral("/lv41_lending_child"),
                {QStringLiteral("daily"), tree.drivesText(), QStringLiteral("2"), QStringLiteral("2019"),
                 QStringLiteral("95"), QString::number(loans)});
    ASSERT_TRUE(other.waitForStarted());

    // Meanwhile the items-lent count is corrected again and again: item 4001 comes and goes.
    const QString block4 = tree.host(QStringLiteral("\\WDORVAGYO\\KASIKIROKU41\\KBOOK_4"));
    int corrections = 0;
    bool finished = false;
    // Runs until at least 60 corrections are made and the child has ended, so corrections go on
    // for as long as the child writes.
    for (int i = 0; corrections < 60 || !finished; ++i) {
        // waitForFinished(0) lets QProcess notice the end without an event loop. It returns false
        // for a process that has already ended, hence the check of the state and the result kept
        // from earlier rounds.
        finished = finished || other.state() == QProcess::NotRunning || other.waitForFinished(0);
        LendingStateRecord r = loan(1007190001, 1, 20190702, 20190720);
        // The flag alternates between 0 and 1, so the count moves between 9 and 10 and each round
        // finds the stored value wrong. Without that, the scan would have nothing to write and the
        // result would not be Ok.
        r.lendingFlag = int8_t(i % 2);
        ASSERT_EQ(platform::writeRecord(block4, 0, r.encode()), platform::RecordStatus::Ok);
        // A scan that fails to get the lock leaves the wrong count in the file, so scanning again
        // finds the same mismatch and tries the write anew.
        do
            ScanLendingState(context, false, stats, store);
        while (store.stats.writeResult == StatsWrite::LockFailed); // patience is not what this tests
        ASSERT_EQ(store.stats.writeResult, StatsWrite::Ok);
        ++corrections;
        // Ends the test with a failure if the child never finishes.
        ASSERT_LT(i, 100000);
    }
    other.waitForFinished(120000);
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();

    const LendingStatsRecord r = lendingfixture::readStats(tree, 2019);
    // A correction that wrote back an older copy of the record would lose some of the child's 300
    // loans. The year's loans must therefore reach 118 + 300 = 418, with the 120 of day 0
    // unchanged.
    EXPECT_EQ(r.daily[95], loans);
    EXPECT_EQ(r.yearLoans, 118 + loans);
    EXPECT_EQ(r.itemsLent, store.lent);
    EXPECT_EQ(r.daily[0], 120);
    // An empty lock folder shows that neither process left a lock behind.
    EXPECT_TRUE(platform::listDirectory(tree.host(QStringLiteral("\\WDORVAGYO\\HAITA41"))).isEmpty());
}

} // namespace
