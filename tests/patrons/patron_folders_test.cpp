/*
 * Exercises the patron folders on disk: which names count as folders, how a folder is loaded into
 * the row list, and how the next free serial is found. The file-based tests build a scratch tree
 * first and then load it, so their expected rows and serials follow from the files written just
 * before. A ten-digit ID joins kind, school number, two-digit year and serial, which is why the
 * folder, the year text and the school context must agree in a call. LoadPatronFolder fills the
 * list and returns a serial, while NextPatronSerial gives the serial alone.
 */
#include "patrons/patron_folders.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace patrons;

namespace {

const QString S19 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19");

// School number 123 supplies digits two to four of the IDs, as in 1-123-19-0001. Classes times
// seats is 140 here; the serial limit test raises both to move the limit.
PatronContext school123()
{
    PatronContext c;
    c.schoolNumber = 123;
    c.classes = 4;
    c.seats = 35;
    return c;
}

void writePupil(const testsupport::TempTree& tree, const QString& name, const QString& state = "1",
                const QString& folder = S19)
{
    tree.writeCp932(folder + "\\" + name,
                    {"0," + state, "1," + name, "2,0", "3,1", "4,1", "7,生徒" + name.right(2)});
}

// Stops at the first free row, so an entry below a gap would be missed; the expected lists
// therefore also prove that the rows are filled without gaps.
QStringList ids(const PatronList& list)
{
    QStringList out;
    for (int r = 0; !list.rowFree(r); ++r)
        out << list.cell(r, ColId);
    return out;
}

} // namespace

// The school year turns between 31 March and 1 April. With highest grade 3 in 2019 the entrance
// years 2019, 2018 and 2017 are still at school, and 2019 - 3 = 2016 is the one that has just
// left.
TEST(SchoolYear, BeginsInApril)
{
    EXPECT_EQ(InitSchoolYear(QDate(2019, 3, 31), 3).schoolYear, 2018);
    const SchoolYearValues v = InitSchoolYear(QDate(2019, 4, 1), 3);
    EXPECT_EQ(v.schoolYear, 2019);
    EXPECT_EQ(v.newFolderList,
              QStringList({"S19::1年生", "S18::2年生", "S17::3年生", "T00::職員", "E00::一般"}));
    EXPECT_EQ(v.graduatedEntranceYear, 2016);
    EXPECT_EQ(v.startDate, "2019/4/1");
    // The grade is the school year minus the entrance year plus one: 19 gives 1 and 17 gives 3.
    // Year 16 would be grade 4, above the highest grade, and so gives 0.
    EXPECT_EQ(GradeOfEntranceYear(19, v), 1);
    EXPECT_EQ(GradeOfEntranceYear(17, v), 3);
    EXPECT_EQ(GradeOfEntranceYear(16, v), 0);
    // The year keeps its leading zero: grade 2 in 2009 entered in 2008, written S08.
    EXPECT_EQ(InitSchoolYear(QDate(2009, 5, 1), 2).newFolderList.value(1), "S08::2年生");
    // The overload without a date reads the clock, so it is fixed to January 2020, which still
    // belongs to school year 2019.
    platform::ManualClock clock(QDateTime(QDate(2020, 1, 15), QTime(8, 0)));
    platform::ScopedClock scoped(clock);
    EXPECT_EQ(InitSchoolYear(6).schoolYear, 2019);
}

// Grades run 1 to the smaller of the school's highest grade and 12; none below 1.
TEST(SchoolYear, GradesRunToTwelveAtMost)
{
    struct Case
    {
        int highest;
        int folders; // pupil entries of the new-folder list
        QString last;
        int graduated;
    } cases[] = {
        {12, 12, "S08::12年生", 2007}, {40, 12, "S08::12年生", 2007}, {1000000000, 12, "S08::12年生", 2007},
        {0, 0, "E00::一般", 2019},     {-3, 0, "E00::一般", 2019},    {2, 2, "S18::2年生", 2017},
    };
    for (const Case& c : cases) {
        const SchoolYearValues v = InitSchoolYear(QDate(2019, 4, 1), c.highest);
        EXPECT_EQ(v.newFolderList.size(), c.folders + 2) << c.highest;
        // The last pupil entry stands before the staff and general entries, at size - 3: index 11
        // of 14 for twelve grades. Without pupil entries the last element, E00, is compared
        // instead.
        EXPECT_EQ(v.newFolderList.value(v.newFolderList.size() - (c.folders ? 3 : 1)), c.last) << c.highest;
        EXPECT_EQ(v.graduatedEntranceYear, c.graduated) << c.highest;
        EXPECT_EQ(v.entranceYearOfGrade.size(), c.folders) << c.highest;
    }
}

