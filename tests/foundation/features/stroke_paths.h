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

// A polyline through the corners, one touch point every few pixels, shaken by up to `shake`
// pixels the way a finger wobbles.
inline Path strokeThrough(const Path& corners, double shake = 0, unsigned seed = 1)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> wobble(-shake, shake);
    Path path{corners.first()};
    for (qsizetype i = 1; i < corners.size(); ++i) {
        const QPointF from = corners[i - 1], to = corners[i];
        const int steps = std::max(1, int(std::hypot(to.x() - from.x(), to.y() - from.y()) / 6));
        for (int k = 1; k <= steps; ++k)
            path.append(from + (to - from) * (double(k) / steps) + QPointF(wobble(random), wobble(random)));
    }
    return path;
}

// An arc around `centre` from angle `from` to angle `to` (degrees, 0 to the right, 90 up).
inline Path arc(QPointF centre, double radius, double from, double to, double shake = 0, unsigned seed = 1)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> wobble(-shake, shake);
    Path path;
    const int steps = 40;
    for (int k = 0; k <= steps; ++k) {
        const double a = (from + (to - from) * k / steps) * std::numbers::pi / 180;
        path.append(centre + QPointF(radius * std::cos(a), -radius * std::sin(a)) +
                    QPointF(wobble(random), wobble(random)));
    }
    return path;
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
