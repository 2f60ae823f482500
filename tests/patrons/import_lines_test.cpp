#include "patrons/import_lines.h"

#include "platform/commatext.h"
#include "platform/text.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <random>

using namespace patrons;

namespace {

const QString FW = QStringLiteral("　"); // full-width blank

} // namespace

TEST(ImportLines, CleaningDropsEmptyAndFillerLinesAndBlanks)
{
    struct Case
    {
        const char* line;
        const char* kept; // nullptr: dropped
    } cases[] = {
        {"", nullptr},
        {"*1,山田", nullptr},                  // a "*" of the file
        {"1,,,,5", "1,,,,5"},                  // three empty fields in a row between data
        {"1,0,0,0,5", "1,0,0,0,5"},            // three zero fields in a row between data
        {"1,0,0,5", "1,0,0,5"},                // two zeros only
        {"1,,,5", "1,,,5"},                    // two empty fields only
        {"  山田 太郎,1", "　山田太郎,1"},     // pair at position 1
        {"山  田 太郎", "山　田太郎"},         // pair at position 2
        {"1,  山 田", "1,　山田"},             // pair at position 3
        {"1,2  3,山 田", "1,23,山田"},         // pair at positions 4 and 5: both go
        {"ab  c d", "ab　cd"},                 // single blanks go
        {"1,山田　太郎 ,2", "1,山田　太郎,2"}, // full-width blanks stay
        {" ", nullptr},                        // a blank line holds nothing
    };
    QStringList lines;
    QStringList expected;
    for (const Case& c : cases) {
        lines << QString::fromUtf8(c.line);
        if (c.kept) expected << QString::fromUtf8(c.kept);
    }
    CleanImportLines(lines);
    EXPECT_EQ(lines, expected);

    QStringList none;
    CleanImportLines(none);
    EXPECT_TRUE(none.isEmpty());
}

// Only the lines a spreadsheet writes below its data are set aside: a line with an ID or a name in
// it is loaded, whatever its other columns hold, and meets the dialogs' own checks.
TEST(ImportLines, CleaningSetsAsideOnlyLinesWithoutData)
{
    struct Case
    {
        const char* what;
        const char* line;
        const char* kept; // nullptr: set aside
    } cases[] = {
        {"empty", "", nullptr},
        {"all commas", ",,,,,,,,", nullptr},
        {"zero-filled", ",0,0,0,0,0", nullptr},
        {"zeros and empty fields", "0,,0,,,0,00", nullptr},
        {"blanks of either width and tabs", " ,　,\t, ,", nullptr},
        {"quoted empty fields", "\"\",\"\",\" \",\"0\"", nullptr},
        {"data with empty trailing columns", "1123190016,田中　三郎,,,1,5,,,,",
         "1123190016,田中　三郎,,,1,5,,,,"},
        {"data with three zero columns", "1123190017,山本　花子,1,5,17,0,0,0,",
         "1123190017,山本　花子,1,5,17,0,0,0,"},
        {"a name alone", ",,,,佐藤　次郎,,,,", ",,,,佐藤　次郎,,,,"},
        {"an ID alone", "1123190018,,,,,,,,", "1123190018,,,,,,,,"},
        {"one digit but zero", ",0,0,0,1,0,0", ",0,0,0,1,0,0"},
        {"a zero that is not written as one", "0.0,,,,", "0.0,,,,"},
        {"a mark without data", ",,,-,,,", ",,,-,,,"},
        {"tabs only", "\t\t\t\t", nullptr},
        {"tab-separated zeros", "\t0\t0\t0\t0", nullptr},
        {"tab-separated data with empty cells", "\t山本　四郎\t\t\t1\t5\t17\t\t",
         "\t山本　四郎\t\t\t1\t5\t17\t\t"},
        {"tab-separated data loses its blanks, not its tabs", "1 2\t山田 太郎\t \t3", "12\t山田太郎\t\t3"},
    };
    for (const Case& c : cases) {
        QStringList lines{QString::fromUtf8(c.line)};
        CleanImportLines(lines);
        EXPECT_EQ(lines, c.kept ? QStringList{QString::fromUtf8(c.kept)} : QStringList()) << c.what;
    }
}

