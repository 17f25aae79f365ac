// The renderer against hand-made draw lists on the headless software output: exact pixels for
// fills, blending, vertex colours, clip rects, textures and isolated translucent geometry.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "engine/render/RenderOutput.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStoreLookup.h"
#include "engine/ui/TextureStore.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// Blending rounds differently between SDL's blitters; a couple of levels either way is the same colour.
::testing::AssertionResult Near(const Rgb& got, const Rgb& want, int tol = 3) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << got << " is not " << want;
}

DrawCommand Quad(Rect r, Color c, TextureId tex = 0) {
    DrawCommand cmd;
    cmd.texture = tex;
    cmd.vertices = {{{r.xMin(), r.yMin()}, c, {0, 0}},
                    {{r.xMax(), r.yMin()}, c, {1, 0}},
                    {{r.xMax(), r.yMax()}, c, {1, 1}},
                    {{r.xMin(), r.yMax()}, c, {0, 1}}};
    cmd.indices = {0, 1, 2, 0, 2, 3};
    return cmd;
}

DrawCommand Triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
    DrawCommand cmd;
    cmd.vertices = {{a, col, {}}, {b, col, {}}, {c, col, {}}};
    cmd.indices = {0, 1, 2};
    return cmd;
}

class RendererTest : public ::testing::Test {
protected:
    RendererTest() : out_(64, 48) {
        out_.Draw().SetTextureLookup([this](TextureId id, TexturePixels& px) {
            auto it = textures_.find(id);
            if (it == textures_.end()) return false;
            px = it->second;
            return true;
        });
    }
    Rgb At(int x, int y) {
        out_.Present();
        SDL_Surface* s = out_.Surface();
        Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return {r, g, b};
    }
    void Render(std::initializer_list<DrawCommand> cmds, Color clear = Color::White()) {
        DrawList list;
        list.commands = cmds;
        out_.Draw().Clear(clear);
        out_.Draw().Draw(list);
    }

    HeadlessOutput out_;
    std::map<TextureId, TexturePixels> textures_;
};

}  // namespace

TEST_F(RendererTest, FillsAndBlendsWithStraightAlpha) {
    Render({Quad({8, 8, 16, 16}, {1, 0, 0, 1}), Quad({16, 16, 16, 16}, {0, 0, 1, 0.5f})});
    EXPECT_EQ(At(10, 10), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(7, 7), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(20, 20), (Rgb{127, 0, 128})) << "half blue over red";
    EXPECT_EQ(At(28, 28), (Rgb{127, 127, 255})) << "half blue over white";
    EXPECT_EQ(out_.Draw().LastStats().commands, 2);
    EXPECT_EQ(out_.Draw().LastStats().triangles, 4);
}

TEST_F(RendererTest, QuadsSharingAFractionalEdgeMeetWithoutASeam) {
    // The pieces of a nine-sliced picture at a fractional scale.
    for (float edge : {10.3f, 10.5f, 10.7f}) {
        Render({Quad({2.4f, 0, edge - 2.4f, 8}, {0, 0, 0, 1}), Quad({edge, 0, 30.6f - edge, 8}, {0, 0, 0, 1})});
        for (int x = 3; x < 30; ++x) ASSERT_EQ(At(x, 4), (Rgb{0, 0, 0})) << "gap at x=" << x << " edge " << edge;
        EXPECT_EQ(At(1, 4), (Rgb{255, 255, 255}));
        EXPECT_EQ(At(31, 4), (Rgb{255, 255, 255}));
    }
}

TEST_F(RendererTest, InterpolatesVertexColours) {
    DrawCommand cmd = Quad({0, 0, 64, 48}, {});
    cmd.vertices[0].color = {1, 0, 0, 1};
    cmd.vertices[1].color = {0, 0, 1, 1};
    cmd.vertices[2].color = {0, 0, 1, 1};
    cmd.vertices[3].color = {1, 0, 0, 1};
    Render({cmd});
    Rgb left = At(1, 24), mid = At(32, 24), right = At(62, 24);
    EXPECT_GT(left.r, 240);
    EXPECT_GT(right.b, 240);
    EXPECT_NEAR(mid.r, 128, 8);
    EXPECT_NEAR(mid.b, 128, 8);
}

