#include "foundation/forms/resize_kit.h"

#include "foundation/forms/suite_fonts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ResizeKit, ScalesFontsAndPlacedControlsFromTheDesignSizeThenSignals)
{
    QWidget form;
    form.resize(400, 300);
    QFont formFont = form.font();
    formFont.setPixelSize(10);
    form.setFont(formFont);
    auto* label = new QLabel("利用者", &form);
    QFont own = label->font();
    own.setPixelSize(12);
    label->setFont(own);
    label->setGeometry(10, 20, 100, 30);
    auto* plain = new QLabel("x", &form);
    form.show();
    QCoreApplication::processEvents();

    foundation::ResizeKit kit(&form);
    QList<QPair<double, double>> exits;
    QObject::connect(&kit, &foundation::ResizeKit::exitResize, [&](double h, double v) {
        exits.append({h, v});
    });
    form.resize(800, 450);
    QCoreApplication::processEvents();

    EXPECT_EQ(label->geometry(), QRect(20, 30, 200, 45));
    EXPECT_EQ(label->font().pixelSize(), 18); // the smaller factor, 1.5
    EXPECT_EQ(plain->font().pixelSize(), 15);
    ASSERT_GE(exits.size(), 1);
    EXPECT_DOUBLE_EQ(exits.last().first, 2.0);
    EXPECT_DOUBLE_EQ(exits.last().second, 1.5);

    form.resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(label->geometry(), QRect(10, 20, 100, 30));
    EXPECT_EQ(label->font().pixelSize(), 12);
}

// A panel of a class of its own (here a label holding controls) keeps its controls where it puts
// them unless it is marked.
TEST(ResizeKit, PlacesTheControlsOfAMarkedPanelClassOnly)
{
    QWidget form;
    form.resize(400, 300);
    QLabel* inner[2] = {};
    for (int marked = 0; marked < 2; ++marked) {
        auto* panel = new QLabel(&form);
        panel->setGeometry(0, 100 * marked, 200, 100);
        if (marked) foundation::placeAsPanel(panel);
        inner[marked] = new QLabel("x", panel);
        inner[marked]->setGeometry(10, 20, 30, 40);
    }
    form.show();
    QCoreApplication::processEvents();
    foundation::ResizeKit kit(&form);
    form.resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(inner[0]->geometry(), QRect(10, 20, 30, 40));
    EXPECT_EQ(inner[1]->geometry(), QRect(20, 40, 60, 80));
    EXPECT_EQ(inner[1]->parentWidget()->geometry(), QRect(0, 200, 400, 200));
}

// A main window's design size is the area below its menu bar, its status bar inside it: the window
// is as much higher as its menu bar, and the kit scales by that area, so a control at the design's
// lower edge stays just above the status bar at any size.
TEST(ResizeKit, AMainWindowsDesignSizeIsTheAreaBelowItsMenuBar)
{
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("メニュー"));
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    window.statusBar()->showMessage(QStringLiteral("ヒント"));
    foundation::resizeClientArea(&window, {500, 400});
    window.show();
    QCoreApplication::processEvents();
    const int menu = window.menuBar()->height();
    ASSERT_GT(menu, 0);
    EXPECT_EQ(window.size(), QSize(500, 400 + menu));
    EXPECT_EQ(foundation::clientArea(&window), QSize(500, 400));
    EXPECT_EQ(central->height() + window.statusBar()->height(), 400);
    EXPECT_EQ(central->y(), menu);

    const int status = window.statusBar()->height();
    auto* lowest = new QLabel(QStringLiteral("x"), central);
    lowest->setGeometry(0, 400 - status - 20, 100, 20);
    foundation::ResizeKit kit(&window);
    EXPECT_EQ(kit.designSize(), QSize(500, 400));
    double vertical = 0;
    QObject::connect(&kit, &foundation::ResizeKit::exitResize, [&](double, double v) { vertical = v; });
    foundation::resizeClientArea(&window, {1000, 800});
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(vertical, 2.0);
    EXPECT_EQ(lowest->geometry(), QRect(0, 2 * (400 - status - 20), 200, 40));

    // Without a menu bar the client area is the whole window.
    QWidget dialog;
    foundation::resizeClientArea(&dialog, {300, 200});
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    EXPECT_EQ(foundation::clientArea(&dialog), QSize(300, 200));
}