TEST(PatronFolders, ListedInFixedOrderAndCreated)
{
    testsupport::TempTree tree;
    EXPECT_TRUE(FillPatronFolderList().isEmpty());
    EXPECT_TRUE(tree.exists("\\WDORVAGYO\\KASIDASI"));
    // X19 has the wrong letter, S1 too few digits and S100 three digits, so these are left out.
    // The folder s05 comes back in upper case.
    for (const char* f : {"E00", "S2019", "T00", "S19", "s05", "X19", "S1", "S100"})
        tree.makeFolder(QStringLiteral("\\WDORVAGYO\\KASIDASI\\") + f);
    tree.writeCp932("\\WDORVAGYO\\KASIDASI\\S20", {"not a folder"});
    // Staff and general lead, though they were neither created first nor sort first; the pupil
    // folders follow in ascending order.
    EXPECT_EQ(FillPatronFolderList(), QStringList({"T00", "E00", "S05", "S19", "S2019"}));
}

TEST(PatronFolders, FolderNames)
{
    for (const char* good : {"S19", "T00", "E00", "S2019"})
        EXPECT_TRUE(isPatronFolderName(good)) << good;
    for (const char* bad : {"", "S1", "S1a", "..", "S19\\..", "X19", "S/19", "S0019x"})
        EXPECT_FALSE(isPatronFolderName(bad)) << bad;
    // The whole path must fit: the fixed root in either letter case, one folder name and ten
    // digits. A drive letter, a missing first backslash, a deeper level or a letter among the
    // digits is refused.
    EXPECT_TRUE(isPatronFilePath("\\WDORVAGYO\\KASIDASI\\S19\\1123190001"));
    EXPECT_TRUE(isPatronFilePath("\\wdorvagyo\\kasidasi\\T00\\2123000001"));
    for (const char* bad :
         {"\\WDORVAGYO\\LVI\\1123190001", "\\WDORVAGYO\\KASIDASI\\..\\1123190001",
          "WDORVAGYO\\KASIDASI\\S19\\1123190001", "\\WDORVAGYO\\KASIDASI\\S19\\112319000a",
          "\\WDORVAGYO\\KASIDASI\\S19\\x\\1123190001", "C:\\WDORVAGYO\\KASIDASI\\S19\\1123190001"})
        EXPECT_FALSE(isPatronFilePath(bad)) << bad;
    EXPECT_EQ(patronKindOfFolder("T00"), PatronKind::Staff);
    EXPECT_EQ(patronKindOfFolder("E00"), PatronKind::General);
    EXPECT_EQ(patronKindOfFolder("S19"), PatronKind::Pupil);
    EXPECT_EQ(folderYearText("S19"), "19");
    EXPECT_EQ(folderYearText("S2019"), "19"); // four-digit folders still make ten-digit IDs
}

