// The results of a stocktaking: the tally of a results medium and of a previous one (every label),
// paging, the three comparison lists on lists with known overlaps, the merge of a second medium
// byte for byte and with a failing write, the list page rows, and each report layout's bytes.
#include "foundation/prompter.h"
#include "holdings/records.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/records.h"
#include "stocktaking/results.h"
#include "stocktaking_run/medium_files.h"
#include "tests/stocktaking/results_medium_fixture.h"
#include "tests/support/process_state.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace stocktaking;
using results_media::item;
using stocktaking_run::StocktakeRecord;

using ResultsTest = results_media::ResultsMedia;

// Tallies one medium under both rules. The current rule goes by the read result, so 6 (result 0)
// and 7 (result -1) are not registered; the previous rule also accepts their block number and
// lists both as missing.
TEST_F(ResultsTest, TheTallyOfAResultsMediumCountsEveryLabel)
{
    writeResultsMedium();
    MediumTally t;
    ASSERT_EQ(TallyResultsMedium('E', t), BlockListRead::Read);
    EXPECT_EQ(t.blockList, QStringList({"0,TENKEN4.0", "1,TENKEN4.1", "5,TENKEN4.5", "0,TENKEN4.0"}));
    // Block order, then slot order; block 0 listed twice is tallied once.
    EXPECT_EQ(stocktaking_run::missingLines(t.missing),
              QStringList({"2,0,0", "3,0,1", "1001,1,-1", "1002,1,0"}));
    // The total is passed in as text and comes back unchanged; the other labels are made from the
    // counters.
    const TallyLabels l = tallyLabels(t.counts, QStringLiteral("9"));
    EXPECT_EQ(l.total, "9");
    // 4 with lending flag 1 and 1002 with flag 2: both values count as on loan.
    EXPECT_EQ(l.onLoan, "2");
    EXPECT_EQ(l.scanned, "4"); // 1, 4, 5 and the blank record
    EXPECT_EQ(l.missing, "4"); // registered and not scanned
    using Three = std::array<QString, 3>;
    // Total, scanned, missing. Scanned and missing need not add up to the total: the blank record
    // counts as scanned but not as registered, so 2 + 2 stands beside 3.
    EXPECT_EQ(l.open, (Three{"3", "2", "2"}));    // 1, 2, 1001; scanned 1 and the blank record
    EXPECT_EQ(l.closed, (Three{"2", "1", "1"}));  // 3, 5
    // Locations 2 and 3 both fall under subject: 1002 has 2 and is missing, 4 has 3 and is
    // scanned.
    EXPECT_EQ(l.subject, (Three{"2", "1", "1"})); // 4, 1002
    // 3 is withdrawn by its item state and missing, 5 by its read result 2 and scanned. Both are
    // counted under closed as well.
    EXPECT_EQ(l.withdrawn, (Three{"2", "1", "1"}));
    // Block 0 gives 994: its 993 blank records, slot 999 among them, and record 6. Block 1 gives
    // 998, its 1000 slots less 1001 and 1002.
    EXPECT_EQ(l.unregistered, "1992");     // read result 0: record 6 and the blank records
    EXPECT_EQ(l.unregisteredScanned, "1"); // the blank record

    // The previous rule: a record with a block number of 0 or more is registered too.
    MediumTally p;
    ASSERT_EQ(TallyPreviousMedium('E', p), BlockListRead::Read);
    EXPECT_EQ(stocktaking_run::missingLines(p.missing),
              QStringList({"2,0,0", "3,0,1", "6,0,4", "7,0,5", "1001,1,-1", "1002,1,0"}));
    // Counted from the records, not taken from a header: 1 to 7 in block 0 and two in block 1.
    EXPECT_EQ(p.counts.toCheck, 9);
    EXPECT_EQ(p.counts.notRegistered, 993 + 998); // the blank records of both blocks
    EXPECT_EQ(p.counts.missing, 6);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// A list file with nothing but empty lines is told apart from no file at all, by result and by
// message. An unmapped letter counts as no file.
TEST_F(ResultsTest, AMissingOrEmptyBlockListIsReported)
{
    MediumTally t;
    EXPECT_EQ(TallyResultsMedium('E', t), BlockListRead::NoFile);
    tree.writeCp932("E:\\tenkenentory.txt", {"", ""});
    EXPECT_EQ(TallyResultsMedium('E', t), BlockListRead::Empty);
    EXPECT_EQ(TallyPreviousMedium('Q', t), BlockListRead::NoFile); // not a mapped letter
    EXPECT_EQ(prompter.texts(), QStringList({"点検ファイルが見つかりません！",
                                             "指定したドライブに、点検ファイルが見つかりません！",
                                             "点検ファイルが見つかりません！"}));
    EXPECT_TRUE(t.missing.isEmpty());
}

// A page holds 1000 rows. Next moves on by 1000 while rows remain there; otherwise it settles on
// the last full page, so 2500 rows from 2000 give 2500 - 1000 = 1500. Previous goes back 1000 and
// stops at 0. A list shorter than a page stays at 0.
TEST_F(ResultsTest, PagingThroughTheShownList)
{
    struct Step
    {
        int count, from, next, previous;
    };
    // The row for 1001 is the edge: from 0, row 1000 still exists, so the next page starts there
    // with a single row instead of being drawn back to 1.
    const Step steps[] = {{2500, 0, 1000, 0},   {2500, 1000, 2000, 0}, {2500, 2000, 1500, 1000},
                          {2500, 500, 1500, 0}, {2000, 1000, 1000, 0}, {0, 0, 0, 0},
                          {999, 0, 0, 0},       {1001, 0, 1000, 0}};
    for (const Step& s : steps) {
        EXPECT_EQ(NextPageStart(s.from, s.count), s.next) << s.count << " from " << s.from;
        EXPECT_EQ(PreviousPageStart(s.from), s.previous) << s.count << " from " << s.from;
    }
}

// Lines are matched by their leading number. "0,0,-1" is in both lists and must still appear in
// none of the results, and "abc", which has no number, is skipped the same way.
TEST_F(ResultsTest, TheThreeComparisonListsKeepTheirOrderAndSkipKeyZero)
{
    const QStringList current = {"1234,1,232", "5,0,3", "0,0,-1", "7,0,5", "abc", "1234,1,232"};
    const QStringList previous = {"9,0,7", "1234,1,232", "0,0,-1", "8,0,6", "7,0,5", "11,0,9"};
    QList<int> asked;
    // Stands in for the lookup on the results medium and notes each number asked, so the test also
    // pins when the lookup happens.
    const SeenNow seen = [&asked](int n) {
        asked << n;
        return n == 9 || n == 11; // 8 is no longer registered and scanned on the results medium
    };
    int steps = 0;
    // Follows the order of the current list and keeps its repeats, hence 1234 twice. Progress is
    // called six times, and both lists have six lines.
    EXPECT_EQ(CompareMissingLists(ConsecutiveMissing, current, previous, seen, [&] { ++steps; }),
              QStringList({"1234,1,232", "7,0,5", "1234,1,232"}));
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(CompareMissingLists(MissingThisTimeOnly, current, previous, seen), QStringList({"5,0,3"}));
    // Follows the previous list. 1234 and 7 are still missing, so they drop out before any lookup;
    // 8 is asked and refused.
    EXPECT_EQ(CompareMissingLists(Found, current, previous, seen), QStringList({"9,0,7", "11,0,9"}));
    // Covers all three calls above: the first two lists ask nothing, and Found asks once for each
    // previous number that is neither 0 nor still missing.
    EXPECT_EQ(asked, QList<int>({9, 8, 11}));
    // An empty previous list: every current item is missing this time only, nothing consecutive.
    EXPECT_EQ(CompareMissingLists(MissingThisTimeOnly, current, {}, seen).size(), 4);
    EXPECT_TRUE(CompareMissingLists(ConsecutiveMissing, current, {}, seen).isEmpty());
}

// The lookup behind the found list. A mark alone is not enough: number 1000 is slot 999 of block
// 0, whose record is scanned but blank. Numbers outside the medium, 0 included, give false.
TEST_F(ResultsTest, FoundMeansRegisteredAndScannedOnTheResultsMedium)
{
    writeResultsMedium();
    MediumRecords records('E');
    EXPECT_TRUE(records.registeredAndScanned(1));
    EXPECT_FALSE(records.registeredAndScanned(2));    // missing now
    EXPECT_TRUE(records.registeredAndScanned(5));     // read result 2
    EXPECT_FALSE(records.registeredAndScanned(1000)); // blank record, scanned
    EXPECT_FALSE(records.registeredAndScanned(3001)); // no such block
    EXPECT_FALSE(records.registeredAndScanned(0));
    EXPECT_FALSE(records.registeredAndScanned(1000000));
}

// Copies marks from G: to E: block by block. A mark counts only where E: has none, so block 0
// yields 2 (items 2 and 6) although G: has three marks, item 1 being scanned on both.
TEST_F(ResultsTest, MergingASecondMediumCopiesOnlyNewMarks)
{
    writeResultsMedium();
    // The second scanner found 2 and 1002, and also scanned 1, which keeps its mark.
    StocktakeRecord odd = item(6, 0, 2, 0); // an anomaly mark is copied as it stands
    writeBlock("G", 0, {item(1, 0, 1), item(2, 0, 1), odd});
    writeBlock("G", 1, {item(1002, 2, 1, 1, 0, 2)});
    writeBlock("G", 7, {item(7001, 0, 1)});
    const QByteArray before1 = tree.readBytes("E:\\TENKEN4.1");

    EXPECT_EQ(MergeCheckedMarks('E', 'G', 0), (MergedMarks{2, MergeFailure::None}));
    EXPECT_EQ(MergeCheckedMarks('E', 'G', 1), (MergedMarks{1, MergeFailure::None}));
    // The results medium lacks block 7.
    EXPECT_EQ(MergeCheckedMarks('E', 'G', 7), (MergedMarks{0, MergeFailure::ResultsUnreadable}));
    // Neither medium has block 5, and the result names the results side, so that failure takes
    // precedence over an unreadable source.
    EXPECT_EQ(MergeCheckedMarks('E', 'G', 5), (MergedMarks{0, MergeFailure::ResultsUnreadable}));
    // A block the results medium lacks is refused, not created from the source.
    EXPECT_FALSE(tree.exists("E:\\TENKEN4.7"));

    QByteArray expected1 = before1;
    // Records are 32 bytes long and 1002 is in slot (1002 - 1) % 1000 = 1. Comparing the whole
    // file proves that this one byte is the only change.
    expected1[1 * 32 + StocktakeRecord::kCheckedOffset] = 1;
    EXPECT_EQ(tree.readBytes("E:\\TENKEN4.1"), expected1);
    const QByteArray block0 = tree.readBytes("E:\\TENKEN4.0");
    EXPECT_EQ(block0[1 * 32 + StocktakeRecord::kCheckedOffset], 1);
    // Slot 5 is item 6; its mark arrives as 2 and is not turned into 1.
    EXPECT_EQ(block0[5 * 32 + StocktakeRecord::kCheckedOffset], 2);
    // The second run copies nothing and writes nothing; the source never changes.
    const QByteArray sourceBefore = tree.readBytes("G:\\TENKEN4.0");
    EXPECT_EQ(MergeCheckedMarks('E', 'G', 0), (MergedMarks{0, MergeFailure::None}));
    EXPECT_EQ(tree.readBytes("G:\\TENKEN4.0"), sourceBefore);
    EXPECT_EQ(tree.readBytes("E:\\TENKEN4.0"), block0);
    // A missing source block.
    EXPECT_EQ(MergeCheckedMarks('E', 'F', 0), (MergedMarks{0, MergeFailure::SourceUnreadable}));
}

// The count stands for marks that reached the medium. Item 2 would be a new mark, but with the
// rename failing the result is 0 with NotWritten, and the block on E: must be byte for byte the
// old one.
TEST_F(ResultsTest, AMergedBlockThatCannotBeWrittenIsNotCountedAndTheOldBlockStays)
{
    writeResultsMedium();
    writeBlock("G", 0, {item(2, 0, 1)});
    const QByteArray before = tree.readBytes("E:\\TENKEN4.0");
    // The results medium is pulled while the merged block is written: the old block stays whole.
    testsupport::FailingReplaceFile failing;
    failing.ops().rename = [](const char*, const char*) { return EIO; };
    EXPECT_EQ(MergeCheckedMarks('E', 'G', 0), (MergedMarks{0, MergeFailure::NotWritten}));
    EXPECT_EQ(tree.readBytes("E:\\TENKEN4.0"), before);
}

// Builds a block file of three short records and checks how their fields become columns and where
// the text is cut.
TEST_F(ResultsTest, ListPageRowsTakeTheirColumnsFromTheShortRecords)
{
    QByteArray shorts;
    for (int s = 0; s < 3; ++s) {
        // The first record is plain, with its title cut at the space. The second overruns its
        // columns: title cut to 50 characters, class to 6, year to 4, date to 10. It also has $U
        // twice, 1 and 2, and shows the text for 2. The third has a date of one character, which
        // is kept.
        const QString texts[] = {",$v000001,$T山の本 上巻,$U0,$b913.6,$u2019/07/19,$Y図書費,$p2018",
                                 ",$v000002,$T" + QString(60, QChar(u'あ')) +
                                     ",$U1,$U2,$b1234567,$p20181,$u2019/07/19xx",
                                 ",$v000003,$TA,$u1,$U1"};
        shorts += holdings::writtenTextRecord(holdings::kLsyosi, s + 1, texts[s]);
    }
    tree.writeBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn0", shorts);
    // Seven lines give five rows: the empty line and "1,0", which has too few parts, are skipped.
    // The row number counts rows kept, so "2,0,0" is row 2 although it is the third line.
    const QList<GridRow> rows =
        MissingPageRows({"1,0,-1", "", "2,0,0", "1,0", "3,0,1", "5,0,3", "2001,2,0"}, 0);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], (GridRow{"1", "1", "山の本", "2018", "2019/07/19", "図書費", "913.6", "", "", ""}));
    EXPECT_EQ(rows[1], (GridRow{"2", "2", QString(50, QChar(u'あ')), "2018", "2019/07/19", "", "123456",
                                "不明", "", ""}));
    EXPECT_EQ(rows[2], (GridRow{"3", "3", "A", "", "1", "", "", "除籍", "", ""}));
    EXPECT_EQ(rows[3][2], QStringLiteral("書誌リード失敗")); // beyond the block's records
    EXPECT_EQ(rows[4][2], QStringLiteral("書誌リード失敗")); // no block file
    EXPECT_EQ(rows[4][1], "2001");
    // The second argument is the first line to show: 1500 lines from 1000 leave 500.
    EXPECT_EQ(MissingPageRows(QStringList(1500, "1,0,-1"), 1000).size(), 500);
}

