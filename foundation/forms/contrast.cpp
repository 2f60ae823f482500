/*
 * Measures how far two colours stand apart and bends fixed colours to fit a dark palette. A
 * ground's luminance decides between light and dark; readableOn then shifts the lightness in small
 * steps until the ratio is met, and designText caches what that yields. sheetColour stands apart:
 * it parses a colour string and returns an empty optional for what it rejects.
 */
#include "foundation/forms/contrast.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace foundation {

namespace {

double channel(double c)
{
    // Undoes the sRGB curve, as the weights in relativeLuminance apply to linear light: 0.5
    // becomes about 0.214.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor& c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The lighter one goes on top, so the argument order does not matter: black and white give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor composed(const QColor& top, const QColor& under)
{
    const float a = top.alphaF();
    auto mix = [a](float t, float u) { return t * a + u * (1 - a); };
    return QColor::fromRgbF(mix(top.redF(), under.redF()), mix(top.greenF(), under.greenF()),
                            mix(top.blueF(), under.blueF()));
}

bool isDarkGround(const QColor& ground)
{
    return relativeLuminance(ground) < 0.18; // below middle grey
}

bool isDarkStyle(const QPalette& style)
{
    return isDarkGround(style.color(QPalette::Window));
}

QColor readableOn(const QColor& colour, const QColor& ground, double ratio)
{
    const bool darkGround = isDarkGround(ground);
    float h = 0, s = 0, l = 0, a = 0;
    colour.getHslF(&h, &s, &l, &a);
    QColor c = colour;
    // Stops at white or black even short of the ratio: on a ground of luminance 0.17 white reaches
    // 1.05 / 0.22, about 4.8, which is below 5.5.
    while (contrastRatio(c, ground) < ratio && (darkGround ? l < 1 : l > 0)) {
        l = std::clamp(l + (darkGround ? 0.005f : -0.005f), 0.0f, 1.0f);
        c = QColor::fromRgba(QColor::fromHslF(h, s, l, a).rgba()); // as it is drawn: 8 bits a channel
    }
    return c;
}

QColor designGround(const QColor& design, const QPalette& style, QPalette::ColorRole role)
{
    if (!isDarkStyle(style)) return design;
    const QColor own = style.color(role);
    float h = 0, s = 0, l = 0;
    design.getHslF(&h, &s, &l);
    float ownH = 0, ownS = 0, ownL = 0;
    own.getHslF(&ownH, &ownS, &ownL);
    // Chroma is what saturation amounts to at a given lightness, and room is the most the style's
    // lightness allows. A design ground with l 0.9 and s 0.5 has chroma 0.1; at a style lightness
    // of 0.2 the room is 0.4, so the saturation becomes 0.25.
    const float chroma = (1 - std::abs(2 * l - 1)) * s;
    const float room = 1 - std::abs(2 * ownL - 1);
    if (h < 0 || chroma <= 0 || room <= 0) return own; // a grey or white takes the style's own
    // As it is drawn: 8 bits a channel, so that texts made readable on it read on what is painted.
    return QColor::fromRgb(QColor::fromHslF(h, std::min(1.0f, chroma / room), ownL).rgb());
}

QColor designText(const QColor& design, const QColor& ground, const QPalette& style, QPalette::ColorRole role)
{
    if (!isDarkStyle(style)) return design;
    if (design.hslSaturationF() <= 0) return style.color(role);
    // The same pairs come back with every cell a grid paints.
    static QHash<QPair<QRgb, QRgb>, QColor> made;
    // The style can stay out of the key: past the two checks above, the result depends on these
    // two colours and a constant.
    const QPair<QRgb, QRgb> key(design.rgba(), ground.rgba());
    if (const auto found = made.constFind(key); found != made.constEnd()) return *found;
    return made.insert(key, readableOn(design, ground, kLightenedContrast)).value();
}

std::optional<QColor> sheetColour(const QString& value)
{
    const QString v = value.trimmed();
    // A function's name stands right before its bracket, in small letters, as the sheets take it.
    static const QRegularExpression function(QStringLiteral("^(rgb|hsv|hsl)(a?)\\(([^()]*)\\)$"));
    static const QRegularExpression decimal(QStringLiteral("^(\\d+(\\.\\d+)?|\\.\\d+)$"));
    if (const QRegularExpressionMatch m = function.match(v); m.hasMatch()) {
        const QString kind = m.captured(1);
        const bool withAlpha = !m.captured(2).isEmpty();
        const QStringList parts = m.captured(3).split(QLatin1Char(','));
        if (parts.size() != (withAlpha ? 4 : 3)) return std::nullopt;
        // The fourth value stays 255, opaque, when the form has no alpha.
        int n[4] = {0, 0, 0, 255};
        for (int i = 0; i < parts.size(); ++i) {
            QString part = parts[i].trimmed();
            const bool percent = part.endsWith(QLatin1Char('%'));
            if (percent) part.chop(1);
            if (!decimal.match(part).hasMatch()) return std::nullopt;
            double number = part.toDouble();
            // Applies to a hue as well: 100% gives 255 there, not 359.
            if (percent) number *= 255.0 / 100.0;
            n[i] = qRound(number);
            // 0.5 rounds to 1, passes this test and becomes int(127.5) = 127; a plain 1 becomes
            // 255.
            if (i == 3 && n[i] <= 1) n[i] = int(number * 255); // an alpha up to 1 is a fraction
        }
        const int hueTop = kind == QLatin1String("rgb") ? 255 : 359;
        for (int i = 0; i < 4; ++i)
            if (n[i] < 0 || n[i] > (i == 0 ? hueTop : 255)) return std::nullopt;
        if (kind == QLatin1String("rgb")) return QColor(n[0], n[1], n[2], n[3]);
        // Converted so that the result has the RGB spec whichever notation was read.
        if (kind == QLatin1String("hsv")) return QColor::fromHsv(n[0], n[1], n[2], n[3]).toRgb();
        return QColor::fromHsl(n[0], n[1], n[2], n[3]).toRgb();
    }
    // A name is one word; a hex form one '#' and its digits.
    static const QRegularExpression word(QStringLiteral("^([A-Za-z]+|#[0-9A-Fa-f]+)$"));
    if (!word.match(v).hasMatch()) return std::nullopt;
    const QColor c = QColor::fromString(v);
    if (!c.isValid()) return std::nullopt;
    return c;
}

} // namespace foundation
