#pragma once
// How well a text colour stands out from the colour behind it: the WCAG contrast ratio of their
// relative luminances, 1 (none) to 21 (black on white); 4.5 is the least that reads as body text.
#include <QColor>

namespace foundation {

inline constexpr double kReadableContrast = 4.5;

// The ratio of two opaque colours.
double contrastRatio(const QColor& a, const QColor& b);
// `top` laid over `under` by its alpha.
QColor composed(const QColor& top, const QColor& under);
// `colour` made lighter over a dark `ground` (darker over a light one), keeping its hue, until the
// two read; unchanged where they read already.
QColor readableOn(const QColor& colour, const QColor& ground);

} // namespace foundation
