// The two bulk writers of patron management, each beside the file work alone:
//  - the registration of import lines into an empty pupil folder, beside writing the same files'
//    bytes through replaceFile;
//  - the update by name of import lines against a folder of 1,000 pupils (every patron's name is
//    matched against every line), beside reading the same 1,000 files and rewriting those the
//    lines name.
// The trees live in a temporary folder; both sides write through replaceFile, so both flush each
// file and its folder to disk. The "NoFileFlush" runs repeat all four without the flush of the
// files' data (the folder is still flushed), closer to what parsing, mapping and matching add.
// Every run takes 200 registration lines or 100 update lines, as each file's flushes wait on the
// disk; the argument is the number of lines and "per_line" the time of one.
#include "patrons/file_registration.h"
#include "patrons/import_lines.h"
#include "patrons/pupil_update.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <tuple>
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

constexpr int RegistrationLines = 200;

// The time of one import line.
benchmark::Counter perLine(benchmark::State& state)
{
    return benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

QStringList registrationLines(int count)
{
    QStringList lines{QStringLiteral("学年,組,席,氏名／よみ")};
    for (int n = 0; n < count; ++n)
        lines
            << QStringLiteral("1,%1,%2,%3／よみ%4").arg(n % 4 + 1).arg(n / 4 % 40 + 1).arg(nameOf(n)).arg(n);
    patrons::CleanImportLines(lines);
    return lines;
}

patrons::RegistrationRequest registrationRequest(int count)
{
    patrons::RegistrationRequest r;
    r.yearText = QStringLiteral("2019");
    r.startLine = 1;
    r.endLine = count;
    r.mapping[patrons::ItemGrade] = 1;
    r.mapping[patrons::ItemClass] = 2;
    r.mapping[patrons::ItemSeat] = 3;
    r.mapping[patrons::ItemName] = 4;
    return r;
}

void BM_RegisterFromFile(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QStringList lines = registrationLines(count);
    const patrons::RegistrationRequest request = registrationRequest(count);
    patrons::RegistrationSettings settings;
    settings.context.schoolNumber = 7;
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ignore = platform::removeTree(tree->folder); // the registration makes the folder again
        state.ResumeTiming();
        written = patrons::RegisterPatronsFromFile(lines, request, settings).successes;
    }
    state.counters["files"] = written;
    state.counters["per_line"] = perLine(state);
}

// The bytes of the files the registration writes, made once by the registration itself.
std::vector<std::pair<QString, QByteArray>> registeredFiles(int count)
{
    patrons::RegistrationSettings settings;
    settings.context.schoolNumber = 7;
    std::ignore = platform::removeTree(tree->folder); // the registration makes the folder again
    // What it wrote is read back below.
    std::ignore =
        patrons::RegisterPatronsFromFile(registrationLines(count), registrationRequest(count), settings);
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& name : platform::listDirectory(tree->folder)) {
        QByteArray bytes;
        std::ignore = platform::readWholeFile(tree->folder + QLatin1Char('/') + name, bytes); // just listed
        files.emplace_back(name, bytes);
    }
    return files;
}

void BM_RegisterReplaceFileOnly(benchmark::State& state)
{
    const auto files = registeredFiles(int(state.range(0)));
    for (auto _ : state) {
        // Only the time of the writes is measured; their bytes came from the registration itself.
        state.PauseTiming();
        std::ignore = platform::removeTree(tree->folder);
        state.ResumeTiming();
        std::ignore = platform::makeFolders(tree->folder);
        for (const auto& [name, bytes] : files)
            std::ignore = platform::replaceFile(tree->folder + QLatin1Char('/') + name, bytes);
    }
    state.counters["files"] = double(files.size());
    state.counters["per_line"] = perLine(state);
}

// Update by name -----------------------------------------------------------------------------

constexpr int Pupils = 1000;
constexpr int UpdateLines = 100;

QString pupilId(int n)
{
    return QStringLiteral("100719") + QString::number(n + 10001).right(4);
}

