/*
 * Covers what the lending window needs before it can work: its folders and file stems, the choices
 * of its patron and material filters, the range of blocks to scan, and the way class names are
 * shown. Most tests write a settings file into the temporary tree, call the loader and compare the
 * result, including the fallback for a missing or odd file. School settings go through the shared
 * session, so they must be read before the patron groups are built from it.
 */
#include "lending/class_display.h"
#include "lending/environment.h"
#include "lending/loan_list.h"

#include "foundation/settings/school_settings.h"
#include "holdings/ebase_file.h"
#include "platform/files.h"
#include "programs/lv41tien/profile.h"
#include "tests/lending/fixture.h"

using namespace lending;

namespace {

class LendingEnvironmentTest : public lendingfixture::LendingTest
{
};

TEST_F(LendingEnvironmentTest, FoldersAndStemsAreMadeAtStart)
{
    LendingContext c;
    c.dates = lendingDatesFor(QDate(2019, 12, 24));
    PrepareLendingFolders(c);
    for (const char* folder :
         {"C:\\LV41LENV\\LVZ", "C:\\LV4FPTMP", "C:\\LV41TMP", "\\WDORVAGYO\\KASIKIROKU_A",
          "\\WDORVAGYO\\KASIKIROKU_B", "\\WDORVAGYO\\KASIKIROKU41", "\\WDORVAGYO\\KASITOUKEI41"})
        EXPECT_TRUE(platform::folderExists(tree.host(QString::fromLatin1(folder)))) << folder;
    // The extension is the month without a leading zero: December gives ".12" and April ".4".
    EXPECT_EQ(c.historyLinePath(), QStringLiteral("\\WDORVAGYO\\KASIKIROKU_A\\kasikirokuA.12"));
    EXPECT_EQ(c.historyRecordPath(), QStringLiteral("\\WDORVAGYO\\KASIKIROKU_B\\kasikirokuB.12"));
    EXPECT_EQ(c.stateBlockStem, QStringLiteral("\\WDORVAGYO\\KASIKIROKU41\\Kbook_"));
    // The paths are put together on each call from stem and dates, so a new month needs no second
    // preparation of the folders.
    c.dates = lendingDatesFor(QDate(2020, 4, 1));
    EXPECT_EQ(c.historyLinePath(), QStringLiteral("\\WDORVAGYO\\KASIKIROKU_A\\kasikirokuA.4"));

    // A folder that cannot be made leaves its stem empty.
    ASSERT_TRUE(platform::removeTree(tree.host(QStringLiteral("\\WDORVAGYO\\KASIKIROKU_B"))));
    // A plain file under the folder's name keeps the folder from being made. The old folder has to
    // be removed first, as the earlier preparation created it.
    tree.writeBytes(QStringLiteral("\\WDORVAGYO\\KASIKIROKU_B"), "a file in the way");
    PrepareLendingFolders(c);
    EXPECT_EQ(c.historyRecordStem, QString());
    // With an empty stem the whole path is empty, not a bare ".4" that would name a file somewhere
    // else. The other stems are not affected.
    EXPECT_EQ(c.historyRecordPath(), QString());
    EXPECT_FALSE(c.historyLineStem.isEmpty());
}

TEST_F(LendingEnvironmentTest, PatronGroupItemsFollowTheSchoolsGrades)
{
    // Replaces the whole profile, including the log flags that the fixture had put there.
    foundation::session().profile = lv41tien::Profile();
    EXPECT_EQ(patronGroupItems(foundation::session().school.patronKinds),
              (QStringList{QStringLiteral("全利用者"), QStringLiteral("生徒")}));
    tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\school41.txt"),
                    {QStringLiteral("2,さくら小学校"), QStringLiteral("3,6")});
    ASSERT_EQ(foundation::ReadSchoolSettings(), foundation::SettingsRead::Read);
    const QStringList items = patronGroupItems(foundation::session().school.patronKinds);
    // Two general entries, six grades, then staff and others make ten. The grade entries begin
    // with four blanks, which are part of the text that the filter reads.
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items[2], QStringLiteral("    1年生"));
    EXPECT_EQ(items[7], QStringLiteral("    6年生"));
    EXPECT_EQ(items[8], QStringLiteral("職員"));
    EXPECT_EQ(items[9], QStringLiteral("一般"));
    EXPECT_EQ(foundation::session().school.name, QStringLiteral("さくら小学校"));

    // A grade becomes the base plus one minus the grade: with base 19, grade 1 gives 19, grade 6
    // gives 14 and grade 12 gives 8. Whole kinds give 1 to 3, and an unknown text gives 0, the
    // same as no filter.
    struct Case
    {
        const char* text;
        int position;
        int value;
    } cases[] = {{"全利用者", 0, 0},    {"生徒", 1, 1}, {"    1年生", 2, 19}, {"    6年生", 7, 14},
                 {"    12年生", 13, 8}, {"職員", 8, 2}, {"一般", 9, 3},       {"その他", 10, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PatronGroupFilterValue(QString::fromUtf8(c.text), c.position, 19), c.value) << c.text;
    const LendingDates d = lendingDatesFor(QDate(2019, 7, 3));
    // The way back, for dates in fiscal year 2019: 19 is grade 1 and 8 is grade 12. 20 would be a
    // grade below 1 and gives 0.
    EXPECT_EQ(gradeOfFilterValue(19, d), 1);
    EXPECT_EQ(gradeOfFilterValue(8, d), 12);
    EXPECT_EQ(gradeOfFilterValue(20, d), 0);
}

