#pragma once
// The daily gift's popup: closed gift boxes, one of which the player taps. The chosen box flies
// to the middle and opens on its gift, and waits there for the player to collect it: the coins
// then fly into the counter as the manager pays them, and the boxes not chosen open where they
// stand on what they held. The player closes the popup. One pick per opening: every box stops
// taking taps at the first.
//
// When no gift is due the boxes stay closed and the popup says when the next one comes, counting
// down while it is open; a new day that comes meanwhile opens the boxes for a pick.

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
    // The popup's close control, put away while a gift opens until it is collected.
    engine::Ref<engine::SceneObject> closeButton;
    // Shown once the chosen gift is open; the scene wires its button to OnCollectClicked.
    engine::Ref<engine::SceneObject> collectButton;
    // Coins that fly from the opened gift into the counter as the popup closes.
    int coinsToFly = 4;
    // The boxes' animation while they wait for a tap ("GiftBoxIdle" holds them still).
    std::string invitingState = "GiftBoxWiggle";
    std::string pickText = "Pick a box for your daily coins!";
    std::string openingText = "Your daily gift!";

    void OnGiftSelected(int index);
    // Pays the opened gift and shows what the other boxes held; does nothing before the gift is
    // open or after it has been collected.
    void OnCollectClicked();
    // The opened gift waits for the player.
    bool WaitingForCollect() const { return waitingForCollect; }

    void OnShowing(const std::optional<PopupValues>& inData) override;
    void OnHiding() override;
    void VisitRefs(engine::RefVisitor& v) override;

    // "Your next gift arrives in 5 h 12 min", for a wait in milliseconds.
    static std::string NextGiftText(std::int64_t waitMs);
    // "You got 42 coins. The others held 136 and 79.", once the gift is collected.
    static std::string CollectedText(int amount, const std::vector<int>& others);

private:
    engine::Routine AnimateGift(engine::Ref<GiftBox> giftBox, DailyGiftManager::GiftInfo giftInfo);
    engine::Routine ShowOthers();
    void FlyCoins(GiftBox& giftBox, int amount);
    // Whether a gift is due now, the boxes and the line under the title to match, and the next
    // look at the clock while none is due.
    void ShowWhatIsDue();

    bool picked = false;
    bool waitingForCollect = false;
    int dueShown = -1;  // the due state the boxes show: -1 none yet, 0 not due, 1 due
    engine::Ref<GiftBox> chosen;
    DailyGiftManager::GiftInfo chosenInfo;
};

}  // namespace Tallowcraft
