#include "foundation/forms/gesture.h"

#include "foundation/features/stroke_gestures.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/session.h"

#include <QCoreApplication>
#include <QGestureEvent>
#include <QHeaderView>
#include <QPinchGesture>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSwipeGesture>
#include <QTableView>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <utility>

namespace foundation {

namespace {

// Sees the touch events that reach one form's window, for the whole application, and takes none:
// the window's own events carry every finger, whichever widget gets them after.
class WindowTouchWatcher : public QObject
{
public:
    WindowTouchWatcher(QObject* parent, QWidget* form, std::function<void(const QTouchEvent*)> seen)
        : QObject(parent), m_form(form), m_seen(std::move(seen))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            if (watched == m_form->windowHandle()) m_seen(static_cast<const QTouchEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* m_form;
    std::function<void(const QTouchEvent*)> m_seen;
};

bool touchTerminal()
{
    return session().terminal.touchMode == 1;
}

} // namespace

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
    default: // tap-and-hold too: a long press on a grid cell or a held button closes nothing
        return 0;
    }
}

FormGestures::FormGestures(QWidget* form, GridSteps steps)
    : QObject(form), m_form(form), m_steps(steps),
      m_creation(formGeometry(form).width, formGeometry(form).height)
{
    form->grabGesture(Qt::SwipeGesture);
    form->grabGesture(Qt::PinchGesture);
    // Watched whatever the touch mode: forms are made before the start reads it, so each stroke
    // asks for it when it arrives.
    new WindowTouchWatcher(this, form, [this](const QTouchEvent* touch) { followStroke(touch); });
    form->installEventFilter(this);
}

FormGestures::FormGestures(QWidget* form, QTableView* grid, GridSteps steps) : FormGestures(form, steps)
{
    if (!grid) return;
    m_view = std::make_unique<TableViewScroller>(grid);
    QPointer<QTableView> alive(grid);
    m_gridOf = [this, alive]() -> GridScroller* { return alive ? m_view.get() : nullptr; };
}

void FormGestures::takeOver(QWidget* area, std::function<bool(int gesture)> take)
{
    m_area = area;
    m_takeOver = std::move(take);
    area->installEventFilter(this);
}

bool FormGestures::holdFingerPress(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool finger = mouse->device() && mouse->device()->type() == QInputDevice::DeviceType::TouchScreen;
    if (!finger || m_replaying || (!m_heldPress && !touchTerminal())) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_heldPress.reset(mouse->clone());
        return true;
    case QEvent::MouseButtonRelease: {
        if (!m_heldPress) return false;
        const std::unique_ptr<QMouseEvent> press = std::move(m_heldPress);
        if (m_strokeTaken) return true;
        m_replaying = true;
        QCoreApplication::sendEvent(watched, press.get());
        m_replaying = false;
        return false;
    }
    default: // moves and double clicks of a held press
        return m_heldPress != nullptr;
    }
}

bool FormGestures::eventFilter(QObject* watched, QEvent* event)
{
    if (m_area && watched == m_area) return holdFingerPress(watched, event);
    if (watched != m_form || event->type() != QEvent::Gesture) return false;
    auto* ge = static_cast<QGestureEvent*>(event);
    for (QGesture* g : ge->gestures()) {
        if (g->state() != Qt::GestureFinished) continue;
        const QPoint at = g->hasHotSpot() ? g->hotSpot().toPoint() : QPoint(-1, -1);
        if (takeGesture(standardGestureNumber(g), at)) ge->accept(g);
    }
    return true;
}

bool FormGestures::takeGesture(int gesture, QPoint hotSpot)
{
    const bool overArea = m_area && m_area->isVisible() &&
                          QRect(m_area->mapToGlobal(QPoint(0, 0)), m_area->size()).contains(hotSpot);
    return (overArea && m_takeOver(gesture)) || HandleGesture(gesture);
}

void FormGestures::followStroke(const QTouchEvent* touch)
{
    if (!touchTerminal()) {
        m_stroke.clear();
        m_singleTouch = false;
        return;
    }
    if (touch->type() == QEvent::TouchBegin) {
        m_stroke.clear();
        m_singleTouch = true;
        m_strokeTaken = false;
    }
    if (touch->points().size() != 1 || touch->type() == QEvent::TouchCancel) m_singleTouch = false;
    if (m_singleTouch) m_stroke.append(touch->points().first().globalPosition());
    if (touch->type() != QEvent::TouchEnd && touch->type() != QEvent::TouchCancel) return;
    const QList<QPointF> stroke = std::exchange(m_stroke, {});
    if (!std::exchange(m_singleTouch, false)) return;
    if (const int number = ClassifyStroke(stroke))
        m_strokeTaken = takeGesture(number, stroke.first().toPoint());
}

int TableViewScroller::leftColumn() const
{
    return m_view->columnAt(0) < 0 ? 0 : m_view->columnAt(0);
}

int TableViewScroller::topRow() const
{
    return m_view->rowAt(0) < 0 ? 0 : m_view->rowAt(0);
}

void TableViewScroller::setLeftColumn(int c)
{
    if (!m_view->model() || c < 0 || c >= m_view->model()->columnCount()) return;
    const bool perItem = m_view->horizontalScrollMode() == QAbstractItemView::ScrollPerItem;
    m_view->horizontalScrollBar()->setValue(perItem ? c : m_view->horizontalHeader()->sectionPosition(c));
}

void TableViewScroller::setTopRow(int r)
{
    if (!m_view->model() || r < 0 || r >= m_view->model()->rowCount()) return;
    const bool perItem = m_view->verticalScrollMode() == QAbstractItemView::ScrollPerItem;
    m_view->verticalScrollBar()->setValue(perItem ? r : m_view->verticalHeader()->sectionPosition(r));
}

bool FormGestures::HandleGesture(int gesture)
{
    GestureTarget t;
    t.close = [this] { m_form->close(); };
    t.geometry = [this] { return formGeometry(m_form); };
    t.setGeometry = [this](const WindowGeometry& g) { setFormGeometry(m_form, g); };
    t.creationWidth = m_creation.width();
    t.creationHeight = m_creation.height();
    t.steps = m_stepsOf ? m_stepsOf() : m_steps;
    if (GridScroller* grid = m_gridOf ? m_gridOf() : nullptr) {
        t.leftColumn = [grid] { return grid->leftColumn(); };
        t.setLeftColumn = [grid](int c) { grid->setLeftColumn(c); };
        t.topRow = [grid] { return grid->topRow(); };
        t.setTopRow = [grid](int r) { grid->setTopRow(r); };
    }
    return foundation::HandleGesture(gesture, t);
}

} // namespace foundation