TEST_F(LendingEnvironmentTest, MaterialKindsFromTheCodeList)
{
    QStringList items;
    EXPECT_EQ(LoadMaterialKinds(items), MaterialKindsRead::NoFile);
    // The entry for all materials is there even without a file, and each load starts the list
    // afresh instead of adding to it.
    EXPECT_EQ(items, QStringList{QStringLiteral("全資料")});
    tree.writeBytes(QStringLiteral("\\WDORVAGYO\\LVI\\SIRYOU.csv"), QByteArray());
    EXPECT_EQ(LoadMaterialKinds(items), MaterialKindsRead::Empty);
    EXPECT_EQ(items, QStringList{QStringLiteral("全資料")});
    // The lower-case name has to reach the same list. A line without a comma is skipped, columns
    // after the second are dropped, and the code stays text, so "01" keeps its zero.
    tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\siryou.csv"),
                    {QStringLiteral("0,一般図書"), QStringLiteral("1"), QStringLiteral("01,絵本,extra")});
    EXPECT_EQ(LoadMaterialKinds(items), MaterialKindsRead::Read);
    EXPECT_EQ(items, (QStringList{QStringLiteral("全資料"), QStringLiteral("0:一般図書"),
                                  QStringLiteral("01:絵本")}));
}

TEST_F(LendingEnvironmentTest, CollectionLimitsFromTheBaseRecord)
{
    CollectionLimits limits;
    ReadCollectionLimits(limits);
    EXPECT_EQ(limits.lastNumber, 0);
    EXPECT_EQ(limits.lastBlock, 999);
    // Reading the limits creates a missing base record, filled with zeros. The limits still report
    // block 999 in that case, so the scan covers the full range.
    EXPECT_EQ(tree.readBytes(QStringLiteral("\\WDORVADAT\\Ebase41")), QByteArray(128, '\0'));

    struct Case
    {
        // The stored block is handed on unchanged; scanLastBlock alone corrects it. Values from 1
        // to 999 are taken, while 0, -2 and 4000 lead to a scan up to 999.
        int lastNumber, lastBlock, scanned;
    } cases[] = {{1500, 1, 1}, {0, 0, 999}, {7, -2, 999}, {999999, 999, 999}, {5, 4000, 999}};
    for (const Case& c : cases) {
        holdings::EbaseRecord base;
        base.lastRegistrationNumber = c.lastNumber;
        base.lastBiblioBlock = c.lastBlock;
        tree.writeBytes(QStringLiteral("\\WDORVADAT\\Ebase41"), base.encode());
        ReadCollectionLimits(limits);
        EXPECT_EQ(limits.lastNumber, c.lastNumber);
        EXPECT_EQ(limits.lastBlock, c.lastBlock);
        EXPECT_EQ(limits.scanLastBlock(), c.scanned) << c.lastBlock;
    }
}

