/*
 * Exercises lock files shared between terminals and the running-program list that is changed under
 * them. A lock is a file holding the owner's terminal number, backed by a flock on it while a
 * process holds it; action 1 of AcquireLockFile takes it and action 9 releases it. A manual clock
 * stands in for waiting, so tests count the waits and change files in the middle of one. Later
 * fixtures build on the first: one ages files to test takeover after ten minutes, the other checks
 * how the list is rewritten and in which order its two locks are taken.
 */
#include "foundation/lock/lock_file.h"

#include "foundation/log/operation_log.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using foundation::AcquireLockFile;
using foundation::LockHolder;
using foundation::LockResult;
using foundation::RunningListUpdate;
using foundation::UpdateRunningMenuList;
using testsupport::iconvCp932;

namespace {

// The path has no drive letter; the tree resolves it. Tests pass names in either case, since the
// lock must be the same one for both.
QString lockFile(const QString& name)
{
    return QStringLiteral("\\WDORVAGYO\\HAITA41\\") + name + QStringLiteral("_H.txt");
}

class LockFileTest : public ::testing::Test
{
protected:
    LockFileTest()
    {
        // A count of 5 makes a refused attempt wait 6 times: one wait follows the first test and
        // one follows each of the 5 repeats.
        foundation::session().system.lockWaitCount = 5;
        // Writes each call for the waiting mark as a character, '+' for shown and '-' for hidden,
        // so one string compare checks both number and order.
        foundation::session().lockWaitingMark = [this](bool shown) { marks += shown ? '+' : '-'; };
    }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 0))};
    // Must be declared after clock: members are destroyed in reverse order, so the scope ends
    // while the clock it refers to still exists.
    platform::ScopedClock scoped{clock};
    QString marks;
};

TEST_F(LockFileTest, FreeLockIsTakenAtOnceAndReleasedByDeleting)
{
    EXPECT_FALSE(tree.exists(QStringLiteral("\\WDORVAGYO\\HAITA41")));
    EXPECT_EQ(AcquireLockFile("wzflag41123", 5, 1), LockResult::Held);
    EXPECT_EQ(tree.readBytes(lockFile("wzflag41123")), QByteArray("5\r\n"));
    EXPECT_EQ(clock.waits(), 0);
    // Even without any wait the mark is hidden once at the end, but it is never shown.
    EXPECT_EQ(marks, "-");
    EXPECT_EQ(AcquireLockFile("wzflag41123", 5, 9), LockResult::Released);
    EXPECT_FALSE(tree.exists(lockFile("wzflag41123")));
    EXPECT_EQ(AcquireLockFile("wzflag41123", 5, 9), LockResult::Released); // a missing lock
}

TEST_F(LockFileTest, OtherTerminalsLockIsRefusedAfterTheWaitCount)
{
    // The number of waits is the count limited to 0 to 30, plus one: 45 gives 31 and -3 gives 1.
    struct Case
    {
        int waitCount;
        int waits;
    } cases[] = {{5, 6}, {0, 1}, {30, 31}, {45, 31}, {-3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waitCount);
        tree.writeBytes(lockFile("KIDOUMENU"), "5\r\n"); // one lock, whatever the case
        foundation::session().system.lockWaitCount = c.waitCount;
        // A new clock for each case starts its count of waits at zero and takes the place of the
        // fixture's clock until the end of the loop body.
        platform::ManualClock local{QDateTime(QDate(2024, 3, 5), QTime(9, 0))};
        platform::ScopedClock use{local};
        marks.clear();
        EXPECT_EQ(AcquireLockFile("kidoumenu", 7, 1), LockResult::NotObtained);
        // For a count of 5 this is 6 waits, and the marks checked next are five '+' and one '-',
        // as the first test shows no mark.
        EXPECT_EQ(local.waits(), c.waits);
        // The mark shows from the second test on and is hidden at the end.
        EXPECT_EQ(marks, QString(c.waits - 1, QLatin1Char('+')) + QLatin1Char('-'));
        // Not ours: a release leaves it.
        EXPECT_EQ(AcquireLockFile("kidoumenu", 7, 9), LockResult::Released);
        EXPECT_EQ(tree.readBytes(lockFile("kidoumenu")), QByteArray("5\r\n"));
    }
}

