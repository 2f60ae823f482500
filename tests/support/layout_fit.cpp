/*
 * Finds controls that are cut off or covered and turns them into test failures.
 * controlsOutsideParents() takes the widgets placed by hand and climbs from each one's parent to
 * the window until the first cut is met. A PlacementWalk gathers the faults of several looks, one
 * entry for each window, control and place, and judges them against its exemptions in finish().
 * Until finish() is called, nothing is reported.
 */
#include "tests/support/layout_fit.h"

#include "tests/support/control_parts.h"
#include "tests/support/reduced_state.h"
#include "tests/support/text_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace testsupport {

namespace {

// A control that places its own parts: what lies inside it is its own affair. (A tab control
// places its bar and pages, and the pages hold placed controls.)
bool placesItsOwnParts(const QWidget* w)
{
    // The casts accept subclasses too, so a table view counts as a scroll area. A class added here
    // takes everything below it out of the placement check.
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
           qobject_cast<const QStatusBar*>(w) || qobject_cast<const QToolBar*>(w) ||
           qobject_cast<const QSplitter*>(w) || qobject_cast<const QDialogButtonBox*>(w) ||
           qobject_cast<const QCalendarWidget*>(w);
}

// A visible control of the window that its parent places by hand.
bool placedByHand(const QWidget* w, const QWidget* window)
{
    // `window` must be top-level: w->window() gives the top-level ancestor, so for an embedded
    // panel no control would pass. Controls on tab pages not showing drop out through isVisible(),
    // which needs every ancestor shown.
    if (w->isWindow() || w->window() != window || !w->isVisible() || w->width() <= 0 || w->height() <= 0)
        return false;
    if (w->parentWidget()->layout() || qobject_cast<const QTabWidget*>(w->parentWidget())) return false;
    // The climb is sure to end, because the first test has shown that `window` is an ancestor.
    for (const QWidget* p = w->parentWidget(); p != window; p = p->parentWidget())
        if (placesItsOwnParts(p)) return false;
    return true;
}

// A sibling stacked above that hides what lies under it.
bool covers(const QWidget* w)
{
    return !w->isWindow() && w->isVisible() &&
           (qobject_cast<const QStatusBar*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
            w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground));
}

// The fixed text equals the one firstCut() gives for a main window's central widget, so one
// exemption fits both cases.
QString coverName(const QWidget* w)
{
    return qobject_cast<const QStatusBar*>(w) ? QStringLiteral("the status bar") : controlName(w);
}

// The largest overrun of the four sides, or 0 when r lies inside. For r at x 90, 20 wide, in an
// area 100 wide from 0, the right edges are 109 and 99, which gives 10.
int overhang(const QRect& r, const QRect& area)
{
    return std::max({area.left() - r.left(), area.top() - r.top(), r.right() - area.right(),
                     r.bottom() - area.bottom(), 0});
}

// Where the control is first cut, from its parent outwards.
std::optional<std::pair<QString, int>> firstCut(const QWidget* w, const QWidget* window)
{
    const QWidget* child = w;
    // `child` is the direct child of `level` on the way down to w; its place among the siblings
    // decides what is stacked above w.
    for (const QWidget* level = w->parentWidget();; child = level, level = level->parentWidget()) {
        const QRect r(w->mapTo(level, QPoint(0, 0)), w->size());
        const QObjectList siblings = level->children();
        // Qt keeps child widgets in stacking order, the topmost last, so only siblings after
        // `child` can cover it.
        for (qsizetype i = siblings.indexOf(child) + 1; i < siblings.size(); ++i) {
            const auto* s = qobject_cast<const QWidget*>(siblings[i]);
            if (!s || !covers(s)) continue;
            // Both rectangles are in the coordinates of `level`. The smaller side of the overlap
            // is reported: 80 × 6 px gives 6.
            const QRect under = s->geometry() & r;
            if (!under.isEmpty())
                return std::pair(QStringLiteral("under ") + coverName(s),
                                 std::min(under.width(), under.height()));
        }
        if (const int by = overhang(r, level->rect()); by > 0) {
            // A central widget ends where the status bar begins, so a control running past its
            // bottom is reported under the bar and not past an edge.
            const auto* main = qobject_cast<const QMainWindow*>(level->parentWidget());
            const bool central = main && main->centralWidget() == level;
            const auto* status =
                central ? main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
            if (status && status->isVisible() && r.bottom() > level->rect().bottom())
                return std::pair(QStringLiteral("under the status bar"), by);
            return std::pair(level == window ? QStringLiteral("past the window's edge")
                                             : QStringLiteral("past %1's edge").arg(controlName(level)),
                             by);
        }
        // Stops here even if the window has an owner, since what lies beyond it does not clip its
        // controls.
        if (level == window) return std::nullopt;
    }
}

