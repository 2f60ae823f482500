// Web holdings registration: the extraction over the flag blocks and long records of 20,000
// holdings (mode 1, every holding in use), and the merge of one line into a store file of 10,000
// lines of other schools. The lookup of catalogue IDs is replaced by an empty answer: it pauses by
// design and is no measure of the extraction.
#include "platform/paths.h"
#include "tools/sampletree/sample_tree.h"
#include "webholdings/extraction.h"
#include "webholdings/store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kHoldings = 20000;

void BM_ExtractHoldings(benchmark::State& state)
{
    static QTemporaryDir dir;
    static bool written = false;
    sampletree::Options o;
    o.root = dir.path();
    sampletree::TreeWriter writer(o);
    if (!written) {
        written = sampletree::writeHoldings(writer, kHoldings);
        if (!written) std::fprintf(stderr, "sample tree not written\n");
    }
    platform::DriveMap::setCurrent(writer.map());
    webholdings::ExtractionRequest request;
    request.mode = 1;
    request.first = 1;
    request.last = kHoldings;
    request.level = QStringLiteral("10");
    const webholdings::RowContext context{
        QStringLiteral("007"), QStringLiteral("0012"), {true, QString(), QChar()}};
    webholdings::ExtractionHooks hooks;
    hooks.lookupCatalogue = [](const QString&) { return QString(); };
    qint64 rows = 0;
    for (auto _ : state) {
        QStringList list;
        rows = webholdings::ExtractHoldings(request, context, list, hooks);
        benchmark::DoNotOptimize(list);
    }
    state.counters["rows"] = double(rows);
    state.counters["holdings/s"] =
        benchmark::Counter(double(kHoldings), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExtractHoldings)->Unit(benchmark::kMillisecond);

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
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
