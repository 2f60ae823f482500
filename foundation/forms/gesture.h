#pragma once
// Touch gestures of a form through Qt's gesture recognisers, turned into the standard gesture
// numbers that HandleGesture acts on. Qt recognises swipes, pinches and tap-and-hold, not the
// check, chevron or semicircle strokes, so:
//   swipe left / right / up / down  -> 1 / 2 / 3 / 4
//   pinch that grew / shrank         -> semicircle right 30 (zoom in) / semicircle left 29 (zoom out)
//   tap and hold                     -> check 24 (closes, as the chevron down 32 does); grabbed only
//                                       with touch mode 1, since a held mouse button makes one too
#include "foundation/features/main_form_features.h"

#include <QObject>
#include <QPointer>
#include <QSize>

class QGesture;
class QTableWidget;
class QWidget;

namespace foundation {

// The standard number of a finished Qt gesture; 0 when none applies.
int standardGestureNumber(const QGesture* gesture);

// HandleGesture on a form: closes it, zooms it (never below its size at creation) and scrolls its
// grid, if it has one, by the given steps.
class FormGestures : public QObject
{
    Q_OBJECT
public:
    FormGestures(QWidget* form, QTableWidget* grid = nullptr, GridSteps steps = {});
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The handler for one gesture number (also what the touch areas call).
    bool HandleGesture(int gesture);
    QSize creationSize() const { return m_creation; }

private:
    QWidget* m_form;
    QPointer<QTableWidget> m_grid;
    GridSteps m_steps;
    QSize m_creation;
};

} // namespace foundation
