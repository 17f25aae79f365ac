// The rewarded-ad buttons and the reward popup against the local ad network: what a watched ad
// pays and opens, what an ad closed early or missing does, the test mode, the popup's coin
// flight, and the claw game's double as the scene wires it.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "AdWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/ads/RewardAdButton.h"
#include "framework/ads/RewardAdGrantedPopup.h"
#include "framework/ads/RewardedAdButtonTav.h"
#include "framework/foundation/Wallet.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/Popup.h"
#include "framework/ui/PopupManager.h"
#include "game/claw/GameController.h"
#include "scenes/RewardScene.h"

namespace {

using namespace adtest;
using engine::LayoutRect;
using engine::SceneObject;
using Lexiweave::RewardAdButton;
using Lexiweave::RewardAdGrantedPopup;
using Lexiweave::RewardedAdButtonTav;

// The puzzle's coins as the buttons see them: a balance that grows by what is given.
class PuzzleCoins : public engine::Component, public Tallowcraft::Wallet {
public:
    // Every expected figure starts from this balance: a reward of 20 must leave 520, and two
    // clicks of 15 leave 515 and then 530.
    int coins = 500;
    // Amounts in the order they were credited. Comparing the whole list shows how often a reward
    // was paid as well as how much, so {20} rules out a second payment that a check for "at least
    // 20" would let through.
    std::vector<int> given;
    int Balance() const override { return coins; }
    Tallowcraft::CoinChange Credit(long long amount, Tallowcraft::CoinReason reason,
                                   Tallowcraft::CoinSources from) override {
        EXPECT_EQ(reason, Tallowcraft::CoinReason::RewardedAd) << "a reward is paid as a rewarded ad's";
        // Built while coins still holds the old balance, since the change carries both the total
        // before and the total after. Moving the assignment below above this line would make the
        // two equal.
        Tallowcraft::CoinChange change{coins, Sum(coins, amount), reason, std::move(from)};
        coins = change.after;
        given.push_back(static_cast<int>(amount));
        // Told last, so a listener that asks for Balance() while handling the change reads the
        // same total as change.after.
        Tell(change);
        return change;
    }
    // ADD_FAILURE marks the test failed but lets it run on, and the false return tells the caller
    // that no coins were taken.
    bool Debit(int, Tallowcraft::CoinReason) override {
        ADD_FAILURE() << "a reward spends nothing";
        return false;
    }
};

SceneObject* Rect(engine::Scene& scene, const std::string& name, SceneObject* parent, engine::Vec2 size) {
    SceneObject* o = scene.CreateObject(name, parent);
    LayoutRect::Ensure(*o).SetSizeDelta(size);
    return o;
}

// An ad world with what the buttons reach: the puzzle's coins, the popup manager with
// "reward_ad_granted" and "reward_fail", and the coin counter with its flights.
struct RewardWorld : AdWorld {
    // These raw pointers lead to objects made in the active scene. The constructor fills them in
    // and nothing in this struct deletes them.
    PuzzleCoins* wallet = nullptr;
    Tallowcraft::PopupManager* popups = nullptr;
    RewardAdGrantedPopup* granted = nullptr;
    Tallowcraft::Popup* fail = nullptr;
    Lexiweave::CoinController* counter = nullptr;
    SceneObject* flights = nullptr;
    AdControllerMax* c = nullptr;

