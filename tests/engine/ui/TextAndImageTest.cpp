#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureStore.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using uitest::UiScene;

namespace {

std::string FontPath() { return std::string(LEXIWEAVE_RESOURCES_DIR) + "/fonts/DejaVuSans.ttf"; }

// What SDL_ttf itself measures for a string at a size, as an independent reference.
int TtfWidth(const char* text, int size) {
    TTF_Font* f = TTF_OpenFont(FontPath().c_str(), size);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, text, &w, &h);
    TTF_CloseFont(f);
    return w;
}

// Exposes the glyph stream the way a subclass (the level preview) works on it.
class StreamLabel : public TextLabel {
public:
    std::vector<UIVertex> stream;

protected:
    void PopulateMesh(VertexHelper& vh) override {
        TextLabel::PopulateMesh(vh);
        stream = vh.ToTriangleStream();
    }
};

}  // namespace

TEST(TextLabel, PreferredSizeComesFromTheFontMetrics) {
    UiScene s;
    LayoutRect& r = s.Rect("label", nullptr, {1000, 100});
    auto* label = r.Object().AddComponent<TextLabel>();
    ASSERT_NE(label->GetFont(), nullptr);
    label->SetFontSize(60);
    label->SetText("Wave AVATAR");
    EXPECT_NEAR(label->PreferredWidth(), TtfWidth("Wave AVATAR", 60), 2.0f);
    TTF_Font* f = TTF_OpenFont(FontPath().c_str(), 60);
    const float lineHeight = static_cast<float>(TTF_FontAscent(f) - TTF_FontDescent(f));
    const float skip = static_cast<float>(TTF_FontLineSkip(f));
    TTF_CloseFont(f);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), lineHeight);

    // Two explicit lines; and wrapping at the rect's width when the text is too wide.
    label->SetText("Wave\nAVATAR");
    EXPECT_FLOAT_EQ(label->PreferredHeight(), lineHeight + skip);
    EXPECT_NEAR(label->PreferredWidth(), TtfWidth("AVATAR", 60), 2.0f);
    label->SetText("lorem ipsum dolor sit amet");
    r.SetSizeDelta({TtfWidth("lorem ipsum", 60) + 5.0f, 100});
    EXPECT_EQ(label->LayOut(r.Width()).lineCount, 3);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), lineHeight + 2 * skip);
    label->SetHorizontalOverflow(HorizontalWrap::Overflow);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), lineHeight);

    // A content-size fitter makes the rect hug the text.
    label->SetText("Hi");
    r.Object().AddComponent<ContentSizeFitter>()->SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
    s.Step();
    EXPECT_NEAR(r.Width(), TtfWidth("Hi", 60), 2.0f);
    EXPECT_FLOAT_EQ(r.Height(), lineHeight);
}

TEST(TextLabel, EachCharacterOwnsSixStreamVerticesAndAlignmentMovesThem) {
    UiScene s;
    LayoutRect& r = s.Rect("preview", nullptr, {600, 200});
    auto* label = r.Object().AddComponent<StreamLabel>();
    label->SetFontSize(50);
    label->SetText("A <color=#FF000080>B</color> C");
    label->SetAlignment(TextAnchor::MiddleCenter);
    DrawList list;
    UISystem::BuildDrawList(list);
    ASSERT_EQ(label->stream.size(), 5u * 6u);  // "A B C": tags have no quad, spaces an empty one
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_NE(list.commands[0].texture, 0u);
    const auto& st = label->stream;
    // Top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
    EXPECT_EQ(st[0].position.y, st[1].position.y);
    EXPECT_GT(st[0].position.y, st[2].position.y);
    EXPECT_EQ(st[2].position, st[3].position);
    EXPECT_EQ(st[0].position, st[5].position);
    EXPECT_LT(st[4].position.x, st[2].position.x);
    // The tagged letter takes the tag colour; the space's quad is empty.
    EXPECT_FLOAT_EQ(st[12].color.r, 1.0f);
    EXPECT_FLOAT_EQ(st[12].color.g, 0.0f);
    EXPECT_NEAR(st[12].color.a, 128 / 255.0f, 1e-4f);
    EXPECT_EQ(st[6].position, st[8].position);
    // Centred: the ink is balanced around the rect's centre (the local origin).
    const float left = st[0].position.x, right = st[4 * 6 + 1].position.x;
    EXPECT_NEAR(left + right, 0.0f, 12.0f);

    label->SetAlignment(TextAnchor::UpperLeft);
    UISystem::BuildDrawList(list);
    EXPECT_LT(label->stream[0].position.x, -250.0f);
}

