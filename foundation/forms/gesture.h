#pragma once
// Touch gestures of a form, turned into the standard gesture numbers that HandleGesture acts on.
// With touch mode 1 the form follows the single-finger strokes on its window and takes their
// shapes (ClassifyStroke): swipe left / right / up / down 1 / 2 / 3 / 4 (scroll the grid, or
// change the tab over a tab bar where the form's filter takes them), check 24 and chevron down 32
// (close), semicircle left 29 and right 30 (zoom). The touch mode is the one in the session when
// the stroke arrives, so a form made before the start read the terminal settings follows them.
// Qt's recognisers add, in any mode, a pinch that grew (30, zoom in) or shrank (29, zoom out) and
// the three-finger swipe (1 to 4). Tap-and-hold is not taken: a long press on a grid cell, or a
// mouse button held still, closes nothing.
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
    // A gesture that begins over `area` goes to `take` first (true: taken). The mouse press that
    // the toolkit makes from a finger there waits for the stroke's end in touch mode 1: a stroke
    // taken as a gesture drops it, so a swipe over a tab bar does not click the tab it began on;
    // a tap delivers it then.
    void takeOver(QWidget* area, std::function<bool(int gesture)> take);

private:
    void followStroke(const QTouchEvent* touch);
    bool takeGesture(int gesture, QPoint hotSpot);
    bool holdFingerPress(QObject* watched, QEvent* event);

    QWidget* m_form;
    // The stroke under way on the form's window; a second finger spoils it until all are lifted.
    bool m_singleTouch = false;
    QList<QPointF> m_stroke;
    bool m_strokeTaken = false; // the last stroke ended as a gesture that something acted on
    std::unique_ptr<TableViewScroller> m_view;
    std::function<GridScroller*()> m_gridOf;
    std::function<GridSteps()> m_stepsOf;
    QPointer<QWidget> m_area;
    std::function<bool(int)> m_takeOver;
    std::unique_ptr<QMouseEvent> m_heldPress;
    bool m_replaying = false;
    GridSteps m_steps;
    QSize m_creation;
};

} // namespace foundation