// A spreadsheet's tab-separated line keeps every cell in its column; comma lines keep the comma-text
// rule, blanks and runs of them ending fields. Each line here is a file of its own.
TEST(ImportLines, LinesOfAChosenFileSplitAtTabsOrCommas)
{
    struct Case
    {
        const char* what;
        const char* line;
        QStringList fields;
    } cases[] = {
        {"tabs", "1\t山田\t2", {"1", "山田", "2"}},
        {"empty cells in the middle", "1\t\t\t2", {"1", "", "", "2"}},
        {"empty cells at the end", "1\t2\t\t", {"1", "2", "", ""}},
        {"an empty first cell", "\t山本", {"", "山本"}},
        {"a tab alone", "\t", {"", ""}},
        {"a comma in an unquoted cell", "1\t転入,4月\t2", {"1", "転入,4月", "2"}},
        {"blanks stay in a cell", "1\t山田 太郎 \t2", {"1", "山田 太郎 ", "2"}},
        {"a quoted cell with a tab", "1\t\"a\tb\"\t2", {"1", "a\tb", "2"}},
        {"a quoted cell with a comma", "1\t\"a,b\"\t2", {"1", "a,b", "2"}},
        {"a quoted cell with doubled quotes", "1\t\"\"\"4月\"\"転入\"\t", {"1", "\"4月\"転入", ""}},
        {"an empty quoted cell", "\"\"\t1", {"", "1"}},
        {"text after the closing quote", "\"a\"b\t1", {"ab", "1"}},
        {"a quote never closed", "1\t\"a\tb", {"1", "a\tb"}},
        {"a quote inside a cell", "1\t5\"\"\t2", {"1", "5\"\"", "2"}},
        {"a lone quote inside a cell", "1\t5\"\t2", {"1", "5\"", "2"}},
        {"commas and tabs: split at the tabs", "1,2\t3,4\t", {"1,2", "3,4", ""}},
        {"a quoted tab, then a tab outside", "\"a\tb\",c\td", {"a\tb,c", "d"}},
        {"comma text", "1,山田,,2,", {"1", "山田", "", "2", ""}},
        {"comma text with blanks", "1, 山田 太郎 ,2", {"1", "山田", "太郎", "2"}},
        {"a tab inside quotes of a comma line", "1,\"a\tb\",2", {"1", "a\tb", "2"}},
        {"an empty line", "", {}},
        // A quote opens only at a cell's start, so the tabs of this line are outside quotes.
        {"a quote after a cell's first character", "5\"\t\t3\t4", {"5\"", "", "3", "4"}},
        {"a tab beside a comma of a comma line", "1,山田\t,2", {"1", "山田", "2"}},
        {"a comma line with a tab in a cell",
         ",1123190023,佐藤　花子,,1,3,3,A棟\tB号,sato3,",
         {"", "1123190023", "佐藤　花子", "", "1", "3", "3", "A棟\tB号", "sato3", ""}},
        {"as many tabs as commas", "1\t2,3", {"1", "2,3"}},
        // Control characters that a writer leaves unquoted stay in their comma cell; at its ends they
        // are taken out, as blanks are.
        {"a unit separator in a comma cell",
         ",1123190045,吉田\x1f次郎,ヨシダ　ジロウ,1,2,5,上京区１－２－5,yoshida5,",
         {"", "1123190045", "吉田\x1f次郎", "ヨシダ　ジロウ", "1", "2", "5", "上京区１－２－5", "yoshida5",
          ""}},
        {"a vertical tab in a comma cell",
         ",1123190046,加藤　三郎,,1,2,6,1丁目\v2番,kato6,",
         {"", "1123190046", "加藤　三郎", "", "1", "2", "6", "1丁目\v2番", "kato6", ""}},
        {"a bell in a comma cell", "1,山田\a太郎,2", {"1", "山田\a太郎", "2"}},
        {"a run of control characters and tabs in a comma cell", "1,a\x1f\t\ab,2", {"1", "a\x1f\t\ab", "2"}},
        {"control characters at the ends of a comma cell", "1,\aa\x1f,\vb", {"1", "a", "b"}},
        {"a unit separator in a tab cell",
         "\t1123190045\t吉田\x1f次郎\t5",
         {"", "1123190045", "吉田\x1f次郎", "5"}},
    };
    for (const Case& c : cases) {
        const ImportRecords file = ImportFileRecords({QString::fromUtf8(c.line)});
        ASSERT_EQ(file.lines, QStringList{QString::fromUtf8(c.line)}) << c.what;
        EXPECT_EQ(ImportLineFields(file.lines[0], file.separator), c.fields) << c.what;
    }
}

