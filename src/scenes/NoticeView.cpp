/*
 * Builds the object tree of the notice toast and returns its component, with no message set yet. A
 * holder hangs from the top centre of the root and carries NoticeToast; its panel holds shadow,
 * plate and text, created back to front because later siblings draw over earlier ones. The toast
 * reaches the panel through the text and the GroupAlpha handed over at the end.
 */
#include "scenes/NoticeView.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/NoticeToast.h"
#include "framework/ui/RoundedPlate.h"

namespace Lexiweave {

using namespace engine;

NoticeToast* BuildNoticeToast(Scene& scene, SceneObject* root) {
    SceneObject* holder = scene.CreateObject("Notice", root);
    LayoutRect& holderRect = LayoutRect::Ensure(*holder);
    holderRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    holderRect.SetSizeDelta({980, 190});
    // Below the top bar, over the board's upper edge: seen at once, clear of the wheel.
    holderRect.SetAnchoredPosition({0, -300});
    auto* toast = holder->AddComponent<NoticeToast>();

    SceneObject* panel = scene.CreateObject("Panel", holder);
    LayoutRect::Ensure(*panel).Stretch();
    auto* group = panel->AddComponent<GroupAlpha>();
    // The group and the images and text under it all decline input, so taps on the notice are left
    // to what lies beneath.
    group->blocksInput = false;

    SceneObject* shadow = scene.CreateObject("Shadow", panel);
    LayoutRect& shadowRect = LayoutRect::Ensure(*shadow);
    shadowRect.Stretch();
    // On a stretched rect the size is relative to the parent: 24 more is 12 on each side, and the
    // shift of -8 leaves 20 showing below and 4 above.
    shadowRect.SetSizeDelta({24, 24});
    shadowRect.SetAnchoredPosition({0, -8});
    auto* shadowImage = shadow->AddComponent<Image>();
    shadowImage->SetColor(Color{0.0f, 0.0f, 0.0f, 0.35f});
    shadowImage->raycastTarget = false;
    auto* shadowArt = shadow->AddComponent<RoundedPlate>();
    shadowArt->radius = 48;
    shadowArt->blur = 12;
    shadowArt->Refresh();

    SceneObject* plate = scene.CreateObject("Plate", panel);
    LayoutRect::Ensure(*plate).Stretch();
    auto* plateImage = plate->AddComponent<Image>();
    plateImage->SetColor(Color::FromHex(0x22264F, 0.96f));
    plateImage->raycastTarget = false;
    auto* plateArt = plate->AddComponent<RoundedPlate>();
    plateArt->radius = 40;
    plateArt->Refresh();

    SceneObject* textObj = scene.CreateObject("Text", panel);
    LayoutRect& textRect = LayoutRect::Ensure(*textObj);
    textRect.Stretch();
    // Leaves the text 900 by 160 inside the 980 by 190 plate.
    textRect.SetSizeDelta({-80, -30});
    auto* text = textObj->AddComponent<TextLabel>();
    text->SetFontSize(40);
    text->SetColor(Color::White());
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(HorizontalWrap::Wrap);
    text->raycastTarget = false;

    // Only the panel is switched off; the holder stays active, so the toast component on it is not
    // disabled along with the visuals.
    panel->SetActive(false);
    toast->text = text;
    toast->group = group;
    return toast;
}

}  // namespace Lexiweave
