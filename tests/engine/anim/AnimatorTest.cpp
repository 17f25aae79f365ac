/*
 * Checks easing functions, curves and the Animator by stepping an engine by hand and reading back
 * what the clips left on scene objects. A fixture wires a manual clock, an engine and one object
 * with an Animator. The animator tests then add states built from keyed clips, play one or let the
 * default start, and step the frame time. Expected rotations, alphas, positions and colours follow
 * from the sum of the steps since the state began. Events are observed through a receiver
 * component on the animated object or through callbacks given with the clip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Motion.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Members initialise in declaration order, which matters here: the engine takes the clock, and the
// UI system and the object both need the engine. The scene owns obj and anim, so the raw pointers
// last only as long as eng.
struct AnimScene {
    ManualClock clock;
    Engine eng{clock};
    UISystem ui{eng};
    SceneObject* obj = eng.ActiveScene().CreateObject("popup");
    Animator* anim = nullptr;
    AnimScene() {
        // The rect comes before the Animator because clips may move this object by PositionY, and
        // the reduced-motion test reads that position back through the LayoutRect.
        LayoutRect::Ensure(*obj);
        anim = obj->AddComponent<Animator>();
    }
    void Step(double dt = 0.1) { eng.StepFixed(dt); }
};

// Keeps each received name in order of arrival, so comparing the whole vector catches a missing,
// repeated or misplaced event at once.
class Receiver : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> names;
    void OnAnimationEvent(const std::string& name) override { names.push_back(name); }
};

}  // namespace

TEST(Easing, EndpointsAndCubicMidpoints) {
    for (Ease e :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
          Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::OutBounce}) {
        // The back and bounce eases leave the straight path in between, so the two ends are what
        // the whole list has in common. The tolerance absorbs float rounding in the curved
        // formulas.
        EXPECT_NEAR(ApplyEase(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(ApplyEase(e, 1.0f), 1.0f, 1e-5f);
    }
    // Half cubed is 0.125, and the out version mirrors it: 1 - 0.125 = 0.875.
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::OutCubic, 0.5f), 0.875f);
    // The UI's named styles are three of those eases, bit for bit.
    for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.93f, 1.0f}) {
        EXPECT_EQ(ApplyEase(EaseStyle::Linear, t), t);
        EXPECT_EQ(ApplyEase(EaseStyle::EaseIn, t), ApplyEase(Ease::InCubic, t));
        EXPECT_EQ(ApplyEase(EaseStyle::EaseOut, t), ApplyEase(Ease::OutCubic, t));
    }
    const Curve c = Curve::EaseInOut();
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
    // Times outside the keys clamp to the end values instead of extrapolating.
    EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 1.0f);
    EXPECT_LT(c.Evaluate(0.25f), 0.25f);  // flat start
    // Two keys, (0, 0) and (2, 4), give a slope of 2 once linear, so time 0.5 reads 1.0.
    Curve lin = Curve({{0, 0}, {2, 4}});
    lin.MakeLinear();
    EXPECT_FLOAT_EQ(lin.Evaluate(0.5f), 1.0f);
}

TEST(Animator, PlaysKeyedTracksOnChildrenFrameByFrame) {
    AnimScene s;
    SceneObject* title = s.eng.ActiveScene().CreateObject("Title", s.obj);
    LayoutRect::Ensure(*title);
    auto* img = title->AddComponent<Image>();
    // An empty path keys the animator's own object, and "Title" keys the child of that name. An
    // ease given on a key shapes the stretch from that key to the following one.
    s.anim->AddState("Show", AnimationClip("show")
                                 .Key("", AnimProperty::Alpha, 0.0f, 0.0f)
                                 .Key("", AnimProperty::Alpha, 0.4f, 1.0f)
                                 .Key("Title", AnimProperty::PositionY, 0.0f, -100.0f, Ease::OutCubic)
                                 .Key("Title", AnimProperty::PositionY, 0.4f, 0.0f)
                                 .KeyColor("Title", 0.0f, Color{1, 0, 0, 1})
                                 .KeyColor("Title", 0.4f, Color{0, 0, 1, 1})
                                 .KeyActive("Title", 0.0f, true)
                                 .KeyActive("Title", 0.3f, false));
    ASSERT_TRUE(s.anim->Play("Show"));
    EXPECT_EQ(s.anim->CurrentStateName(), "Show");
    s.Step(0.1);
    // Neither the fixture nor this test adds a GroupAlpha, so it is looked up after the first
    // step, once the alpha track has had to write to one.
    auto* group = s.obj->GetComponent<GroupAlpha>();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->alpha, 0.25f, 1e-5f);
    // At 0.1 s of 0.4 s the fraction is 0.25. OutCubic is 1 - (1 - t)^3, here 1 - 0.75^3 = 0.578,
    // so y is about -42.2.
    const float u = 1 - 0.25f;
    EXPECT_NEAR(LayoutRect::Of(*title)->AnchoredPosition().y, -100.0f + 100.0f * (1 - u * u * u), 1e-3f);
    EXPECT_NEAR(img->GetColor().r, 0.75f, 1e-5f);
    EXPECT_TRUE(title->ActiveSelf());
    // The total of 0.3 s lands on the key that switches the child off. An active key is a plain
    // switch, so the child was still on at 0.1 s.
    s.Step(0.2);
    EXPECT_FALSE(title->ActiveSelf());
    s.Step(0.2);  // past the end: the last frame holds
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(s.anim->IsFinished());
    EXPECT_FLOAT_EQ(s.anim->NormalizedTime(), 1.0f);
}

TEST(Animator, EventsFireOnTheFrameThatReachesThemAndStatesChain) {
    AnimScene s;
    auto* rx = s.obj->AddComponent<Receiver>();
    std::vector<std::string> calls;
    // This state has one key and no alpha track, which the last check of the test relies on.
    s.anim->AddState("Idle", AnimationClip("idle").Key("", AnimProperty::Scale, 0, 1));
    // An event with its own callback goes to that callback and not to the receiver: "Halfway" does
    // not turn up in rx->names. The last argument names the state that follows when this clip
    // ends.
    s.anim->AddState("LevelCompleteFade",
                     AnimationClip("fade")
                         .Key("", AnimProperty::Alpha, 0.0f, 1.0f)
                         .Key("", AnimProperty::Alpha, 0.5f, 0.0f)
                         .Event(0.0f, "Started")
                         .Event(0.25f, "Halfway", [&](Animator& a) { calls.push_back("half@" + a.CurrentStateName()); })
                         .Event(0.5f, "AfterPlayNextClicked"),
                     "Idle");
    s.anim->Play("LevelCompleteFade");
    s.Step(0.2);
    // The event at time 0 is delivered by the first step and is not skipped for lying at the very
    // start.
    EXPECT_EQ(rx->names, (std::vector<std::string>{"Started"}));
    EXPECT_TRUE(calls.empty());
    s.Step(0.1);  // 0.3: passes 0.25
    EXPECT_EQ(calls, (std::vector<std::string>{"half@LevelCompleteFade"}));
    s.Step(0.1);  // 0.4: nothing new
    EXPECT_EQ(rx->names.size(), 1u);
    s.Step(0.1);  // 0.5: the end event, then the next state
    EXPECT_EQ(rx->names, (std::vector<std::string>{"Started", "AfterPlayNextClicked"}));
    EXPECT_EQ(s.anim->CurrentStateName(), "Idle");
    // Idle keys no alpha, so the 0 the fade ended on stays in place after the change of state.
    EXPECT_FLOAT_EQ(s.obj->GetComponent<GroupAlpha>()->alpha, 0.0f);
}

TEST(Animator, LoopingFiresEachCycleAndSpeedZeroHalts) {
    AnimScene s;
    int beats = 0;
    s.anim->AddState("Pulse", AnimationClip("pulse")
                                  .Key("", AnimProperty::Rotation, 0.0f, 0.0f)
                                  .Key("", AnimProperty::Rotation, 1.0f, 90.0f)
                                  .Event(0.5f, "beat", [&](Animator&) { ++beats; })
                                  .Loop());
    s.anim->Play("Pulse");
    for (int i = 0; i < 25; ++i) s.Step(0.1);  // 2.5 cycles
    // Beats fall at 0.5, 1.5 and 2.5 s, and the last of the 25 steps reaches the third.
    EXPECT_EQ(beats, 3);
    EXPECT_NEAR(s.obj->localRotation, 45.0f, 1e-3f);
    EXPECT_TRUE(s.anim->IsPlaying());
    s.anim->speed = 0.0f;
    // Zero speed counts as not playing at once, without waiting for a step.
    EXPECT_FALSE(s.anim->IsPlaying());
    for (int i = 0; i < 10; ++i) s.Step(0.1);
    EXPECT_EQ(beats, 3);
    EXPECT_NEAR(s.obj->localRotation, 45.0f, 1e-3f);
    s.anim->speed = 1.0f;
    s.Step(0.1);
    // One step takes the clip from 2.5 to 2.6 s, and 0.6 of 90 is 54. The ten halted steps added
    // nothing.
    EXPECT_NEAR(s.obj->localRotation, 54.0f, 1e-3f);
}

// A slow endless turn shows a pose per interval, each exactly the clip's pose at that time, and
// leaves its object alone in between; a clip that ends plays every frame as before.
TEST(Animator, APoseIntervalStepsALoopingClipToWholeIntervalsAndLeavesOneShotClipsSmooth) {
    AnimScene s;
    s.anim->poseInterval = 0.1f;
    // The turn runs at -6 degrees a second, so neighbouring poses 0.1 s apart differ by 0.6
    // degrees.
    s.anim->AddState("Spin", AnimationClip("spin")
                                 .Key("", AnimProperty::Rotation, 0.0f, 0.0f)
                                 .Key("", AnimProperty::Rotation, 60.0f, -360.0f)
                                 .Loop());
    s.anim->Play("Spin");
    const double frame = 1.0 / 60.0;
    s.Step(frame);
    EXPECT_FLOAT_EQ(s.obj->localRotation, 0.0f);
    // Between poses the object is not written to: a value set from outside stays.
    s.obj->localRotation = 7.0f;
    // Five frames make about 0.083 s, still inside the first interval, so no new pose is due.
    for (int i = 0; i < 4; ++i) s.Step(frame);
    EXPECT_FLOAT_EQ(s.obj->localRotation, 7.0f);
    // Six frames of 1/60 s add up to a hair under 0.1 s: that pose is the 0.1 s one.
    s.Step(frame);
    EXPECT_NEAR(s.obj->localRotation, -0.6f, 1e-4f);
    // With the six before, 90 frames make 1.5 s: pose 15, or 15 * -0.6 = -9. One more frame stays
    // on that pose, where a smooth turn would show -9.1.
    for (int i = 0; i < 6 * 14; ++i) s.Step(frame);  // 1.5 s in all
    EXPECT_NEAR(s.obj->localRotation, -9.0f, 1e-3f);
    s.Step(frame);
    EXPECT_NEAR(s.obj->localRotation, -9.0f, 1e-3f);
    // Playing again starts from the first pose, even at the time last posed.
    s.anim->Play("Spin");
    s.Step(frame);
    EXPECT_FLOAT_EQ(s.obj->localRotation, 0.0f);

    AnimScene once;
    once.anim->poseInterval = 0.1f;
    once.anim->AddState(
        "Turn",
        AnimationClip("turn").Key("", AnimProperty::Rotation, 0.0f, 0.0f).Key("", AnimProperty::Rotation, 1.0f, 60.0f));
    once.anim->Play("Turn");
    // Two frames are 1/30 s at 60 degrees a second, so 2 degrees. Had the interval applied to this
    // clip, the object would still stand at 0.
    once.Step(frame);
    once.Step(frame);
    EXPECT_NEAR(once.obj->localRotation, 2.0f, 1e-3f);
}

TEST(Animator, UnknownStateWarnsAndChangesNothingAndTheDefaultStatePlaysFirst) {
    AnimScene s;
    ScopedLogCapture logs;
    // Each clip holds a single constant scale, 2 or 3, so the scale on the object tells which
    // state posed it.
    s.anim->AddState("Idle", AnimationClip("idle").Key("", AnimProperty::ScaleX, 0, 2));
    s.anim->AddState("Other", AnimationClip("other").Key("", AnimProperty::ScaleX, 0, 3));
    s.anim->SetDefaultState("Idle");
    // Nothing has been played yet; the step itself starts the default state and applies its pose.
    s.Step();
    EXPECT_EQ(s.anim->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(s.obj->localScale.x, 2.0f);
    EXPECT_FALSE(s.anim->Play("DimOn"));
    EXPECT_EQ(s.anim->CurrentStateName(), "Idle");
    // The warning carries the name of the object the fixture created, which is how a bad state
    // name is traced to its animator.
    EXPECT_TRUE(logs->ContainsSubstring("popup"));

    // A state's entry hook sees the animator (a behaviour that picks a random variant).
    s.anim->controller->Find("Other")->onEnter = [](Animator& a) { a.SetInteger("FlairAnimID", 4); };
    // The hook runs inside Play, so the integer can be read without a step in between.
    s.anim->Play("Other");
    EXPECT_EQ(s.anim->GetInteger("FlairAnimID"), 4);
}

// Reduced motion keeps a clip's timing, fades and events, and drops its movement.
TEST(Animator, WithReducedMotionMovesLandAtTheirLastKeyWhileFadesAndEventsKeepTheirTimes) {
    ScopedReducedMotion still(true);
    AnimScene s;
    int ended = 0;
    s.anim->AddState("In", AnimationClip("in")
                               .Key("", AnimProperty::Alpha, 0.0f, 0.0f)
                               .Key("", AnimProperty::Alpha, 0.4f, 1.0f)
                               .Key("", AnimProperty::PositionY, 0.0f, -60.0f, Ease::OutBack)
                               .Key("", AnimProperty::PositionY, 0.4f, 20.0f)
                               .Key("", AnimProperty::Scale, 0.0f, 0.4f)
                               .Key("", AnimProperty::Scale, 0.2f, 1.3f)
                               .Key("", AnimProperty::Scale, 0.4f, 1.0f)
                               .Event(0.4f, "End", [&](Animator&) { ++ended; }));
    s.anim->Play("In");
    s.Step(0.2);
    // At 0.2 s both movements already show their last key: y is 20, and the scale is 1.0 although
    // a key of 1.3 sits at exactly this time. Alpha is half way, as without the setting.
    EXPECT_FLOAT_EQ(LayoutRect::Of(*s.obj)->AnchoredPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(s.obj->localScale.x, 1.0f);
    EXPECT_NEAR(s.obj->GetComponent<GroupAlpha>()->alpha, 0.5f, 0.01f);
    EXPECT_EQ(ended, 0);
    // This brings the clip to 0.45 s, past the event and the last alpha key at 0.4 s.
    s.Step(0.25);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(s.obj->GetComponent<GroupAlpha>()->alpha, 1.0f);
}
