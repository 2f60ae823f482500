// The one-item count of the statistics window's item tab, driven through the window (offscreen,
// shown, its progress bar painted as the count goes on) beside the same count through the core, on a
// sample tree of 20,000 holdings (and 999,999 with LV41_BENCH_LARGE=1). The window's count should
// stay within 1.5 times the core's: painting the bar must not be what the user waits for.
// Medians: --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
#include "foundation/forms/suite_fonts.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/paths.h"
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/item_tab.h"
#include "statistics/forms/main_form.h"
#include "statistics/item_counts.h"
#include "tools/sampletree/sample_tree.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

struct Tree
{
    QTemporaryDir dir;
    platform::DriveMap map;
    QString bin; // host folder of \LV41\Bin, the program's current folder
    std::unique_ptr<statistics::TMainForm> form;
};

std::map<int, std::unique_ptr<Tree>> trees;
foundation::ScriptedPrompter prompter;

// The tree of `holdings` holdings, made once and entered: its drive map and current folder.
Tree& enterTree(int holdings)
{
    std::unique_ptr<Tree>& t = trees[holdings];
    if (!t) {
        t = std::make_unique<Tree>();
        sampletree::Options o;
        o.root = t->dir.path();
        sampletree::TreeWriter writer(o);
        if (!sampletree::writeSettings(writer) ||
            !sampletree::writeHoldings(writer, holdings, sampletree::FlagsAndShortRecords))
            std::fprintf(stderr, "sample tree not written\n");
        t->map = writer.map();
        t->bin = writer.host(QStringLiteral("\\LV41\\Bin"));
    }
    platform::DriveMap::setCurrent(t->map);
    QDir::setCurrent(t->bin);
    return *t;
}

// The window of the tree, started as the program starts it, on its item tab with the class chosen
// and every year counted.
statistics::TMainForm& windowOf(Tree& t)
{
    if (!t.form) {
        foundation::session().profile = lv41ztoukei::Profile();
        t.form = std::make_unique<statistics::TMainForm>(QStringList{QStringLiteral("22")});
        t.form->show();
        QCoreApplication::processEvents();
        t.form->findChild<QTabWidget*>(QStringLiteral("PCtoukei"))->setCurrentIndex(2);
        t.form->findChild<QComboBox*>(QStringLiteral("CBkoumoku1"))->setCurrentIndex(statistics::kItemClass);
        t.form->itemTab()->CBkoumoku1Click();
        t.form->findChild<QComboBox*>(QStringLiteral("CBonendo"))->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }
    return *t.form;
}

void BM_ItemCountThroughCore(benchmark::State& state)
{
    enterTree(int(state.range(0)));
    statistics::ItemTables tables;
    const statistics::ItemFilters filters;
    int counted = 0;
    for (auto _ : state) {
        counted = statistics::countOneItem(statistics::kItemClass, filters, tables);
        benchmark::DoNotOptimize(counted);
    }
    state.counters["holdings"] = counted;
}

void BM_ItemCountThroughWindow(benchmark::State& state)
{
    statistics::TMainForm& form = windowOf(enterTree(int(state.range(0))));
    for (auto _ : state) {
        form.itemTab()->BsyuukeiClick();
        QCoreApplication::processEvents(); // what the count left to paint
    }
    state.counters["holdings"] = form.findChild<QLabel*>(QStringLiteral("Lhitnum"))->text().toInt();
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(20000);
    const char* large = std::getenv("LV41_BENCH_LARGE");
    if (large && QByteArray(large) == "1") b->Arg(999999);
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ItemCountThroughCore)->Apply(sizes);
BENCHMARK(BM_ItemCountThroughWindow)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    foundation::setupSuiteFonts(); // the window is drawn in the program's fonts and style
    foundation::ScopedPrompter scopedPrompter(prompter);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    trees.clear();
    return 0;
}
