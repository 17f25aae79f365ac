#include "framework/ads/internal/RewardPayment.h"

#include <any>

#include "engine/core/Log.h"
#include "framework/ads/RewardCoinsHost.h"
#include "framework/ui/PopupManager.h"

namespace Lexiweave {

void PayReward(RewardCoinsHost* host, int reward, const std::string& who) {
    if (host == nullptr) {
        engine::Log::Error("[" + who + "] No coins to pay the reward into");
        return;
    }
    const int before = host->Coins();
    host->GiveCoins(reward, false);
    const int after = host->Coins();
    engine::Log::Info("[" + who + "] The ad was watched: " + std::to_string(reward) + " coins (" +
                      std::to_string(before) + " -> " + std::to_string(after) + ")");
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show("reward_ad_granted", PopupValues{std::any(reward), std::any(before), std::any(after)});
    }
}

}  // namespace Lexiweave
