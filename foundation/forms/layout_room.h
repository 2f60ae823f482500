#pragma once
// A window laid out by layouts (not placed by hand) takes its design size, and grows where the
// running style's controls need more: to the height at which every control its layouts place has
// its least size, a control whose height follows its width (a word-wrapped label) the height for
// the width it gets. Called once the window's layouts and texts are made.
class QWidget;

namespace foundation {

void growToLayoutNeeds(QWidget* window);

} // namespace foundation
