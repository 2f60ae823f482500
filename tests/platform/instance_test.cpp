/*
 * Tests a guard that one process at a time can hold per name, using real child processes beside
 * the test's own acquire calls; the steps depend on each other, since every result follows from
 * who held the name just before.
 */
#include "platform/instance.h"
#include "tests/support/temp_tree.h"

#include <QProcess>

#include <csignal>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// Starts a child that takes the guard and reports "held" or "running".
QString startHolder(QProcess& p, const QString& name)
{
    p.start(testsupport::testChildProgram(), {"guard", name});
    EXPECT_TRUE(p.waitForStarted());
    EXPECT_TRUE(p.waitForReadyRead(20000));
    return QString::fromUtf8(p.readLine()).trimmed();
}
// The process id keeps test runs going on at the same time from competing for one name.
const QString kName = QStringLiteral("lv41guardtest_%1").arg(::getpid());
} // namespace

TEST(InstanceGuard, ASecondStartIsSeenAndTheGuardIsFreeAfterAKill)
{
    QProcess first;
    ASSERT_EQ(startHolder(first, kName), "held");

    std::unique_ptr<InstanceGuard> guard;
    EXPECT_EQ(InstanceGuard::acquire(kName, guard), InstanceGuard::AlreadyRunning);
    QProcess second;
    EXPECT_EQ(startHolder(second, kName), "running");
    second.closeWriteChannel();
    second.waitForFinished();

    ::kill(pid_t(first.processId()), SIGKILL);
    // Waits until the killed child is gone, so that the acquire below does not race with its exit.
    first.waitForFinished();
    EXPECT_EQ(InstanceGuard::acquire(kName, guard), InstanceGuard::Acquired);
    QProcess third;
    EXPECT_EQ(startHolder(third, kName), "running");
    third.closeWriteChannel();
    third.waitForFinished();
    // Destroying the guard must free the name while this process lives on, so the fourth child
    // gets "held".
    guard.reset();
    QProcess fourth;
    EXPECT_EQ(startHolder(fourth, kName), "held");
    fourth.closeWriteChannel();
    fourth.waitForFinished();
}

TEST(InstanceGuard, UnsafeNamesGiveNoGuardButNoRefusal)
{
    std::unique_ptr<InstanceGuard> guard;
    EXPECT_EQ(InstanceGuard::acquire("../x", guard), InstanceGuard::Unavailable);
    EXPECT_FALSE(guard);
}
