// The two bulk writers of patron management, each beside the file work alone:
//  - the registration of 2,000 import lines into an empty pupil folder, beside writing the same
//    2,000 files' bytes through replaceFile;
//  - the update by name of 1,000 lines against a folder of 1,000 pupils (every patron's name is
//    matched against every line), beside reading and rewriting the same 1,000 files.
// The trees live in a temporary folder; both sides write through replaceFile, so both flush each
// file and its folder to disk. The "NoFileFlush" runs repeat all four without the flush of the
// files' data (the folder is still flushed), closer to what parsing, mapping and matching add.
#include "patrons/file_registration.h"
#include "patrons/import_lines.h"
#include "patrons/pupil_update.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const Families[] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村",
                                "小林", "加藤", "吉田", "山田", "松本", "井上", "木村", "山崎"};
const char* const Givens[] = {"太郎", "花子", "翔太", "美咲", "大輝", "さくら", "陽菜", "蓮", "結衣", "悠真"};

// A different name for every n: family, full-width blank, given name and a number.
QString nameOf(int n)
{
    return QString::fromUtf8(Families[n % 16]) + QChar(0x3000) + QString::fromUtf8(Givens[(n / 16) % 10]) +
           QString::number(n);
}

struct Tree
{
    QTemporaryDir dir;
    QString folder; // host folder of \WDORVAGYO\KASIDASI\S19
};

Tree* makeTree()
{
    auto* t = new Tree;
    const QString root = t->dir.path();
    QDir(root).mkpath(QStringLiteral("d/WDORVAGYO/KASIDASI"));
    QDir(root).mkpath(QStringLiteral("c"));
    platform::DriveMap map = platform::DriveMap::parse(QStringLiteral("C=%1/c;D=%1/d").arg(root));
    map.setSystemDrive(QLatin1Char('D'));
    platform::DriveMap::setCurrent(map);
    t->folder = root + QStringLiteral("/d/WDORVAGYO/KASIDASI/S19");
    return t;
}

Tree* tree = nullptr;

// Registration -------------------------------------------------------------------------------

constexpr int RegistrationLines = 2000;

QStringList registrationLines()
{
    QStringList lines{QStringLiteral("学年,組,席,氏名／よみ")};
    for (int n = 0; n < RegistrationLines; ++n)
        lines
            << QStringLiteral("1,%1,%2,%3／よみ%4").arg(n % 4 + 1).arg(n / 4 % 40 + 1).arg(nameOf(n)).arg(n);
    patrons::CleanImportLines(lines);
    return lines;
}

patrons::RegistrationRequest registrationRequest()
{
    patrons::RegistrationRequest r;
    r.yearText = QStringLiteral("2019");
    r.startLine = 1;
    r.endLine = RegistrationLines;
    r.mapping[patrons::ItemGrade] = 1;
    r.mapping[patrons::ItemClass] = 2;
    r.mapping[patrons::ItemSeat] = 3;
    r.mapping[patrons::ItemName] = 4;
    return r;
}

void BM_RegisterFromFile(benchmark::State& state)
{
    const QStringList lines = registrationLines();
    const patrons::RegistrationRequest request = registrationRequest();
    patrons::RegistrationSettings settings;
    settings.context.schoolNumber = 7;
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::removeTree(tree->folder);
        state.ResumeTiming();
        written = patrons::RegisterPatronsFromFile(lines, request, settings).successes;
    }
    state.counters["files"] = written;
}

// The bytes of the files the registration writes, made once by the registration itself.
std::vector<std::pair<QString, QByteArray>> registeredFiles()
{
    patrons::RegistrationSettings settings;
    settings.context.schoolNumber = 7;
    platform::removeTree(tree->folder);
    patrons::RegisterPatronsFromFile(registrationLines(), registrationRequest(), settings);
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& name : platform::listDirectory(tree->folder)) {
        QByteArray bytes;
        platform::readWholeFile(tree->folder + QLatin1Char('/') + name, bytes);
        files.emplace_back(name, bytes);
    }
    return files;
}

