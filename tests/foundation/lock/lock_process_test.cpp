// Locks between real processes: lv41_lock_child takes them in other processes.
#include "foundation/lock/lock_file.h"

#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tests/support/temp_tree.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using foundation::AcquireLockFile;

namespace {

QString lockChild()
{
    return testsupport::testBinFolder() + QStringLiteral("/lv41_lock_child");
}

class LockProcessTest : public ::testing::Test
{
protected:
    LockProcessTest() { foundation::resetSession(); }
    ~LockProcessTest() override { foundation::resetSession(); }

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
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < processes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(lockChild(), {QStringLiteral("count"), tree.drivesText(), QString::number(1 + i % 2),
                               QStringLiteral("wzflag41999"), tree.host(counter), QString::number(cycles)});
        ASSERT_TRUE(p->waitForStarted()) << lockChild().toStdString();
        children.push_back(std::move(p));
    }
    for (auto& p : children) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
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
    EXPECT_EQ(AcquireLockFile(name, 5, 1), -1);
    EXPECT_EQ(clock.waits(), 3);

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_EQ(tree.readBytes(file), QByteArray("5\r\n"));

    // Left behind: another terminal still finds it taken and cannot delete it.
    EXPECT_EQ(AcquireLockFile(name, 7, 1), -1);
    EXPECT_EQ(AcquireLockFile(name, 7, 9), 0);
    EXPECT_EQ(tree.readBytes(file), QByteArray("5\r\n"));
    EXPECT_EQ(clock.waits(), 6);

    // Its own terminal takes it again at once and removes it at release.
    EXPECT_EQ(AcquireLockFile(name, 5, 1), 1);
    EXPECT_EQ(clock.waits(), 6);
    EXPECT_EQ(AcquireLockFile(name, 5, 9), 0);
    EXPECT_FALSE(tree.exists(file));
}

} // namespace