TEST_F(RendererTest, ClipRectsCutAtPixelEdges) {
    DrawCommand cmd = Quad({0, 0, 64, 48}, {0, 0.5f, 0, 1});
    cmd.clipped = true;
    cmd.clip = {10.4f, 5, 20, 10.6f};  // pixel centres decide: columns 10..29, rows 5..15
    DrawCommand empty = Quad({0, 0, 64, 48}, {1, 0, 0, 1});
    empty.clipped = true;
    empty.clip = {40, 40, 0.2f, 5};  // covers no pixel centre: nothing drawn
    Render({cmd, empty});
    EXPECT_EQ(At(10, 5), (Rgb{0, 128, 0}));
    EXPECT_EQ(At(29, 15), (Rgb{0, 128, 0}));
    EXPECT_EQ(At(9, 5), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(30, 10), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(15, 16), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(15, 4), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(40, 42), (Rgb{255, 255, 255}));
}

TEST_F(RendererTest, TexturesAreTintedByVertexColourAndReuploadedWhenTheirVersionChanges) {
    // 2x2: red, green / blue, transparent.
    std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0};
    textures_[7] = {2, 2, pixels, 1};
    Render({Quad({0, 0, 32, 32}, Color::White(), 7), Quad({32, 0, 32, 32}, {0.5f, 0.5f, 0.5f, 1}, 7)});
    EXPECT_EQ(At(4, 4), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(28, 4), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(4, 28), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(28, 28), (Rgb{255, 255, 255})) << "transparent texels show what is behind";
    EXPECT_EQ(At(36, 4), (Rgb{128, 0, 0})) << "tinted by a grey vertex colour";
    EXPECT_EQ(out_.Draw().LastStats().textureUploads, 1) << "one upload for two uses";

    pixels[0] = 255, pixels[1] = 255, pixels[2] = 0;  // red becomes yellow
    Render({Quad({0, 0, 32, 32}, Color::White(), 7)});
    EXPECT_EQ(At(4, 4), (Rgb{255, 0, 0})) << "same version: the uploaded copy is used";
    textures_[7].version = 2;
    Render({Quad({0, 0, 32, 32}, Color::White(), 7)});
    EXPECT_EQ(At(4, 4), (Rgb{255, 255, 0}));
    EXPECT_EQ(out_.Draw().LastStats().textureUploads, 1);
}

// Pairs of triangles that look like quads but are not (a shared side instead of a diagonal, a
// degenerate triangle) keep their true shape. SDL's software renderer fills such a pair as a
// rectangle when it gets both in one call, so this also guards the way triangles are handed over.
TEST_F(RendererTest, OnlyTrueRectanglesTakeTheRectanglePath) {
    DrawCommand sideShared = Quad({0, 0, 32, 32}, {0, 0, 0, 1});
    sideShared.indices = {0, 1, 3, 0, 1, 2};  // both triangles on the top edge
    DrawCommand degenerate = Quad({32, 0, 32, 32}, {0, 0, 0, 1});
    degenerate.indices = {0, 0, 1, 1, 2, 3};
    DrawCommand real = Quad({0, 32, 64, 16}, {0, 0, 0, 1});
    Render({sideShared, degenerate, real});
    EXPECT_EQ(out_.Draw().LastStats().quads, 1);
    EXPECT_EQ(At(4, 4), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(16, 29), (Rgb{255, 255, 255})) << "the bottom middle of the shared-side pair stays empty";
    EXPECT_EQ(At(33, 2), (Rgb{255, 255, 255})) << "the degenerate triangle draws nothing there";
    EXPECT_EQ(At(40, 40), (Rgb{0, 0, 0}));

    sideShared.isolated = true;
    sideShared.isolatedAlpha = 0.5f;
    Render({sideShared});
    EXPECT_TRUE(Near(At(4, 4), {128, 128, 128}));
    EXPECT_EQ(At(16, 29), (Rgb{255, 255, 255})) << "the isolated path keeps the gap too";
}

