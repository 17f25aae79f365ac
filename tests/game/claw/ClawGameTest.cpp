// The claw game: its counters and their keys, paying for a pull, counting what the claw brought
// up, the reward popup, the claim (plain and doubled through a rewarded ad) and closing for good.

#include "ClawWorld.h"

#include <climits>
#include <map>

#include "engine/anim/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/PlayerNotices.h"
#include "game/claw/PopupRewardItem.h"
#include "game/claw/UIProfileController.h"

using namespace clawtest;
namespace CL = Lexiweave::ClawLayout;

namespace {

const std::vector<std::string> kKeys = {"totalGold", "totalEnergy", "totalGem1", "totalGem2",
                                        "totalGem3", "totalGem4",   "totalLife", "totalStar"};

ClawGame::MultiDimensionalArray& SlotOf(ClawGame& g, Kind kind) {
    for (auto& s : g.Rewards) {
        if (s.rewardType == kind) return s;
    }
    throw std::runtime_error("no slot");
}

const std::vector<std::pair<Kind, int>> kEveryKindNoneThrown = {{Kind::Gold, 0}, {Kind::Energy, 0}, {Kind::Gem1, 0},
                                                                {Kind::Gem2, 0}, {Kind::Gem3, 0},   {Kind::Gem4, 0},
                                                                {Kind::Life, 0}, {Kind::Star, 0}};

// A machine with the given slots (by default one of every kind, throwing nothing in), shown and
// past its first count-up.
struct Machine : ClawWorld {
    explicit Machine(std::vector<std::pair<Kind, int>> slots = kEveryKindNoneThrown) {
        Slots(slots);
        Show();
        Seconds(1.0);
    }
    // What the claw brought up, as the counting would leave it, and the popup opened.
    void Results(const std::vector<std::pair<Kind, int>>& haul) {
        for (auto [kind, n] : haul) SlotOf(Game(), kind).rewardAmount = n;
        Game().RewardResults();
        Frames(2);
    }
};

}  // namespace

