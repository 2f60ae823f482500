#pragma once
// The shapes of a single-touch stroke that the toolkit has no recogniser for, as the standard
// gesture numbers the gesture handlers act on. Points are in screen order, y growing downwards:
//   check mark        a short stroke down to the right, then a longer one up to the right   24
//   chevron down      two straight legs of about equal length meeting at the lowest point,
//                     both ends at about the same height (drawn either way)                  32
//   semicircle left   half a circle from right to left (over or under its chord)              29
//   semicircle right  half a circle from left to right                                         30
// Anything else (a tap, a straight swipe, a scribble, a stroke too small to judge) gives 0.
#include <QList>
#include <QPointF>

namespace foundation {

// Strokes whose larger extent is below this many pixels are taken for taps.
constexpr double kStrokeMinimumExtent = 40.0;

int ClassifyStroke(const QList<QPointF>& points);

} // namespace foundation
