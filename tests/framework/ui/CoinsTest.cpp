/*
 * Checks what a player sees of a coin award: the counter's text, the coins in flight, the landing
 * sounds and the counter's bump. The fixture builds the counter, its icon, the flight layer and
 * the coin template by hand, with short durations. Tests then either start an award directly with
 * its old and new totals or let a watched wallet announce a change, whose reason decides how it is
 * shown. The text moves on in steps over time, so tests collect it frame by frame, and landed
 * coins go back to a pool that later awards draw from.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "UiWorld.h"
#include "engine/anim/Animator.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/Wallet.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/CoinsAnimator.h"
#include "framework/ui/UIAnimation.h"

using namespace uitest;
using Lexiweave::CoinController;
using Tallowcraft::UIAnimation;

namespace {

// The pointers refer to objects in the scene of `w`. They are null until SetUp fills them, and the
// fixture frees none of them.
struct CoinsTest : ::testing::Test {
    UiWorld w;
    CoinController* coins = nullptr;
    SceneObject* icon = nullptr;
    SceneObject* start = nullptr;
    SceneObject* flights = nullptr;
    std::vector<std::string> sounds;
    int bumps = 0;

    void SetUp() override {
        SceneObject* bar = w.Rect("CoinCounter", nullptr, {240, 90}, {300, 850});
        coins = bar->AddComponent<CoinController>();
        coins->coinsText = w.Rect("Coins", bar, {150, 80})->AddComponent<engine::TextLabel>();
        icon = w.Rect("CoinIcon", bar, {90, 90}, {-80, 0});
        coins->animateTo = LayoutRect::Of(*icon);
        // The counter's bump, counted.
        bar->AddComponent<Lexiweave::CoinsAnimator>();
        auto* animator = bar->AddComponent<engine::Animator>();
        animator->AddState("Idle", engine::AnimationClip("Idle").Key("CoinIcon", engine::AnimProperty::Scale, 0, 1));
        animator->SetDefaultState("Idle");
        // The event sits at time 0, so a bump is counted as soon as the state plays; a test need
        // not wait out its 0.2 seconds.
        animator->AddState("CoinsAnimations", engine::AnimationClip("CoinsAnimations")
                                                  .Key("CoinIcon", engine::AnimProperty::Scale, 0, 1)
                                                  .Length(0.2f)
                                                  .Event(0.0f, "count", [this](engine::Animator&) { ++bumps; }));
        flights = w.Stretched("CoinFlights");
        coins->animationContainer = LayoutRect::Of(*flights);
        SceneObject* coin = w.Rect("FlyingCoin", flights, {60, 60});
        coin->SetActive(false);
        coins->coinTemplate = LayoutRect::Of(*coin);
        // With 0.5 seconds a flight and 0.1 between coins, four coins take about 0.5 + 3 * 0.1 =
        // 0.8 seconds, well inside the 1.2 that the board test watches.
        coins->animationDurationBoardCoins = 0.5f;
        coins->delayBetweenCoinsBoardCoins = 0.1f;
        coins->animationDuration = 0.4f;
        coins->delayBetweenCoins = 0.1f;
        // Records the sound's id in place of playing it, so a test can count the landings.
        coins->playSound = [this](const std::string& id) { sounds.push_back(id); };
        start = w.Rect("Tile", nullptr, {120, 120}, {-200, -300});
        w.Step();
        coins->SetCoinsText(100);
    }
    // What the counter showed, one entry per change, over the given time.
    std::vector<std::string> Watch(double seconds) {
        std::vector<std::string> seen;
        // Steps before it reads, so the first entry is the text after one frame even if nothing
        // has changed yet. Only neighbouring repeats are merged; a value that came back later
        // would be listed again.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            w.Step();
            if (seen.empty() || seen.back() != coins->CoinsText()) seen.push_back(coins->CoinsText());
        }
        return seen;
    }
    int CoinsOut() const {
        int n = 0;
        // A coin that has landed stays in the pool as an inactive object, so only active ones
        // count as flying. The reference is tested first in case its object is gone.
        for (const auto& ref : coins->CoinPool()->InstantiatedObjects()) n += ref && ref->ActiveSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(CoinsTest, TheCounterStepsTowardsTheNewTotalAsEachCoinLands) {
    struct Case {
        int from, to, n;
        std::vector<int> shown;
    };
    // The index counts from 0 and shares are rounded down. From 10 to 15 with three coins, the
    // first gives 10 + 5/3, shown as 11, the second 10 + 10/3, shown as 13, and the last lands
    // exactly on 15. A single coin brings the whole change.
    const Case cases[] = {{100, 104, 4, {101, 102, 103, 104}}, {10, 15, 3, {11, 13, 15}}, {7, 9, 1, {9}}};
    for (const Case& c : cases) {
        std::vector<int> shown;
        for (int i = 0; i < c.n; ++i) shown.push_back(CoinController::AmountAfterCoin(c.from, c.to, i, c.n));
        EXPECT_EQ(shown, c.shown) << c.from << " to " << c.to;
    }
}

TEST_F(CoinsTest, BoardCoinsFlyFromTheirTileToTheCounterAndGoBackToThePool) {
    LayoutRect* tile = LayoutRect::Of(*start);
    // One coin flies for each entry in the list, so naming the same tile four times gives four
    // coins.
    coins->AnimateCoinsBoardCoins(100, 104, {tile, tile, tile, tile});
    ASSERT_EQ(CoinsOut(), 4);
    // Each coin starts on the tile, in the flights' layer.
    SceneObject* first = coins->CoinPool()->InstantiatedObjects().front().Get();
    EXPECT_EQ(first->Parent(), flights);
    EXPECT_NEAR(first->WorldPosition().x, start->WorldPosition().x, 0.5f);
    EXPECT_NEAR(first->WorldPosition().y, start->WorldPosition().y, 0.5f);
    // The coin takes the tile's width of 120, not the template's 60.
    EXPECT_FLOAT_EQ(LayoutRect::Of(*first)->Width(), 120.0f);

    EXPECT_EQ(Watch(1.2), (std::vector<std::string>{"100", "101", "102", "103", "104"}));
    EXPECT_EQ(CoinsOut(), 0);
    EXPECT_EQ(sounds, std::vector<std::string>(4, "coin")) << "one landing sound a coin";
    // The fixture's own SetCoinsText(100) added nothing here, so the four bumps belong to the four
    // landings.
    EXPECT_EQ(bumps, 4) << "every change bumps the counter";

    // The next award reuses the pooled coins.
    const std::size_t made = coins->CoinPool()->InstantiatedObjects().size();
    coins->AnimateCoinsBoardCoins(104, 106, {tile, tile});
    Watch(1.0);
    EXPECT_EQ(coins->CoinPool()->InstantiatedObjects().size(), made);
    EXPECT_EQ(coins->CoinsText(), "106");
}

TEST_F(CoinsTest, AFlyingCoinEndsOnTheCounterIcon) {
    coins->animationDurationExtraCoins = 0.4f;
    coins->AnimateCoinsExtraCoins(100, 101, {LayoutRect::Of(*start)});
    SceneObject* coin = coins->CoinPool()->InstantiatedObjects().front().Get();
    // Stops just short of the 0.4 second flight, because a landed coin returns to the pool. That
    // is why position and scale are compared with some tolerance.
    w.Run(0.38);
    EXPECT_NEAR(coin->WorldPosition().x, icon->WorldPosition().x, 4.0f);
    EXPECT_NEAR(coin->WorldPosition().y, icon->WorldPosition().y, 4.0f);
    EXPECT_NEAR(coin->localScale.x, 0.8f, 0.02f);
}

TEST_F(CoinsTest, TheCategoryPrizeMovesNoCoinsAndAnEmptyAwardDoesNothing) {
    LayoutRect* tile = LayoutRect::Of(*start);
    // The counter shows 100 while the award starts from 10. The steps follow the totals passed in,
    // so the text jumps from 100 straight to 11.
    coins->AnimateCoins(10, 15, {tile, tile, tile});
    EXPECT_EQ(CoinsOut(), 0);
    // At 0.4, 0.5 and 0.6 seconds.
    w.Run(0.35);
    EXPECT_EQ(coins->CoinsText(), "100");
    EXPECT_EQ(Watch(0.4), (std::vector<std::string>{"100", "11", "13", "15"}));

    coins->AnimateCoinsBoardCoins(15, 15, {});
    EXPECT_EQ(Watch(1.0), std::vector<std::string>{"15"});
    EXPECT_TRUE(sounds.empty());
}

TEST_F(CoinsTest, RewardedCoinsClearWhatAnimationsACoinStillCarries) {
    LayoutRect* tile = LayoutRect::Of(*start);
    coins->AnimateCoinsBoardCoins(100, 101, {tile});
    Watch(1.0);
    SceneObject* coin = coins->CoinPool()->InstantiatedObjects().front().Get();
    // Added while the coin rests in the pool, as a leftover would be. The Ref turns false once the
    // component is destroyed, which the check below relies on.
    engine::Ref<UIAnimation> spare(coin->AddComponent<UIAnimation>());
    spare->type = UIAnimation::Type::RotationZ;
    coins->animationDurationRewardAdCoins = 0.3f;
    coins->AnimateCoinsRewardedAdCoins(101, 131, {tile});
    w.Step();
    EXPECT_FALSE(spare) << "the coin's leftover animation is gone";
    // An exact count, so animations piling up from one flight to the next would show here.
    EXPECT_EQ(coin->GetComponents<UIAnimation>().size(), 6u);
    EXPECT_EQ(Watch(0.6).back(), "131");
}

namespace {

// A wallet whose changes the test makes by hand.
class Purse : public engine::Component, public Tallowcraft::Wallet {
public:
    int coins = 100;
    int Balance() const override { return coins; }
    Tallowcraft::CoinChange Credit(long long amount, Tallowcraft::CoinReason reason,
                                   Tallowcraft::CoinSources from) override {
        // The change carries the balance before and after. The purse stores the new balance before
        // it calls Tell, so a listener that asks for Balance() gets the same total as
        // change.after.
        Tallowcraft::CoinChange change{coins, Sum(coins, amount), reason, std::move(from)};
        coins = change.after;
        Tell(change);
        return change;
    }
    bool Debit(int amount, Tallowcraft::CoinReason reason) override {
        // A refusal leaves the balance alone and tells nobody. Spending the exact balance is
        // allowed and leaves 0.
        if (coins < amount) return false;
        const Tallowcraft::CoinChange change{coins, coins - amount, reason, {}};
        coins = change.after;
        Tell(change);
        return true;
    }
};

}  // namespace

TEST_F(CoinsTest, TheWatchedWalletsChangesShowAsTheirReasonAsks) {
    using Tallowcraft::CoinReason;
    auto* purse = w.Rect("Purse", nullptr, {10, 10})->AddComponent<Purse>();
    purse->coins = 40;
    coins->Watch(purse);
    EXPECT_EQ(coins->CoinsText(), "40") << "the balance shows as soon as it is watched";

    struct Case {
        CoinReason reason;
        bool shownAtOnce;
        bool bumped;
    };
    // Reasons with shownAtOnce false leave the text alone until something else presents the coins.
    // Of those shown at once, only the daily gift bumps the counter.
    const Case cases[] = {{CoinReason::Hint, true, false},
                          {CoinReason::ClawPrize, true, false},
                          {CoinReason::Set, true, false},
                          {CoinReason::DailyGift, true, true},
                          {CoinReason::CategoryPrize, false, false},
                          {CoinReason::ExtraWords, false, false},
                          {CoinReason::RewardedAd, false, false},
                          {CoinReason::Granted, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Tallowcraft::CoinReasonName(c.reason));
        // The purse never holds 1 in this test, so a text still at "1" means that the change was
        // not shown.
        coins->SetCoinsText(1);
        bumps = 0;
        // A hint is paid for, so it is the one row that debits. From 40 the purse goes to 35, and
        // the seven credits after it bring it to 70.
        if (c.reason == CoinReason::Hint) {
            purse->Debit(5, c.reason);
        } else {
            purse->Credit(5, c.reason, {});
        }
        w.Step();
        EXPECT_EQ(coins->CoinsText(), c.shownAtOnce ? std::to_string(purse->coins) : "1");
        EXPECT_EQ(bumps, c.bumped ? 1 : 0);
        EXPECT_EQ(CoinsOut(), 0);
    }
    // What a popup that presents coins leaves behind: the true balance.
    coins->ShowBalance();
    EXPECT_EQ(coins->CoinsText(), std::to_string(purse->coins));

    // Board coins fly from where the wallet was told they came from.
    const int before = purse->coins;
    LayoutRect* tile = LayoutRect::Of(*start);
    purse->Credit(2, CoinReason::BoardCoins, {tile, tile});
    EXPECT_EQ(CoinsOut(), 2);
    EXPECT_EQ(Watch(1.0).back(), std::to_string(before + 2));

    // A counter that stops watching hears nothing more.
    coins->Watch(nullptr);
    purse->Credit(7, CoinReason::ClawPrize, {});
    EXPECT_EQ(coins->CoinsText(), std::to_string(before + 2));
}

TEST_F(CoinsTest, CoinsToComeCountUpToTheBalanceThePaymentWillMakeAndNoFurther) {
    auto* purse = w.Rect("Purse", nullptr, {10, 10})->AddComponent<Purse>();
    purse->coins = INT_MAX - 10;
    coins->Watch(purse);
    coins->animationDurationRewardAdCoins = 0.3f;
    LayoutRect* tile = LayoutRect::Of(*start);
    // Nothing is credited here: the counter runs ahead of the payment. There is room for only 10
    // of the 150 coins, so the two landings add 5 each and stop at INT_MAX.
    coins->AnimateCoinsToCome(150, {tile, tile});
    const std::vector<std::string> seen = Watch(1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{std::to_string(INT_MAX - 10), std::to_string(INT_MAX - 5),
                                              std::to_string(INT_MAX)}))
        << "the counter never wraps round to a negative number";
}