TEST(LoadPatronFolder, SortedListAndFirstFreeSerial)
{
    testsupport::TempTree tree;
    PatronList list;
    // A missing folder gives no value, while an existing empty one gives serial 1; callers must
    // keep these two apart.
    EXPECT_EQ(LoadPatronFolder(list, S19, "19", PatronKind::Pupil, school123(), {}), std::nullopt);
    tree.makeFolder(S19);
    EXPECT_EQ(LoadPatronFolder(list, S19, "19", PatronKind::Pupil, school123(), {}), 1);
    EXPECT_FALSE(list.gridEnabled);
    // A sub-folder that bears the first ID occupies its name, so serial 2 is the first that could
    // become a file.
    tree.makeFolder("\\WDORVAGYO\\KASIDASI\\E00\\3123000001");
    EXPECT_EQ(
        LoadPatronFolder(list, "\\WDORVAGYO\\KASIDASI\\E00", "00", PatronKind::General, school123(), {}), 2);

    for (const char* id : {"1123190004", "1123190002", "1123190001"}) // written out of order
        writePupil(tree, id);
    writePupil(tree, "1124190003"); // another school
    writePupil(tree, "1123180003"); // another year
    tree.writeCp932(S19 + "\\userkasi.lvi", {"0,1"});
    tree.writeCp932(S19 + "\\1123190005.bak", {"0,1", "1,1123190005"}); // named like a patron
    tree.makeFolder(S19 + "\\1123190003");                              // a sub-folder named like one
    tree.writeCp932(S19 + "\\1123190003\\1123190009", {"0,1", "1,1123190009"});

    // Serials 1, 2 and 4 are files and 3 is a folder. The .bak file is listed as 1123190005, but
    // its name is not exactly that ID, so it does not occupy serial 5.
    const std::optional<int> serial = LoadPatronFolder(list, S19, "19", PatronKind::Pupil, school123(), {});
    EXPECT_EQ(ids(list), QStringList({"1123190001", "1123190002", "1123190004", "1123190005"}));
    // The number column counts rows and has nothing to do with the serial: 1123190004 stands in
    // the third row.
    EXPECT_EQ(list.cell(2, ColNumber), "3");
    EXPECT_TRUE(list.gridEnabled && list.addEnabled);
    EXPECT_EQ(serial, 5); // 3 is a folder: no file can be made there
    EXPECT_EQ(listedRowCount(list), 4);
    // A year text that is not two digits, or a path that is no patron folder, gives the same empty
    // result as a missing folder.
    EXPECT_EQ(LoadPatronFolder(list, S19, "1?", PatronKind::Pupil, school123(), {}), std::nullopt);
    EXPECT_EQ(LoadPatronFolder(list, "\\WDORVAGYO\\..\\..", "19", PatronKind::Pupil, school123(), {}),
              std::nullopt);
}

TEST(LoadPatronFolder, DeletedPatronsLeaveNoGapAndKeepTheirSerial)
{
    testsupport::TempTree tree;
    writePupil(tree, "1123190001");
    writePupil(tree, "1123190002", "0");
    writePupil(tree, "1123190003");
    writePupil(tree, "1123190005", "0"); // the last one is deleted
    PatronList list;
    EXPECT_EQ(LoadPatronFolder(list, S19, "19", PatronKind::Pupil, school123(), {}), 4);
    EXPECT_EQ(ids(list), QStringList({"1123190001", "1123190003"}));
    // The next new patron never takes the serial of a hidden, deleted one.
    EXPECT_EQ(NextPatronSerial(S19, "19", PatronKind::Pupil, school123()), 4);
    writePupil(tree, "1123190004");
    EXPECT_EQ(NextPatronSerial(S19, "19", PatronKind::Pupil, school123()), 6);

    ParseOptions shown;
    shown.showDeleted = true;
    ResetPatronList(list, PatronKind::Pupil);
    // Showing deleted patrons changes the rows but not the serial, which was 6 before as well.
    EXPECT_EQ(LoadPatronFolder(list, S19, "19", PatronKind::Pupil, school123(), shown), 6);
    EXPECT_EQ(ids(list).size(), 5);
    EXPECT_EQ(list.cell(1, ColState), DeletedPatronText);
}

// Folders that give the same IDs (S19, s19, S2019) share their serials: a pupil of one of them
// keeps the serial from being handed out again in another.
TEST(LoadPatronFolder, SerialsAreFreeOnlyWhenNoFolderOfTheSamePrefixHasThem)
{
    testsupport::TempTree tree;
    writePupil(tree, "1123190001");
    writePupil(tree, "1123190002", "1", "\\WDORVAGYO\\KASIDASI\\s19");
    writePupil(tree, "1123190003", "1", "\\WDORVAGYO\\KASIDASI\\S2019");
    // The next two IDs also begin with 112319, so it is the folder's name, not the ID, that
    // decides whether a serial counts as taken.
    writePupil(tree, "1123190004", "1", "\\WDORVAGYO\\KASIDASI\\S18"); // another year
    writePupil(tree, "1123190005", "1", "\\WDORVAGYO\\KASIDASI\\T19"); // another letter
    PatronList list;
    EXPECT_EQ(LoadPatronFolder(list, S19, "19", PatronKind::Pupil, school123(), {}), 4);
    EXPECT_EQ(NextPatronSerial(S19, "19", PatronKind::Pupil, school123()), 4);
    EXPECT_EQ(NextPatronSerial("\\WDORVAGYO\\KASIDASI\\S2019", "19", PatronKind::Pupil, school123()), 4);
    EXPECT_TRUE(patronIdTaken(S19, "1123190002"));
    EXPECT_TRUE(patronIdTaken(S19, "1123190003"));
    EXPECT_FALSE(patronIdTaken(S19, "1123190004"));
    EXPECT_FALSE(patronIdTaken(S19, "1123190005"));
}

