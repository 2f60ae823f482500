/*
 * Checks how edited entry values are merged into a patron file's existing lines, how the patron
 * list closes a gap, and how its rows become report text. A patron file is a list of "key,value"
 * lines, and the tests pass such lists in and compare the whole result, so a lost, extra or moved
 * line fails as well as a wrong value. The list tests fill a list in memory by row and column.
 * Apart from the report call that is turned away with NoFolder, nothing here names a file.
 */
#include "patrons/patron_entry.h"

#include <gtest/gtest.h>

using namespace patrons;

namespace {

// Leaves the kind unset: the tests below rely on its default being treated as a pupil. Name and
// entered name are equal, so keys 7 and 10 get the same text.
EntryValues pupil(const char* grade, const char* classText, const char* seat)
{
    EntryValues v;
    v.grade = QString::fromUtf8(grade);
    v.classText = QString::fromUtf8(classText);
    v.seat = QString::fromUtf8(seat);
    v.name = QStringLiteral("見本　花子");
    v.enteredName = QStringLiteral("見本　花子");
    return v;
}

} // namespace

TEST(UpdatedPatronLines, PupilLinesReplacedMissingOnesAppended)
{
    // No key 5 and no history line of grade 2: both appended, key 5 first; unknown keys stay.
    const QStringList lines{"0,1", "1,1007190001", "4,1", "6,1", "7,旧姓　花子", "", "12", "81,acc", "4,9"};
    // The history key is 10 plus the grade, so grade 2 writes key 12, with class number 3 cut from
    // "3:あさがお組" and seat 15. The bare "12" has no comma and does not count as that line, so a new
    // one is appended. Both key-4 lines are rewritten, unlike a second history line.
    EXPECT_EQ(updatedPatronLines(lines, pupil("2", "3:あさがお組", "15")),
              QStringList({"0,1", "1,1007190001", "4,2", "6,15", "7,見本　花子", "", "12", "81,acc", "4,2",
                           "5,3:あさがお組", "10,見本　花子", "12,3,15"}));
    // Only the first history line of the grade is the grade's; a second one stays.
    EXPECT_EQ(updatedPatronLines({"12,1,1", "12,9,9", "5,1"}, pupil("2", "4", "7")),
              QStringList({"12,4,7", "12,9,9", "5,4", "4,2", "6,7", "7,見本　花子", "10,見本　花子"}));
}

TEST(UpdatedPatronLines, StaffAndGeneralReplaceOnlyTheirKeys)
{
    EntryValues staff;
    staff.kind = PatronKind::Staff;
    staff.affiliation = QStringLiteral("2,社会");
    staff.name = QStringLiteral("山田 先生");
    staff.enteredName = QStringLiteral("山田 先生");
    // The comma inside the affiliation becomes full-width, which keeps the value in one field. Key
    // 10 has no line here and none is added, although an entered name is set.
    EXPECT_EQ(updatedPatronLines({"0,1", "4,1", "7,x", "11,0"}, staff),
              QStringList({"0,1", "4,2，社会", "7,山田　先生", "11,0"}));
    EntryValues general;
    general.kind = PatronKind::General;
    general.name = QStringLiteral("鈴木");
    general.address = QStringLiteral("市,町\n9,x");
    general.contact = QStringLiteral("012");
    general.enteredName = QStringLiteral("鈴木");
    // Dropping the line feed and widening the commas keeps "9,x" inside the address; otherwise it
    // would read as a contact line. The contact "012" is not written because the file has no key-9
    // line.
    EXPECT_EQ(updatedPatronLines({"0,1", "8,old", "10,old", "12,0"}, general),
              QStringList({"0,1", "8,市，町9，x", "10,鈴木", "12,0"}));
}

TEST(CompactPatronRows, RowsMoveUpWithAllCellsAndAreNumberedAgain)
{
    PatronList list;
    for (int r = 0; r < 10; ++r) {
        list.setCell(r, ColNumber, QString::number(r + 1));
        list.setCell(r, ColId, QStringLiteral("id%1").arg(r));
        list.setCell(r, ColFirstHistory, QStringLiteral("h%1").arg(r));
    }
    // Every cell of row 3 is emptied, its number too, so id4 to id9 each move up one row and the
    // last row is left blank.
    for (int c = 0; c < PatronListColumns; ++c)
        list.setCell(3, c, QString());
    CompactPatronRows(list);
    EXPECT_EQ(list.cell(3, ColId), "id4");
    EXPECT_EQ(list.cell(8, ColFirstHistory), "h9");
    EXPECT_EQ(list.cell(8, ColNumber), "9");
    EXPECT_TRUE(list.cell(9, ColId).isEmpty());
    EXPECT_TRUE(list.cell(9, ColFirstHistory).isEmpty());
    EXPECT_TRUE(list.cell(9, ColNumber).isEmpty());
}

