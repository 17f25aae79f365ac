#pragma once
// The rewarded ads of "Main_Grid": the reward popup "reward_ad_granted", the video button of the
// game screen (always there unless ads are removed; "reward_fail" when no ad is ready), the offer
// under the level-complete card (shown only while an ad is ready) and the one under the
// not-enough-coins card, all paying into the game controller; and the claw game's "double".

#include "engine/core/Forward.h"
#include "engine/core/Math.h"

namespace ClawMachine {
class GameController;
}

namespace Tallowcraft {
class PopupManager;
}

namespace Lexiweave {

class GameController;
class RewardAdButton;
class RewardAdGrantedPopup;
class RewardedAdButtonTav;
class UIController;

namespace RewardScene {

// Coins paid for one watched ad.
inline constexpr int kRewardCoins = 20;

struct Rewards {
    RewardAdGrantedPopup* grantedPopup = nullptr;
    engine::SceneObject* gameButton = nullptr;
    RewardedAdButtonTav* gameVideo = nullptr;
    RewardAdButton* levelCompleteOffer = nullptr;
    RewardedAdButtonTav* noCoinsOffer = nullptr;
};

// Builds the reward popup under `popupsParent`, registered as "reward_ad_granted" (before the popup
// manager starts), and the three buttons: the game screen's at `gameButtonAt` in `gameParent`, and
// the offers under the cards of the two popups.
Rewards BuildRewards(engine::Scene& scene, engine::SceneObject* popupsParent, Tallowcraft::PopupManager& popups,
                     engine::SceneObject* gameParent, engine::Vec2 gameButtonAt,
                     engine::SceneObject* levelCompletePopup, engine::SceneObject* noCoinsPopup);

// The buttons pay into the game controller's wallet; the menus show or hide the game screen's
// button by the ads-removed switch when the game starts.
void PayInto(const Rewards& rewards, GameController& game, UIController& menus);

// The claw game's "double" asks the ad controller for a rewarded ad and doubles the claim once the
// ad has been watched to its end.
void WireClawDouble(ClawMachine::GameController& claw);

}  // namespace RewardScene
}  // namespace Lexiweave
