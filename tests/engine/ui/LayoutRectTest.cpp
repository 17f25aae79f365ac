#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Camera.h"

using namespace engine;
using uitest::UiScene;

namespace {
void ExpectVec(Vec2 actual, Vec2 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}
}  // namespace

TEST(LayoutRect, CanvasCoversTheScreenInLayoutUnitsOfTheScaleFactor) {
    UiScene s(540, 960);  // half the reference width: scale factor 0.5
    EXPECT_FLOAT_EQ(s.canvas->ScaleFactor(), 0.5f);
    LayoutRect& root = *LayoutRect::Of(*s.canvasObj);
    ExpectVec(root.Size(), {1080, 1920});
    // World units of an overlay are pixels with the origin at the lower-left corner.
    ExpectVec(root.WorldPosition(), {270, 480});

    Screen::SetSize(2048, 2732);
    s.Step();
    EXPECT_NEAR(s.canvas->ScaleFactor(), 2048.0f / 1080.0f, 1e-5f);
    EXPECT_NEAR(root.Size().y, 2732.0f / (2048.0f / 1080.0f), 1e-2f);
}

TEST(LayoutRect, ChildPositionsAreMeasuredFromTheParentCentreAndFollowItsSize) {
    UiScene s;
    LayoutRect& board = s.Rect("board", nullptr, {700, 900}, {0, 100});
    LayoutRect& tile = s.Rect("tile", board, {100, 50}, {-50, 25});
    ExpectVec(tile.WorldPosition(), {540 - 50, 960 + 100 + 25});

    // A stretched child follows its parent's size; a corner-anchored one its corner.
    LayoutRect& fill = s.Rect("fill", board, {-20, -20});
    fill.SetAnchors({0, 0}, {1, 1});
    LayoutRect& corner = s.Rect("corner", board, {10, 10}, {0, 0});
    corner.SetAnchors({1, 1}, {1, 1});
    ExpectVec(fill.Size(), {680, 880});
    ExpectVec(corner.WorldPosition(), {540 + 350, 960 + 100 + 450});
    board.SetSizeDelta({800, 1000});
    ExpectVec(fill.Size(), {780, 980});
    ExpectVec(corner.WorldPosition(), {540 + 400, 960 + 100 + 500});

    // Offsets are edges measured from the anchor corners.
    ExpectVec(fill.OffsetMin(), {10, 10});
    ExpectVec(fill.OffsetMax(), {-10, -10});
    fill.SetOffsetMax({-30, -10});
    ExpectVec(fill.Size(), {760, 980});
    ExpectVec(fill.OffsetMin(), {10, 10});
}

TEST(LayoutRect, ScaleAndRotationShapeTheWorldMatrix) {
    UiScene s;
    LayoutRect& parent = s.Rect("parent", nullptr, {200, 200}, {100, 0});
    parent.SetLocalScale({2, 2});
    parent.SetRotation(90);
    LayoutRect& child = s.Rect("child", parent, {10, 10}, {10, 0});
    // (10, 0) scaled by 2 and turned a quarter counter-clockwise is (0, 20).
    ExpectVec(child.WorldPosition(), {540 + 100, 960 + 20});
    Vec2 corners[4];
    child.GetWorldCorners(corners);
    // The lower-left corner (-5, -5) of the child ends up at (+10, -10) from its centre.
    ExpectVec(corners[0], {640 + 10, 980 - 10});
}

