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
// A semicircle's points keep within this share of the radius from it, in the chord's frame.
constexpr double kRadiusSpread = 0.2;
// Its bulge from the chord, as a share of half the chord: an ellipse of aspect 0.7 to 1.3, or an
// arc of 150 to 210 degrees.
constexpr double kBulgeLow = 0.65;
constexpr double kBulgeHigh = 1.4;
// Its path is at most this much longer than half the ellipse's perimeter.
constexpr double kPathSpread = 1.3;
// A stroke of fewer touch points is too fast to tell a chevron from a curve: a semicircle of three
// points is a chevron's three corners.
constexpr qsizetype kChevronMinimumPoints = 5;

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
bool straight(const QList<QPointF>& s, int first, int last, double step, double bend = kLegBend)
{
    const QPointF chord = s[last] - s[first];
    const double span = length(chord);
    if (span <= 0 || (last - first) * step > span * (1 + bend * 2)) return false;
    for (int i = first + 1; i < last; ++i) {
        if (std::abs(cross(chord, s[i] - s[first])) / span > bend * span) return false;
    }
    return true;
}

// A check's first leg and a swipe may start after a hook where the finger lands: up to this many
// samples (for a check also a third as long as its first leg).
constexpr int kHookSamples = kSamples / 10;
// A check's first leg may be short: at least this many samples; any other leg an eighth of them.
constexpr int kShortLegSamples = kSamples / 16;
constexpr int kLegSamples = kSamples / 8;
// A first leg this many times shorter than the second, or shorter still, is where the finger
// landed on a swipe.
constexpr double kLandingHookRatio = 12;
// A swipe runs within this many degrees of its axis.
constexpr double kSwipeSpread = 37;
// A check's second leg rises more steeply than a swipe to the right that rises 35 degrees.
constexpr double kCheckLowestRise = 35;
// A swipe keeps within this share of its chord from it; a wavy stroke strays further.
constexpr double kSwipeBend = 0.08;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// Two straight legs that meet at the lowest point: a check mark or a chevron down.
int classifyAngle(const QList<QPointF>& s, double step, qsizetype touchPoints)
{
    int v = 0;
    for (int i = 1; i < kSamples; ++i) {
        if (s[i].y() > s[v].y()) v = i;
    }
    // Each leg carries a share of the path, or the stroke is one line.
    if (v < kShortLegSamples || v > kSamples - 1 - kLegSamples) return 0;
    if (!straight(s, v, kSamples - 1, step)) return 0;
    int first = 0;
    while (first <= kHookSamples && v - first >= kShortLegSamples && !straight(s, first, v, step))
        ++first;
    if (first > kHookSamples || v - first < kShortLegSamples || 3 * first > v - first) return 0;
    const QPointF start = s[first], bottom = s[v], end = s.last();
    const QPointF down = bottom - start, up = end - bottom;
    const double downLength = length(down), upLength = length(up);
    // Both legs slope.
    if (down.y() < 0.3 * downLength || -up.y() < 0.3 * upLength || std::abs(up.x()) < 0.15 * upLength)
        return 0;
    const double ratio = upLength / downLength;
    // A check: a first leg down (steep or even upright), a longer one up to the right. A first leg
    // that is only where the finger landed, or a second leg as flat as a swipe's, makes a swipe.
    if (ratio >= kLegRatio) {
        const bool hooked =
            ratio >= kLandingHookRatio || -up.y() <= std::sin(radians(kCheckLowestRise)) * upLength;
        return !hooked && up.x() > 0 && down.x() >= -0.2 * downLength && end.y() < start.y() ? GestureCheck
                                                                                             : 0;
    }
    // A chevron: legs of about equal length running the same way across, from a clean start.
    if (first > 0 || v < kLegSamples || ratio < 1 / kLegRatio || touchPoints < kChevronMinimumPoints)
        return 0;
    if (down.x() * up.x() <= 0 || std::abs(down.x()) < 0.15 * downLength) return 0;
    const bool level = std::abs(end.y() - start.y()) <= 0.35 * std::max(down.y(), -up.y());
    return level ? GestureChevronDown : 0;
}

