#pragma once
// Whether a window shows its texts whole: every label, button, check box, radio button, tab, grid
// cell (header sections included), line edit and field of a drop-down or spin box with text (what
// the form or the walk put there), on the window and on every page of its tab controls, whose
// text's advance in the control's font is larger than the room the control's style gives it, or,
// for a word-wrapped label, a text of several lines or an edit, whose lines are higher than that
// room. The room is what stays in sight inside the control's parents up to the window: a text past
// a dialog's edge, or a grid's cells past its viewport where the grid cannot scroll them into
// sight, is cut. Controls the form hid are left out; grid cells are the model's, rows and columns
// the grid hides left out; up-down buttons beside the edit they step show no field.
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace testsupport {

struct TextMisfit
{
    QString window;  // the window's class
    QString control; // its objectName, or its class under the nearest named parent; "SGdata column 3"
    QString text;
    int need = 0; // pixels: the advance, or the wrapped height
    int room = 0;
};

// A text the design itself gives less room than a font of the design's metrics needs. An empty
// text stands for every text of the control (the cells of a grid column).
struct FitExemption
{
    QString window;
    QString control;
    QString text;
};

// A control's objectName, or its class under the nearest named parent.
QString controlName(const QWidget* w);
// Whether the form shows `w` on `window`: not hidden on purpose by a call (a page of a tab control
// that is not the current one still counts as shown).
bool shownOnWindow(const QWidget* w, const QWidget* window);
// A caption as drawn: "&&" is one ampersand, a single one marks the mnemonic.
QString shownCaption(QString text);
// The part of a widget's rectangle that its parents leave in sight, in its own coordinates.
QRect seenRect(const QWidget* w);

// Whether the exemption names that misfit.
bool exempts(const FitExemption& e, const TextMisfit& m);

// The misfits of a window, or of one panel of it (`root` and the controls on it), less what the
// reduced states in force exempt.
QList<TextMisfit> textsThatDoNotFit(QWidget* root);
QString describe(const TextMisfit& m);

// Adds a test failure for each misfit that no exemption names, and for each exemption that names
// no misfit any more (the list stays the design's own).
void expectOnlyExempted(const QList<TextMisfit>& misfits, const QList<FitExemption>& exemptions);

} // namespace testsupport
