#include "classupdate/pupil_folders.h"
#include "tests/classupdate/fixture.h"

#include "platform/clock.h"
#include "tests/support/linked_patron_tree.h"
#include "tools/sampletree/sample_tree.h"

using namespace classupdate;

namespace {
const QString kRoot = QStringLiteral("\\WDORVAGYO\\KASIDASI\\");
} // namespace

class PupilFoldersTest : public testsupport::ClassUpdateTest
{
};

TEST_F(PupilFoldersTest, FoldersTenToNinetyNineThatExistInOrder)
{
    EXPECT_TRUE(ListPupilFolders().isEmpty());
    for (const char* folder : {"S99", "S09", "s20", "S10", "T00", "E00", "S2019", "S1"})
        tree.makeFolder(kRoot + folder);
    tree.writeBytes(kRoot + "S30", "a file, not a folder");
    EXPECT_EQ(ListPupilFolders(), (QStringList{"S10", "S20", "S99"}));
    for (const char* name : {"S10", "S99", "S55"})
        EXPECT_TRUE(isPupilFolderName(name)) << name;
    for (const char* name : {"S09", "S1", "S100", "T10", "S1a", "S..", ""})
        EXPECT_FALSE(isPupilFolderName(name)) << name;
}

TEST_F(PupilFoldersTest, PupilFilesOfTheSchoolWrittenWithOrWithoutLeadingZeros)
{
    for (const char* name :
         {"1005190002", "1005190001", "1007190001", "2005190001", "1005180001", "1005190010.bak"})
        tree.writeCp932(kRoot + "S19\\" + name, {"5,3"});
    tree.makeFolder(kRoot + "S19\\1005190099"); // a folder never counts as a file
    struct Case
    {
        const char* school;
        const char* mask;
        QStringList files;
    } cases[] = {
        {"5", "100519*", {"1005190001", "1005190002", "1005190010.bak"}},
        {"005", "100519*", {"1005190001", "1005190002", "1005190010.bak"}},
        {"7", "100719*", {"1007190001"}},
        {"12", "101219*", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PupilFileMask(c.school, "S19"), c.mask) << c.school;
        EXPECT_EQ(ListPupilFiles("S19", c.school), c.files) << c.school;
    }
    EXPECT_TRUE(ListPupilFiles("..", "5").isEmpty());
    EXPECT_TRUE(ListPupilFiles("S18\\..\\S19", "5").isEmpty());
    EXPECT_EQ(PupilFilePath("S19", "1005190001"), "\\WDORVAGYO\\KASIDASI\\S19\\1005190001");
}

// The bulk run over a folder: converted files change only in their class line, the others keep
// every byte; failures are listed in file order, files gone since the listing passed over.
TEST_F(PupilFoldersTest, BulkRunOverAFolderByteForByte)
{
    const QByteArray nec = "\xED\x40"; // a character that a decode and encode would change
    const QByteArray name = testsupport::iconvCp932("7,青木　一郎／アオキ　イチロウ");
    struct File
    {
        const char* id;
        QByteArray before;
        QByteArray after;
    } files[] = {
        {"1005190001", "0,1\r\n1,1005190001\r\n5,3\r\n" + name + "\r\n10," + nec + "\r\n",
         "0,1\r\n1,1005190001\r\n5,3:" + testsupport::iconvCp932("Ａ") + "\r\n" + name + "\r\n10," + nec +
             "\r\n"},
        {"1005190002", "0,1\n5," + testsupport::iconvCp932("さくら組") + "\n7," + nec,
         "0,1\n5,1:" + testsupport::iconvCp932("さくら組") + "\n7," + nec},
        {"1005190003", "0,1\r\n5,3:" + testsupport::iconvCp932("Ａ") + "\r\n", {}},
        {"1005190004", "0,1\r\n5,9\r\n7," + nec + "\r\n", {}},
        {"1005190005", "0,1\r\n4,2\r\n", {}},
        {"1005190006", "0,1\r\n5,\r\n", {}},
    };
    for (const File& f : files)
        tree.writeBytes(kRoot + "S19\\" + f.id, f.before);
    QStringList listed = ListPupilFiles("S19", "5");
    ASSERT_EQ(listed.size(), 6);
    listed.insert(2, "1005190000"); // removed after the listing
    QStringList failures;
    EXPECT_EQ(ConvertPupilFiles("S19", listed, failures), 2);
    EXPECT_EQ(failures, (QStringList{"1005190004,no_name", "1005190005,no_data_0", "1005190006,no_data_1"}));
    for (const File& f : files)
        EXPECT_EQ(tree.readBytes(kRoot + "S19\\" + f.id), f.after.isNull() ? f.before : f.after) << f.id;
    EXPECT_FALSE(tree.exists(kRoot + "S19\\1005190000"));

    // A second run finds nothing to convert and lists the same failures again.
    EXPECT_EQ(ConvertPupilFiles("S19", listed, failures), 0);
    EXPECT_EQ(failures.size(), 6);
}