namespace {

// Report input with few counters set, so that the closed, subject and withdrawn lines come out as
// zeros. The second title contains a comma to fix how such a cell is written.
ReportData reportData(int mode)
{
    ReportData d;
    d.date = QStringLiteral("2024/05/01");
    d.mode = mode;
    TallyCounters c;
    c.registeredOnLoan = 2;
    c.checked = 4;
    c.missing = 4;
    c.registeredOpen = 3;
    c.checkedOpen = 2;
    c.missingOpen = 2;
    c.notRegistered = 1;
    c.unregistered = 1;
    d.current = tallyLabels(c, QStringLiteral("9"));
    d.current.firstRun = QStringLiteral("2024/04/20");
    d.current.lastRun = QStringLiteral("2024/04/23-10:05-12");
    d.grid = {GridRow{"1", "2", "川の本", "2018", "2019/07/19", "図書費", "913", "", "", ""},
              GridRow{"2", "1001", "A,B", "", "", "", "", "不明", "", ""}};
    return d;
}

// Writes to one fixed path and returns the raw bytes. Callers must make the folder first; each
// call replaces the report before it.
QByteArray reportBytes(const testsupport::TempTree& tree, const ReportData& d, int kind, int flag)
{
    const QString path = tree.host("C:\\LV4FPTMP\\report.csv");
    EXPECT_EQ(WriteResultReport(path, d, kind, flag), ReportWrite::Written);
    return tree.readBytes("C:\\LV4FPTMP\\report.csv");
}

// Expected bytes in CP932, with CRLF after each line, the last one included. An empty file
// therefore has to be compared with QByteArray(), since an empty list here would still give one
// CRLF.
QByteArray lines(const QStringList& l)
{
    return testsupport::iconvCp932(l.join("\r\n") + "\r\n");
}

} // namespace