TEST_F(LockFileTest, WaiterTakesTheLockWhenItsHolderReleases)
{
    tree.writeBytes(lockFile("1234567890"), "5\r\n");
    clock.m_onWait = [this](int waits) {
        // The file goes during the second wait, so the third test finds the lock free. That test
        // is also the second one to show the mark, which gives "++-".
        if (waits == 2) QFile::remove(tree.host(lockFile("1234567890")));
    };
    EXPECT_EQ(AcquireLockFile("1234567890", 7, 1), LockResult::Held);
    EXPECT_EQ(clock.waits(), 2);
    EXPECT_EQ(marks, "++-");
    EXPECT_EQ(tree.readBytes(lockFile("1234567890")), QByteArray("7\r\n"));
    EXPECT_EQ(AcquireLockFile("1234567890", 7, 9), LockResult::Released);
    EXPECT_FALSE(tree.exists(lockFile("1234567890")));
}

TEST_F(LockFileTest, LockFileContents)
{
    // A file left behind (no process holds it): who may take it, and what it holds afterwards.
    struct Case
    {
        const char* name;
        QByteArray content;
        int owner;
        bool taken;
    } cases[] = {
        {"own terminal", "7\r\n", 7, true},
        {"own terminal, untidy", " 7abc\r\nx\r\n", 7, true},
        {"empty file is free", "", 9, true},
        {"empty line is terminal 0", "\r\n", 0, true},
        {"empty line refuses others", "\r\n", 5, false},
        {"junk is terminal 0", "abc\r\n", 0, true},
        {"junk refuses others", "abc", 5, false},
        {"huge number", "99999999999999999999\r\n", 5, false},
        {"huge negative", "-99999999999999999999", -1, false},
        {"other terminal", "5", 7, false},
    };
    // Leaves one test and one wait for a refused case, so the number of waits alone tells whether
    // the lock was had at the first try.
    foundation::session().system.lockWaitCount = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.writeBytes(lockFile("bsyosi4112"), c.content);
        const int waitsBefore = clock.waits();
        // The owner is the number at the start of the content, and content without digits counts
        // as 0. Only a file of no bytes at all is free to anyone. The huge numbers must not
        // overflow into a match with the owner that is asking.
        EXPECT_EQ(AcquireLockFile("bsyosi4112", c.owner, 1),
                  c.taken ? LockResult::Held : LockResult::NotObtained);
        EXPECT_EQ(clock.waits() - waitsBefore, c.taken ? 0 : 1);
        // Taking the lock rewrites the file in its plain form, so " 7abc" and the line after it
        // become "7" alone. A refusal leaves every byte as it was.
        EXPECT_EQ(tree.readBytes(lockFile("bsyosi4112")),
                  c.taken ? QByteArray::number(c.owner) + "\r\n" : c.content);
        EXPECT_EQ(AcquireLockFile("bsyosi4112", c.owner, 9), LockResult::Released);
        // The release after a refusal also reports Released but must leave the other owner's file.
        EXPECT_EQ(tree.exists(lockFile("bsyosi4112")), !c.taken);
    }
}

TEST_F(LockFileTest, NestedHoldsAreCountedTheFileGoesAtTheLast)
{
    {
        LockHolder outer("lsyosi413", 5);
        ASSERT_TRUE(outer.held());
        {
            LockHolder inner("lsyosi413", 5);
            EXPECT_TRUE(inner.held());
        }
        // The inner holder has gone out of scope and given back its hold, yet the outer one still
        // counts, so the file stays.
        EXPECT_EQ(tree.readBytes(lockFile("lsyosi413")), QByteArray("5\r\n"));
        LockHolder again("LSYOSI413", 5); // one file, whatever the case
        EXPECT_TRUE(again.held());
        again.release();
        // If this second call counted again, it would use up the outer holder's hold and delete
        // the file too early.
        again.release(); // once only
        EXPECT_TRUE(tree.exists(lockFile("lsyosi413")));
    }
    EXPECT_FALSE(tree.exists(lockFile("lsyosi413")));
}

