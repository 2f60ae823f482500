#pragma once
// The suite's fonts. The forms were laid out for a Japanese UI font of 12 pixels whose half-width
// characters are half an em wide (a ten-digit ID takes 60 pixels): every form draws in one font of
// those metrics, Latin and Japanese alike so that they share a baseline, and the Windows font names
// the forms ask for resolve to fonts of the same metrics. Grids draw their cells' text with the
// narrow margins of the design's grids (GridStyle). The programs (StartProgram) and the form tests
// (their main) set this up once the application object exists.
#include <QFont>
#include <QString>

namespace foundation {

inline constexpr int kDesignFontPixels = 12;

// The families of the forms' font, the first that is installed wins.
QStringList suiteFontFamilies();
// The forms' font at the design's pixel size.
QFont suiteFont();
// The application font, the substitutions of the Windows font names and the grid style.
void setupSuiteFonts();

// A font `factor` times as large, in the unit the font was given in.
QFont scaledFont(const QFont& font, double factor);
// A font larger by `points` at the design's 96 pixels an inch, in the unit the font was given in.
QFont enlargedFont(const QFont& font, double points);

} // namespace foundation
