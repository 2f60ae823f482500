// The check that every control shows whole: what it finds on a small window, and that it fails on a
// control it finds and on an exemption that finds nothing any more.
#include "foundation/forms/resize_kit.h"
#include "tests/support/layout_fit.h"
#include "tests/support/suite_styles.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using testsupport::PlacementFault;

// A main window of 400 × 300 below its menu bar: a tab control whose page ends above the status bar
// and a panel that paints its own background. The cases are the default style's numbers, whatever
// style the desktop gives.
class PlacementCheck : public ::testing::Test
{
protected:
    testsupport::ScopedSuiteStyle style{QStringLiteral("Fusion")};
    PlacementCheck()
    {
        window.menuBar()->addMenu(QStringLiteral("メニュー"));
        central = new QWidget(&window);
        window.setCentralWidget(central);
        window.statusBar()->showMessage(QStringLiteral("ヒント"));
        tabs = new QTabWidget(central);
        tabs->setGeometry(0, 0, 400, 200);
        page = new QWidget;
        page->setObjectName(QStringLiteral("TSpage"));
        tabs->addTab(page, QStringLiteral("頁"));
        panel = new QWidget(central);
        panel->setObjectName(QStringLiteral("Ppanel"));
        panel->setAutoFillBackground(true);
        panel->setGeometry(300, 210, 100, 40);
        foundation::resizeClientArea(&window, {400, 300});
        window.show();
        QCoreApplication::processEvents();
    }
    QPushButton* button(QWidget* parent, const QRect& r)
    {
        auto* b = new QPushButton(QStringLiteral("押す"), parent);
        b->setObjectName(QStringLiteral("Bpush"));
        b->setGeometry(r);
        b->show();
        return b;
    }
    QStringList found()
    {
        QStringList where;
        for (const PlacementFault& f : testsupport::controlsOutsideParents(&window))
            where << f.control + QLatin1Char(' ') + f.where + QLatin1Char(' ') + QString::number(f.by);
        return where;
    }

    QMainWindow window;
    QWidget* central = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* page = nullptr;
    QWidget* panel = nullptr;
};

TEST_F(PlacementCheck, FindsControlsUnderTheStatusBarPastAPageOrUnderAPanel)
{
    const int status = window.statusBar()->height();
    const struct
    {
        bool onPage;
        QRect at;
        QString found; // empty: whole
    } cases[] = {
        {false, {10, 300 - status - 30, 80, 30}, {}},
        {false, {10, 300 - status - 26, 80, 30}, QStringLiteral("Bpush under the status bar 4")},
        {true, {10, 10, 80, 30}, {}},
        {true, {10, page->height() - 20, 80, 30}, QStringLiteral("Bpush past TSpage's edge 10")},
        {false, {280, 210, 40, 30}, QStringLiteral("Bpush under Ppanel 20")},
    };
    for (const auto& c : cases) {
        QPushButton* b = button(c.onPage ? page : central, c.at);
        if (!c.onPage) b->stackUnder(panel);
        EXPECT_EQ(found(), c.found.isEmpty() ? QStringList() : QStringList{c.found}) << c.at.y();
        delete b;
    }
}

TEST_F(PlacementCheck, FailsOnAFaultNotExemptedAndOnAnExemptionThatFindsNothing)
{
    button(central, {10, 290, 80, 30});
    EXPECT_NONFATAL_FAILURE(testsupport::expectControlsInside(&window), "hidden: QMainWindow Bpush");
    testsupport::expectControlsInside(&window,
                                      {{"QMainWindow", "Bpush", "under the status bar", "on purpose"}});
    EXPECT_NONFATAL_FAILURE(testsupport::expectControlsInside(
                                &window, {{"QMainWindow", "Bpush", "under the status bar", "on purpose"},
                                          {"QMainWindow", {}, "under Ppanel", "nothing is under it"}}),
                            "exempted but whole: QMainWindow  under Ppanel");
}

} // namespace
