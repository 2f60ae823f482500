// Preparing a work medium for 30,000 holdings (30 blocks of flags, short records and lending
// records), beside a plain read of the same source files and a plain write of the medium's bytes.
// Both sides flush each medium file to disk; the creation writes each block twice (the blank pass
// and the filled pass), as its two passes ask, and the plain side once.
//
// The results of that medium once scanned (every sixth item missing, 5,000 in all): its tally and
// the three comparison lists against a previous medium's 5,000 missing items (half of them missing
// now too), beside a plain read of the two media's block files.
#include "holdings/block_files.h"
#include "platform/paths.h"
#include "stocktaking/preparation.h"
#include "stocktaking/results.h"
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
#include <tuple>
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
        filled = stocktaking::CreateStocktakeBlocks('E', stocktaking::NumberRange{}, tree->blocks, {}).filled;
        benchmark::DoNotOptimize(filled);
    }
    state.counters["records"] = filled;
}

// The medium made on G: and scanned but for every sixth item, last year's medium on F:, and its
// missing list.
struct Results
{
    std::vector<QByteArray> media; // host paths of both media's blocks
    stocktaking::MissingList current;
    stocktaking::MissingList previous;
};

Results* results = nullptr;

Results* makeResults()
{
    auto* r = new Results;
    // A step of the set-up that fails shows in the read below or in the counters of the runs.
    std::ignore = stocktaking::CreateStocktakeBlocks('G', stocktaking::NumberRange{}, tree->blocks, {});
    std::ignore = stocktaking::WriteStocktakeBlockList('G', tree->blocks);
    stocktaking_run::RunCore core(stocktaking_run::RunVariant::Management);
    for (int k : tree->blocks) {
        stocktaking_run::StocktakeBlock block;
        if (core.ReadStocktakeBlock('G', k, block) != stocktaking_run::BlockRead::Read)
            std::fprintf(stderr, "block %d not read\n", k);
        for (int s = 0; s < 1000; ++s)
            block[size_t(s)].checked = (k * 1000 + s + 1) % 6 == 0 ? 0 : 1;
        std::ignore = stocktaking::WriteStocktakeBlock('G', k, block);
        for (int s = 0; s < 1000; ++s)
            block[size_t(s)].checked = (k * 1000 + s + 1) % 6 == 3 ? 0 : 1;
        QFile previous(stocktaking_run::mediumHostPath('F', stocktaking_run::blockFilePath(k)));
        if (previous.open(QIODevice::WriteOnly)) previous.write(stocktaking_run::encodeBlock(block));
        r->media.push_back(
            QFile::encodeName(stocktaking_run::mediumHostPath('G', stocktaking_run::blockFilePath(k))));
        r->media.push_back(QFile::encodeName(previous.fileName()));
    }
    stocktaking::MediumTally tally;
    std::ignore = stocktaking::TallyResultsMedium('G', tally);
    r->current = tally.missing;
    // Last time: every other item of this time's list, and as many that are found now.
    for (int i = 0; i < r->current.size(); ++i) {
        const int n = r->current[i].number;
        const int m = i % 2 == 0 ? n : n - 3;
        r->previous << stocktaking::MissingItem{m, int16_t((m - 1) / 1000), int16_t((m - 1) % 1000 - 1)};
    }
    return r;
}

void BM_PlainReadOfTheMedia(benchmark::State& state)
{
    std::vector<char> buffer(1 << 16);
    long long bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        // Argument 1: the results medium's files only; 2: both media's.
        for (size_t i = 0; i < results->media.size(); i += size_t(3 - state.range(0))) {
            const QByteArray& path = results->media[i];
            const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            ssize_t r;
            while ((r = ::read(fd, buffer.data(), buffer.size())) > 0)
                bytes += r;
            ::close(fd);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_TallyResultsMedium(benchmark::State& state)
{
    int missing = 0;
    for (auto _ : state) {
        stocktaking::MediumTally tally;
        std::ignore = stocktaking::TallyResultsMedium('G', tally); // a list not read counts no missing item
        missing = int(tally.missing.size());
        benchmark::DoNotOptimize(missing);
    }
    state.counters["missing"] = missing;
}

void BM_CompareLists(benchmark::State& state)
{
    const auto kind = stocktaking::ComparisonKind(state.range(0));
    int listed = 0;
    for (auto _ : state) {
        stocktaking::MediumRecords records('G');
        const stocktaking::MissingList shown =
            stocktaking::CompareMissingLists(kind, results->current, results->previous,
                                             [&records](int n) { return records.registeredAndScanned(n); });
        listed = int(shown.size());
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = listed;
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
    results = makeResults();
    benchmark::RegisterBenchmark("Results/PlainReadOfTheMedia", BM_PlainReadOfTheMedia)
        ->Arg(1)
        ->Arg(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Results/TallyResultsMedium", BM_TallyResultsMedium)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Results/CompareLists", BM_CompareLists)
        ->Arg(stocktaking::ConsecutiveMissing)
        ->Arg(stocktaking::MissingThisTimeOnly)
        ->Arg(stocktaking::Found)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete results;
    delete tree;
    return 0;
}