TEST(ClassDisplayTest, ClassTextsNumbersAndNames)
{
    // The first colon separates number and name, so "2:a:b" gives "2" and "a:b". A value without a
    // colon is shown whole in each mode.
    struct Case
    {
        const char* value;
        const char* mode0;
        const char* mode1;
        const char* mode2;
    } cases[] = {{"3:さくら", "3:さくら", "さくら", "3"},
                 {"さくら", "さくら", "さくら", "さくら"},
                 {"3", "3", "3", "3"},
                 {"2:a:b", "2:a:b", "a:b", "2"}};
    for (const Case& c : cases) {
        const QString v = QString::fromUtf8(c.value);
        EXPECT_EQ(ClassDisplayText(v, 0), QString::fromUtf8(c.mode0));
        EXPECT_EQ(ClassDisplayText(v, 1), QString::fromUtf8(c.mode1));
        EXPECT_EQ(ClassDisplayText(v, 2), QString::fromUtf8(c.mode2));
    }

    // Two parallel lists: the name at one position belongs to the number at the same position. A
    // name not found yields its leading digits, as in "4組", or 1 if it has none.
    const ClassNames kumi{{QStringLiteral("1"), QStringLiteral("2")},
                          {QStringLiteral("すみれ"), QStringLiteral("さくら")}};
    EXPECT_EQ(LookupClassNumber(QStringLiteral("さくら"), kumi), 2);
    EXPECT_EQ(LookupClassNumber(QStringLiteral("ひまわり"), kumi), 1);
    EXPECT_EQ(LookupClassNumber(QStringLiteral("さくら"), ClassNames()), 1);
    EXPECT_EQ(LookupClassNumber(QStringLiteral("4組"), ClassNames()), 4);

    EXPECT_EQ(CutNameAtSlash(QStringLiteral("見本　花子／ミホン　ハナコ")), QStringLiteral("見本　花子"));
    // The full-width slash takes precedence even when a half-width one comes earlier; the latter
    // cuts only when there is no full-width slash.
    EXPECT_EQ(CutNameAtSlash(QStringLiteral("見本/ミホン／x")), QStringLiteral("見本/ミホン"));
    EXPECT_EQ(CutNameAtSlash(QStringLiteral("見本/ミホン")), QStringLiteral("見本"));
    EXPECT_EQ(CutNameAtSlash(QStringLiteral("見本　花子")), QStringLiteral("見本　花子"));
}

TEST_F(LendingEnvironmentTest, ClassDisplayModeFileOfTheTerminal)
{
    EXPECT_EQ(LoadClassDisplayMode(), ClassAsStored);
    struct Case
    {
        const char* line;
        int mode;
    } cases[] = {{"2", ClassNumberOnly}, {"1", ClassNameOnly}, {"5", ClassAsStored}, {"0", ClassAsStored}};
    // The first line alone sets the mode, so the second line, "1", must have no effect. An unknown
    // number such as 5 falls back to the stored form.
    for (const Case& c : cases) {
        tree.writeCp932(QStringLiteral("C:\\LV41LENV\\kumihyouzi.txt"),
                        {QString::fromLatin1(c.line), QStringLiteral("1")});
        EXPECT_EQ(LoadClassDisplayMode(), c.mode) << c.line;
    }
    EXPECT_TRUE(SaveClassDisplayMode(ClassNameOnly));
    EXPECT_EQ(tree.readBytes(QStringLiteral("C:\\LV41LENV\\kumihyouzi.txt")), QByteArray("1\r\n"));
    EXPECT_EQ(LoadClassDisplayMode(), ClassNameOnly);
}

} // namespace