TEST_F(LockFileTest, AnotherOwnerInThisProcessWaits)
{
    foundation::session().system.lockWaitCount = 1;
    LockHolder first("counter-1", 5);
    // A hold is shared only by the same terminal number. Being in the same process does not help
    // terminal 7, which is refused after 1 + 1 waits.
    EXPECT_EQ(AcquireLockFile("counter-1", 7, 1), LockResult::NotObtained);
    EXPECT_EQ(clock.waits(), 2);
    // This must neither delete the file nor lower the count of terminal 5, whose holder is still
    // in scope.
    EXPECT_EQ(AcquireLockFile("counter-1", 7, 9), LockResult::Released);
    EXPECT_TRUE(tree.exists(lockFile("counter-1")));
}

TEST_F(LockFileTest, ReleaseDeletesOnlyALockTakenHere)
{
    tree.writeBytes(lockFile("kasiinfo2024"), "5\r\n");
    // The number in the file matches, but this process never took the lock, so the release leaves
    // it: it may belong to another program of the same terminal.
    EXPECT_EQ(AcquireLockFile("kasiinfo2024", 5, 9), LockResult::Released);
    EXPECT_EQ(tree.readBytes(lockFile("kasiinfo2024")), QByteArray("5\r\n"));
    {
        LockHolder held("kasiinfo2024", 5);
        ASSERT_TRUE(held.held());
        // Someone deleted it and another terminal took it meanwhile: that file is not ours.
        QFile::remove(tree.host(lockFile("kasiinfo2024")));
        // When the holder's scope ends, the file under this name is a different one naming
        // terminal 8, and the release must not delete it.
        tree.writeBytes(lockFile("kasiinfo2024"), "8\r\n");
    }
    EXPECT_EQ(tree.readBytes(lockFile("kasiinfo2024")), QByteArray("8\r\n"));
}

TEST_F(LockFileTest, SameTerminalWaitsWhileAnotherDescriptorHoldsTheFlock)
{
    // Another live program of this PC holds the file: its flock, not the owner line, excludes us.
    tree.writeBytes(lockFile("wzflag410"), "5\r\n");
    // A flock belongs to the open file description, not to the process. Opening the file
    // separately here therefore shuts out the code under test just as another program would.
    const int other = ::open(QFile::encodeName(tree.host(lockFile("wzflag410"))).constData(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    clock.m_onWait = [other](int waits) {
        // Closing the only descriptor of that description drops the flock, so the test after the
        // third wait succeeds.
        if (waits == 3) ::close(other);
    };
    EXPECT_EQ(AcquireLockFile("wzflag410", 5, 1), LockResult::Held);
    EXPECT_EQ(clock.waits(), 3);
    EXPECT_EQ(AcquireLockFile("wzflag410", 5, 9), LockResult::Released);
    EXPECT_FALSE(tree.exists(lockFile("wzflag410")));
}

TEST_F(LockFileTest, BadNamesAreRefusedAndTouchNothing)
{
    // This is where "..\LVI\x" would lead from the lock folder, so a name used unchecked would
    // show up as a change to this file.
    tree.writeBytes(QStringLiteral("\\WDORVAGYO\\LVI\\x_H.txt"), "5\r\n");
    const QString names[] = {"",
                             "..\\LVI\\x",
                             "../LVI/x",
                             "a/b",
                             "..",
                             "x.y",
                             "名前",
                             "a b",
                             "a\nb",
                             "C:x",
                             QString(65, QLatin1Char('a'))};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(AcquireLockFile(name, 5, 1), LockResult::NotObtained);
        // A bad name is refused for a release too, unlike a missing lock, whose release gives
        // Released.
        EXPECT_EQ(AcquireLockFile(name, 5, 9), LockResult::NotObtained);
        EXPECT_FALSE(LockHolder(name, 5).held());
    }
    // The name is checked before anything else: there is no waiting, and the lock folder is not
    // even created.
    EXPECT_EQ(clock.waits(), 0);
    EXPECT_TRUE(tree.exists(QStringLiteral("\\WDORVAGYO\\LVI\\x_H.txt")));
    EXPECT_FALSE(tree.exists(QStringLiteral("\\WDORVAGYO\\HAITA41")));
    // 64 characters are the longest name accepted; the list above ends with one of 65.
    EXPECT_EQ(AcquireLockFile(QString(64, QLatin1Char('a')), 5, 1), LockResult::Held);
    EXPECT_EQ(AcquireLockFile(QString(64, QLatin1Char('a')), 5, 9), LockResult::Released);
}

// Lock files left by a PC that died, and the touching that keeps a held lock alive.
class StaleLockTest : public LockFileTest
{
protected:
    StaleLockTest()
    {
        foundation::session().profile.logAlwaysWhole = true;
        tree.makeFolder(QStringLiteral("\\WDORVAGYO\\LVLGS41"));
        // Takeovers are written to the operation log, so it must be set up first. The 33 given
        // here comes back as the first number in the expected log line.
        foundation::SetupOperationLog(33);
    }
    // Sets the file's modification time `seconds` before the present time of the file system.
    void age(const QString& windowsPath, int seconds)
    {
        // Uses the real time, not the manual clock, because the age of a lock file is judged by
        // the file system's times.
        const struct timespec t
        {
            std::time(nullptr) - seconds, 0
        };
        const struct timespec times[2] = {t, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(tree.host(windowsPath)).constData(), times, 0), 0);
    }
    qint64 secondsSinceTouch(const QString& windowsPath)
    {
        struct stat st;
        if (::stat(QFile::encodeName(tree.host(windowsPath)).constData(), &st) != 0) return -1;
        return qint64(std::time(nullptr)) - st.st_mtim.tv_sec;
    }
    QStringList lockFolder() const
    {
        // Lists folders as well as files, so that anything a takeover leaves behind is seen.
        return platform::listDirectory(tree.host(QStringLiteral("\\WDORVAGYO\\HAITA41")), QStringLiteral("*"),
                                       platform::ListKind::Both);
    }
    // The file is named after the manual clock's date, 5 March 2024.
    QByteArray log() const { return tree.readBytes(QStringLiteral("\\WDORVAGYO\\LVLGS41\\20240305.log")); }
};

