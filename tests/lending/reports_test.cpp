/*
 * Compares the written loan list, reminder and per-patron reports with their expected bytes. Loans
 * are added to a store, shown in a grid and then written, and the ticks live in the grid while the
 * texts come from the store. Mode 0 writes a print data file opened by a line of flags, mode 1 a
 * user's file with a title instead. The list and reminder reports share the cleaning and splitting
 * helpers checked at the end.
 */
#include "lending/reports.h"

#include "tests/lending/fixture.h"

using namespace lending;

namespace {

class ReportsTest : public lendingfixture::LendingTest
{
protected:
    ReportsTest()
    {
        // The report does not create this folder itself: once it is removed, the list test gets
        // NotWritten.
        tree.makeFolder(QStringLiteral("C:\\LV4FPTMP"));
        // This title has a comma, which would split the field, and is long enough to be cut in
        // print. The next one has a slash, which is also the separator inside per-patron cells.
        add("000001", "はらぺこ, あおむし 新装版の絵本です", "1007170002", "3年2組15席", "山田　太郎",
            "2019/06/01", "貸出中/遅延", "913");
        add("000002", "上/下", "1007170002", "3年2組15席", "山田　太郎", "2019/06/20", "貸出中", "913/ア");
        add("000003", "ぐりとぐら", "2007000001", "職員", "鈴木　先生", "2019/06/25", "貸出中", "");
        add("000004", "からすのパンやさん", "1007170002", "3年2組15席", "山田　太郎", "2019/06/26",
            "貸出中/遅延", "913");
        ShowScannedRows(store, grid);
    }

    void add(const char* number, const char* title, const char* id, const char* affiliation, const char* name,
             const char* lent, const char* state, const char* cls)
    {
        LoanRow r;
        // The row number is the store's size plus one, padded to four digits, so it must be set
        // before the row is appended: the first row gets "0001".
        r.cells[ColNumber] = QStringLiteral("%1").arg(store.loans.size() + 1, 4, 10, QLatin1Char('0'));
        r.cells[ColRegistration] = QString::fromUtf8(number);
        r.cells[ColTitle] = QString::fromUtf8(title);
        r.cells[ColPatronId] = QString::fromUtf8(id);
        r.cells[ColAffiliation] = QString::fromUtf8(affiliation);
        r.cells[ColName] = QString::fromUtf8(name);
        r.cells[ColLendingDate] = QString::fromUtf8(lent);
        r.cells[ColState] = QString::fromUtf8(state);
        r.cells[ColClassification] = QString::fromUtf8(cls);
        store.loans << r;
    }

    // Expected text is joined and encoded before comparing, so the line ends and the encoding are
    // checked along with the words.
    static QByteArray cp932(const QStringList& lines)
    {
        return testsupport::iconvCp932(platform::joinLines(lines));
    }

    // The input points at the fixture's store and grid and does not copy them. Ticks set after
    // this call are therefore seen by the report. Options not set here keep their defaults: every
    // row, ascending.
    ListReportInput listInput()
    {
        ListReportInput in;
        in.store = &store;
        in.grid = &grid;
        in.dateText = QStringLiteral("2019/7/3");
        in.yearLoans = QStringLiteral("120");
        in.itemsLent = QStringLiteral("4");
        in.reservations = QStringLiteral("2");
        in.originText = QStringLiteral("全ての貸出状況");
        in.patronText = QStringLiteral("全利用者");
        in.materialText = QStringLiteral("全資料");
        in.sortText = QStringLiteral("ソートしない");
        return in;
    }

