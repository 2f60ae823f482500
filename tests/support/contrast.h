#pragma once
// Whether a window's texts can be read: every label (rich-text fragments and links in their own
// colours), button, check box, radio button, group box title, tab, line edit, drop-down field, text
// box, item-view cell (as its delegate colours it: the model's foreground and background, alternate
// rows) and header section whose text colour against the colour drawn behind it has a contrast
// ratio below 4.5 (the WCAG ratio of relative luminances), less the design's red on a light ground below.
// Behind a text lies what its control fills itself (a button's face, an edit's or a view's base, a
// cell's background), or else the nearest ancestor that fills its background (by its palette or by
// a style sheet), or the window. Controls the form hid or disabled, and those out of sight, are left
// out, as the text-fit check leaves them out; so are chosen cells, drawn in the style's own colours
// of a selection (Fusion's white on its blue stands at 3.7). Each text is read in the colours of an
// active window and again in those of a control without the focus (the inactive group: a grid
// while the focus is in an edit beside it, every control of a window in the background).
#include "foundation/forms/contrast.h"

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

namespace testsupport {

struct HardToRead
{
    enum Kind {
        Text,             // a text in an active window's colours
        TextWithoutFocus, // a text as its control draws it without the focus
        LightGround,      // a ground (`foreground`) that stands out of a dark one around it
    };
    QString window;  // the window's class
    QString control; // as the text-fit check names it; "SGdata column 2"
    QString text;
    QColor foreground;
    QColor background;
    double ratio = 0;
    Kind kind = Text;
};

// A ground that stands out this far from the dark one around it is a light patch (a light box or
// bar in a dark window); a dark style's own shades (its field on its window, 1.12) stand closer.
inline constexpr double kGroundStandsOut = 1.25;

// The design's pure red warnings stand at 3 to 4 on its light grounds (the face, white, its light
// panels), below the readable contrast: that pair is the design's own and left alone, on any ground
// of relative luminance 0.5 or more; on a darker one the red is hard to read like any other text.
bool isDesignRedOnLight(const QColor& text, const QColor& ground);

// What a form paints under its controls itself, which no palette tells (the clock's dial): the
// colour the check takes behind the named control.
struct PaintedBehind
{
    QString window;
    QString control;
    QColor colour;
};

// The texts of a window, or of one panel of it (`root` and the controls on it), below the readable
// contrast.
QList<HardToRead> textsHardToRead(QWidget* root, const QList<PaintedBehind>& painted = {});
// In a dark window, the grounds that labels, panels and group boxes (all but controls) paint of their own,
// and grid cells of a ground of their own, lighter than the ground around them by kGroundStandsOut or more: a
// light box an empty label paints, a bar under a text, a light panel. Samples of a colour the user chooses
// (kChosenColourProperty) show that colour.
QList<HardToRead> lightGrounds(QWidget* root, const QList<PaintedBehind>& painted = {});
QString describe(const HardToRead& h);

// Adds a test failure for each text hard to read (a control seen in several states once).
void expectReadable(const QList<HardToRead>& found);

} // namespace testsupport