TEST_F(StaleLockTest, AnotherTerminalsFileUntouchedForTenMinutesIsTakenOverAndLogged)
{
    // The limit is 600 seconds. The cases at 590 and 605 stay a few seconds off it, so a slow run
    // does not change the outcome, and a time in the future does not count as old.
    struct Case
    {
        int ageSeconds;
        bool taken;
    } cases[] = {
        {0, false}, {9 * 60 + 50, false}, {10 * 60 + 5, true}, {3 * 24 * 3600, true}, {-3600, false}};
    foundation::session().system.lockWaitCount = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ageSeconds);
        tree.writeBytes(lockFile("kidoumenu"), "5\r\n");
        age(lockFile("kidoumenu"), c.ageSeconds);
        // The log grows from case to case. Keeping its earlier content lets the check look at the
        // new line only, and lets a refusal prove that nothing was added.
        const QByteArray logBefore = log();
        const int waitsBefore = clock.waits();
        std::optional<int> holder;
        // On a refusal the last argument receives the terminal that holds the lock, here 5; when
        // the lock is taken it stays empty.
        EXPECT_EQ(AcquireLockFile("kidoumenu", 7, 1, &holder),
                  c.taken ? LockResult::Held : LockResult::NotObtained);
        EXPECT_EQ(clock.waits() - waitsBefore, c.taken ? 0 : 1);
        EXPECT_EQ(holder, c.taken ? std::nullopt : std::optional<int>(5));
        EXPECT_EQ(tree.readBytes(lockFile("kidoumenu")), c.taken ? QByteArray("7\r\n") : QByteArray("5\r\n"));
        EXPECT_EQ(lockFolder(), QStringList{"kidoumenu_H.txt"}); // no stamp or moved file stays
        if (c.taken) {
            EXPECT_TRUE(log()
                            .mid(logBefore.size() + 8) // after the time
                            .startsWith(iconvCp932(
                                ",33,901,901,排他解除,端末5の排他ファイル "
                                "kidoumenu_H.txt は10分以上更新されていないため、引き継ぎました,")));
        } else {
            EXPECT_EQ(log(), logBefore);
        }
        EXPECT_EQ(AcquireLockFile("kidoumenu", 7, 9), LockResult::Released);
        EXPECT_EQ(tree.exists(lockFile("kidoumenu")), !c.taken);
        QFile::remove(tree.host(lockFile("kidoumenu")));
    }
}

