#pragma once
// The claw game: it throws the prizes into the machine, takes the pull's cost from its own gold
// stash, lists what the claw brought up in the reward popup and pays it out on a claim (gold into
// the puzzle's coins, the other kinds into its own counters), then closes for good.
//
// A player can always leave: the machine's close control and the back key close it to the screen
// under it (as does a pull the stash cannot pay), except while a pull is under way or its haul
// waits to be claimed. The pull is one saved step with its cost and then its haul: a game stopped
// after the pull comes back with the pull still to make at no cost, and one stopped at the reward
// popup comes back to the same haul, so a quit neither loses the cost nor rolls again.
//
// Not to be confused with the word puzzle's game controller (Lexiweave::GameController): gold is
// paid into the wallet the scene hands it (the puzzle's coins), and that is all it knows of it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/Wallet.h"

namespace ClawMachine {

class ClawController;

// How the rewarded ad asked for by the "double" control ended: watched to its end and closed,
// closed before its end (or failed on screen), or never shown because none was ready.
enum class AdResult { Watched, NotWatched, NoAd };

// Asks for a rewarded ad and reports how it ended, once (or never, when nothing ever answers).
using RewardedShow = std::function<void(std::function<void(AdResult result)> result)>;

class GameController : public engine::Component {
public:
    enum class RewardEnum : std::int32_t {
        None = 0,
        Gold = 1,
        Energy = 2,
        Gem1 = 3,
        Gem2 = 4,
        Gem3 = 5,
        Gem4 = 6,
        Life = 7,
        Star = 8
    };

    // One reward slot.
    struct MultiDimensionalArray {
        RewardEnum rewardType = RewardEnum::None;
        // The prize to copy: it carries a Reward and a RigidBody2D.
        engine::Ref<engine::SceneObject> rewardTemplate;
        std::shared_ptr<const engine::Picture> icon;
        // Prizes thrown in: minCount <= n < maxCount.
        int minCount = 0;
        int maxCount = 0;
        // Prizes of this kind that came up in the claw.
        int rewardAmount = 0;
    };

    GameController() = default;
    GameController(const GameController&) = default;
    ~GameController() override;

    // The instance registered by the first claw game controller created (while it lives).
    static GameController* ins() { return instance.Get(); }

    // --- Scene values. ---
    engine::Ref<ClawController> clawController;
    std::vector<MultiDimensionalArray> Rewards;
    int pullCost = 0;
    int jumpForce = 0;
    engine::Ref<engine::SceneObject> rewardsContainer;
    engine::Ref<engine::SceneObject> popupPanel;
    engine::Ref<engine::SceneObject> popupParent;
    engine::Ref<engine::SceneObject> popupRewardItem;
    engine::Ref<engine::SceneObject> spawnPositionL;
    engine::Ref<engine::SceneObject> spawnPositionR;
    engine::Ref<engine::TextLabel> pullCostText;
    engine::Ref<engine::TextLabel> totalGoldText, totalEnergyText, totalGem1Text, totalGem2Text, totalGem3Text,
        totalGem4Text, totalLifeText, totalStarText;
    engine::Ref<engine::ParticleEffect> confetiEffect;
    // The player's coins, which gold prizes are paid into.
    engine::Ref<Tallowcraft::Wallet> wallet;
    // The screen under the machine, shown again when the machine closes.
    engine::Ref<engine::SceneObject> mainScreen;
    // Told once the machine has closed to the screen under it (after a claim or by its close).
    std::function<void()> onClosed;
    // Told on the reward popup when the "double" finds no rewarded ad to show; hidden again after
    // noAdSeconds.
    engine::Ref<engine::SceneObject> noAdNotice;
    float noAdSeconds = 3.0f;
    // The ad controller's rewarded show; none reports false at once.
    RewardedShow showRewardedAd;

    // --- Counters. ---
    int totalGold = 0, totalEnergy = 0, totalGem1 = 0, totalGem2 = 0, totalGem3 = 0, totalGem4 = 0, totalLife = 0,
        totalStar = 0;
    int previousGold = 0, previousEnergy = 0, previousGem1 = 0, previousGem2 = 0, previousGem3 = 0, previousGem4 = 0,
        previousLife = 0, previousStar = 0;
    int rewardMultiplier = 1;
    float waitTime = 0.08f;
    // The direction of the last throw.
    engine::Vec3 jump;

    // Preference keys of the counters.
    std::string goldString = "totalGold", energyString = "totalEnergy", gem1String = "totalGem1",
                gem2String = "totalGem2", gem3String = "totalGem3", gem4String = "totalGem4", lifeString = "totalLife",
                starString = "totalStar";
    // The preference key of a pull paid for and not yet claimed: "paid" until its haul is known,
    // then "haul:" and each slot's kind and count in slot order ("haul:Gold=3,Star=0").
    static constexpr const char* kPullKey = "ClawPull";

    bool RewardsCollected() const { return rewardsCollected; }
    void SetRewardsCollected(bool value) { rewardsCollected = value; }

    // The pull control: pays a pull and starts the claw.
    void PullReward();
    // The claw's cycle is over: lists what came up and opens the reward popup.
    void RewardResults();
    // The popup's claim control.
    void ClaimRewards();
    // The popup's "double" control: a rewarded ad, then the claim at twice the amounts.
    void CallRewardedAd();
    // Whether the reward popup is open.
    bool PopupOpen() const;
    // The machine's close control and the back key: closes the machine to the screen under it for
    // good; false (and nothing happens) while a pull is under way or its haul waits for its claim.
    bool CloseMachine();
    // A pull has been paid for and its haul is not yet known (under way, or owed from a run that
    // stopped before the claw came back up).
    bool PullPaid() const { return pending == Pending::Paid; }

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& v) override;

    static const char* RewardName(RewardEnum type);

private:
    enum class Pending { None, Paid, Haul };

    void DoubleReward();
    void ClosePopup();
    // Lists the slots' amounts in the popup and opens it.
    void ShowHaul();
    // Reads a pull left by an earlier run; a haul goes back into the slots.
    void RestorePull();
    std::string HaulText() const;
    // Hides the machine's screen, shows the one under it and tells `onClosed`.
    void LeaveToMainScreen();
    // A fresh game on the same screen (nothing in the flow calls it).
    void ResetGame();
    // Takes the pull cost without checking the stash (nothing in the flow calls it).
    void ClaimPullCost();
    void GetPlayerProgress();
    void SavePlayerProgress(const std::string& st, int value);
    // Writes the eight counters under their keys.
    void SaveTotals();
    engine::Routine SpawnRewards();
    engine::Routine UpdateRewardsAmount();

    bool rewardsCollected = false;
    Pending pending = Pending::None;
    // The claw is on its way down and back since this run's pull.
    bool pulling = false;
    int keyHandler = 0;
    static inline engine::Ref<GameController> instance;
};

}  // namespace ClawMachine
