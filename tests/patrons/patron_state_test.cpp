/*
 * Exercises the calls that change patron files on disk: marking a pupil valid, setting a grade,
 * and deleting one patron or a folder together with its mypage accounts. The tests write a file,
 * make the call and compare what is left, because a refused change must leave the file as it was.
 * The marking calls take an ID and find the file themselves, while DeletePatron takes a path.
 * Whether marking needs a lock file depends on the session's exclusive level, which has to be set
 * before the call.
 */
#include "patrons/account_coding.h"
#include "patrons/mypage_account.h"
#include "patrons/patron_file.h"
#include "patrons/patron_state.h"

#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <unistd.h>

using namespace patrons;

namespace {

const QString S19 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19");
const QString Id = QStringLiteral("1123190001");
// Joined from the two constants above, so it must stay below them: objects in one source file are
// initialised from top to bottom.
const QString Path = S19 + "\\" + Id;

// Members are built in the order written and destroyed in reverse, so the process state is set up
// before the tree and outlives it.
class PatronStateTest : public ::testing::Test
{
protected:
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
};

} // namespace

// A change needs exactly one state line and one grade line, counted separately: two states without
// a grade also make two matches but are refused. Leading spaces are ignored, so " 4,3" becomes
// "4,4", whereas "44,3" is no grade line.
TEST_F(PatronStateTest, MarkPupilGradeCountsStateAndGradeEach)
{
    struct Case
    {
        QStringList lines;
        MarkResult result;
        QStringList after;
    } cases[] = {
        {{"0,2", "1,1123190001", "4,3", "10,名"}, MarkResult::Done, {"0,1", "1,1123190001", "4,4", "10,名"}},
        {{"0,2", "1,1123190001"}, MarkResult::BadLines, {}},        // no grade line
        {{"0,2", "0,2", "1,1123190001"}, MarkResult::BadLines, {}}, // two states, no grade: not done
        {{"4,2", "4,3", "1,1123190001"}, MarkResult::BadLines, {}}, // two grades, no state
        {{"0,1", "4,3", "4,3"}, MarkResult::BadLines, {}},
        {{"0", "4", "0,2", " 4,3", "44,3"},
         MarkResult::Done,
         {"0", "4", "0,1", "4,4", "44,3"}}, // short lines stay
    };
    for (const Case& k : cases) {
        tree.writeCp932(Path, k.lines);
        // Kept as bytes, so that even a rewrite with equal lines but other line endings would show
        // up.
        const QByteArray before = tree.readBytes(Path);
        EXPECT_EQ(MarkPupilGrade(Id, "4"), k.result) << k.lines.join('|').toStdString();
        if (k.result == MarkResult::Done)
            EXPECT_EQ(tree.readCp932(Path), k.after);
        else
            EXPECT_EQ(tree.readBytes(Path), before);
    }
    EXPECT_EQ(MarkPupilGrade("1123190009", "4"), MarkResult::NoFile);
}

TEST_F(PatronStateTest, MarkPupilValid)
{
    tree.writeCp932(Path, {"0,2", "1,1123190001", "4,3"});
    EXPECT_EQ(MarkPupilValid(Id), MarkResult::Done);
    EXPECT_EQ(tree.readCp932(Path), QStringList({"0,1", "1,1123190001", "4,3"}));
    tree.writeCp932(Path, {"0,2", "0,2"});
    EXPECT_EQ(MarkPupilValid(Id), MarkResult::BadLines);
    EXPECT_EQ(tree.readCp932(Path), QStringList({"0,2", "0,2"}));
    tree.writeCp932(Path, {"1,1123190001"});
    EXPECT_EQ(MarkPupilValid(Id), MarkResult::BadLines);
    EXPECT_EQ(MarkPupilValid("1123190002"), MarkResult::NoFile);

    // Bytes that are not CP932 do not stop the change.
    tree.writeBytes(Path, QByteArray("0,2\r\n7,\x81\xff\r\n"));
    EXPECT_EQ(MarkPupilValid(Id), MarkResult::Done);
    // Only the start is compared; what becomes of the undecodable bytes is left open.
    EXPECT_TRUE(tree.readBytes(Path).startsWith("0,1\r\n7,"));
}

