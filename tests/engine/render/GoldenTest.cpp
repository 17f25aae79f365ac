// Small UI scenes rendered headless and compared with golden PNGs (software renderer only):
// a line of text, nine-sliced pictures, a clipped scroll list, a thick translucent line and a
// particle burst. LEXIWEAVE_UPDATE_GOLDEN=1 rewrites the goldens.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "GoldenImage.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderOutput.h"
#include "engine/render/TextureStoreLookup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureStore.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayout.h"

using namespace engine;

namespace {

// A polyline of a given width: one quad per segment plus a square over each joint, so the
// triangles overlap at every bend, as the game's selection line does.
class ThickLine : public Graphic {
public:
    std::vector<Vec2> points;
    float width = 10.0f;

protected:
    // Each segment becomes its own quad, pushed out sideways by n and lengthwise by e, both half
    // the width long. With width 10, the segment (0,0) to (10,0) gets corners (-5,5), (15,5),
    // (15,-5) and (-5,-5).
    void PopulateMesh(VertexHelper& vh) override {
        vh.Clear();
        const Color c = GetColor();
        const float h = width * 0.5f;
        // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round on an
        // empty list. Zero or one point draws nothing.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            Vec2 a = points[i], b = points[i + 1];
            Vec2 d = (b - a).Normalized();
            Vec2 n{-d.y * h, d.x * h};
            Vec2 e = d * h;  // extend past both ends so neighbouring segments overlap
            int v0 = vh.AddVert(a - e + n, c);
            int v1 = vh.AddVert(b + e + n, c);
            int v2 = vh.AddVert(b + e - n, c);
            int v3 = vh.AddVert(a - e - n, c);
            // Both triangles share the v0-v2 diagonal and run the same way round.
            vh.AddTriangle(v0, v1, v2);
            vh.AddTriangle(v2, v3, v0);
        }
    }
};

// Fixture for the scenes below. A test first calls Screen, which makes the output and the root
// canvas, then hangs objects under that root with Ui and Fill, and calls Render before it compares
// output_ with a golden. Render uses output_, so it must not run before Screen.
class GoldenTest : public ::testing::Test {
protected:
    GoldenTest() {
        Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        Font::SetResourcesRoot(LEXIWEAVE_RESOURCES_DIR);
        // A fixed seed makes each test start from the same random sequence, so scenes that draw
        // random numbers can match a stored picture.
        Random::Seed(1234);
    }

    // A root canvas (one layout unit per pixel) filling a `w` x `h` screen.
    SceneObject* Screen(int w, int h) {
        output_ = std::make_unique<HeadlessOutput>(w, h);
        output_->Draw().SetTextureLookup(TextureStoreLookup(TextureStore::Instance()));
        // Needs the engine:: prefix, because inside this class plain Screen names the helper
        // itself.
        engine::Screen::SetSize(w, h);
        SceneObject* root = engine_.ActiveScene().CreateObject("Canvas");
        LayoutRect::Ensure(*root);
        root->AddComponent<Canvas>();
        return root;
    }
    SceneObject* Ui(const char* name, SceneObject* parent, Vec2 pos, Vec2 size) {
        SceneObject* o = engine_.ActiveScene().CreateObject(name, parent);
        RectSpec s;
        s.anchoredPosition = pos;
        s.sizeDelta = size;
        LayoutRect::Ensure(*o).SetSpec(s);
        return o;
    }
    Image* Fill(SceneObject* o, Color c) {
        auto* img = o->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }
    // Steps `frames` frames and draws the result over `clear`.
    void Render(int frames = 2, Color clear = Color::White()) {
        // The clock is stepped by a fixed 1/60 s, so the scene's age depends on the frame count
        // and not on how fast the test runs. Only the state after the last step is drawn.
        for (int i = 0; i < frames; ++i) engine_.StepFixed(1.0 / 60.0);
        DrawList list;
        UISystem::BuildDrawList(list);
        // Clearing first lets a test call Render twice; the second picture holds nothing of the
        // first.
        output_->Draw().Clear(clear);
        output_->Draw().Draw(list);
    }

