/*
 * Plays UIAnimation frame by frame with fixed time steps, so each expected number can be worked
 * out by hand. A test gets an animation from a creator such as PositionX, or adds the component
 * itself, adjusts its public fields, calls Play, steps the engine and reads the rect, scale or
 * colour back. A pass that does not loop ends by taking the component off the object, so the tests
 * count components or look them up again afterwards. The attention linger is shared beyond the
 * fixture, and the test that changes it sets it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Motion.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Attention.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/UIAnimation.h"

using engine::Color;
using engine::LayoutRect;
using engine::SceneObject;
using Tallowcraft::UIAnimation;

namespace {

class UIAnimationTest : public ::testing::Test {
protected:
    // The members are built in this order and each needs an earlier one: the engine takes the
    // clock, the scene comes from the engine, the object from the scene and the rect from the
    // object.
    engine::ManualClock clock;
    engine::Engine eng{clock};
    engine::Scene& scene = eng.ActiveScene();
    SceneObject* obj = scene.CreateObject("tile");
    LayoutRect& rt = LayoutRect::Ensure(*obj);

    // A quarter second is exact in binary, so frame times add up without rounding and a pass of
    // 1.0 ends on the fourth frame, not the fifth.
    void Step(double dt = 0.25) { eng.StepFixed(dt); }
    float X() const { return rt.AnchoredPosition().x; }
    std::size_t AnimCount() const { return obj->GetComponents<UIAnimation>().size(); }
};

}  // namespace

TEST_F(UIAnimationTest, LinearPassEndsOnTheEndValueThenCallsBackAndRemovesItself) {
    UIAnimation* a = UIAnimation::PositionX(rt, 0, 100, 1.0f);
    int finished = 0;
    a->SetOnAnimationFinished([&](SceneObject& o) {
        EXPECT_EQ(&o, obj);
        ++finished;
    });
    a->Play();
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(X(), 0.0f) << "without startOnFirstFrame nothing is written before the first frame";
    const float expected[] = {25, 50, 75, 100};
    for (float e : expected) {
        Step();
        EXPECT_FLOAT_EQ(X(), e);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AnimCount(), 0u) << "a creator-made animation removes itself when its pass ends";
    Step();
    EXPECT_EQ(finished, 1);
}

TEST_F(UIAnimationTest, ZeroDurationWritesTheEndValueOnTheFirstFrame) {
    UIAnimation* a = UIAnimation::ScaleX(rt, 1, 0.5f, 0.0f);
    a->Play();
    Step(0.01);
    EXPECT_FLOAT_EQ(obj->localScale.x, 0.5f);
    EXPECT_FLOAT_EQ(obj->localScale.y, 1.0f);
    EXPECT_EQ(AnimCount(), 0u) << "the pass ended and the animation removed itself";
}

TEST_F(UIAnimationTest, StylesEaseTheTimeFraction) {
    UIAnimation* a = obj->AddComponent<UIAnimation>();
    a->duration = 2.0f;
    struct Case {
        UIAnimation::Style style;
        float time, t;
    };
    // Time is divided by the duration of 2 and then eased: 1.0 gives 0.5, which EaseIn cubes to
    // 0.125 and EaseOut turns into 1 - 0.125 = 0.875. The last row runs past the end, 5 / 2 = 2.5,
    // and is held at 1.
    const Case cases[] = {
        {UIAnimation::Style::Linear, 1.0f, 0.5f},    {UIAnimation::Style::EaseIn, 1.0f, 0.125f},
        {UIAnimation::Style::EaseOut, 1.0f, 0.875f}, {UIAnimation::Style::EaseIn, 0.0f, 0.0f},
        {UIAnimation::Style::EaseOut, 2.0f, 1.0f},   {UIAnimation::Style::Linear, 5.0f, 1.0f},
    };
    for (const Case& c : cases) {
        a->style = c.style;
        EXPECT_FLOAT_EQ(a->GetLerpT(c.time), c.t) << static_cast<int>(c.style) << " at " << c.time;
    }
    // A custom curve that rises past 1 overshoots a scalar but not a colour.
    a->style = UIAnimation::Style::Custom;
    // Time 1.0 of 2 falls on the middle key, so the fraction is 1.5. The scalar becomes 0 + 10 *
    // 1.5 = 15, while the colour channels stop at 1.
    a->animationCurve = engine::Curve().AddKey(0, 0).AddKey(0.5f, 1.5f).AddKey(1, 1);
    a->fromValue = 0;
    a->toValue = 10;
    const float t = a->GetLerpT(1.0f);
    EXPECT_FLOAT_EQ(t, 1.5f);
    EXPECT_FLOAT_EQ(a->GetValue(t), 15.0f);
    a->fromColor = Color{0, 0, 0, 0};
    a->toColor = Color{1, 1, 1, 1};
    EXPECT_EQ(a->GetColorValue(t), (Color{1, 1, 1, 1}));
}

TEST_F(UIAnimationTest, StartDelayShowsTheStartAtOnceAndIsNotCancelledByStop) {
    rt.SetAnchoredPosition({40, 7});
    UIAnimation* a = UIAnimation::PositionX(rt, 0, 100, 0.5f);
    a->startDelay = 0.5f;
    a->startOnFirstFrame = true;
    a->Play();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FALSE(a->IsPlaying());
    // Stop comes during the wait and leaves the delay running, so the pass still begins two frames
    // later.
    a->Stop();
    Step();
    EXPECT_FALSE(a->IsPlaying());
    Step();  // the delay runs out in this frame
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // The frame that used up the delay added nothing to the pass, so this is its first 0.25 of 0.5
    // seconds: half of 100.
    Step();
    EXPECT_FLOAT_EQ(X(), 50.0f);
    EXPECT_FLOAT_EQ(rt.AnchoredPosition().y, 7.0f) << "the other coordinate is kept";
}

TEST_F(UIAnimationTest, ReverseLoopStartsFromTheCurrentValueThenSwingsBetweenTheStoredEnds) {
    rt.SetAnchoredPosition({20, 0});
    UIAnimation* a = UIAnimation::PositionX(rt, 60, 0.5f);
    a->loopType = UIAnimation::LoopType::Reverse;
    a->Play();
    // The creator without a start value takes the 20 the rect stands at. A frame is half a pass,
    // so each one moves 20: up to 60, back to the stored 20 and up again. Rereading the current
    // value at each turn would lose the 20.
    const float expected[] = {40, 60, 40, 20, 40, 60};
    for (float e : expected) {
        Step();
        EXPECT_FLOAT_EQ(X(), e);
    }
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(AnimCount(), 1u) << "a looping animation never removes itself";
}

// A loop is a decoration: with nobody at the game it holds still, and then swings on from there.
TEST_F(UIAnimationTest, ALoopRestsWhileThePlayerIsAwayAndGoesOnFromWhereItStood) {
    engine::Attention::SetLinger(1.0);
    UIAnimation* loop = UIAnimation::PositionX(rt, 0, 100, 1.0f);
    loop->loopType = UIAnimation::LoopType::Reverse;
    loop->Play();
    // Lasts 3 seconds, longer than the frames stepped here, so the component still exists when
    // Resting is read.
    UIAnimation* once = UIAnimation::ScaleX(LayoutRect::Ensure(*scene.CreateObject("other")), 0, 1, 3.0f);
    once->Play();
    // The loop goes 25, 50, 75 and then rests once the one-second linger is used up, so the fourth
    // and fifth frames leave it at 75 on its way up. Had it moved on them, it would be at 75 on
    // its way down, and the frame after Noticed would give 50, not 100.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(loop->Resting());
    const float held = X();
    EXPECT_FLOAT_EQ(held, 75.0f);
    Step();
    Step();
    EXPECT_FLOAT_EQ(X(), held);
    EXPECT_FALSE(once->Resting()) << "an animation that ends by itself plays on";
    engine::Attention::Noticed();
    Step();
    EXPECT_FALSE(loop->Resting());
    EXPECT_FLOAT_EQ(X(), 100.0f);
    engine::Attention::SetLinger(engine::Attention::kDefaultLingerSeconds);
}

TEST_F(UIAnimationTest, RepeatLoopRereadsTheCurrentValueSoLaterPassesHoldStill) {
    rt.SetAnchoredPosition({0, 0});
    UIAnimation* a = UIAnimation::PositionX(rt, 100, 0.5f);
    a->loopType = UIAnimation::LoopType::Repeat;
    a->Play();
    // The start is read from the rect at each pass: 0 to 100 the first time, then 100 to 100,
    // which looks like standing still.
    Step();
    Step();
    EXPECT_FLOAT_EQ(X(), 100.0f);
    Step();
    EXPECT_FLOAT_EQ(X(), 100.0f);

    // With a fixed start the pass replays, and the delay comes before every pass.
    UIAnimation* b = UIAnimation::ScaleY(rt, 0, 1, 0.5f);
    b->loopType = UIAnimation::LoopType::Repeat;
    b->startDelay = 0.25f;
    b->Play();
    // The five frames are delay, 0.5, 1, delay, 0.5. The end of a pass and the return to waiting
    // fall in the same frame, so IsPlaying is already false while the scale shows 1.
    Step();  // delay
    Step();
    EXPECT_FLOAT_EQ(obj->localScale.y, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(obj->localScale.y, 1.0f);
    EXPECT_FALSE(b->IsPlaying()) << "waiting out the delay of the next pass";
    Step();
    Step();
    EXPECT_FLOAT_EQ(obj->localScale.y, 0.5f);
}

TEST_F(UIAnimationTest, CreatorsRetargetTheLiveAnimationKeepingItsCallback) {
    int calls = 0;
    UIAnimation* a = UIAnimation::PositionX(rt, 0, 100, 1.0f);
    a->SetOnAnimationFinished([&](SceneObject&) { ++calls; });
    a->Play();
    Step();
    // Comes at x = 25, a quarter into the first pass. The same component now runs from 25 to 10 in
    // half a second, and the callback set for the first target fires once, at the end of the
    // second.
    UIAnimation* b = UIAnimation::PositionX(rt, 10, 0.5f);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b->useCurrentFrom);
    EXPECT_NE(UIAnimation::PositionY(rt, 10, 0.5f), a) << "another property gets its own component";
    b->Play();
    Step();
    Step();
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(calls, 1);

    // The finished one is flagged: GetAnimation still sees it this frame, creators do not.
    UIAnimation* c = UIAnimation::PositionX(rt, 0, 1, 1.0f);
    c->duration = 0.0f;
    c->Play();
    int seen = 0;
    c->SetOnAnimationFinished([&](SceneObject& o) {
        EXPECT_EQ(UIAnimation::GetAnimation(o, UIAnimation::Type::PositionX), c);
        // A creator called from the callback must not hand out the component that is about to be
        // removed, or the new animation would vanish with it.
        EXPECT_NE(UIAnimation::PositionX(*LayoutRect::Of(o), 5, 1.0f), c);
        ++seen;
    });
    Step();
    EXPECT_EQ(seen, 1);
}

TEST_F(UIAnimationTest, AlphaAddsANonBlockingGroupAndRemovesItWithTheAnimation) {
    UIAnimation* a = UIAnimation::Alpha(*obj, 1, 0, 0.5f);
    a->Play();
    auto* group = obj->GetComponent<engine::GroupAlpha>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->blocksInput);
    Step();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    // The fade ends in the first of these two frames, and after the second the group is gone too.
    // It is looked up afresh because the pointer taken above may no longer be valid.
    Step();
    Step();
    EXPECT_EQ(obj->GetComponent<engine::GroupAlpha>(), nullptr);
}

TEST_F(UIAnimationTest, ColourAnimationAndSizeFromTheCurrentValue) {
    auto* img = obj->AddComponent<engine::Image>();
    img->SetColor(Color{1, 0, 0, 1});
    UIAnimation* a = UIAnimation::Color(*img, Color{1, 0, 0, 0}, 0.5f);
    a->Play();
    Step();
    EXPECT_FLOAT_EQ(img->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(img->GetColor().r, 1.0f);

    rt.SetSizeDelta({80, 40});
    UIAnimation* h = UIAnimation::Height(rt, 60, 0.5f);
    h->Play();
    Step();
    EXPECT_FLOAT_EQ(rt.SizeDelta().y, 50.0f);
    EXPECT_FLOAT_EQ(rt.SizeDelta().x, 80.0f);
}

TEST_F(UIAnimationTest, MissingTargetLogsAnErrorAndStaysIdle) {
    engine::ScopedLogCapture log;
    SceneObject* bare = scene.CreateObject("bare");
    auto* a = bare->AddComponent<UIAnimation>();
    a->type = UIAnimation::Type::Color;
    a->duration = 1;
    a->Play();
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(log->ContainsSubstring("[UIAnimation] Cannot play Color animation on"));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

TEST_F(UIAnimationTest, PlayAllByIdAndDestroyAll) {
    auto* a = obj->AddComponent<UIAnimation>();
    a->id = "pop";
    a->type = UIAnimation::Type::ScaleX;
    a->fromValue = 0;
    a->toValue = 2;
    a->duration = 1;
    auto* b = obj->AddComponent<UIAnimation>();
    b->id = "Pop";
    EXPECT_EQ(UIAnimation::GetAnimationsById(*obj, "pop").size(), 1u);
    UIAnimation::PlayAllById(*obj, "pop");
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    UIAnimation::StopAllById(*obj, "pop");
    EXPECT_FALSE(a->IsPlaying());
    UIAnimation::DestroyAllAnimations(*obj);
    Step();
    EXPECT_EQ(AnimCount(), 0u);
}

TEST_F(UIAnimationTest, WithReducedMotionAMoveLandsAtOnceAndStillEndsOnTimeWhileFadesPlay) {
    engine::ScopedReducedMotion still(true);
    UIAnimation* a = UIAnimation::PositionX(rt, 0, 100, 1.0f);
    a->startOnFirstFrame = true;
    int finished = 0;
    a->SetOnAnimationFinished([&](SceneObject&) { ++finished; });
    a->Play();
    EXPECT_FLOAT_EQ(X(), 100.0f);
    // The value is already at its end, but the pass keeps its time: no callback after 0.5 seconds,
    // one after the full second. Code that waits for the callback keeps its timing.
    Step(0.25);
    Step(0.25);
    EXPECT_FLOAT_EQ(X(), 100.0f);
    EXPECT_EQ(finished, 0);
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(finished, 1) << "the end comes when it would have";

    // A breathing loop is left alone; a fade fades.
    rt.SetAnchoredPosition({0, 0});
    UIAnimation* loop = UIAnimation::ScaleX(rt, 1.0f, 1.2f, 0.5f);
    loop->loopType = UIAnimation::LoopType::Reverse;
    loop->Play();
    UIAnimation* fade = UIAnimation::Alpha(*obj, 1.0f, 0.0f, 1.0f);
    fade->Play();
    // After three frames a loop in motion would stand at 1.1 (1.1, 1.2, 1.1), so the 1.0 below
    // shows that it was held. The fade is three quarters done, which leaves 0.25.
    Step(0.25);
    Step(0.25);
    Step(0.25);
    EXPECT_FLOAT_EQ(obj->localScale.x, 1.0f);
    EXPECT_NEAR(obj->GetComponent<engine::GroupAlpha>()->alpha, 0.25f, 0.01f);
}