// The menu bar takes the window's font, so it grows and shrinks with the window: the kit scales by
// the client area the menu bar leaves at the new font, and a window brought back to its first size
// stands at its design again.
TEST(ResizeKit, AMenuBarAtTheScaledFontLeavesTheControlsTheirDesign)
{
    QMainWindow window;
    QFont font = window.font();
    font.setPixelSize(12);
    window.setFont(font);
    window.menuBar()->addMenu(QStringLiteral("メニュー"));
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* lowest = new QLabel(QStringLiteral("x"), central);
    lowest->setGeometry(10, 370, 100, 20);
    foundation::resizeClientArea(&window, {500, 400});
    window.show();
    QCoreApplication::processEvents();
    const QSize first = window.size();
    const int menu = window.menuBar()->sizeHint().height();
    foundation::ResizeKit kit(&window);

    window.resize(first * 2);
    QCoreApplication::processEvents();
    ASSERT_GT(window.menuBar()->sizeHint().height(), menu);
    EXPECT_DOUBLE_EQ(kit.factors().height(), foundation::clientArea(&window).height() / 400.0);
    EXPECT_EQ(lowest->geometry().bottom() + 1,
              std::lround(390 * foundation::clientArea(&window).height() / 400.0));

    window.resize(first);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.menuBar()->sizeHint().height(), menu);
    EXPECT_EQ(kit.factors(), QSizeF(1.0, 1.0));
    EXPECT_EQ(lowest->geometry(), QRect(10, 370, 100, 20));
}

// A style sheet holds the font its widget had when it was polished; the kit scales such a widget's
// font itself, a panel's as well as a label's, and the panel's controls take it from the panel.
TEST(ResizeKit, WidgetsWithAStyleSheetScaleTheirFonts)
{
    QWidget form;
    form.resize(400, 300);
    auto* panel = new QFrame(&form);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(10, 10, 200, 100);
    panel->setStyleSheet(QStringLiteral("QFrame#panel { background: rgb(255, 236, 236); }"));
    auto* inside = new QLabel(QStringLiteral("パネルを縮小する"), panel);
    inside->setObjectName(QStringLiteral("inside"));
    inside->setGeometry(4, 4, 150, 20);
    auto* red = new QLabel(QStringLiteral("一致しません"), panel);
    red->setObjectName(QStringLiteral("red"));
    red->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    red->setGeometry(4, 30, 150, 20);
    form.show();
    QCoreApplication::processEvents();
    const QList<QWidget*> styled = {panel, inside, red};
    QList<QFont> design;
    for (const QWidget* w : styled)
        design << w->font();
    foundation::ResizeKit kit(&form);

    for (double scale : {2.0, 1.5, 1.0}) {
        form.resize(int(400 * scale), int(300 * scale));
        QCoreApplication::processEvents();
        for (int i = 0; i < styled.size(); ++i) {
            const QFont expected = foundation::scaledFont(design[i], scale);
            EXPECT_EQ(styled[i]->font().pixelSize(), expected.pixelSize())
                << qPrintable(styled[i]->objectName()) << " at " << scale;
            EXPECT_DOUBLE_EQ(styled[i]->font().pointSizeF(), expected.pointSizeF())
                << qPrintable(styled[i]->objectName()) << " at " << scale;
        }
        EXPECT_TRUE(red->font().bold());
    }
}

} // namespace

// A label fitted to a new text or a panel moved after the kit took the design keeps that place at
// the next rescale, scaled from the size it then had, and comes back to it at the design size.
TEST(ResizeKit, AControlTheFormPlacedSinceKeepsThatPlace)
{
    QWidget form;
    form.resize(400, 300);
    auto* label = new QLabel(&form);
    label->setGeometry(10, 20, 40, 20);
    auto* panel = new QWidget(&form);
    panel->setGeometry(100, 100, 100, 50);
    auto* fixed = new QLabel("x", &form);
    fixed->setGeometry(10, 200, 50, 20);
    form.show();
    QCoreApplication::processEvents();
    foundation::ResizeKit kit(&form);

    label->setGeometry(10, 20, 120, 20); // fitted to its text at the design size
    form.resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(label->geometry(), QRect(20, 40, 240, 40));
    EXPECT_EQ(fixed->geometry(), QRect(20, 400, 100, 40));

    panel->move(300, 300); // dragged in the larger window
    form.resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->geometry(), QRect(150, 150, 100, 50));
    EXPECT_EQ(label->geometry(), QRect(10, 20, 120, 20));
    EXPECT_EQ(fixed->geometry(), QRect(10, 200, 50, 20));

    // A control the widget's own limits keep from the scaled size does not drift.
    fixed->setMinimumWidth(60);
    for (int i = 0; i < 3; ++i) {
        form.resize(200, 150);
        QCoreApplication::processEvents();
        form.resize(400, 300);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(fixed->geometry(), QRect(10, 200, 60, 20));
}

