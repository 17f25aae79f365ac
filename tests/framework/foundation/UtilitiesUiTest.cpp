/*
 * Builds a small canvas tree and checks that the utilities find the canvas above an object and
 * express one rect's position in the space of another, including a scaled one.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/foundation/Utilities.h"

using engine::LayoutRect;
using Tallowcraft::Utilities;

TEST(UtilitiesUi, CanvasLookupAndRectConversion) {
    engine::ManualClock clock;
    engine::Engine eng(clock);
    engine::UISystem ui(eng);
    engine::Screen::SetSize(1080, 1920);
    auto* root = eng.ActiveScene().CreateObject("Canvas");
    LayoutRect::Ensure(*root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    // Positions are relative to the parent, so offsets add up along the chain: the badge sits at
    // (240, -240) from the canvas.
    auto make = [&](const char* name, engine::SceneObject* parent, engine::Vec2 pos) {
        auto* o = eng.ActiveScene().CreateObject(name, parent);
        LayoutRect& r = LayoutRect::Ensure(*o);
        r.SetSizeDelta({100, 100});
        r.SetAnchoredPosition(pos);
        return o;
    };
    auto* panel = make("panel", root, {200, -300});
    auto* badge = make("badge", panel, {40, 60});
    auto* bubble = make("bubble", root, {-100, 100});

    EXPECT_EQ(Utilities::GetCanvas(badge), canvas);
    EXPECT_EQ(Utilities::GetCanvas(root), canvas);
    EXPECT_EQ(Utilities::GetCanvas(nullptr), nullptr);
    // Having no canvas among its ancestors gives null, just as a null object does.
    EXPECT_EQ(Utilities::GetCanvas(eng.ActiveScene().CreateObject("loose")), nullptr);
    EXPECT_EQ(Utilities::GetCanvasCamera(badge), nullptr) << "an overlay has no camera";

    // The badge seen from the bubble: (200 + 40, -300 + 60) - (-100, 100).
    const engine::Vec2 p = Utilities::SwitchToRectTransform(*LayoutRect::Of(*badge), *LayoutRect::Of(*bubble));
    // The tolerance leaves room for float rounding in the conversion.
    EXPECT_NEAR(p.x, 340.0f, 1e-3f);
    EXPECT_NEAR(p.y, -340.0f, 1e-3f);
    // A scaled target counts in its own units.
    bubble->localScale = {2, 2, 1};
    const engine::Vec2 q = Utilities::SwitchToRectTransform(*LayoutRect::Of(*badge), *LayoutRect::Of(*bubble));
    // The offset of 340 by -340 is divided by the bubble's scale of 2, although neither object has
    // moved.
    EXPECT_NEAR(q.x, 170.0f, 1e-3f);
    EXPECT_NEAR(q.y, -170.0f, 1e-3f);
}