TEST(LoadPatronFolder, EverySerialUpToTheLimitTaken)
{
    testsupport::TempTree tree;
    PatronContext c = school123();
    const QString t00 = "\\WDORVAGYO\\KASIDASI\\T00";
    tree.makeFolder(t00);
    const QString host = tree.host(t00);
    // Creates empty files 2123000001 to 2123005000 directly on the host; the name alone is enough
    // to occupy a serial.
    for (int n = 1; n <= 5000; ++n) {
        QFile f(host + "/2123" + QString("00%1").arg(n, 4, 10, QChar('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    PatronList list;
    // Zero means that the folder was read but no serial is free, unlike the missing value for a
    // folder that cannot be loaded.
    EXPECT_EQ(LoadPatronFolder(list, t00, "00", PatronKind::Staff, c, {}), 0);
    EXPECT_EQ(listedRowCount(list), 2000); // the rows hold 2000 patrons
    c.classes = 100;
    c.seats = 51; // limit 5100
    EXPECT_EQ(NextPatronSerial(t00, "00", PatronKind::Staff, c), 5001);
}

TEST(PatronListRows, ResetAndAppend)
{
    PatronList list;
    list.setCell(0, ColId, "x");
    list.setCell(0, 16, "1年1組1席");
    ResetPatronList(list, PatronKind::Staff);
    EXPECT_TRUE(list.rowFree(0));
    EXPECT_EQ(list.cell(0, 16), "1年1組1席"); // columns 15 and above keep their texts
    EXPECT_EQ(list.kind, PatronKind::Staff);

    PatronEntry e{.id = "3123000001",
                  .name = "鈴木　花子",
                  .address = "市内",
                  .contact = "0120",
                  .enteredName = "鈴木 花子"};
    // The result is the number of rows in use after the append, so it is one more than the index
    // of the new row.
    EXPECT_EQ(AppendPatronRow(list, PatronKind::General, e), 1);
    // For a general patron the state column shows the address.
    EXPECT_EQ(list.cell(0, ColState), "市内");
    EXPECT_EQ(list.cell(0, ColContact), "0120");
    EXPECT_EQ(list.cell(0, ColNameCopy), "鈴木　花子");
    EXPECT_EQ(list.cell(0, ColEnteredName), "鈴木 花子");
    PatronEntry pupil{.id = "1123190001", .name = "山田　太郎", .grade = "2", .classText = "3", .seat = "15"};
    EXPECT_EQ(AppendPatronRow(list, PatronKind::Pupil, pupil), 2);
    EXPECT_EQ(list.cell(1, ColGrade) + list.cell(1, ColClass) + list.cell(1, ColSeat), "2315");
    // An ID alone makes a row occupied. Once the limit is reached the append returns no value.
    for (int r = 0; r < PatronRowLimit; ++r)
        list.setCell(r, ColId, "x");
    EXPECT_EQ(AppendPatronRow(list, PatronKind::Pupil, pupil), std::nullopt);

    PatronListModel model(list);
    EXPECT_EQ(model.rowCount(), PatronListRows);
    EXPECT_EQ(model.columnCount(), PatronListColumns);
    EXPECT_EQ(model.data(model.index(0, ColState)).toString(), "市内");
}

// The first entry containing the text wins: さくら gives 2 although entry 12 contains it too, and "2"
// is found inside 1年2組, giving 1. An empty text finds nothing, and 0 stands for no match.
TEST(ClassNumberByName, FirstEntryHoldingTheText)
{
    const QStringList classes = {"1:1年2組", "2:さくら", "12:さくら二"};
    EXPECT_EQ(ClassNumberByName("さくら", classes), 2);
    EXPECT_EQ(ClassNumberByName("2", classes), 1);
    EXPECT_EQ(ClassNumberByName("もみじ", classes), 0);
    EXPECT_EQ(ClassNumberByName("", classes), 0);
    EXPECT_EQ(ClassNumberByName("さくら", {}), 0);
}