// A form places a control at run time in the design's coordinates: the kit applies the window's
// factors at once and at each later rescale; a window without a kit takes the numbers as they are.
TEST(ResizeKit, RunTimePlacementsStandInTheDesignsCoordinates)
{
    QWidget form;
    form.resize(400, 300);
    auto* panel = new QWidget(&form);
    panel->setGeometry(8, 30, 200, 100);
    auto* inner = new QLabel("x", panel);
    inner->setGeometry(4, 4, 50, 20);
    form.show();
    QCoreApplication::processEvents();
    foundation::ResizeKit kit(&form);
    EXPECT_EQ(foundation::ResizeKit::of(inner), &kit);

    form.resize(500, 375); // 1.25 times
    QCoreApplication::processEvents();
    foundation::resizeInDesign(panel, {40, 100});
    EXPECT_EQ(panel->geometry(), QRect(10, 38, 50, 125));
    EXPECT_EQ(foundation::designGeometry(panel), QRect(8, 30, 40, 100));
    foundation::moveInDesign(inner, {12, 8});
    EXPECT_EQ(inner->geometry(), QRect(15, 10, 63, 25));
    foundation::resizeInDesign(panel, {200, 100});
    EXPECT_EQ(panel->geometry(), QRect(10, 38, 250, 125));
    form.resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->geometry(), QRect(8, 30, 200, 100));
    EXPECT_EQ(inner->geometry(), QRect(12, 8, 50, 20));

    // A control made after the design was taken stands where it is told, scaled likewise.
    auto* later = new QLabel("y", &form);
    form.resize(800, 600);
    QCoreApplication::processEvents();
    foundation::placeInDesign(later, {10, 10, 30, 20});
    EXPECT_EQ(later->geometry(), QRect(20, 20, 60, 40));
    form.resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(later->geometry(), QRect(10, 10, 30, 20));

    QWidget plain;
    auto* control = new QLabel("z", &plain);
    EXPECT_EQ(foundation::ResizeKit::of(control), nullptr);
    foundation::placeInDesign(control, {1, 2, 3, 4});
    EXPECT_EQ(control->geometry(), QRect(1, 2, 3, 4));
}

// A label fitted to its text is fitted again after each rescale, at its design place, so that it is
// never narrower than its text; what the exit handlers size from design numbers stays the design.
TEST(ResizeKit, FittedLabelsFitAgainAndHandlersSizesStayTheDesign)
{
    QWidget form;
    form.resize(400, 300);
    auto* made = new QLabel(QStringLiteral("作られた時に合わせた文字"), &form);
    made->move(10, 10);
    foundation::fitToText(made); // before the kit: it takes the mark
    auto* later = new QLabel(&form);
    later->move(10, 50);
    auto* grid = new QWidget(&form);
    grid->setGeometry(10, 100, 301, 101);
    form.show();
    QCoreApplication::processEvents();
    foundation::ResizeKit kit(&form);
    QObject::connect(&kit, &foundation::ResizeKit::exitResize, [&](double h, double v) {
        grid->resize(int(301 * h), int(101 * v)); // truncated, as the forms' handlers size grids
    });
    for (double f : {1.25, 0.9, 1.37, 1.0}) {
        form.resize(int(400 * f), int(300 * f));
        QCoreApplication::processEvents();
        later->setText(QStringLiteral("あとから合わせた文字 %1").arg(f));
        foundation::fitToText(later);
        form.resize(int(400 * f) + 1, int(300 * f));
        QCoreApplication::processEvents();
        for (QLabel* l : {made, later})
            EXPECT_GE(l->width(), l->sizeHint().width()) << qPrintable(l->text()) << " at " << f;
        EXPECT_EQ(later->pos(), QPoint(std::lround(10.0 * (int(400 * f) + 1) / 400),
                                       std::lround(50.0 * int(300 * f) / 300)))
            << f;
    }
    form.resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->geometry(), QRect(10, 100, 301, 101));
    EXPECT_EQ(made->pos(), QPoint(10, 10));
}
