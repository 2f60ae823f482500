// A notebook that dies mid-scan: a child process scanning a list is killed with SIGKILL after a
// random number of its scans have returned, and every scan that returned is marked on the medium
// and in this run's list; the list is a prefix of the scans, and at most the scan in progress is
// marked beyond it.
#include "stocktaking_run/medium_files.h"
#include "tests/support/temp_tree.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace stocktaking_run;

namespace {

// The scans are drawn from the numbers 1 to kBlocks * kRecordsPerBlock without repeats, so kScans
// must not exceed that product.
constexpr int kBlocks = 3;
constexpr int kScans = 60;
constexpr int kTrials = 20;

// Puts the medium back to its unscanned state before each trial. The run list and history are
// deleted as well: the child's clock is fixed, so each trial has the same stamp and would add to
// the files of the trial before.
void writeWholeMedium(const testsupport::TempTree& tree)
{
    tree.writeCp932("E:\\tenkenbase.txt", {"0,2024/04/20", "1,123,さくら", "2,0,10,1,1,2,3,5,6", "3,1,3000",
                                           "4,3000,3000", "5,3000,0"});
    tree.writeCp932("E:\\tenkenentory.txt", {"0", "1", "2"});
    for (int k = 0; k < kBlocks; ++k) {
        StocktakeBlock b;
        for (int s = 0; s < kRecordsPerBlock; ++s) {
            StocktakeRecord r;
            r.block = int16_t(k);
            r.slotMinusOne = int16_t(s - 1);
            r.biblioRead = 1;
            b[size_t(s)] = r;
        }
        tree.writeBytes(QStringLiteral("E:\\TENKEN4.%1").arg(k), encodeBlock(b));
    }
    QFile::remove(tree.host("E:\\tenkenrireki.txt"));
    QFile::remove(tree.host("E:\\20240501-0905.txt"));
}

QString childProgram()
{
    return testsupport::testBinFolder() + QStringLiteral("/stocktaking_scan_child");
}

} // namespace

TEST(ScanCrash, EveryReturnedScanIsOnTheMediumAndInTheRunList)
{
    testsupport::TempTree tree;
    // The fixed seed repeats the same scans and waiting counts from run to run; where exactly the
    // kill lands still depends on process timing.
    std::mt19937 rng(20240501);
    std::vector<int> numbers(kBlocks * kRecordsPerBlock);
    std::iota(numbers.begin(), numbers.end(), 1);
    int totalReturned = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        writeWholeMedium(tree);
        std::shuffle(numbers.begin(), numbers.end(), rng);
        const std::vector<int> scans(numbers.begin(), numbers.begin() + kScans);
        // From 0, a kill right after "ready", to 59, so at least one reply is still unread when
        // the child is killed.
        const int waitFor = std::uniform_int_distribution<int>(0, kScans - 1)(rng);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LV41_DRIVES"), tree.drivesText());
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(tree.binFolder());
        child.start(childProgram(), {QStringLiteral("2024-05-01T09:05")});
        ASSERT_TRUE(child.waitForStarted(30000));
        QByteArray input;
        // The whole input is sent at once, so the child need not wait for this process between
        // scans and the kill can land inside one. Number 42 becomes 0123000042: a leading 0,
        // school 123 and six digits.
        for (int n : scans)
            input += QStringLiteral("0123%1\n").arg(n, 6, 10, QLatin1Char('0')).toLatin1();
        child.write(input);
        int returned = -1; // "ready" first
        while (returned < waitFor) {
            while (!child.canReadLine()) {
                // A child that ended by itself fails the trial here; without this check the loop
                // would wait for a line that never comes.
                ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
                child.waitForReadyRead(30000);
            }
            child.readLine();
            ++returned;
        }
        child.kill();
        // The files are read only once the child is gone, so they can no longer change under the
        // checks.
        child.waitForFinished(30000);
        totalReturned += returned;

        const QStringList list = tree.readCp932("E:\\20240501-0905.txt");
        // The list may be longer than the count of returned scans, because the child can finish
        // scans whose replies were not read before the kill.
        ASSERT_GE(list.size(), returned) << "trial " << trial;
        ASSERT_LE(list.size(), kScans);
        for (int i = 0; i < list.size(); ++i)
            ASSERT_EQ(list[i], QString::number(scans[size_t(i)])) << "trial " << trial << " line " << i;
        QSet<int> marked;
        for (int k = 0; k < kBlocks; ++k) {
            const QByteArray bytes = tree.readBytes(QStringLiteral("E:\\TENKEN4.%1").arg(k));
            ASSERT_EQ(bytes.size(), 32000);
            for (int s = 0; s < kRecordsPerBlock; ++s) {
                // Byte 30 of each 32-byte record is the checked mark. Block and slot count from 0
                // and numbers from 1, so block 1, slot 0 is number 1001.
                const char c = bytes[32 * s + 30];
                ASSERT_TRUE(c == 0 || c == 1);
                if (c == 1) marked.insert(k * kRecordsPerBlock + s + 1);
            }
        }
        for (int i = 0; i < list.size(); ++i)
            EXPECT_TRUE(marked.contains(scans[size_t(i)])) << "trial " << trial;
        // Beyond the list at most the scan in progress, whose mark came before its list line.
        ASSERT_LE(marked.size(), list.size() + 1) << "trial " << trial;
        if (marked.size() > list.size()) {
            EXPECT_TRUE(marked.contains(scans[size_t(list.size())]));
        }
        // Expected even when no scan returned, so the history line has to be on the medium before
        // the child says "ready".
        EXPECT_EQ(tree.readCp932("E:\\tenkenrireki.txt"), QStringList({"1::20240501-0905"}));
    }
    RecordProperty("scansReturned", totalReturned);
    std::printf("%d trials, %d scans returned before the kill\n", kTrials, totalReturned);
}
