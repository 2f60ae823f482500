// The import files of the sample tree, run through the registration, the version-3.2 import and
// the update of pupils as the dialogs run them.
#include "foundation/settings/school_settings.h"
#include "patrons/file_registration.h"
#include "patrons/import_lines.h"
#include "patrons/pupil_update.h"
#include "patrons/v32_import.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/patrons/registration_fixture.h"
#include "tools/sampletree/sample_tree.h"

using namespace patrons;

namespace {

const QString S19 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\");

// Lays the sample tree's settings, patrons and import files into the fixture's temporary tree,
// then loads the session lists from it. The expected IDs and names below therefore depend on the
// sample data, not on the lists the fixture filled in.
class SampleImportTest : public testsupport::ImportTest
{
protected:
    SampleImportTest()
    {
        sampletree::Options o;
        o.root = tree.root();
        sampletree::TreeWriter writer(o);
        // The files must be there before the loads below read them; && stops at the first part
        // that cannot be written.
        EXPECT_TRUE(sampletree::writeSettings(writer) && sampletree::writePatrons(writer) &&
                    sampletree::writePatronImports(writer));
        foundation::session().profile.classList = foundation::ClassListKind::BelowTwentyOne;
        // Replaces the fixture's class names: records below hold "1:さくら" from the tree's file, not
        // the fixture's "1:さくら組". The subjects likewise gain number 9, which the fixture does not
        // have.
        foundation::LoadClassNames();
        foundation::LoadSubjects();
        EXPECT_TRUE(dictionary.load());
        context.schoolNumber = 7;
    }
    // Reads an import file and cleans its lines before any column is looked at; the tests index
    // and compare the cleaned lines, heading included.
    QStringList cleaned(const QString& path) const
    {
        QStringList lines = tree.readCp932(path);
        CleanImportLines(lines);
        return lines;
    }

    // School 7 becomes the digits 007 of every ID here: 1007190026 is kind 1, school 007, year 19
    // and number 0026.
    PatronContext context;
};

} // namespace

TEST_F(SampleImportTest, ClassAndStaffListsRegister)
{
    // The sample's last pupil of year 19 is 0025, so registration goes on with 0026.
    const LastPatronNumber last = FindLastPatronNumber(RegistrationKind::Pupil, "19", context);
    EXPECT_EQ(last.shownId, "1007190025");
    RegistrationRequest r;
    r.yearText = "2019";
    r.startNumber = last.startNumber;
    r.startLine = 1;
    r.endLine = 6;
    // Columns count from 1, in the order grade, class, seat and name of the class list.
    r.mapping[ItemGrade] = 1;
    r.mapping[ItemClass] = 2;
    r.mapping[ItemSeat] = 3;
    r.mapping[ItemName] = 4;
    const RegistrationSettings settings{context, &dictionary};
    RegistrationResult result = RegisterPatronsFromFile(cleaned("E:\\名簿\\1年1組.csv"), r, settings);
    EXPECT_EQ(result.resultLog, QStringList({"成功：1007190026", "成功：1007190027", "成功：1007190028",
                                             "成功：1007190029", "成功：1007190030", "成功：1007190031"}));
    // Comparing bytes also pins the order of the record lines, the CP932 encoding and the CR LF
    // after the last line.
    EXPECT_EQ(tree.readBytes(S19 + "1007190026"),
              cp932Lines({"0,1", "1,1007190026", "2,0", "3,1", "4,1", "5,1:さくら", "6,1", "10,青山　翔太",
                          "7,青山　翔太／あおやま　しょうた", "11,1,1"}));
    // Half-width blanks of a line are removed before it is split.
    EXPECT_EQ(tree.readCp932(S19 + "1007190028").mid(7, 2),
              QStringList({"10,上田大輝", "7,上田大輝／うえだだいき"}));

    const QStringList staff = cleaned("E:\\名簿\\職員名簿.csv");
    EXPECT_EQ(staff, QStringList({"番号,教科,氏名", "1,3,佐藤　　明", "2,1,鈴木一", "4,9,高野　真理子　"}));
    // A fresh request drops the pupil columns; class and seat would otherwise still point into the
    // staff list.
    r = {};
    r.kind = RegistrationKind::Staff;
    // Staff have no entrance year: their IDs carry "00" and their files lie in T00.
    r.startNumber = FindLastPatronNumber(RegistrationKind::Staff, "00", context).startNumber;
    r.startLine = 1;
    r.endLine = 3;
    // For staff the grade item takes the subject column. Subject 9 is stored as "4,9，外国語", its
    // name looked up and joined with a full-width comma.
    r.mapping[ItemGrade] = 2;
    r.mapping[ItemName] = 3;
    result = RegisterPatronsFromFile(staff, r, settings);
    EXPECT_EQ(result.resultLog, QStringList({"成功：2007000009", "成功：2007000010", "成功：2007000011"}));
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\KASIDASI\\T00\\2007000011"),
              QStringList(
                  {"0,1", "1,2007000011", "2,0", "3,2", "4,9，外国語", "10,高野　真理子", "7,高野　真理子"}));
}

