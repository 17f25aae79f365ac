#include <gtest/gtest.h>

#include "engine/anim/Motion.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
struct FxScene {
    ManualClock clock;
    Engine eng{clock};
    UISystem ui{eng};
    ParticleEffect* fx = nullptr;
    FxScene() {
        Random::Seed(7);
        Screen::SetSize(1080, 1920);
        SceneObject* canvas = eng.ActiveScene().CreateObject("Canvas");
        LayoutRect::Ensure(*canvas);
        canvas->AddComponent<Canvas>();
        SceneObject* o = eng.ActiveScene().CreateObject("sparks", canvas);
        LayoutRect::Ensure(*o);
        fx = o->AddComponent<ParticleEffect>();
        fx->playOnAwake = false;
    }
    void Step(double dt) { eng.StepFixed(dt); }
};
}  // namespace

TEST(ParticleEffect, CountsFollowRateBurstsAndLifetime) {
    FxScene s;
    s.fx->emissionRate = 10;
    s.fx->bursts = {{0.0f, 5}, {0.5f, 3}};
    s.fx->startLifetime = {1.0f, 1.0f};
    s.fx->duration = 2.0f;
    s.fx->looping = false;
    s.Step(0.1);
    EXPECT_EQ(s.fx->ParticleCount(), 0);  // not playing yet
    s.fx->Play();
    struct Row {
        double t;  // seconds since Play after this step
        int count;
    };
    // 10 a second plus the bursts, each particle living one second.
    const Row rows[] = {{0.1, 5 + 1}, {0.4, 5 + 4}, {0.6, 5 + 3 + 6}, {1.0, 5 + 3 + 10}, {1.1, 3 + 10}, {1.6, 10}};
    double t = 0;
    for (const Row& r : rows) {
        while (t < r.t - 1e-9) {
            s.Step(0.1);
            t += 0.1;
        }
        EXPECT_EQ(s.fx->ParticleCount(), r.count) << "at " << r.t;
    }
    EXPECT_TRUE(s.fx->IsPlaying());
    for (int i = 0; i < 15; ++i) s.Step(0.1);  // the cycle ends at 2 s, the last ones die by 3 s
    EXPECT_EQ(s.fx->ParticleCount(), 0);
    EXPECT_FALSE(s.fx->IsPlaying());
}

TEST(ParticleEffect, StopEndsEmissionAndParticlesMoveAndDrawAsQuads) {
    FxScene s;
    s.fx->emissionRate = 0;
    s.fx->bursts = {{0.0f, 4}};
    s.fx->startSpeed = {100, 100};
    s.fx->direction = 0;  // to the right
    s.fx->gravity = {0, -100};
    s.fx->startLifetime = {5, 5};
    s.fx->startSize = {10, 10};
    s.fx->looping = true;
    s.fx->duration = 1.05f;
    s.fx->Play();
    for (int i = 0; i < 10; ++i) s.Step(0.1);
    EXPECT_EQ(s.fx->ParticleCount(), 4);
    s.Step(0.1);
    EXPECT_EQ(s.fx->ParticleCount(), 8);  // the next cycle's burst
    s.fx->Stop();
    EXPECT_FALSE(s.fx->IsPlaying());
    for (int i = 0; i < 10; ++i) s.Step(0.1);
    EXPECT_EQ(s.fx->ParticleCount(), 8);  // still living out their lives

    DrawList list;
    UISystem::BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].vertices.size(), 8u * 4u);
    // The first four were emitted in the first of 21 steps and have aged 20 of them: 2 s at
    // 100 units a second to the right (the quads are 10 wide), falling under gravity.
    float maxX = -1e9f;
    for (const UIVertex& v : list.commands[0].vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, 540 + 200 + 5, 0.5f);
    // Screen y runs down: the old particles have fallen below the centre.
    float maxScreenY = -1e9f;
    for (const UIVertex& v : list.commands[0].vertices) maxScreenY = std::max(maxScreenY, v.position.y);
    EXPECT_GT(maxScreenY, 960 + 150);  // y after 2 s: about -0.5 * 100 * 2^2 + the step error

    s.fx->Stop(true);
    EXPECT_EQ(s.fx->ParticleCount(), 0);
}

TEST(ParticleEffect, WithReducedMotionACycleRunsOnTimeButShowsNothing) {
    FxScene s;
    s.fx->emissionRate = 10;
    s.fx->bursts = {{0.0f, 20}};
    s.fx->duration = 0.5f;
    s.fx->looping = false;
    {
        ScopedReducedMotion still(true);
        s.fx->Play();
        s.Step(0.1);
        EXPECT_EQ(s.fx->ParticleCount(), 0);
        EXPECT_TRUE(s.fx->IsEmitting());
        for (int i = 0; i < 5; ++i) s.Step(0.1);
        EXPECT_FALSE(s.fx->IsEmitting()) << "the cycle ended when it would have";
    }
    s.fx->Play();
    s.Step(0.1);
    EXPECT_GE(s.fx->ParticleCount(), 20);
}