void BM_RegisterReplaceFileOnly(benchmark::State& state)
{
    const auto files = registeredFiles();
    for (auto _ : state) {
        state.PauseTiming();
        platform::removeTree(tree->folder);
        state.ResumeTiming();
        platform::makeFolders(tree->folder);
        for (const auto& [name, bytes] : files)
            platform::replaceFile(tree->folder + QLatin1Char('/') + name, bytes);
    }
    state.counters["files"] = double(files.size());
}

// Update by name -----------------------------------------------------------------------------

constexpr int Pupils = 1000;

void writePupils()
{
    platform::removeTree(tree->folder);
    platform::makeFolders(tree->folder);
    for (int n = 0; n < Pupils; ++n) {
        const QString id = QStringLiteral("100719") + QString::number(n + 10001).right(4);
        platform::writeTextLines(
            tree->folder + QLatin1Char('/') + id,
            {QStringLiteral("0,1"), QStringLiteral("1,") + id, QStringLiteral("2,0"), QStringLiteral("3,1"),
             QStringLiteral("4,1"), QStringLiteral("5,%1").arg(n % 4 + 1),
             QStringLiteral("6,%1").arg(n / 4 % 40 + 1), QStringLiteral("7,") + nameOf(n),
             QStringLiteral("10,") + nameOf(n), QStringLiteral("11,%1,%2").arg(n % 4 + 1).arg(1)});
    }
}

void BM_UpdateByName(benchmark::State& state)
{
    writePupils();
    QStringList lines{QStringLiteral("氏名,学年,組,席")};
    for (int n = Pupils - 1; n >= 0; --n) // the file's order is not the folder's
        lines << QStringLiteral("%1,2,%2,%3").arg(nameOf(n)).arg((n + 1) % 4 + 1).arg(n / 4 % 40 + 1);
    patrons::CleanImportLines(lines);
    patrons::PupilUpdateRequest r;
    r.folderName = QStringLiteral("S19");
    r.startLine = 1;
    r.endLine = Pupils;
    r.mapping[patrons::UpdateItemName] = 1;
    r.mapping[patrons::UpdateItemGrade] = 2;
    r.mapping[patrons::UpdateItemClass] = 3;
    r.mapping[patrons::UpdateItemSeat] = 4;
    int updated = 0;
    for (auto _ : state) {
        updated = patrons::RunPupilUpdate(lines, r).run.updated;
        benchmark::DoNotOptimize(updated);
    }
    state.counters["updated"] = updated;
    if (updated != Pupils) std::fprintf(stderr, "only %d of %d pupils were updated\n", updated, Pupils);
}

void BM_UpdateReadWriteOnly(benchmark::State& state)
{
    writePupils();
    const QStringList names = platform::listDirectory(tree->folder);
    for (auto _ : state) {
        for (const QString& name : names) {
            const QString path = tree->folder + QLatin1Char('/') + name;
            QStringList lines;
            platform::readTextLines(path, lines);
            platform::writeTextLines(path, lines);
        }
    }
    state.counters["files"] = double(names.size());
}

} // namespace

// Runs a benchmark with the flush of the files' data left out.
template <void (*Bench)(benchmark::State&)> void withoutFlush(benchmark::State& state)
{
    platform::replaceFileOps().sync = [](int) { return 0; };
    Bench(state);
    platform::resetReplaceFileOps();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    tree = makeTree();
    struct Entry
    {
        const char* name;
        void (*flushed)(benchmark::State&);
        void (*unflushed)(benchmark::State&);
    } entries[] = {
        {"Registration/ReplaceFileOnly", BM_RegisterReplaceFileOnly,
         withoutFlush<BM_RegisterReplaceFileOnly>},
        {"Registration/FromFile", BM_RegisterFromFile, withoutFlush<BM_RegisterFromFile>},
        {"UpdateByName/ReadWriteOnly", BM_UpdateReadWriteOnly, withoutFlush<BM_UpdateReadWriteOnly>},
        {"UpdateByName/Run", BM_UpdateByName, withoutFlush<BM_UpdateByName>},
    };
    for (const Entry& e : entries)
        benchmark::RegisterBenchmark(e.name, e.flushed)->Unit(benchmark::kMillisecond)->UseRealTime();
    for (const Entry& e : entries)
        benchmark::RegisterBenchmark((std::string(e.name) + "/NoFileFlush").c_str(), e.unflushed)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete tree;
    return 0;
}
