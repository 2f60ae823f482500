/*
 * Checks how patron IDs are built and taken apart, and how the "key,value" lines of a patron file
 * become a row of the list and are written back. Parsing goes line by line, so the order of the
 * lines can change the result, and besides the row it can set two switches on the list itself. The
 * parser tests pass lines in directly, while the round-trip tests at the end go through real files
 * in a temporary tree. Values are cleaned before they become lines, because a stray comma or line
 * break would otherwise start a new field or key.
 */
#include "patrons/patron_file.h"
#include "patrons/patron_list.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace patrons;

namespace {

PatronContext school123()
{
    PatronContext c;
    c.schoolNumber = 123;
    c.highestGrade = 6;
    c.classes = 4;
    c.seats = 35;
    return c;
}

// Parses one file into a fresh list and returns its row.
QStringList parsedRow(const QStringList& lines, ParseOptions options = {}, ParsedPatron* result = nullptr)
{
    // The search for a free row starts at row 0 of an empty list, so a filled patron lands in row
    // 0. A hidden one leaves the returned row blank.
    PatronList list;
    const ParsedPatron r = ParsePatronFile(list, lines, 0, options);
    if (result) *result = r;
    QStringList row;
    for (int c = 0; c < PatronListColumns; ++c)
        row << list.cell(0, c);
    return row;
}

} // namespace

// An ID is ten digits: one for the kind, three for the school, two for the year text and four for
// the serial. Pupil 7 of school 123 in year "19" is 1 + 123 + 19 + 0007.
TEST(PatronId, MadeForEachKind)
{
    PatronContext c = school123();
    EXPECT_EQ(MakeStandardPatronId(PatronKind::Pupil, 7, c, "19"), "1123190007");
    EXPECT_EQ(MakeStandardPatronId(PatronKind::Staff, 7, c, "00"), "2123000007");
    EXPECT_EQ(MakeStandardPatronId(PatronKind::General, 12, c, "00"), "3123000012");
    EXPECT_EQ(MakeStandardPatronId(PatronKind::Pupil, 12345, c, "19"), "1123192345"); // last four digits
    // A short school number is padded with zeros to three digits, which keeps the ID length fixed.
    c.schoolNumber = 7;
    EXPECT_EQ(c.schoolNumberText(), "007");
    EXPECT_EQ(c.idPrefix(PatronKind::Staff), "2007");
    EXPECT_EQ(patronKindOf(0), PatronKind::Pupil);
    EXPECT_EQ(patronKindOf(3), PatronKind::General);
}

