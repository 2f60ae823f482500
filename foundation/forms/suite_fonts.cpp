#include "foundation/forms/suite_fonts.h"

#include "foundation/forms/grid_style.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace foundation {

namespace {

// Fonts whose half-width characters are half an em: the first was drawn to the metrics of the
// Windows Japanese fonts, the second has the same advances on taller lines.
const QStringList kMonospacedJapanese = {QStringLiteral("IPAGothic"),
                                         QStringLiteral("Noto Sans Mono CJK JP")};
// Its proportional companion, for the proportional Windows names.
const QStringList kProportionalJapanese = {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
// The metric-compatible serif for the Latin serif the clock's dial names.
const QStringList kSerif = {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};

} // namespace

QStringList suiteFontFamilies()
{
    return kMonospacedJapanese;
}

QFont suiteFont()
{
    QFont f;
    f.setFamilies(suiteFontFamilies());
    f.setPixelSize(kDesignFontPixels);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void setupSuiteFonts()
{
    for (const char* name : {"ＭＳ ゴシック", "MS Gothic", "ＭＳ 明朝", "MS Mincho"})
        QFont::insertSubstitutions(QString::fromUtf8(name), kMonospacedJapanese);
    for (const char* name : {"ＭＳ Ｐゴシック", "MS PGothic", "MS UI Gothic"})
        QFont::insertSubstitutions(QString::fromUtf8(name), kProportionalJapanese);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), kSerif);
    QApplication::setFont(suiteFont());
    if (!qobject_cast<GridStyle*>(QApplication::style())) setSuiteStyle();
}

QFont scaledFont(const QFont& font, double factor)
{
    QFont f = font;
    if (font.pixelSize() > 0)
        f.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * factor + 0.5))));
    else if (font.pointSizeF() > 0)
        f.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
    return f;
}

QFont enlargedFont(const QFont& font, double points)
{
    QFont f = font;
    if (font.pixelSize() > 0)
        f.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() + points * 96 / 72 + 0.5))));
    else if (font.pointSizeF() > 0)
        f.setPointSizeF(std::max(1.0, font.pointSizeF() + points));
    return f;
}

} // namespace foundation
