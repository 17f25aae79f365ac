#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/board/internal/UILineMesh.h"

using engine::Color;
using engine::Vec2;
using engine::VertexHelper;
using Lexiweave::UILineMesh;

namespace {

UILineMesh::Settings Settings(bool spline = false, int roundness = 8) {
    UILineMesh::Settings s;
    s.thickness = 10;
    s.lineRoundness = roundness;
    s.cubicSpline = spline;
    return s;
}

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Checks a fan of n triangles starting at vertex `first`: every triangle is (rim, rim, centre),
// rims at distance r from the centre, neighbouring triangles share their rim vertex, and the
// fan runs from `from` to `to`.
void ExpectFan(const VertexHelper& vh, int first, int n, Vec2 centre, Vec2 from, Vec2 to) {
    for (int k = 0; k < n; ++k) {
        const int base = first + 3 * k;
        ExpectNear(vh.Vertex(base + 2).position, centre, "fan centre");
        EXPECT_NEAR(Vec2::Distance(vh.Vertex(base).position, centre), 10.0f, 1e-3f);
        EXPECT_NEAR(Vec2::Distance(vh.Vertex(base + 1).position, centre), 10.0f, 1e-3f);
        if (k > 0) ExpectNear(vh.Vertex(base).position, vh.Vertex(base - 2).position, "shared rim");
    }
    ExpectNear(vh.Vertex(first).position, from, "fan start");
    ExpectNear(vh.Vertex(first + 3 * (n - 1) + 1).position, to, "fan end");
}

}  // namespace

TEST(UILineMesh, TwoPointsMakeACapsule) {
    VertexHelper vh;
    const Color pack{0.2f, 0.5f, 0.9f, 1};
    UILineMesh::Build({{0, 0}, {100, 0}}, Settings(), pack, vh);

    // Start cap (8 triangles), one quad, end cap (8 triangles).
    ASSERT_EQ(vh.VertexCount(), 24 + 4 + 24);
    ASSERT_EQ(vh.IndexCount(), 3 * (8 + 2 + 8));

    ExpectFan(vh, 0, 8, {0, 0}, {0, -10}, {0, 10});
    for (int i = 0; i < 24; ++i) EXPECT_LE(vh.Vertex(i).position.x, 1e-3f) << "start cap lies outside the line";

    ExpectNear(vh.Vertex(24).position, {0, 10}, "A");
    ExpectNear(vh.Vertex(25).position, {100, 10}, "B");
    ExpectNear(vh.Vertex(26).position, {100, -10}, "C");
    ExpectNear(vh.Vertex(27).position, {0, -10}, "D");
    const std::vector<int>& idx = vh.Indices();
    EXPECT_EQ((std::vector<int>(idx.begin() + 24, idx.begin() + 30)), (std::vector<int>{24, 25, 26, 26, 27, 24}));

    ExpectFan(vh, 28, 8, {100, 0}, {100, 10}, {100, -10});
    for (int i = 28; i < 52; ++i) EXPECT_GE(vh.Vertex(i).position.x, 100 - 1e-3f) << "end cap lies outside the line";

    for (const auto& v : vh.Vertices()) {
        EXPECT_EQ(v.color, pack);
        EXPECT_EQ(v.uv, Vec2(0, 0));
    }
}

TEST(UILineMesh, CounterClockwiseRightAngleIsFilledWithARoundJoin) {
    VertexHelper vh;
    UILineMesh::Build({{0, 0}, {100, 0}, {100, 100}}, Settings(), Color{}, vh);
    // Cap, quad, quad, join fan, cap.
    ASSERT_EQ(vh.VertexCount(), 24 + 4 + 4 + 24 + 24);
    ExpectNear(vh.Vertex(28).position, {90, 0}, "second A");
    ExpectNear(vh.Vertex(31).position, {110, 0}, "second D");
    // The join sweeps from the new segment's D corner round to the previous segment's C corner.
    ExpectFan(vh, 32, 8, {100, 0}, {110, 0}, {100, -10});
    ExpectFan(vh, 56, 8, {100, 100}, {90, 100}, {110, 100});
}

TEST(UILineMesh, ClockwiseTurnFillsTheOtherSide) {
    VertexHelper vh;
    UILineMesh::Build({{0, 0}, {100, 0}, {100, -100}}, Settings(), Color{}, vh);
    ASSERT_EQ(vh.VertexCount(), 24 + 4 + 4 + 24 + 24);
    // Between the new A corner (110, 0) and the previous B corner (100, 10), outside the turn.
    ExpectFan(vh, 32, 8, {100, 0}, {110, 0}, {100, 10});
}

TEST(UILineMesh, SplineJoinsAreASingleTriangle) {
    VertexHelper vh;
    UILineMesh::Build({{0, 0}, {100, 0}, {100, 100}}, Settings(true), Color{}, vh);
    ASSERT_EQ(vh.VertexCount(), 24 + 4 + 4 + 3 + 24);
    ExpectNear(vh.Vertex(32).position, {110, 0}, "D");
    ExpectNear(vh.Vertex(33).position, {100, -10}, "previous C");
    ExpectNear(vh.Vertex(34).position, {100, 0}, "pivot");
}

TEST(UILineMesh, NoRoundnessDrawsOnlyQuadsAndStraightRunsHaveNoJoin) {
    VertexHelper vh;
    UILineMesh::Build({{0, 0}, {50, 0}, {100, 0}}, Settings(false, 0), Color{}, vh);
    EXPECT_EQ(vh.VertexCount(), 8);
    vh.Clear();
    UILineMesh::Build({{0, 0}, {50, 0}, {100, 0}}, Settings(false, 4), Color{}, vh);
    EXPECT_EQ(vh.VertexCount(), 12 + 8 + 12);
}

TEST(UILineMesh, FewerThanTwoPointsDrawNothing) {
    VertexHelper vh;
    UILineMesh::Build({}, Settings(), Color{}, vh);
    EXPECT_EQ(vh.VertexCount(), 0);
    UILineMesh::Build({{5, 5}}, Settings(), Color{}, vh);
    EXPECT_EQ(vh.VertexCount(), 0);
}

TEST(UILineMesh, TheCapsAndEachSegmentArePiecesOfTheirOwn) {
    // A frame in mid-swipe redraws only the pieces that changed, which holds only if each piece's
    // triangles use its own vertices and the pieces cover the mesh.
    VertexHelper vh;
    UILineMesh::Build({{0, 0}, {100, 0}, {100, 80}, {20, 140}}, Settings(), Color::White(), vh);
    const auto& ends = vh.PieceEnds();
    ASSERT_EQ(ends.size(), 5u) << "start cap, three segments, end cap";
    EXPECT_EQ(ends.back().vertices, vh.VertexCount());
    EXPECT_EQ(ends.back().indices, vh.IndexCount());
    int vb = 0, ib = 0;
    for (const VertexHelper::Piece& end : ends) {
        EXPECT_GT(end.indices, ib);
        for (int i = ib; i < end.indices; ++i) {
            EXPECT_GE(vh.Indices()[static_cast<std::size_t>(i)], vb);
            EXPECT_LT(vh.Indices()[static_cast<std::size_t>(i)], end.vertices);
        }
        vb = end.vertices, ib = end.indices;
    }
}
