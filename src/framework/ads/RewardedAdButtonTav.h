#pragma once
// A "watch a video for coins" button that always stays: with a rewarded ad loaded a click shows
// it and, once it has been watched, pays coinIncentReward coins and opens "reward_ad_granted";
// without one it opens "reward_fail".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/foundation/Wallet.h"

namespace Lexiweave {

class RewardedAdButtonTav : public engine::Component {
public:
    int coinIncentReward = 20;
    // The player's coins, which the reward is paid into.
    engine::Ref<Tallowcraft::Wallet> wallet;

    // Written, never read.
    static void OutputMessage(std::string message) { outputMessage = std::move(message); }

    // The button's click (the scene binds it).
    void ShowRewardedAd();
    // The reward-granted callback; the amount the ad reports is not used.
    void RewardCoins(int reward);

    void VisitRefs(engine::RefVisitor& v) override { v(wallet); }

private:
    static inline std::string outputMessage;
};

}  // namespace Lexiweave