// The sample tree holds pupils in both old forms, so the demo has a conversion to do.
TEST_F(PupilFoldersTest, SampleTreeHasOldClassLinesToConvert)
{
    platform::ManualClock clock(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    platform::ScopedClock scoped(clock);
    sampletree::Options options;
    options.root = tree.root();
    ASSERT_TRUE(sampletree::writeSampleTree(options));
    foundation::LoadClassNames();
    EXPECT_EQ(ListPupilFolders(), (QStringList{"S20", "S22", "S23", "S24", "S25", "S26"}));
    QStringList failures;
    int converted = 0;
    for (const QString& folder : ListPupilFolders())
        converted += ConvertPupilFiles(folder, ListPupilFiles(folder, "7"), failures);
    EXPECT_EQ(converted, 22);
    EXPECT_EQ(failures, (QStringList{"1007220007,no_num", "1007230006,no_name"}));
    EXPECT_TRUE(tree.readCp932(kRoot + "S23\\1007230001").contains("5,1:さくら"));
    EXPECT_TRUE(tree.readCp932(kRoot + "S22\\1007220001").contains("5,1:さくら"));
}

// A pupil folder or file that is a link is never read or written through: the bulk run lists it
// as a failure, its target keeps every byte and the link stays a link.
TEST_F(PupilFoldersTest, LinkedFolderAndFileAreRefusedAndListed)
{
    testsupport::LinkedPatronTree linked(tree);
    EXPECT_EQ(ListPupilFolders(), (QStringList{"S18", "S19"}));
    EXPECT_TRUE(isLinkedPupilFolder("S18"));
    EXPECT_FALSE(isLinkedPupilFolder("S19"));
    EXPECT_TRUE(ListPupilFiles("S18", "7").isEmpty());
    EXPECT_EQ(ListPupilFiles("S19", "7"), (QStringList{"1007190001", "1007190002"}));
    TextLines lines;
    EXPECT_EQ(LoadPupilFile("S19", "1007190002", lines), PupilFileRead::Linked);
    EXPECT_EQ(LoadPupilFile("S18", "1007180001", lines), PupilFileRead::Linked);
    EXPECT_TRUE(lines.isEmpty());

    QStringList failures;
    int converted = 0;
    for (const QString& folder : ListPupilFolders())
        converted += ConvertPupilFiles(folder, ListPupilFiles(folder, "7"), failures);
    // A list made before the folder became a link is refused as well.
    converted += ConvertPupilFiles("S18", {"1007180001"}, failures);
    EXPECT_EQ(converted, 1);
    EXPECT_EQ(failures, (QStringList{"S18,link", "1007190002,link", "S18,link"}));
    EXPECT_TRUE(tree.readCp932(kRoot + "S19\\1007190001").contains("5,3:Ａ"));
    linked.expectUntouched();
}