// The bad IDs are a path, one with letters, one with path characters at the right length, one of
// nine digits and an empty one. They are answered like an unknown patron.
TEST_F(PatronStateTest, BadIdsTouchNothing)
{
    tree.writeCp932("\\WDORVAGYO\\LVI\\wsysenv41.txt", {"0,2", "4,3"});
    tree.writeCp932("\\WDORVAGYO\\KASIDASI\\Sab\\11ab190001", {"0,2", "4,3"});
    // At this level marking takes a lock, so the missing lock folder at the end shows that the ID
    // is checked before any locking.
    foundation::session().system.exclusiveLevel = 3;
    for (const QString& bad : {QString("..\\LVI\\wsysenv41.txt"), QString("11ab190001"),
                               QString("1123../..1"), QString("112319000"), QString()}) {
        EXPECT_EQ(MarkPupilGrade(bad, "4"), MarkResult::NoFile) << bad.toStdString();
        EXPECT_EQ(MarkPupilValid(bad), MarkResult::NoFile);
    }
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\LVI\\wsysenv41.txt"), QStringList({"0,2", "4,3"}));
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\KASIDASI\\Sab\\11ab190001"), QStringList({"0,2", "4,3"}));
    EXPECT_FALSE(tree.exists("\\WDORVAGYO\\HAITA41"));
}

// The manual clock lets the wait for a held lock pass without real time and counts the waits. The
// lock file is named after the patron ID and holds a terminal number, here 7 against our own 1.
TEST_F(PatronStateTest, LockAtExclusiveLevelThree)
{
    platform::ManualClock clock(QDateTime(QDate(2020, 6, 1), QTime(9, 0)));
    platform::ScopedClock scoped(clock);
    foundation::session().terminal.terminalNumber = 1;
    foundation::session().system.lockWaitCount = 2;
    const QString lock = "\\WDORVAGYO\\HAITA41\\" + Id + "_H.txt";
    tree.writeCp932(Path, {"0,2", "1,1123190001", "4,3"});
    tree.writeCp932(lock, {"7"}); // held by terminal 7

    foundation::session().system.exclusiveLevel = 3;
    EXPECT_EQ(MarkPupilGrade(Id, "4"), MarkResult::LockNotObtained);
    EXPECT_EQ(MarkPupilValid(Id), MarkResult::LockNotObtained);
    EXPECT_EQ(tree.readCp932(Path), QStringList({"0,2", "1,1123190001", "4,3"}));
    EXPECT_TRUE(tree.exists(lock)); // another terminal's lock stays
    EXPECT_GT(clock.waits(), 0);

    // Below level 3 the lock is not even looked at: the change succeeds while terminal 7 still
    // holds it.
    foundation::session().system.exclusiveLevel = 2; // no lock below level 3
    EXPECT_EQ(MarkPupilValid(Id), MarkResult::Done);
    EXPECT_TRUE(tree.exists(lock));

    ASSERT_TRUE(platform::removeFile(tree.host(lock)));
    foundation::session().system.exclusiveLevel = 3;
    // The pupil is already valid from the call above; setting a grade does not require the state
    // to be 2.
    EXPECT_EQ(MarkPupilGrade(Id, "5"), MarkResult::Done);
    EXPECT_FALSE(tree.exists(lock)); // released after the save
    tree.writeCp932(Path, {"1,1123190001"});
    EXPECT_EQ(MarkPupilGrade(Id, "5"), MarkResult::BadLines);
    EXPECT_FALSE(tree.exists(lock)); // released whatever the result
    EXPECT_EQ(MarkPupilGrade("1123190002", "5"), MarkResult::NoFile);
    EXPECT_FALSE(tree.exists("\\WDORVAGYO\\HAITA41\\1123190002_H.txt"));
}

// Deleting keeps the file and sets its first state line to "0,0"; the second "0,1" and the other
// lines stay as they are.
TEST_F(PatronStateTest, DeletePatron)
{
    tree.writeCp932(Path, {"", "0,1", "1,1123190001", "10,山田　太郎", "0,1", "99,x"});
    EXPECT_TRUE(DeletePatron(Path));
    EXPECT_EQ(tree.readCp932(Path), QStringList({"", "0,0", "1,1123190001", "10,山田　太郎", "0,1", "99,x"}));

    // Without a state line there is nothing to mark, so the file itself is removed. Unlike in
    // marking, a leading space disqualifies a line here. Deleting a file that is already gone also
    // succeeds.
    tree.writeCp932(Path, {"1,1123190001", "00,1", " 0,1"}); // no line begins with "0,"
    EXPECT_TRUE(DeletePatron(Path));
    EXPECT_FALSE(tree.exists(Path));
    EXPECT_TRUE(DeletePatron(Path));

    tree.writeCp932("\\WDORVAGYO\\LVI\\school41.txt", {"1,123"});
    tree.writeCp932("\\WDORVAGYO\\LVI\\1123190001", {"0,1"});
    // A path outside the patron folders gives true and changes nothing, so true does not prove
    // that something was deleted.
    EXPECT_TRUE(DeletePatron("\\WDORVAGYO\\LVI\\1123190001"));
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\LVI\\1123190001"), QStringList({"0,1"}));
    tree.makeFolder(S19 + "\\1123190002");
    EXPECT_TRUE(DeletePatron("\\WDORVAGYO\\LVI\\school41.txt"));
    EXPECT_TRUE(DeletePatron(S19 + "\\1123190002")); // a folder is not a patron file
    EXPECT_TRUE(DeletePatron(S19));
    EXPECT_TRUE(tree.exists("\\WDORVAGYO\\LVI\\school41.txt"));
    EXPECT_TRUE(tree.exists(S19 + "\\1123190002"));
}

