#pragma once
// Touch gestures of a form, turned into the standard gesture numbers that HandleGesture acts on.
// With touch mode 1 the form follows the single-finger strokes on its window and takes their
// shapes (ClassifyStroke): swipe left / right / up / down 1 / 2 / 3 / 4 (scroll the grid, or
// change the tab over a tab bar where the form's filter takes them), check 24 and chevron down 32
// (close), semicircle left 29 and right 30 (zoom). The touch mode is the one in the session when
// the stroke arrives, so a form made before the start read the terminal settings follows them.
// In touch mode 1 the mouse input that the toolkit makes from a finger on the form's window waits
// for the stroke's end and reaches a control only when the stroke was a tap: a swipe selects and
// drags nothing, a long press does nothing. A finger that lands on a scroll bar or on a panel's
// drag handle (startsPanelDrag) drags it as the mouse does, and its stroke is no gesture. Qt's
// recognisers add, in any mode, a pinch that grew (30, zoom in) or shrank (29, zoom out) and the
// three-finger swipe (1 to 4), wherever they begin. Tap-and-hold is not taken: a long press on a
// grid cell, or a mouse button held still, closes nothing.
#include "foundation/features/main_form_features.h"
#include "foundation/forms/grid_scroller.h"

#include <QList>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

class QGesture;
class QTableView;
class QTouchEvent;
class QWidget;

namespace foundation {

// The standard number of a finished Qt gesture; 0 when none applies.
int standardGestureNumber(const QGesture* gesture);

// HandleGesture on a form: closes it, zooms it (never below its size at creation) and scrolls its
// grid, if it has one, by the given steps. A form whose grid or steps change (one per tab) gives
// functions that name the current ones; a form that takes some gestures itself over one of its
// widgets (a swipe over its tab bar) names that area and what takes them there.
class FormGestures : public QObject
{
    Q_OBJECT
public:
    explicit FormGestures(QWidget* form, GridSteps steps = {});
    FormGestures(QWidget* form, QTableView* grid, GridSteps steps = {});
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The handler for one gesture number (also what the touch areas call).
    bool HandleGesture(int gesture);
    QSize creationSize() const { return m_creation; }

    void setGrid(std::function<GridScroller*()> grid) { m_gridOf = std::move(grid); }
    void setSteps(std::function<GridSteps()> steps) { m_stepsOf = std::move(steps); }
    // A gesture that begins over `area` goes to `take` first (true: taken), so a swipe over a tab
    // bar changes the tab and clicks none.
    void takeOver(QWidget* area, std::function<bool(int gesture)> take);

private:
    void followStroke(const QTouchEvent* touch);
    bool takeGesture(int gesture, QPoint hotSpot);
    bool holdFingerMouse(const QMouseEvent* mouse);

    QWidget* m_form;
    // The stroke under way on the form's window; a second finger spoils it until all are lifted.
    bool m_singleTouch = false;
    QList<QPointF> m_stroke;
    qint64 m_strokeBegan = 0;   // on the platform clock
    bool m_strokeIsTap = false; // the last stroke ended as a tap: one finger, still and short
    bool m_strokeDrags = false; // the finger landed on a scroll bar or a panel's drag handle
    // The finger's mouse press (and double click) on the window, held until the stroke ends.
    std::vector<std::unique_ptr<QMouseEvent>> m_held;
    bool m_holding = false;
    bool m_replaying = false;
    std::unique_ptr<TableViewScroller> m_view;
    std::function<GridScroller*()> m_gridOf;
    std::function<GridSteps()> m_stepsOf;
    QPointer<QWidget> m_area;
    std::function<bool(int)> m_takeOver;
    GridSteps m_steps;
    QSize m_creation;
};

} // namespace foundation
