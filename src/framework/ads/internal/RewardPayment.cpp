/*
 * Credits the wallet first and opens the popup second, so the coins are paid even when there is no
 * popup manager.
 */
#include "framework/ads/internal/RewardPayment.h"

#include <any>

#include "engine/core/Log.h"
#include "framework/ui/PopupManager.h"

namespace Lexiweave {

void PayReward(Tallowcraft::Wallet* wallet, int reward, const std::string& who) {
    if (wallet == nullptr) {
        engine::Log::Error("[" + who + "] No coins to pay the reward into");
        return;
    }
    const CoinChange paid = wallet->Credit(reward, CoinReason::RewardedAd);
    // Both totals come from the one Credit call, so the popup counts between the same figures as
    // the log.
    const int before = paid.before;
    const int after = paid.after;
    engine::Log::Info("[" + who + "] The ad was watched: " + std::to_string(reward) + " coins (" +
                      std::to_string(before) + " -> " + std::to_string(after) + ")");
    if (PopupManager* popups = PopupManager::Instance()) {
        // The order and the int type must match what RewardAdGrantedPopup::OnShowing casts.
        popups->Show("reward_ad_granted", PopupValues{std::any(reward), std::any(before), std::any(after)});
    }
}

}  // namespace Lexiweave