TEST(TextLabel, GlyphsThatGrowTheAtlasMidTextLeaveNoQuadPointingAtTheOldPlaces) {
    UiScene s;
    LayoutRect& r = s.Rect("title", nullptr, {1400, 300});
    auto* label = r.Object().AddComponent<StreamLabel>();
    // A size no other test uses, so its atlas starts small and grows while this text is built.
    label->SetFontSize(171);
    label->SetText("Lexiweave");
    DrawList list;
    UISystem::BuildDrawList(list);
    ASSERT_EQ(label->stream.size(), 9u * 6u);
    Font& font = *label->GetFont();
    ASSERT_GT(font.AtlasGeneration(171), 1u) << "the atlas grew, or the case tests nothing";
    const std::u32string text = U"Lexiweave";
    for (std::size_t i = 0; i < text.size(); ++i) {
        SCOPED_TRACE(i);
        const Font::AtlasGlyph g = font.Rasterised(171, text[i]);
        EXPECT_FLOAT_EQ(label->stream[i * 6].uv.x, g.uv.xMin());
        EXPECT_FLOAT_EQ(label->stream[i * 6].uv.y, g.uv.yMin());
        EXPECT_FLOAT_EQ(label->stream[i * 6 + 2].uv.x, g.uv.xMax());
    }
}

TEST(TextLabel, NoFontDrawsNothingAndWarnsOnceNamingTheObject) {
    UiScene s;
    ScopedLogCapture logs;
    LayoutRect& r = s.Rect("score_label", nullptr, {300, 100});
    auto* label = r.Object().AddComponent<TextLabel>();
    label->SetFont(nullptr);
    label->SetText("123");
    DrawList list;
    for (int i = 0; i < 3; ++i) {
        s.Step();
        list.Clear();
        UISystem::BuildDrawList(list);
    }
    EXPECT_TRUE(list.commands.empty());
    EXPECT_EQ(label->PreferredWidth(), 0.0f);
    EXPECT_EQ(logs->Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(logs->ContainsSubstring("score_label"));

    // An unreadable font file is a warning too, and loads as none.
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(logs->Count(LogLevel::Warning), 2u);
}

TEST(Image, PicturesLoadFromResourcesAndAMissingOneWarnsOnce) {
    // A 6 x 4 PNG in a resources folder of its own.
    const auto dir = std::filesystem::temp_directory_path() / "lexiweave-ui-image-test";
    std::filesystem::create_directories(dir / "images");
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, 10, 20, 30, 255));
    ASSERT_EQ(IMG_SavePNG(surf, (dir / "images" / "tile.png").string().c_str()), 0);
    SDL_FreeSurface(surf);

    UiScene s;
    Resources::SetRoot(dir.string());
    ScopedLogCapture logs;
    LayoutRect& r = s.Rect("tile_bg", nullptr, {10, 10});
    auto* img = r.Object().AddComponent<Image>();
    ASSERT_TRUE(img->SetPicture("images/tile"));
    const Texture* tex = TextureStore::Instance().Get(img->MainTexture());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 6);
    EXPECT_EQ(tex->height, 4);
    EXPECT_FALSE(tex->Resident()) << "a PNG is decoded when first drawn";
    tex = TextureStore::Instance().WithPixels(img->MainTexture());
    ASSERT_TRUE(tex && tex->Resident());
    EXPECT_EQ(tex->pixels[0], 10);
    EXPECT_EQ(tex->pixels[2], 30);
    img->SetNativeSize();
    EXPECT_FLOAT_EQ(r.Width(), 6);
    EXPECT_FLOAT_EQ(r.Height(), 4);

    LayoutRect& r2 = s.Rect("banner", nullptr, {10, 10});
    auto* missing = r2.Object().AddComponent<Image>();
    EXPECT_FALSE(missing->SetPicture("images/nope"));
    DrawList list;
    for (int i = 0; i < 2; ++i) {
        s.Step();
        list.Clear();
        UISystem::BuildDrawList(list);
    }
    EXPECT_EQ(logs->Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(logs->ContainsSubstring("banner"));
    ASSERT_EQ(list.commands.size(), 1u);  // the tile; the banner draws nothing
    EXPECT_EQ(list.commands[0].vertices.size(), 4u);
    Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
    std::filesystem::remove_all(dir);
}

