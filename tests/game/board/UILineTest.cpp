/*
 * Checks the mesh and drawn points of two line components, the board's Lexiweave line and the
 * framework's Tallowcraft line. Each test sets thickness and roundness first, hands over points,
 * then reads back the drawn points or the vertex count of the mesh. Vertex counts stand in for
 * shapes: a cap or a round join costs three vertices for each step of roundness, and a straight
 * segment costs four.
 */
#include <gtest/gtest.h>

#include "BoardScene.h"

using namespace boardtest;
using engine::SceneObject;

namespace {

class UILineTest : public ::testing::Test {
protected:
    BoardScene s;
    // Bound to the line inside the scene, so the scene must be declared before it.
    Lexiweave::UILine& line = *s.surface.line;
};

}  // namespace

TEST_F(UILineTest, ConsecutiveRepeatsAreDroppedAndShortListsDrawNothing) {
    line.thickness = 10;
    line.lineRoundness = 8;
    line.SetPoints({{0, 0}, {0, 0}, {50, 0}});
    EXPECT_EQ(line.DrawnPoints(), (std::vector<Vec2>{{0, 0}, {50, 0}}));
    // Roundness 8 gives 8 triangles, 24 vertices, in each cap. The one remaining segment adds a
    // quad of 4, so 52 in all; a kept repeat would add a segment and a join.
    EXPECT_EQ(line.Mesh().VertexCount(), 24 + 4 + 24);

    line.SetPoints({{5, 5}});
    EXPECT_EQ(line.Mesh().VertexCount(), 0);
    line.SetPoints({});
    EXPECT_EQ(line.Mesh().VertexCount(), 0);

    // Repeats that are not neighbours stay: a swipe may come back to a point.
    line.SetPoints({{0, 0}, {50, 0}, {0, 0}});
    EXPECT_EQ(line.DrawnPoints().size(), 3u);
}

TEST_F(UILineTest, SplineSamplesTheCurveAndKeepsTheLargerSampleCount) {
    line.thickness = 10;
    line.lineRoundness = 4;
    line.cubicSpline = true;
    line.cubicSplinePoints = 10;

    // Two points are drawn as they are.
    line.SetPoints({{0, 0}, {100, 0}});
    EXPECT_EQ(line.DrawnPoints().size(), 2u);

    std::vector<Vec2> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back({i * 30.0f, (i % 2) * 40.0f});
    line.SetPoints(twelve);
    // Twelve points exceed the 10 samples asked for, so the setting itself is raised to 12 and
    // stays raised for later, shorter lists.
    EXPECT_EQ(line.cubicSplinePoints, 12);
    ASSERT_EQ(line.DrawnPoints().size(), 12u);
    EXPECT_NEAR(line.DrawnPoints().front().x, 0.0f, 1e-3f);
    EXPECT_NEAR(line.DrawnPoints().back().x, 330.0f, 0.5f);

    line.SetPoints({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(line.DrawnPoints().size(), 12u) << "the raised count stays";
    // The samples pass through the corner's neighbourhood smoothly, not through the corner.
    bool throughCorner = false;
    for (const Vec2& p : line.DrawnPoints()) throughCorner |= (p.x == 100 && p.y == 0);
    EXPECT_FALSE(throughCorner);
}

TEST_F(UILineTest, TheLineIsTintedWithItsColour) {
    line.thickness = 6;
    line.lineRoundness = 2;
    line.SetColor(engine::Color{0.9f, 0.3f, 0.2f, 1});
    line.SetPoints({{0, 0}, {0, 100}});
    for (const auto& v : line.Mesh().Vertices()) EXPECT_EQ(v.color, line.GetColor());
}

TEST_F(UILineTest, TheFrameworkLineTakesEditedPointsAndNeverSmooths) {
    SceneObject* obj = s.Scene().CreateObject("plainLine", s.canvasObj);
    engine::LayoutRect::Ensure(*obj).SetSizeDelta({400, 400});
    auto* plain = obj->AddComponent<Tallowcraft::UILine>();
    plain->thickness = 10;
    plain->lineRoundness = 4;
    plain->SetPoints({{0, 0}, {0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(plain->LinePoints().size(), 3u);
    // Two caps, two quads and a round join of four triangles.
    EXPECT_EQ(plain->Mesh().VertexCount(), 12 + 4 + 4 + 12 + 12);
    plain->LinePoints().pop_back();
    // Points edited in place are followed by this call before the mesh is read; with the corner
    // gone, two caps and one quad remain, 28 vertices instead of 44.
    plain->LinePointsUpdated();
    EXPECT_EQ(plain->Mesh().VertexCount(), 12 + 4 + 12);
}