TEST(PatronId, SerialAfterIdByBarcodeMode)
{
    // Mode 0 adds one to the last four digits: 0012 gives 13, while 0000 or a non-digit gives 0.
    // Mode 1 counts from the fourth to seventh digits (3190 gives 3191) and mode 2 from the fourth
    // to sixth (319 gives 320). The other modes tried give 0.
    struct Case
    {
        int mode;
        const char* id;
        int serial;
    } cases[] = {
        {0, "1123190012", 13},   {0, "1123190000", 0},   {0, "11231900ab", 0}, {0, "", 0},
        {1, "1123190012", 3191}, {2, "1123190012", 320}, {3, "1123190012", 0}, {9, "1123190012", 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(SerialAfterId(k.mode, QString::fromLatin1(k.id)), k.serial) << k.mode << " " << k.id;
    EXPECT_EQ(CheckPatronIdLength("1123190012", 10), 0);
    EXPECT_EQ(CheckPatronIdLength("112319001", 10), -1);
}

TEST(PatronId, CutIntoFolderAndPathOnlyWhenStandard)
{
    // The first digit picks the folder letter S, T or E, and the fifth and sixth digits complete
    // the folder name.
    EXPECT_EQ(patronFilePathOfId("1123190012"), "\\WDORVAGYO\\KASIDASI\\S19\\1123190012");
    EXPECT_EQ(patronFilePathOfId("2123000003"), "\\WDORVAGYO\\KASIDASI\\T00\\2123000003");
    EXPECT_EQ(patronFilePathOfId("3123000003"), "\\WDORVAGYO\\KASIDASI\\E00\\3123000003");
    // This variant uses an S folder whatever the first digit says, so a staff ID ends up under S00
    // here and under T00 above.
    EXPECT_EQ(pupilFilePath("2123000003"), "\\WDORVAGYO\\KASIDASI\\S00\\2123000003");
    // Full-width digits, separators, relative paths and wrong lengths must all give an empty path,
    // since the ID becomes part of a file name.
    for (const QString& bad :
         {QString("11231900a2"), QString("..\\..\\LVI"), QString("112319001"), QString("11231900121"),
          QString("１１２３１９００１２"), QString("1123/90012"), QString()}) {
        EXPECT_FALSE(isStandardPatronId(bad)) << bad.toStdString();
        EXPECT_TRUE(patronFilePathOfId(bad).isEmpty());
        EXPECT_TRUE(pupilFilePath(bad).isEmpty());
    }
}

TEST(PatronFileText, NameBlanksAndCleanValues)
{
    // The first half-width blank turns into a full-width one and later ones are dropped, so a name
    // keeps a single division.
    EXPECT_EQ(NormalizeNameSpaces("山田 太郎 次"), "山田　太郎次");
    EXPECT_EQ(NormalizeNameSpaces("山田　太郎"), "山田　太郎");
    EXPECT_EQ(RemoveHalfWidthBlanks(" a b "), "ab");
    // Commas and quotes become full-width, while line breaks and tabs are removed, so the value
    // stays one field on one line.
    EXPECT_EQ(cleanKeyValue("東京都 港区1-2,3号\r\n\"x\"\t"), "東京都　港区1-2，3号＂x＂");
    EXPECT_EQ(cleanNameValue("John Smith,Jr"), "John　Smith，Jr");
    EXPECT_EQ(cleanNameValue("高橋 美咲／たかはし みさき"), "高橋　美咲／たかはしみさき");
}

TEST(ParsePatronFile, EveryKeyWithDuplicateMissingAndShortLines)
{
    const QStringList lines = {
        "0,1",
        "1,1123190012",
        "2,0",
        "3,1",
        "4,2",
        "4,3", // a later line of a key wins
        "5,2:ひまわり組",
        "6,15",
        "7,山田 太郎",
        "8,住所",
        "9,090",
        "10,山田　太郎",
        "11,1,7",
        "12,2",
        "21,3,9",
        "21,4,10", // later history line of a grade replaces it
        "23,9,9",
        "81",
        "6",     // unknown key, short lines
        "x,abc", // key 0 by C conversion: the state text becomes "abc"
    };
    ParseOptions o;
    o.expectedGrade = 3;
    const QStringList row = parsedRow(lines, o);
    EXPECT_EQ(row[ColNumber], "1");
    EXPECT_EQ(row[ColId], "1123190012");
    EXPECT_EQ(row[ColName], "山田太郎"); // half-width blanks are removed before splitting
    EXPECT_EQ(row[ColGrade], "3");
    EXPECT_EQ(row[ColClass], "2:ひまわり組");
    EXPECT_EQ(row[ColSeat], "15");
    EXPECT_EQ(row[ColState], "　"); // grade 3, state "1" read before the key-4 line
    EXPECT_EQ(row[ColContact], "090");
    EXPECT_EQ(row[ColNameCopy], "山田太郎");
    EXPECT_EQ(row[ColEnteredName], "山田　太郎");
    EXPECT_EQ(row[ColAccount], "");
    // History columns fill one after another rather than by grade: key 21 is grade 11 but takes
    // the third column. Key 23 would be grade 13 and is left out, so the next column stays empty.
    EXPECT_EQ(row[16], "1年1組7席");
    EXPECT_EQ(row[17], "2年2組0席"); // a history line with two fields gives seat 0
    EXPECT_EQ(row[18], "11年4組10席");
    EXPECT_EQ(row[19], "");

    // An account replaces the contact in column 7; a file without key 0 is listed as valid.
    const QStringList withAccount = parsedRow({"1,1123190013", "3,3", "9,090", "81,abc"});
    EXPECT_EQ(withAccount[ColContact], "abc");
    EXPECT_EQ(withAccount[ColAccount], "abc");
    EXPECT_EQ(withAccount[ColState], "");
}

TEST(ParsePatronFile, UpdateMarks)
{
    // The expected grade is 4 in each case. A pupil still in grade 3 is marked as not updated,
    // with a star and the grade choice enabled for state 1. State 2 with grade 4 already reached
    // gets the question mark and enables marking as done. Without a key-4 line there is no mark at
    // all.
    struct Case
    {
        const char* state;
        const char* grade;
        const char* mark;
        bool gradeChoice, markDone;
    } cases[] = {
        {"1", "3", "*未更新", true, false}, {"2", "3", "未更新", false, false},
        {"2", "4", "?未更新", false, true}, {"1", "4", "　", false, false},
        {"1", nullptr, "", false, false},
    };
    for (const Case& k : cases) {
        QStringList lines = {QStringLiteral("0,") + k.state, "1,1123190001", "3,1"};
        if (k.grade) lines << QStringLiteral("4,") + k.grade;
        // A fresh list for each case keeps the switches set by one case from showing up in the
        // next.
        PatronList list;
        ParseOptions o;
        o.expectedGrade = 4;
        ASSERT_EQ(ParsePatronFile(list, lines, 0, o), (ParsedPatron{RowFill::Filled, 1}));
        EXPECT_EQ(list.cell(0, ColState), QString::fromUtf8(k.mark))
            << k.state << "/" << (k.grade ? k.grade : "-");
        EXPECT_EQ(list.gradeChoiceEnabled, k.gradeChoice);
        EXPECT_EQ(list.markDoneEnabled, k.markDone);
    }
    // The mark uses the state read before the key-4 line.
    EXPECT_EQ(parsedRow({"1,1123190001", "3,1", "4,3", "0,2"}, ParseOptions{.expectedGrade = 4})[ColState],
              "　");
}

TEST(ParsePatronFile, DeletedPatronsAndRows)
{
    const QStringList deleted = {"0,0", "1,1123190002", "3,1", "4,2"};
    // The odd starting value 99 shows that the result is really overwritten. A filled result
    // carries the row counted from 1, a hidden one carries 0.
    ParsedPatron result{RowFill::Filled, 99};
    parsedRow(deleted, {}, &result);
    EXPECT_EQ(result, (ParsedPatron{RowFill::Hidden, 0}));
    ParseOptions shown;
    shown.showDeleted = true;
    const QStringList row = parsedRow(deleted, shown, &result);
    EXPECT_EQ(result, (ParsedPatron{RowFill::Filled, 1}));
    EXPECT_EQ(row[ColState], DeletedPatronText);

    // The calls below share this list, so each result depends on the rows filled before it.
    PatronList list;
    // A pupil read up to its deletion still sets the panel's switch, as the lines were read.
    EXPECT_EQ(ParsePatronFile(list, {"0,1", "3,1", "4,3", "0,0"}, 0, ParseOptions{.expectedGrade = 4}),
              (ParsedPatron{RowFill::Hidden, 0}));
    EXPECT_TRUE(list.gradeChoiceEnabled);
    EXPECT_TRUE(list.rowFree(0));
    EXPECT_EQ(ParsePatronFile(list, {"1,1123190001"}, 0, {}), (ParsedPatron{RowFill::Filled, 1}));
    // the first free row from the start
    EXPECT_EQ(ParsePatronFile(list, {"1,1123190003"}, 0, {}), (ParsedPatron{RowFill::Filled, 2}));
    // The search begins at the given row index, not at the first gap: index 5 is free, so the
    // result is row number 6.
    EXPECT_EQ(ParsePatronFile(list, {"1,1123190004"}, 5, {}), (ParsedPatron{RowFill::Filled, 6}));
    // With an ID in each row up to the limit there is no free row, and the parser must not write
    // into the row past the limit.
    for (int r = 0; r < PatronRowLimit; ++r)
        list.setCell(r, ColId, "x");
    EXPECT_EQ(ParsePatronFile(list, {"1,1123190005"}, 0, {}), (ParsedPatron{RowFill::ListFull, 0}));
    EXPECT_EQ(list.cell(PatronRowLimit, ColId), "");
}

TEST(ParsePatronFile, StaffAffiliationFromTheSubjectList)
{
    ParseOptions o;
    // The key-4 number is looked up by the number before the colon: 3 finds "3:算数", and 99 finds
    // nothing and leaves the cell empty.
    o.subjects = {"0:教科不明（未設定）", "1:国語", "2:社会", "3:算数"};
    EXPECT_EQ(parsedRow({"0,1", "1,2123000001", "3,2", "4,3"}, o)[ColGrade], "3:算数");
    EXPECT_EQ(parsedRow({"0,1", "1,2123000001", "3,2", "4,99"}, o)[ColGrade], "");
    // For staff the state column shows the key-8 text instead of an update mark.
    EXPECT_EQ(parsedRow({"0,1", "1,2123000001", "3,2", "8,x", "11,0"}, o)[ColState], "x");
    EXPECT_EQ(parsedRow({"0,1", "1,2123000001", "3,2", "11,0"}, o)[16], ""); // no history for staff
}

TEST(PatronFileLines, NewFilesInTheEntryOrder)
{
    NewPatron pupil{.kind = PatronKind::Pupil,
                    .id = "1123190001",
                    .grade = "2",
                    .classText = "3",
                    .seat = "15",
                    .name = "山田　太郎",
                    .enteredName = "山田　太郎"};
    EXPECT_EQ(newPatronFileLines(pupil), QStringList({"0,1", "1,1123190001", "2,0", "3,1", "4,2", "5,3",
                                                      "6,15", "7,山田　太郎", "10,山田　太郎", "12,3,15"}));
    // A grade outside 1..12 gets no history line: it would meet key 10 or 81.
    for (const char* g : {"", "0", "71", "13"}) {
        pupil.grade = QString::fromLatin1(g);
        const QStringList lines = newPatronFileLines(pupil);
        // Nine lines are the ten of the pupil above without the history line. Grade 71, for
        // instance, would give 10 + 71 = 81, the account key.
        EXPECT_EQ(lines.size(), 9) << g;
        EXPECT_EQ(lines.last(), "10,山田　太郎");
    }
    NewPatron staff{.kind = PatronKind::Staff,
                    .id = "2123000001",
                    .affiliation = "3:算数",
                    .name = "佐藤 一郎",
                    .enteredName = "佐藤 一郎"};
    EXPECT_EQ(newPatronFileLines(staff),
              QStringList({"0,1", "1,2123000001", "2,0", "3,2", "4,3:算数", "7,佐藤　一郎", "10,佐藤　一郎",
                           "11,0", "12,0", "13,0,0,0,0,0", "14,0,0,0,0,0,0,0,0,0,0,0"}));
    NewPatron general{.kind = PatronKind::General, .id = "3123000001"};
    general.name = general.enteredName = "鈴木　花子";
    general.address = "市内";
    general.contact = "0120";
    const QStringList g = newPatronFileLines(general);
    EXPECT_EQ(g.mid(3, 5), QStringList({"3,3", "7,鈴木　花子", "8,市内", "9,0120", "10,鈴木　花子"}));
}

TEST(PatronFileLines, KeyLineRewrittenInPlace)
{
    QStringList lines = {"0,1", "1,1123190001", "77,kept", "5", "7,old", "7,second"};
    setPatronKeyLine(lines, KeyName, "新");
    setPatronKeyLine(lines, KeyClass, "2");
    setPatronKeyLine(lines, KeyAddress, "本町 1,2\n0,0");
    // Only the first key-7 line is replaced. The bare "5" has no comma and is not taken as the
    // class line, so "5,2" is appended.
    EXPECT_EQ(lines, QStringList({"0,1", "1,1123190001", "77,kept", "5", "7,新", "7,second", "5,2",
                                  "8,本町　1，20，0"}));
}

TEST(PatronFileRoundTrip, WrittenFileReadsBackTheSameValues)
{
    testsupport::TempTree tree;
    NewPatron p{.kind = PatronKind::General, .id = "3123000004"};
    p.name = "高橋　美咲／たかはし　みさき";
    p.enteredName = "髙橋 美咲";
    // The part after the line break looks like a key-0 line with state 0, which would mark the
    // patron as deleted if it reached the file as a line of its own.
    p.address = "さくら市 本町1-2,3号\r\n0,0";
    p.contact = "\"090\", 夜";
    const QString path = patronFilePathOfId(p.id);
    tree.makeFolder("\\WDORVAGYO\\KASIDASI\\E00");
    ASSERT_EQ(writePatronFile(path, newPatronFileLines(p)), PatronWrite::Written);

    // CP932 with CR LF after every line, the last one too.
    const QByteArray bytes = tree.readBytes(path);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes, testsupport::iconvCp932(platform::joinLines(newPatronFileLines(p))));

    QStringList lines;
    ASSERT_EQ(readPatronFile(path, lines), PatronFileRead::Read);
    const QStringList row = parsedRow(lines);
    EXPECT_EQ(row[ColName], "高橋　美咲／たかはし　みさき"); // the reading keeps its full-width blank
    EXPECT_EQ(row[ColEnteredName], "髙橋　美咲");
    EXPECT_EQ(row[ColState], "さくら市　本町1-2，3号0，0"); // one line, no new key line
    EXPECT_EQ(row[ColContact], "＂090＂，　夜");
    EXPECT_EQ(lines.size(), newPatronFileLines(p).size());
    // What is read back, written again, reads back the same.
    p.name = row[ColName];
    p.address = row[ColState];
    // Cleaning must leave already cleaned text alone, or each save would change the file a little
    // more.
    EXPECT_EQ(newPatronFileLines(p), lines);
}

TEST(PatronFileRoundTrip, MissingAndBadFiles)
{
    testsupport::TempTree tree;
    // The old content shows that a failed read empties the caller's list rather than leaving
    // another patron's lines in it.
    QStringList lines{"stale"};
    EXPECT_EQ(readPatronFile("\\WDORVAGYO\\KASIDASI\\S19\\1123190001", lines), PatronFileRead::Missing);
    EXPECT_TRUE(lines.isEmpty());
    tree.makeFolder("\\WDORVAGYO\\KASIDASI\\S19\\1123190002");
    EXPECT_EQ(readPatronFile("\\WDORVAGYO\\KASIDASI\\S19\\1123190002", lines),
              PatronFileRead::Missing); // a folder
    // Paths that climb out with ".." are refused: reading reports the file as missing, and writing
    // gives NotRead.
    EXPECT_EQ(readPatronFile("\\..\\..\\etc\\passwd", lines), PatronFileRead::Missing);
    EXPECT_EQ(writePatronFile("\\..\\outside", {"0,1"}), PatronWrite::NotRead);
    // Bytes that are not CP932 are read, not refused.
    tree.writeBytes("\\WDORVAGYO\\KASIDASI\\S19\\1123190003",
                    QByteArray("0,1\r\n1,1123190003\r\n7,\x81\xff\xa0\xfd\r\n"));
    ASSERT_EQ(readPatronFile("\\WDORVAGYO\\KASIDASI\\S19\\1123190003", lines), PatronFileRead::Read);
    // The damaged name does not stop the other lines from being parsed, so the patron is still
    // listed under the right ID.
    EXPECT_EQ(parsedRow(lines)[ColId], "1123190003");
}
