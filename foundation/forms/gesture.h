#pragma once
// Touch gestures of a form, turned into the standard gesture numbers that HandleGesture acts on.
// Qt's recognisers give swipes, pinches and tap-and-hold:
//   swipe left / right / up / down  -> 1 / 2 / 3 / 4
//   pinch that grew / shrank         -> semicircle right 30 (zoom in) / semicircle left 29 (zoom out)
//   tap and hold                     -> check 24 (closes)
// With touch mode 1 the form also follows the single-finger strokes on its window and takes their
// shapes (ClassifyStroke): check 24, chevron down 32, semicircle left 29 and right 30. Tap-and-hold
// is taken only then too, since a held mouse button makes one as well. The touch mode is the one
// in the session when the stroke or gesture arrives, so a form made before the start read the
// terminal settings follows them.
#include "foundation/features/main_form_features.h"
#include "foundation/forms/grid_scroller.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>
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
// functions that name the current ones; a form that takes some gestures itself (a swipe over its
// tabs) gives a filter that sees each gesture first, with its hot spot on the screen.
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
    // True: the form took the gesture.
    void setFilter(std::function<bool(int gesture, QPoint hotSpot)> filter) { m_filter = std::move(filter); }

private:
    void followStroke(const QTouchEvent* touch);
    bool takeGesture(int gesture, QPoint hotSpot);

    QWidget* m_form;
    // The stroke under way on the form's window; a second finger spoils it until all are lifted.
    bool m_singleTouch = false;
    QList<QPointF> m_stroke;
    std::unique_ptr<TableViewScroller> m_view;
    std::function<GridScroller*()> m_gridOf;
    std::function<GridSteps()> m_stepsOf;
    std::function<bool(int, QPoint)> m_filter;
    GridSteps m_steps;
    QSize m_creation;
};

} // namespace foundation
