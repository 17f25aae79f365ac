// The debug switch draws every collider's outline over the UI. The frame is written as
// physics_debug.png next to the test binary, for a person to look at.

#include <SDL.h>

#include <string>

#include "PhysicsScene.h"
#include "engine/core/Random.h"
#include "engine/render/RenderOutput.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"

using namespace phystest;

namespace {

Image* Fill(SceneObject* o, unsigned rgb) {
    auto* img = o->AddComponent<Image>();
    img->SetColor(Color::FromHex(rgb));
    img->raycastTarget = false;
    return img;
}

Uint32 Pixel(SDL_Surface* frame, int x, int y) {
    return static_cast<Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x] & 0xFFFFFFu;
}

bool Near(Uint32 rgb, unsigned want, int tolerance = 40) {
    auto ch = [](unsigned v, int shift) { return static_cast<int>((v >> shift) & 0xFF); };
    for (int shift : {0, 8, 16}) {
        if (std::abs(ch(rgb, shift) - ch(want, shift)) > tolerance) return false;
    }
    return true;
}

}  // namespace

TEST(PhysicsDebugDraw, TheSwitchOutlinesEveryColliderOnTopOfTheUi) {
    // Half the reference size: the canvas scale is 0.5, so the outlines must follow it.
    PhysicsScene s(540, 960);
    HeadlessOutput output(540, 960);
    Fill(s.Ui("Back", {0, 0}, {1080, 1920}), 0x1E2A44);
    s.Machine();
    for (const char* name : {"Floor", "WallL", "WallR"}) Fill(s.S().Find(name), 0x59627A);
    Random::Seed(2);
    for (int i = 0; i < 10; ++i) {
        const Vec2 at{static_cast<float>(Random::Range(-300, 301)), -200.0f + 90.0f * i};
        SceneObject* p = i % 2 ? s.BoxPrize("Box", at, 90.0f) : s.Ball("Ball", at, 84.0f);
        Fill(p, i % 2 ? 0xF2B134 : 0xE63946);
    }
    // A claw-like kinematic body with a trigger, and a trigger switched off (drawn faintly).
    SceneObject* claw = s.Ui("Claw", {0, 200}, {160, 60});
    claw->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Kinematic);
    claw->AddComponent<BoxCollider2D>();
    SceneObject* inside = s.Ui("Inside", {0, -60}, {120, 60}, claw);
    auto* zone = inside->AddComponent<PolygonCollider2D>();
    zone->points = {{-60, 30}, {60, 30}, {30, -30}, {-30, -30}};
    zone->isTrigger = true;
    SceneObject* off = s.Ui("Off", {0, 400}, {200, 80});
    off->AddComponent<BoxCollider2D>()->SetEnabled(false);

    s.world.SetDebugDraw(true);
    s.Seconds(3.0);
    ASSERT_NE(s.S().Find("PhysicsDebugOverlay"), nullptr);
    DrawList list;
    UISystem::BuildDrawList(list);
    output.Draw().Clear(Color::Black());
    output.Draw().Draw(list);
    const std::string path = std::string(PHYSICS_TEST_OUTPUT_DIR) + "/physics_debug.png";
    std::string error;
    ASSERT_TRUE(output.SavePng(path, &error)) << error;

    SDL_Surface* frame = output.ReadFrame();
    ASSERT_NE(frame, nullptr);
    // The left wall's outer face (x = -440 units) is 220 px left of the centre (270, 480);
    // its middle (y = -420) is 210 px below the centre. Pink for a fixed collider.
    EXPECT_TRUE(Near(Pixel(frame, 50, 690), 0xF06FB0)) << std::hex << Pixel(frame, 50, 690);
    // The claw's top edge (y = 230 units): blue for a kinematic body; the trigger's top edge
    // (y = 170) yellow; the switched-off box's top edge (y = 440) a faint grey over the blue.
    EXPECT_TRUE(Near(Pixel(frame, 270, 480 - 115), 0x4DA3FF)) << std::hex << Pixel(frame, 270, 365);
    EXPECT_TRUE(Near(Pixel(frame, 270, 480 - 85), 0xFFD23F)) << std::hex << Pixel(frame, 270, 395);
    const Uint32 faint = Pixel(frame, 270, 480 - 220);
    EXPECT_FALSE(Near(faint, 0x1E2A44, 20)) << std::hex << faint;
    // Dynamic prizes at rest are drawn grey (asleep) or green.
    int prizeLines = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            const Uint32 px = Pixel(frame, x, y);
            prizeLines += Near(px, 0x9AA0A6, 12) || Near(px, 0x45D66B, 12) ? 1 : 0;
        }
    }
    EXPECT_GT(prizeLines, 10 * 100);
    SDL_FreeSurface(frame);

    s.world.SetDebugDraw(false);
    s.Frames(1);
    EXPECT_EQ(s.S().Find("PhysicsDebugOverlay"), nullptr);
}
