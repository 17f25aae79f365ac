// Endless decorations hold still once the player has left the game alone for the linger time,
// and go on from the same place when the player is back; everything that ends by itself keeps
// playing meanwhile.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Attention.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Holds two decorations without an end, the looping spin and the sparkles, beside two things that
// finish, the slide and the burst, so one run can compare what rests with what goes on. The spin
// and the sparkles start by themselves; no test plays them.
struct RestScene {
    ManualClock clock;
    Engine eng{clock};
    UISystem ui{eng};
    SceneObject* spinner = nullptr;
    SceneObject* fader = nullptr;
    Animator* spin = nullptr;
    Animator* fade = nullptr;
    ParticleEffect* sparkles = nullptr;
    ParticleEffect* burst = nullptr;

    RestScene() {
        Random::Seed(3);
        Screen::SetSize(400, 400);
        // A short linger of 2 s, or 20 steps of 0.1 s, keeps the runs small.
        Attention::SetLinger(2.0);
        SceneObject* canvas = eng.ActiveScene().CreateObject("Canvas");
        LayoutRect::Ensure(*canvas);
        canvas->AddComponent<Canvas>();
        spinner = Child(canvas, "spinner");
        spin = spinner->AddComponent<Animator>();
        // A full turn in 4 s is 90 degrees a second, so each step of 0.1 s adds -9 degrees.
        spin->AddState("Spin", AnimationClip("Spin")
                                   .Key("", AnimProperty::Rotation, 0, 0)
                                   .Key("", AnimProperty::Rotation, 4, -360)
                                   .Loop());
        fader = Child(canvas, "fader");
        fade = fader->AddComponent<Animator>();
        fade->AddState(
            "Slide",
            AnimationClip("Slide").Key("", AnimProperty::Rotation, 0, 0).Key("", AnimProperty::Rotation, 10, 100));
        sparkles = Child(canvas, "sparkles")->AddComponent<ParticleEffect>();
        sparkles->emissionRate = 20;
        // Particles outlive the whole run, so a change in the count means emission and not expiry.
        sparkles->startLifetime = {30, 30};
        burst = Child(canvas, "burst")->AddComponent<ParticleEffect>();
        burst->looping = false;
        burst->duration = 10;
        burst->emissionRate = 0;
        // Five particles at the start and a cycle of 10 s: the burst is still playing, with the
        // same count, when the first test checks it at about 5 s.
        burst->bursts = {{0.0f, 5}};
        burst->startLifetime = {20, 20};
    }
    // The linger is a static setting that would otherwise carry over into the tests that follow.
    ~RestScene() { Attention::SetLinger(Attention::kDefaultLingerSeconds); }
    SceneObject* Child(SceneObject* parent, const char* name) {
        SceneObject* o = eng.ActiveScene().CreateObject(name, parent);
        LayoutRect::Ensure(*o);
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) eng.StepFixed(0.1);
    }
    // The event is only queued here; a following step has to run before its effect can be checked.
    void Press(bool down) {
        PointerEvent e;
        e.type = down ? PointerEventType::Down : PointerEventType::Up;
        e.screenPos = {200, 200};
        InputRouter::Instance().QueuePointer(e);
    }
    int Sparkles() const { return sparkles->ParticleCount(); }
};

}  // namespace

TEST(Rest, EndlessDecorationsHoldStillWithoutInputAndGoOnFromThereOnInput) {
    RestScene s;
    s.Steps(1);
    s.fade->Play("Slide");
    s.Steps(14);  // 1.5 s of the run: everything moves
    EXPECT_TRUE(Attention::Decorating());
    const float spun = s.spinner->localRotation;
    // After 1.5 s at 90 degrees a second the angle is about -135.
    EXPECT_LT(spun, -100.0f);
    EXPECT_GT(s.Sparkles(), 20);

    // The run is now at 2.1 s. With no input so far, the linger counts from the start of the
    // engine.
    s.Steps(6);  // past the linger time
    EXPECT_FALSE(Attention::Decorating());
    EXPECT_TRUE(s.spin->Resting());
    EXPECT_TRUE(s.sparkles->Resting());
    const float heldAt = s.spinner->localRotation;
    const int heldCount = s.Sparkles();
    const float slideBefore = s.fader->localRotation;
    const int burstCount = s.burst->ParticleCount();
    s.Steps(30);
    EXPECT_EQ(s.spinner->localRotation, heldAt) << "the loop holds its pose";
    EXPECT_EQ(s.Sparkles(), heldCount) << "nothing is emitted, nothing dies";
    // The slide moves 10 degrees a second, so 30 steps add about 30.
    EXPECT_GT(s.fader->localRotation, slideBefore + 20) << "an animation that ends by itself goes on";
    EXPECT_FALSE(s.fade->Resting());
    EXPECT_FALSE(s.burst->Resting()) << "a one-shot effect is no decoration";
    EXPECT_EQ(s.burst->ParticleCount(), burstCount);
    EXPECT_TRUE(s.burst->IsPlaying());

    // A press: the loop goes on from where it stood, not from where the clock would have put it.
    s.Press(true);
    s.Steps(1);
    EXPECT_TRUE(Attention::Decorating());
    // Exactly one step of movement, -9 degrees, although the loop stood still for 3 s.
    EXPECT_NEAR(s.spinner->localRotation, heldAt - 9.0f, 1e-3f);
    EXPECT_GT(s.Sparkles(), heldCount);
    // A finger held down keeps them going however long it stays still.
    s.Steps(40);
    EXPECT_TRUE(Attention::Decorating());
    EXPECT_FALSE(s.spin->Resting());
    s.Press(false);
    // These 19 steps end 1.9 s after the release, just inside the linger, and two more cross it.
    s.Steps(19);
    EXPECT_TRUE(Attention::Decorating()) << "the linger counts from the release";
    s.Steps(2);
    EXPECT_FALSE(Attention::Decorating());
}

TEST(Rest, AnotherEngineCountsFromItsOwnStartAndAStoppedEffectsLastParticlesRestToo) {
    {
        // Its block ends before the second scene is built, so the two engines do not overlap.
        RestScene first;
        first.Steps(100);
        first.Press(true);
        first.Press(false);
        first.Steps(1);
    }
    RestScene s;  // an input noted at 10 s of another engine does not keep this one awake
    s.Steps(21);
    EXPECT_FALSE(Attention::Decorating());
    s.Press(true);
    s.Press(false);
    s.Steps(1);
    // Stop without an argument ends emission but leaves the living particles in place.
    s.sparkles->Stop();
    const int left = s.Sparkles();
    ASSERT_GT(left, 0);
    EXPECT_FALSE(s.sparkles->IsPlaying());
    s.Steps(25);
    EXPECT_TRUE(s.sparkles->Resting()) << "still a decoration while its last particles live";
    EXPECT_EQ(s.Sparkles(), left);
}
