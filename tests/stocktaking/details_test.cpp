// The details of a work medium: the rows of a block with their codes named, the code lists, the
// extraction by criteria, the title of a holding and the detail report's lines.
#include "foundation/prompter.h"
#include "stocktaking/details.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace stocktaking;
using stocktaking_run::StocktakeBlock;
using stocktaking_run::StocktakeRecord;

namespace {

// Builds a block with registered records in slots 0, 1 and 3. The gap at slot 2 matters: the row
// tests need an unregistered row between others, and the report test stops there.
StocktakeBlock sampleBlock()
{
    StocktakeBlock b;
    b.fill(StocktakeRecord::blank());
    StocktakeRecord r = StocktakeRecord::blank();
    r.block = 2;
    r.slotMinusOne = -1;
    r.biblioRead = 1;
    r.publicationYear = 2018;
    r.receiptYear = 2019;
    r.receiptMonth = 7;
    r.expenseItem = 2;
    r.materialType = 1;
    r.acquisitionKind = 9; // beyond its list: the list's first entry
    r.separatePlacement = 1;
    r.duplicateGroup = 4;
    r.copyNumber = 2;
    r.provisional = 2;
    r.publicationLevel = 20;
    r.sentFlag = 1;
    r.classDivision = 210; // beyond the class list: "10,不明"
    r.location = 1;
    r.itemState = 2;
    r.lendingFlag = 1;
    r.reservationFlag = 2;
    r.checked = 1;
    b[0] = r;
    // The same record is changed and stored again, so whatever is not assigned here carries over
    // from slot 0, such as class 210 and the loan flag. A new assignment above therefore changes
    // the rows of slots 1 and 3 as well.
    r.slotMinusOne = 0;
    r.provisional = 1;
    r.publicationLevel = 0;
    r.location = 3;
    r.itemState = 0;
    r.checked = 0;
    // This value decides the registration column: 1 is shown as "1,登録" and 2 as "2,除籍".
    r.biblioRead = 2;
    b[1] = r;
    // Slot 2 is not registered; slot 3 is again.
    r.slotMinusOne = 2;
    r.biblioRead = 1;
    b[3] = r;
    return b;
}

// Gives each test its own file tree, a prompter that records messages, and the lists that need no
// file. Three code files are written, while BETU.csv and KYOUKA.csv are left out so that the tests
// can see what a missing list does. The prompter is declared before scopedPrompter because members
// are built in that order and destroyed in reverse.
class Details : public ::testing::Test
{
protected:
    Details() : scopedPrompter(prompter)
    {
        tree.writeCp932("\\WDORVAGYO\\LVI\\HIMOKU.csv", {"1,図書費", "2,寄贈"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\SIRYOU.csv", {"1,一般", "2,絵本"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\SYUBETU.csv", {"1,購入"});
        // The file lists are not loaded here. A test that skips LoadCodeList gets empty cells in
        // their columns, which the report test relies on.
        lists = fixedDetailLists();
    }
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter;
    DetailLists lists;
};

TEST_F(Details, RowsOfABlockWithTheirCodesNamed)
{
    // Missing does not mean that nothing was loaded: the lists whose files exist are filled all
    // the same, as the next check shows.
    EXPECT_EQ(LoadCodeList(lists), CodeListLoad::Missing); // BETU.csv is missing: its list stays empty
    EXPECT_EQ(lists[ListHimoku], QStringList({"0:不明", "1,図書費", "2,寄贈"}));
    EXPECT_TRUE(lists[ListBetu].isEmpty());
    EXPECT_EQ(LoadLocationList(lists), CodeListLoad::Missing);
    EXPECT_EQ(lists[ListSyozoku], QStringList({"0a:開架", "0b:閉架"}));

    const QList<DetailRow> rows = DetailRows(sampleBlock(), 2, lists);
    ASSERT_EQ(rows.size(), 1000);
    // The registration number comes from the block and the slot: 2 * 1000 + 1 = 2001. Acquisition
    // kind 9 falls back to "0:不明", and the separate placement stays empty because its list has no
    // entries.
    const DetailRow expected = {"1",      "2001",    "点検済",  "",         "",       "1,登録",
                                "仮登録", "10,不明", "2018",    "1,一般",   "0:不明", "2,寄贈",
                                "2019",   "7",       "0b:閉架", "",         "4",      "2",
                                "2,閲覧", "1",       "2,不明",  "1,貸出中", "2,保留"};
    EXPECT_EQ(rows[0], expected);
    // Provisional code 1 is not shown as provisional; location 3 without KYOUKA.csv falls back.
    EXPECT_EQ(rows[1][5], "2,除籍");
    EXPECT_EQ(rows[1][6], "");
    EXPECT_EQ(rows[1][14], "0a:開架");
    EXPECT_EQ(rows[1][18], "0,非公開");
    EXPECT_EQ(rows[1][20], "0,通常");
    EXPECT_EQ(rows[1][2], "未点検");
    // A row without a registered holding keeps its running number and the status text; every other
    // cell must be empty.
    DetailRow unregistered;
    unregistered[0] = "3";
    unregistered[5] = "未登録";
    EXPECT_EQ(rows[2], unregistered);
    EXPECT_EQ(rows[999][0], "1000");
}

TEST_F(Details, ExtractionMatchesAnyColumnAndEveryCriterion)
{
    const QList<DetailRow> rows = DetailRows(sampleBlock(), 2, lists);
    std::array<QString, DetailListCount> criteria;
    // The slot a criterion sits in does not bind it to a column: this one is set under ListKari
    // and still matches the item state. The rows taken are numbered anew, so holding 2004 moves
    // from row 4 to row 2.
    criteria[ListKari] = "0,通常"; // matches the item state column of rows 2 and 4
    QList<DetailRow> taken = ExtractRows(rows, criteria);
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken[0][0], "1");
    EXPECT_EQ(taken[0][1], "2002");
    EXPECT_EQ(taken[1][0], "2");
    EXPECT_EQ(taken[1][1], "2004");
    // Criteria add up. Holding 2002 still matches the first one but is shown as "2,除籍", so 2004
    // alone is left.
    criteria[ListTouroku] = "1,登録";
    taken = ExtractRows(rows, criteria);
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken[0][1], "2004");
    criteria = {};
    criteria[ListTenken] = "点検異状";
    EXPECT_TRUE(ExtractRows(rows, criteria).isEmpty());
    criteria[ListTenken] = "未登録"; // an unregistered row's only text
    // 1000 rows less the three registered ones.
    EXPECT_EQ(ExtractRows(rows, criteria).size(), 997);
    EXPECT_EQ(ExtractRows(rows, {}).size(), 1000); // no criterion restricts nothing
}