TEST_F(PatronStateTest, DeletePatronFolderWithAccounts)
{
    auto pupil = [&](const QString& id, const QString& account) {
        QStringList lines = {"0,1", "1," + id, "3,1", "4,2"};
        if (!account.isEmpty()) lines << "81," + account;
        tree.writeCp932(S19 + "\\" + id, lines);
        if (!account.isEmpty() && isValidAccountName(account))
            tree.writeBytes(mypageAccountPath(id, account), encodeAccountFile(newAccountLines(id, account)));
    };
    pupil("1123190001", "abc");
    pupil("1123190002", "");
    pupil("1123190003", "Zed9");
    pupil("1123190004", "..\\..\\WDORVAGYO\\LVI\\"); // an account name that is no account name
    // Stands where the fourth pupil's account name would lead if it were joined into a path
    // unchecked.
    tree.writeCp932("\\WDORVAGYO\\LVI\\1123190004", {"kept"});
    tree.writeCp932(S19 + "\\userkasi.lvi", {"x"});
    tree.makeFolder(S19 + "\\sub");
    tree.writeCp932(S19 + "\\sub\\1123190005", {"1,1123190005", "81,abc"});
    // Same account name but another pupil's ID: the path depends on both, so this account must
    // survive.
    tree.writeBytes(mypageAccountPath("1123190009", "abc"), "other pupil");

    const FolderDeletion d = DeletePatronFolder("S19");
    // Five files go: the four patron files and userkasi.lvi, which is not counted as a patron. The
    // unusable account name is not reported as a failure.
    EXPECT_EQ(d.deleted, 5);
    EXPECT_EQ(d.patronFilesDeleted, 4);
    EXPECT_EQ(d.mypageDeleteFailures, 0);
    EXPECT_TRUE(d.failureText.isEmpty());
    EXPECT_FALSE(tree.exists(mypageAccountPath("1123190001", "abc")));
    EXPECT_FALSE(tree.exists(mypageAccountPath("1123190003", "Zed9")));
    EXPECT_TRUE(tree.exists(mypageAccountPath("1123190009", "abc")));
    EXPECT_TRUE(tree.exists("\\WDORVAGYO\\LVI\\1123190004"));
    EXPECT_TRUE(tree.exists(S19 + "\\sub\\1123190005")); // sub-folders and the folder stay
    EXPECT_TRUE(tree.exists(S19));
    EXPECT_EQ(DeletePatronFolder("S19").deleted, 0);

    for (const char* bad : {"..", "S19\\..\\..", "", "LVI"})
        EXPECT_EQ(DeletePatronFolder(bad).deleted, 0) << bad;
    EXPECT_TRUE(tree.exists("\\WDORVAGYO\\LVI\\1123190004"));
}

// The link stands at the pupil's usual path and its target holds well-formed patron lines, so the
// link alone is the reason for refusal. DeletePatron reports false here, while a folder in that
// place gives true.
TEST_F(PatronStateTest, ALinkedPatronFileIsNeitherReadNorChanged)
{
    const QString other = QStringLiteral("\\WDORVAGYO\\LVI\\other.txt");
    tree.writeCp932(other, {"0,1", "1,1123190001"});
    tree.makeFolder(S19);
    ASSERT_EQ(::symlink(QFile::encodeName(tree.host(other)).constData(),
                        QFile::encodeName(tree.host(Path)).constData()),
              0);
    QStringList lines;
    EXPECT_EQ(readPatronFile(Path, lines), PatronFileRead::Unreadable);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(DeletePatron(Path));
    EXPECT_EQ(MarkPupilValid(Id), MarkResult::NoFile);
    EXPECT_EQ(tree.readCp932(other), QStringList({"0,1", "1,1123190001"}));
}

TEST_F(PatronStateTest, DeletePatronThatCannotBeSavedSaysSo)
{
    const QStringList lines{"0,1", "1,1123190001", "10,山田　太郎"};
    tree.writeCp932(Path, lines);
    // Starts as true so that the false expected below can only come from the call.
    bool deleted = true;
    {
        // The failing write, which acts as a full disk, lasts for this block only; the same
        // deletion succeeds after it.
        testsupport::FailingReplaceFile failing;
        failing.ops().write = [](int, const char*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        };
        deleted = DeletePatron(Path);
    }
    EXPECT_FALSE(deleted);
    EXPECT_EQ(tree.readCp932(Path), lines); // still a valid patron
    EXPECT_TRUE(DeletePatron(Path));
    EXPECT_EQ(tree.readCp932(Path).value(0), "0,0");
}
