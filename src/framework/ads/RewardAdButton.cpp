/*
 * Ties the button's visibility to the ad controller's state and the rewarded-ad event. OnCreate
 * subscribes and picks the first state, the loaded event shows the button, and a click hands the
 * controller two callbacks: one hides the button on close, the other pays through PayReward. The
 * callbacks hold a Ref, because the button may be destroyed while an ad is showing.
 */
#include "framework/ads/RewardAdButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/ads/internal/RewardPayment.h"

namespace Lexiweave {

namespace {

bool AdsRemoved() {
    AdControllerMax* ads = AdControllerMax::Instance();
    // Without a controller, ads count as not removed.
    return ads != nullptr && ads->ads_Removed;
}

}  // namespace

engine::Button* RewardAdButton::Button() const { return GetComponent<engine::Button>(); }

void RewardAdButton::OnCreate() {
    const engine::Ref<RewardAdButton> self(this);
    if (engine::Button* button = Button()) {
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
    onLoaded = AdsEventManager::AdsDelegateEvents([self] {
        if (self) self->OnRewardAdLoaded();
    });
    // The delegate is kept in a member because OnDestroy needs the same one to unsubscribe.
    AdsEventManager::e_rewarded_lodded += onLoaded;
    // Hidden until there is an ad to offer; a button made after the ad loaded (inside a popup
    // opened later) offers it at once, and one in test mode needs no ad.
    AdControllerMax* ads = AdControllerMax::Instance();
    Object().SetActive(testMode || (ads != nullptr && ads->isRewardedAddLodded && !ads->ads_Removed));
}

// The event is static and outlives the button, so the subscription has to be taken back here.
void RewardAdButton::OnDestroy() { AdsEventManager::e_rewarded_lodded -= onLoaded; }

void RewardAdButton::OnRewardAdLoaded() {
    if (!AdsRemoved()) Object().SetActive(true);
}

void RewardAdButton::OnClick() {
    if (testMode) {
        // The 0 has no effect on the payment, which is always coinsToReward.
        OnRewardAdGranted(0);
        return;
    }
    AdControllerMax* ads = AdControllerMax::Instance();
    // Asked again at the click, since the ad that made the button visible may no longer be
    // available.
    if (ads == nullptr || !ads->isRewardedAddLodded) {
        Object().SetActive(false);
        engine::Log::Error("[RewardAdButton] The reward button was clicked but there is no ad loaded to show.");
        return;
    }
    const engine::Ref<RewardAdButton> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (self) self->OnRewardAdClosed();
        },
        [self](int amount) {
            if (self) self->OnRewardAdGranted(amount);
        });
}

void RewardAdButton::OnRewardAdClosed() { Object().SetActive(false); }

void RewardAdButton::OnRewardAdGranted(int) { PayReward(wallet.Get(), coinsToReward, "RewardAdButton"); }

}  // namespace Lexiweave
