#include "game/claw/GameController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/Keys.h"
#include "framework/foundation/Utilities.h"
#include "framework/ui/Popup.h"
#include "game/claw/ClawController.h"
#include "game/claw/PopupRewardItem.h"
#include "game/claw/Reward.h"
#include "game/claw/internal/Placement.h"

namespace ClawMachine {

namespace {

// A random integer from `from` down towards `to` (to excluded): from, from - 1, ..., to + 1.
int RangeDown(int from, int to) { return from - engine::Random::Range(0, from - to); }

// Above the screens' and the keyboard play's handlers: the machine covers them all.
constexpr int kBackKeyPriority = 100;

void Show(const engine::Ref<engine::TextLabel>& label, int value) {
    if (engine::TextLabel* text = label.Get()) text->SetText(std::to_string(value));
}

}  // namespace

GameController::~GameController() = default;

void GameController::VisitRefs(engine::RefVisitor& v) {
    v(clawController)(rewardsContainer)(popupPanel)(popupParent)(popupRewardItem)(spawnPositionL)(spawnPositionR);
    v(pullCostText)(totalGoldText)(totalEnergyText)(totalGem1Text)(totalGem2Text)(totalGem3Text)(totalGem4Text);
    v(totalLifeText)(totalStarText)(confetiEffect)(wallet)(mainScreen)(noAdNotice);
    for (MultiDimensionalArray& slot : Rewards) v(slot.rewardTemplate);
}

const char* GameController::RewardName(RewardEnum type) {
    switch (type) {
        case RewardEnum::None: return "None";
        case RewardEnum::Gold: return "Gold";
        case RewardEnum::Energy: return "Energy";
        case RewardEnum::Gem1: return "Gem1";
        case RewardEnum::Gem2: return "Gem2";
        case RewardEnum::Gem3: return "Gem3";
        case RewardEnum::Gem4: return "Gem4";
        case RewardEnum::Life: return "Life";
        case RewardEnum::Star: return "Star";
    }
    return "?";
}

void GameController::OnCreate() {
    if (!instance) instance = this;
    Show(pullCostText, pullCost);
    GetPlayerProgress();
    RestorePull();
}

void GameController::OnStart() {
    StartRoutine(SpawnRewards());
    // The haul of a pull made before the game stopped is still the player's to claim.
    if (pending == Pending::Haul) ShowHaul();
}

void GameController::OnEnable() {
    // The machine covers the screen under it: while it shows, the back key is its close, never
    // the screen's back (which would quit the game from the home screen).
    const engine::Ref<GameController> self(this);
    keyHandler = engine::InputRouter::Instance().AddKeyHandler(
        [self](const engine::KeyEvent& k) {
            if (!self || (k.key != engine::Key::Escape && k.key != engine::Key::Back)) return false;
            self->CloseMachine();
            return true;
        },
        kBackKeyPriority);
}

void GameController::OnDisable() {
    if (keyHandler != 0) engine::InputRouter::Instance().RemoveKeyHandler(keyHandler);
    keyHandler = 0;
}

std::string GameController::HaulText() const {
    std::string text = "haul:";
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
        text += std::string(i == 0 ? "" : ",") + RewardName(Rewards[i].rewardType) + "=" +
                std::to_string(Rewards[i].rewardAmount);
    }
    return text;
}