TEST(ListOutput, NameAndClassOptions)
{
    // The full-width slash divides the name from its reading. A name without one comes back whole
    // for each option, even when the reading is asked for.
    const QString name = QStringLiteral("見本　花子／ミホン　ハナコ");
    EXPECT_EQ(NameForOutput(name, NameOutput::Kanji), "見本　花子");
    EXPECT_EQ(NameForOutput(name, NameOutput::Reading), "ミホン　ハナコ");
    EXPECT_EQ(NameForOutput(name, NameOutput::Both), name);
    for (NameOutput o : {NameOutput::Kanji, NameOutput::Reading, NameOutput::Both})
        EXPECT_EQ(NameForOutput(QStringLiteral("見本　花子"), o), "見本　花子");
    EXPECT_EQ(ClassForOutput("3:あさがお組", ClassOutput::Name), "あさがお組");
    EXPECT_EQ(ClassForOutput("3:あさがお組", ClassOutput::Number), "3");
    EXPECT_EQ(ClassForOutput("3:あさがお組", ClassOutput::Both), "3:あさがお組");
    for (ClassOutput o : {ClassOutput::Name, ClassOutput::Number, ClassOutput::Both})
        EXPECT_EQ(ClassForOutput("3", o), "3");
}

TEST(ListOutput, TitleAndHeaderByFolderAndNoFolder)
{
    PatronList list;
    list.setCell(0, ColNumber, "1");
    list.setCell(0, ColId, "2007000001");
    list.setCell(0, ColName, "山田　先生");
    list.setCell(0, ColGrade, "3:算数");
    ListOutput o;
    o.folderName = "T00";
    o.kind = 2;
    o.startDate = "2019/8/28";
    EXPECT_EQ(patronListReportLines(list, 2, o),
              QStringList({"0,1,2,2019/8/28", "職員の一覧,T00,3", "番号,ID,氏名,所属",
                           "1,2007000001,山田　先生,3:算数"}));
    o.folderName = "E00";
    o.kind = 3;
    // An empty list still gives the title and heading lines, just with no rows after them.
    EXPECT_EQ(patronListReportLines(PatronList(), 4, o),
              QStringList({"1,1,3,2019/8/28", "一般利用者の一覧,E00,2", "番号,ID,氏名,住所,連絡先"}));
    o.folderName = "";
    EXPECT_EQ(WritePatronListReport(list, 0, "/nonexistent/x.csv", o), ListReport::NoFolder);
}

// A value the save leaves as the list read it (half-width blanks removed, field 1) keeps its line.
TEST(UpdatedPatronLines, ValuesLeftAsReadKeepTheirLines)
{
    EntryValues general;
    general.kind = PatronKind::General;
    general.name = general.enteredName = QStringLiteral("鈴木一般");
    general.address = QStringLiteral("東京都港区");
    general.contact = QStringLiteral("03");
    EXPECT_EQ(updatedPatronLines({"7,鈴木 一般", "8,東京都港区,1-2-3", "9,\"03\"", "10,鈴木一般"}, general),
              QStringList({"7,鈴木 一般", "8,東京都港区,1-2-3", "9,\"03\"", "10,鈴木一般"}));
    // Once the address differs from the first field as read, the whole line is replaced, so the
    // old extra field ",1-2-3" goes too.
    general.address = QStringLiteral("東京都港区1-2-3");
    EXPECT_EQ(updatedPatronLines({"8,東京都港区,1-2-3"}, general), QStringList{"8,東京都港区1-2-3"});
    // Pupils: an unchanged class keeps its line; the history line is written as always.
    EXPECT_EQ(updatedPatronLines({"4,2", "5,3 ,x", "6,15", "7,見本　花子", "10,見本　花子", "12,3,15,x"},
                                 pupil("2", "3", "15")),
              QStringList({"4,2", "5,3 ,x", "6,15", "7,見本　花子", "10,見本　花子", "12,3,15"}));
}
