// Bars higher in the running style than the design's take rows of their own: a tab control's pages
// and the area above the status bar keep the design's room in every style, at the design size and
// scaled, and the design size stays the client area. In a window lower than the design the status
// bar is no higher than the window leaves it.
#include "foundation/forms/resize_kit.h"
#include "tests/support/suite_styles.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

class BarRoom : public ::testing::TestWithParam<QString>
{
protected:
    testsupport::ScopedSuiteStyle style{GetParam()};
};

// A window laid out as the forms are: a tab control whose page holds a label at its lowest design
// row, and a button below it at the lowest row above the design's status bar. The status bar is
// the style's own, and one a style sheet makes higher than the design's in every style.
TEST_P(BarRoom, PagesAndTheAreaAboveTheStatusBarKeepTheDesignsRoom)
{
    for (const char* statusBarSheet : {"", "QStatusBar { min-height: 34px; }"}) {
        SCOPED_TRACE(statusBarSheet);
        constexpr int kTabTop = 30, kTabHeight = 300, kDesignHeight = 400;
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("メニュー"));
        auto* central = new QWidget(&window);
        window.setCentralWidget(central);
        window.statusBar()->setStyleSheet(QString::fromLatin1(statusBarSheet));
        window.statusBar()->showMessage(QStringLiteral("ヒント"));
        auto* tabs = new QTabWidget(central);
        tabs->setGeometry(4, kTabTop, 492, kTabHeight);
        auto* page = new QWidget;
        tabs->addTab(page, QStringLiteral("貸出・遅延状況"));
        tabs->addTab(new QWidget, QStringLiteral("予約状況"));
        auto* lowestOnPage = new QLabel(QStringLiteral("x"), page);
        lowestOnPage->setGeometry(0, kTabHeight - foundation::kDesignTabRows - 20, 100, 20);
        auto* lowest = new QPushButton(QStringLiteral("閉じる"), central);
        lowest->setGeometry(10, kDesignHeight - foundation::kDesignStatusBarHeight - 24, 80, 24);
        ASSERT_GE(lowest->y(), kTabTop + kTabHeight);

        foundation::resizeClientArea(&window, {500, kDesignHeight});
        foundation::ResizeKit kit(&window);
        window.show();
        QCoreApplication::processEvents();
        if (*statusBarSheet) {
            ASSERT_GT(window.statusBar()->height(), foundation::kDesignStatusBarHeight);
        }
        EXPECT_EQ(foundation::clientArea(&window), QSize(500, kDesignHeight));
        EXPECT_EQ(kit.designSize(), QSize(500, kDesignHeight));
        const int barHeight = window.statusBar()->height();
        const auto expectWhole = [&] {
            EXPECT_LE(lowestOnPage->geometry().bottom(), page->height() - 1) << "page " << page->height();
            EXPECT_LE(lowest->geometry().bottom(), central->height() - 1)
                << "above the status bar " << central->height();
            EXPECT_GE(lowest->y(), tabs->geometry().bottom() + 1);
        };
        expectWhole();

        double vertical = 0;
        QObject::connect(&kit, &foundation::ResizeKit::exitResize, [&](double, double v) { vertical = v; });
        foundation::resizeClientArea(&window, {750, kDesignHeight * 3 / 2});
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(vertical, 1.5);
        expectWhole();

        // Lower than the design the status bar, which keeps its style's height, leaves the
        // controls above it their rows: down to the least size the window takes.
        for (const int height : {380, 320, 200, 60, 1}) {
            window.resize(500, height);
            QCoreApplication::processEvents();
            EXPECT_LE(lowest->geometry().bottom(), central->height() - 1)
                << "above the status bar " << central->height() << " in a window " << window.height()
                << " high";
        }
        foundation::resizeClientArea(&window, {500, kDesignHeight});
        QCoreApplication::processEvents();
        EXPECT_EQ(window.statusBar()->height(), barHeight) << "at the design size again";
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, BarRoom, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
