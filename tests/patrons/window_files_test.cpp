/*
 * Tests the small file helpers behind the patron windows: two marks kept as files, the making of
 * single folders, and the reading and writing of whole files. Each test starts from its own
 * temporary tree, and most go through a sequence of calls in which a later check needs the state
 * an earlier one left. Some helpers take a path of the program's drives and others a host path,
 * which the tests get from tree.host().
 */
#include "patrons/window_files.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace patrons;

// Members are built in this order and destroyed in reverse, so the process state is reset before
// the tree is set up and is still held while the tree goes away.
class WindowFilesTest : public ::testing::Test
{
protected:
    testsupport::CleanProcessState m_clean;
    testsupport::TempTree tree;
};

TEST_F(WindowFilesTest, TheExplanationMarkIsMadeWithItsFolderAndRemoved)
{
    // The folder must be absent at the start, or the test would not show that setting the mark
    // makes it.
    ASSERT_FALSE(tree.exists("C:\\LV41LENV"));
    EXPECT_FALSE(IsExplanationHidden());
    EXPECT_TRUE(SetExplanationHidden(true));
    EXPECT_TRUE(IsExplanationHidden());
    // The mark is an empty file: that it exists is all that counts.
    EXPECT_EQ(tree.readBytes(ExplanationFlagFile), QByteArray());
    EXPECT_TRUE(tree.exists(ExplanationFlagFile));
    EXPECT_TRUE(SetExplanationHidden(true)); // already there: left as it is
    EXPECT_TRUE(SetExplanationHidden(false));
    EXPECT_FALSE(tree.exists(ExplanationFlagFile));
    EXPECT_FALSE(IsExplanationHidden());
    // Removing a mark that is already gone is a success too.
    EXPECT_TRUE(SetExplanationHidden(false));
    // A folder in the mark's place is no mark and cannot be made one.
    tree.makeFolder(ExplanationFlagFile);
    EXPECT_FALSE(SetExplanationHidden(true));
}

TEST_F(WindowFilesTest, ASingleFolderIsMadeOnlyBelowAnExistingOne)
{
    tree.makeFolder("\\WDORVAGYO\\KASIDASI");
    // True means that this call made the folder, so the repeated call below gives false although
    // the folder is there.
    EXPECT_TRUE(MakeSingleFolder(tree.host("\\WDORVAGYO\\KASIDASI\\S19")));
    EXPECT_TRUE(tree.exists("\\WDORVAGYO\\KASIDASI\\S19"));
    EXPECT_FALSE(MakeSingleFolder(tree.host("\\WDORVAGYO\\KASIDASI\\S19"))); // there already
    // The parent is not made along the way, and the check after it shows that nothing was left
    // behind.
    EXPECT_FALSE(MakeSingleFolder(tree.host("\\WDORVAMYPG\\S19")));          // no parent
    EXPECT_FALSE(tree.exists("\\WDORVAMYPG"));
}

TEST_F(WindowFilesTest, AMissingFolderIsMadeAndAnExistingOneLeftAsItIs)
{
    tree.makeFolder("\\WDORVAGYO\\KASIDASI");
    // Unlike MakeSingleFolder this takes the program's path, and its three results tell a folder
    // that was there already from one that could not be made.
    EXPECT_EQ(MakeMissingFolder("\\WDORVAGYO\\KASIDASI\\S19"), NewFolderResult::MadeNew);
    EXPECT_TRUE(tree.exists("\\WDORVAGYO\\KASIDASI\\S19"));
    EXPECT_EQ(MakeMissingFolder("\\WDORVAGYO\\KASIDASI\\S19"), NewFolderResult::NotNew);
    EXPECT_EQ(MakeMissingFolder("\\WDORVAMYPG\\S19"), NewFolderResult::NotMade); // no parent
    EXPECT_FALSE(tree.exists("\\WDORVAMYPG"));
    EXPECT_EQ(MakeMissingFolder("Q:\\S19"), NewFolderResult::NotNew); // no host folder for the drive
}

TEST_F(WindowFilesTest, TheReadOnlyMarkIsItsFirstLineAsANumber)
{
    // Just the first line counts: "2" followed by "0" is 2, and an empty first line is 0 even with
    // a 1 below it. Text that is no number gives 0.
    const struct
    {
        QByteArray bytes; // empty: no file
        int expected;
    } cases[] = {
        {QByteArray(), 0},
        {QByteArray("1\r\n"), 1},
        {QByteArray("2\r\n0\r\n"), 2},
        {QByteArray("\r\n1\r\n"), 0},
        {QByteArray("x\r\n"), 0},
    };
    // The case without a file has to stay first, since the cases share one tree and no file is
    // removed between them.
    for (const auto& c : cases) {
        if (!c.bytes.isEmpty()) tree.writeBytes(ReadOnlyFlagFile, c.bytes);
        EXPECT_EQ(ReadReadOnlyFlag(), c.expected) << c.bytes.constData();
    }
}

TEST_F(WindowFilesTest, AFileIsReadWholeOrNotAtAll)
{
    const QString file = "\\WDORVAGYO\\KASIDASI\\S19\\1007190001";
    EXPECT_EQ(ReadFileBytes(file), std::nullopt);
    // The name is given as raw CP932 bytes, which must come back undecoded and with their line
    // ends.
    tree.writeBytes(file, QByteArray("0,1\r\n7,\x8e\x52\x93\x63\r\n"));
    EXPECT_EQ(ReadFileBytes(file), QByteArray("0,1\r\n7,\x8e\x52\x93\x63\r\n"));
    tree.writeBytes(file, QByteArray());
    EXPECT_EQ(ReadFileBytes(file), QByteArray()); // an empty file is read, not missing
}

TEST_F(WindowFilesTest, AChosenFileIsWrittenInCp932AndReadBackAsLines)
{
    const QString host = tree.host("C:\\chosen.csv");
    EXPECT_EQ(ReadChosenFile(host), std::nullopt);
    EXPECT_TRUE(WriteChosenFile(host, {"1,山田", "2,"}));
    EXPECT_EQ(tree.readBytes("C:\\chosen.csv"), testsupport::iconvCp932("1,山田\r\n2,\r\n"));
    // The CR LF after the last line does not add an empty line, and the empty field after "2," is
    // kept.
    EXPECT_EQ(ReadChosenFile(host), QStringList({"1,山田", "2,"}));
    EXPECT_FALSE(WriteChosenFile(tree.host("C:\\none\\chosen.csv"), {"1"})); // no such folder
}