    LoanStore store;
    LoanGrid grid;
    const QString data = QStringLiteral("C:\\LV4FPTMP\\lv4fptiendata.$$$");
};

TEST_F(ReportsTest, LoanListInPrintAndFileMode)
{
    // Ten lines stand before the rows. The first and the one with the sort order depend on the
    // call, which is why the file mode below replaces just the entries 0 and 7.
    const QStringList head = {"0,0,",
                              "2019/7/3",
                              "貸出累計：,年度内貸出累計：,貸出残：,予約数：",
                              "120,4,2",
                              "全ての貸出状況",
                              "全利用者",
                              "全資料",
                              "ソートしない 昇順",
                              "",
                              "番号,資料番号,タイトル,利用者ID,所属,利用者名,貸出日,状態,分類番号"};
    ASSERT_EQ(WriteListReport(0, data, listInput()), ReportWrite::Written);
    EXPECT_EQ(
        tree.readBytes(data),
        cp932(head +
              QStringList{
                  "0001,000001,はらぺこ あおむし 新装版の絵本,1007170002,3年2組15席,山田　太郎,2019/06/01,"
                  "貸出中/遅延,913",
                  "0002,000002,上/下,1007170002,3年2組15席,山田　太郎,2019/06/20,貸出中,913/ア",
                  "0003,000003,ぐりとぐら,2007000001,職員,鈴木　先生,2019/06/25,貸出中,",
                  "0004,000004,からすのパンやさん,1007170002,3年2組15席,山田　太郎,2019/06/26,貸出中/"
                  "遅延,913"}));
    EXPECT_TRUE(logged(QStringLiteral("貸出遅延一覧出力")));

    // The user file: the title line, whole titles; only the ticked rows when asked.
    ListReportInput in = listInput();
    // Row index 2 is the only one ticked, so 000003 alone follows the head. It keeps its number
    // 0003 and is not counted anew.
    in.selectedOnly = true;
    in.ascending = false;
    grid.rows[2].ticked = true;
    const QString file = tree.root() + QStringLiteral("/list.csv");
    ASSERT_EQ(WriteListReport(1, file, in), ReportWrite::Written);
    QStringList fileHead = head;
    fileHead[0] = QStringLiteral("貸出・遅延図書一覧");
    fileHead[7] = QStringLiteral("ソートしない 降順");
    QByteArray bytes;
    // The user's file has a host path and is read directly, while the print data goes through the
    // tree's path mapping.
    ASSERT_EQ(platform::readWholeFile(file, bytes), platform::FileStatus::Ok);
    EXPECT_EQ(bytes,
              cp932(fileHead +
                    QStringList{"0003,000003,ぐりとぐら,2007000001,職員,鈴木　先生,2019/06/25,貸出中,"}));

    // No folder for the data: nothing written, -1.
    ASSERT_TRUE(platform::removeTree(tree.host(QStringLiteral("C:\\LV4FPTMP"))));
    EXPECT_EQ(WriteListReport(0, data, listInput()), ReportWrite::NotWritten);
}

// The patrons of the five rows run A, A, B, A, A. Only neighbours are joined, so A gets two lines,
// numbered 0001 and 0004 after their first rows, with B's 0003 between them.
TEST_F(ReportsTest, ReminderLinesGroupAdjacentRowsOfOnePatron)
{
    add("000005", "こんとあき", "1007170002", "3年2組15席", "山田　太郎", "2019/06/26", "貸出中/遅延", "913");
    // add changes the store alone. Without showing the rows again the grid would still have four,
    // and ticking index 4 would go past its end.
    ShowScannedRows(store, grid);
    for (int r : {0, 1, 2, 3, 4})
        grid.rows[r].ticked = true;
    // The last value is the preview flag, written as the second field of the first line: "1,1,"
    // here and "1,0," once it is off. The tick decides what is reminded and not the state, so
    // 000002 is included although it is not overdue.
    ReminderReportInput in{&store, &grid, QStringLiteral("さくら小学校"), QStringLiteral("2019/7/3"), true};
    const QString toku = QStringLiteral("C:\\LV4FPTMP\\lv4fptokudata.$$$");
    ASSERT_EQ(WriteReminderReport(toku, in), ReportWrite::Written);
    EXPECT_EQ(tree.readBytes(toku), cp932({"1,1,", "さくら小学校,2019/7/3", "",
                                           "0001,1007170002,3年2組15席,山田　太郎,1,1,000001,はらぺこ "
                                           "あおむし 新装版の絵本です,913,000002,上/下,913/ア",
                                           "0003,2007000001,職員,鈴木　先生,1,1,000003,ぐりとぐら,",
                                           "0004,1007170002,3年2組15席,山田　太郎,1,1,000004,"
                                           "からすのパンやさん,913,000005,こんとあき,913"}));
    EXPECT_TRUE(logged(QStringLiteral("督促状個別印刷")));

    // An unticked row between two of one patron does not part them.
    grid.rows[2].ticked = false;
    in.preview = false;
    ASSERT_EQ(WriteReminderReport(toku, in), ReportWrite::Written);
    const QStringList lines = tree.readCp932(toku);
    // Three head lines and one patron line. The four ticked rows of A now follow each other among
    // the ticked ones and share that line. ASSERT guards the index 3 used below.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("1,0,"));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(",000005,こんとあき,913")));
}

TEST_F(ReportsTest, PerPatronListAndItsReminders)
{
    QList<PatronGridRow> rows;
    PatronGridRow a;
    a.number = 1;
    a.patronId = QStringLiteral("1007170002");
    a.affiliation = QStringLiteral("3年2組15席");
    a.name = QStringLiteral("山田　太郎");
    a.items = 3;
    a.overdue = 1;
    // A cell is number, title and classification parted by slashes. The leading "+" marks an
    // overdue item, and a single blank stands for no classification.
    a.cells = QStringList{"+000001/はらぺこ, あおむし/913", "000002/上/下/913", "000004/からす/ "};
    PatronGridRow b;
    b.number = 2;
    b.patronId = QStringLiteral("2007000001");
    b.affiliation = QStringLiteral("職員");
    b.name = QStringLiteral("鈴木　先生");
    b.items = 1;
    b.cells = QStringList{"000003/ぐりとぐら/ "};
    // Ticked but without overdue items, so this patron can show both that reminders leave such
    // patrons out and that the selection picks by the tick.
    b.ticked = true;
    rows << a << b;
    UserListReportInput in{&rows, QStringLiteral("さくら小学校"), QStringLiteral("2019/7/3")};
    const QString toku = QStringLiteral("C:\\LV4FPTMP\\lv4fptokudata.$$$");
    ASSERT_EQ(WriteUserListReport(0, toku, in), ReportWrite::Written);
    EXPECT_EQ(tree.readBytes(toku),
              cp932({"0,0,", "さくら小学校,2019/7/3", "", "番号,利用者ID,所属,氏名,貸出残,遅延数",
                     "1,1007170002,3年2組15席,山田　太郎,3,1,+000001,はらぺこ "
                     "あおむし,913,000002,上/下,913,000004,からす, ",
                     "2,2007000001,職員,鈴木　先生,1,0,000003,ぐりとぐら, "}));

    // A reminder lists just the items marked "+", drops that sign and has no column heading line.
    // Patron 2 has none and gets no line; patron 1 gets one without being ticked, since the
    // selection is still off.
    in.reminders = true;
    in.preview = true;
    ASSERT_EQ(WriteUserListReport(0, toku, in), ReportWrite::Written);
    EXPECT_EQ(tree.readBytes(toku),
              cp932({"1,1,", "さくら小学校,2019/7/3", "",
                     "1,1007170002,3年2組15席,山田　太郎,3,1,000001,はらぺこ あおむし,913"}));

    // Back to the plain list, as the input is reused and would otherwise still write reminders.
    // The preview flag is left on, which makes no difference here because the title takes the
    // place of the flag line.
    in.reminders = false;
    in.selectedOnly = true;
    const QString file = tree.root() + QStringLiteral("/patrons.txt");
    ASSERT_EQ(WriteUserListReport(1, file, in), ReportWrite::Written);
    QByteArray bytes;
    ASSERT_EQ(platform::readWholeFile(file, bytes), platform::FileStatus::Ok);
    EXPECT_EQ(bytes, cp932({"利用者別貸出遅延図書一覧", "さくら小学校,2019/7/3", "",
                            "番号,利用者ID,所属,氏名,貸出残,遅延数",
                            "2,2007000001,職員,鈴木　先生,1,0,000003,ぐりとぐら, "}));
}

TEST(ReportTextTest, CleanAndSplit)
{
    // Mode 0 drops both commas. Mode 1 keeps the first and turns the one before the slash into a
    // slash. Mode 2 leaves the text alone.
    EXPECT_EQ(CleanReportText(QStringLiteral("a,b,/c"), 0), QStringLiteral("ab/c"));
    EXPECT_EQ(CleanReportText(QStringLiteral("a,b,/c"), 1), QStringLiteral("a,b//c"));
    EXPECT_EQ(CleanReportText(QStringLiteral("a,b"), 2), QStringLiteral("a,b"));
    // The cell is cut at its first and last slash, so a title may hold slashes of its own. Without
    // any slash the whole text becomes the number and the other two parts are empty; there are
    // three parts in each case.
    EXPECT_EQ(splitItemCell(QStringLiteral("+000001/上/下/913")), (QStringList{"+000001", "上/下", "913"}));
    EXPECT_EQ(splitItemCell(QStringLiteral("000001/題名/ ")), (QStringList{"000001", "題名", " "}));
    EXPECT_EQ(splitItemCell(QStringLiteral("000001")), (QStringList{"000001", "", ""}));
}

} // namespace
