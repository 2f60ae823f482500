// Web holdings registration: the extraction over the flag blocks and long records of 20,000 and
// 100,000 holdings (999,999 with LV41_BENCH_LARGE=1; mode 1, every holding in use), beside a plain
// read of the same bytes, and the merge of one line into a store file of 10,000 lines of other
// schools. The lookup of catalogue IDs is replaced by an empty answer: it pauses by design and is no
// measure of the extraction. Each tree is written once; after the first round its files come from
// the page cache.
#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "tools/sampletree/sample_tree.h"
#include "webholdings/extraction.h"
#include "webholdings/store.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Tree
{
    QTemporaryDir dir;
    platform::DriveMap map;
};

// The tree of `holdings` holdings, written on first use.
const Tree& treeOf(int holdings)
{
    static std::map<int, std::unique_ptr<Tree>> trees;
    auto& t = trees[holdings];
    if (!t) {
        t = std::make_unique<Tree>();
        sampletree::Options o;
        o.root = t->dir.path();
        sampletree::TreeWriter writer(o);
        if (!sampletree::writeHoldings(writer, holdings)) std::fprintf(stderr, "sample tree not written\n");
        t->map = writer.map();
        ::sync(); // its write-back does not run during the timed reads
    }
    return *t;
}

long minorFaults()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void BM_ExtractHoldings(benchmark::State& state)
{
    const int holdings = int(state.range(0));
    platform::DriveMap::setCurrent(treeOf(holdings).map);
    webholdings::ExtractionRequest request;
    request.mode = 1;
    request.first = 1;
    request.last = holdings;
    request.level = QStringLiteral("10");
    const webholdings::RowContext context{
        QStringLiteral("007"), QStringLiteral("0012"), {true, QString(), QChar()}};
    webholdings::ExtractionHooks hooks;
    hooks.lookupCatalogue = [](const QString&) { return QString(); };
    qint64 rows = 0;
    const long faultsBefore = minorFaults();
    for (auto _ : state) {
        QStringList list;
        rows = webholdings::ExtractHoldings(request, context, list, hooks);
        benchmark::DoNotOptimize(list);
    }
    state.counters["rows"] = double(rows);
    // New memory touched per run: on a virtual machine each page of it can cost as much as
    // reading the records it stands for.
    state.counters["faults"] =
        benchmark::Counter(double(minorFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
    state.counters["holdings/s"] =
        benchmark::Counter(double(holdings), benchmark::Counter::kIsIterationInvariantRate);
}

// Every flag block of the range whole, and every long record of the range, one open per block file.
void BM_ExtractPlainRead(benchmark::State& state)
{
    const int holdings = int(state.range(0));
    platform::DriveMap::setCurrent(treeOf(holdings).map);
    const int lastBlock = holdings::blockOf(holdings);
    std::vector<QByteArray> flagPaths, longPaths;
    std::vector<int> longRecords;
    for (int k = 0; k <= lastBlock; ++k) {
        flagPaths.push_back(QFile::encodeName(holdings::blockHostPath(holdings::BlockKind::Flags, k)));
        longPaths.push_back(QFile::encodeName(holdings::blockHostPath(holdings::BlockKind::Long, k)));
        longRecords.push_back(
            std::min(holdings::kRecordsPerBlock, holdings - k * holdings::kRecordsPerBlock));
    }
    std::vector<char> buffer(size_t(holdings::kRecordsPerBlock) * holdings::kBsyosi.bytes());
    long long bytes = 0;
    auto read = [&](const QByteArray& path, size_t size) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        size_t done = 0;
        ssize_t r;
        while (done < size && (r = ::read(fd, buffer.data() + done, size - done)) > 0)
            done += size_t(r);
        bytes += (long long)done;
        ::close(fd);
    };
    for (auto _ : state) {
        bytes = 0;
        for (size_t k = 0; k < flagPaths.size(); ++k) {
            read(flagPaths[k], size_t(holdings::kRecordsPerBlock) * holdings::HoldingsFlagRecord::kSize);
            read(longPaths[k], size_t(longRecords[k]) * holdings::kBsyosi.bytes());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(20000)->Arg(100000);
    const char* large = std::getenv("LV41_BENCH_LARGE");
    if (large && QByteArray(large) == "1") b->Arg(holdings::kHighestRegistrationNumber);
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ExtractHoldings)->Apply(sizes);
BENCHMARK(BM_ExtractPlainRead)->Apply(sizes);

void BM_MergeStoreLine(benchmark::State& state)
{
    QByteArray file;
    for (int i = 0; i < 10000; ++i)
        file += QByteArray("0012345678,") + QByteArray::number(100000 + i) + ",008,0012,30\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(webholdings::MergeStoreLine(
            file, QStringLiteral("0012345678,000123,007,0012,20"), QStringLiteral("0012345678,000123,007")));
}
BENCHMARK(BM_MergeStoreLine)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // As the web program does: the rows of one extraction reuse the memory of the last.
    platform::keepFreedMemory(webholdings::KeptFreedMemory);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
