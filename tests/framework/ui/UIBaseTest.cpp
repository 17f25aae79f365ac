/*
 * Tests fitting a child to its parent, the shake and the on-demand alpha group of a UI behaviour,
 * and swapping a label's text through a fade. Each test builds its objects under the canvas made
 * by the fixture, steps the engine by set amounts and reads the results back. The resource roots
 * and the screen size are static settings, so the fixture sets them before it builds the canvas.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/ScaleToFit.h"
#include "framework/ui/UIAnimation.h"
#include "framework/ui/UIAnimationBehaviour.h"

using engine::LayoutRect;
using engine::SceneObject;
using Tallowcraft::UIAnimation;

namespace {

struct UiBase : ::testing::Test {
    engine::ManualClock clock;
    engine::Engine eng{clock};
    engine::UISystem ui{eng};
    SceneObject* canvas = nullptr;

    UiBase() {
        engine::Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Font::SetResourcesRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Screen::SetSize(1080, 1920);
        canvas = eng.ActiveScene().CreateObject("Canvas");
        LayoutRect::Ensure(*canvas);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
    }
    LayoutRect& Rect(const std::string& name, SceneObject* parent, engine::Vec2 size) {
        SceneObject* o = eng.ActiveScene().CreateObject(name, parent ? parent : canvas);
        LayoutRect& r = LayoutRect::Ensure(*o);
        r.SetSizeDelta(size);
        return r;
    }
    void Step(double dt = 0.05) { eng.StepFixed(dt); }
};

}  // namespace

TEST_F(UiBase, ScaleToFitShrinksToTheParentAndNeverGrows) {
    LayoutRect& parent = Rect("parent", nullptr, {400, 300});
    LayoutRect& child = Rect("child", &parent.Object(), {200, 150});
    child.Object().AddComponent<Tallowcraft::ScaleToFit>();
    Step();
    EXPECT_FLOAT_EQ(child.Object().localScale.x, 1.0f) << "a parent twice the size keeps scale 1";

    // Width gives 400 / 800 = 0.5 and height 300 / 150 = 2. The smaller ratio goes to both axes,
    // which keeps the child's proportions, and it is capped at 1.
    child.SetSizeDelta({800, 150});
    Step();
    EXPECT_FLOAT_EQ(child.Object().localScale.x, 0.5f);
    EXPECT_FLOAT_EQ(child.Object().localScale.y, 0.5f);

    // A parent that shrinks (a smaller window) refits the child too.
    parent.SetSizeDelta({200, 300});
    Step();
    EXPECT_FLOAT_EQ(child.Object().localScale.x, 0.25f);
    EXPECT_FLOAT_EQ(Tallowcraft::ScaleToFit::ScaleFor({100, 400}, {200, 200}), 0.5f);
    // The parent's size comes first and the child's second: 300 / 200 = 1.5 and 100 / 400 = 0.25,
    // of which the smaller counts.
    EXPECT_FLOAT_EQ(Tallowcraft::ScaleToFit::ScaleFor({300, 100}, {200, 400}), 0.25f);
}

TEST_F(UiBase, FrameworkBaseShakesBackToItsOriginAndGivesAGroupAlpha) {
    LayoutRect& r = Rect("panel", nullptr, {100, 100});
    auto* base = r.Object().AddComponent<Tallowcraft::UIAnimationBehaviour>();
    EXPECT_EQ(r.Object().GetComponent<engine::GroupAlpha>(), nullptr);
    engine::GroupAlpha& group = base->CG();
    EXPECT_EQ(&group, r.Object().GetComponent<engine::GroupAlpha>());
    EXPECT_EQ(&base->CG(), &group);

    base->Shake();  // the behaviour's own shake does nothing
    Step();
    EXPECT_EQ(r.AnchoredPosition().x, 0.0f);

    // Three swings of 8 around 30, then a rest on 30: the origin is the one passed in, not the 0
    // where the panel stood. A swing lasts 0.05, the same as a default Step, so each frame lands
    // on the next position.
    base->Shake(30, 3, 8, 0.05f);
    const float xs[] = {22, 38, 22, 30};
    for (float x : xs) {
        Step();
        EXPECT_NEAR(r.AnchoredPosition().x, x, 1e-3f);
    }
}

TEST_F(UiBase, SwapTextFadesOutChangesTheTextAndFadesBackIn) {
    auto* label = Rect("label", nullptr, {300, 80}).Object().AddComponent<engine::TextLabel>();
    label->SetText("old");
    label->SetColor(engine::Color{0.2f, 0.4f, 0.6f, 1});
    // The 0.4 seconds split into two fades of 0.2. At 0.1 the fade-out is halfway, eased to 0.875,
    // which leaves an alpha of 0.125. The text changes when alpha is 0, so the change itself is
    // not seen.
    UIAnimation::SwapText(*label, "new", 0.4f);
    Step(0.1);
    EXPECT_EQ(label->Text(), "old");
    EXPECT_NEAR(label->GetColor().a, 1.0f - 0.875f, 1e-4f);
    Step(0.1);
    EXPECT_EQ(label->Text(), "new");
    EXPECT_EQ(label->GetColor().a, 0.0f);
    Step(0.1);
    EXPECT_NEAR(label->GetColor().a, 0.875f, 1e-4f);
    EXPECT_FLOAT_EQ(label->GetColor().b, 0.6f);
    Step(0.1);
    EXPECT_EQ(label->GetColor().a, 1.0f);
}