// The body is the same for print and file; only the lines before it differ. Print puts a control
// line first: 2 for a tally or 3 for a list, then the mode, then the flag. With flag 0 the title
// of the printed tally also gets "0,0," in front, which the list does not.
TEST_F(ResultsTest, TheTallyAndListReportsInPrintAndFileMode)
{
    tree.makeFolder("C:\\LV4FPTMP");
    const QStringList tally = {"  ",
                               "作業ファイル作成日：,2024/04/20",
                               "最終点検日時：,2024/04/23-10:05-12",
                               "点検対象数：,9",
                               "貸出中数：,2",
                               "点検総数：,4",
                               "総不明数：,4",
                               "  ",
                               "　,総数,点検数,不明数",
                               "開架：,3,2,2",
                               "閉架：,0,0,0",
                               "教科：,0,0,0",
                               "除籍：,0,0,0",
                               "未登録：,1,1"};
    const ReportData d = reportData(1);
    EXPECT_EQ(reportBytes(tree, d, TallyToFile, 9),
              lines(QStringList{"蔵書点検結果の集計：,2024/05/01"} + tally));
    EXPECT_EQ(reportBytes(tree, d, TallyToPrint, 0),
              lines(QStringList{"2,1,0", "0,0,蔵書点検結果の集計：,2024/05/01"} + tally));
    EXPECT_EQ(reportBytes(tree, d, TallyToPrint, 1),
              lines(QStringList{"2,1,1", "蔵書点検結果の集計：,2024/05/01"} + tally));
    // The list puts both dates on one line, where the tally uses two. Cells are joined with commas
    // as they stand, so the title A,B appears without quotes.
    const QStringList list = {"  ",
                              "作業ファイル作成日：,2024/04/20,最終点検日時：,2024/04/23-10:05-12",
                              "  ",
                              "番号,登録番号,書名,出版年,受入年月日,費目,分類,状態",
                              "1,2,川の本,2018,2019/07/19,図書費,913,,,",
                              "2,1001,A,B,,,,,不明,,"};
    EXPECT_EQ(reportBytes(tree, d, ListToFile, 9),
              lines(QStringList{"蔵書点検結果の不明資料一覧,2024/05/01"} + list));
    EXPECT_EQ(reportBytes(tree, d, ListToPrint, 0),
              lines(QStringList{"3,1,0", "蔵書点検結果の不明資料一覧,2024/05/01"} + list));
    // Mode 0 writes the control line only, or an empty file.
    EXPECT_EQ(reportBytes(tree, reportData(0), ListToPrint, 1), lines({"3,0,1"}));
    EXPECT_EQ(reportBytes(tree, reportData(0), TallyToFile, 9), QByteArray());
    // A file that cannot be written: -1, and an earlier file of that name is gone.
    EXPECT_EQ(WriteResultReport(tree.host("C:\\nofolder\\x.csv"), d, TallyToFile, 9),
              ReportWrite::NotWritten);
}