TEST_F(SampleImportTest, NameFilesOfThePreviousVersionConvert)
{
    const QString path = tree.host("E:\\DORVAGYO\\貸出\\名前.11");
    QString year;
    V32Kind kind = V32Kind::None;
    // The year and kind read from the extension steer the conversion and the choice of folder:
    // ".11" gives pupils of year 11, written to S11.
    ASSERT_EQ(V32YearOfFileName(path, year, kind), 0);
    QList<V32ImportLine> lines;
    ASSERT_EQ(ConvertV32NameFile(path, kind, year, context, lines), V32Conversion::Converted);
    QStringList texts;
    for (const V32ImportLine& l : lines)
        texts << l.text();
    // text() shows a record on one line with "_" for the comma of each item. The jump from 0002 to
    // 0004 shows that a record left out still uses up its number.
    EXPECT_EQ(texts, QStringList({"1007110001,0_1,1_1007110001,2_0,3_1,4_6,5_1,6_1,7_森　　一郎",
                                  "1007110002,0_1,1_1007110002,2_0,3_1,4_6,5_1,6_2,7_林　花子",
                                  "1007110004,0_1,1_1007110004,2_0,3_1,4_6,5_2,6_4,7_竹内　ゆうき"}));
    QStringList written;
    EXPECT_EQ(WriteV32ImportLines(lines, kind, year, written), 3);
    // On disk the items have their commas back, one item to a line.
    EXPECT_EQ(tree.readBytes("\\WDORVAGYO\\KASIDASI\\S11\\1007110002"),
              cp932Lines({"0,1", "1,1007110002", "2,0", "3,1", "4,6", "5,1", "6,2", "7,林　花子"}));

    const QString staff = tree.host("E:\\DORVAGYO\\貸出\\名前.88");
    ASSERT_EQ(V32YearOfFileName(staff, year, kind), 0);
    // The list still holds the three pupils here; a size of 2 afterwards shows that a conversion
    // replaces its content instead of adding to it.
    ASSERT_EQ(ConvertV32NameFile(staff, kind, year, context, lines), V32Conversion::Converted);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].text(), "2007000003,0_1,1_2007000003,2_0,3_2,4_5,7_音楽　担当");
}

TEST_F(SampleImportTest, UpdateFileRunsByIdAndByName)
{
    const QStringList lines = cleaned("E:\\名簿\\進級.csv");
    // A heading and 24 pupils, so the number n in the results is also the index into this list.
    ASSERT_EQ(lines.size(), 25);
    PupilUpdateRequest r;
    r.startLine = 1;
    r.endLine = 24;
    // The file's columns are ID, name, grade, class and seat; they are the numbers 1 to 5 here,
    // and 0 stands where the file has no column.
    r.mapping = {{0, 1, 2, 0, 3, 4, 5}};
    r.variantMode = true;
    r.variants = &dictionary;
    // The office wrote this pupil's name in the variant characters it was entered with.
    ASSERT_EQ(lines[2], "1007190002,渡邊　結衣,2,3,2");
    // Item 7 has the name in standard characters, item 10 as the office wrote it. Grade 2, class 3
    // and seat 2 show in items 4 to 6, and class and seat again in "12,3,2".
    const QByteArray watanabe =
        cp932Lines({"0,1", "1,1007190002", "2,0", "3,1", "4,2", "5,3:あさがお", "6,2",
                    "7,渡辺　結衣／わたなべ　ゆい", "10,渡邊　結衣", "11,1,2", "12,3,2"});

    // By ID: the lines without an ID are refused, the pupil who left is not found.
    const QByteArray before = tree.readBytes(S19 + "1007190002");
    PupilUpdateResult result = RunPupilUpdate(lines, r);
    QStringList expected;
    for (int i = 1; i <= 24; ++i) {
        if (i == 5)
            expected << "ユーザーファイル不在！ id=1007190005"
                     << "更新失敗！ n=5";
        else if ((i % 2 == 0 && i <= 20) || i == 23)
            expected << QStringLiteral("更新成功　 n=%1").arg(i);
        else
            expected << QStringLiteral("不正ID！ n=%1").arg(i);
    }
    EXPECT_EQ(result.run.resultList, expected) << result.run.resultList.join("|").toStdString();
    EXPECT_EQ(result.run.updated, 11);
    EXPECT_EQ(tree.readBytes(S19 + "1007190002"), watanabe)
        << tree.readCp932(S19 + "1007190002").join("|").toStdString();

    // By name, from the same files as before: same-name pupils are reported, the variant
    // character is matched by its standard form.
    tree.writeBytes(S19 + "1007190002", before);
    // A folder name switches the search from the ID to the name, so lines without an ID can now
    // succeed.
    r.folderName = "S19";
    result = RunPupilUpdate(lines, r);
    expected = QStringList({"氏名該当複数！ n=6", "氏名該当複数！ n=22"}); // two pupils named 松本　美咲
    for (int i = 1; i <= 24; ++i)
        expected << (i == 5 || i == 8 || i == 23 ? QStringLiteral("更新失敗！ n=%1")
                                                 : QStringLiteral("更新成功　 n=%1"))
                        .arg(i);
    EXPECT_EQ(result.run.resultList, expected) << result.run.resultList.join("|").toStdString();
    EXPECT_EQ(result.run.updated, 21);
    // One entry for each line run, the three that failed included.
    EXPECT_EQ(result.run.runFiles.size(), 24);
    EXPECT_EQ(tree.readBytes(S19 + "1007190002"), watanabe)
        << tree.readCp932(S19 + "1007190002").join("|").toStdString();
    // Entries 4 to 6 of the record are the items for grade, class and seat.
    EXPECT_EQ(tree.readCp932(S19 + "1007190023").mid(4, 3), QStringList({"4,2", "5,4:すみれ", "6,22"}));
}