TEST(Image, FillsAndNineSlicesShapeTheMesh) {
    UiScene s;
    LayoutRect& r = s.Rect("bar", nullptr, {200, 100});
    auto* img = r.Object().AddComponent<Image>();
    img->SetType(ImageType::Filled);
    img->SetFillMethod(FillMethod::Horizontal);
    img->SetFillAmount(0.25f);
    auto area = [&] {
        const VertexHelper& m = img->Mesh();
        float a = 0;
        for (int i = 0; i + 2 < m.IndexCount(); i += 3) {
            const Vec2 p0 = m.Vertex(m.Indices()[i]).position, p1 = m.Vertex(m.Indices()[i + 1]).position,
                       p2 = m.Vertex(m.Indices()[i + 2]).position;
            a += std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
        }
        return a;
    };
    EXPECT_NEAR(area(), 200 * 100 * 0.25f, 1e-2f);
    EXPECT_FLOAT_EQ(img->Mesh().Vertex(0).position.x, -100);

    // Radial fills sweep a 100 x 100 square clockwise from the bottom centre: 36 degrees cover
    // a triangle reaching along the bottom edge, an eighth reaches the corner exactly.
    r.SetSizeDelta({100, 100});
    img->SetFillMethod(FillMethod::Radial360);
    const float sliver = 0.5f * 50 * 50 * std::tan(36.0f * 3.14159265f / 180.0f);
    const std::pair<float, float> radial[] = {{0.1f, sliver}, {0.125f, 1250}, {0.5f, 5000}, {0.9f, 10000 - sliver}};
    for (const auto& [amount, expected] : radial) {
        img->SetFillAmount(amount);
        EXPECT_NEAR(area(), expected, 0.5f) << amount;
    }
    // The first sweep runs towards the lower-left corner.
    img->SetFillAmount(0.1f);
    float minX = 0;
    for (int i = 0; i < img->Mesh().VertexCount(); ++i) minX = std::min(minX, img->Mesh().Vertex(i).position.x);
    EXPECT_NEAR(minX, -50 * std::tan(36.0f * 3.14159265f / 180.0f), 0.01f);
    img->SetFillAmount(std::nanf(""));
    EXPECT_EQ(img->Mesh().IndexCount(), 0);

    // Nine-slice: borders keep their size, the centre stretches; a rect smaller than the
    // borders shrinks them instead of folding over.
    const TextureId tex = TextureStore::Instance().Create("slice", 30, 30, {});
    img->SetPicture(Picture::WithBorder(*Picture::FromTexture("slice", tex), 10, 10, 10, 10));
    img->SetType(ImageType::Sliced);
    r.SetSizeDelta({200, 60});
    EXPECT_EQ(img->Mesh().VertexCount(), 9 * 4);
    EXPECT_NEAR(area(), 200 * 60, 1e-2f);
    EXPECT_FLOAT_EQ(img->Mesh().Vertex(4).position.x, -90);  // second column starts after the border
    r.SetSizeDelta({10, 10});
    EXPECT_NEAR(area(), 100, 1e-2f);
}

namespace {
std::size_t FontAtlasBytes() {
    std::size_t bytes = 0;
    const TextureStore& store = TextureStore::Instance();
    for (TextureId id = 1; id < 100000; ++id) {
        const Texture* t = store.Get(id);
        if (t && t->name.find(".ttf#") != std::string::npos)
            bytes += static_cast<std::size_t>(t->width) * t->height * 4;
    }
    return bytes;
}
}  // namespace

// Text scaled by an animation is rasterised at every pixel size it passes through. The atlases
// of sizes no label draws with any more go once they pass their budget; a label shown again at
// a size whose atlas went rasterises it again and draws from a live texture.
TEST(TextLabel, AtlasesOfSizesPassedThroughAreDroppedAndComeBackWhenNeeded) {
    UiScene s;
    LayoutRect& still = s.Rect("still", nullptr, {600, 100}, {0, 300});
    auto* a = still.Object().AddComponent<TextLabel>();
    a->SetFontSize(40);
    a->SetText("Level complete");
    LayoutRect& popping = s.Rect("popping", nullptr, {600, 100});
    auto* b = popping.Object().AddComponent<TextLabel>();
    b->SetFontSize(60);
    b->SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    DrawList list;
    auto frame = [&] {
        s.Step();
        list.Clear();
        UISystem::BuildDrawList(list);
    };
    frame();
    const TextureId firstTexture = b->MainTexture();
    ASSERT_NE(TextureStore::Instance().Get(firstTexture), nullptr);
    for (int step = 1; step <= 60; ++step) {
        // The label scales up through sixty sizes, one a frame.
        popping.Object().localScale = Vec2{step / 60.0f, step / 60.0f};
        frame();
        EXPECT_LE(FontAtlasBytes(), std::size_t(6) << 20) << "at step " << step;
    }
    EXPECT_NE(TextureStore::Instance().Get(a->MainTexture()), nullptr) << "the still label keeps its atlas";
    // Back at full size the label rasterises at its own size again, from a texture that exists.
    popping.Object().localScale = Vec2{1, 1};
    frame();
    EXPECT_NE(b->MainTexture(), firstTexture) << "its first atlas went while it drew at other sizes";
    EXPECT_NE(TextureStore::Instance().Get(b->MainTexture()), nullptr);
    bool drawn = false;
    for (const DrawCommand& c : list.commands) drawn = drawn || c.texture == b->MainTexture();
    EXPECT_TRUE(drawn);
}
