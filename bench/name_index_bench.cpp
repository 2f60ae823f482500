// The patron name index over 2,000 pupils in four folders, beside reading the same patron files.
// Argument 0: names from a small pool (16 surnames, 12 given names, as the sample tree), so
// entries share few leaves; argument 1: two kanji each for surname and given name from 40, with
// kana readings, so the entries spread over a few thousand leaves. Every 25th pupil is 山田.
//  - BM_ReadPatronFiles: each file read and decoded once, as any pass over the patrons does;
//  - BM_BuildIndex: the four folders built into an empty index in one run (each leaf written
//    once, all the leaves of the run replaced together with one flush);
//  - BM_WriteLeaves: the leaves of one build written by plain calls into an empty index, with the
//    build's crash rule (a staging folder, one flush, its rename, one more flush): the least any
//    build must do beside reading the patron files;
//  - BM_SearchByName: one search for 山田 over the built index, the summary of every hit read;
//    "per_hit" is the time of one hit.
// The trees are written once into a temporary folder; the patron files come from the page cache.
#include "patrons/name_index.h"
#include "patrons/patron_search.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tools/sampletree/sample_tree.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const char* const Folders[] = {"S17", "S18", "S19", "S20"};
constexpr int PatronCount = 2000;

struct Pool
{
    QString surnames, givens, kana;
    int surnameLength, givenLength, readingLength;
};
const Pool Pools[] = {
    {QStringLiteral("佐藤鈴木高橋田中伊藤渡辺山本中村小林加藤吉田山田松本井上木村山崎"),
     QStringLiteral("太郎花子翔太美咲大輝陽菜悠真結衣湊人葵衣蓮斗海斗"),
     QStringLiteral("さとうすずきたかはしなか"), 2, 2, 3},
    {QStringLiteral("山田中村小林高橋佐藤鈴木伊藤渡辺加藤吉松井上木斎清水森池野川口石原"),
     QStringLiteral("太郎花子一翔美咲大輝陽菜蓮結衣悠真葵湊健二三四五六七八九十春夏秋冬"),
     QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも"), 2, 2, 3},
};

struct Tree
{
    QTemporaryDir dir;
    platform::DriveMap map;
    QStringList files; // host paths of the patron files
};
std::unique_ptr<Tree> trees[2];

// Whole pool entries of `length` characters (the small pool) or single characters (the spread one).
QString pick(std::mt19937& rng, const QString& from, int length, bool whole)
{
    QString out;
    if (whole) {
        const int n = int(from.size()) / length;
        return from.mid(std::uniform_int_distribution<int>(0, n - 1)(rng) * length, length);
    }
    for (int i = 0; i < length; ++i)
        out += from[std::uniform_int_distribution<int>(0, int(from.size()) - 1)(rng)];
    return out;
}

Tree& theTree(int spread)
{
    if (!trees[spread]) {
        auto t = std::make_unique<Tree>();
        sampletree::Options o;
        o.root = t->dir.path();
        sampletree::TreeWriter writer(o);
        std::mt19937 rng(41);
        const Pool& p = Pools[spread];
        const bool whole = spread == 0;
        for (int n = 0; n < PatronCount; ++n) {
            const QString folder = QString::fromLatin1(Folders[n % 4]);
            const QString id =
                QStringLiteral("1007%1%2").arg(folder.mid(1)).arg(n / 4 + 1, 4, 10, QLatin1Char('0'));
            const QString surname =
                n % 25 == 0 ? QStringLiteral("山田") : pick(rng, p.surnames, p.surnameLength, whole);
            QString name = surname + QChar(0x3000) + pick(rng, p.givens, p.givenLength, whole);
            const QString entered = name;
            if (n % 2 == 0)
                name += QStringLiteral("／") + pick(rng, p.kana, p.readingLength, false) + QChar(0x3000) +
                        pick(rng, p.kana, p.readingLength, false);
            const QString path = QStringLiteral("\\WDORVAGYO\\KASIDASI\\%1\\%2").arg(folder, id);
            writer.writeCp932(path, {QStringLiteral("0,1"), QStringLiteral("1,") + id, QStringLiteral("2,0"),
                                     QStringLiteral("3,1"), QStringLiteral("4,3"), QStringLiteral("5,2"),
                                     QStringLiteral("6,%1").arg(n % 35 + 1), QStringLiteral("7,") + name,
                                     QStringLiteral("10,") + entered, QStringLiteral("11,1,3"),
                                     QStringLiteral("12,2,5"), QStringLiteral("13,2,7")});
            t->files << writer.host(path);
        }
        t->map = writer.map();
        trees[spread] = std::move(t);
    }
    platform::DriveMap::setCurrent(trees[spread]->map);
    return *trees[spread];
}

void build()
{
    patrons::PatronNameIndex index;
    index.beginRun();
    for (const char* folder : Folders)
        index.BuildIndexForFolder(QString::fromLatin1(folder));
    index.endRun();
}

void BM_ReadPatronFiles(benchmark::State& state)
{
    Tree& t = theTree(int(state.range(0)));
    for (auto _ : state) {
        qsizetype lines = 0;
        for (const QString& path : t.files) {
            QStringList read;
            std::ignore = platform::readTextLines(path, read); // the timed read; the tree was just written
            lines += read.size();
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ReadPatronFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildIndex(benchmark::State& state)
{
    theTree(int(state.range(0)));
    const QString root = platform::resolvePath(patrons::IndexRoot);
    for (auto _ : state) {
        state.PauseTiming();
        std::ignore = platform::removeTree(root); // the build makes the index again
        state.ResumeTiming();
        build();
    }
    int leaves = 0;
    for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++leaves;
    state.counters["leaves"] = leaves;
}
BENCHMARK(BM_BuildIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The folders (parents first) and leaves of one build, relative to the index.
struct Leaves
{
    std::vector<QByteArray> folders;
    std::vector<std::pair<QByteArray, QByteArray>> files;
};

const Leaves& leavesOf(int spread)
{
    static std::unique_ptr<Leaves> cache[2];
    theTree(spread); // every run uses the drive map of its own tree
    if (!cache[spread]) {
        std::ignore = platform::removeTree(platform::resolvePath(patrons::IndexRoot));
        build();
        auto leaves = std::make_unique<Leaves>();
        const QDir root(platform::resolvePath(patrons::IndexRoot));
        for (QDirIterator it(root.path(), QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            const QByteArray relative = QFile::encodeName(root.relativeFilePath(path));
            if (it.fileInfo().isDir()) {
                leaves->folders.push_back(relative);
                continue;
            }
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) std::fprintf(stderr, "leaf not read\n");
            leaves->files.emplace_back(relative, file.readAll());
        }
        std::sort(leaves->folders.begin(), leaves->folders.end());
        cache[spread] = std::move(leaves);
    }
    return *cache[spread];
}

void BM_WriteLeaves(benchmark::State& state)
{
    const Leaves& leaves = leavesOf(int(state.range(0)));
    const QString rootPath = platform::resolvePath(patrons::IndexRoot);
    const QByteArray root = QFile::encodeName(rootPath);
    const QByteArray stage = QFile::encodeName(QFileInfo(rootPath).absolutePath()) + "/.floor.tmp";
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::ignore = platform::removeTree(rootPath);
        state.ResumeTiming();
        ok = ::mkdir(stage.constData(), 0777) == 0;
        const int top = ::open(stage.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const QByteArray& folder : leaves.folders)
            ok = ::mkdirat(top, folder.constData(), 0777) == 0 && ok;
        for (const auto& [name, bytes] : leaves.files) {
            const int fd = ::openat(top, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ok;
            if (fd >= 0) ::close(fd);
        }
        ok = ::syncfs(top) == 0 && ::rename(stage.constData(), root.constData()) == 0 && ::syncfs(top) == 0 &&
             ok;
        ::close(top);
    }
    if (!ok) state.SkipWithError("the leaves were not written");
    state.counters["leaves"] = double(leaves.files.size());
}
BENCHMARK(BM_WriteLeaves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SearchByName(benchmark::State& state)
{
    theTree(int(state.range(0)));
    if (!platform::folderExists(platform::resolvePath(patrons::IndexRoot))) build();
    qsizetype hits = 0;
    for (auto _ : state) {
        QStringList lines;
        if (patrons::SearchPatronsByName(QStringLiteral("山田"), QStringLiteral("111"), lines) ==
            patrons::NameSearch::Listed)
            hits = lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["hits"] = double(hits);
    state.counters["per_hit"] = benchmark::Counter(double(hits) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SearchByName)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