TEST(ClawGame, AFirstRunShowsAHundredGoldAndWritesEveryCounterKey) {
    Machine w;
    EXPECT_EQ(Labels(w.Game()), (std::vector<std::string>{"100", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(w.Game().pullCostText->Text(), "10");
    for (const std::string& key : kKeys) {
        EXPECT_TRUE(Preferences::HasKey(key)) << key;
        EXPECT_EQ(Preferences::GetInt(key, -1), key == "totalGold" ? 100 : 0) << key;
    }
    EXPECT_EQ(w.log->Sink().Count(LogLevel::Error), 0u);

    // The next run reads what is stored.
    Preferences::SetInt("totalGold", 70);
    Preferences::SetInt("totalStar", 4);
    w.Relaunch();
    w.Show();
    w.Seconds(1.0);
    EXPECT_EQ(Labels(w.Game()), (std::vector<std::string>{"70", "0", "0", "0", "0", "0", "0", "4"}));
}

TEST(ClawGame, APullTheStashCannotPayIsRefusedAndTheMachineGivesThePlayerBackToTheGame) {
    Machine w;
    Preferences::SetInt("totalGold", 5);
    w.Relaunch();
    w.Show();
    w.Seconds(1.0);
    w.Tap(w.screen.pull);
    w.Seconds(1.0);
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("[ClawMachine] Not enough gold for a pull"));
    EXPECT_FALSE(w.ClawC().isPull);
    EXPECT_EQ(w.ClawPos().y, CL::kClawRestY);
    EXPECT_EQ(w.Game().totalGold, 5);
    EXPECT_EQ(Preferences::GetInt("totalGold"), 5);
    EXPECT_EQ(w.Game().totalGoldText->Text(), "5");
    // Nothing started, and nothing more can be played here: the machine closes for good.
    EXPECT_TRUE(w.screen.pull->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(w.screen.root->ActiveSelf());
    EXPECT_TRUE(w.mainScreen->ActiveSelf());
    EXPECT_EQ(Preferences::GetInt("ClawMachine"), 1);
}

// The pull's cost counts down over half a second of game time, whatever the frame rate.
class ClawCountUp : public ::testing::TestWithParam<double> {};

TEST_P(ClawCountUp, APaidPullCountsTheGoldDownInHalfASecond) {
    Machine w;
    w.fps = GetParam();
    w.Tap(w.screen.pull);
    EXPECT_EQ(w.Game().totalGold, 90);
    w.Seconds(0.25);
    const int halfway = std::stoi(w.Game().totalGoldText->Text());
    EXPECT_GT(halfway, 90);
    EXPECT_LT(halfway, 100);
    w.Seconds(0.3);
    EXPECT_EQ(w.Game().totalGoldText->Text(), "90");
    EXPECT_EQ(Preferences::GetInt("totalGold"), 90);
    EXPECT_EQ(w.Game().previousGold, 90);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ClawCountUp, ::testing::Values(30.0, 60.0, 120.0));

TEST(ClawGame, APrizeInTheClawCountsOnlyOnceTheClawIsBackAndForEverySlotOfItsKind) {
    // Two slots of one kind: the second throws nothing in but counts the same prizes.
    Machine w({{Kind::Gem2, 1}, {Kind::Gem2, 0}});
    ASSERT_EQ(w.Prizes().size(), 1u);
    SceneObject* gem = w.Prizes()[0];
    // Dropped into the claw at its rest height, with the inner zone on but the claw not yet back.
    w.ClawC().ActivateInSideCollider(true);
    const Affine2D toWorld = LayoutRect::Of(*w.screen.window)->WorldMatrix();
    gem->SetWorldPosition(toWorld.Apply(Vec2{w.ClawPos().x, w.ClawPos().y - 110.0f}));
    gem->GetComponent<RigidBody2D>()->SetVelocity({0, 0});
    w.Seconds(1.0);
    ASSERT_GT(w.InWindow(gem).y, CL::kClawRestY - 200.0f) << "the gem fell through the claw";
    EXPECT_EQ(w.Game().Rewards[0].rewardAmount, 0);

    w.Game().SetRewardsCollected(true);
    w.Frames(3);
    EXPECT_EQ(w.Game().Rewards[0].rewardAmount, 1);
    EXPECT_EQ(w.Game().Rewards[1].rewardAmount, 1);
    w.Seconds(1.0);
    EXPECT_EQ(w.Game().Rewards[0].rewardAmount, 1);

    w.Game().RewardResults();
    w.Frames(2);
    EXPECT_EQ(w.Game().popupParent->ChildCount(), 2u);
    for (SceneObject* row : w.Game().popupParent->Children()) {
        auto* item = row->GetComponent<ClawMachine::PopupRewardItem>();
        EXPECT_EQ(item->rewardAmount->Text(), "1");
        EXPECT_EQ(item->rewardIcon->GetPicture(), w.Game().Rewards[0].icon.get());
    }
    w.Tap(w.screen.claim);
    EXPECT_EQ(w.Game().totalGem2, 2);
    EXPECT_EQ(Preferences::GetInt("totalGem2"), 2);
}

TEST(ClawGame, AnEmptyHaulStillClosesTheScreenForGood) {
    Machine w;
    w.Results({});
    ASSERT_TRUE(w.PopupOpen());
    EXPECT_EQ(w.Game().popupParent->ChildCount(), 0u);
    EXPECT_TRUE(w.log->Sink().Contains("[ClawMachine] The claw brought up: nothing"));
    EXPECT_FALSE(Preferences::HasKey("ClawMachine"));

    w.Tap(w.screen.claim);
    EXPECT_FALSE(w.screen.root->ActiveSelf());
    EXPECT_FALSE(w.PopupOpen());
    EXPECT_TRUE(w.mainScreen->ActiveSelf());
    EXPECT_EQ(Preferences::GetInt("ClawMachine"), 1);
    EXPECT_TRUE(w.log->Sink().Contains("Close Popup"));
    EXPECT_EQ(w.puzzle->coins, 500);
    EXPECT_EQ(Labels(w.Game()), (std::vector<std::string>{"100", "0", "0", "0", "0", "0", "0", "0"}));
    // The confetti plays above the screen, over the main screen that came back.
    EXPECT_TRUE(w.screen.confetti->IsPlaying());
    EXPECT_TRUE(w.screen.confetti->Object().ActiveInHierarchy());
}

// Gold is paid into the puzzle's coins, shown on the coin counter and written to the save file.
struct ClaimCase {
    const char* name;
    bool doubled;
    int coins;
};

class ClawClaim : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(ClawClaim, ThreeGoldPrizesPayTheirAmountOrTwiceItAfterTheAd) {
    const ClaimCase c = GetParam();
    Machine w;
    auto* ad = w.screen.root->AddComponent<AdStandIn>();
    w.Game().showRewardedAd = [ad](std::function<void(ClawMachine::AdResult)> result) { ad->Show(std::move(result)); };
    w.Results({{Kind::Gold, 3}});
    ASSERT_EQ(w.Game().popupParent->ChildCount(), 1u);
    if (c.doubled) {
        w.Tap(w.screen.doubleUp);
        EXPECT_EQ(ad->shown, 1);
        EXPECT_TRUE(w.PopupOpen()) << "the claim waits for the ad";
        w.Seconds(0.6);
        EXPECT_TRUE(w.log->Sink().Contains("Rewards multiplier setted as 2"));
    } else {
        w.Tap(w.screen.claim);
    }
    EXPECT_FALSE(w.PopupOpen());
    EXPECT_EQ(w.puzzle->coins, c.coins);
    EXPECT_EQ(Lexiweave::CoinController::Instance()->CoinsText(), std::to_string(c.coins));
    EXPECT_NE(w.SaveText().find("\"coins\":" + std::to_string(c.coins)), std::string::npos) << w.SaveText();
    EXPECT_EQ(w.Game().rewardMultiplier, 1);
    // Gold prizes are the puzzle's coins, not the claw's own stash.
    EXPECT_EQ(w.Game().totalGold, 100);
}

INSTANTIATE_TEST_SUITE_P(Claims, ClawClaim,
                         ::testing::Values(ClaimCase{"Plain", false, 503}, ClaimCase{"Doubled", true, 506}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClawGame, AnAdThatFailsOrAnswersLateChangesNothing) {
    Machine w;
    auto* ad = w.screen.root->AddComponent<AdStandIn>();
    ad->answer = ClawMachine::AdResult::NotWatched;
    w.Game().showRewardedAd = [ad](std::function<void(ClawMachine::AdResult)> result) { ad->Show(std::move(result)); };
    w.Results({{Kind::Gold, 2}, {Kind::Star, 1}});
    w.Tap(w.screen.doubleUp);
    w.Seconds(1.0);
    EXPECT_TRUE(w.log->Sink().Contains("Here you should call your show rewarded ad function and when rewarded ad "
                                       "completed call DoubleReward() function as result."));
    EXPECT_TRUE(w.PopupOpen());
    EXPECT_EQ(w.puzzle->coins, 500);

    // Tried again, the ad answers yes, but only after the player has claimed.
    ad->answer = ClawMachine::AdResult::Watched;
    w.Tap(w.screen.doubleUp);
    w.Tap(w.screen.claim);
    EXPECT_EQ(w.puzzle->coins, 502);
    w.Seconds(1.0);
    EXPECT_EQ(w.puzzle->coins, 502);
    EXPECT_EQ(w.Game().totalStar, 1);

    // Without any rewarded show wired, the double control reports no ad at once.
    Machine bare;
    bare.Results({{Kind::Gold, 1}});
    bare.Tap(bare.screen.doubleUp);
    EXPECT_TRUE(bare.PopupOpen());
    EXPECT_EQ(bare.puzzle->coins, 500);
}

TEST(ClawGame, EveryKindIsCreditedAndKeptThoughTheScreenClosesAtOnce) {
    Machine w;
    w.Results({{Kind::Energy, 1},
               {Kind::Gem1, 2},
               {Kind::Gem2, 1},
               {Kind::Gem3, 3},
               {Kind::Gem4, 1},
               {Kind::Life, 2},
               {Kind::Star, 1}});
    EXPECT_EQ(w.Game().popupParent->ChildCount(), 7u);
    w.Tap(w.screen.claim);
    const std::vector<int> expected = {100, 1, 2, 1, 3, 1, 2, 1};
    for (std::size_t i = 0; i < kKeys.size(); ++i) EXPECT_EQ(Preferences::GetInt(kKeys[i]), expected[i]) << kKeys[i];
    EXPECT_FALSE(w.log->Sink().ContainsSubstring("Reward can not be given"));

    // The next run shows them.
    w.Relaunch();
    w.Show();
    w.Seconds(1.0);
    EXPECT_EQ(Labels(w.Game()), (std::vector<std::string>{"100", "1", "2", "1", "3", "1", "2", "1"}));
}

TEST(ClawGame, ASlotOfNoKindIsReportedAndTheOthersArePaid) {
    Machine w({{Kind::Star, 0}, {Kind::Gem3, 0}});
    w.Game().Rewards[0].rewardType = Kind::None;
    w.Game().Rewards[0].rewardAmount = 4;
    w.Game().Rewards[1].rewardAmount = 2;
    w.Game().RewardResults();
    w.Frames(1);
    w.Tap(w.screen.claim);
    EXPECT_TRUE(w.log->Sink().Contains(
        "Reward can not be given unless Reward Categorgy selected for this slot... Here reward index: 0"));
    EXPECT_EQ(w.Game().totalGem3, 2);
    EXPECT_EQ(w.Game().totalStar, 0);
}

TEST(ClawGame, SlotsThrowInTheirCountAndOnlyKindsThatCanAppearHaveACounter) {
    Machine w({{Kind::Gold, 3}, {Kind::Energy, 0}, {Kind::Star, 2}});
    w.Seconds(1.0);
    std::map<Kind, int> thrown;
    for (SceneObject* p : w.Prizes()) ++thrown[p->GetComponent<ClawMachine::Reward>()->rewardType];
    EXPECT_EQ(thrown, (std::map<Kind, int>{{Kind::Gold, 3}, {Kind::Star, 2}}));
    // One counter per slot in panel order; the energy slot (index 1) can throw nothing.
    const auto* profile = w.screen.root->GetComponentInChildren<ClawMachine::UIProfileController>(true);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->UIProfileElements[0]->ActiveSelf());
    EXPECT_FALSE(profile->UIProfileElements[1]->ActiveSelf());
    EXPECT_TRUE(profile->UIProfileElements[2]->ActiveSelf());
}

TEST(ClawGame, AClaimWhoseSaveFailsPaysOnceClosesAndTellsThePlayer) {
    Tallowcraft::PlayerNotices::Reset();
    Machine w;
    w.Results({{Kind::Gold, 3}, {Kind::Star, 1}});
    // Nothing can be written where the save file should be.
    std::filesystem::create_directories(w.dataDir / "save.json" / "held");
    w.Tap(w.screen.claim);
    EXPECT_EQ(w.puzzle->coins, 503);
    EXPECT_EQ(w.Game().totalStar, 1);
    EXPECT_FALSE(w.PopupOpen());
    EXPECT_EQ(Preferences::GetInt("ClawMachine"), 1);
    EXPECT_EQ(w.log->Sink().Count(LogLevel::Error), 1u);
    EXPECT_EQ(Tallowcraft::PlayerNotices::Waiting(),
              (std::vector<std::string>{Tallowcraft::SaveManager::kSaveFailedNotice}));
    // The haul is paid: claiming again adds nothing.
    w.Game().ClaimRewards();
    EXPECT_EQ(w.puzzle->coins, 503);
    EXPECT_EQ(w.Game().totalStar, 1);
    Tallowcraft::PlayerNotices::Reset();
}

TEST(ClawGame, ADoubledClaimNearTheLargestCountStopsThere) {
    struct Case {
        Kind kind;
        std::function<int&(Machine&)> count;
    };
    const Case cases[] = {
        {Kind::Gold, [](Machine& m) -> int& { return m.puzzle->coins; }},
        {Kind::Star, [](Machine& m) -> int& { return m.Game().totalStar; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Machine w;
        c.count(w) = INT_MAX - 2;
        w.Results({{c.kind, 1'500'000'000}});
        w.Game().rewardMultiplier = 2;
        w.Game().ClaimRewards();
        EXPECT_EQ(c.count(w), INT_MAX);
    }
}
