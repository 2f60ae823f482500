/*
 * Checks the settlement of unreturned items from the per-patron rows to the written sheet.
 * BuildSettlementEntries turns ticked rows into entries with prices from the holdings files,
 * SettlementGrid filters them, excludes or edits items and totals them at a rate, and
 * WriteSettlementReport writes what is left. Items travel through these steps as slash-separated
 * text, so titles containing commas or slashes are used throughout.
 */
#include "lending/settlement.h"

#include "tests/lending/fixture.h"

using namespace lending;

namespace {

class SettlementTest : public lendingfixture::LendingTest
{
protected:
    SettlementTest()
    {
        // The sheet's data file is written into this folder, so it has to exist first.
        tree.makeFolder(QStringLiteral("C:\\LV4FPTMP"));
        QList<holdings::HoldingsFlagRecord> flags = {
            testfixture::flag(1, 20190101), testfixture::flag(2, 20190101),
            testfixture::flag(3, 20190101, holdings::Discarded), testfixture::flag(4, 20190101)};
        testfixture::writeFlags(tree, flags);
        // The prices come from $C, $c and $d, as list, net and gross. Item 2 has no $d, and its
        // title holds a slash; item 3 is discarded and gets no text.
        testfixture::writeTexts(tree, holdings::BlockKind::Short,
                                {{1, QStringLiteral(",$Tはらぺこ, あおむし,$C1500,$c1400,$d1540,$b913")},
                                 {2, QStringLiteral(",$T上/下 巻,$C980,$c900,$b913")},
                                 {4, QStringLiteral(",$Tぐりとぐら,$C1999,$c1800,$d1980")}});
    }

    static PatronGridRow patron(int number, const char* id, QStringList cells, bool ticked = true)
    {
        PatronGridRow r;
        r.number = number;
        r.patronId = QString::fromLatin1(id);
        r.affiliation = QStringLiteral("3年2組15席");
        r.name = QStringLiteral("山田　太郎");
        r.items = int(cells.size());
        r.cells = cells;
        r.ticked = ticked;
        return r;
    }
    static SettlementEntry entry(const char* key)
    {
        SettlementEntry e;
        e.sortKey = QString::fromLatin1(key);
        return e;
    }
    const LendingDates dates = lendingDatesFor(QDate(2019, 7, 3));
};

TEST_F(SettlementTest, EntriesCarryTheirItemsAndPrices)
{
    // The sort key is looked up here by patron id; the grid rows do not carry one.
    LoanStore store;
    store.patrons = {PatronLoan{QStringLiteral("30215"), QStringLiteral("1007170002"), {1, 2}},
                     PatronLoan{QString(), QStringLiteral("1007190099"), {3}}};
    QStringList many;
    // More cells than an entry can hold, so the second entry must stop at kSettlementMaxItems.
    for (int i = 0; i < 50; ++i)
        many << QStringLiteral("000004/ぐりとぐら/ ");
    // The third row is not ticked and gives no entry.
    const QList<PatronGridRow> rows = {
        patron(1, "1007170002",
               {"+000001/はらぺこ, あおむし/913", "000002/上/下 巻/913", "000003/廃棄本/9", "001500/なし/ "}),
        patron(2, "1007190099", many), patron(3, "2007000001", {"000004/x/ "}, false)};
    const QList<SettlementEntry> entries = BuildSettlementEntries(rows, store);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].sortKey, QStringLiteral("30215"));
    // The patron's key is empty in the store and becomes "00000".
    EXPECT_EQ(entries[1].sortKey, QStringLiteral("00000"));
    ASSERT_EQ(entries[0].items.size(), 3); // the discarded item is left out
    const SettlementItem& first = entries[0].items[0];
    EXPECT_TRUE(first.overdue);
    EXPECT_EQ(first.title, QStringLiteral("はらぺこ, あおむし"));
    EXPECT_EQ(first.text(), QStringLiteral("+000001/はらぺこ, あおむし/913/:1500/:1400/:1540"));
    // The number ends at the first slash and the classification starts after the last, so a slash
    // inside the title stays in it.
    EXPECT_EQ(entries[0].items[1].title, QStringLiteral("上/下 巻"));
    // A price missing from the text stays empty, whereas an item without a flag block gets 0 for
    // its three prices.
    EXPECT_EQ(entries[0].items[1].grossPrice, QString());                            // no $d
    EXPECT_EQ(entries[0].items[2].text(), QStringLiteral("001500/なし/ /:0/:0/:0")); // no flag block 1
    EXPECT_EQ(entries[1].items.size(), kSettlementMaxItems);

    const SettlementItem back = SettlementItem::parse(entries[0].items[1].text());
    EXPECT_EQ(back.number, QStringLiteral("000002"));
    EXPECT_EQ(back.title, QStringLiteral("上/下 巻"));
    EXPECT_EQ(back.listPrice, QStringLiteral("980"));
    EXPECT_EQ(back.grossPrice, QString());
}

