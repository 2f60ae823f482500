// Preparing a work medium for 30,000 holdings (30 blocks of flags, short records and lending
// records), beside a plain read of the same source files and a plain write of the medium's bytes.
// Both sides flush each medium file to disk; the creation writes each block twice (the blank pass
// and the filled pass), as its two passes ask, and the plain side once.
#include "holdings/block_files.h"
#include "platform/paths.h"
#include "stocktaking/preparation.h"
#include "stocktaking_run/medium_files.h"
#include "tools/sampletree/sample_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kHoldings = 30000;
constexpr int kBlocks = kHoldings / 1000;

struct Tree
{
    QTemporaryDir dir;
    platform::DriveMap map;
    std::vector<QByteArray> sources; // host paths of the source blocks
    QList<int> blocks;
};

Tree* tree = nullptr;

Tree* makeTree()
{
    auto* t = new Tree;
    sampletree::Options o;
    o.root = t->dir.path();
    sampletree::TreeWriter writer(o);
    if (!sampletree::writeHoldings(writer, kHoldings, sampletree::FlagsAndShortRecords))
        std::fprintf(stderr, "sample tree not written\n");
    // A lending block per block of holdings, every tenth item on loan.
    for (int k = 0; k < kBlocks; ++k) {
        QByteArray lending(32 * 1000, '\0');
        for (int s = 0; s < 1000; s += 10)
            lending[s * 32 + 23] = 1;
        writer.writeBytes(QStringLiteral("\\WDORVAGYO\\KASIKIROKU41\\Kbook_%1").arg(k), lending);
    }
    t->map = writer.map();
    platform::DriveMap::setCurrent(t->map);
    for (int k = 0; k < kBlocks; ++k) {
        t->sources.push_back(QFile::encodeName(holdings::blockHostPath(holdings::BlockKind::Flags, k)));
        t->sources.push_back(QFile::encodeName(holdings::blockHostPath(holdings::BlockKind::Short, k)));
        t->sources.push_back(QFile::encodeName(
            platform::resolvePath(QStringLiteral("\\WDORVAGYO\\KASIKIROKU41\\Kbook_%1").arg(k))));
        t->blocks << k;
    }
    return t;
}

void BM_PlainReadAndWrite(benchmark::State& state)
{
    platform::DriveMap::setCurrent(tree->map);
    std::vector<char> buffer(1 << 20);
    const QByteArray medium = stocktaking_run::blankBlockBytes();
    long long bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const QByteArray& path : tree->sources) {
            const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            ssize_t r;
            while ((r = ::read(fd, buffer.data(), buffer.size())) > 0)
                bytes += r;
            ::close(fd);
        }
        for (int k : tree->blocks) {
            const QByteArray path = QFile::encodeName(
                stocktaking_run::mediumHostPath('E', QStringLiteral("*:\\PLAIN.%1").arg(k)));
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd < 0) continue;
            bytes += ::write(fd, medium.constData(), size_t(medium.size()));
            ::fsync(fd);
            ::close(fd);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_CreateMedium(benchmark::State& state)
{
    platform::DriveMap::setCurrent(tree->map);
    int filled = 0;
    for (auto _ : state) {
        filled = stocktaking::CreateStocktakeBlocks('E', stocktaking::NumberRange{}, tree->blocks, {});
        benchmark::DoNotOptimize(filled);
    }
    state.counters["records"] = filled;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    tree = makeTree();
    benchmark::RegisterBenchmark("Preparation/PlainReadAndWrite", BM_PlainReadAndWrite)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Preparation/CreateMedium", BM_CreateMedium)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete tree;
    return 0;
}