    // The ad controller is started first, then the scene is built from the canvas down. No time is
    // run here, so a test begins before any ad has loaded and chooses its own moment with Run.
    explicit RewardWorld(platform::AdNetworkConfig config = Quick()) {
        c = Start(std::move(config));
        c->m_first_app_open = true;
        engine::Scene& scene = eng->ActiveScene();
        SceneObject* canvas = Rect(scene, "Canvas", nullptr, {1080, 1920});
        wallet = scene.CreateObject("Coins")->AddComponent<PuzzleCoins>();

        SceneObject* bar = Rect(scene, "CoinCounter", canvas, {240, 90});
        counter = bar->AddComponent<Lexiweave::CoinController>();
        counter->coinsText = Rect(scene, "Text", bar, {150, 80})->AddComponent<engine::TextLabel>();
        counter->animateTo = LayoutRect::Of(*Rect(scene, "Icon", bar, {90, 90}));
        flights = Rect(scene, "Flights", canvas, {1080, 1920});
        counter->animationContainer = LayoutRect::Of(*flights);
        SceneObject* coin = Rect(scene, "FlyingCoin", flights, {60, 60});
        // The template is itself a child of the flights object, and CoinsFlying counts active
        // children. Left active, it would be counted as a coin in flight.
        coin->SetActive(false);
        counter->coinTemplate = LayoutRect::Of(*coin);
        counter->Watch(wallet);

        SceneObject* popupsObj = Rect(scene, "Popups", canvas, {1080, 1920});
        // The popup tree is built while its root is inactive and switched on only after popupInfos
        // is filled, so the manager first becomes active with both ids in place.
        popupsObj->SetActive(false);
        popups = popupsObj->AddComponent<Tallowcraft::PopupManager>();
        SceneObject* grantedObj = Rect(scene, "Granted", popupsObj, {1080, 1920});
        granted = grantedObj->AddComponent<RewardAdGrantedPopup>();
        SceneObject* marker = Rect(scene, "Coin", grantedObj, {190, 190});
        marker->SetActive(false);
        granted->coinMarker = LayoutRect::Of(*marker);
        // Switched off on its own account, as the fail popup is below, so that activating the root
        // at the end doesn't bring either popup up with it.
        grantedObj->SetActive(false);
        SceneObject* failObj = Rect(scene, "Fail", popupsObj, {1080, 1920});
        fail = failObj->AddComponent<Tallowcraft::Popup>();
        failObj->SetActive(false);
        popups->popupInfos = {{"reward_ad_granted", granted}, {"reward_fail", fail}};
        popupsObj->SetActive(true);
    }

    // The object stays inactive until the reward, the mode and the wallet are set, so the button's
    // first activation sees its final settings. Outside test mode the button can hide itself
    // during that activation when no ad is ready, so the returned component may already sit on an
    // inactive object.
    RewardAdButton* MakeRewardAdButton(int coinsToReward, bool testMode = false) {
        SceneObject* obj = Rect(eng->ActiveScene(), "RewardAdButton", nullptr, {200, 100});
        obj->SetActive(false);
        obj->AddComponent<engine::Image>();
        obj->AddComponent<engine::Button>();
        auto* b = obj->AddComponent<RewardAdButton>();
        b->coinsToReward = coinsToReward;
        b->testMode = testMode;
        b->wallet = wallet;
        obj->SetActive(true);
        return b;
    }
    // Unlike the other button, this one is added to an active object and gets its wallet
    // afterwards. It has no Button component, so the tests call ShowRewardedAd directly.
    RewardedAdButtonTav* MakeTav() {
        SceneObject* obj = Rect(eng->ActiveScene(), "VideoButton", nullptr, {200, 100});
        auto* b = obj->AddComponent<RewardedAdButtonTav>();
        b->wallet = wallet;
        return b;
    }