void GameController::RestorePull() {
    using Type = engine::Preferences::ValueType;
    if (const Type type = engine::Preferences::TypeOf(kPullKey); type != Type::None && type != Type::String) {
        // Not a haul the machine ever wrote: no pull is owed, and the value goes.
        engine::Log::Warning(std::string("[ClawMachine] The saved pull under ") + kPullKey +
                             " is not a text; no pull is waiting");
        engine::Preferences::DeleteKey(kPullKey);
        return;
    }
    const std::string saved = engine::Preferences::GetString(kPullKey, "");
    if (saved.empty()) return;
    if (saved == "paid") {
        pending = Pending::Paid;
        engine::Log::Info("[ClawMachine] A pull was paid for before the game stopped; it is made at no cost");
        return;
    }
    // "haul:" and one kind=count a slot, in slot order.
    std::vector<int> amounts;
    bool fits = saved.rfind("haul:", 0) == 0;
    std::size_t at = 5;
    for (std::size_t i = 0; fits && i < Rewards.size(); ++i) {
        const std::string kind = std::string(RewardName(Rewards[i].rewardType)) + "=";
        const std::size_t end = std::min(saved.find(',', at), saved.size());
        const std::string entry = saved.substr(at, end - at);
        fits = entry.rfind(kind, 0) == 0 && entry.size() > kind.size() &&
               entry.find_first_not_of("0123456789", kind.size()) == std::string::npos &&
               entry.size() - kind.size() < 10;
        if (fits) amounts.push_back(std::stoi(entry.substr(kind.size())));
        at = end + 1;
    }
    const bool allRead = Rewards.empty() ? saved.size() == 5 : at > saved.size();
    if (!fits || !allRead) {
        // Slots that have changed since (another version of the game): the cost stays paid and the
        // pull is made again.
        engine::Log::Warning("[ClawMachine] The saved haul \"" + saved +
                             "\" does not fit the machine's slots; the pull is made again at no cost");
        pending = Pending::Paid;
        return;
    }
    for (std::size_t i = 0; i < Rewards.size(); ++i) Rewards[i].rewardAmount = amounts[i];
    pending = Pending::Haul;
    engine::Log::Info("[ClawMachine] The haul of the pull before the game stopped waits to be claimed");
}

void GameController::GetPlayerProgress() {
    struct Counter {
        const std::string& key;
        int& total;
        int initial;
    };
    const Counter counters[] = {{goldString, totalGold, 100}, {energyString, totalEnergy, 0},
                                {lifeString, totalLife, 0},   {starString, totalStar, 0},
                                {gem1String, totalGem1, 0},   {gem2String, totalGem2, 0},
                                {gem3String, totalGem3, 0},   {gem4String, totalGem4, 0}};
    for (const Counter& c : counters) {
        const engine::Preferences::ValueType type = engine::Preferences::TypeOf(c.key);
        if (type == engine::Preferences::ValueType::Int) {
            c.total = engine::Preferences::GetInt(c.key);
        } else {
            // A total of another kind would read as 0; it starts again from its first value.
            if (type != engine::Preferences::ValueType::None) {
                engine::Log::Warning("[ClawMachine] The saved " + c.key + " is not a number; it starts again at " +
                                     std::to_string(c.initial));
            }
            c.total = c.initial;
            engine::Preferences::SetInt(c.key, c.initial);
            if (&c.total == &totalGold) engine::Preferences::Flush();
        }
    }
    engine::Preferences::Flush();
    StartRoutine(UpdateRewardsAmount());
}

void GameController::SavePlayerProgress(const std::string& st, int value) {
    engine::Preferences::SetInt(st, value);
    engine::Preferences::Flush();
}

void GameController::SaveTotals() {
    SavePlayerProgress(goldString, totalGold);
    SavePlayerProgress(energyString, totalEnergy);
    SavePlayerProgress(gem1String, totalGem1);
    SavePlayerProgress(gem2String, totalGem2);
    SavePlayerProgress(gem3String, totalGem3);
    SavePlayerProgress(gem4String, totalGem4);
    SavePlayerProgress(lifeString, totalLife);
    SavePlayerProgress(starString, totalStar);
}

