#include "foundation/forms/throttled_progress.h"
#include "platform/clock.h"
#include "tests/support/process_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QScopeGuard>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

class ThrottledProgressTest : public ::testing::Test
{
protected:
    testsupport::CleanProcessState processState;
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 1), QTime(9, 0))};
    platform::ScopedClock scopedClock{clock};

    void move(qint64 ms) { clock.set(clock.now().addMSecs(ms)); }
};

TEST_F(ThrottledProgressTest, AStepIsShownOnlyWhenFiftyMillisecondsPassedSinceTheLastShowing)
{
    struct Case
    {
        const char* what;
        QList<qint64> moves; // the clock's move before each step
        QList<int> shown;    // the steps shown (from 1)
        bool finishShows;    // a step is still off screen at the end
    };
    const Case cases[] = {
        {"a clock that stands still", {0, 0, 0}, {}, true},
        {"49 ms after the start, then 1 ms more", {49, 1, 49, 1}, {2, 4}, false},
        {"each period from the last showing", {30, 30, 30, 30, 30}, {2, 4}, true},
        {"a long step, then short ones", {500, 10, 10}, {1}, true},
        {"a clock set back", {-1000, 0}, {1}, true},
    };
    for (const Case& c : cases) {
        int step = 0;
        QList<int> shown;
        foundation::ThrottledRepaint repaint([&] { shown << step; });
        for (const qint64 ms : c.moves) {
            move(ms);
            ++step;
            repaint.changed();
        }
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(repaint.pending(), c.finishShows) << c.what;
        QList<int> atTheEnd = c.shown;
        if (c.finishShows) atTheEnd << step;
        repaint.finish();
        EXPECT_EQ(shown, atTheEnd) << c.what;
        repaint.finish(); // nothing left to show
        EXPECT_EQ(shown, atTheEnd) << c.what;
    }
}

TEST_F(ThrottledProgressTest, TheBarShowsTheCurrentValueWhenDueAndItsMaximumAtOnce)
{
    QProgressBar bar;
    bar.setRange(0, 10);
    bar.setValue(2);
    foundation::ThrottledProgress progress(&bar);
    for (int i = 0; i < 5; ++i)
        progress.advance();
    EXPECT_EQ(progress.value(), 7);
    EXPECT_EQ(bar.value(), 2); // the clock stood still
    move(50);
    progress.advance();
    EXPECT_EQ(bar.value(), 8);
    move(10);
    progress.advance();
    EXPECT_EQ(progress.value(), 9);
    EXPECT_EQ(bar.value(), 8);
    progress.advance(); // the last step, 10 ms after the last showing
    EXPECT_EQ(bar.value(), 10);

    // A pass that stops short of the maximum shows its last value at its end.
    progress.setValue(4);
    progress.setValue(5);
    EXPECT_EQ(bar.value(), 10);
    progress.finish();
    EXPECT_EQ(bar.value(), 5);
}

// The size of the thread pool at each paint of a widget.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) pools << QThreadPool::globalInstance()->maxThreadCount();
        return false;
    }
    QList<int> pools;
};

TEST_F(ThrottledProgressTest, EachShowingPaintsTheBarOnceWithThePoolHeldToOneThread)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const auto giveBack = qScopeGuard([pool, own = pool->maxThreadCount()] { pool->setMaxThreadCount(own); });
    pool->setMaxThreadCount(3);
    QProgressBar bar;
    bar.setRange(0, 10);
    bar.show();
    QCoreApplication::processEvents(); // the bar is exposed: a repaint paints at once
    PaintWatch watch(&bar);

    foundation::paintNow(&bar); // the bar at its start
    EXPECT_EQ(watch.pools, QList<int>({1}));
    foundation::ThrottledProgress progress(&bar);
    move(50);
    progress.setValue(5); // a step the bar would paint by itself
    EXPECT_EQ(watch.pools, QList<int>({1, 1}));
    progress.setValue(10); // the maximum, which the bar paints by itself as well
    EXPECT_EQ(watch.pools, QList<int>({1, 1, 1}));
    EXPECT_EQ(bar.value(), 10);
    EXPECT_EQ(pool->maxThreadCount(), 3); // given back after each paint
}

// A pass over before its first showing paints nothing by hand: its end is the event loop's to
// paint, and a bar hidden before the loop runs is never painted at all.
TEST_F(ThrottledProgressTest, APassOverBeforeItsFirstShowingLeavesItsBarToTheEventLoop)
{
    QProgressBar bar;
    bar.setRange(0, 10);
    bar.show();
    QCoreApplication::processEvents();
    PaintWatch watch(&bar);
    for (const bool hideAtTheEnd : {false, true}) {
        watch.pools.clear();
        bar.setValue(0);
        QCoreApplication::processEvents();
        watch.pools.clear();
        foundation::ThrottledProgress progress(&bar);
        move(49);
        for (int i = 0; i < 10; ++i)
            progress.advance(); // up to the maximum, which the bar itself would paint at once
        EXPECT_EQ(bar.value(), 10) << hideAtTheEnd;
        EXPECT_TRUE(watch.pools.isEmpty()) << hideAtTheEnd;
        if (hideAtTheEnd) bar.hide();
        QCoreApplication::processEvents();
        EXPECT_EQ(watch.pools.size(), hideAtTheEnd ? 0 : 1) << hideAtTheEnd;
    }
}

} // namespace
