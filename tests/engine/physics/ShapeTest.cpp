// Polygon outlines cut into pieces Box2D can take, and a concave collider that really holds.

#include <cmath>

#include "PhysicsScene.h"
#include "engine/physics/Shape2D.h"

using namespace phystest;

namespace {

float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - u.y * v.x;
    }
    return 0.5f * a;
}

bool ConvexCcw(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b - a).x * (c - b).y - (b - a).y * (c - b).x <= 0) return false;
    }
    return true;
}

std::vector<Vec2> RegularPolygon(int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        const float t = 6.2831853f * i / n;
        p.push_back({r * std::cos(t), r * std::sin(t)});
    }
    return p;
}

float Wrap360(float degrees) { return degrees - 360.0f * std::round(degrees / 360.0f); }

}  // namespace

TEST(PhysicsShapes, OutlinesAreCutIntoValidConvexPieces) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        std::size_t pieces;  // 0: none, otherwise the exact count
        float area;
    };
    const std::vector<Case> cases = {
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1.0f},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3.0f},
        {"convex 12-gon", RegularPolygon(12, 1.0f), 10, Area(RegularPolygon(12, 1.0f))},
        {"octagon stays whole", RegularPolygon(8, 1.0f), 1, Area(RegularPolygon(8, 1.0f))},
        {"duplicate and collinear corners", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 1, 4.0f},
        {"all on one line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0, 0.0f},
        {"too small", {{0, 0}, {0.001f, 0}, {0.001f, 0.001f}}, 0, 0.0f},
        {"two points", {{0, 0}, {1, 1}}, 0, 0.0f},
        {"not finite", {{0, 0}, {1, 0}, {NAN, 1}}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = ConvexPieces(c.outline, 8, 0.005f, 0.005f * 0.005f);
        EXPECT_EQ(pieces.size(), c.pieces);
        float total = 0;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(ConvexCcw(piece));
            total += Area(piece);
        }
        EXPECT_NEAR(total, c.area, 1e-4f);
    }
}

TEST(PhysicsShapes, AConcavePolygonCupHoldsABall) {
    PhysicsScene s;
    // A U-shaped cup, open at the top, as one outline.
    SceneObject* cup = s.Ui("Cup", {0, -400}, {300, 200});
    cup->AddComponent<PolygonCollider2D>()->points = {{-150, -100}, {150, -100}, {150, 100},  {120, 100},
                                                      {120, -70},   {-120, -70}, {-120, 100}, {-150, 100}};
    SceneObject* ball = s.Ball("Ball", {40, 0}, 60.0f);
    PhysicsScene::Body(ball)->AddImpulse({10, 0});
    s.Seconds(4.0);
    const Vec2 p = PhysicsScene::Pos(ball);
    EXPECT_NEAR(p.y, -400.0f - 70.0f + 30.0f, 2.0f);
    EXPECT_LT(std::fabs(p.x), 120.0f - 30.0f + 1.0f);
}

TEST(PhysicsShapes, CollidersFollowTheirRectAndScale) {
    PhysicsScene s;
    s.Machine();
    // A 40 x 40 rect scaled by 2 is an 80-unit box; a circle's default is the inscribed one.
    SceneObject* big = s.BoxPrize("Big", {-200, 0}, 40.0f);
    big->localScale = {2, 2, 1};
    SceneObject* ball = s.Ball("Ball", {200, 0}, 50.0f);
    s.Seconds(3.0);
    EXPECT_NEAR(PhysicsScene::Pos(big).y, PhysicsScene::kFloorTop + 40.0f, 1.5f);
    EXPECT_NEAR(PhysicsScene::Pos(ball).y, PhysicsScene::kFloorTop + 25.0f, 1.5f);
    EXPECT_NEAR(PhysicsScene::Body(big)->Mass(), 0.8f * 0.8f, 1e-4f);

    // A mirrored prize (an image flipped by a negative scale) lands the right way up and stays
    // mirrored: it is not turned half round.
    SceneObject* flipped = s.BoxPrize("Flipped", {0, 0}, 60.0f);
    flipped->localScale = {-1, 1, 1};
    flipped->localRotation = 10.0f;
    s.Seconds(3.0);
    EXPECT_EQ(flipped->localScale.x, -1.0f);
    EXPECT_LT(std::fabs(Wrap360(flipped->localRotation)), 45.0f) << flipped->localRotation;
    EXPECT_NEAR(PhysicsScene::Pos(flipped).y, PhysicsScene::kFloorTop + 30.0f, 1.5f);

    // A zero-size rect gives no shape, with a warning rather than a shape Box2D makes up.
    ScopedLogCapture capture;
    SceneObject* flat = s.Ui("Flat", {0, 0}, {0, 0});
    flat->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {10, 0}, {20, 0}};
    s.Frames(1);
    EXPECT_TRUE(capture->Contains("[PhysicsWorld2D] The collider of 'Flat' has no usable shape (too small or flat)"));
}
