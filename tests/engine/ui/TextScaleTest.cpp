// The player's text size on labels, a draw list built while glyph atlases grow, and atlases kept once.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureStore.h"

using namespace engine;
using uitest::UiScene;

namespace {

struct ScopedTextScale {
    explicit ScopedTextScale(float s) { TextLabel::SetTextScale(s); }
    ~ScopedTextScale() { TextLabel::SetTextScale(1.0f); }
};

void Draw() {
    DrawList list;
    UISystem::BuildDrawList(list);
}

}  // namespace

TEST(TextScale, LabelsGrowAsFarAsTheirRectAllowsAndNeverBelowTheirOwnSize) {
    UiScene s;
    // Room to spare, a rect too narrow for the grown text, and one too narrow for even its own.
    auto label = [&](const char* name, Vec2 size, const char* text) {
        TextLabel* l = s.Rect(name, nullptr, size).Object().AddComponent<TextLabel>();
        l->SetFontSize(40);
        l->SetHorizontalOverflow(HorizontalWrap::Overflow);
        l->SetText(text);
        return l;
    };
    TextLabel* roomy = label("roomy", {800, 200}, "Level 12");
    TextLabel* tight = label("tight", {0, 80}, "Level 12");
    TextLabel* tooSmall = label("small", {40, 30}, "Level 12");
    TextLabel* fixed = label("fixed", {800, 200}, "Level 12");
    fixed->scalesWithTextSize = false;
    const float ownWidth = roomy->PreferredWidth();
    LayoutRect::Of(tight->Object())->SetSizeDelta({ownWidth * 1.2f, 80});
    Draw();
    for (TextLabel* l : {roomy, tight, tooSmall, fixed}) EXPECT_EQ(l->DrawnFontSize(), 40);

    ScopedTextScale big(1.5f);
    Draw();
    EXPECT_EQ(roomy->DrawnFontSize(), 60);
    EXPECT_NEAR(roomy->PreferredWidth(), ownWidth * 1.5f, ownWidth * 0.06f) << "rects that follow text grow with it";
    EXPECT_GT(tight->DrawnFontSize(), 40);
    EXPECT_LT(tight->DrawnFontSize(), 60);
    EXPECT_LE(tight->LayOut(tight->DrawnFontSize(), -1).width, LayoutRect::Of(tight->Object())->Width() + 0.5f);
    EXPECT_GT(tight->LayOut(tight->DrawnFontSize() + 1, -1).width, LayoutRect::Of(tight->Object())->Width())
        << "the largest size that fits";
    EXPECT_EQ(tooSmall->DrawnFontSize(), 40);
    EXPECT_EQ(fixed->DrawnFontSize(), 40);
    EXPECT_EQ(fixed->PreferredWidth(), ownWidth);
}

TEST(TextScale, ChangingItRelaysTextThatRectsFollow) {
    UiScene s;
    LayoutRect& r = s.Rect("fitted", nullptr, {10, 10});
    auto* l = r.Object().AddComponent<TextLabel>();
    l->SetFontSize(30);
    l->SetText("a wrapped line of text that needs two lines");
    l->SetHorizontalOverflow(HorizontalWrap::Wrap);
    r.SetSizeDelta({300, 10});
    r.Object().AddComponent<ContentSizeFitter>()->SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    Layout::Rebuild(r);
    const float h = r.Height();
    {
        ScopedTextScale big(1.5f);
        s.Step();
        EXPECT_GT(r.Height(), h * 1.4f) << "the fitter sees the grown text without being told";
        Draw();
        EXPECT_EQ(l->DrawnFontSize(), 45);
    }
    s.Step();
    EXPECT_FLOAT_EQ(r.Height(), h);
}

TEST(DrawList, ALabelThatGrowsAnAtlasLateInTheListLeavesNoEarlierLabelOnTheOldAtlas) {
    UiScene s;
    // Two labels at a size no other test uses: the first draws a few glyphs into a new atlas, the
    // second many more, which grows it after the first has been put in the list.
    auto* first = s.Rect("first", nullptr, {900, 200}).Object().AddComponent<TextLabel>();
    auto* second = s.Rect("second", nullptr, {900, 200}, {0, -300}).Object().AddComponent<TextLabel>();
    for (TextLabel* l : {first, second}) {
        l->SetFontSize(163);
        l->SetHorizontalOverflow(HorizontalWrap::Overflow);
    }
    first->SetText("ab");
    second->SetText("cdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const std::uint64_t growths = Font::GrowthCount();
    DrawList list;
    UISystem::BuildDrawList(list);
    ASSERT_GT(Font::GrowthCount(), growths) << "the atlas grew, or the case tests nothing";
    // Every quad of the first label in the list reads the atlas as it is now.
    const Font::AtlasGlyph a = first->GetFont()->Rasterised(163, U'a');
    bool seen = false;
    for (const DrawCommand& c : list.commands) {
        for (const UIVertex& v : c.vertices) seen = seen || (v.uv.x == a.uv.xMin() && v.uv.y == a.uv.yMin());
    }
    EXPECT_TRUE(seen);
}

TEST(DrawList, AGlyphAtlasGivesItsPixelsUpOnceUploadedAndIsMadeAgainWithEveryGlyph) {
    UiScene s;
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_TRUE(font);
    // A size no other test uses, so the atlas starts here.
    const Font::AtlasGlyph a = font->Rasterised(157, U'a');
    ASSERT_TRUE(a.hasInk);
    TextureStore& store = TextureStore::Instance();
    const std::vector<std::uint8_t> before = store.WithPixels(a.texture)->pixels;

    store.Uploaded(a.texture);  // a renderer took a copy
    EXPECT_FALSE(store.Get(a.texture)->Resident()) << "the atlas is in memory once";
    EXPECT_EQ(store.WithPixels(a.texture)->pixels, before) << "made again as it was";

    store.Uploaded(a.texture);
    const Font::AtlasGlyph b = font->Rasterised(157, U'b');
    ASSERT_EQ(b.texture, a.texture);
    const Texture* t = store.Get(a.texture);
    ASSERT_TRUE(t->Resident()) << "a new glyph is drawn into the atlas made again";
    EXPECT_GT(t->version, t->uploadedVersion) << "and the renderer sees it changed";
    // The first glyph is there as it was, and the second drew where nothing was.
    ASSERT_EQ(t->pixels.size(), before.size()) << "the atlas did not grow for two glyphs";
    std::size_t sameA = 0, areaA = 0, changed = 0;
    for (int y = 0; y < t->height; ++y) {
        for (int x = 0; x < t->width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * t->width + x) * 4 + 3;
            const float u = (x + 0.5f) / t->width, v = (y + 0.5f) / t->height;
            if (u > a.uv.xMin() && u < a.uv.xMax() && v > a.uv.yMin() && v < a.uv.yMax()) {
                ++areaA;
                sameA += t->pixels[i] == before[i];
            }
            changed += t->pixels[i] != before[i];
        }
    }
    EXPECT_GT(areaA, 0u);
    EXPECT_EQ(sameA, areaA);
    EXPECT_GT(changed, 0u);
}
