/*
 * Starts real child programs through startProgram and checks what each start mode gives back: the
 * exit code after a wait, control while the child still runs, or a call of the end hook. A test
 * child copied into the temporary tree's program folder plays the suite program and reports
 * through a file that the test reads back.
 */
#include "platform/process.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {
// Installs the test child in D:\LV41\Bin under the name of a suite program.
QString installChild(const testsupport::TempTree& tree, const QString& name)
{
    const QString target = tree.binFolder() + "/" + name;
    // QFile::copy does not overwrite, so a file left at the target would make it fail.
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(testsupport::testChildProgram(), target));
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner);
    return target;
}

// A file that cannot be opened gives an empty list, just as an empty file does; blank lines are
// dropped.
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}
} // namespace

TEST(Process, FindsSuitePrograms)
{
    testsupport::TempTree tree;
    installChild(tree, "lv41upuser");
    EXPECT_EQ(findProgram(tree.binFolder(), "lv41upuser.exe"), tree.binFolder() + "/lv41upuser");
    EXPECT_EQ(findProgram(tree.binFolder(), "LV41UPUSER.EXE"), tree.binFolder() + "/lv41upuser");
    // A name that carries a path finds nothing, whether the path is relative or absolute.
    EXPECT_TRUE(findProgram(tree.binFolder(), "../Bin/lv41upuser").isEmpty());
    EXPECT_TRUE(findProgram(tree.binFolder(), "/bin/sh").isEmpty());
    EXPECT_TRUE(findProgram(tree.binFolder(), "sh").isEmpty()); // never through PATH
    EXPECT_EQ(splitArgumentText("19 zto  5 "), (QStringList{"19", "zto", "5"}));
}

TEST(Process, WaitModeReturnsTheExitCodeAfterTheEnd)
{
    testsupport::TempTree tree;
    installChild(tree, "lv41ztouroku");
    const QString out = tree.root() + "/out.txt";
    int exitCode = 0;
    ProgramStart s{
        tree.binFolder(), "lv41ztouroku.exe", {"record", out, "19 zto", "$(x)"}, StartMode::Wait, {}};
    ASSERT_EQ(startProgram(s, &exitCode), StartStatus::Ok);
    // 7 comes from the child: `exitCode` began at 0, so a value never filled in would show.
    EXPECT_EQ(exitCode, 7);
    // Arguments arrive as given, with no shell in between; the child runs in SystemPath.
    EXPECT_EQ(readLines(out), (QStringList{QDir(tree.binFolder()).canonicalPath(), "19 zto", "$(x)"}));
    s.program = "missing.exe";
    EXPECT_EQ(startProgram(s), StartStatus::NotFound);
}

TEST(Process, NoWaitModeReturnsWhileTheProgramRuns)
{
    testsupport::TempTree tree;
    installChild(tree, "lv41counter");
    const QString gate = tree.root() + "/gate";
    const QString done = tree.root() + "/done";
    // Opening one end of a FIFO blocks until the other end is opened, so the two FIFOs fix the
    // order of child and test without any sleeping.
    ASSERT_EQ(::mkfifo(QFile::encodeName(gate).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(done).constData(), 0600), 0);
    const QString out = tree.root() + "/out.txt";
    ProgramStart s{
        tree.binFolder(), "lv41counter.exe", {"gate", gate, done, out, "31"}, StartMode::NoWait, {}};
    ASSERT_EQ(startProgram(s), StartStatus::Ok);
    EXPECT_FALSE(QFile::exists(out)); // started, and still waiting at its gate
    {
        // The inner scope closes the gate after the write, before the test goes on to wait at
        // `done`.
        QFile g(gate);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("go\n");
    }
    QFile d(done);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly)); // the child opens it once it has recorded
    EXPECT_EQ(d.readLine().trimmed(), "done");
    // The first line is the child's working folder, so the arguments begin at the second.
    EXPECT_EQ(readLines(out).mid(1), QStringList{"31"});
}

TEST(Process, ReplaceModeStartsAndEndsTheCaller)
{
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    installChild(tree, "lv41upuser");
    const QString out = tree.root() + "/out.txt";
    // -100 is the mark for "hook not called"; the successful start below passes 0.
    int endedWith = -100;
    setEndHook([&](int code) { endedWith = code; });
    ProgramStart s{tree.binFolder(), "lv41upuser.exe", {"record", out, "65"}, StartMode::Replace, {}};
    EXPECT_EQ(startProgram(s), StartStatus::Ok);
    EXPECT_EQ(endedWith, 0);

    // A start that fails does not end the caller.
    endedWith = -100;
    setEndHook([&](int code) { endedWith = code; });
    s.program = "missing.exe";
    EXPECT_EQ(startProgram(s), StartStatus::NotFound);
    EXPECT_EQ(endedWith, -100);
}

TEST(Process, TheStarterCanBeReplaced)
{
    testsupport::CleanProcessState processState;
    QList<ProgramStart> seen;
    setProgramStarter([&](const ProgramStart& s, int*) {
        seen << s;
        return StartStatus::Ok;
    });
    // The folder /nowhere holds no program to find, so Ok here comes from the replaced starter.
    EXPECT_EQ(startProgram({"/nowhere", "zipfinder", {"1234567"}, StartMode::NoWait, {}}), StartStatus::Ok);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].arguments, QStringList{"1234567"});
}
