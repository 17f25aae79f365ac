#pragma once
// A button that pays coins for a watched rewarded ad and then opens "reward_ad_granted". It shows
// only while there is an ad to watch: it hides itself when it finds none, and after each ad, and
// comes back when the next rewarded ad has loaded (unless ads have been removed). In test mode it
// shows from the start and a click grants at once, without an ad.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ads/AdsEventManager.h"
#include "framework/foundation/Wallet.h"

namespace engine {
class Button;
}

namespace Lexiweave {

class RewardAdButton : public engine::Component {
public:
    int coinsToReward = 0;
    bool testMode = false;
    // The player's coins, which the reward is paid into.
    engine::Ref<Tallowcraft::Wallet> wallet;

    // The button on this object.
    engine::Button* Button() const;

    void OnClick();
    void OnRewardAdLoaded();
    void OnRewardAdClosed();
    void OnRewardAdGranted(int rewardAmount);

    void OnCreate() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override { v(wallet); }

private:
    // Kept for the whole life of the button, not only while it shows: a hidden button is the one
    // that needs to hear that an ad has come.
    AdsEventManager::AdsDelegateEvents onLoaded;
};

}  // namespace Lexiweave
