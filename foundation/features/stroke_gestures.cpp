#include "foundation/features/stroke_gestures.h"

#include "foundation/features/main_form_features.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace foundation {

namespace {

// The stroke is judged on this many points, evenly spaced along its path, so that the speed of
// the finger (dense or sparse touch points) does not weigh in.
constexpr int kSamples = 64;

// A leg is straight when no point strays further from its chord than this share of the chord.
constexpr double kLegBend = 0.12;
// Legs of a chevron differ at most by this factor; a check's second leg is at least this longer.
constexpr double kLegRatio = 1.5;
// A semicircle's points keep within this share of the radius from it.
constexpr double kRadiusSpread = 0.2;

double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double pathLength(const QList<QPointF>& points)
{
    double total = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        total += length(points[i] - points[i - 1]);
    return total;
}

QList<QPointF> resample(const QList<QPointF>& points, double total)
{
    const double step = total / (kSamples - 1);
    QList<QPointF> out{points.first()};
    double carried = 0; // path since the last sample
    for (qsizetype i = 1; i < points.size() && out.size() < kSamples; ++i) {
        QPointF from = points[i - 1];
        const QPointF to = points[i];
        double d = length(to - from);
        while (d > 0 && carried + d >= step && out.size() < kSamples) {
            from += (to - from) * ((step - carried) / d);
            out.append(from);
            d = length(to - from);
            carried = 0;
        }
        carried += d;
    }
    while (out.size() < kSamples)
        out.append(points.last());
    out.last() = points.last();
    return out;
}

// Samples first..last lie along their chord, with no detour.
bool straight(const QList<QPointF>& s, int first, int last, double step)
{
    const QPointF chord = s[last] - s[first];
    const double span = length(chord);
    if (span <= 0 || (last - first) * step > span * (1 + kLegBend * 2)) return false;
    for (int i = first + 1; i < last; ++i) {
        if (std::abs(cross(chord, s[i] - s[first])) / span > kLegBend * span) return false;
    }
    return true;
}

// Two straight legs that meet at the lowest point: a check mark or a chevron down.
int classifyAngle(const QList<QPointF>& s, double step)
{
    int v = 0;
    for (int i = 1; i < kSamples; ++i) {
        if (s[i].y() > s[v].y()) v = i;
    }
    // Each leg carries a fair share of the path, or the stroke is one line.
    if (v < kSamples / 8 || v > kSamples - 1 - kSamples / 8) return 0;
    if (!straight(s, 0, v, step) || !straight(s, v, kSamples - 1, step)) return 0;
    const QPointF start = s.first(), bottom = s[v], end = s.last();
    const QPointF down = bottom - start, up = end - bottom;
    const double downLength = length(down), upLength = length(up);
    // Both legs slope, and both run the same way across.
    if (down.y() < 0.3 * downLength || -up.y() < 0.3 * upLength) return 0;
    if (down.x() * up.x() <= 0 || std::abs(down.x()) < 0.15 * downLength ||
        std::abs(up.x()) < 0.15 * upLength)
        return 0;
    const double ratio = upLength / downLength;
    if (ratio >= kLegRatio) return down.x() > 0 && end.y() < start.y() ? GestureCheck : 0;
    const bool level = std::abs(end.y() - start.y()) <= 0.35 * std::max(down.y(), -up.y());
    return ratio >= 1 / kLegRatio && level ? GestureChevronDown : 0;
}

// Half a circle over its chord, which runs across: its direction gives left or right.
int classifySemicircle(const QList<QPointF>& s, double total)
{
    const QPointF chord = s.last() - s.first();
    const double span = length(chord);
    if (span < kStrokeMinimumExtent || std::abs(chord.y()) > 0.35 * std::abs(chord.x())) return 0;
    const QPointF centre = (s.first() + s.last()) / 2;
    const double radius = span / 2;
    if (total > 1.3 * std::numbers::pi * radius) return 0;
    int side = 0;
    double bulge = 0;
    double swept = 0;
    double before = std::atan2(s.first().y() - centre.y(), s.first().x() - centre.x());
    for (int i = 1; i < kSamples; ++i) {
        const QPointF p = s[i];
        if (std::abs(length(p - centre) - radius) > kRadiusSpread * radius) return 0;
        const double offset = cross(chord, p - s.first()) / span;
        bulge = std::max(bulge, std::abs(offset));
        if (std::abs(offset) > kRadiusSpread * radius) {
            const int here = offset > 0 ? 1 : -1;
            if (side != 0 && here != side) return 0;
            side = here;
        }
        const double angle = std::atan2(p.y() - centre.y(), p.x() - centre.x());
        double turn = angle - before;
        if (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
        if (turn < -std::numbers::pi) turn += 2 * std::numbers::pi;
        // The turn keeps its sense all the way.
        if (swept * turn < 0 && std::abs(turn) > 0.1) return 0;
        swept += turn;
        before = angle;
    }
    const double degrees = std::abs(swept) * 180 / std::numbers::pi;
    if (bulge < 0.7 * radius || degrees < 150 || degrees > 210) return 0;
    return chord.x() < 0 ? GestureSemicircleLeft : GestureSemicircleRight;
}

} // namespace

int ClassifyStroke(const QList<QPointF>& points)
{
    if (points.size() < 2) return 0;
    double left = points.first().x(), right = left, top = points.first().y(), bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    if (std::max(right - left, bottom - top) < kStrokeMinimumExtent) return 0;
    const double total = pathLength(points);
    const QList<QPointF> samples = resample(points, total);
    if (const int angle = classifyAngle(samples, total / (kSamples - 1))) return angle;
    return classifySemicircle(samples, total);
}

} // namespace foundation