TEST_F(Details, TitleOfAHolding)
{
    TitleDetail d;
    // The values are longer than their fields: 60 characters of title are cut to 50, the class to
    // 6, the ISBN to 13 and the national number to 10.
    EXPECT_EQ(ShowTitleDetail(QStringLiteral(",$T") + QString(60, QChar(u'あ')) +
                                  ",$b913.68X,$i9784000000001X,$L1234567890X,$Q12345678"
                                  ",$Q99",
                              d),
              0);
    EXPECT_EQ(d.title, QString(50, QChar(u'あ')));
    EXPECT_EQ(d.classNumber, "913.68");
    EXPECT_EQ(d.isbn, "9784000000001");
    EXPECT_EQ(d.nationalNumber, "1234567890");
    EXPECT_EQ(d.recordId, "99"); // a later element of a tag wins
    // A text without a $T element gives -1 instead of 0.
    EXPECT_EQ(ShowTitleDetail(u",$b913", d), -1);
}

TEST_F(Details, TheReportInPrintAndFileForm)
{
    DetailReport report;
    report.date = "2024/05/01";
    report.creationDate = "2024/04/20";
    report.lastRun = "2024/04/24-13:15";
    report.blockEntry = "2,TENKEN4.2";
    report.rows = DetailRows(sampleBlock(), 2, lists);
    // Cells are joined with commas, so a comma inside a cell is printed as a colon and a blank as
    // an underscore: "2,寄 贈" becomes "2:寄_贈".
    report.rows[0][11] = "2,寄 贈"; // a blank in a cell
    const QStringList print = detailReportLines(report, 1, true);
    // One line for the print form, six heading lines, the column names and two rows. Holding 2004
    // is left out because it follows the gap.
    ASSERT_EQ(print.size(), 1 + 6 + 1 + 2); // the headings and the rows before the first gap
    EXPECT_EQ(print[0], "1,1");
    EXPECT_EQ(print[1], "蔵書点検データ詳細,2024/05/01");
    EXPECT_EQ(print[2], "  ");
    EXPECT_EQ(print[3], "作業ファイル作成日：,2024/04/20,最終点検日時：,2024/04/24-13:15");
    EXPECT_EQ(print[5], "点検データファイル名,2,TENKEN4.2");
    EXPECT_EQ(print[7].section(',', 0, 5), "番号,登録番号,点検結果,zfn,zdn,登録状況");
    // The code lists were not loaded here: their columns stay empty.
    EXPECT_EQ(print[8], "1,2001,点検済,,,1:登録,仮登録,10:不明,2018,,,2:寄_贈,2019,7,0b:閉架,,4,2,2:閲覧,1,"
                        "2:不明,1:貸出中,2:保留")
        << print[8].toStdString();
    EXPECT_EQ(detailReportLines(report, 0, false)[0], "1,0");
    // 0 and 1 appear in the first line as "1,0" and "1,1"; 9 drops that line and leaves the rest
    // as it is.
    const QStringList file = detailReportLines(report, 9, true);
    EXPECT_EQ(file, print.mid(1));

    const QString path = tree.host("E:\\詳細.csv");
    EXPECT_EQ(WriteDetailReport(path, report, 9, false), ReportWrite::Written);
    EXPECT_EQ(tree.readCp932("E:\\詳細.csv"), file);
}