engine::Routine GameController::SpawnRewards() {
    for (std::size_t s = 0; s < Rewards.size(); ++s) {
        const int rewardCount = engine::Random::Range(Rewards[s].minCount, Rewards[s].maxCount);
        for (int n = 0; n < rewardCount; ++n) {
            const int side = engine::Random::Range(0, 2);
            engine::SceneObject* spawn = side == 1 ? spawnPositionL.Get() : spawnPositionR.Get();
            jump = engine::Vec3{static_cast<float>(engine::Random::Range(-2, 3)), static_cast<float>(RangeDown(-1, -4)),
                                0.0f};
            engine::SceneObject* container = rewardsContainer.Get();
            engine::SceneObject* prizeTemplate = Rewards[s].rewardTemplate.Get();
            if (container != nullptr && prizeTemplate != nullptr && spawn != nullptr) {
                engine::SceneObject* prize = GetScene().Copy(*prizeTemplate, container, false);
                detail::SetWorldPosition(*prize, detail::WorldPositionOf(*spawn));
                prize->localRotation = 0.0f;
                if (auto* reward = prize->GetComponent<Reward>()) reward->rewardType = Rewards[s].rewardType;
                if (auto* body = prize->GetComponent<engine::RigidBody2D>()) {
                    body->AddImpulse(engine::Vec2{jump.x, jump.y} * static_cast<float>(jumpForce));
                }
            }
            co_await engine::Wait(waitTime);
        }
    }
}

void GameController::PullReward() {
    if (pending != Pending::Paid) {
        if (totalGold < pullCost) {
            engine::Log::Warning("[ClawMachine] Not enough gold for a pull: " + std::to_string(totalGold) + " of " +
                                 std::to_string(pullCost));
            // Nothing more can be played here: the machine gives the player back to the game.
            CloseMachine();
            return;
        }
        previousGold = totalGold;
        totalGold -= pullCost;
        // The cost and the pull are one step: a game stopped from here on comes back owing the pull.
        {
            engine::Preferences::Transaction step;
            engine::Preferences::SetInt(goldString, totalGold);
            engine::Preferences::SetString(kPullKey, "paid");
        }
        engine::Preferences::Flush();
        pending = Pending::Paid;
        StartRoutine(UpdateRewardsAmount());
    }
    pulling = true;
    if (ClawController* claw = clawController.Get()) claw->PullingReward();
}

void GameController::ClaimPullCost() {
    previousGold = totalGold;
    totalGold -= pullCost;
    StartRoutine(UpdateRewardsAmount());
}

engine::Routine GameController::UpdateRewardsAmount() {
    struct Label {
        engine::Ref<engine::TextLabel>& text;
        int& previous;
        int& total;
    };
    // Gold, energy, the four gems, life, star: the order the totals are saved in.
    const Label labels[] = {{totalGoldText, previousGold, totalGold}, {totalEnergyText, previousEnergy, totalEnergy},
                            {totalGem1Text, previousGem1, totalGem1}, {totalGem2Text, previousGem2, totalGem2},
                            {totalGem3Text, previousGem3, totalGem3}, {totalGem4Text, previousGem4, totalGem4},
                            {totalLifeText, previousLife, totalLife}, {totalStarText, previousStar, totalStar}};
    float elapsed = 0.0f;
    while (elapsed < 0.5f) {
        const float t = std::clamp(2.0f * elapsed, 0.0f, 1.0f);
        for (const Label& l : labels) {
            const float value = static_cast<float>(l.previous) + (static_cast<float>(l.total - l.previous)) * t;
            Show(l.text, static_cast<int>(std::floor(value)));
        }
        elapsed += engine::Time::Delta();
        co_await engine::EndOfFrame();
    }
    for (const Label& l : labels) {
        l.previous = l.total;
        Show(l.text, l.total);
    }
    SaveTotals();
}

void GameController::RewardResults() {
    pulling = false;
    // The haul joins the paid pull: a game stopped from here on comes back to it.
    pending = Pending::Haul;
    engine::Preferences::SetString(kPullKey, HaulText());
    engine::Preferences::Flush();
    std::string haul;
    for (const MultiDimensionalArray& slot : Rewards) {
        if (slot.rewardAmount <= 0) continue;
        haul += std::string(haul.empty() ? "" : ", ") + RewardName(slot.rewardType) + " x" +
                std::to_string(slot.rewardAmount);
    }
    engine::Log::Info("[ClawMachine] The claw brought up: " + (haul.empty() ? std::string("nothing") : haul));
    ShowHaul();
}

