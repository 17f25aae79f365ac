/*
 * Places two buttons at the top middle of the parent: an unseen one that reports each press to a
 * CheatButton component, and a labelled one, inactive at first, whose press asks the same
 * component to raise the level.
 */
#include "scenes/CheatSpot.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "menus/CheatButton.h"
#include "platform/ads/AdUiParts.h"
#include "scenes/OverlayParts.h"

namespace Lexiweave {

using namespace engine;

CheatButton* BuildCheatSpot(SceneObject& parent) {
    SceneObject* spot = platform::adui::Node(parent, "CheatSpot", {0.5f, 1}, {0.5f, 1}, {0, 0}, {360, 170});
    // Clear but hit: the spot takes presses without showing anything, and as something nobody
    // sees it is no stop for the keyboard's focus either.
    auto* hit = spot->AddComponent<Image>();
    hit->SetColor(Color{0, 0, 0, 0});
    spot->AddComponent<engine::GroupAlpha>()->alpha = 0.0f;
    auto* cheat = spot->AddComponent<CheatButton>();
    // Both click handlers keep a Ref and test it, so a press after the component is gone does
    // nothing.
    const Ref<CheatButton> cheatRef(cheat);
    spot->AddComponent<Button>()->onClick.AddListener([cheatRef] {
        if (cheatRef) cheatRef->CheatButtonPressedOnce();
    });

    // Hung 180 below the top edge, the button clears the 170 high spot by 10, so the two never
    // compete for a press.
    SceneObject* button = platform::adui::Node(parent, "CheatButton", {0.5f, 1}, {0.5f, 1}, {0, -180}, {250, 90});
    OverlayParts::Plate(*button, 45, Color::FromHex(0xD9534F), true);
    OverlayParts::Text(*OverlayParts::Fill(*button, "Caption"), "+1 LEVEL", 40, Color::White(), true);
    button->AddComponent<Button>()->onClick.AddListener([cheatRef] {
        if (cheatRef) cheatRef->CheatButtonIncreaseLevel();
    });
    button->SetActive(false);
    cheat->cheatButton = button;
    return cheat;
}

}  // namespace Lexiweave
