#include "foundation/forms/contrast.h"

#include <algorithm>
#include <cmath>

namespace foundation {

namespace {

double channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor composed(const QColor& top, const QColor& under)
{
    const float a = top.alphaF();
    auto mix = [a](float t, float u) { return t * a + u * (1 - a); };
    return QColor::fromRgbF(mix(top.redF(), under.redF()), mix(top.greenF(), under.greenF()),
                            mix(top.blueF(), under.blueF()));
}

QColor readableOn(const QColor& colour, const QColor& ground)
{
    const bool darkGround = luminance(ground) < 0.18; // below middle grey
    float h = 0, s = 0, l = 0, a = 0;
    colour.getHslF(&h, &s, &l, &a);
    QColor c = colour;
    while (contrastRatio(c, ground) < kReadableContrast && (darkGround ? l < 1 : l > 0)) {
        l = std::clamp(l + (darkGround ? 0.005f : -0.005f), 0.0f, 1.0f);
        c = QColor::fromHslF(h, s, l, a);
    }
    return c;
}

} // namespace foundation