void GameController::ShowHaul() {
    engine::SceneObject* row = popupRewardItem.Get();
    if (row != nullptr) detail::SetLocalPosition(*row, engine::Vec3{});
    if (engine::SceneObject* parent = popupParent.Get()) {
        for (engine::SceneObject* child : parent->Children()) GetScene().Destroy(child);
    }
    for (const MultiDimensionalArray& slot : Rewards) {
        if (slot.rewardAmount <= 0) continue;
        if (row == nullptr || popupParent.Get() == nullptr) continue;
        engine::SceneObject* copy = GetScene().Copy(*row, popupParent.Get(), false);
        detail::SetLocalPosition(*copy, engine::Vec3{});
        if (auto* item = copy->GetComponent<PopupRewardItem>()) {
            if (engine::Image* icon = item->rewardIcon.Get()) icon->SetPicture(slot.icon);
            if (engine::TextLabel* amount = item->rewardAmount.Get())
                amount->SetText(std::to_string(slot.rewardAmount));
        }
    }
    if (engine::SceneObject* noAd = noAdNotice.Get()) noAd->SetActive(false);
    if (engine::SceneObject* panel = popupPanel.Get()) {
        panel->SetActive(true);
        // A panel that is a popup also runs its own opening (and its animation, when it has one).
        if (auto* popup = panel->GetComponent<Tallowcraft::Popup>()) popup->Show();
    }
}

bool GameController::PopupOpen() const {
    engine::SceneObject* panel = popupPanel.Get();
    if (panel == nullptr || !panel->ActiveSelf()) return false;
    auto* popup = panel->GetComponent<Tallowcraft::Popup>();
    return popup == nullptr || popup->IsShowing();
}

void GameController::ClaimRewards() {
    const bool anyGold = std::any_of(Rewards.begin(), Rewards.end(), [](const MultiDimensionalArray& slot) {
        return slot.rewardType == RewardEnum::Gold && slot.rewardAmount > 0;
    });
    Tallowcraft::Wallet* coins = wallet.Get();
    // Checked before anything is paid, so a claim never pays half.
    if (anyGold && coins == nullptr) throw std::logic_error("[ClawMachine] No wallet to pay the gold into");

    // Taken out of the slots before anything is paid, so a claim that fails part-way (and leaves
    // the popup open) cannot pay the same haul twice.
    std::vector<std::pair<std::size_t, long long>> haul;
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
        MultiDimensionalArray& slot = Rewards[i];
        if (slot.rewardAmount <= 0) continue;
        haul.emplace_back(i, static_cast<long long>(rewardMultiplier) * slot.rewardAmount);
        slot.rewardAmount = 0;
    }
    long long gold = 0;
    for (const auto& [i, v] : haul) {
        using Tallowcraft::Utilities;
        switch (Rewards[i].rewardType) {
            case RewardEnum::Gold: gold += v; break;
            case RewardEnum::Energy: totalEnergy = Utilities::SaturatingAdd(totalEnergy, v); break;
            case RewardEnum::Gem1: totalGem1 = Utilities::SaturatingAdd(totalGem1, v); break;
            case RewardEnum::Gem2: totalGem2 = Utilities::SaturatingAdd(totalGem2, v); break;
            case RewardEnum::Gem3: totalGem3 = Utilities::SaturatingAdd(totalGem3, v); break;
            case RewardEnum::Gem4: totalGem4 = Utilities::SaturatingAdd(totalGem4, v); break;
            case RewardEnum::Life: totalLife = Utilities::SaturatingAdd(totalLife, v); break;
            case RewardEnum::Star: totalStar = Utilities::SaturatingAdd(totalStar, v); break;
            default:
                engine::Log::Warning(
                    "Reward can not be given unless Reward Categorgy selected for this slot... Here reward index: " +
                    std::to_string(i));
                break;
        }
    }
    // All the gold in one credit: the wallet keeps it in one write and the counter shows it. It
    // comes first, so no claim ever loses its gold (a game killed in the instant between this
    // write and the step below would be offered the haul once more).
    if (anyGold) coins->Credit(gold, Tallowcraft::CoinReason::ClawPrize);
    rewardMultiplier = 1;
    if (engine::ParticleEffect* confetti = confetiEffect.Get()) confetti->Play();
    StartRoutine(UpdateRewardsAmount());
    {
        // The count-up saves the counters when it ends, but closing the screen stops it on its
        // first frame: the claimed counters are kept now, with the end of the pull and the
        // machine's closing, all in one step.
        engine::Preferences::Transaction claim;
        SaveTotals();
        engine::Preferences::DeleteKey(kPullKey);
        pending = Pending::None;
        ClosePopup();
    }
    engine::Preferences::Flush();
}