    // The order of these members matters: the engine is built on the clock and the UI system on
    // the engine, and they are destroyed in reverse.
    ManualClock clock_;
    Engine engine_{clock_};
    UISystem ui_{engine_};
    std::unique_ptr<HeadlessOutput> output_;
};

}  // namespace

TEST_F(GoldenTest, TextLine) {
    SceneObject* root = Screen(360, 72);
    // As large as the screen, so the text is blended over this colour and not over Render's white
    // clear.
    Fill(Ui("Back", root, {}, {360, 72}), Color::FromHex(0xF4F1EA));
    auto* label = Ui("Label", root, {0, 0}, {340, 60})->AddComponent<TextLabel>();
    label->SetText("Swipe <color=#E63946>WAVE</color>, find AVA & Ty!");
    label->SetFontSize(24);
    // The label may run past its 340-unit width instead of wrapping, which keeps the text on one
    // line.
    label->SetHorizontalOverflow(HorizontalWrap::Overflow);
    label->SetColor(Color::FromHex(0x2B2D42));
    label->SetAlignment(TextAnchor::MiddleCenter);
    Render();
    EXPECT_TRUE(MatchesGolden(*output_, "text_line"));
}

TEST_F(GoldenTest, NineSlicedPicture) {
    SceneObject* root = Screen(320, 200);
    Fill(Ui("Back", root, {}, {320, 200}), Color::FromHex(0x1E2A44));
    auto whole = Picture::Load("images/showcase/panel");
    // A fatal check, since the next statement dereferences the picture.
    ASSERT_TRUE(whole);
    auto sliced = Picture::WithBorder(*whole, 20, 20, 20, 20);
    struct Box {
        Vec2 pos, size;
        unsigned color;
    };
    // The boxes stretch the one picture in different ways: wide, tall, and nearly nothing but
    // border. In the 44 x 44 box two 20-unit borders take 40, which leaves 4 for the middle.
    for (const Box& b : {Box{{-60, 40}, {180, 90}, 0xF2B134}, Box{{100, -20}, {70, 150}, 0x47AB6C},
                         Box{{-100, -60}, {44, 44}, 0xFFFFFF}, Box{{0, -60}, {120, 48}, 0x3CA2C8}}) {
        auto* img = Ui("Panel", root, b.pos, b.size)->AddComponent<Image>();
        img->SetPicture(sliced);
        img->SetType(ImageType::Sliced);
        img->SetColor(Color::FromHex(b.color));
    }
    Render();
    EXPECT_TRUE(MatchesGolden(*output_, "nine_slice"));
}

TEST_F(GoldenTest, ClippedScrollList) {
    SceneObject* root = Screen(240, 240);
    Fill(Ui("Back", root, {}, {240, 240}), Color::FromHex(0x1E2A44));
    SceneObject* view = Ui("Viewport", root, {0, 0}, {180, 170});
    Fill(view, Color::FromHex(0xF4F1EA));
    view->AddComponent<ClipMask>();
    SceneObject* content = engine_.ActiveScene().CreateObject("Content", view);
    RectSpec cs;
    // Anchored to the viewport's whole top edge with the pivot at the top: a width delta of 0
    // means as wide as the viewport, and the height grows downwards.
    cs.anchorMin = {0, 1};
    cs.anchorMax = {1, 1};
    cs.pivot = {0.5f, 1};
    // Ten rows of 40 make 400 units in a viewport of 170, so 230 units are left to scroll.
    cs.sizeDelta = {0, 10 * 40.0f};
    LayoutRect::Ensure(*content).SetSpec(cs);
    auto* column = content->AddComponent<VerticalLayout>();
    // The column sets the rows' sizes and places; 400 units shared by ten rows gives 40 each.
    column->SetChildControlSize(true, true);
    column->SetChildForceExpand(true, true);
    for (int i = 0; i < 10; ++i) {
        SceneObject* row = Ui("Row", content, {}, {180, 40});
        Fill(row, Color::FromHex(i % 2 ? 0xE9E3D5 : 0xF4F1EA));
        auto* t = Ui("Text", row, {}, {160, 40})->AddComponent<TextLabel>();
        t->SetText("Row " + std::to_string(i + 1));
        t->SetFontSize(22);
        t->SetColor(Color::FromHex(0x2B2D42));
        t->SetAlignment(TextAnchor::MiddleLeft);
    }
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->content = &LayoutRect::Ensure(*content);
    scroll->viewport = &LayoutRect::Ensure(*view);
    // Without inertia the list can't drift on during the frames stepped after the position is set.
    scroll->inertia = false;
    Render();
    // Part-way down, so rows are cut at both edges of the viewport.
    scroll->SetNormalizedPosition({0, 0.45f});
    // 0.45 of the 230 spare units is 103.5, which is no multiple of the 40-unit row height, so the
    // edges fall inside rows.
    Render();
    EXPECT_TRUE(MatchesGolden(*output_, "clipped_scroll_list"));
}