TEST_F(RendererTest, CommandsWithUnknownTexturesOrBadIndicesAreSkipped) {
    DrawCommand bad = Quad({0, 0, 64, 48}, {1, 0, 0, 1});
    bad.indices = {0, 1, 9};
    DrawCommand uneven = Quad({0, 0, 64, 48}, {1, 0, 0, 1});
    uneven.indices.pop_back();
    Render({Quad({0, 0, 64, 48}, Color::White(), 99), bad, uneven, Quad({0, 0, 8, 8}, {0, 0, 0, 1})});
    EXPECT_EQ(out_.Draw().LastStats().skipped, 3);
    EXPECT_EQ(At(20, 20), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(2, 2), (Rgb{0, 0, 0})) << "the frame goes on after a bad command";
}

// Two overlapping triangles of one translucent shape: drawn directly the overlap is darker;
// drawn isolated the whole shape has one colour.
TEST_F(RendererTest, IsolatedTranslucentGeometryDoesNotBlendWithItself) {
    auto shape = [](bool isolated) {
        DrawCommand a = Triangle({4, 4}, {40, 4}, {4, 40}, {0, 0, 0, 1});
        DrawCommand b = Triangle({10, 10}, {44, 10}, {10, 44}, {0, 0, 0, 1});
        DrawCommand both = a;
        for (auto v : b.vertices) both.vertices.push_back(v);
        both.indices = {0, 1, 2, 3, 4, 5};
        if (isolated) {
            both.isolated = true;
            both.isolatedAlpha = 0.5f;
        } else {
            for (auto& v : both.vertices) v.color.a = 0.5f;
        }
        return both;
    };
    Render({shape(false)});
    Rgb onlyA = At(6, 6), overlap = At(14, 14);
    EXPECT_TRUE(Near(onlyA, {128, 128, 128}));
    EXPECT_TRUE(Near(overlap, {64, 64, 64})) << "direct drawing blends the overlap twice";

    Render({shape(true)});
    EXPECT_TRUE(Near(At(6, 6), {128, 128, 128}));
    EXPECT_EQ(At(14, 14), At(6, 6)) << "one colour over the whole shape";
    EXPECT_EQ(At(40, 40), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(60, 2), (Rgb{255, 255, 255}));
    EXPECT_EQ(out_.Draw().LastStats().isolated, 1);

    // Isolation respects the clip rect and leaves what was drawn before in place.
    DrawCommand clipped = shape(true);
    clipped.clipped = true;
    clipped.clip = {0, 0, 12, 48};
    Render({Quad({0, 0, 64, 48}, {1, 0, 0, 1}), clipped});
    EXPECT_TRUE(Near(At(6, 6), {128, 0, 0}));
    EXPECT_EQ(At(14, 14), (Rgb{255, 0, 0}));
}