TEST_F(StaleLockTest, AnOldFileWhoseFlockIsHeldStays)
{
    // A live program of this PC holds it, though its file looks old.
    tree.writeBytes(lockFile("wzflag417"), "5\r\n");
    // An hour is far beyond the ten minutes, so only the flock can be what refuses the takeover.
    age(lockFile("wzflag417"), 3600);
    const int other = ::open(QFile::encodeName(tree.host(lockFile("wzflag417"))).constData(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    foundation::session().system.lockWaitCount = 1;
    LockHolder refused("wzflag417", 7);
    EXPECT_FALSE(refused.held());
    EXPECT_EQ(refused.holder(), 5);
    EXPECT_EQ(tree.readBytes(lockFile("wzflag417")), QByteArray("5\r\n"));
    EXPECT_EQ(lockFolder(), QStringList{"wzflag417_H.txt"});
    ::close(other);
    // With the flock gone the same old file is taken at once, although it still names terminal 5.
    LockHolder taken("wzflag417", 7);
    EXPECT_TRUE(taken.held());
    EXPECT_EQ(taken.holder(), std::nullopt);
}

TEST_F(StaleLockTest, AFileGoingStaleDuringTheWaitIsTakenThen)
{
    tree.writeBytes(lockFile("1234567890"), "5\r\n");
    clock.m_onWait = [this](int waits) {
        // 601 seconds is just past the limit. The age is looked at again at each test, so the one
        // after the third wait takes the lock.
        if (waits == 3) age(lockFile("1234567890"), 601);
    };
    EXPECT_EQ(AcquireLockFile("1234567890", 7, 1), LockResult::Held);
    EXPECT_EQ(clock.waits(), 3);
    EXPECT_EQ(tree.readBytes(lockFile("1234567890")), QByteArray("7\r\n"));
    EXPECT_EQ(AcquireLockFile("1234567890", 7, 9), LockResult::Released);
}

TEST_F(StaleLockTest, AHeldLockIsTouchedAndKeepsItsContent)
{
    LockHolder held("bsyosi415", 5);
    ASSERT_TRUE(held.held());
    LockHolder other("lsyosi415", 5);
    ASSERT_TRUE(other.held());
    // Both files are made to look abandoned; only the touch below keeps other terminals from
    // taking them over. Two locks are held to show that it reaches more than one.
    age(lockFile("bsyosi415"), 3600);
    age(lockFile("lsyosi415"), 3600);
    ASSERT_TRUE(foundation::TouchHeldLockFiles());
    for (const char* name : {"bsyosi415", "lsyosi415"}) {
        SCOPED_TRACE(name);
        EXPECT_LE(secondsSinceTouch(lockFile(name)), 60);
        // The touch may change the file's times only, as the content names the owner.
        EXPECT_EQ(tree.readBytes(lockFile(name)), QByteArray("5\r\n"));
    }
    // Released, it is touched no more and its name may be had by others at once.
    other.release();
    tree.writeBytes(lockFile("lsyosi415"), "8\r\n");
    age(lockFile("lsyosi415"), 3600);
    ASSERT_TRUE(foundation::TouchHeldLockFiles());
    // The file now belongs to terminal 8. Refreshing it from here would keep a dead terminal's
    // lock alive, so its age must remain about an hour.
    EXPECT_GE(secondsSinceTouch(lockFile("lsyosi415")), 3500);
}

// The running-program list.
class RunningListTest : public LockFileTest
{
protected:
    // The title is written after the program number in the list, so adding program 33 gives the
    // line "33,利用者管理".
    RunningListTest() { foundation::session().runningTitle = QStringLiteral("利用者管理"); }
    const QString list = QStringLiteral("\\WDORVAGYO\\KIDOU41\\kidoumenu7.txt");
};

TEST_F(RunningListTest, AddCreatesTheFoldersAndTheList)
{
    EXPECT_EQ(UpdateRunningMenuList(7, 33, 1), RunningListUpdate::Done);
    EXPECT_EQ(tree.readBytes(list), iconvCp932("33,利用者管理\r\n"));
    EXPECT_FALSE(tree.exists(QStringLiteral("\\WDORVAGYO\\HAITA41"))); // level 0: no lock

    // From here on the program's paths lead into this new tree, so the folders for both the list
    // and the lock have to be created again.
    testsupport::TempTree bare; // neither KIDOU41 nor HAITA41
    foundation::session().system.exclusiveLevel = 1;
    EXPECT_EQ(UpdateRunningMenuList(7, 33, 1), RunningListUpdate::Done);
    EXPECT_EQ(bare.readBytes(list), iconvCp932("33,利用者管理\r\n"));
    // The lock folder was made for the change, and it is empty because the lock was released
    // afterwards.
    EXPECT_EQ(platform::listDirectory(bare.host(QStringLiteral("\\WDORVAGYO\\HAITA41"))), QStringList());
    EXPECT_EQ(clock.waits(), 0);
}

TEST_F(RunningListTest, AddAndRemoveReplaceEveryLineOfTheProgram)
{
    // Lines are matched by their leading number, so "033,dup" and " 33" belong to program 33 while
    // "331,x" does not. Lines without a number, even the empty one, are kept in their order, and
    // the new line goes to the end.
    const QStringList before{"31,貸出状況", "33,old", "27,蔵書点検", "033,dup", " 33", "abc", "", "331,x"};
    tree.writeCp932(list, before);
    EXPECT_EQ(UpdateRunningMenuList(7, 33, 1), RunningListUpdate::Done);
    EXPECT_EQ(tree.readBytes(list),
              iconvCp932("31,貸出状況\r\n27,蔵書点検\r\nabc\r\n\r\n331,x\r\n33,利用者管理\r\n"));
    EXPECT_EQ(UpdateRunningMenuList(7, 33, 0), RunningListUpdate::Done);
    EXPECT_EQ(tree.readBytes(list), iconvCp932("31,貸出状況\r\n27,蔵書点検\r\nabc\r\n\r\n331,x\r\n"));
    // Removing a program that is not in the list counts as done.
    EXPECT_EQ(UpdateRunningMenuList(7, 33, 0), RunningListUpdate::Done);

    tree.writeCp932(list, {"33,利用者管理"});
    EXPECT_EQ(UpdateRunningMenuList(7, 33, 0), RunningListUpdate::Done);
    EXPECT_TRUE(tree.exists(list));
    // Removing the last line leaves an empty list file and does not delete it.
    EXPECT_EQ(tree.readBytes(list), QByteArray());
}

TEST_F(RunningListTest, TerminalNumberNamesTheList)
{
    EXPECT_EQ(UpdateRunningMenuList(-1, 31, 1), RunningListUpdate::Done);
    EXPECT_TRUE(tree.exists(QStringLiteral("\\WDORVAGYO\\KIDOU41\\kidoumenu-1.txt")));
}

TEST_F(RunningListTest, AboveLevelZeroTheListIsChangedUnderTheLock)
{
    foundation::session().system.exclusiveLevel = 1;
    tree.writeBytes(lockFile("kidoumenu"), "5\r\n");
    tree.writeCp932(list, {"33,old"});
    // The lock names terminal 5 and is fresh, so terminal 7 gives up after 5 + 1 waits without
    // having changed the list.
    EXPECT_EQ(UpdateRunningMenuList(7, 33, 1), RunningListUpdate::LockFailed);
    EXPECT_EQ(clock.waits(), 6);
    EXPECT_EQ(tree.readBytes(list), iconvCp932("33,old\r\n"));
    EXPECT_EQ(tree.readBytes(lockFile("kidoumenu")), QByteArray("5\r\n"));

    QFile::remove(tree.host(lockFile("kidoumenu")));
    QByteArray lockDuringWrite;
    {
        testsupport::FailingReplaceFile spy;
        // The rename is the moment the new list takes effect. Reading the lock file just before
        // the real rename shows that terminal 7 held the lock then.
        spy.ops().rename = [&](const char* from, const char* to) {
            lockDuringWrite = tree.readBytes(lockFile("kidoumenu"));
            return ::rename(from, to);
        };
        foundation::session().runningTitle = QStringLiteral("貸出状況");
        EXPECT_EQ(UpdateRunningMenuList(7, 31, 1), RunningListUpdate::Done);
    }
    EXPECT_EQ(lockDuringWrite, QByteArray("7\r\n"));
    EXPECT_EQ(tree.readBytes(list), iconvCp932("33,old\r\n31,貸出状況\r\n"));
    EXPECT_FALSE(tree.exists(lockFile("kidoumenu")));
}

TEST_F(RunningListTest, EveryLevelChangesTheListUnderThisPcsLock)
{
    const QString local = QStringLiteral("C:\\LV41TMP\\kidoumenu7.lock");
    for (int level : {0, 1, 3}) {
        SCOPED_TRACE(level);
        foundation::session().system.exclusiveLevel = level;
        // Stays -1 if no rename takes place, so the later check for 1 proves both that the list
        // was replaced and that the lock was held.
        int heldDuringWrite = -1;
        {
            testsupport::FailingReplaceFile spy;
            spy.ops().rename = [&](const char* from, const char* to) {
                const int fd = ::open(QFile::encodeName(tree.host(local)).constData(), O_RDWR | O_CLOEXEC);
                // A second open of the lock file competes with the holder's flock even within this
                // process. EWOULDBLOCK is the sign that it is held, as opposed to some other
                // error.
                heldDuringWrite = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
                if (fd >= 0) ::close(fd);
                return ::rename(from, to);
            };
            EXPECT_EQ(UpdateRunningMenuList(7, 33, 1), RunningListUpdate::Done);
        }
        EXPECT_EQ(heldDuringWrite, 1);
        // Released afterwards, and the file stays, empty.
        const int fd = ::open(QFile::encodeName(tree.host(local)).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        // The lock could be had now, so the update let go of it without deleting the file.
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        ::close(fd);
        EXPECT_EQ(tree.readBytes(local), QByteArray());
    }
    // Three additions in a row leave one line, since each replaces the line before it.
    EXPECT_EQ(tree.readBytes(list), iconvCp932("33,利用者管理\r\n"));
}

TEST_F(RunningListTest, TheSuitesLockIsTakenBeforeThisPcsLock)
{
    foundation::session().system.exclusiveLevel = 1;
    tree.writeBytes(lockFile("kidoumenu"), "5\r\n");
    EXPECT_EQ(UpdateRunningMenuList(7, 33, 1), RunningListUpdate::LockFailed);
    // The attempt failed at the shared lock, so the local lock file was never created, which shows
    // the order. Taking the two in one fixed order keeps programs from blocking each other.
    EXPECT_FALSE(tree.exists(QStringLiteral("C:\\LV41TMP\\kidoumenu7.lock")));
    QFile::remove(tree.host(lockFile("kidoumenu")));
}

TEST_F(RunningListTest, ThisPcsLockThatCannotBeMadeLeavesTheListAsItWas)
{
    tree.writeCp932(list, {"33,old"});
    tree.makeFolder(QStringLiteral("C:\\LV41TMP\\kidoumenu7.lock")); // a folder where the lock file should be
    // Failed, not LockFailed: LockFailed is the answer when the shared lock cannot be had, and
    // lock_child.cpp tries again only on that.
    EXPECT_EQ(UpdateRunningMenuList(7, 33, 0), RunningListUpdate::Failed);
    EXPECT_EQ(tree.readBytes(list), iconvCp932("33,old\r\n"));
}

TEST_F(RunningListTest, LevelZeroNeitherTakesNorTouchesTheLock)
{
    tree.writeBytes(lockFile("kidoumenu"), "5\r\n");
    EXPECT_EQ(UpdateRunningMenuList(7, 33, 1), RunningListUpdate::Done);
    // At this level a fresh lock of terminal 5 is no obstacle; asking for it would have cost
    // terminal 7 six waits.
    EXPECT_EQ(clock.waits(), 0);
    EXPECT_EQ(tree.readBytes(lockFile("kidoumenu")), QByteArray("5\r\n"));
}

TEST_F(RunningListTest, AListThatCannotBeWrittenFailsAndReleasesTheLock)
{
    foundation::session().system.exclusiveLevel = 1;
    tree.makeFolder(list); // a folder where the list should be
    EXPECT_EQ(UpdateRunningMenuList(7, 33, 1), RunningListUpdate::Failed);
    // The lock has to be released on the failure path too, or other terminals would find it taken.
    EXPECT_FALSE(tree.exists(lockFile("kidoumenu")));
}

} // namespace
