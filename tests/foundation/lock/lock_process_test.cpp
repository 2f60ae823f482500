// Locks between real processes: lv41_lock_child takes them in other processes.
#include "foundation/lock/lock_file.h"

#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using foundation::AcquireLockFile;
using foundation::LockResult;

namespace {

QString lockChild()
{
    return testsupport::testBinFolder() + QStringLiteral("/lv41_lock_child");
}

using LockChildren = std::vector<std::unique_ptr<QProcess>>;

// Starts the children, one per argument list, all before any is waited for.
void startLockChildren(const QList<QStringList>& arguments, LockChildren& children)
{
    for (const QStringList& a : arguments) {
        auto p = std::make_unique<QProcess>();
        p->start(lockChild(), a);
        ASSERT_TRUE(p->waitForStarted()) << lockChild().toStdString();
        children.push_back(std::move(p));
    }
}

void expectLockChildrenDone(LockChildren& children)
{
    for (auto& p : children) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
}

class LockProcessTest : public ::testing::Test
{
protected:
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 0))};
    platform::ScopedClock scoped{clock};
    const QString lockFolder = QStringLiteral("\\WDORVAGYO\\HAITA41");
};

TEST_F(LockProcessTest, FourProcessesOnTwoTerminalsLoseNoUpdate)
{
    const int processes = 4;
    const int cycles = 300;
    const QString counter = QStringLiteral("\\WDORVAGYO\\LVI\\counter.txt");
    tree.writeBytes(counter, "0");
    QList<QStringList> arguments;
    for (int i = 0; i < processes; ++i)
        arguments.append({QStringLiteral("count"), tree.drivesText(), QString::number(1 + i % 2),
                          QStringLiteral("wzflag41999"), tree.host(counter), QString::number(cycles)});
    LockChildren children;
    startLockChildren(arguments, children);
    expectLockChildrenDone(children);
    EXPECT_EQ(tree.readBytes(counter), QByteArray::number(processes * cycles));
    EXPECT_EQ(platform::listDirectory(tree.host(lockFolder), QStringLiteral("*"), platform::ListKind::Both),
              QStringList());
}

TEST_F(LockProcessTest, KilledHolderLockPassesAgainOnlyForItsTerminal)
{
    const QString name = QStringLiteral("1234567890");
    const QString file = lockFolder + QStringLiteral("\\1234567890_H.txt");
    QProcess holder;
    holder.start(lockChild(), {QStringLiteral("hold"), tree.drivesText(), QStringLiteral("5"), name});
    ASSERT_TRUE(holder.waitForStarted());
    while (!holder.canReadLine())
        ASSERT_TRUE(holder.waitForReadyRead(30000)) << holder.readAllStandardError().toStdString();
    ASSERT_EQ(holder.readLine(), QByteArray("held\n"));

    foundation::session().system.lockWaitCount = 2;
    // Alive, it excludes a second program of its own terminal.
    EXPECT_EQ(AcquireLockFile(name, 5, 1), LockResult::NotObtained);
    EXPECT_EQ(clock.waits(), 3);

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_EQ(tree.readBytes(file), QByteArray("5\r\n"));

    // Left behind: another terminal still finds it taken and cannot delete it.
    EXPECT_EQ(AcquireLockFile(name, 7, 1), LockResult::NotObtained);
    EXPECT_EQ(AcquireLockFile(name, 7, 9), LockResult::Released);
    EXPECT_EQ(tree.readBytes(file), QByteArray("5\r\n"));
    EXPECT_EQ(clock.waits(), 6);

    // Its own terminal takes it again at once and removes it at release.
    EXPECT_EQ(AcquireLockFile(name, 5, 1), LockResult::Held);
    EXPECT_EQ(clock.waits(), 6);
    EXPECT_EQ(AcquireLockFile(name, 5, 9), LockResult::Released);
    EXPECT_FALSE(tree.exists(file));
}

// Programs of one terminal that start and end together, at the level the parameter names.
class RunningListProcessTest : public ::testing::TestWithParam<int>
{
protected:
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
};

TEST_P(RunningListProcessTest, ProgramsStartingAndEndingAtOnceKeepExactlyTheRegisteredLines)
{
    const int processes = 6;
    const QString list = QStringLiteral("\\WDORVAGYO\\KIDOU41\\kidoumenu4.txt");
    tree.writeCp932(list, {QStringLiteral("99,貸出状況")}); // a program that runs throughout
    QStringList expected{QStringLiteral("99,貸出状況")};
    QList<QStringList> arguments;
    for (int i = 0; i < processes; ++i) {
        // Every other program ends with its line added, the rest with it removed.
        const int program = 40 + i;
        const bool stays = i % 2 == 0;
        if (stays)
            expected.append(QString::number(program) + QStringLiteral(",プログラム") +
                            QString::number(program));
        arguments.append({QStringLiteral("menu"), tree.drivesText(), QStringLiteral("4"),
                          QString::number(program), QStringLiteral("80"), QString::number(GetParam()),
                          QString::number(stays ? 1 : 0)});
    }
    LockChildren children;
    startLockChildren(arguments, children);
    expectLockChildrenDone(children);
    QStringList lines = tree.readCp932(list);
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    // The local lock file stays for the next change; the suite's lock folder holds nothing.
    EXPECT_EQ(tree.readBytes(QStringLiteral("C:\\LV41TMP\\kidoumenu4.lock")), QByteArray());
    EXPECT_EQ(platform::listDirectory(tree.host(QStringLiteral("\\WDORVAGYO\\HAITA41")), QStringLiteral("*"),
                                      platform::ListKind::Both),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(Levels, RunningListProcessTest, ::testing::Values(0, 1));

} // namespace
