/*
 * Shows a reward that has already been credited and hands its totals to the coin counter on
 * closing. OnShowing unpacks the three values into members, and OnHiding reads them back for the
 * animation, so a valid showing must come first.
 */
#include "framework/ads/RewardAdGrantedPopup.h"

#include <any>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/CoinController.h"

namespace Lexiweave {

void RewardAdGrantedPopup::VisitRefs(engine::RefVisitor& v) {
    Popup::VisitRefs(v);
    v(coinMarker)(rewardText);
}

void RewardAdGrantedPopup::OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) {
    if (!inData || inData->size() != 3) {
        throw std::invalid_argument("[RewardAdGrantedPopup] Opened without its three values (reward, before, after)");
    }
    // any_cast needs the exact type: a long or a float in any slot throws as well.
    coinsRewarded = std::any_cast<int>((*inData)[0]);
    animateFromCoins = std::any_cast<int>((*inData)[1]);
    animateToCoins = std::any_cast<int>((*inData)[2]);
    if (engine::TextLabel* text = rewardText.Get()) text->SetText("+" + std::to_string(coinsRewarded));
    if (engine::LayoutRect* marker = coinMarker.Get()) marker->Object().SetActive(true);
}

// Claiming only closes the popup; PayReward credited the coins before opening it.
void RewardAdGrantedPopup::OnClaimButtonClicked() { Hide(false); }

void RewardAdGrantedPopup::OnHiding() {
    Popup::OnHiding();
    engine::LayoutRect* marker = coinMarker.Get();
    if (CoinController* counter = CoinController::Instance()) {
        if (marker != nullptr) {
            counter->AnimateCoinsRewardedAdCoins(animateFromCoins, animateToCoins, CoinController::StartRects{marker});
        } else {
            // With no marker there is no place for the flight to start, so the counter shows the
            // balance directly.
            counter->ShowBalance();
        }
    }
    // Hidden last, so the marker is still active when the animation is given it as the starting
    // rectangle.
    if (marker != nullptr) marker->Object().SetActive(false);
}

}  // namespace Lexiweave
