#pragma once
// The run-time placements of a program's windows through a zoom and back. Each step a form takes
// (a click that opens or shrinks a panel, a text a label is fitted to) leaves its controls at their
// design rectangles times the window's factors (within a pixel), whether the step is taken at the
// size the window opened at, at 1.25 times, or after 1.25 times and back, and the window zoomed
// after the step keeps them so. A label fitted to its text is never narrower than its text.
#include "foundation/forms/resize_kit.h"
#include "foundation/layout/window_layout.h"
#include "tests/support/sample_windows.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace testsupport {

// Where a control stands at the design size after a step; a fitted label's design gives its place
// only, its size being its text's.
struct DesignRect
{
    const char* control;
    QRect design;
    bool fitted = false;
};

struct DesignStep
{
    const char* what;
    std::function<void()> act; // none: the place the window was made with
    QList<DesignRect> rects;
};

struct RunTimePlacement
{
    const char* what;
    std::function<QWidget*()> window; // shown, with its kit
    QList<DesignStep> steps;          // a toggle's steps bring it back to where it began
};

inline QSizeF windowFactors(QWidget* window)
{
    foundation::ResizeKit* kit = foundation::ResizeKit::of(window);
    return kit ? kit->factors() : QSizeF(1.0, 1.0);
}

// The window at `factor` times its design size, rescaled by its kit.
inline void zoomWindow(QWidget* window, double factor)
{
    foundation::ResizeKit* kit = foundation::ResizeKit::of(window);
    ASSERT_NE(kit, nullptr) << qPrintable(window->objectName());
    const QSize design = kit->designSize();
    foundation::resizeClientArea(
        window, {int(std::lround(design.width() * factor)), int(std::lround(design.height() * factor))});
    kit->rescale();
    SampleWindows::settle();
}

inline int scaledDesignValue(int v, double factor)
{
    return int(std::floor(v * factor + 0.5));
}

// Every label fitted to its text that the window shows shows it whole.
inline void expectFittedLabelsWhole(QWidget* window, const QString& where)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!foundation::fittedToText(label) || !label->isVisibleTo(window)) continue;
        EXPECT_GE(label->width(), label->sizeHint().width())
            << qPrintable(label->objectName()) << " " << qPrintable(label->text()) << " "
            << qPrintable(where);
    }
}

inline void expectAtDesign(QWidget* window, const DesignRect& r, const QString& where)
{
    auto* w = window->findChild<QWidget*>(QString::fromLatin1(r.control));
    ASSERT_NE(w, nullptr) << r.control;
    const QSizeF f = windowFactors(window);
    const QRect want(scaledDesignValue(r.design.x(), f.width()), scaledDesignValue(r.design.y(), f.height()),
                     scaledDesignValue(r.design.width(), f.width()),
                     scaledDesignValue(r.design.height(), f.height()));
    const QRect got = w->geometry();
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    const bool placed = near(got.x(), want.x()) && near(got.y(), want.y());
    const bool sized = r.fitted ? got.width() >= w->sizeHint().width()
                                : near(got.width(), want.width()) && near(got.height(), want.height());
    EXPECT_TRUE(placed && sized) << r.control << " " << qPrintable(where) << ": at " << got.x() << ","
                                 << got.y() << " " << got.width() << "x" << got.height() << ", design times "
                                 << f.width() << "x" << f.height() << " is " << want.x() << "," << want.y()
                                 << " " << want.width() << "x" << want.height()
                                 << (r.fitted ? " (fitted: its text's width)" : "");
}

inline void expectStep(QWidget* window, const DesignStep& step, const QString& where)
{
    for (const DesignRect& r : step.rects)
        expectAtDesign(window, r, where);
    expectFittedLabelsWhole(window, where);
}

// Window `number`'s saved layout (width, height, left, top), written before the program makes its
// windows, so that the window opens at that size (within the offscreen desktop of 800 × 600).
inline void saveLayoutBeforeStart(SampleWindows& fixture, int number, const QStringList& lines)
{
    fixture.tree.writeCp932(foundation::WindowSettingsFile(number), lines);
}

// The window opened at the size of its saved layout, not at its design size.
inline void expectOpenedAtAnotherSize(QWidget* window)
{
    const QSizeF f = windowFactors(window);
    EXPECT_TRUE(std::abs(f.width() - 1.0) > 0.05 && std::abs(f.height() - 1.0) > 0.05)
        << qPrintable(window->objectName()) << " opened at " << f.width() << "x" << f.height();
}

// Each case from the size its window opened at, from 1.25 times, from 1.25 times and back and from
// 1.2 times; the steps are taken at alternate sizes, each checked where it was taken and once the
// window changed size after it. The window is left at the size it opened at.
inline void expectRunTimePlacements(const QList<RunTimePlacement>& table)
{
    struct Prelude
    {
        const char* name;
        QList<double> zooms;
    };
    // At 1.2 the fonts grow less than the window (14 pixels for 12): a label fitted there and
    // scaled back would be narrower than its text.
    const Prelude preludes[] = {
        {"as opened", {}}, {"at 1.25", {1.25}}, {"after 1.25 and back", {1.25, 1.0}}, {"at 1.2", {1.2}}};
    for (const RunTimePlacement& c : table) {
        QWidget* window = c.window();
        ASSERT_NE(window, nullptr) << c.what;
        const QSize opened = foundation::clientArea(window);
        for (const Prelude& p : preludes) {
            for (double z : p.zooms)
                zoomWindow(window, z);
            for (const DesignStep& step : c.steps) {
                const QString where = QStringLiteral("%1, %2 %3").arg(c.what, step.what, p.name);
                if (step.act) step.act();
                SampleWindows::settle();
                expectStep(window, step, where);
                const bool atDesign = std::abs(windowFactors(window).width() - 1.0) < 0.01;
                zoomWindow(window, atDesign ? 1.25 : 1.0);
                expectStep(window, step,
                           where + QStringLiteral(", then zoomed to ") +
                               QString::number(atDesign ? 1.25 : 1.0));
            }
            foundation::resizeClientArea(window, opened);
            foundation::ResizeKit::of(window)->rescale();
            SampleWindows::settle();
        }
    }
}

} // namespace testsupport
