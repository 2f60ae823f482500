// The lending state scan over a full tree (1000 lending-state blocks, 5000 loans of 2000 pupils,
// short records in 900 blocks), beside a plain read of the bytes the scan needs: every block
// whole, every borrower's patron file and the 5000 short records; and beside the plain read with
// the work no scan can leave out: each patron file and short record decoded to text once and the
// borrowers' lines sorted by collation. The tree is generated once into a temporary folder; after
// the first round the files come from the page cache.
#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "lending/collation.h"
#include "lending/environment.h"
#include "lending/lending_files.h"
#include "lending/loan_scan.h"
#include "lending/records.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tools/sampletree/sample_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kBlocks = 1000;
constexpr int kLoans = 5000;
constexpr int kPatrons = 2000;
constexpr int kBiblioBlocks = 900;

struct Tree
{
    QTemporaryDir dir;
    platform::DriveMap map;
    std::vector<QByteArray> blocks;  // lending-state blocks, read whole
    std::vector<QByteArray> patrons; // borrowers' files, read whole
    std::vector<QString> patronIds;  // of each file
    std::vector<QList<int>> rows;    // the loan rows of each borrower, counted from 1
    struct Record
    {
        QByteArray file;
        off_t offset;
    };
    std::vector<Record> records; // the short records of the loans
};

Tree* tree = nullptr;

Tree* makeTree()
{
    auto* t = new Tree;
    sampletree::Options o;
    o.root = t->dir.path();
    sampletree::TreeWriter writer(o);
    if (!sampletree::writeSettings(writer) ||
        !sampletree::writeLendingLoad(writer, kBlocks, kLoans, kPatrons, kBiblioBlocks))
        std::fprintf(stderr, "lending tree not written\n");
    t->map = writer.map();
    platform::DriveMap::setCurrent(t->map);
    QHash<QString, int> borrowers; // ID -> index of the file
    QByteArray bytes;
    for (int b = 0; b < kBlocks; ++b) {
        const QString path = platform::resolvePath(lending::stateBlockPath(b));
        t->blocks.push_back(QFile::encodeName(path));
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
        for (int s = 0; s * lending::LendingStateRecord::kSize < bytes.size(); ++s) {
            const auto r = lending::LendingStateRecord::decode(bytes.constData() +
                                                               s * lending::LendingStateRecord::kSize);
            if (r.lendingFlag == 0) continue;
            const QString id = QString::number(r.patronId);
            if (!borrowers.contains(id)) {
                borrowers.insert(id, int(t->patrons.size()));
                t->patrons.push_back(QFile::encodeName(platform::resolvePath(
                    QStringLiteral("\\WDORVAGYO\\KASIDASI\\S%1\\%2").arg(id.mid(4, 2), id))));
                t->patronIds.push_back(id);
                t->rows.emplace_back();
            }
            t->rows[size_t(borrowers.value(id))] << int(t->records.size()) + 1;
            const int n = holdings::numberAt(b, s);
            t->records.push_back({QFile::encodeName(holdings::blockHostPath(holdings::BlockKind::Short, b)),
                                  off_t(holdings::slotOf(n)) * holdings::kLsyosi.bytes()});
        }
    }
    return t;
}

// Reads a whole file through `buffer`, keeping its bytes in `keep` where given.
long long readWhole(const QByteArray& path, std::vector<char>& buffer, QByteArray* keep = nullptr)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    long long total = 0;
    ssize_t r;
    while ((r = ::read(fd, buffer.data(), buffer.size())) > 0) {
        total += r;
        if (keep) keep->append(buffer.data(), r);
    }
    ::close(fd);
    return total;
}

// Reads the short record of every loan with one open per block file; `onRecord` sees each one.
template <typename OnRecord>
long long readRecords(const Tree& t, std::vector<char>& buffer, OnRecord onRecord)
{
    long long total = 0;
    int fd = -1;
    const QByteArray* open = nullptr;
    for (const Tree::Record& r : t.records) {
        if (!open || *open != r.file) {
            if (fd >= 0) ::close(fd);
            fd = ::open(r.file.constData(), O_RDONLY | O_CLOEXEC);
            open = &r.file;
        }
        if (fd < 0) continue;
        total += ::pread(fd, buffer.data(), size_t(holdings::kLsyosi.bytes()), r.offset);
        total += onRecord(buffer.data());
    }
    if (fd >= 0) ::close(fd);
    return total;
}

long long plainRead(const Tree& t, std::vector<char>& buffer)
{
    long long total = 0;
    for (const QByteArray& path : t.blocks)
        total += readWhole(path, buffer);
    for (const QByteArray& path : t.patrons)
        total += readWhole(path, buffer);
    return total + readRecords(t, buffer, [](const char*) { return 0; });
}

void BM_PlainRead(benchmark::State& state)
{
    std::vector<char> buffer(1 << 20);
    long long bytes = 0;
    for (auto _ : state) {
        bytes = plainRead(*tree, buffer);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The plain read, each patron file and short record decoded to text once, and one line per
// borrower sorted by collation.
long long readAndDecode(const Tree& t, std::vector<char>& buffer)
{
    long long total = 0;
    for (const QByteArray& path : t.blocks)
        total += readWhole(path, buffer);
    QByteArray bytes;
    for (const QByteArray& path : t.patrons) {
        bytes.clear();
        total += readWhole(path, buffer, &bytes);
        total += platform::decodeText(bytes).size();
    }
    total += readRecords(t, buffer, [](const char* record) {
        return holdings::recordText(record, holdings::kLsyosi.units).size();
    });
    QStringList lines;
    lines.reserve(qsizetype(t.patronIds.size()));
    for (size_t i = 0; i < t.patronIds.size(); ++i) {
        QString line = t.patronIds[i];
        for (int row : t.rows[i])
            line += QStringLiteral(",0") + QString::number(row);
        lines << line;
    }
    lending::sortByCollation(lines);
    return total + lines.size();
}

void BM_ReadAndDecode(benchmark::State& state)
{
    std::vector<char> buffer(1 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(readAndDecode(*tree, buffer));
}

void BM_ScanLendingState(benchmark::State& state)
{
    platform::DriveMap::setCurrent(tree->map);
    lending::LendingContext context;
    context.dates = lending::InitDates();
    lending::PrepareLendingFolders(context);
    lending::ReadCollectionLimits(context.limits);
    lending::LendingStatsRecord stats;
    lending::LoanStore store;
    for (auto _ : state) {
        lending::ScanLendingState(context, false, stats, store);
        benchmark::DoNotOptimize(store.lent);
    }
    state.counters["rows"] = double(store.loans.size());
    state.counters["patrons"] = double(store.patrons.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    tree = makeTree();
    benchmark::RegisterBenchmark("LendingState/PlainRead", BM_PlainRead)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LendingState/ReadAndDecode", BM_ReadAndDecode)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LendingState/ScanLendingState", BM_ScanLendingState)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete tree;
    return 0;
}
