/*
 * Checks the Tween component, which moves one property of a scene object from a start to an end
 * value over a duration in milliseconds. The creator functions attach a tween or reuse the live
 * one of the same type; its first frame starts the pass, later frames write the eased value, and
 * the end calls back and then loops or removes the tween. Lookups stop reporting a finished or
 * removed tween at once, while the component itself goes a frame later. Since the first frame
 * moves nothing, a pass of 1000 ms takes five frames of 250 ms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/OutOfPlaneRotation.h"
#include "framework/ui/Tween.h"

using engine::Color;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vec3;
using Lexiweave::Tween;
using Style = Tween::TweenStyle;
using Loop = Tween::LoopType;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // Declared before the engine, which is built on this clock and is destroyed before it.
    engine::ManualClock clock;
    engine::Engine eng{clock};
    engine::Scene& scene = eng.ActiveScene();
    SceneObject* obj = scene.CreateObject("thing");

    // Frames a quarter of a second apart (250 ms of wall clock).
    void Step(double seconds = 0.25) { eng.StepFixed(seconds); }
    // Counts the components themselves, including ended ones that GetTween no longer reports.
    std::size_t TweenCount() const { return obj->GetComponents<Tween>().size(); }
};

}  // namespace

TEST_F(TweenTest, AResetLoopCallsBackAfterEveryPassAndNeverRemovesItself) {
    Tween* t = Tween::PositionX(*obj, Style::Linear, 0, 100, 1000, true, Loop::Reset);
    int passes = 0;
    t->SetFinishCallback([&](SceneObject& o) {
        EXPECT_EQ(&o, obj);
        ++passes;
    });
    Step();  // the first frame starts the pass
    EXPECT_FLOAT_EQ(obj->localPosition.x, 0.0f);
    // The start-up frame is needed once. After that a pass takes four frames, because the frame
    // that ends one pass also starts the next.
    for (int pass = 1; pass <= 3; ++pass) {
        for (float expected : {25.0f, 50.0f, 75.0f}) {
            Step();
            EXPECT_FLOAT_EQ(obj->localPosition.x, expected) << "pass " << pass;
        }
        Step();  // the pass ends: back to the start value, then the callback
        EXPECT_FLOAT_EQ(obj->localPosition.x, 0.0f);
        EXPECT_EQ(passes, pass);
        EXPECT_EQ(Tween::GetTween(*obj, Tween::TweenType::PositionX), t);
        EXPECT_EQ(TweenCount(), 1u);
    }
}

TEST_F(TweenTest, AReusedTweenKeepsItsTimingSoTheNewValuesPlayOverWhatRemains) {
    Tween* first = Tween::PositionX(*obj, Style::Linear, 0, 100, 1000, true);
    int finished = 0;
    first->SetFinishCallback([&](SceneObject&) { ++finished; });
    Step();  // first frame: the pass starts now
    Step();
    Step();
    EXPECT_FLOAT_EQ(obj->localPosition.x, 50.0f);
    // Kept for comparison, because the second creator call must leave both times as they are even
    // though it names a duration of its own.
    const double start = first->startTime, end = first->endTime;

    Tween* second = Tween::PositionX(*obj, Style::Linear, 0, 200, 1000, true);
    EXPECT_EQ(second, first) << "the live tween of that type is reused";
    EXPECT_EQ(TweenCount(), 1u);
    EXPECT_EQ(second->startTime, start);
    EXPECT_EQ(second->endTime, end);
    Step();
    // The reused tween stands at 750 of 1000 ms, and 0.75 of the new range from 0 to 200 is 150.
    // The value jumps from 50, as nothing blends the old range into the new one.
    EXPECT_FLOAT_EQ(obj->localPosition.x, 150.0f) << "three quarters of the old pass, towards the new end";
    Step();
    EXPECT_FLOAT_EQ(obj->localPosition.x, 200.0f) << "and it ends when the old pass would have";
    EXPECT_EQ(finished, 1) << "the callback stays with the reused tween";
    EXPECT_EQ(Tween::GetTween(*obj, Tween::TweenType::PositionX), nullptr);
    // The lookup is already empty after the last pass, but the component needs this further frame
    // to disappear.
    Step();
    EXPECT_EQ(TweenCount(), 0u);

    // Once it is gone, a creator makes a fresh tween with fresh times.
    Tween* third = Tween::PositionX(*obj, Style::Linear, 0, 10, 1000, true);
    EXPECT_EQ(TweenCount(), 1u);
    Step();
    EXPECT_FLOAT_EQ(obj->localPosition.x, 0.0f);
    // 1000 ms again, measured from its own first frame, so nothing is left over from the tween
    // before it.
    EXPECT_DOUBLE_EQ(third->endTime - third->startTime, 1000.0);
}

TEST_F(TweenTest, ACurveOverridesTheStyleAndScalarsStayBetweenTheirEnds) {
    Tween* t = Tween::ScaleX(*obj, Style::EaseIn, 0, 100, 1000);
    // Set by hand so that EasedT can be asked about chosen moments without running frames.
    t->startTime = 0;
    t->duration = 1000;
    struct Case {
        Style style;
        bool curve;
        double now;
        float eased;
    };
    // Easing in is cubic: 0.5 cubed is 0.125, and easing out mirrors it to 0.875. With a curve set
    // the style no longer counts. The last row shows that EasedT does not limit its result: 1500
    // of 1000 ms gives 1.5, and the limit is applied where the value is written.
    const Case cases[] = {
        {Style::Linear, false, 500, 0.5f}, {Style::EaseIn, false, 500, 0.125f}, {Style::EaseOut, false, 500, 0.875f},
        {Style::EaseIn, true, 500, 0.5f},  {Style::EaseOut, true, 250, 0.25f},  {Style::Linear, false, 1500, 1.5f},
    };
    for (const Case& c : cases) {
        t->tweenStyle = c.style;
        // An empty curve means no curve, which hands control back to the style.
        t->SetAnimationCurve(c.curve ? engine::Curve::Linear() : engine::Curve());
        EXPECT_NEAR(t->EasedT(c.now), c.eased, 1e-5) << static_cast<int>(c.style) << " curve " << c.curve;
    }

    // In play: an overshooting curve set on an EaseIn tween drives the value, clamped to the end.
    Tween* pop = Tween::ScaleY(*obj, Style::EaseIn, 0, 100, 1000);
    pop->SetAnimationCurve(engine::Curve({{0, 0, 2, 2}, {0.5f, 1.4f, 0, 0}, {1, 1, 0, 0}}));
    Step();
    Step();
    // EaseIn would give 0.25 cubed times 100, about 1.6, so a value above 50 can only come from
    // the curve.
    EXPECT_GT(obj->localScale.y, 50.0f) << "a quarter through: the curve's value, not EaseIn's 1.6";
    Step();
    EXPECT_FLOAT_EQ(obj->localScale.y, 100.0f) << "the curve's 1.4 is clamped to the end value";
}

TEST_F(TweenTest, PassesRunOnTheWallClockWhateverTheGameTimeDoes) {
    Tween::ScaleX(*obj, Style::Linear, 1, 2, 1000);
    Step();
    // Stops game time after the pass has started; the next frame must still advance it by 250 ms.
    engine::Time::SetTimeScale(0.0f);
    Step();
    EXPECT_FLOAT_EQ(obj->localScale.x, 1.25f) << "a stopped game clock does not stop a tween";
    // The application is paused for two seconds: no frames, the wall clock runs on.
    eng.SetPaused(true);
    clock.Advance(2.0);
    eng.SetPaused(false);
    // The first frame after the pause finds 2500 ms gone since the start, far past the end at
    // 1000. The value stops at 2 and the tween finishes in this one frame.
    Step();
    EXPECT_FLOAT_EQ(obj->localScale.x, 2.0f);
    EXPECT_EQ(Tween::GetTween(*obj, Tween::TweenType::ScaleX), nullptr);
}

TEST_F(TweenTest, AReverseLoopSwapsItsEndsAfterEachPass) {
    auto* image = obj->AddComponent<engine::Image>();
    Tween* move = Tween::PositionY(*obj, Style::Linear, 0, 100, 1000, true, Loop::Reverse);
    Tween* fade = Tween::Colour(*image, Style::Linear, Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, 1000, Loop::Reverse);
    int ends = 0;
    move->SetFinishCallback([&](SceneObject&) { ++ends; });
    // One frame to start and four to play, so this ends exactly on the end of the first pass.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_FLOAT_EQ(obj->localPosition.y, 100.0f) << "the pass ended on its end value";
    EXPECT_EQ(image->GetColor(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(ends, 1);
    // The ends are swapped as soon as the pass is over, before the next frame plays any of the way
    // back.
    EXPECT_FLOAT_EQ(move->FromValue(), 100.0f);
    EXPECT_FLOAT_EQ(move->ToValue(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(obj->localPosition.y, 75.0f);
    // A quarter of the way from blue back to red: red has risen from 0 to 0.25 and blue has
    // dropped from 1 to 0.75.
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.25f);
    EXPECT_FLOAT_EQ(image->GetColor().b, 0.75f);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_FLOAT_EQ(obj->localPosition.y, 0.0f);
    EXPECT_EQ(ends, 2);
    EXPECT_NE(Tween::GetTween(*obj, Tween::TweenType::PositionY), nullptr);
    EXPECT_EQ(Tween::GetTween(*obj, Tween::TweenType::ColourGraphic), fade);
}

TEST_F(TweenTest, EachTypeWritesItsPropertyAndAOneShotTweenRemovesItself) {
    SceneObject* parent = scene.CreateObject("parent");
    // The parent is moved and turned so that local and world values differ. A world z of 12 must
    // be written as 12 - 5 = 7, and a world angle of 90 as 90 - 30 = 60.
    parent->localPosition = {50, 20, 5};
    parent->localRotation = 30;
    SceneObject* child = scene.CreateObject("child", parent);
    SceneObject* ui = scene.CreateObject("ui");
    LayoutRect& rect = LayoutRect::Ensure(*ui);
    rect.SetSizeDelta({100, 40});
    auto* image = ui->AddComponent<engine::Image>();
    auto* group = ui->AddComponent<engine::GroupAlpha>();

    struct Case {
        std::string name;
        // The tweens are made one by one inside the loop, so each case starts its pass only when
        // its turn comes.
        std::function<Tween*()> make;
        std::function<float()> read;
        float expected;
    };
    const Case cases[] = {
        {"local x", [&] { return Tween::PositionX(*child, Style::EaseOut, 0, 10, 500, true); },
         [&] { return child->localPosition.x; }, 10},
        {"world z", [&] { return Tween::PositionZ(*child, Style::EaseIn, 0, 12, 500, false); },
         [&] { return child->localPosition.z; }, 7},
        {"local scale z", [&] { return Tween::ScaleZ(*child, Style::Linear, 1, 3, 500); },
         [&] { return child->localScale.z; }, 3},
        {"world rotation z", [&] { return Tween::RotateZ(*child, Style::Linear, 0, 90, 500); },
         [&] { return child->localRotation; }, 60},
        {"pivot y", [&] { return Tween::PivotY(rect, Style::Linear, 0.5f, 1, 500); }, [&] { return rect.Pivot().y; },
         1},
        {"width", [&] { return Tween::RectTransformWidth(rect, Style::Linear, 100, 300, 500); },
         [&] { return rect.SizeDelta().x; }, 300},
        {"height", [&] { return Tween::RectTransformHeight(rect, Style::Linear, 40, 80, 500); },
         [&] { return rect.SizeDelta().y; }, 80},
        {"group alpha", [&] { return Tween::CanvasGroupAlpha(*group, Style::Linear, 1, 0.25f, 500); },
         [&] { return group->alpha; }, 0.25f},
        {"graphic colour",
         [&] {
             return Tween::Colour(*image, Style::Linear, Color::White(), Color{0.5f, 0.5f, 0.5f, 1}, 500);
         },
         [&] { return image->GetColor().g; }, 0.5f},
        {"material colour",
         [&] {
             // MaterialOf selects the other colour of the same image: this tween writes tint,
             // where the case above writes the graphic's own colour.
             return Tween::Colour(Tween::MaterialOf{*image}, Style::Linear, Color::White(), Color{1, 1, 1, 0.5f}, 500);
         },
         [&] { return image->tint.a; }, 0.5f},
    };
    for (const Case& c : cases) {
        Tween* t = c.make();
        // Object and type are taken before the frames run, because the tween removes itself and
        // should not be read afterwards.
        SceneObject& target = t->Object();
        const Tween::TweenType type = t->tweenType;
        int finished = 0;
        t->SetFinishCallback([&](SceneObject&) { ++finished; });
        for (int i = 0; i < 3; ++i) Step();  // the tween is gone after the third
        EXPECT_NEAR(c.read(), c.expected, 1e-4) << c.name;
        EXPECT_EQ(finished, 1) << c.name;
        EXPECT_EQ(Tween::GetTween(target, type), nullptr) << c.name;
    }

    // World x on a child of a moved parent; the anchored x of a layout rect when asked for.
    SceneObject* plain = scene.CreateObject("plain", scene.CreateObject("offset"));
    plain->Parent()->localPosition = {40, 0, 0};
    Tween::PositionX(*plain, Style::Linear, 0, 100, 250, false);
    // Asked for a world position, but the layout rect setting below takes precedence and the value
    // goes into the anchored position unchanged.
    Tween* anchored = Tween::PositionX(*ui, Style::Linear, 0, -30, 250, false);
    anchored->SetUseRectTransform(true);
    Step();
    Step();
    // The parent sits at x 40, so a world x of 100 needs a local x of 60.
    EXPECT_FLOAT_EQ(plain->localPosition.x, 60.0f);
    EXPECT_FLOAT_EQ(plain->WorldPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, -30.0f);
}

TEST_F(TweenTest, ARotationAboutAPointComesBackExactlyWhereEachResetPassBegan) {
    obj->localPosition = {100, 0, 0};
    // The axis has length 2, yet the turn stays at 90 degrees in all, so the length of the axis
    // must not scale the angle.
    Tween* spin = Tween::RotateAround(*obj, Style::Linear, Vec3{0, 0, 0}, Vec3{0, 0, 2}, 90, 1000, Loop::Reset);
    int passes = 0;
    spin->SetFinishCallback([&](SceneObject&) { ++passes; });
    Step();
    Step();
    Step();  // half way: 45 degrees about the origin
    // At a radius of 100, 45 degrees puts both coordinates at 100 times 0.7071.
    EXPECT_NEAR(obj->localPosition.x, 70.7107f, 1e-3);
    EXPECT_NEAR(obj->localPosition.y, 70.7107f, 1e-3);
    EXPECT_NEAR(obj->localRotation, 45.0f, 1e-4);
    Step();
    Step();  // the pass ends after 67.5 degrees were applied
    EXPECT_EQ(passes, 1);
    EXPECT_NEAR(obj->localPosition.x, 100.0f, 1e-3) << "turned back by what the pass turned";
    EXPECT_NEAR(obj->localPosition.y, 0.0f, 1e-3);
    EXPECT_NEAR(obj->localRotation, 0.0f, 1e-4);
    // The tween keeps the angle it has applied so far and turns back by it on a reset. It must
    // return to zero for the next pass, or the following reset would turn too far.
    EXPECT_FLOAT_EQ(spin->angleSoFar, 0.0f);
    // Eight frames are two more passes of four. An error left by each reset would add up and show
    // in the position.
    for (int i = 0; i < 8; ++i) Step();
    EXPECT_EQ(passes, 3);
    EXPECT_NEAR(obj->localPosition.x, 100.0f, 1e-3) << "no drift from pass to pass";
    EXPECT_NEAR(obj->localRotation, 0.0f, 1e-4);
}

TEST_F(TweenTest, APointTweenMovesTheRotationPivotAndEndsWithTheRotation) {
    SceneObject* other = scene.CreateObject("other");
    EXPECT_EQ(Tween::ScaleX(*other, Style::Linear, 1, 2, 1000)->TweenRotationPoint(Style::Linear, {}, {1, 0, 0}, 100),
              nullptr)
        << "only a rotation has a pivot to move";

    obj->localPosition = {10, 0, 0};
    Tween* spin = Tween::RotateAround(*obj, Style::Linear, Vec3{0, 0, 0}, Vec3{0, 0, 1}, 360, 4000, Loop::Reset);
    // The point tween acts on the rotation tween and not on the object, which is why it is created
    // from spin and useless without it.
    Tween* slide = spin->TweenRotationPoint(Style::Linear, Vec3{0, 0, 0}, Vec3{100, 0, 0}, 1000, Loop::Reverse);
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->tweenType, Tween::TweenType::RotationPoint);
    Step();
    Step();
    // The second frame is a quarter of the 1000 ms slide, so the pivot stands at 25 of 100. The
    // rotation itself runs four times as long.
    EXPECT_FLOAT_EQ(spin->Point().x, 25.0f);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_FLOAT_EQ(spin->Point().x, 100.0f);
    EXPECT_EQ(slide->fromPoint, (Vec3{100, 0, 0})) << "a reversing point tween swaps its points";
    Step();
    EXPECT_FLOAT_EQ(spin->Point().x, 75.0f);

    Tween::RemoveTween(*obj, Tween::TweenType::Rotation);
    EXPECT_EQ(Tween::GetTween(*obj, Tween::TweenType::Rotation), nullptr) << "gone at once for lookups";
    // In this frame the point tween finds its rotation gone and ends itself; the frame after
    // clears away its component.
    Step();
    EXPECT_EQ(Tween::GetTween(*obj, Tween::TweenType::RotationPoint), nullptr) << "nothing left to move";
    Step();
    EXPECT_EQ(TweenCount(), 0u);
}

TEST_F(TweenTest, TurningAboutYSqueezesTheWidthOnTopOfTheScaleOthersSet) {
    obj->localScale = {2, 1, 1};
    Tween::RotateY(*obj, Style::Linear, 0, 180, 3000);  // 15 degrees a frame
    Step();
    Step();
    // A flat object turned about y looks narrower by the cosine of the angle. The scale of 2 set
    // before the tween stays the base of that product.
    EXPECT_NEAR(obj->localScale.x, 2 * std::cos(15.0f * engine::kDegToRad), 1e-4);
    for (int i = 0; i < 3; ++i) Step();  // 60 degrees
    // 2 times the cosine of 60 degrees is 1.
    EXPECT_NEAR(obj->localScale.x, 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(obj->localScale.y, 1.0f);
    // Another writer sets the flat scale; the squeeze applies on top of it.
    obj->localScale.x = 4;
    Step();
    EXPECT_NEAR(obj->localScale.x, 4 * std::cos(75.0f * engine::kDegToRad), 1e-4);
    // Seven frames of 15 degrees lead from 75 to 180, where the cosine is -1 and the width turns
    // negative.
    for (int i = 0; i < 7; ++i) Step();
    EXPECT_EQ(Tween::GetTween(*obj, Tween::TweenType::RotateY), nullptr);
    EXPECT_NEAR(obj->localScale.x, -4.0f, 1e-4) << "seen from its back at 180 degrees";
    EXPECT_FLOAT_EQ(Lexiweave::OutOfPlaneRotation::WorldAngle(*obj, Lexiweave::OutOfPlaneRotation::Y), 180.0f);
}

TEST_F(TweenTest, RemovingTweensStopsThemWithoutTheirCallback) {
    int finished = 0;
    Tween::ScaleX(*obj, Style::Linear, 1, 2, 500)->SetFinishCallback([&](SceneObject&) { ++finished; });
    Tween::ScaleY(*obj, Style::Linear, 1, 2, 500);
    Tween* z = Tween::ScaleZ(*obj, Style::Linear, 1, 2, 500);
    Step();
    // Removing one type leaves the others on the object running, as the lookup of the z tween
    // shows.
    Tween::RemoveTween(*obj, Tween::TweenType::ScaleX);
    EXPECT_EQ(Tween::GetTween(*obj, Tween::TweenType::ScaleX), nullptr);
    EXPECT_EQ(Tween::GetTween(*obj, Tween::TweenType::ScaleZ), z);
    Tween::RemoveAllTweens(*obj);
    EXPECT_EQ(Tween::GetTween(*obj, Tween::TweenType::ScaleY), nullptr);
    EXPECT_EQ(Tween::GetTween(*obj, Tween::TweenType::ScaleZ), nullptr);
    // Four frames would have been enough to finish a 500 ms pass, so a callback or a change of
    // scale would have shown by now.
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(TweenCount(), 0u);
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(obj->localScale.x, 1.0f);
}
