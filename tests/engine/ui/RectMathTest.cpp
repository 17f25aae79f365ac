/*
 * Checks the arithmetic that places a rect inside its parent, on plain values with no scene or
 * canvas. A table feeds parent rects and specs to ComputeRectPlacement and compares both the rect
 * around its pivot and the pivot's place in the parent, including negative, empty and NaN input. A
 * second test turns a spec's position and size delta into corner offsets and back, one corner at a
 * time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/RectMath.h"

using namespace engine;

namespace {

struct RectCase {
    const char* name;
    Rect parent;
    RectSpec spec;
    Rect rect;           // expected own rect (relative to its pivot)
    Vec2 pivotPosition;  // expected pivot in the parent's space
};

// Serves as input only: NaN equals nothing, itself included, so an expected value of NaN would
// fail every comparison.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

RectSpec Spec(Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size) { return RectSpec{amin, amax, pivot, pos, size}; }

}  // namespace

TEST(RectMath, TableOfPlacements) {
    // Parent 1000 x 2000 centred on its pivot, as a canvas rect is.
    const Rect parent{-500, -1000, 1000, 2000};
    // The pivot starts from the point that lies at the pivot's fraction between the two anchors,
    // then the position is added: the top-left case gives (-500 + 10, 1000 - 20) = (-490, 980).
    // Size is the anchor span plus the size delta, so the inset case is 1000 - 100 = 900 wide.
    const RectCase cases[] = {
        {"centred anchors and pivot: position from the parent's centre",
         parent,
         Spec({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -40}, {200, 100}),
         {-100, -50, 200, 100},
         {30, -40}},
        {"lower-left pivot",
         parent,
         Spec({.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {200, 100}),
         {0, 0, 200, 100},
         {0, 0}},
        {"anchored to the top-left corner, pivot top-left",
         parent,
         Spec({0, 1}, {0, 1}, {0, 1}, {10, -20}, {50, 60}),
         {0, -60, 50, 60},
         {-490, 980}},
        {"stretched, no offsets: the parent's size",
         parent,
         Spec({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}),
         {-500, -1000, 1000, 2000},
         {0, 0}},
        {"stretched with a negative size delta: an inset",
         parent,
         Spec({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}),
         {-450, -900, 900, 1800},
         {0, 0}},
        {"horizontal stretch across the top, pivot at the top",
         parent,
         Spec({0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 150}),
         {-500, -150, 1000, 150},
         {0, 1000}},
        {"anchors at a quarter, pivot at the right edge",
         parent,
         Spec({.25f, .25f}, {.25f, .25f}, {1, .5f}, {0, 0}, {80, 40}),
         {-80, -20, 80, 40},
         {-250, -500}},
        {"negative size is clamped to empty",
         parent,
         Spec({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {-10, 20}),
         {0, -10, 0, 20},
         {0, 0}},
        {"NaN size and position read as 0",
         parent,
         Spec({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {kNaN, 5}, {kNaN, 10}),
         {0, -5, 0, 10},
         {0, 5}},
        {"zero-width parent: stretched child is empty, not garbage",
         Rect{0, 0, 0, 100},
         Spec({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}),
         {0, -50, 0, 100},
         {0, 50}},
        {"NaN parent counts as an empty rect at the origin",
         Rect{kNaN, kNaN, kNaN, kNaN},
         Spec({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {20, 20}),
         {-10, -10, 20, 20},
         {0, 0}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RectPlacement p = ComputeRectPlacement(c.parent, c.spec);
        EXPECT_FLOAT_EQ(p.rect.x, c.rect.x);
        EXPECT_FLOAT_EQ(p.rect.y, c.rect.y);
        EXPECT_FLOAT_EQ(p.rect.width, c.rect.width);
        EXPECT_FLOAT_EQ(p.rect.height, c.rect.height);
        EXPECT_FLOAT_EQ(p.pivotPosition.x, c.pivotPosition.x);
        EXPECT_FLOAT_EQ(p.pivotPosition.y, c.pivotPosition.y);
    }
}

TEST(RectMath, OffsetsRoundTripThroughAnchoredPositionAndSizeDelta) {
    // The pivot differs per axis and is off centre, so mixing up x and y, or pivot and 1 - pivot,
    // changes the results. The negative width delta stays signed here; only a computed rect is
    // clamped to empty.
    RectSpec s = Spec({0, 0}, {1, 1}, {0.25f, 0.75f}, {12, -7}, {-40, 30});
    const Vec2 mn = OffsetMinOf(s), mx = OffsetMaxOf(s);
    // offsetMin = position - size * pivot; offsetMax = position + size * (1 - pivot).
    EXPECT_FLOAT_EQ(mn.x, 12 + 40 * 0.25f);
    EXPECT_FLOAT_EQ(mn.y, -7 - 30 * 0.75f);
    // The offsets differ by exactly the size delta: 22 to -18 is -40 in x, -29.5 to 0.5 is 30 in
    // y.
    EXPECT_FLOAT_EQ(mx.x, 12 - 40 * 0.75f);
    EXPECT_FLOAT_EQ(mx.y, -7 + 30 * 0.25f);

    // Setting the lower-left offset moves only that corner.
    ApplyOffsetMin(s, Vec2{5, 6});
    EXPECT_FLOAT_EQ(OffsetMinOf(s).x, 5);
    EXPECT_FLOAT_EQ(OffsetMinOf(s).y, 6);
    // Holding this corner still takes a new size and a new position together: in x the size
    // becomes -18 - 5 = -23 and the position 5 - 23 * 0.25 = -0.75.
    EXPECT_FLOAT_EQ(OffsetMaxOf(s).x, mx.x);
    EXPECT_FLOAT_EQ(OffsetMaxOf(s).y, mx.y);
    ApplyOffsetMax(s, Vec2{-1, -2});
    EXPECT_FLOAT_EQ(OffsetMaxOf(s).x, -1);
    EXPECT_FLOAT_EQ(OffsetMaxOf(s).y, -2);
    EXPECT_FLOAT_EQ(OffsetMinOf(s).x, 5);
    EXPECT_FLOAT_EQ(OffsetMinOf(s).y, 6);
}