TEST_F(GoldenTest, ThickTranslucentLineDoesNotDarkenItsJoints) {
    SceneObject* root = Screen(240, 160);
    Fill(Ui("Back", root, {}, {240, 160}), Color::FromHex(0xF4F1EA));
    // A dark band across the middle, 40 units high, puts the translucent line over two different
    // backgrounds in one picture.
    auto* stripe = Fill(Ui("Stripe", root, {0, 0}, {240, 40}), Color::FromHex(0x2B2D42));
    stripe->raycastTarget = false;
    auto* line = Ui("Line", root, {}, {240, 160})->AddComponent<ThickLine>();
    line->points = {{-100, -50}, {-40, 50}, {20, -50}, {90, 40}, {60, -60}};
    line->width = 22;
    line->SetColor(Color::FromHex(0xE63946, 0.55f));
    // Lets the overlapping quads blend with the background as one shape. Blended one by one at
    // alpha 0.55, a doubly covered spot would reach 1 - 0.45 * 0.45, about 0.80, and show as a
    // darker joint.
    line->drawIsolated = true;
    Render();
    EXPECT_TRUE(MatchesGolden(*output_, "thick_translucent_line"));
    // Where two segments overlap (the first bend) the colour is the one of a single segment.
    SDL_Surface* frame = output_->ReadFrame();
    ASSERT_NE(frame, nullptr);
    // The pitch is in bytes and a pixel takes four, hence the division before indexing as Uint32.
    auto px = [&](int x, int y) { return static_cast<Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x]; };
    // Pixel (80, 31) lies at the bend (-40, 50): 120 - 40 = 80 across and 80 - 50 = 30 down. Pixel
    // (35, 105) is (-85, -25), on the first segment's centre line and below the stripe, which ends
    // at row 100. Both therefore have the same background, and the exact comparison holds.
    EXPECT_EQ(px(80, 31), px(35, 105));
    EXPECT_NE(px(35, 105), px(5, 5)) << "the line is drawn at all";
    SDL_FreeSurface(frame);
}

TEST_F(GoldenTest, ParticleBurst) {
    SceneObject* root = Screen(240, 240);
    Fill(Ui("Back", root, {}, {240, 240}), Color::FromHex(0x1E2A44));
    auto* fx = Ui("Burst", root, {0, -60}, {10, 10})->AddComponent<ParticleEffect>();
    fx->raycastTarget = false;
    fx->looping = false;
    fx->duration = 1.0f;
    // No steady emission, so the particles come from the single burst of 30 at time 0.
    fx->emissionRate = 0.0f;
    fx->bursts = {{0.0f, 30}};
    fx->startLifetime = {0.8f, 1.2f};
    fx->startSpeed = {120, 260};
    fx->startSize = {8, 16};
    fx->direction = 90;
    fx->spread = 120;
    fx->gravity = {0, -300};
    fx->colorOverLifetime = {{0, Color::FromHex(0xFFD166)}, {1, Color::FromHex(0xE63946)}};
    fx->alphaOverLifetime = Curve({{0, 1}, {0.6f, 1}, {1, 0}});
    // At 0.4 s even the shortest lifetime, 0.8 s, is only half over. All 30 particles are still
    // there, and none has reached the 0.6 point where the fade begins.
    Render(24);  // 0.4 s after the burst
    EXPECT_EQ(fx->ParticleCount(), 30);
    EXPECT_TRUE(MatchesGolden(*output_, "particle_burst"));
}
