#pragma once
// Touch strokes drawn by rule, for the stroke recogniser's tests.
#include <QList>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace testsupport {

using Path = QList<QPointF>;

// A polyline through the corners, one touch point every `spacing` pixels or less (a fast finger
// leaves them further apart), shaken by up to `shake` pixels the way a finger wobbles.
inline Path strokeThrough(const Path& corners, double shake = 0, unsigned seed = 1, double spacing = 6)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> wobble(-shake, shake);
    Path path{corners.first()};
    for (qsizetype i = 1; i < corners.size(); ++i) {
        const QPointF from = corners[i - 1], to = corners[i];
        const int steps = std::max(1, int(std::hypot(to.x() - from.x(), to.y() - from.y()) / spacing));
        for (int k = 1; k <= steps; ++k)
            path.append(from + (to - from) * (double(k) / steps) + QPointF(wobble(random), wobble(random)));
    }
    return path;
}

// An arc of an ellipse around `centre`, of half axes `across` and `upright`, from angle `from` to
// angle `to` (degrees, 0 to the right, 90 up), through `points` touch points.
inline Path ellipseArc(QPointF centre, double across, double upright, double from, double to, int points,
                       double shake = 0, unsigned seed = 1)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> wobble(-shake, shake);
    Path path;
    for (int k = 0; k < points; ++k) {
        const double a = (from + (to - from) * k / (points - 1)) * std::numbers::pi / 180;
        path.append(centre + QPointF(across * std::cos(a), -upright * std::sin(a)) +
                    QPointF(wobble(random), wobble(random)));
    }
    return path;
}

// An arc of a circle, through 41 touch points.
inline Path arc(QPointF centre, double radius, double from, double to, double shake = 0, unsigned seed = 1)
{
    return ellipseArc(centre, radius, radius, from, to, 41, shake, seed);
}

// A straight swipe of `length` pixels from `from` in the direction `degrees` (0 to the right, 90
// up), landing first with a hook of `hook` pixels in the direction `hookDegrees`; touch points as
// strokeThrough lays them.
inline Path swipe(QPointF from, double degrees, double length, double spacing, double hook = 0,
                  double hookDegrees = 0, double shake = 0, unsigned seed = 1)
{
    const auto towards = [](double d, double distance) {
        const double a = d * std::numbers::pi / 180;
        return QPointF(distance * std::cos(a), -distance * std::sin(a));
    };
    Path corners{from};
    if (hook > 0) corners.append(corners.last() + towards(hookDegrees, hook));
    corners.append(corners.last() + towards(degrees, length));
    return strokeThrough(corners, shake, seed, spacing);
}

// The path turned by `degrees` (counter-clockwise on the screen) about its first point.
inline Path rotated(const Path& path, double degrees)
{
    const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    Path out;
    for (const QPointF& p : path) {
        const QPointF d = p - path.first();
        out.append(path.first() + QPointF(c * d.x() + s * d.y(), -s * d.x() + c * d.y()));
    }
    return out;
}

// A scribble of 10 to 40 corners within 400 pixels: an odd seed jumps about, an even one wanders.
inline Path scribble(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(0, 400);
    std::uniform_real_distribution<double> stride(-60, 60);
    const int count = std::uniform_int_distribution<int>(10, 40)(random);
    Path corners;
    QPointF at(place(random), place(random));
    for (int k = 0; k < count; ++k) {
        at = seed % 2 ? QPointF(place(random), place(random)) : at + QPointF(stride(random), stride(random));
        corners.append(at);
    }
    return strokeThrough(corners, 2, seed);
}

} // namespace testsupport