    // The values "reward_ad_granted" was last opened with.
    std::vector<int> Granted() const {
        // The order is reward, total before, total after: a first payment of 20 reads {20, 500,
        // 520}.
        return {granted->coinsRewarded, granted->animateFromCoins, granted->animateToCoins};
    }
    int CoinsFlying() const {
        int n = 0;
        // ActiveSelf adds 1 for an active child and 0 for an inactive one. Only direct children of
        // the container are looked at.
        for (SceneObject* o : flights->Children()) n += o->ActiveSelf();
        return n;
    }
    // Counts over the whole analytics log so far, so the result is cumulative: a second accepted
    // request in the same world reads 2, not 1. The parameters of every matching line are checked
    // again on each call.
    int SeenForCoin() const {
        int n = 0;
        for (const auto& line : Analytics()) {
            if (line.value("event", "") != "evnt_ad_seen_for_coin") continue;
            EXPECT_EQ(line.at("params").value("evnt_type", ""), "user_action");
            EXPECT_EQ(line.at("params").value("evnt_detail", ""), "ad_seen_for_coin");
            ++n;
        }
        return n;
    }
};

// ------------------------------------------------------------------ RewardAdButton

TEST(RewardAdButton, InTestModeEveryClickGrantsAndOpensThePopupWhateverTheAds) {
    struct Case {
        const char* name;
        // Seconds to run before the button is made: none leaves the SDK not yet started, and 14 is
        // long enough for a rewarded ad to load.
        double runFirst;
        bool removed;
    };
    for (const Case k : {Case{"before the SDK starts", 0.0, false}, Case{"an ad loaded", 14.0, false},
                         Case{"ads removed", 14.0, true}}) {
        SCOPED_TRACE(k.name);
        // A fresh world for each case puts the balance back to 500 and empties the list of
        // payments.
        RewardWorld w;
        w.Run(k.runFirst);
        w.c->ads_Removed = k.removed;
        RewardAdButton* b = w.MakeRewardAdButton(15, true);
        ASSERT_TRUE(b->Object().ActiveSelf()) << "a test button needs no ad to show";
        for (int click = 1; click <= 2; ++click) {
            b->Button()->Press();
            EXPECT_EQ(w.wallet->coins, 500 + 15 * click);
            EXPECT_TRUE(w.granted->IsShowing());
            // The second click must start from the first one's result: {15, 500, 515}, then {15,
            // 515, 530}.
            EXPECT_EQ(w.Granted(), (std::vector<int>{15, 500 + 15 * (click - 1), 500 + 15 * click}));
            // Claiming closes the popup, so IsShowing after the next click proves that the click
            // opened it again.
            w.granted->OnClaimButtonClicked();
        }
        EXPECT_FALSE(w.ads->IsShowingAd());
    }
}

// One world is carried through every stage, and each stage relies on how the last one ended: the
// button hidden, the popup claimed, the payment list still {20}.
TEST(RewardAdButton, ShowsWhileAnAdIsReadyAndPaysOnceForAWatchedAdOnly) {
    RewardWorld w;
    RewardAdButton* b = w.MakeRewardAdButton(20);
    EXPECT_FALSE(b->Object().ActiveSelf()) << "hidden until an ad has loaded";
    w.Run(14.0);
    ASSERT_TRUE(w.c->isRewardedAddLodded);
    EXPECT_TRUE(b->Object().ActiveSelf());

    // Watched to the end: paid at the reward, once, and hidden when the ad closes.
    b->Button()->Press();
    ASSERT_TRUE(w.ads->IsShowingAd());
    // The reward falls between 7.5 and 8.5 seconds after the press: this run stops just short of
    // it and the next one passes it.
    w.Run(7.5);
    EXPECT_TRUE(w.wallet->given.empty()) << "nothing before the ad has played to its end";
    w.Run(1.0);
    EXPECT_EQ(w.wallet->given, std::vector<int>{20});
    EXPECT_EQ(w.Granted(), (std::vector<int>{20, 500, 520}));
    // Payment and hiding are separate events. The coins are already paid here, yet the button
    // stays until the ad is closed.
    EXPECT_TRUE(b->Object().ActiveSelf());
    ASSERT_TRUE(w.ads->CloseShownAd());
    w.Run(0.1);
    EXPECT_FALSE(b->Object().ActiveSelf());
    EXPECT_EQ(w.wallet->given, std::vector<int>{20});

    // Hidden, it still hears that the next ad has come.
    w.granted->OnClaimButtonClicked();
    // Long enough after a close for the next ad to load, which the assertion below confirms.
    w.Run(1.5);
    ASSERT_TRUE(w.c->isRewardedAddLodded);
    EXPECT_TRUE(b->Object().ActiveSelf());

    // Closed early: nothing paid, nothing opened.
    b->Button()->Press();
    // Well short of the 7.5 seconds at which the first ad had still paid nothing, so this close
    // comes before the reward.
    w.Run(5.5);
    w.ads->CloseShownAd();
    w.Run(0.1);
    EXPECT_EQ(w.wallet->given, std::vector<int>{20});
    EXPECT_FALSE(w.granted->IsShowing());
    EXPECT_FALSE(b->Object().ActiveSelf());

    // With ads removed a loaded ad does not bring it back.
    w.c->ads_Removed = true;
    w.Run(1.5);
    ASSERT_TRUE(w.c->isRewardedAddLodded);
    EXPECT_FALSE(b->Object().ActiveSelf());
}

// After 2 seconds no rewarded ad has loaded yet, so the button hides itself when made and has to
// be shown by hand before it can be pressed.
TEST(RewardAdButton, AClickWithNoAdLoadedHidesItAndSaysWhy) {
    RewardWorld w;
    w.Run(2.0);
    RewardAdButton* b = w.MakeRewardAdButton(20);
    b->Object().SetActive(true);  // shown by the game controller at start-up
    b->Button()->Press();
    EXPECT_FALSE(b->Object().ActiveSelf());
    EXPECT_TRUE(w.Logged("[RewardAdButton] The reward button was clicked but there is no ad loaded to show."));
    EXPECT_FALSE(w.ads->IsShowingAd());
    EXPECT_TRUE(w.wallet->given.empty());
}

// ------------------------------------------------------------------ RewardedAdButtonTav

TEST(RewardedAdButtonTav, AWatchedAdPaysTwentyOpensTheGrantAndIsReportedOnceAtTheRequest) {
    RewardWorld w;
    w.Run(14.0);
    RewardedAdButtonTav* b = w.MakeTav();
    // MakeTav never sets the reward, so this checks the component's own default, which the
    // payments below depend on.
    EXPECT_EQ(b->coinIncentReward, 20);
    b->ShowRewardedAd();
    EXPECT_TRUE(w.Logged("Clicked"));
    ASSERT_TRUE(w.ads->IsShowingAd());
    EXPECT_EQ(w.SeenForCoin(), 1) << "sent at the request";
    // Asked again while the ad shows: no ad is loaded now, so "reward_fail" and no report.
    b->ShowRewardedAd();
    EXPECT_TRUE(w.fail->IsShowing());
    w.fail->Hide(false);

    w.Run(8.5);
    EXPECT_EQ(w.wallet->given, std::vector<int>{20});
    EXPECT_TRUE(w.granted->IsShowing());
    EXPECT_EQ(w.Granted(), (std::vector<int>{20, 500, 520}));
    w.ads->CloseShownAd();
    w.Run(0.5);
    EXPECT_EQ(w.wallet->given, std::vector<int>{20});
    // Still one: neither the refused second request, nor the payment, nor the close adds a report.
    EXPECT_EQ(w.SeenForCoin(), 1);

    // Closed early: reported, not paid.
    w.granted->OnClaimButtonClicked();
    w.Run(1.5);
    b->ShowRewardedAd();
    w.Run(5.5);
    w.ads->CloseShownAd();
    w.Run(0.5);
    EXPECT_EQ(w.wallet->given, std::vector<int>{20});
    // The count follows accepted requests and the payments follow watched ads, so after one full
    // and one shortened viewing there are two reports but a single 20.
    EXPECT_EQ(w.SeenForCoin(), 2);
}

TEST(RewardedAdButtonTav, WithoutAnAdToShowItOpensRewardFail) {
    struct Case {
        const char* name;
        double runFirst;
        bool removed;
    };
    // Before the SDK starts; after it, before the rewarded ad loads; with ads removed.
    for (const Case k :
         {Case{"not initialised", 0.0, false}, Case{"not loaded", 2.0, false}, Case{"ads removed", 14.0, true}}) {
        SCOPED_TRACE(k.name);
        RewardWorld w;
        w.Run(k.runFirst);
        w.c->ads_Removed = k.removed;
        RewardedAdButtonTav* b = w.MakeTav();
        b->ShowRewardedAd();
        EXPECT_FALSE(w.ads->IsShowingAd());
        EXPECT_TRUE(w.wallet->given.empty());
        // Removed ads differ from a missing one: the request is accepted and reported, so the
        // failure popup stays closed even though no ad appears.
        if (k.removed) {
            // The controller takes the request (and says so) but shows nothing.
            EXPECT_EQ(w.SeenForCoin(), 1);
            EXPECT_FALSE(w.fail->IsShowing());
        } else {
            EXPECT_EQ(w.SeenForCoin(), 0);
            EXPECT_TRUE(w.fail->IsShowing());
        }
    }
}

// ------------------------------------------------------------------ RewardAdGrantedPopup

TEST(RewardAdGrantedPopup, TheCoinsFlyOnlyWhenItHidesFromTheTotalBeforeToTheTotalAfter) {
    RewardWorld w;
    w.Run(0.1);
    // The values go in as reward, total before, total after, each an int inside std::any, which
    // can only be read back as exactly that type. The wallet is not credited in this test, so the
    // counter's move from 500 to 520 comes from the popup's values alone.
    w.popups->Show("reward_ad_granted", Tallowcraft::PopupValues{std::any(20), std::any(500), std::any(520)});
    EXPECT_TRUE(w.granted->coinMarker->Object().ActiveSelf());
    // A long wait with the popup open shows that no timer launches the coin; only hiding does.
    w.Run(3.0);
    EXPECT_EQ(w.CoinsFlying(), 0);
    EXPECT_EQ(w.counter->CoinsText(), "500");

    w.granted->OnClaimButtonClicked();
    EXPECT_FALSE(w.granted->IsShowing());
    EXPECT_FALSE(w.granted->coinMarker->Object().ActiveSelf());
    EXPECT_EQ(w.CoinsFlying(), 1);
    w.Run(0.3);
    EXPECT_EQ(w.counter->CoinsText(), "500") << "the coin is still on its way";
    // The coin lands between 0.3 and 0.8 seconds after the claim, and the counter's text changes
    // only by then.
    w.Run(0.5);
    EXPECT_EQ(w.counter->CoinsText(), "520");
    EXPECT_EQ(w.CoinsFlying(), 0);

    // Closed with the back key, it flies all the same: the coins are the player's already.
    w.popups->Show("reward_ad_granted", Tallowcraft::PopupValues{std::any(20), std::any(520), std::any(540)});
    w.Run(0.5);
    EXPECT_TRUE(w.popups->CloseActivePopup());
    // Longer than the 0.8 seconds within which the first coin had landed.
    w.Run(1.0);
    EXPECT_EQ(w.counter->CoinsText(), "540");
}

// ------------------------------------------------------------------ the claw game's double

TEST(ClawDouble, OnlyAnAdWatchedToItsEndDoublesTheClaim) {
    RewardWorld w;
    SceneObject* obj = w.eng->ActiveScene().CreateObject("ClawGame");
    // Never activated again: the test uses only the showRewardedAd hook that WireClawDouble fills
    // in, not a running claw game.
    obj->SetActive(false);
    auto* claw = obj->AddComponent<ClawMachine::GameController>();
    Lexiweave::RewardScene::WireClawDouble(*claw);
    using ClawMachine::AdResult;
    std::vector<AdResult> answers;
    // Every request shares this recorder, so answers is cleared between stages to keep a late or
    // repeated answer from being mistaken for the next one's.
    auto record = [&answers](AdResult result) { answers.push_back(result); };

    // No ad yet: never a yes.
    claw->showRewardedAd(record);
    // This run gives the first request time to answer and also loads the ad that the next stage
    // needs. Only a Watched answer is ruled out; which other answer comes, if any, is left open.
    w.Run(14.0);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), AdResult::Watched), 0);
    answers.clear();

    // Watched to the end, then closed: one yes, at the close.
    claw->showRewardedAd(record);
    ASSERT_TRUE(w.ads->IsShowingAd());
    w.Run(8.5);
    // By 8.5 seconds the coin buttons have already paid, but the claw game hears nothing until the
    // ad is closed.
    EXPECT_TRUE(answers.empty());
    w.ads->CloseShownAd();
    w.Run(0.1);
    EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Watched});

    // Closed before its end: the ad earned nothing, so nothing doubles.
    answers.clear();
    w.Run(1.5);
    claw->showRewardedAd(record);
    ASSERT_TRUE(w.ads->IsShowingAd());
    w.Run(5.5);
    w.ads->CloseShownAd();
    w.Run(0.1);
    // An early close must still answer, exactly once and with NotWatched; an empty list would fail
    // here too.
    EXPECT_EQ(answers, std::vector<AdResult>{AdResult::NotWatched});
}

}  // namespace