// What can be seen of the parent: its rectangle within each one around it.
QRect seenOf(const QWidget* parent, const QWidget* window)
{
    // In the parent's own coordinates. A 300 × 200 parent at (10, 150) in a 400 × 300 window meets
    // the rectangle (-10, -150, 400 × 300), which leaves (0, 0, 300 × 150).
    QRect seen = parent->rect();
    for (const QWidget* a = parent; a != window;) {
        a = a->parentWidget();
        seen &= QRect(parent->mapFrom(a, QPoint(0, 0)), a->size());
    }
    return seen;
}

} // namespace

QList<PlacementFault> controlsOutsideParents(QWidget* window)
{
    QList<PlacementFault> faults;
    const QString windowClass = QString::fromLatin1(window->metaObject()->className());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!placedByHand(w, window)) continue;
        if (const auto cut = firstCut(w, window))
            faults << PlacementFault{
                windowClass, controlName(w), cut->first, w->geometry(), seenOf(w->parentWidget(), window),
                cut->second};
    }
    return ReducedState::leaveOut(faults);
}

// The window must match; an empty control or place matches any. The reason is not compared.
bool exempts(const PlacementExemption& e, const PlacementFault& f)
{
    return e.window == f.window && (e.control.isEmpty() || e.control == f.control) &&
           (e.where.isEmpty() || e.where == f.where);
}

QString describe(const PlacementFault& f)
{
    const auto rect = [](const QRect& r) {
        return QStringLiteral("(%1, %2, %3 × %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("%1 %2 %3 by %4 px: %5 where %6 shows")
        .arg(f.window, f.control, f.where)
        .arg(f.by)
        .arg(rect(f.geometry), rect(f.seen));
}

// The size is read from m_exemptions because the parameter has been moved from; this needs
// m_exemptions declared before m_used.
PlacementWalk::PlacementWalk(QList<PlacementExemption> exemptions)
    : m_exemptions(std::move(exemptions)), m_used(m_exemptions.size(), false)
{
}

void PlacementWalk::look(QWidget* window)
{
    const QString windowClass = QString::fromLatin1(window->metaObject()->className());
    // Noted even when the window has no fault, so that finish() can tell an unused exemption from
    // a window that was never opened.
    if (!m_windows.contains(windowClass)) m_windows << windowClass;
    for (const PlacementFault& f :
         controlsOutsideParents(window) + ReducedState::leaveOut(controlPartFaults(window))) {
        // A fault met again on another tab keeps its first geometry and distance.
        const bool seen = std::any_of(m_faults.begin(), m_faults.end(), [&](const PlacementFault& g) {
            return g.window == f.window && g.control == f.control && g.where == f.where;
        });
        if (!seen) m_faults << f;
    }
}

void PlacementWalk::finish()
{
    for (const PlacementFault& f : std::as_const(m_faults)) {
        bool exempt = false;
        // No early exit: every matching exemption is marked as used, or an overlapping one would
        // fail below as needless.
        for (qsizetype i = 0; i < m_exemptions.size(); ++i)
            if (exempts(m_exemptions[i], f)) exempt = m_used[i] = true;
        if (!exempt) ADD_FAILURE() << "hidden: " << qPrintable(describe(f));
    }
    for (qsizetype i = 0; i < m_exemptions.size(); ++i) {
        const PlacementExemption& e = m_exemptions[i];
        if (!m_used[i] && m_windows.contains(e.window))
            ADD_FAILURE() << "exempted but whole: " << qPrintable(e.window) << " " << qPrintable(e.control)
                          << " " << qPrintable(e.where);
    }
    // The exemptions stay, so the same walk can start afresh.
    m_faults.clear();
    m_windows.clear();
    m_used.fill(false);
}

void expectControlsInside(QWidget* window, const QList<PlacementExemption>& exemptions)
{
    PlacementWalk walk(exemptions);
    walk.look(window);
    walk.finish();
}

} // namespace testsupport