TEST_F(Details, HeaderAndBlockListOfTheMedium)
{
    DetailHeader h;
    EXPECT_FALSE(ReadDetailHeader('E', h));
    EXPECT_EQ(prompter.texts(), QStringList({"tenkenbase.txt ファイルが見つかりません！"}));
    // The first field of a line is its key, and the value comes from the fields after it. The last
    // line repeats key 1 with too few fields and must not wipe out the school already read.
    tree.writeCp932("E:\\tenkenbase.txt", {"0,2024/04/20", "1,7,さくら小学校", "3,1,2900", "5,2900,139",
                                           "10,2024/04/24-13:15,25", "1,8"});
    ASSERT_TRUE(ReadDetailHeader('E', h));
    EXPECT_EQ(h.creationDate, "2024/04/20");
    EXPECT_EQ(h.schoolText(), "7:さくら小学校"); // a line of key 1 with two fields is passed over
    EXPECT_EQ(h.startNumber + "-" + h.endNumber, "1-2900");
    EXPECT_EQ(h.itemsToCheck, "2900");
    EXPECT_EQ(h.lastRun, "2024/04/24-13:15");
    QStringList entries;
    // Texts pile up in the prompter, so they are cleared to let the next check see the message of
    // one call.
    prompter.clear();
    EXPECT_EQ(ReadDetailBlockList('E', entries), BlockListRead::NoFile);
    EXPECT_EQ(prompter.texts(), QStringList({"tenkenentory.txt ファイルが見つかりません！"}));
    // The empty line must not become an entry; the other lines are block numbers, each completed
    // to its file name.
    tree.writeCp932("E:\\tenkenentory.txt", {"0", "", "2"});
    ASSERT_EQ(ReadDetailBlockList('E', entries), BlockListRead::Read);
    EXPECT_EQ(entries, QStringList({"0,TENKEN4.0", "2,TENKEN4.2"}));
}

} // namespace
