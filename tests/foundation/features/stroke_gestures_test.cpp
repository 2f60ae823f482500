#include "foundation/features/stroke_gestures.h"

#include "foundation/features/main_form_features.h"
#include "tests/foundation/features/stroke_paths.h"

#include <gtest/gtest.h>

using foundation::ClassifyStroke;

namespace {

using testsupport::arc;
using testsupport::Path;
using testsupport::strokeThrough;

TEST(StrokeGestures, EachShapeGivesItsNumber)
{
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyStroke(c.path), c.number) << c.shape;
}

TEST(StrokeGestures, TapsSwipesAndOtherShapesGiveNone)
{
    struct Case
    {
        const char* shape;
        Path path;
    } cases[] = {
        {"nothing", {}},
        {"tap", {{100, 100}}},
        {"tap that moves a little", strokeThrough({{100, 100}, {110, 108}, {104, 120}}, 1)},
        {"small check", strokeThrough({{100, 100}, {106, 106}, {120, 90}})},
        {"swipe right", strokeThrough({{0, 100}, {300, 100}}, 2)},
        {"swipe left", strokeThrough({{300, 100}, {0, 104}}, 2)},
        {"swipe down", strokeThrough({{100, 0}, {100, 300}}, 2)},
        {"swipe up", strokeThrough({{100, 300}, {98, 0}}, 2)},
        {"diagonal swipe", strokeThrough({{0, 0}, {200, 200}}, 2)},
        {"chevron up", strokeThrough({{100, 180}, {150, 100}, {200, 180}})},
        {"check drawn backwards", strokeThrough({{200, 40}, {130, 130}, {100, 100}})},
        {"full circle", arc({200, 200}, 80, 0, 360)},
        {"quarter circle", arc({200, 200}, 80, 0, 90)},
        {"zigzag", strokeThrough({{0, 0}, {50, 80}, {100, 0}, {150, 80}, {200, 0}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyStroke(c.path), 0) << c.shape;
}

TEST(StrokeGestures, ScribblesNeverClose)
{
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        const int number = ClassifyStroke(testsupport::scribble(seed));
        EXPECT_NE(number, foundation::GestureCheck) << seed;
        EXPECT_NE(number, foundation::GestureChevronDown) << seed;
    }
}

} // namespace
