/*
 * Builds the bonus meter's scene objects and hands the ones that change to the BonusMeterView on
 * the root: the count label, the bar's rect, the prize label and the object with the animator.
 * Nothing here counts words; the numbers in the labels are starting text. The animation clips find
 * their objects by name path from the root, so object names and clip keys have to change together.
 */
#include "scenes/BonusMeterPart.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/GroupAlpha.h"
#include "framework/ui/ProceduralArt.h"
#include "game/board/BonusMeterView.h"
#include "scenes/SceneKit.h"

namespace Lexiweave::BonusMeterPart {

using namespace engine;
using namespace SceneKit;

BonusMeterView* Build(Scene& scene, SceneObject* parent, Vec2 position) {
    SceneObject* root = Ui(scene, "BonusMeter", parent, {176, 66}, position);
    auto* view = root->AddComponent<BonusMeterView>();
    // The plate the hint prices stand on, so the meter reads as one of the wheel's tags.
    SceneObject* body = Fill(scene, "Body", root);
    Plate(body, 22, kPillDark.WithAlpha(0.75f));

    SceneObject* chest = Ui(scene, "Chest", body, {42, 42}, {-60, 6});
    Pic(chest, ProceduralArt::Gift(64), Color::FromHex(0xF26D6D));
    SceneObject* count = Ui(scene, "Count", body, {110, 40}, {22, 8});
    view->countText = Bold(FittedLabel(count, "0 / 10", 28, Color::White()));

    // The bar lies along the plate's foot, under the text, so no letter stands on the gold.
    SceneObject* track = Ui(scene, "Track", body, {146, 10}, {0, -20});
    Plate(track, 5, Color{1, 1, 1, 0.22f});
    SceneObject* fill = scene.CreateObject("Fill", track);
    LayoutRect& fillRect = LayoutRect::Ensure(*fill);
    // Pinned to the track's left end at full height with no width, so the bar starts empty and
    // shows only once its rect is widened.
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    Plate(fill, 5, kGold);
    view->fill = &fillRect;

    // "+25" rises from the chest and fades while the chest bumps.
    SceneObject* prize = Ui(scene, "Prize", root, {120, 54}, {0, 40});
    prize->AddComponent<GroupAlpha>()->alpha = 0.0f;
    Plate(prize, 27, kPillDark.WithAlpha(1.0f));
    view->prizeText = Bold(FittedLabel(Fill(scene, "Text", prize, -4), "+25", 36, kGold));

    auto* animator = root->AddComponent<Animator>();
    animator->AddState(
        "Idle",
        AnimationClip("Idle").Key("Body/Chest", AnimProperty::Scale, 0, 1).Key("Prize", AnimProperty::Alpha, 0, 0));
    animator->SetDefaultState("Idle");
    // The chest swells to 1.45 times its size by 0.15 s and is back by 0.5 s. The prize stays
    // visible until 1.0 s, is gone by 1.4 s and climbs from 30 to 90 meanwhile.
    animator->AddState("ChestOpen",
                       AnimationClip("ChestOpen")
                           .Key("Body/Chest", AnimProperty::Scale, 0.0f, 1.0f)
                           .Key("Body/Chest", AnimProperty::Scale, 0.15f, 1.45f, Ease::OutQuad)
                           .Key("Body/Chest", AnimProperty::Scale, 0.5f, 1.0f, Ease::OutBack)
                           .Key("Prize", AnimProperty::Alpha, 0.0f, 0.0f)
                           .Key("Prize", AnimProperty::Alpha, 0.15f, 1.0f)
                           .Key("Prize", AnimProperty::Alpha, 1.0f, 1.0f)
                           .Key("Prize", AnimProperty::Alpha, 1.4f, 0.0f)
                           .Key("Prize", AnimProperty::PositionY, 0.0f, 30.0f, Ease::OutCubic)
                           .Key("Prize", AnimProperty::PositionY, 1.4f, 90.0f),
                       "Idle");
    // The view's chest is the root, which carries the Animator, not the object named Chest.
    view->chest = root;
    return view;
}

}  // namespace Lexiweave::BonusMeterPart
