/*
 * Covers what the class update writes besides the pupils' files: the class-name switch in the
 * lending settings, the completion record, a saved list and the class name file. The results are
 * read back from disk, and the switch is also compared with the session, which must follow the
 * file when a write succeeds and keep its value when one fails. Failures come from a missing file,
 * a sync that reports an error and a folder that does not exist.
 */
#include "classupdate/class_settings.h"
#include "tests/classupdate/fixture.h"

#include "foundation/features/main_form_features.h"
#include "platform/clock.h"

using namespace classupdate;

namespace {
const QString kLending = QStringLiteral("\\WDORVAGYO\\LVI\\KASIENV41.txt");
} // namespace

class ClassSettingsTest : public testsupport::ClassUpdateTest
{
};

// The switch is written into the file as it is now, changing only its own line.
TEST_F(ClassSettingsTest, KeyNineteenLineIsRewrittenWithoutTouchingTheOthers)
{
    // Bytes that a decode and encode would change, so the rows holding them show that the other
    // lines are carried over untouched.
    const QByteArray nec = "\xED\x40";
    // Only the first key-19 line is replaced: 19,0,extra becomes 19,1 and the 19,0 after it stays.
    // Without such a line, 19,0 goes to the end, and a last line that had no line end gets one
    // first. Existing line ends are kept, CR LF or LF.
    struct Case
    {
        const char* name;
        QByteArray before;
        int value;
        QByteArray after;
    } cases[] = {
        {"first key-19 line, further fields dropped", "18,1\r\n19,0,extra\r\n19,0\r\n20," + nec + "\r\n", 1,
         "18,1\r\n19,1\r\n19,0\r\n20," + nec + "\r\n"},
        {"switched off", "19,1\r\n18,0", 0, "19,0\r\n18,0"},
        {"a line led by blanks", "18,1\n  19,1\n", 0, "18,1\n19,0\n"},
        {"no key-19 line: appended", "18,1\r\n1," + nec, 0, "18,1\r\n1," + nec + "\r\n19,0\r\n"},
        {"key 190 is another key", "190,1\r\n", 1, "190,1\r\n19,1\r\n"},
    };
    for (const Case& c : cases) {
        tree.writeBytes(kLending, c.before);
        // Set to the opposite of the value about to be written, so the check after the write fails
        // unless the session was updated.
        foundation::session().lending.classNamesInUse = c.value == 0;
        EXPECT_EQ(WriteClassNameSwitch(c.value), ClassSwitchWrite::Written) << c.name;
        EXPECT_EQ(tree.readBytes(kLending), c.after) << c.name;
        EXPECT_EQ(foundation::session().lending.classNamesInUse, c.value == 1) << c.name;
    }

    // A change made by another program since the start is kept.
    tree.writeCp932(kLending, {"18,1", "19,0"});
    ASSERT_EQ(foundation::ReadLendingSettings(), foundation::SettingsRead::Read);
    // The session still holds 18,1 here. Writing its lines back would undo this change; the
    // expected 18,0 shows that the file is read again first.
    tree.writeCp932(kLending, {"18,0", "19,0"});
    EXPECT_EQ(WriteClassNameSwitch(1), ClassSwitchWrite::Written);
    EXPECT_EQ(tree.readCp932(kLending), (QStringList{"18,0", "19,1"}));
    EXPECT_EQ(foundation::session().lending.lines, (QStringList{"18,0", "19,1"}));
}

TEST_F(ClassSettingsTest, MissingOrUnwritableLendingSettingsChangeNothing)
{
    foundation::session().lending.classNamesInUse = false;
    // The fixture makes no lending settings, and the write must not create them.
    EXPECT_EQ(WriteClassNameSwitch(1), ClassSwitchWrite::NoFile);
    EXPECT_FALSE(tree.exists(kLending));
    EXPECT_FALSE(foundation::session().lending.classNamesInUse);

    tree.writeCp932(kLending, {"19,0"});
    testsupport::FailingReplaceFile failing;
    // The failed sync must stop the write before the old file is replaced.
    failing.ops().sync = [](int) { return EIO; };
    EXPECT_EQ(WriteClassNameSwitch(1), ClassSwitchWrite::NotWritten);
    EXPECT_EQ(tree.readCp932(kLending), QStringList{"19,0"});
    EXPECT_FALSE(foundation::session().lending.classNamesInUse);
}

TEST_F(ClassSettingsTest, CompletionRecordDatesAndSavedLists)
{
    // Month 2 and day 5 check that both texts keep their leading zeros.
    platform::ManualClock clock(QDateTime(QDate(2019, 2, 5), QTime(23, 59)));
    platform::ScopedClock scoped(clock);
    const DateTexts dates = MakeDateTexts();
    EXPECT_EQ(dates.slashed, "2019/02/05");
    EXPECT_EQ(dates.compact, "20190205");

    EXPECT_FALSE(foundation::ClassUpdateCompleted());
    // The older record has two lines, so the comparison below shows that the file is replaced as a
    // whole.
    tree.writeBytes(foundation::ClassUpdateRecordFile(), "2018/04/01\r\nold\r\n");
    EXPECT_TRUE(WriteCompletionRecord(dates.slashed));
    EXPECT_EQ(tree.readBytes(foundation::ClassUpdateRecordFile()), QByteArray("2019/02/05\r\n"));
    EXPECT_TRUE(foundation::ClassUpdateCompleted());

    const QString list = tree.root() + "/e/mikousin.txt";
    EXPECT_TRUE(SaveListFile(list, {"1005190004,no_name", "1005190005,no_data_0"}));
    EXPECT_EQ(tree.readBytes("E:\\mikousin.txt"),
              QByteArray("1005190004,no_name\r\n1005190005,no_data_0\r\n"));
    // The folder is missing and is not made for the list.
    EXPECT_FALSE(SaveListFile(tree.root() + "/none/x.txt", {"a"}));

    // This one line replaces the four classes the fixture put into KUMI.csv.
    TextLines kumi;
    kumi.append("1,さくら組");
    EXPECT_TRUE(SaveClassNameFile(kumi));
    EXPECT_EQ(tree.readBytes("\\WDORVAGYO\\LVI\\KUMI.csv"), testsupport::iconvCp932("1,さくら組\r\n"));
}