// A comma line without a tab or other control character inside a cell is split as the suite's own
// comma text is.
TEST(ImportLines, CommaLinesWithoutTabsFollowTheCommaTextRule)
{
    const QStringList lines{"",
                            " ",
                            "a",
                            "a,",
                            "a, ",
                            ",",
                            "a,,b",
                            " a , b ",
                            "a b,c",
                            "\"a,b\",c",
                            "\"a\"\"b\"",
                            "\"a\"b,c",
                            "\"a\" \"b\"",
                            "\"open,end",
                            "a\"b\",c",
                            "\"\"",
                            "\"\",\"\"",
                            "a\"",
                            "\r1\x01,2",
                            "1, 山田 太郎 ,2",
                            "全角　空白,２",
                            QString::fromUtf16(u"x\0y,z", 5)};
    for (const QString& line : lines)
        EXPECT_EQ(ImportLineFields(line, ImportSeparator::Comma), platform::splitCommaText(line))
            << line.toStdString();
}

// The records of a file the user chose: one separator for the whole file, decided from all of its
// records; a quoted cell open at the end of its line goes on with the next lines, each line break
// becoming a full-width blank; a quote that no later line closes, or whose record would be wider
// than every line that is a record of its own, stays within its line.
TEST(ImportLines, AChosenFileIsReadAsRecordsWithOneSeparator)
{
    using S = ImportSeparator;
    struct Case
    {
        std::string what;
        QStringList lines;
        S separator;
        QList<QStringList> records; // the fields of each record
    } cases[] = {
        {"a stray tab in a comma file",
         {",1123190022,加藤　一郎,,1,3,2,A棟,kato2,", ",1123190023,佐藤　花子,,1,3,3,A棟\tB号,sato3,",
          "1,山田\t,2"},
         S::Comma,
         {{"", "1123190022", "加藤　一郎", "", "1", "3", "2", "A棟", "kato2", ""},
          {"", "1123190023", "佐藤　花子", "", "1", "3", "3", "A棟\tB号", "sato3", ""},
          {"1", "山田", "2"}}},
        {"commas in the cells of a tab file",
         {"1\t転入,4月\t2", "3\t東京,港区,芝\t4", "5\t\t6"},
         S::Tab,
         {{"1", "転入,4月", "2"}, {"3", "東京,港区,芝", "4"}, {"5", "", "6"}}},
        {"a quote after a cell's first character in a tab file",
         {"5\"\t\t3\t4", "6\t\t3\t4"},
         S::Tab,
         {{"5\"", "", "3", "4"}, {"6", "", "3", "4"}}},
        {"a tab cell with a line break",
         {"\t1123190029\t加藤　六郎\tカトウ　ロクロウ\t1\t3\t9\t\"1丁目", "2番\"\tkato9\t",
          "\t1123190030\t\t\t1\t3\t10\t\t\t"},
         S::Tab,
         {{"", "1123190029", "加藤　六郎", "カトウ　ロクロウ", "1", "3", "9", "1丁目　2番", "kato9", ""},
          {"", "1123190030", "", "", "1", "3", "10", "", "", ""}}},
        {"a comma cell over three lines, ending its record",
         {"1,\"a", "", "b\"", "2,c"},
         S::Comma,
         {{"1", "a　　b"}, {"2", "c"}}},
        {"a doubled quote at a line's end inside a cell",
         {"1,\"a\"\"", "b\",2"},
         S::Comma,
         {{"1", "a\"　b", "2"}}},
        {"a quoted cell that closes on its line",
         {"1,\"a\",2", "3,\"\"", "4"},
         S::Comma,
         {{"1", "a", "2"}, {"3", ""}, {"4"}}},
        {"a quote that no later line closes",
         {"1,\"a", "2,b", "3,c"},
         S::Comma,
         {{"1", "a"}, {"2", "b"}, {"3", "c"}}},
        // A record holds no more cells than the widest line that is a record of its own.
        {"stray quotes at the start of two cells",
         {"1,山田,a", "2,\"佐藤,y", "3,鈴木,b", "4,高橋,c", "5,\"伊藤,v", "6,田中,d"},
         S::Comma,
         {{"1", "山田", "a"},
          {"2", "佐藤,y"},
          {"3", "鈴木", "b"},
          {"4", "高橋", "c"},
          {"5", "伊藤,v"},
          {"6", "田中", "d"}}},
        {"stray quotes at the start of two tab cells",
         {"1\t山田\ta", "2\t\"佐藤\ty", "3\t鈴木\tb", "\"4\t伊藤\tv", "5\t田中\td"},
         S::Tab,
         {{"1", "山田", "a"}, {"2", "佐藤\ty"}, {"3", "鈴木", "b"}, {"4\t伊藤\tv"}, {"5", "田中", "d"}}},
        // Rows as wide as each other or wider, with no line of their own: every join stands.
        {"records of widths 6, 6 and 7, each over two lines",
         {"1,a,b,c,\"x", "y\",z", "2,a,b,c,\"x", "y\",z", "3,a,b,c,\"x", "y\",z,w"},
         S::Comma,
         {{"1", "a", "b", "c", "x　y", "z"},
          {"2", "a", "b", "c", "x　y", "z"},
          {"3", "a", "b", "c", "x　y", "z", "w"}}},
        // Written up to each row's last cell that holds a value, without a header: the record over two
        // lines is the only one that reaches the last column.
        {"the only record that reaches the last column spans two lines",
         {",1123190041,山田　太郎,,1,3,1,上京区１", ",1123190042,鈴木　一郎,,1,3,2",
          ",1123190043,佐藤　花子,,1,3,3,\"1丁目", "2番\",sato03,転校予定",
          ",1123190044,高橋　次郎,,1,3,4,上京区４,takahashi04"},
         S::Comma,
         {{"", "1123190041", "山田　太郎", "", "1", "3", "1", "上京区１"},
          {"", "1123190042", "鈴木　一郎", "", "1", "3", "2"},
          {"", "1123190043", "佐藤　花子", "", "1", "3", "3", "1丁目　2番", "sato03", "転校予定"},
          {"", "1123190044", "高橋　次郎", "", "1", "3", "4", "上京区４", "takahashi04"}}},
        // A quote followed by other text closes no cell of an earlier line, and leaves a later join
        // free.
        {"a refused join before a good one",
         {"a,b,c", "1,\"f", "g\"h,i", "2,\"x", "y\",e", "3,d,e"},
         S::Comma,
         {{"a", "b", "c"}, {"1", "f"}, {"g\"h", "i"}, {"2", "x　y", "e"}, {"3", "d", "e"}}},
        {"a closing quote before blanks and the separator",
         {"1,\"x", "y\" \t,b", "2,\"x", "y\"　"},
         S::Comma,
         {{"1", "x　y", "b"}, {"2", "x　y", "　"}}},
        {"a closing quote of a tab cell before other text",
         {"1\t\"x", "y\"z\tb", "2\t\"x", "y\" \tb"},
         S::Tab,
         {{"1", "x"}, {"y\"z", "b"}, {"2", "x　y ", "b"}}},
        {"a record keeps the cells that closed before a quote that closes badly",
         {"1,\"x", "y\",\"z", "w\"q,b", "3,c"},
         S::Comma,
         {{"1", "x　y", "z"}, {"w\"q", "b"}, {"3", "c"}}},
        // A macro opened every name with a quote: each row keeps its own cells.
        {"a stray quote in every row",
         {"番号,氏名,アカウント", "1,\"井上,a1", "2,\"上田,a2", "3,\"江藤,a3", "4,\"大野,a4", "5,\"加藤,a5",
          "6,\"田中,a6"},
         S::Comma,
         {{"番号", "氏名", "アカウント"},
          {"1", "井上,a1"},
          {"2", "上田,a2"},
          {"3", "江藤,a3"},
          {"4", "大野,a4"},
          {"5", "加藤,a5"},
          {"6", "田中,a6"}}},
        {"a stray quote in every row of a tab file",
         {"1\t\"井上\ta1", "2\t\"上田\ta2", "3\t\"江藤\ta3"},
         S::Tab,
         {{"1", "井上\ta1"}, {"2", "上田\ta2"}, {"3", "江藤\ta3"}}},
        {"a stray quote that is the only quote of its file",
         {"1,\"山田,a", "2,鈴木,b", "3,高橋,c"},
         S::Comma,
         {{"1", "山田,a"}, {"2", "鈴木", "b"}, {"3", "高橋", "c"}}},
        {"a line that closes a quote and opens one that stays open",
         {"1,\"x", "y\",b,\"z", "3,c,d,e"},
         S::Comma,
         {{"1", "x　y", "b", "z"}, {"3", "c", "d", "e"}}},
        {"a line that closes a quote and opens one that a later line closes",
         {"1,\"x", "y\",\"z", "w\",b", "3,c,d,e"},
         S::Comma,
         {{"1", "x　y", "z　w", "b"}, {"3", "c", "d", "e"}}},
        {"a quote in the middle of a cell opens nothing",
         {"1,a\"b", "c\"d,2"},
         S::Comma,
         {{"1", "a\"b"}, {"c\"d", "2"}}},
        {"a quote in the middle of a tab cell opens nothing",
         {"1\ta\"b", "c\"d\t2"},
         S::Tab,
         {{"1", "a\"b"}, {"c\"d", "2"}}},
        {"a quoted tab cell read with tabs",
         {"\"a\tb\"\t1", "\"c\"\t2"},
         S::Tab,
         {{"a\tb", "1"}, {"c", "2"}}},
        {"lines without a separator", {"山田", ""}, S::Comma, {{"山田"}, {}}},
        // Read with commas, the record's two lines are two records with a comma each.
        {"one tab record over two lines with commas in its cells",
         {"1\t山田,太郎\t\"1丁目", "2番,3F\"\tx"},
         S::Tab,
         {{"1", "山田,太郎", "1丁目　2番,3F", "x"}}},
    };
    // A table written with its row names: the header is a cell narrower than the records, and
    // every record's address spans two lines, so that no record is a line of its own.
    auto rowNamedTable = [](const char* what, int pupils) {
        Case c{what, {R"("メモ","利用者ID","氏名","住所","アカウント")"}, S::Comma, {}};
        c.records << QStringList{"メモ", "利用者ID", "氏名", "住所", "アカウント"};
        for (int i = 1; i <= pupils; ++i) {
            const QString n = QString::number(i);
            const QString id = QStringLiteral("11231900%1").arg(i, 2, 10, QLatin1Char('0'));
            c.lines << QStringLiteral(R"("%1","",%2,"山田　太郎","東京都港区)").arg(n, id)
                    << QStringLiteral(R"(芝公園４－２－%1","taro%1")").arg(n);
            c.records << QStringList{n, "", id, "山田　太郎", "東京都港区　芝公園４－２－" + n, "taro" + n};
        }
        return c;
    };
    // A list typed in an editor: one name typed with a quote before it, and the last pupil's address,
    // which holds a comma, typed in quotes. The stray row keeps its cells as its line has them.
    auto strayQuoteList = [](S separator, bool header, int strayRow, int pupils) {
        const QString sep = separator == S::Tab ? "\t" : ",";
        Case c{"", {}, separator, {}};
        c.what = QStringLiteral("%1 pupils, %2, %3, a stray quote in row %4")
                     .arg(pupils)
                     .arg(separator == S::Tab ? "tabs" : "commas", header ? "a header" : "no header")
                     .arg(strayRow)
                     .toStdString();
        if (header) {
            const QStringList h{"メモ", "利用者ID", "氏名", "氏名ヨミ",   "学年",
                                "組",   "番号",     "住所", "アカウント", "予備"};
            c.lines << h.join(sep);
            c.records << h;
        }
        for (int i = 1; i <= pupils; ++i) {
            const QString n = QString::number(i);
            QStringList row{"",
                            QStringLiteral("11231901%1").arg(i, 2, 10, QLatin1Char('0')),
                            "山田　太郎",
                            "ヤマダ　タロウ",
                            "1",
                            n,
                            n,
                            "上京区１－２－" + n,
                            "acct" + n,
                            ""};
            if (i == pupils) row[7] += ",3F";
            QStringList written = row;
            if (i == pupils) written[7] = '"' + row[7] + '"';
            if (i == strayRow) written[2].prepend('"');
            const QString line = written.join(sep);
            c.lines << line;
            if (i == strayRow)
                c.records << QStringList{"", row[1], line.mid(line.indexOf('"') + 1)};
            else
                c.records << row;
        }
        return c;
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back(rowNamedTable("ten records, each over two lines, under a narrower header", 10));
    all.push_back(rowNamedTable("one record over two lines under a narrower header", 1));
    for (S separator : {S::Comma, S::Tab})
        for (bool header : {true, false})
            for (int strayRow : {1, 2})
                for (int pupils : {3, 5, 20})
                    all.push_back(strayQuoteList(separator, header, strayRow, pupils));
    all.push_back(strayQuoteList(S::Comma, true, 1, 2));
    for (const Case& c : all) {
        const ImportRecords file = ImportFileRecords(c.lines);
        EXPECT_EQ(file.separator, c.separator) << c.what;
        QList<QStringList> records;
        for (const QString& record : file.lines)
            records << ImportLineFields(record, file.separator);
        EXPECT_EQ(records, c.records) << c.what;
    }
    // The record is one line, as the dialogs show it.
    EXPECT_EQ(ImportFileRecords({"1,\"1丁目", "2番\",x"}).lines, QStringList{"1,\"1丁目　2番\",x"});
}

// Tables of pupils made at random, written as CSV writers write them, comma- and tab-separated,
// with a header and without: every record comes back with every cell as written, each line break a
// full-width blank. Python's csv module quotes a cell only where it holds the separator, a quote or
// a line end; Ruby's CSV also quotes an empty text; Perl's Text::CSV also a cell with any character
// outside printable ASCII. A quote is doubled, and each row ends in CR LF. Left out is only what the
// dialogs read otherwise on purpose: half-width blanks, which they take out, control characters at
// either end of an unquoted cell, which a patron file's writer takes out anyway, and rows of two
// cells, where a comma or a tab in one cell makes as much of the other separator as the file has.
TEST(ImportLines, TablesAsCsvWritersWriteThemComeBackCellForCell)
{
    using S = ImportSeparator;
    enum class Writer { Python, Ruby, Perl };
    std::mt19937 random(74);
    auto pick = [&](unsigned n) { return int(random() % n); };
    // Pieces of cells, the tab among them rarely.
    const QStringList pieces{"山田", "上京区１－２", "　",   "一",   "42", "acct", ",",   "\"",
                             "\n",   "\r\n",         "\x0b", "\x1f", "\a", "0",    "ｱｲｳ", "髙橋"};
    auto quoted = [](const QString& cell, QChar separator, Writer writer) {
        if (cell.contains(separator) || cell.contains('"') || cell.contains('\r') || cell.contains('\n'))
            return true;
        if (writer == Writer::Ruby) return cell.isEmpty();
        if (writer == Writer::Perl)
            return std::any_of(cell.cbegin(), cell.cend(), [](QChar c) { return c < u' ' || c > u'~'; });
        return false;
    };
    auto makeCell = [&](QChar separator, Writer writer) {
        QString cell;
        for (int n = pick(4); n > 0; --n)
            cell += pick(40) == 0 ? QStringLiteral("\t") : pieces[pick(unsigned(pieces.size()))];
        if (!quoted(cell, separator, writer) && !cell.isEmpty()) {
            if (cell.front() < u' ') cell.prepend(u'字');
            if (cell.back() < u' ') cell.append(u'字');
        }
        return cell;
    };
    auto asRead = [](QString cell) {
        return cell.replace("\r\n", "\n").replace('\r', u'　').replace('\n', u'　');
    };
    for (int table = 0; table < 600; ++table) {
        const S separator = table % 2 ? S::Tab : S::Comma;
        const QChar sep = separator == S::Tab ? u'\t' : u',';
        const bool header = table % 4 >= 2;
        const Writer writer = Writer(table / 4 % 3);
        const int width = 3 + pick(7);
        const int rows = 1 + pick(8);
        QString text;
        QList<QStringList> expected;
        for (int r = 0; r < rows + int(header); ++r) {
            QStringList written;
            QStringList read;
            for (int c = 0; c < width; ++c) {
                const QString cell =
                    header && r == 0 ? "項目" + QString::number(c + 1) : makeCell(sep, writer);
                written << (quoted(cell, sep, writer) ? '"' + QString(cell).replace("\"", "\"\"") + '"'
                                                      : cell);
                read << asRead(cell);
            }
            text += written.join(sep) + "\r\n";
            expected << read;
        }
        const ImportRecords file = ImportFileRecords(platform::splitLines(text));
        EXPECT_EQ(file.separator, separator) << table << ": " << text.toStdString();
        QList<QStringList> records;
        for (const QString& record : file.lines)
            records << ImportLineFields(record, file.separator);
        EXPECT_EQ(records, expected) << table << ": " << text.toStdString();
    }
}

TEST(ImportLines, ReadingAndNameBlanks)
{
    struct Case
    {
        QString field, name, reading;
    } cases[] = {
        {"山田　太郎／やまだ　たろう", "山田　太郎", "やまだ　たろう"},
        {"山田/太郎／やまだ", "山田/太郎", "やまだ"}, // the full-width slash decides
        {"山田/やまだ", "山田", "やまだ"},
        {"山田", "山田", ""},
        {"／よみ", "", "よみ"},
        {"名／" + QString(60, QChar(u'あ')), "名", QString(50, QChar(u'あ'))},
    };
    for (const Case& c : cases) {
        QString reading = "stale";
        EXPECT_EQ(TakeReadingFromName(c.field, reading), c.name) << c.field.toStdString();
        EXPECT_EQ(reading, c.reading) << c.field.toStdString();
    }

    EXPECT_EQ(NormaliseNameBlanks("山田　太郎　"), "山田　太郎");
    EXPECT_EQ(NormaliseNameBlanks("山田 太郎 \t"), "山田　太郎");
    EXPECT_EQ(NormaliseNameBlanks(" 山田"), "　山田"); // leading blanks stay
    EXPECT_EQ(NormaliseNameBlanks(""), "");
}

TEST(ImportLines, StoredNamesSplitIntoParts)
{
    struct Case
    {
        QStringList lines;
        int result;
        NameParts parts;
    } cases[] = {
        {{"0,1", "7,山田　太郎／やまだ　たろう"}, 0, {"山田", "太郎", "やまだ", "たろう"}},
        {{"7,山田" + FW + FW + "太郎"}, 0, {"山田", "太郎", "", ""}},      // empty middle part skipped
        {{"7," + FW + "山田" + FW + "太郎"}, 0, {"山田", "太郎", "", ""}}, // leading blank
        {{"7,山田 太郎"}, 0, {"山田", "太郎", "", ""}},                    // split by the blank, joined again
        {{"7,山田", "7,別人　名"}, 0, {"山田", "", "", ""}},               // the first name line counts
        {{"7,山田　太郎　三"}, 0, {"山田", "太郎", "", ""}},
        {{"7,山田/やまだ"}, 0, {"山田", "", "やまだ", ""}},
        {{"7", "7,"}, -2, {}},
        {{"0,1", "1,1007190001"}, -2, {}}, // no name line
    };
    for (const Case& c : cases) {
        NameParts p{"x", "x", "x", "x"};
        EXPECT_EQ(SplitPendingName(c.lines, p), c.result) << c.lines.join('|').toStdString();
        EXPECT_EQ(QStringList({p.family, p.given, p.familyReading, p.givenReading}),
                  QStringList({c.parts.family, c.parts.given, c.parts.familyReading, c.parts.givenReading}))
            << c.lines.join('|').toStdString();
    }
}

TEST(ImportLines, SearchKeyAndFixedWidthNames)
{
    VariantDictionary dictionary;
    dictionary.setLines({"高髙", "崎 﨑"});
    EXPECT_EQ(StoreNameSearchKey("髙橋　花子", dictionary), "高橋花子");
    EXPECT_EQ(StoreNameSearchKey("山﨑 一郎 三", dictionary), "山崎一郎"); // two parts only
    EXPECT_EQ(StoreNameSearchKey("　山田　太郎", dictionary), "山田太郎");
    EXPECT_EQ(StoreNameSearchKey("山田", dictionary), "山田");

    struct Case
    {
        QString text, cut, marked;
    } cases[] = {
        {"YAMADA  TARO    ", "YAMADA  TARO", "YAMADA　TARO"},
        {"山田 太郎   x", "山田 太郎", "山田　太郎"},
        {"山田太郎", "山田太郎", "山田太郎"},
        {"A B  C", "A B  C", "A B　C"}, // the double blank wins over the first single one
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutAtTripleBlank(c.text), c.cut) << c.text.toStdString();
        EXPECT_EQ(MarkFirstNameBlank(CutAtTripleBlank(c.text)), c.marked) << c.text.toStdString();
    }
}

TEST(ImportLines, FolderFilesAreFilesOnly)
{
    testsupport::TempTree tree;
    QStringList names{"stale"};
    EXPECT_EQ(ListFolderFiles("\\WDORVAGYO\\KASIDASI\\S19", names), 0);
    EXPECT_TRUE(names.isEmpty());
    tree.makeFolder("\\WDORVAGYO\\KASIDASI\\S19\\sub");
    EXPECT_EQ(ListFolderFiles("\\WDORVAGYO\\KASIDASI\\S19", names), 0);
    tree.writeCp932("\\WDORVAGYO\\KASIDASI\\S19\\1007190002", {"0,1"});
    tree.writeCp932("\\WDORVAGYO\\KASIDASI\\S19\\1007190001", {"0,1"});
    tree.writeCp932("\\WDORVAGYO\\KASIDASI\\S19\\.1007190003.x.tmp", {"0,1"}); // left by a crash
    EXPECT_EQ(ListFolderFiles("\\wdorvagyo\\kasidasi\\s19", names), 2);
    EXPECT_EQ(names, QStringList({"1007190001", "1007190002"}));
}