void GameController::CallRewardedAd() {
    engine::Log::Warning(
        "Here you should call your show rewarded ad function and when rewarded ad completed call DoubleReward() "
        "function as result.");
    engine::Ref<GameController> self(this);
    auto result = [self](AdResult answer) {
        // A report after the popup closed (or of an ad not watched) changes nothing.
        if (!self || !self->PopupOpen()) return;
        if (answer == AdResult::NoAd) {
            // Nothing to watch: the player is told, and the claim is still there.
            engine::Log::Info("[ClawMachine] No rewarded ad is ready to double the haul");
            if (engine::SceneObject* notice = self->noAdNotice.Get()) {
                notice->SetActive(true);
                self->ScheduleCall(
                    "HideNoAdNotice",
                    [self] {
                        if (engine::SceneObject* shown = self ? self->noAdNotice.Get() : nullptr)
                            shown->SetActive(false);
                    },
                    self->noAdSeconds);
            }
            return;
        }
        if (answer != AdResult::Watched) return;
        self->DoubleReward();
    };
    if (showRewardedAd) {
        showRewardedAd(result);
    } else {
        result(AdResult::NoAd);
    }
}

void GameController::DoubleReward() {
    rewardMultiplier = 2;
    engine::Log::Info("Rewards multiplier setted as " + std::to_string(rewardMultiplier));
    ClaimRewards();
}

void GameController::ClosePopup() {
    engine::Log::Info("Close Popup");
    engine::Preferences::SetInt("ClawMachine", 1);
    if (engine::SceneObject* panel = popupPanel.Get()) {
        if (auto* popup = panel->GetComponent<Tallowcraft::Popup>(); popup && popup->IsShowing()) popup->Hide(false);
        panel->SetActive(false);
    }
    LeaveToMainScreen();
}

bool GameController::CloseMachine() {
    // A pull under way ends in its haul in a moment, and a haul waits for its claim (or double).
    if (pulling || PopupOpen()) return false;
    engine::Log::Info("[ClawMachine] The machine is closed without a claim");
    {
        // Closed for good, as after a claim; a pull still owed from a stopped run goes with it.
        engine::Preferences::Transaction close;
        engine::Preferences::SetInt("ClawMachine", 1);
        engine::Preferences::DeleteKey(kPullKey);
    }
    engine::Preferences::Flush();
    pending = Pending::None;
    LeaveToMainScreen();
    return true;
}

void GameController::LeaveToMainScreen() {
    if (engine::SceneObject* screen = Object().Parent()) screen->SetActive(false);
    if (engine::SceneObject* main = mainScreen.Get()) main->SetActive(true);
    if (onClosed) onClosed();
}

void GameController::ResetGame() {
    if (engine::SceneObject* panel = popupPanel.Get()) panel->SetActive(false);
    if (engine::SceneObject* parent = popupParent.Get()) {
        for (engine::SceneObject* child : parent->Children()) GetScene().Destroy(child);
    }
    for (MultiDimensionalArray& slot : Rewards) slot.rewardAmount = 0;
    if (engine::SceneObject* container = rewardsContainer.Get()) {
        for (engine::SceneObject* child : container->Children()) GetScene().Destroy(child);
    }
    if (ClawController* claw = clawController.Get()) claw->ClawPositionReset();
    StartRoutine(SpawnRewards());
}

}  // namespace ClawMachine