// The pupils an update of `count` lines names: spread evenly over the folder.
int namedPupil(int line, int count)
{
    return line * (Pupils / count);
}

// The folder of 1,000 pupils, written plainly (the setup needs no flush).
void writePupils()
{
    // Setup in the bench's own temporary tree.
    std::ignore = platform::removeTree(tree->folder);
    std::ignore = platform::makeFolders(tree->folder);
    for (int n = 0; n < Pupils; ++n) {
        const QString id = pupilId(n);
        const QStringList lines{QStringLiteral("0,1"),
                                QStringLiteral("1,") + id,
                                QStringLiteral("2,0"),
                                QStringLiteral("3,1"),
                                QStringLiteral("4,1"),
                                QStringLiteral("5,%1").arg(n % 4 + 1),
                                QStringLiteral("6,%1").arg(n / 4 % 40 + 1),
                                QStringLiteral("7,") + nameOf(n),
                                QStringLiteral("10,") + nameOf(n),
                                QStringLiteral("11,%1,%2").arg(n % 4 + 1).arg(1)};
        QFile file(tree->folder + QLatin1Char('/') + id);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(platform::encodeText(platform::joinLines(lines), platform::Encoding::Cp932)) < 0)
            std::fprintf(stderr, "pupil %d not written\n", n);
    }
}

void BM_UpdateByName(benchmark::State& state)
{
    const int count = int(state.range(0));
    writePupils();
    QStringList lines{QStringLiteral("氏名,学年,組,席")};
    for (int line = count - 1; line >= 0; --line) { // the file's order is not the folder's
        const int n = namedPupil(line, count);
        lines << QStringLiteral("%1,2,%2,%3").arg(nameOf(n)).arg((n + 1) % 4 + 1).arg(n / 4 % 40 + 1);
    }
    patrons::CleanImportLines(lines);
    patrons::PupilUpdateRequest r;
    r.folderName = QStringLiteral("S19");
    r.startLine = 1;
    r.endLine = count;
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
    state.counters["per_line"] = perLine(state);
    if (updated != count) std::fprintf(stderr, "only %d of %d pupils were updated\n", updated, count);
}

void BM_UpdateReadWriteOnly(benchmark::State& state)
{
    const int count = int(state.range(0));
    writePupils();
    const QStringList names = platform::listDirectory(tree->folder);
    QSet<QString> named;
    for (int line = 0; line < count; ++line)
        named.insert(pupilId(namedPupil(line, count)));
    for (auto _ : state) {
        for (const QString& name : names) {
            const QString path = tree->folder + QLatin1Char('/') + name;
            QStringList lines;
            // Only the time of a read and a rewrite is measured.
            std::ignore = platform::readTextLines(path, lines);
            if (named.contains(name)) std::ignore = platform::writeTextLines(path, lines);
        }
    }
    state.counters["files"] = double(names.size());
    state.counters["per_line"] = perLine(state);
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
        int lines;
    } entries[] = {
        {"Registration/ReplaceFileOnly", BM_RegisterReplaceFileOnly, withoutFlush<BM_RegisterReplaceFileOnly>,
         RegistrationLines},
        {"Registration/FromFile", BM_RegisterFromFile, withoutFlush<BM_RegisterFromFile>, RegistrationLines},
        {"UpdateByName/ReadWriteOnly", BM_UpdateReadWriteOnly, withoutFlush<BM_UpdateReadWriteOnly>,
         UpdateLines},
        {"UpdateByName/Run", BM_UpdateByName, withoutFlush<BM_UpdateByName>, UpdateLines},
    };
    for (const Entry& e : entries)
        benchmark::RegisterBenchmark(e.name, e.flushed)
            ->Arg(e.lines)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (const Entry& e : entries)
        benchmark::RegisterBenchmark((std::string(e.name) + "/NoFileFlush").c_str(), e.unflushed)
            ->Arg(e.lines)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete tree;
    return 0;
}
