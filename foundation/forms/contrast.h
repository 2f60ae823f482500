#pragma once
// How well a text colour stands out from the colour behind it: the WCAG contrast ratio of their
// relative luminances, 1 (none) to 21 (black on white); 4.5 is the least that reads as body text.
// And the colours the design fixes as a style draws them: a light style (its window light) keeps
// them as they are; a dark one tints its own grounds with the design's grounds and lightens the
// design's text colours till they read.
#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>

namespace foundation {

inline constexpr double kReadableContrast = 4.5;
// What a dark style lightens a design colour to: a small text's thin strokes, drawn part covered,
// stand below their colour's ratio, and reach kReadableContrast from here.
inline constexpr double kLightenedContrast = 5.5;

// The WCAG relative luminance, 0 (black) to 1 (white).
double relativeLuminance(const QColor& c);
// The ratio of two opaque colours.
double contrastRatio(const QColor& a, const QColor& b);
// `top` laid over `under` by its alpha.
QColor composed(const QColor& top, const QColor& under);
// `colour` made lighter over a dark `ground` (darker over a light one), keeping its hue, until the
// two stand at `ratio`; unchanged where they do already.
QColor readableOn(const QColor& colour, const QColor& ground, double ratio = kReadableContrast);

// Whether a ground is dark (below middle grey).
bool isDarkGround(const QColor& ground);
// Whether `style` is a dark style: its window is dark.
bool isDarkStyle(const QPalette& style);
// A ground the design fixes, where `style`'s own ground is its `role` (the window, or a field's
// base): the design's own in a light style; in a dark one the style's ground in the design's hue, as
// far from grey as the design's (its chroma kept), so that nothing lighter stands out of it.
QColor designGround(const QColor& design, const QPalette& style, QPalette::ColorRole role = QPalette::Window);
// A text colour the design fixes, on `ground`, where `style`'s own text is its `role`: the design's
// own in a light style; in a dark one the design's black is the style's text and any other colour
// keeps its hue, made lighter till it stands at kLightenedContrast on `ground`.
QColor designText(const QColor& design, const QColor& ground, const QPalette& style,
                  QPalette::ColorRole role = QPalette::WindowText);

// A colour as a style sheet gives it, read as the toolkit's style sheets read it: a name ("red",
// "transparent"), #rgb, #rrggbb, #aarrggbb (and the longer hex forms), or rgb(r, g, b), rgba(r, g,
// b, a), hsv(h, s, v), hsva(…), hsl(h, s, l), hsla(…), each number rounded, or a percentage of 255,
// and an alpha up to 1 a fraction of 255. None for anything else: a gradient, a palette role, a
// mistyped colour.
std::optional<QColor> sheetColour(const QString& value);

} // namespace foundation