TEST_F(SettlementTest, GroupFiltersOfASchoolWithNineGrades)
{
    // FY2019: grade 1 entered in 19, grade 8 in 12, grade 9 in 11.
    const QList<SettlementEntry> entries = {entry("10103"), entry("80102"), entry("90311"), entry("88888"),
                                            entry("99999"), entry("00000"), entry("30215")};
    struct Case
    {
        int filter;
        // Indexes into entries. Filter 1 keeps the keys with a grade, 2 keeps "88888" and 3 keeps
        // "99999"; "00000" passes only when nothing is filtered. Year 4 fits no grade, so it keeps
        // everything.
        QList<int> kept;
    } cases[] = {{0, {0, 1, 2, 3, 4, 5, 6}},
                 {1, {0, 1, 2, 6}},
                 {2, {3}},
                 {3, {4}},
                 {19, {0}},
                 {12, {1}},
                 {11, {2}},
                 {17, {6}},
                 {4, {0, 1, 2, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        QList<int> kept;
        for (int i = 0; i < entries.size(); ++i)
            if (passesSettlementFilter(entries[i], c.filter, dates)) kept << i;
        EXPECT_EQ(kept, c.kept) << c.filter;
    }
}

TEST_F(SettlementTest, TotalsByRateAndPriceKindWithExclusionsAndEdits)
{
    SettlementEntry e = entry("30215");
    e.patronId = QStringLiteral("1007170002");
    for (const char* text :
         {"000001/a/1/:1500/:1400/:1540", "000002/b/2/:980/:900/:", "000004/c/3/:1999/:1800/:1980"})
        e.items << SettlementItem::parse(QString::fromLatin1(text));
    SettlementGrid g;
    // The same entry twice, so that a change to one row can be seen not to reach the other.
    ASSERT_EQ(g.fill({e, e}, 0, dates), 0);
    struct Case
    {
        const char* rate;
        int kind;
        // Each item is rounded down before adding: at 33 the parts are 495, 323 and 659, giving
        // 1477, while 33 percent of 4479 would give 1478. An empty gross price counts as 0, and so
        // does a rate that is not a number.
        long long total;
    } cases[] = {{"100", ListPrice, 4479},  {"50", ListPrice, 2239}, {"0", ListPrice, 0},
                 {"250", ListPrice, 11197}, {"50", NetPrice, 2050},  {"100", GrossPrice, 3520},
                 {"x", ListPrice, 0},       {"33", ListPrice, 1477}};
    for (const Case& c : cases) {
        const auto t = g.totals(QString::fromLatin1(c.rate), c.kind);
        ASSERT_EQ(t.size(), 2);
        EXPECT_EQ(t[0].count, 3);
        EXPECT_EQ(t[0].amount, c.total) << c.rate << " " << c.kind;
    }
    EXPECT_EQ(settlementAmount(50, 1999), 999);
    EXPECT_EQ(settlementAmount(33, 1000), 330);
    // 250 times 10000000 is 2500000000, above the 32-bit limit of 2147483647, before the division
    // by 100.
    EXPECT_EQ(settlementAmount(250, 10000000), 25000000); // 32 bits would overflow here

    // Excluding the second item leaves its cell empty; undo brings it back.
    EXPECT_TRUE(g.exclude(0, 7));
    EXPECT_EQ(g.cell(0, 7), QString());
    EXPECT_EQ(g.cell(0, 8), QStringLiteral("000004/c/3/:1999/:1800/:1980"));
    EXPECT_EQ(g.totals(QStringLiteral("100"), ListPrice)[0].count, 2);
    EXPECT_EQ(g.totals(QStringLiteral("100"), ListPrice)[0].amount, 3499);
    // Excluding an empty cell is refused and leaves no undo step, so the single undo below
    // restores the item.
    EXPECT_FALSE(g.exclude(0, 7));
    g.undo();
    EXPECT_FALSE(g.canUndo());
    EXPECT_EQ(g.totals(QStringLiteral("100"), ListPrice)[0].amount, 4479);

    // An edit is read back into its item; marks hide rows and the rest are numbered again.
    EXPECT_TRUE(g.edit(1, 6, QStringLiteral("000001/新しい, 題名/1/:500/:0/:0")));
    EXPECT_EQ(g.totals(QStringLiteral("100"), ListPrice)[1].amount, 500 + 980 + 1999);
    EXPECT_EQ(g.totals(QStringLiteral("100"), ListPrice)[0].amount, 4479);
    g.toggleMark(0);
    EXPECT_EQ(g.cell(0, 0), QStringLiteral("*1"));
    g.exclude(1, 8);
    // Row 0 goes, the remaining row becomes number 1, and the undo steps are dropped with the old
    // row positions.
    g.hideMarked();
    ASSERT_EQ(g.rows().size(), 1);
    EXPECT_EQ(g.cell(0, 0), QStringLiteral(" 1"));
    EXPECT_FALSE(g.canUndo());
    // Filling with no entries reports -1.
    EXPECT_EQ(g.fill({}, 0, dates), -1);
}

TEST_F(SettlementTest, SheetBytesKeepTheirFieldsWhateverTheTitles)
{
    SettlementEntry e = entry("30215");
    e.patronId = QStringLiteral("1007170002");
    e.affiliation = QStringLiteral("3年2組15席");
    e.name = QStringLiteral("山田　太郎");
    e.itemsOut = QStringLiteral("3");
    e.overdue = QStringLiteral("1");
    for (const char* text : {"+000001/はらぺこ, あおむし/913/:1500/:1400/:1540",
                             "000002/上/下 巻/913/:1000/:900/:", "000004/ぐりとぐら/ /:1999/:1800/:1980"})
        e.items << SettlementItem::parse(QString::fromUtf8(text));
    SettlementEntry empty = entry("99999");
    empty.patronId = QStringLiteral("3007000001");
    SettlementGrid g;
    g.fill({e, empty}, 0, dates);
    // The excluded item must vanish from the sheet without a gap, while the patron's number of
    // items out stays 3.
    g.exclude(0, 7);
    SettlementReportInput in{&g, QStringLiteral("さくら小学校"), QStringLiteral("2019/7/3"),
                             QStringLiteral("50"), ListPrice};
    const QString data = QStringLiteral("C:\\LV4FPTMP\\lv4fptiendata.$$$");
    ASSERT_EQ(WriteSettlementReport(0, data, in), ReportWrite::Written);
    // Commas are taken out of titles because they separate the fields. At 50 percent 1500 gives
    // 750 and 1999 gives 999, together 1749. A patron without items still gets a line, with total
    // 0.
    EXPECT_EQ(
        tree.readBytes(data),
        testsupport::iconvCp932(platform::joinLines(
            {"2,0,", "さくら小学校,2019/7/3", "",
             "利用者ID,所属,氏名,貸出残,遅延数,貸出資料 1,精算額合計,精算資料（貸出残を繰り返す）",
             "1007170002,3年2組15席,山田　太郎,3,1,+000001/はらぺこ あおむし/913/:1500/:1400/:1540,1749,"
             "000001,はらぺこ あおむし,750,000004,ぐりとぐら,999",
             "3007000001,,,,,,0"})));
    in.preview = true;
    const QString file = tree.root() + QStringLiteral("/sheet.csv");
    ASSERT_EQ(WriteSettlementReport(1, file, in), ReportWrite::Written);
    QByteArray bytes;
    ASSERT_EQ(platform::readWholeFile(file, bytes), platform::FileStatus::Ok);
    // This form starts with the report's title line, which the data file above does not have.
    EXPECT_TRUE(bytes.startsWith(testsupport::iconvCp932(QStringLiteral("未返却図書精算書\r\n"))));
}

} // namespace