TEST_F(RendererTest, ScreenshotsAreOpaquePngsOfTheFrame) {
    Render({Quad({0, 0, 32, 48}, {0, 0, 1, 1}), Quad({32, 0, 32, 48}, {1, 0, 0, 0.5f})}, Color::Clear());
    auto path = std::filesystem::temp_directory_path() / "lexi_render_shot.png";
    std::string error;
    ASSERT_TRUE(out_.SavePng(path.string(), &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(rgba->w, 64);
    ASSERT_EQ(rgba->h, 48);
    auto px = [&](int x, int y) { return static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4; };
    EXPECT_EQ(px(5, 5)[2], 255);
    EXPECT_EQ(px(5, 5)[3], 255);
    EXPECT_EQ(px(40, 5)[0], 128);
    EXPECT_EQ(px(40, 5)[3], 255) << "alpha is forced opaque";
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
    EXPECT_FALSE(out_.SavePng("/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
}

// The store gives up the pixels of a picture it can make again once a renderer holds them; a
// second renderer still gets them (made again); a released texture leaves the renderer at once.
TEST(RendererTextures, APictureIsHeldOnceAndMadeAgainWhenAnotherRendererNeedsIt) {
    TextureStore& store = TextureStore::Instance();
    int made = 0;
    auto paint = [&made] {
        ++made;
        return std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255};
    };
    const TextureId id = store.Create("checker", 2, 2, paint(), paint);
    HeadlessOutput a(8, 8), b(8, 8);
    a.Draw().SetTextureSource(TextureStoreSource(store));
    b.Draw().SetTextureSource(TextureStoreSource(store));
    DrawList list;
    list.commands = {Quad({0, 0, 2, 2}, Color::White(), id)};
    a.Draw().DrawFrame(list, Color::Black());
    EXPECT_FALSE(store.Get(id)->Resident()) << "the renderer's copy is the only one";
    EXPECT_EQ(made, 1);
    b.Draw().DrawFrame(list, Color::Black());
    EXPECT_EQ(made, 2) << "made again for the second renderer";
    for (HeadlessOutput* out : {&a, &b}) {
        SDL_Surface* s = out->ReadFrame();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(static_cast<Uint32*>(s->pixels)[0] & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(static_cast<Uint32*>(s->pixels)[1] & 0xFFFFFF, 0x0000FFu);
        SDL_FreeSurface(s);
    }
    ASSERT_EQ(a.Draw().UploadedCount(), 1u);
    store.Release(id);
    a.Draw().DrawFrame(list, Color::Black());
    EXPECT_EQ(a.Draw().UploadedCount(), 0u) << "released textures are dropped by the next frame";
    EXPECT_EQ(a.Draw().LastStats().skipped, 1);
}

// Scaled and tinted pictures are baked at their drawn size and tint and copied 1:1; the bakes
// stay within their budget, and a picture baked again after eviction looks the same.
TEST_F(RendererTest, BakedPicturesStayWithinTheirBudgetAndLookTheSameWhenBakedAgain) {
    std::vector<std::uint8_t> px(16 * 16 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = static_cast<std::uint8_t>(i), px[i + 1] = 200, px[i + 3] = 180;
    textures_[3] = {16, 16, px.data(), 1};
    out_.Draw().SetTextureLookup([this](TextureId id, TexturePixels& p) {
        auto it = textures_.find(id);
        if (it == textures_.end()) return false;
        p = it->second;
        return true;
    });
    // A 40 x 30 bake, in a texture rounded up to 32 pixels each way.
    const std::size_t oneBake = 64 * 32 * 4 + 256;
    out_.Draw().SetBakeBudget(oneBake * 5 / 2);
    auto frame = [&](float tint) {
        DrawList list;
        list.commands = {Quad({3, 5, 40, 30}, {tint, 1, 1, 0.8f}, 3)};
        out_.Draw().DrawFrame(list, Color::White());
        SDL_Surface* s = out_.ReadFrame();
        std::vector<Uint32> copy(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + 64 * 48);
        SDL_FreeSurface(s);
        return copy;
    };
    const std::vector<Uint32> first = frame(0.5f);
    EXPECT_EQ(out_.Draw().LastStats().bakes, 2) << "the picture stretched, and that stretch tinted";
    for (float t : {0.1f, 0.2f, 0.3f, 0.4f, 0.6f}) {
        frame(t);
        EXPECT_LE(out_.Draw().BakedBytes(), oneBake * 5 / 2);
        EXPECT_EQ(out_.Draw().LastStats().stretches, 0) << "every tint starts from the one stretch";
    }
    EXPECT_EQ(out_.Draw().BakedCount(), 2u);
    EXPECT_EQ(frame(0.5f), first) << "evicted, baked again, the same pixels";
    EXPECT_EQ(out_.Draw().LastStats().bakes, 1);
}

// A scaled picture fading at one size is stretched once; each step is a tint of that stretch
// and looks as it does drawn first by a renderer that has baked nothing.
TEST_F(RendererTest, AFadeAtOneSizeIsStretchedOnceAndEachStepLooksAsIfDrawnFresh) {
    std::vector<std::uint8_t> px(16 * 16 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = static_cast<std::uint8_t>(i), px[i + 1] = 200, px[i + 2] = 90, px[i + 3] = i % 64 ? 255 : 120;
    textures_[3] = {16, 16, px.data(), 1};
    auto lookup = [this](TextureId id, TexturePixels& p) {
        auto it = textures_.find(id);
        if (it == textures_.end()) return false;
        p = it->second;
        return true;
    };
    auto draw = [&](HeadlessOutput& out, Color tint) {
        DrawList list;
        list.commands = {Quad({3, 5, 40, 30}, tint, 3)};
        out.Draw().DrawFrame(list, Color{0.2f, 0.3f, 0.4f, 1});
        SDL_Surface* s = out.ReadFrame();
        std::vector<Uint32> copy(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + 64 * 48);
        SDL_FreeSurface(s);
        return copy;
    };
    out_.Draw().SetTextureLookup(lookup);
    int stretches = 0;
    for (Color tint : {Color{1, 1, 1, 0.1f}, Color{1, 1, 1, 0.5f}, Color{1, 0.5f, 0.25f, 1}, Color{1, 1, 1, 1},
                       Color{0.3f, 1, 1, 0.7f}}) {
        const std::vector<Uint32> cached = draw(out_, tint);
        stretches += out_.Draw().LastStats().stretches;
        HeadlessOutput fresh(64, 48);
        fresh.Draw().SetTextureLookup(lookup);
        EXPECT_EQ(cached, draw(fresh, tint)) << "alpha " << tint.a;
    }
    EXPECT_EQ(stretches, 1);
}

// Draws `first` then `next` partially and `next` whole; the pixels must match. Returns the area
// the partial frame redrew.
long long PartialAreaMatchingAWholeRedraw(const std::vector<DrawCommand>& first, const std::vector<DrawCommand>& next) {
    HeadlessOutput partial(128, 96), whole(128, 96);
    whole.Draw().SetPartialRedraw(false);
    DrawList list;
    list.commands = first;
    partial.Draw().DrawFrame(list, Color::White());
    list.commands = next;
    const std::vector<PixelBox> rects = partial.Draw().DrawFrame(list, Color::White());
    whole.Draw().DrawFrame(list, Color::White());
    long long area = 0;
    for (const PixelBox& r : rects) area += static_cast<long long>(r.w) * r.h;
    SDL_Surface* a = partial.ReadFrame();
    SDL_Surface* b = whole.ReadFrame();
    EXPECT_TRUE(a && b);
    if (a && b) {
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h), 0);
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return area;
}

// Between two frames only what changed, appeared, went or moved in the drawing order is drawn
// again, however far apart the changes lie in the list; and the partial frame is the whole one.
TEST(RendererPartialFrames, OnlyTheItemsThatDifferAreRedrawnAndThePixelsMatchAWholeRedraw) {
    auto row = [](int count) {
        std::vector<DrawCommand> quads;
        for (int i = 0; i < count; ++i) {
            quads.push_back(
                Quad({4.0f + 12 * (i % 10), 4.0f + 12 * (i / 10), 8, 8}, {0.1f * (i % 10), 0.2f, 1.0f - 0.05f * i, 1}));
        }
        return quads;
    };
    const std::vector<DrawCommand> base = row(30);
    struct Case {
        const char* what;
        std::function<void(std::vector<DrawCommand>&)> change;
        long long pixels;  // redrawn area, each box with its pixel of margin
    };
    const std::vector<Case> cases = {
        {"nothing", [](auto&) {}, 0},
        {"the first and the last recoloured",
         [](auto& q) {
             for (auto* c : {&q.front(), &q.back()})
                 for (auto& v : c->vertices) v.color = {1, 1, 0, 1};
         },
         2 * 10 * 10},
        {"one in the middle moved",
         [](auto& q) {
             for (auto& v : q[14].vertices) v.position.x += 1;
         },
         11 * 10},
        {"one appeared in the middle",
         [](auto& q) {
             q.insert(q.begin() + 12, Quad({60, 60, 8, 8}, {0, 0, 0, 1}));
         },
         10 * 10},
        {"one went", [](auto& q) { q.erase(q.begin() + 7); }, 10 * 10},
        {"two traded places in the order", [](auto& q) { std::swap(q[3], q[21]); }, 2 * 10 * 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DrawCommand> next = base;
        c.change(next);
        EXPECT_EQ(PartialAreaMatchingAWholeRedraw(base, next), c.pixels);
    }
}

TEST(RendererPartialFrames, OnlyThePiecesOfAGraphicThatChangedAreRedrawn) {
    // One command of two pieces far apart (a line's fixed segment and the one under the finger):
    // moving the second redraws its boxes, not the box of both.
    auto command = [](float x) {
        DrawCommand two = Quad({4, 4, 8, 8}, {0.2f, 0.4f, 0.8f, 1});
        const DrawCommand second = Quad({x, 80, 8, 8}, {0.9f, 0.3f, 0.1f, 1});
        for (const UIVertex& v : second.vertices) two.vertices.push_back(v);
        for (int i : second.indices) two.indices.push_back(i + 4);
        two.spans = {DrawSpan{0, 4, 0, 6}, DrawSpan{4, 8, 6, 12}};
        return two;
    };
    EXPECT_EQ(PartialAreaMatchingAWholeRedraw({command(100)}, {command(104)}), 14 * 10)
        << "the old and new boxes of the moved piece, merged";
}

namespace {

// A picture of w x h pixels centred on (cx, cy), turned by `degrees`, in one command after a
// small turned picture (which SDL's triangles still draw, so the pairs must stay aligned) and a
// middling one.
DrawCommand TurnedPicture(float cx, float cy, float w, float h, float degrees, Color tint, TextureId tex) {
    DrawCommand cmd;
    cmd.texture = tex;
    auto corners = [&](float ox, float oy, float hw, float hh, float rad) {
        const float c = std::cos(rad), s = std::sin(rad);
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const float xs[4] = {-hw, hw, hw, -hw}, ys[4] = {-hh, -hh, hh, hh};
        const int base = static_cast<int>(cmd.vertices.size());
        for (int i = 0; i < 4; ++i)
            cmd.vertices.push_back({{ox + xs[i] * c - ys[i] * s, oy + xs[i] * s + ys[i] * c}, tint, uv[i]});
        for (int i : {0, 1, 2, 2, 3, 0}) cmd.indices.push_back(base + i);
    };
    corners(20, 20, 8, 6, 0.3f);
    // A middling one, filled by SDL's triangles into its own box once.
    corners(380, 60, 30, 20, 0.5f);
    corners(cx, cy, w / 2, h / 2, degrees * 3.14159265f / 180.0f);
    return cmd;
}

}  // namespace

// A large turned picture is resampled into its box instead of filled by SDL's triangles, and a
// middling one is filled by them once into its own box: both must land where SDL's triangles
// put them, and a partial frame (a box redrawn over them) must match a whole one.
TEST(RendererTurnedTest, ALargeTurnedPictureLandsWhereSdlsTrianglesPutItAndPartialFramesMatch) {
    const int size = 420;
    std::vector<std::uint8_t> px(64 * 48 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const std::size_t n = i / 4;
        px[i] = static_cast<std::uint8_t>(n % 64 * 4), px[i + 1] = static_cast<std::uint8_t>(n / 64 * 5);
        px[i + 2] = 120, px[i + 3] = static_cast<std::uint8_t>(n % 7 == 0 ? 90 : 255);
    }
    const TexturePixels pixels{64, 48, px.data(), 1};
    auto lookup = [&](TextureId id, TexturePixels& p) {
        if (id != 5) return false;
        p = pixels;
        return true;
    };
    auto read = [&](HeadlessOutput& out) {
        SDL_Surface* s = out.ReadFrame();
        std::vector<Uint32> copy(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + size * size);
        SDL_FreeSurface(s);
        return copy;
    };
    const Color tint{1, 0.9f, 0.8f, 0.75f};
    const Color clear{0.1f, 0.2f, 0.3f, 1};
    HeadlessOutput partial(size, size), whole(size, size), sdl(size, size);
    for (HeadlessOutput* o : {&partial, &whole}) o->Draw().SetTextureLookup(lookup);
    whole.Draw().SetPartialRedraw(false);
    DrawList list;
    list.commands = {TurnedPicture(210, 200, 300, 220, 17.0f, tint, 5), Quad({300, 340, 60, 40}, {1, 0, 0, 1})};
    partial.Draw().DrawFrame(list, clear);
    list.commands = {TurnedPicture(210, 200, 300, 220, 17.0f, tint, 5), Quad({310, 345, 60, 40}, {1, 0, 0, 1})};
    const std::vector<PixelBox> rects = partial.Draw().DrawFrame(list, clear);
    ASSERT_FALSE(rects.empty());
    EXPECT_FALSE(partial.Draw().LastStats().fullFrame);
    whole.Draw().DrawFrame(list, clear);
    const std::vector<Uint32> got = read(whole);
    EXPECT_EQ(read(partial), got) << "a partial frame matches a whole one";
    for (float degrees : {17.0f, 23.5f}) {
        list.commands = {TurnedPicture(210, 200, 300, 220, degrees, tint, 5)};
        partial.Draw().DrawFrame(list, clear);
        whole.Draw().DrawFrame(list, clear);
        EXPECT_EQ(read(partial), read(whole)) << degrees << " degrees";
        EXPECT_EQ(whole.Draw().LastStats().rasterized, 2) << "only the small picture is left to SDL's triangles";
    }

    // SDL's own triangles, drawn straight onto the same background.
    SDL_Renderer* r = sdl.Draw().Sdl();
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 64, 48);
    SDL_UpdateTexture(tex, nullptr, px.data(), 64 * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 26, 51, 77, 255);
    SDL_RenderClear(r);
    const DrawCommand cmd = TurnedPicture(210, 200, 300, 220, 23.5f, tint, 5);
    std::vector<SDL_Vertex> v;
    for (const UIVertex& u : cmd.vertices) {
        v.push_back(
            {{u.position.x, u.position.y},
             {static_cast<Uint8>(std::lround(u.color.r * 255)), static_cast<Uint8>(std::lround(u.color.g * 255)),
              static_cast<Uint8>(std::lround(u.color.b * 255)), static_cast<Uint8>(std::lround(u.color.a * 255))},
             {u.uv.x, u.uv.y}});
    }
    SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), cmd.indices.data(),
                       static_cast<int>(cmd.indices.size()));
    SDL_RenderFlush(r);
    const std::vector<Uint32> want = read(sdl);
    const std::vector<Uint32> mine = read(whole);
    SDL_DestroyTexture(tex);
    int far = 0, inside = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
        int d = 0;
        for (int k = 0; k < 24; k += 8)
            d = std::max(d, std::abs(int((want[i] >> k) & 255) - int((mine[i] >> k) & 255)));
        far += d > 8;
        inside += want[i] != 0xFF1A334Du;
    }
    ASSERT_GT(inside, 40000);
    // The middling one is SDL's own fill, moved whole pixels: the same up to blend rounding.
    int middling = 0;
    for (int y = 20; y < 100; ++y) {
        for (int x = 340; x < size; ++x) {
            const Uint32 w = want[static_cast<std::size_t>(y * size + x)],
                         m = mine[static_cast<std::size_t>(y * size + x)];
            for (int k = 0; k < 24; k += 8) middling += std::abs(int((w >> k) & 255) - int((m >> k) & 255)) > 2;
        }
    }
    EXPECT_EQ(middling, 0);
    // Edge pixels and a few texels on the other side of a boundary may differ; the picture does not.
    EXPECT_LT(far, inside / 20) << far << " of " << inside << " pixels differ by more than 8";
}

namespace {

DrawCommand TurnedQuad(float cx, float cy, float w, float h, float degrees, Color tint, TextureId tex) {
    DrawCommand cmd;
    cmd.texture = tex;
    const float rad = degrees * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float xs[4] = {-w / 2, w / 2, w / 2, -w / 2}, ys[4] = {-h / 2, -h / 2, h / 2, h / 2};
    for (int i = 0; i < 4; ++i)
        cmd.vertices.push_back({{cx + xs[i] * c - ys[i] * s, cy + xs[i] * s + ys[i] * c}, tint, uv[i]});
    cmd.indices = {0, 1, 2, 2, 3, 0};
    return cmd;
}

}  // namespace

// A large picture that turns makes a new box at each pose; when the turned boxes are full, its
// earlier pose goes, not the boxes of the still pictures around it, even when that pose was drawn
// more lately than they were (a small change over it redrew it alone).
TEST(RendererTurnedTest, ANewPoseOfATurningPictureDropsItsOldPoseBeforeTheStillOnes) {
    const int size = 420;
    std::vector<std::uint8_t> px(64 * 48 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(i % 251), px[i + 1] = 90, px[i + 2] = 200, px[i + 3] = 255;
    }
    const TexturePixels pixels{64, 48, px.data(), 1};
    auto lookup = [&](TextureId id, TexturePixels& p) {
        if (id != 5 && id != 6) return false;
        p = pixels;
        return true;
    };
    HeadlessOutput partial(size, size), whole(size, size);
    for (HeadlessOutput* o : {&partial, &whole}) {
        o->Draw().SetTextureLookup(lookup);
        // Turned boxes get a quarter: one pose of the large picture and the four small ones fit,
        // two poses and the small ones do not.
        o->Draw().SetBakeBudget(3200000);
    }
    whole.Draw().SetPartialRedraw(false);
    const Color tint{1, 1, 1, 0.8f};
    const Color clear{0.1f, 0.2f, 0.3f, 1};
    auto frame = [&](float degrees, float markX) {
        DrawList list;
        list.commands.push_back(TurnedQuad(210, 190, 300, 220, degrees, tint, 5));
        for (int i = 0; i < 4; ++i) list.commands.push_back(TurnedQuad(50 + 105 * i, 390, 60, 40, 30, tint, 6));
        list.commands.push_back(Quad({markX, 150, 20, 20}, {1, 0, 0, 1}));
        return list;
    };
    partial.Draw().DrawFrame(frame(17, 150), clear);
    EXPECT_EQ(partial.Draw().LastStats().bakes, 5);
    // Only the mark moves, over the large picture: its box is drawn again, the small ones are not.
    partial.Draw().DrawFrame(frame(17, 156), clear);
    ASSERT_FALSE(partial.Draw().LastStats().fullFrame);
    partial.Draw().DrawFrame(frame(23.5f, 156), clear);
    whole.Draw().DrawFrame(frame(23.5f, 156), clear);
    auto read = [&](HeadlessOutput& out) {
        SDL_Surface* s = out.ReadFrame();
        std::vector<Uint32> copy(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + size * size);
        SDL_FreeSurface(s);
        return copy;
    };
    EXPECT_EQ(read(partial), read(whole)) << "a partial frame matches a whole one";
    partial.Draw().Invalidate();
    partial.Draw().DrawFrame(frame(23.5f, 156), clear);
    EXPECT_TRUE(partial.Draw().LastStats().fullFrame);
    EXPECT_EQ(partial.Draw().LastStats().bakes, 0) << "the small pictures' boxes are still there";
    EXPECT_EQ(read(partial), read(whole));
}