// From mode 2 on, the tally report sets this year's labels beside last year's, and the list report
// changes its title with the mode.
TEST_F(ResultsTest, TheComparisonReportsBeforeAndAfterTheLists)
{
    tree.makeFolder("C:\\LV4FPTMP");
    ReportData d = reportData(2);
    TallyCounters p;
    p.toCheck = 7;
    p.checked = 5;
    p.missing = 2;
    p.registeredClosed = 7;
    p.checkedClosed = 5;
    p.missingClosed = 2;
    // The previous total comes from the counted records, 7, while this year's is the 9 passed in
    // as text.
    d.previous = tallyLabels(p, QString::number(p.toCheck));
    d.previous.firstRun = QStringLiteral("2023/04/20");
    d.previous.lastRun = QStringLiteral("2023/04/25");
    // The unregistered line has no missing count, so an empty cell keeps last year's figures under
    // their headings.
    const QStringList head = {"  ",
                              ",今回の点検結果,,,前回の点検結果",
                              "作業ファイル作成日：,2024/04/20,,,,2023/04/20",
                              "最終点検日時：,2024/04/23-10:05-12,,,,2023/04/25",
                              "点検対象数：,9,,,,7",
                              "貸出中数：,2,,,,0",
                              "点検総数：,4,,,,5",
                              "総不明数：,4,,,,2",
                              "  ",
                              ",今回の点検結果細目,,,前回の点検結果細目",
                              "　,総数,点検数,不明数,総数,点検数,不明数",
                              "開架：,3,2,2,0,0,0",
                              "閉架：,0,0,0,7,5,2",
                              "教科：,0,0,0,0,0,0",
                              "除籍：,0,0,0,0,0,0",
                              "未登録：,1,1,,0,0",
                              "  ",
                              "結果比較,連続不明数,今回不明数,今回発見数"};
    EXPECT_EQ(reportBytes(tree, d, TallyToFile, 9),
              lines(QStringList{"蔵書点検結果の照合,2024/05/01"} + head + QStringList{"　,,,"}));
    // An empty count leaves its cell blank, which keeps a list that has no count apart from one
    // that found 0.
    d.comparisonCounts = {"3", "", "0"};
    EXPECT_EQ(reportBytes(tree, d, TallyToPrint, 0),
              lines(QStringList{"2,2,0", "蔵書点検結果の照合,2024/05/01"} + head + QStringList{"　,3,,0"}));
    const QStringList listTail = {"  ",
                                  "作業ファイル作成日：,2024/04/20,最終点検日時：,2024/04/23-10:05-12",
                                  "  ",
                                  "番号,登録番号,書名,出版年,受入年月日,費目,分類,状態",
                                  "1,2,川の本,2018,2019/07/19,図書費,913,,,",
                                  "2,1001,A,B,,,,,不明,,"};
    // Indexed by mode - 2; modes 2 and 5 share a title. The reports are compared as bytes, so the
    // width of each bracket matters.
    const QString titles[] = {
        "蔵書点検結果の照合資料一覧(今回発見）,", "蔵書点検結果の照合資料一覧（連続不明）,",
        "蔵書点検結果の照合資料一覧（今回不明）,", "蔵書点検結果の照合資料一覧(今回発見）,"};
    for (int mode = 2; mode <= 5; ++mode) {
        d.mode = mode;
        EXPECT_EQ(reportBytes(tree, d, ListToFile, 9),
                  lines(QStringList{titles[mode - 2] + "2024/05/01"} + listTail))
            << mode;
    }
    // The loop leaves the mode at 5, hence titles[3]. Without rows the report still has its four
    // heading lines, down to the column names.
    d.grid.clear();
    EXPECT_EQ(reportBytes(tree, d, ListToFile, 9),
              lines(QStringList{titles[3] + "2024/05/01"} + listTail.mid(0, 4)));
}
