/*
 * A click ends in one of two ways: the controller accepts the request to show an ad, or
 * "reward_fail" opens. Payment comes later, through the callback into RewardCoins and PayReward.
 */
#include "framework/ads/RewardedAdButtonTav.h"

#include "engine/core/Log.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/ads/internal/RewardPayment.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "framework/ui/PopupManager.h"

namespace Lexiweave {

void RewardedAdButtonTav::ShowRewardedAd() {
    engine::Log::Info("Clicked");
    AdControllerMax* ads = AdControllerMax::Instance();
    if (ads != nullptr && ads->isRewardedAddLodded) {
        const engine::Ref<RewardedAdButtonTav> self(this);
        // The close callback is null because this button stays visible whatever happens to the ad.
        const bool asked = ads->ShowRewardedAd(nullptr, [self](int amount) {
            if (self) self->RewardCoins(amount);
        });
        // A loaded ad can still be refused; that case falls through to the failure popup.
        if (asked) {
            if (AnalyticsLogEvent* analytics = AnalyticsLogEvent::Instance()) {
                analytics->LogEventWith("ad_seen_for_coin", "user_action", "ad_seen_for_coin");
            }
            return;
        }
    }
    if (PopupManager* popups = PopupManager::Instance()) popups->Show("reward_fail");
}

void RewardedAdButtonTav::RewardCoins(int) { PayReward(wallet.Get(), coinIncentReward, "RewardedAdButtonTav"); }

}  // namespace Lexiweave
