#pragma once
// The shapes of a single-touch stroke, which the toolkit has no recogniser for, as the standard
// gesture numbers the gesture handlers act on. Points are in screen order, y growing downwards:
//   check mark        a short stroke down to the right (steep or upright; after a small hook
//                     where the finger lands), then one at least half as long again and less
//                     than twelve times as long up to the right                               24
//   chevron down      two straight legs of about equal length meeting at the lowest point,
//                     both ends at about the same height (drawn either way)                  32
//   semicircle left   half a circle from right to left (over or under its chord), also half
//                     an ellipse of aspect 0.7 to 1.3 or an arc of 150 to 210 degrees         29
//   semicircle right  the same from left to right                                             30
//   swipe             a straight stroke within 37 degrees of an axis, also after a small hook
//                     where the finger lands: left 1, right 2, up 3, down 4
// A check's first leg at most a twelfth of its second, or a second leg rising 35 degrees or less,
// is such a hook on a swipe: that stroke is a swipe (or, off the axes, nothing), never a check.
// Anything else (a tap, a diagonal, a scribble, a stroke too small to judge) gives 0. A stroke of
// three or four touch points is never a chevron: a fast semicircle leaves as few.
#include <QList>
#include <QPointF>

namespace foundation {

// Strokes whose larger extent is below this many pixels are taken for taps.
constexpr double kStrokeMinimumExtent = 40.0;

int ClassifyStroke(const QList<QPointF>& points);

} // namespace foundation