TEST(LayoutRect, ScreenPointsConvertToLocalPointsAndBackWithTheScaleFactor) {
    UiScene s(540, 960);  // scale factor 0.5
    LayoutRect& r = s.Rect("r", nullptr, {400, 400}, {100, -200});
    // The rect's pivot is at screen pixel (270 + 50, 480 + 100), y down.
    Vec2 local;
    ASSERT_TRUE(r.ScreenPointToLocalPoint({320, 580}, nullptr, local));
    ExpectVec(local, {0, 0});
    ASSERT_TRUE(r.ScreenPointToLocalPoint({330, 570}, nullptr, local));
    ExpectVec(local, {20, 20});  // 10 pixels = 20 layout units; screen y runs down
    ExpectVec(r.LocalPointToScreenPoint({-200, 200}, nullptr), {220, 480});
    EXPECT_TRUE(r.ContainsScreenPoint({221, 481}, nullptr));
    EXPECT_FALSE(r.ContainsScreenPoint({219, 481}, nullptr));

    // A zero scale cannot be inverted: the conversion says so instead of inventing a point.
    r.SetLocalScale({0, 0});
    EXPECT_FALSE(r.ScreenPointToLocalPoint({320, 580}, nullptr, local));
}

TEST(LayoutRect, ScreenSpaceCameraCanvasConvertsThroughItsCamera) {
    UiScene s(1080, 1920);
    SceneObject* camObj = s.Scene().CreateObject("camera");
    camObj->localPosition = Vec3{3, 4, 0};
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 9.6f;  // 0.01 world units per pixel
    s.canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    s.canvas->worldCamera = cam;
    s.canvas->ApplyPlacement();
    EXPECT_EQ(Canvas::CameraOf(*s.canvasObj), cam);

    LayoutRect& r = s.Rect("r", nullptr, {100, 100}, {200, 0});
    ExpectVec(r.WorldPosition(), {3 + 2, 4});
    Vec2 local;
    ASSERT_TRUE(r.ScreenPointToLocalPoint({540 + 210, 960 - 10}, cam, local));
    ExpectVec(local, {10, 10});
    ExpectVec(r.LocalPointToScreenPoint({0, 0}, cam), {740, 960});
}

TEST(LayoutRect, ReparentingKeepsEitherTheWorldPlacementOrTheAnchoredPlacement) {
    UiScene s;
    LayoutRect& a = s.Rect("a", nullptr, {300, 300}, {-200, 0});
    LayoutRect& b = s.Rect("b", nullptr, {300, 300}, {200, 300});
    b.SetLocalScale({2, 2});
    LayoutRect& item = s.Rect("item", a, {50, 50}, {10, 20});
    const Vec2 world = item.WorldPosition();

    item.SetParent(&b.Object(), true);
    ExpectVec(item.WorldPosition(), world);
    ExpectVec(item.AnchoredPosition(), {(-190 - 200) / 2.0f, (20 - 300) / 2.0f});
    ExpectVec(item.LocalScale(), {0.5f, 0.5f});

    item.SetParent(&a.Object(), false);
    // Without keeping the world placement the anchored values stay.
    ExpectVec(item.AnchoredPosition(), {-195, -140});

    // The plain scene-object call (as template code may use) is taken over the same way.
    LayoutRect& other = s.Rect("other", a, {50, 50}, {0, 0});
    const Vec2 w2 = other.WorldPosition();
    other.Object().SetParent(&b.Object(), true);
    ExpectVec(other.WorldPosition(), w2);
    ExpectVec(other.AnchoredPosition(), {(-200 - 200) / 2.0f, (0 - 300) / 2.0f});
}

TEST(LayoutRect, CopiesOfATemplateKeepItsPlacement) {
    UiScene s;
    LayoutRect& holder = s.Rect("holder", nullptr, {500, 500}, {100, 0});
    LayoutRect& tmpl = s.Rect("tmpl", holder, {40, 30}, {25, -5});
    tmpl.SetPivot({0, 1});
    SceneObject* copy = s.Scene().Copy(tmpl.Object(), &holder.Object());
    LayoutRect* c = LayoutRect::Of(*copy);
    ASSERT_NE(c, nullptr);
    ExpectVec(c->AnchoredPosition(), {25, -5});
    ExpectVec(c->Pivot(), {0, 1});
    ExpectVec(c->WorldPosition(), tmpl.WorldPosition());
    // The copy is its own rect: moving it leaves the template alone.
    c->SetAnchoredPosition({0, 0});
    ExpectVec(tmpl.AnchoredPosition(), {25, -5});
}
