#pragma once
// The daily gift's popup: closed gift boxes, one of which the player taps. The chosen box flies
// to the middle and opens on its gift, the popup closes, and the coins fly into the counter as
// the manager pays them. One pick per opening: every box stops taking taps at the first.
//
// When no gift is due the boxes stay closed and the popup says when the next one comes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ui/Popup.h"
#include "menus/gift/DailyGiftManager.h"

namespace Tallowcraft {

class GiftBox;

class DailyGiftPopup : public Popup {
public:
    // Each box's button calls OnGiftSelected with its index (the scene wires them).
    std::vector<engine::Ref<GiftBox>> giftBoxes;
    // Where the chosen box flies to, and the scale it takes there.
    engine::Ref<engine::LayoutRect> giftAnimMarker;
    engine::Curve giftAnimCurve;
    // The line under the title: an invitation, or when the next gift comes.
    engine::Ref<engine::TextLabel> messageText;
    // The popup's close control, put away while a gift opens.
    engine::Ref<engine::SceneObject> closeButton;
    // Coins that fly from the opened gift into the counter as the popup closes.
    int coinsToFly = 4;
    // The boxes' animation while they wait for a tap ("GiftBoxIdle" holds them still).
    std::string invitingState = "GiftBoxWiggle";
    std::string pickText = "Pick a box for your daily coins!";
    std::string openingText = "Your daily gift!";

    void OnGiftSelected(int index);

    void OnShowing(const std::optional<PopupValues>& inData) override;
    void VisitRefs(engine::RefVisitor& v) override;

    // "Your next gift arrives in 5 h 12 min", for a wait in milliseconds.
    static std::string NextGiftText(std::int64_t waitMs);

private:
    engine::Routine AnimateGift(engine::Ref<GiftBox> giftBox, DailyGiftManager::GiftInfo giftInfo);
    void FlyCoins(GiftBox& giftBox, int amount);

    bool picked = false;
};

}  // namespace Tallowcraft
