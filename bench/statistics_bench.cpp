// The two full scans of the statistics program, each beside a plain read() of the same files:
//  - the counting pass over the flag blocks of 999,999 holdings (1000 files, 40 MB);
//  - the one-item scan over the short records of 100,000 holdings (100 files, 100 MB), each block
//    read beside its flag block (40 KB), whose empty and discarded slots the scan passes over.
// The trees are generated once into a temporary folder; after the first round the files come
// from the page cache.
#include "holdings/block_files.h"
#include "platform/paths.h"
#include "statistics/flag_counts.h"
#include "statistics/item_counts.h"
#include "tools/sampletree/sample_tree.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

struct Tree
{
    QTemporaryDir dir;
    platform::DriveMap map;
    std::vector<QByteArray> files; // host paths of the block files, for the plain reads
};

Tree* flagTree = nullptr;
Tree* shortTree = nullptr;

Tree* makeTree(int holdingsCount, sampletree::HoldingsFiles written, holdings::BlockKind kind)
{
    auto* t = new Tree;
    sampletree::Options o;
    o.root = t->dir.path();
    sampletree::TreeWriter writer(o);
    if (!sampletree::writeHoldings(writer, holdingsCount, written))
        std::fprintf(stderr, "sample tree not written\n");
    t->map = writer.map();
    platform::DriveMap::setCurrent(t->map);
    for (int b = 0; b < holdings::kBlockCount; ++b) {
        const QString path = holdings::blockHostPath(kind, b);
        if (QFile::exists(path)) t->files.push_back(QFile::encodeName(path));
    }
    return t;
}

long long plainRead(const Tree& t, std::vector<char>& buffer)
{
    long long total = 0;
    for (const QByteArray& path : t.files) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        ssize_t r;
        while ((r = ::read(fd, buffer.data(), buffer.size())) > 0)
            total += r;
        ::close(fd);
    }
    return total;
}

void rawRead(benchmark::State& state, Tree* t)
{
    std::vector<char> buffer(1 << 20);
    long long bytes = 0;
    for (auto _ : state) {
        bytes = plainRead(*t, buffer);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_FlagBlocksPlainRead(benchmark::State& state)
{
    rawRead(state, flagTree);
}

void BM_CountingPass(benchmark::State& state)
{
    platform::DriveMap::setCurrent(flagTree->map);
    statistics::FlagCounts counts;
    int counted = 0;
    for (auto _ : state) {
        counted = statistics::scanHoldingsFlags({0, true, true}, counts);
        benchmark::DoNotOptimize(counted);
    }
    state.counters["holdings"] = counted;
    state.SetBytesProcessed(state.iterations() * 40000LL * flagTree->files.size());
}

void BM_ShortRecordsPlainRead(benchmark::State& state)
{
    rawRead(state, shortTree);
}

void BM_OneItemScan(benchmark::State& state)
{
    platform::DriveMap::setCurrent(shortTree->map);
    statistics::ItemTables tables;
    statistics::ItemFilters filters;
    filters.withdrawn = true;
    int counted = 0;
    for (auto _ : state) {
        counted = statistics::countOneItem(statistics::kItemClass, filters, tables);
        benchmark::DoNotOptimize(counted);
    }
    state.counters["holdings"] = counted;
    state.SetBytesProcessed(state.iterations() * 1024000LL * shortTree->files.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    flagTree = makeTree(999999, sampletree::FlagsOnly, holdings::BlockKind::Flags);
    shortTree = makeTree(100000, sampletree::FlagsAndShortRecords, holdings::BlockKind::Short);
    benchmark::RegisterBenchmark("FlagBlocks/PlainRead", BM_FlagBlocksPlainRead)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FlagBlocks/CountingPass", BM_CountingPass)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ShortRecords/PlainRead", BM_ShortRecordsPlainRead)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ShortRecords/OneItemScan", BM_OneItemScan)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete flagTree;
    delete shortTree;
    return 0;
}
