#pragma once
// Whether the drop-downs and spin boxes of a window show themselves whole, as their style lays them
// out and draws them: the arrow of a drop-down and the buttons of a spin box lie inside the control,
// each is drawn, and none lies over another or over the field; the field lies inside a frame that
// is drawn and is as high as its text. A spin box whose style leaves it no field (a pair of buttons
// beside the edit they step) is its buttons only. The PlacementWalk looks at these too.
#include "tests/support/layout_fit.h"

namespace testsupport {

// The faults of the window's visible drop-downs and spin boxes, `where` naming the part:
// "its arrow outside it", "its up button over its field", "its buttons over each other",
// "its down button not drawn", "its frame not drawn", "its field lower than its text". `geometry`
// is the part, `seen` the control, both in the control's coordinates.
QList<PlacementFault> controlPartFaults(QWidget* window);

} // namespace testsupport
