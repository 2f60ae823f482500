#include "foundation/forms/gesture.h"

#include "foundation/forms/window_layout_form.h"
#include "foundation/session.h"

#include <QGestureEvent>
#include <QHeaderView>
#include <QPinchGesture>
#include <QScrollBar>
#include <QSwipeGesture>
#include <QTableWidget>
#include <QTapAndHoldGesture>
#include <QWidget>

#include <cmath>

namespace foundation {

int standardGestureNumber(const QGesture* gesture)
{
    switch (gesture->gestureType()) {
    case Qt::SwipeGesture: {
        // The nearest axis of the swipe's angle (0 right, 90 up, counter-clockwise).
        qreal angle = static_cast<const QSwipeGesture*>(gesture)->swipeAngle();
        if (angle < 0) return 0;
        angle = std::fmod(angle, 360.0);
        if (angle >= 45 && angle < 135) return GestureUp;
        if (angle >= 135 && angle < 225) return GestureLeft;
        if (angle >= 225 && angle < 315) return GestureDown;
        return GestureRight;
    }
    case Qt::PinchGesture: {
        const qreal scale = static_cast<const QPinchGesture*>(gesture)->totalScaleFactor();
        if (scale > 1.0) return GestureSemicircleRight;
        if (scale < 1.0 && scale > 0.0) return GestureSemicircleLeft;
        return 0;
    }
    case Qt::TapAndHoldGesture:
        return GestureCheck;
    default:
        return 0;
    }
}

FormGestures::FormGestures(QWidget* form, QTableWidget* grid, GridSteps steps)
    : QObject(form), m_form(form), m_grid(grid), m_steps(steps),
      m_creation(formGeometry(form).width, formGeometry(form).height)
{
    form->grabGesture(Qt::SwipeGesture);
    form->grabGesture(Qt::PinchGesture);
    // Qt also recognises tap-and-hold from a held mouse button; only a touch terminal closes by it.
    if (session().terminal.touchMode == 1) form->grabGesture(Qt::TapAndHoldGesture);
    form->installEventFilter(this);
}

bool FormGestures::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_form || event->type() != QEvent::Gesture) return false;
    auto* ge = static_cast<QGestureEvent*>(event);
    for (QGesture* g : ge->gestures()) {
        if (g->state() != Qt::GestureFinished) continue;
        if (HandleGesture(standardGestureNumber(g))) ge->accept(g);
    }
    return true;
}

namespace {

int firstVisibleColumn(QTableWidget* grid)
{
    return grid->columnAt(0) < 0 ? 0 : grid->columnAt(0);
}
int firstVisibleRow(QTableWidget* grid)
{
    return grid->rowAt(0) < 0 ? 0 : grid->rowAt(0);
}

void scrollToColumn(QTableWidget* grid, int c)
{
    if (c < 0 || c >= grid->columnCount()) return;
    const bool perItem = grid->horizontalScrollMode() == QAbstractItemView::ScrollPerItem;
    grid->horizontalScrollBar()->setValue(perItem ? c : grid->horizontalHeader()->sectionPosition(c));
}

void scrollToRow(QTableWidget* grid, int r)
{
    if (r < 0 || r >= grid->rowCount()) return;
    const bool perItem = grid->verticalScrollMode() == QAbstractItemView::ScrollPerItem;
    grid->verticalScrollBar()->setValue(perItem ? r : grid->verticalHeader()->sectionPosition(r));
}

} // namespace

bool FormGestures::HandleGesture(int gesture)
{
    GestureTarget t;
    t.close = [this] { m_form->close(); };
    t.geometry = [this] { return formGeometry(m_form); };
    t.setGeometry = [this](const WindowGeometry& g) { setFormGeometry(m_form, g); };
    t.creationWidth = m_creation.width();
    t.creationHeight = m_creation.height();
    t.steps = m_steps;
    if (QTableWidget* grid = m_grid) {
        t.leftColumn = [grid] { return firstVisibleColumn(grid); };
        t.setLeftColumn = [grid](int c) { scrollToColumn(grid, c); };
        t.topRow = [grid] { return firstVisibleRow(grid); };
        t.setTopRow = [grid](int r) { scrollToRow(grid, r); };
    }
    return foundation::HandleGesture(gesture, t);
}

} // namespace foundation
