/*
 * Small UI scenes are laid out through UiScene, turned into a DrawList by UISystem::BuildDrawList,
 * and the resulting commands are compared with hand-computed pixels, colours and clips. A list
 * that is reused is cleared before the next build, so its counts describe one build alone. The
 * tests cover draw order and batching, alpha and clipping inherited from parents, mesh rebuilds
 * after changes, and the skipping of children that have nothing to draw.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextureStore.h"

using namespace engine;
using uitest::UiScene;

namespace {

// The screen-space bounds of a command's vertices.
Rect Bounds(const DrawCommand& c, std::size_t first = 0, std::size_t count = 0) {
    // A count of 0 stands for all vertices from first to the end, so the defaults measure the
    // whole command.
    if (count == 0) count = c.vertices.size() - first;
    // The limits start inverted so that the first vertex replaces all four. With no vertices the
    // result would have a negative size.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (std::size_t i = first; i < first + count; ++i) {
        const Vec2 p = c.vertices[i].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// 64 bytes are 4 x 4 pixels at four bytes each. Calls share one name but must still yield
// different ids, or the batching test below could not tell its two textures apart.
TextureId MakeTexture() {
    return TextureStore::Instance().Create("test-4x4", 4, 4, std::vector<std::uint8_t>(64, 255));
}

}  // namespace

TEST(DrawList, ParentsDrawBeforeChildrenSiblingsInOrderInScreenPixels) {
    UiScene s(540, 960);  // scale factor 0.5
    const TextureId texA = MakeTexture(), texB = MakeTexture();
    LayoutRect& panel = s.Rect("panel", nullptr, {400, 200}, {0, 200});
    panel.Object().AddComponent<Image>()->SetPicture(Picture::FromTexture("a", texA));
    LayoutRect& first = s.Rect("first", panel, {100, 100}, {-100, 0});
    first.Object().AddComponent<Image>()->SetPicture(Picture::FromTexture("b", texB));
    LayoutRect& second = s.Rect("second", panel, {100, 100}, {100, 0});
    // The first texture comes back after a different one. Merging it with the panel's command
    // would draw it under the first child, so three commands are expected.
    second.Object().AddComponent<Image>()->SetPicture(Picture::FromTexture("a2", texA));

    DrawList list;
    s.Step();
    UISystem::BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].texture, texA);
    EXPECT_EQ(list.commands[1].texture, texB);
    EXPECT_EQ(list.commands[2].texture, texA);
    // Panel centre at layout (0, 200) is pixel (270, 480 - 100); it is 200 x 100 pixels.
    const Rect p = Bounds(list.commands[0]);
    // 270 minus half of 200 pixels gives 170, and 380 minus half of 100 gives 330.
    EXPECT_FLOAT_EQ(p.x, 170);
    EXPECT_FLOAT_EQ(p.y, 330);
    EXPECT_FLOAT_EQ(p.width, 200);
    EXPECT_FLOAT_EQ(p.height, 100);
    // 100 layout units right of the panel's centre are 50 pixels, and half the child's own width
    // is 25, so its left edge is at 270 + 50 - 25.
    EXPECT_FLOAT_EQ(Bounds(list.commands[2]).x, 270 + 25);

    // Same texture and clip in a row share one command.
    second.Object().GetComponent<Image>()->SetPicture(Picture::FromTexture("b2", texB));
    list.Clear();
    UISystem::BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 2u);
    // Two quads of four vertices and six indices. The seventh index opens the second quad and must
    // point past the first quad's vertices, hence 4.
    EXPECT_EQ(list.commands[1].vertices.size(), 8u);
    EXPECT_EQ(list.commands[1].indices.size(), 12u);
    EXPECT_EQ(list.commands[1].indices[6], 4);
}

TEST(DrawList, GroupAlphaMultipliesDownTheTreeAndMasksClip) {
    UiScene s;
    LayoutRect& outer = s.Rect("outer", nullptr, {400, 400});
    outer.Object().AddComponent<GroupAlpha>()->alpha = 0.5f;
    LayoutRect& inner = s.Rect("inner", outer, {300, 300});
    inner.Object().AddComponent<GroupAlpha>()->alpha = 0.5f;
    inner.Object().AddComponent<ClipMask>();
    LayoutRect& leaf = s.Rect("leaf", inner, {500, 100});
    auto* img = leaf.Object().AddComponent<Image>();
    img->SetColor(Color{1, 0, 0, 0.8f});

    DrawList list;
    s.Step();
    UISystem::BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    // Both groups apply: 0.8 * 0.5 * 0.5 = 0.2. The colour channels stay as set.
    EXPECT_FLOAT_EQ(c.vertices[0].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(c.vertices[0].color.r, 1.0f);
    ASSERT_TRUE(c.clipped);
    // The clip is the 300 x 300 inner rect around the screen centre (540, 960), not the 500 wide
    // leaf that sticks out of it.
    EXPECT_FLOAT_EQ(c.clip.x, 540 - 150);
    EXPECT_FLOAT_EQ(c.clip.y, 960 - 150);
    EXPECT_FLOAT_EQ(c.clip.width, 300);
    EXPECT_FLOAT_EQ(c.clip.height, 300);

    // A group at alpha 0 hides its subtree from the list; an inactive object too.
    outer.Object().GetComponent<GroupAlpha>()->alpha = 0.0f;
    list.Clear();
    UISystem::BuildDrawList(list);
    EXPECT_TRUE(list.commands.empty());
    // The group is made visible again so that the inactive leaf alone accounts for the next empty
    // list.
    outer.Object().GetComponent<GroupAlpha>()->alpha = 1.0f;
    leaf.Object().SetActive(false);
    list.Clear();
    UISystem::BuildDrawList(list);
    EXPECT_TRUE(list.commands.empty());
}

TEST(DrawList, MeshesAreRebuiltOnlyWhenDirty) {
    UiScene s;
    LayoutRect& r = s.Rect("r", nullptr, {100, 100});
    auto* img = r.Object().AddComponent<Image>();
    DrawList list;
    UISystem::BuildDrawList(list);
    // Later counts are compared with this one, so the test does not depend on how many rebuilds
    // the first build took.
    const auto built = img->RebuildCount();
    for (int i = 0; i < 3; ++i) {
        s.Step();
        list.Clear();
        UISystem::BuildDrawList(list);
    }
    EXPECT_EQ(img->RebuildCount(), built);
    // No Step runs between the change and the build, so a new colour has to show without one.
    img->SetColor(Color{0, 1, 0, 1});
    list.Clear();
    UISystem::BuildDrawList(list);
    EXPECT_EQ(img->RebuildCount(), built + 1);
    r.SetSizeDelta({120, 100});
    list.Clear();
    UISystem::BuildDrawList(list);
    EXPECT_EQ(img->RebuildCount(), built + 2);
    // The rebuild for the new size keeps the green set before it.
    EXPECT_FLOAT_EQ(list.commands[0].vertices[0].color.g, 1.0f);
}

TEST(DrawList, IsolatedGraphicsCarryTheirAlphaOnTheCommand) {
    UiScene s;
    LayoutRect& r = s.Rect("line", nullptr, {100, 20});
    r.Object().AddComponent<GroupAlpha>()->alpha = 0.5f;
    auto* g = r.Object().AddComponent<Graphic>();
    g->SetColor(Color{0, 0, 1, 0.6f});
    g->drawIsolated = true;
    DrawList list;
    UISystem::BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].isolated);
    // 0.6 * 0.5 = 0.3 sits on the command while the vertices stay opaque, so the alpha is not
    // applied twice.
    EXPECT_FLOAT_EQ(list.commands[0].isolatedAlpha, 0.3f);
    EXPECT_FLOAT_EQ(list.commands[0].vertices[0].color.a, 1.0f);
}

// A container of many empty children (a long list's placeholders) is walked only where its
// children can draw; whatever makes one of them drawable, or not, shows in the next list.
TEST(DrawList, EmptyChildrenAreSkippedAndEveryChangeToThemShows) {
    UiScene s;
    const TextureId tex = MakeTexture();
    LayoutRect& column = s.Rect("column", nullptr, {400, 800});
    std::vector<LayoutRect*> slots;
    for (int i = 0; i < 200; ++i)
        slots.push_back(&s.Rect("slot" + std::to_string(i), column, {40, 4}, {0, 400 - 4.0f * i}));
    // Counts quads, not commands, since neighbours with the same texture share a command. An Image
    // here makes four vertices, so the result is the number of images drawn.
    auto graphics = [&] {
        DrawList list;
        s.Step();
        UISystem::BuildDrawList(list);
        std::size_t n = 0;
        for (const DrawCommand& c : list.commands) n += c.vertices.size() / 4;
        return n;
    };
    EXPECT_EQ(graphics(), 0u);
    // A component of its own.
    Image* image = slots[10]->Object().AddComponent<Image>();
    image->SetPicture(Picture::FromTexture("t", tex));
    EXPECT_EQ(graphics(), 1u);
    // A drawn child under an empty one (a list row put into its placeholder).
    LayoutRect& row = s.Rect("row", *slots[20], {40, 4});
    row.Object().AddComponent<Image>()->SetPicture(Picture::FromTexture("t2", tex));
    EXPECT_EQ(graphics(), 2u);
    // Switched off and on, moved in the order, its component or child gone again.
    slots[10]->Object().SetActive(false);
    EXPECT_EQ(graphics(), 1u);
    slots[10]->Object().SetActive(true);
    EXPECT_EQ(graphics(), 2u);
    // Slot 20 now precedes slot 10. The count stays at 2 only if the record of which children can
    // draw follows the new order.
    slots[20]->Object().SetAsFirstSibling();
    EXPECT_EQ(graphics(), 2u);
    s.Scene().Destroy(image);
    EXPECT_EQ(graphics(), 1u);
    // One move changes two slots: 20 has nothing left to draw and 30 becomes drawable.
    row.Object().SetParent(&slots[30]->Object());
    EXPECT_EQ(graphics(), 1u) << "moved to another empty slot, still drawn";
    s.Scene().Destroy(&row.Object());
    EXPECT_EQ(graphics(), 0u);
}
