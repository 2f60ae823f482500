/*
 * Feeds drawn strokes to ClassifyStroke and checks the gesture number it returns, where 0 means no
 * gesture. The strokes are built by path helpers from corner points, arcs or a direction, then
 * varied in size, point spacing, tilt and shake, so that the limits between shapes are tried from
 * both sides. Tables of named cases cover the shapes that count and those that must not, while
 * nested loops cover swipes with and without a landing hook. The check and the chevron down close
 * a form, so much of the effort goes into showing that other strokes are not taken for them.
 */
#include "foundation/features/stroke_gestures.h"

#include "foundation/features/main_form_features.h"
#include "tests/foundation/features/stroke_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using foundation::ClassifyStroke;

namespace {

using testsupport::arc;
using testsupport::ellipseArc;
using testsupport::Path;
using testsupport::rotated;
using testsupport::strokeThrough;

TEST(StrokeGestures, EachShapeGivesItsNumber)
{
    // Coordinates are in pixels with y growing downwards, so the first check goes down to (130,
    // 130) and then up to (200, 40). Arc angles run the other way: 90 is up, so 0 to 180 passes
    // over the top from right to left.
    struct Case
    {
        const char* shape;
        Path path;
        int number;
    } cases[] = {
        {"check", strokeThrough({{100, 100}, {130, 130}, {200, 40}}), foundation::GestureCheck},
        {"large shaken check", strokeThrough({{0, 200}, {90, 300}, {330, 20}}, 3), foundation::GestureCheck},
        {"steep check", strokeThrough({{50, 50}, {70, 90}, {120, -40}}, 1, 7), foundation::GestureCheck},
        {"chevron down", strokeThrough({{100, 100}, {150, 180}, {200, 100}}), foundation::GestureChevronDown},
        {"chevron down drawn leftwards", strokeThrough({{300, 50}, {220, 150}, {140, 60}}, 2),
         foundation::GestureChevronDown},
        {"wide chevron down", strokeThrough({{0, 0}, {150, 70}, {300, 10}}, 2, 3),
         foundation::GestureChevronDown},
        {"semicircle left over its chord", arc({200, 200}, 80, 0, 180), foundation::GestureSemicircleLeft},
        {"semicircle left under its chord", arc({200, 200}, 120, 0, -180, 3),
         foundation::GestureSemicircleLeft},
        {"semicircle right over its chord", arc({200, 200}, 80, 180, 0, 2),
         foundation::GestureSemicircleRight},
        {"semicircle right under its chord", arc({200, 200}, 60, 180, 360),
         foundation::GestureSemicircleRight},
        {"swipe right", strokeThrough({{0, 100}, {300, 100}}, 2), foundation::GestureRight},
        {"swipe left", strokeThrough({{300, 100}, {0, 104}}, 2), foundation::GestureLeft},
        {"swipe down", strokeThrough({{100, 0}, {100, 300}}, 2), foundation::GestureDown},
        {"swipe up", strokeThrough({{100, 300}, {98, 0}}, 2), foundation::GestureUp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyStroke(c.path), c.number) << c.shape;
}

// The shapes as people draw them, each at three sizes, three speeds and three tilts. A shape is
// drawn at a scale and with touch points `spacing` pixels apart at most (curves: one touch point
// per `spacing` pixels of a circle of radius 50, at least eight).
TEST(StrokeGestures, ShapesAsUsersDrawThemAtAnySizeSpeedAndTilt)
{
    using Draw = std::function<Path(double scale, double spacing)>;
    // Gives a function that draws the corners later at any scale and spacing. The points are
    // captured by value because the function outlives this call.
    const auto corners = [](Path points, double shake = 0) {
        return Draw([points, shake](double scale, double spacing) {
            Path scaled;
            // Scaling is done from (200, 200): at scale 1.5 the corner {30, 30} lands on (245,
            // 245). The shake is passed on unscaled, while the curves below multiply theirs by the
            // scale.
            for (const QPointF& p : points)
                scaled.append(QPointF(200, 200) + p * scale);
            return strokeThrough(scaled, shake, 5, spacing);
        });
    };
    const auto curve = [](double across, double upright, double from, double to, double shake = 0) {
        return Draw([=](double scale, double spacing) {
            // A half circle of radius 50 is about 157 pixels long, so spacing 4 gives 39 points
            // and spacing 10 gives 15. Spacing 24 would give 6 and is raised to 8. The scale plays
            // no part in the count, so larger curves have their points further apart.
            const int points = std::max(8, int(std::abs(to - from) * std::numbers::pi / 180 * 50 / spacing));
            return ellipseArc({200, 200}, across * scale, upright * scale, from, to, points, shake * scale,
                              7);
        });
    };
    // The two rows at the hook rule share a second leg of about 237 pixels, a twelfth of which is
    // 19.8. A first leg of {14.6, 14.6} is 20.6 long and makes a check; {13.4, 13.4} is 19.0 long
    // and counts as a landing hook, which leaves a swipe up.
    struct Case
    {
        const char* shape;
        Draw draw;
        int number;
    } cases[] = {
        {"check", corners({{0, 0}, {30, 30}, {100, -60}}), foundation::GestureCheck},
        {"check with a first leg an eighth of the path", corners({{0, 0}, {12, 14}, {100, -90}}),
         foundation::GestureCheck},
        {"check with a first leg a tenth of the path", corners({{0, 0}, {9, 10}, {100, -90}}, 1),
         foundation::GestureCheck},
        {"check with a hook back up where the finger lands", corners({{5, 7}, {0, 0}, {30, 30}, {100, -60}}),
         foundation::GestureCheck},
        {"check with a hook to the right where the finger lands",
         corners({{0, 0}, {8, -6}, {34, 30}, {100, -60}}), foundation::GestureCheck},
        // On each side of the hook rule: a first leg just over a twelfth of the second is a check's,
        // one just under it where the finger landed on a swipe up.
        {"check with a first leg an eleventh and a half of its second",
         corners({{0, 0}, {14.6, 14.6}, {114.6, -200.4}}), foundation::GestureCheck},
        {"swipe up after a hook down a twelfth and a half of it",
         corners({{0, 0}, {13.4, 13.4}, {113.4, -201.6}}), foundation::GestureUp},
        {"check with a steep first leg", corners({{0, 0}, {7, 40}, {80, -50}}), foundation::GestureCheck},
        {"check with an upright first leg", corners({{0, 0}, {1, 45}, {70, -60}}, 1),
         foundation::GestureCheck},
        {"chevron down", corners({{0, 0}, {50, 70}, {100, 0}}), foundation::GestureChevronDown},
        {"chevron down drawn leftwards", corners({{100, 0}, {45, 60}, {-10, 0}}, 1),
         foundation::GestureChevronDown},
        {"semicircle left", curve(50, 50, 0, 180), foundation::GestureSemicircleLeft},
        {"flattened semicircle left", curve(50, 35, 0, 180, 1), foundation::GestureSemicircleLeft},
        {"stretched semicircle left under its chord", curve(50, 65, 0, -180),
         foundation::GestureSemicircleLeft},
        {"arc left of 150 degrees", curve(50, 50, 15, 165), foundation::GestureSemicircleLeft},
        {"arc left of 210 degrees under its chord", curve(50, 50, 15, -195, 1),
         foundation::GestureSemicircleLeft},
        {"semicircle right under its chord", curve(50, 50, 180, 360), foundation::GestureSemicircleRight},
        {"flattened semicircle right under its chord", curve(50, 35, 180, 360),
         foundation::GestureSemicircleRight},
        {"stretched semicircle right", curve(50, 65, 180, 0, 1), foundation::GestureSemicircleRight},
        {"arc right of 210 degrees", curve(50, 50, 195, -15), foundation::GestureSemicircleRight},
        {"arc right of 150 degrees under its chord", curve(50, 50, 195, 345),
         foundation::GestureSemicircleRight},
    };
    // Each case is drawn 27 times. The tilt turns the finished path, so it changes neither the
    // lengths of the legs nor their proportion.
    for (const Case& c : cases) {
        for (double scale : {0.7, 1.5, 3.0}) {
            for (double spacing : {4.0, 10.0, 24.0}) {
                for (double tilt : {-10.0, 0.0, 10.0})
                    EXPECT_EQ(ClassifyStroke(rotated(c.draw(scale, spacing), tilt)), c.number)
                        << c.shape << " at scale " << scale << ", spacing " << spacing << ", tilt " << tilt;
            }
        }
    }
}

// A quick small semicircle leaves three or four touch points, the corners of a chevron too: it
// zooms, it never closes.
TEST(StrokeGestures, FastSmallSemicirclesZoom)
{
    // So few points leave little curve to measure, which makes these the hardest semicircles to
    // tell from a chevron.
    for (int points : {3, 4}) {
        for (double radius : {25.0, 40.0, 70.0}) {
            for (double tilt : {-10.0, 0.0, 10.0}) {
                // The dangerous one of the two: it runs from left to right through the bottom,
                // just as a chevron down does, and a wrong answer would close the form instead of
                // zooming.
                const Path under = rotated(ellipseArc({200, 200}, radius, radius, 180, 360, points), tilt);
                // The same half circle over the top, drawn from right to left, so the zoom goes
                // the other way.
                const Path over = rotated(ellipseArc({200, 200}, radius, radius, 0, 180, points), tilt);
                EXPECT_EQ(ClassifyStroke(under), foundation::GestureSemicircleRight)
                    << points << " points, radius " << radius << ", tilt " << tilt;
                EXPECT_EQ(ClassifyStroke(over), foundation::GestureSemicircleLeft)
                    << points << " points, radius " << radius << ", tilt " << tilt;
            }
        }
    }
}

TEST(StrokeGestures, TapsDiagonalsAndOtherShapesGiveNone)
{
    // Many rows sit just outside a shape that counts. Arcs of 120 and 240 degrees lie beyond the
    // 150 to 210 accepted above, and the check drawn backwards has the very points of the first
    // check in reverse order. The empty path and the single point have no direction at all and
    // must still give 0.
    struct Case
    {
        const char* shape;
        Path path;
    } cases[] = {
        {"nothing", {}},
        {"tap", {{100, 100}}},
        {"tap that moves a little", strokeThrough({{100, 100}, {110, 108}, {104, 120}}, 1)},
        {"small check", strokeThrough({{100, 100}, {106, 106}, {120, 90}})},
        {"diagonal swipe", strokeThrough({{0, 0}, {200, 200}}, 2)},
        {"chevron up", strokeThrough({{100, 180}, {150, 100}, {200, 180}})},
        {"check drawn backwards", strokeThrough({{200, 40}, {130, 130}, {100, 100}})},
        {"full circle", arc({200, 200}, 80, 0, 360)},
        {"quarter circle", arc({200, 200}, 80, 0, 90)},
        {"zigzag", strokeThrough({{0, 0}, {50, 80}, {100, 0}, {150, 80}, {200, 0}})},
        {"swipe up to the right with a dip where the finger lands",
         strokeThrough({{0, 300}, {4, 304}, {200, 100}}, 2)},
        {"swipe up to the right, shaken", strokeThrough({{0, 300}, {300, 60}}, 3, 9)},
        {"fast swipe up to the right", strokeThrough({{0, 300}, {200, 100}}, 0, 1, 40)},
        {"fast wavy swipe", strokeThrough({{0, 100}, {60, 120}, {120, 90}, {180, 125}, {240, 95}}, 0, 1, 60)},
        {"arc of 120 degrees", arc({200, 200}, 80, 30, 150)},
        {"arc of 240 degrees", arc({200, 200}, 80, -30, 210)},
        {"semicircle with a loop",
         strokeThrough(
             {{0, 0}, {20, 60}, {60, 80}, {80, 60}, {40, 40}, {90, 40}, {110, 60}, {150, 60}, {180, 0}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyStroke(c.path), 0) << c.shape;
}

// The axes and the diagonals between them (0 right, 90 up), with the number a swipe along each gives.
struct Direction
{
    double degrees;
    // Zero for a diagonal. The loops below also use it as a yes or no, to choose how far a
    // direction may be tilted.
    int number;
};
// Neighbours are 45 degrees apart, so a swipe tilted away from its axis leans towards a diagonal
// that must give none.
constexpr Direction kEightDirections[] = {
    {0, foundation::GestureRight},  {45, 0},  {90, foundation::GestureUp},    {135, 0},
    {180, foundation::GestureLeft}, {225, 0}, {270, foundation::GestureDown}, {315, 0},
};

// Straight swipes give their direction, whatever their length, speed and a tilt of up to 35 degrees
// from their axis; the four diagonals between them give none.
TEST(StrokeGestures, SwipesGiveTheirDirectionAtAnyLengthAndSpeed)
{
    for (const Direction& d : kEightDirections) {
        for (double length : {60.0, 150.0, 300.0, 600.0}) {
            // The widest spacing equals the shortest length, so the quickest short swipe has
            // hardly more than its two ends to go by.
            for (double spacing : {4.0, 10.0, 24.0, 60.0}) {
                // The limit is tried from both sides: right tilted by 35 is still right, while the
                // diagonal at 45 tilted by -5 lies at 40 degrees and gives none. Nothing is
                // claimed for the angles between.
                for (double tilt : d.number ? QList<double>{-35, -20, 0, 20, 35} : QList<double>{-5, 0, 5}) {
                    EXPECT_EQ(ClassifyStroke(
                                  testsupport::swipe({400, 400}, d.degrees + tilt, length, spacing, 0, 0, 1)),
                              d.number)
                        << "swipe at " << d.degrees + tilt << " degrees, " << length << " px, spacing "
                        << spacing;
                }
            }
        }
    }
}

// A finger often lands with a small hook the other way before it swipes: about 20 pixels, then
// 300 or more along the swipe. Such a swipe gives its direction, and never a check, also where the
// hook runs down and the swipe up to the right as a check's legs do.
TEST(StrokeGestures, ASwipeThatLandsWithAHookIsASwipeNeverACheck)
{
    for (const Direction& d : kEightDirections) {
        // Diagonals are tried untilted here, since they only have to show that a hook does not
        // turn them into a gesture.
        for (double tilt : d.number ? QList<double>{-35, -20, 0, 20, 35} : QList<double>{0}) {
            // Every turn points sideways or backwards, with 180 straight back along the swipe. A
            // hook within the forward half would merely be the start of the swipe.
            for (double turn : {90.0, 135.0, 180.0, 225.0, 270.0}) { // of the hook, from the swipe
                for (double hook : {12.0, 20.0}) {
                    // Even the longest hook with the shortest swipe, 20 against 300, is a
                    // fifteenth, which keeps every pair here under the twelfth from which a first
                    // leg counts as a check's.
                    for (double length : {300.0, 500.0}) {
                        for (double spacing : {4.0, 10.0, 24.0, 60.0}) {
                            // The hook's angle is added to this one without being brought back
                            // under 360; it reaches 585 for the last diagonal with a turn of 270.
                            const double degrees = d.degrees + tilt;
                            // The hardest case is up tilted by -35 with a turn of 225: the hook
                            // runs at 280 degrees, almost straight down, and the swipe at 55, up
                            // to the right. These are the legs of a check, and only the shortness
                            // of the first tells them apart.
                            EXPECT_EQ(ClassifyStroke(testsupport::swipe({400, 400}, degrees, length, spacing,
                                                                        hook, degrees + turn, 1)),
                                      d.number)
                                << "swipe at " << degrees << " degrees, " << length << " px, spacing "
                                << spacing << ", after a hook of " << hook << " px at " << degrees + turn;
                        }
                    }
                }
            }
        }
    }
}

TEST(StrokeGestures, ScribblesNeverClose)
{
    // The seed is printed on failure, so the scribble that broke the rule can be drawn again by
    // itself.
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        const int number = ClassifyStroke(testsupport::scribble(seed));
        // Only the two closing shapes are ruled out. A scribble may still come out as a swipe or a
        // semicircle, which scrolls or zooms but does not close the window.
        EXPECT_NE(number, foundation::GestureCheck) << seed;
        EXPECT_NE(number, foundation::GestureChevronDown) << seed;
    }
}

} // namespace
