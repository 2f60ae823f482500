#include "foundation/forms/gesture.h"

#include "foundation/features/stroke_gestures.h"
#include "foundation/forms/draggable.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/session.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPinchGesture>
#include <QPointingDevice>
#include <QScrollBar>
#include <QStyleHints>
#include <QSwipeGesture>
#include <QTableView>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace foundation {

namespace {

// Sees the touch events that reach one form's window, for the whole application, and takes none:
// the window's own events carry every finger, whichever widget gets them after. It sees the
// window's mouse events too, before any of its widgets, and takes those `mouse` takes.
class WindowInputWatcher : public QObject
{
public:
    WindowInputWatcher(QObject* parent, QWidget* form, std::function<void(const QTouchEvent*)> touched,
                       std::function<bool(const QMouseEvent*)> mouse)
        : QObject(parent), m_form(form), m_touched(std::move(touched)), m_mouse(std::move(mouse))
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
            if (watched == m_form->windowHandle()) m_touched(static_cast<const QTouchEvent*>(event));
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return watched == m_form->windowHandle() && m_mouse(static_cast<const QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    QWidget* m_form;
    std::function<void(const QTouchEvent*)> m_touched;
    std::function<bool(const QMouseEvent*)> m_mouse;
};

// Whether a finger that lands at `at` (window coordinates) drags what it lands on, as the mouse
// does: a scroll bar, or a panel by its drag handle.
bool fingerDrags(const QWidget* window, QPoint at)
{
    const QWidget* under = window->childAt(at);
    if (!under) return false;
    const auto* bar = qobject_cast<const QScrollBar*>(under);
    return (bar && bar->isEnabled()) || startsPanelDrag(under);
}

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
    new WindowInputWatcher(
        this, form, [this](const QTouchEvent* touch) { followStroke(touch); },
        [this](const QMouseEvent* mouse) { return holdFingerMouse(mouse); });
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
}

bool FormGestures::holdFingerMouse(const QMouseEvent* mouse)
{
    if (!m_holding || m_replaying) return false;
    // The finger's own events, and the moves the toolkit adds to them when the finger's place
    // changed; the mouse itself goes on as ever.
    const bool finger = mouse->device() && mouse->device()->type() == QInputDevice::DeviceType::TouchScreen;
    const bool added = mouse->source() != Qt::MouseEventNotSynthesized;
    switch (mouse->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (finger && m_held.empty() && fingerDrags(m_form, mouse->position().toPoint())) {
            // The finger goes on to what it drags, and no stroke follows.
            m_holding = false;
            m_strokeDrags = true;
            return false;
        }
        if (finger) m_held.emplace_back(mouse->clone());
        return finger;
    case QEvent::MouseButtonRelease: {
        if (!finger) return false;
        m_holding = false;
        const std::vector<std::unique_ptr<QMouseEvent>> held = std::exchange(m_held, {});
        if (!m_strokeIsTap || held.empty()) return true;
        // A tap: the held press arrives now, spontaneous as it came, so the toolkit gives the click
        // focus as for any press; the release after it as the toolkit sends it.
        QWindow* window = m_form->windowHandle();
        m_replaying = true;
        for (const std::unique_ptr<QMouseEvent>& e : held)
            QCoreApplication::sendEvent(window, e.get());
        m_replaying = false;
        return false;
    }
    default:
        return finger || added;
    }
}

bool FormGestures::eventFilter(QObject* watched, QEvent* event)
{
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
        m_strokeIsTap = false;
        m_strokeDrags = false;
        m_held.clear();
        m_holding = true;
        m_strokeBegan = platform::Clock::current().msecsSinceEpoch();
    }
    if (touch->points().size() != 1 || touch->type() == QEvent::TouchCancel) m_singleTouch = false;
    // A finger held still adds no point, whatever place its event gives.
    if (m_singleTouch && touch->points().first().state() != QEventPoint::Stationary)
        m_stroke.append(touch->points().first().globalPosition());
    if (touch->type() != QEvent::TouchEnd && touch->type() != QEvent::TouchCancel) return;
    if (m_held.empty() || touch->type() == QEvent::TouchCancel) { // no mouse input follows
        m_held.clear();
        m_holding = false;
    }
    const QList<QPointF> stroke = std::exchange(m_stroke, {});
    const bool dragged = std::exchange(m_strokeDrags, false);
    if (!std::exchange(m_singleTouch, false) || dragged) return;
    if (const int number = ClassifyStroke(stroke)) {
        takeGesture(number, stroke.first().toPoint());
        return;
    }
    // A tap stays where it landed and lifts before a press would count as held.
    const QStyleHints* hints = QGuiApplication::styleHints();
    const qint64 held = platform::Clock::current().msecsSinceEpoch() - m_strokeBegan;
    const bool still = std::all_of(stroke.begin(), stroke.end(), [&](const QPointF& p) {
        return (p - stroke.first()).manhattanLength() <= hints->startDragDistance();
    });
    m_strokeIsTap = still && held < hints->mousePressAndHoldInterval();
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
