#pragma once
// "reward_ad_granted": tells the player what a watched ad paid. It is opened with three integers,
// the coins granted, the total before and the total after, and when it closes the coins fly from
// its coin into the counter, which counts from the one total to the other.

#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "framework/ui/Popup.h"

namespace Lexiweave {

class RewardAdGrantedPopup : public Tallowcraft::Popup {
public:
    // Where the flying coins start; shown while the popup is open.
    engine::Ref<engine::LayoutRect> coinMarker;
    // The caption that names the reward ("+20").
    engine::Ref<engine::TextLabel> rewardText;
    int coinsRewarded = 0;
    int animateFromCoins = 0;
    int animateToCoins = 0;

    // Throws std::bad_any_cast unless given three integers.
    void OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) override;
    void OnClaimButtonClicked();
    void OnHiding() override;

    void VisitRefs(engine::RefVisitor& v) override;
};

}  // namespace Lexiweave