// Half an ellipse over its chord, which runs across: its direction gives left or right. Judged in
// the frame of the chord, scaled so that the half chord and the bulge are one: half a circle, a
// flattened or stretched one and an arc of 150 to 210 degrees all come near the unit circle there.
// The touch points are judged, not the samples, so that a fast stroke of a few points, whose
// samples run straight between them, still counts.
int classifySemicircle(const QList<QPointF>& points, const QList<QPointF>& s, double total)
{
    const QPointF chord = s.last() - s.first();
    const double span = length(chord);
    if (span < kStrokeMinimumExtent || std::abs(chord.y()) > 0.35 * std::abs(chord.x())) return 0;
    const QPointF centre = (s.first() + s.last()) / 2;
    const double half = span / 2;
    const QPointF along = chord / span, across(-along.y(), along.x());
    const auto offset = [&](QPointF p) { return QPointF::dotProduct(p - centre, across); };
    double bulge = 0;
    for (const QPointF& p : points)
        bulge = std::max(bulge, std::abs(offset(p)));
    if (bulge < kBulgeLow * half || bulge > kBulgeHigh * half) return 0;
    // Not longer than the ellipse's half perimeter allows for a steady hand.
    const double a = half, b = bulge;
    const double halfPerimeter = std::numbers::pi / 2 * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
    if (total > kPathSpread * halfPerimeter) return 0;
    const auto scaled = [&](QPointF p) {
        return QPointF(QPointF::dotProduct(p - centre, along) / half, offset(p) / bulge);
    };
    for (const QPointF& p : points) {
        if (std::abs(length(scaled(p)) - 1) > kRadiusSpread) return 0;
    }
    int side = 0;
    double swept = 0;
    const QPointF first = scaled(s.first());
    double before = std::atan2(first.y(), first.x());
    for (int i = 1; i < kSamples; ++i) {
        const QPointF p = scaled(s[i]);
        if (std::abs(p.y()) > kRadiusSpread) {
            const int here = p.y() > 0 ? 1 : -1;
            if (side != 0 && here != side) return 0;
            side = here;
        }
        const double angle = std::atan2(p.y(), p.x());
        double turn = angle - before;
        if (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
        if (turn < -std::numbers::pi) turn += 2 * std::numbers::pi;
        // The turn keeps its sense all the way.
        if (swept * turn < 0 && std::abs(turn) > 0.1) return 0;
        swept += turn;
        before = angle;
    }
    const double degrees = std::abs(swept) * 180 / std::numbers::pi;
    if (degrees < 150 || degrees > 210) return 0;
    return chord.x() < 0 ? GestureSemicircleLeft : GestureSemicircleRight;
}

// A straight stroke along an axis, also after a small hook where the finger landed: its direction
// is taken past the hook.
int classifySwipe(const QList<QPointF>& s, double step)
{
    int first = 0;
    while (first <= kHookSamples && !straight(s, first, kSamples - 1, step, kSwipeBend))
        ++first;
    if (first > kHookSamples) return 0;
    const QPointF chord = s.last() - s[kHookSamples];
    if (length(chord) < kStrokeMinimumExtent) return 0;
    const double angle = std::atan2(-chord.y(), chord.x()) * 180 / std::numbers::pi; // 0 right, 90 up
    const struct
    {
        double axis;
        int number;
    } axes[] = {
        {0, GestureRight}, {90, GestureUp}, {180, GestureLeft}, {-90, GestureDown}, {-180, GestureLeft}};
    for (const auto& a : axes) {
        if (std::abs(angle - a.axis) <= kSwipeSpread) return a.number;
    }
    return 0;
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
    const double step = total / (kSamples - 1);
    if (const int angle = classifyAngle(samples, step, points.size())) return angle;
    if (const int half = classifySemicircle(points, samples, total)) return half;
    return classifySwipe(samples, step);
}

} // namespace foundation
