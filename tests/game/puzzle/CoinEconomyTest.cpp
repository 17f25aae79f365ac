// The puzzle's wallet: which coins the multiplier applies to, a debit that refuses, every change
// told with its reason and saved with the game's record, and one write for one player action
// however many changes of coins it makes.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/File.h"
#include "engine/ui/LayoutRect.h"
#include "framework/foundation/JsonReader.h"
#include "framework/ui/CoinController.h"
#include "game/board/WordBoardGrid.h"
#include "game/puzzle/CoinEconomy.h"
#include "kit/GameWorld.h"
#include "kit/WatchedDisk.h"

using namespace lexitest;

namespace {

struct CoinEconomyTest : ::testing::Test {
    GameWorld w;
    std::vector<CoinChange> heard;

    // One grid level: AT with a coin on its T, in a category whose prize is 25.
    void Run(int multiplier = 1) {
        w.packs = {Pack("P", {Category("c", {GridLevel("g", "AT", 1, 2, {{"AT", 0, 0, false, {1}}})}, 25)})};
        w.configure = [multiplier](GameController& gc) { gc.coinsMultiplier = multiplier; };
        w.Start();
        w.Step(0.0);
        w.gc->Economy().Listen([this](const CoinChange& c) { heard.push_back(c); });
    }
    int SavedCoins() const {
        const auto save = JsonDocument::Parse(*engine::File::ReadAllText(w.DataFile("save.json")));
        return save->Root()["game"]["coins"].AsInt();
    }
};

TEST_F(CoinEconomyTest, CoinsEarnedInPlayAreMultipliedAndTheOthersAreNot) {
    Run(3);
    struct Case {
        CoinReason reason;
        int paid;
    };
    const Case cases[] = {{CoinReason::BoardCoins, 6}, {CoinReason::CategoryPrize, 6}, {CoinReason::ExtraWords, 6},
                          {CoinReason::RewardedAd, 2}, {CoinReason::ClawPrize, 2},     {CoinReason::DailyGift, 2},
                          {CoinReason::Granted, 2}};
    for (const Case& c : cases) {
        const int before = w.gc->Coins();
        const CoinChange change = w.gc->Economy().Credit(2, c.reason);
        EXPECT_EQ(change.before, before) << Tallowcraft::CoinReasonName(c.reason);
        EXPECT_EQ(change.after, before + c.paid) << Tallowcraft::CoinReasonName(c.reason);
        EXPECT_EQ(w.gc->Coins(), before + c.paid) << Tallowcraft::CoinReasonName(c.reason);
        EXPECT_EQ(SavedCoins(), before + c.paid) << "saved at once";
    }
    // GiveCoins says itself whether the multiplier applies.
    w.gc->GiveCoins(2, true);
    EXPECT_EQ(heard.back().after - heard.back().before, 6);
    EXPECT_EQ(heard.back().reason, CoinReason::Granted);
}

TEST_F(CoinEconomyTest, EveryChangeIsToldWithItsReasonAndWhereTheCoinsFlyFrom) {
    Run();
    engine::LayoutRect* tile = engine::LayoutRect::Of(w.grid->Object());
    w.gc->Economy().Credit(2, CoinReason::BoardCoins, {tile, tile});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].before, 500);
    EXPECT_EQ(heard[0].after, 502);
    EXPECT_EQ(heard[0].reason, CoinReason::BoardCoins);
    ASSERT_EQ(heard[0].from.size(), 2u);
    EXPECT_EQ(heard[0].from[1].Get(), tile);

    EXPECT_TRUE(w.gc->Economy().Debit(502, CoinReason::Hint)) << "a balance equal to the price is enough";
    EXPECT_EQ(heard.back().after, 0);
    EXPECT_EQ(SavedCoins(), 0);
    // Short of the price: refused, not told, not saved.
    EXPECT_FALSE(w.gc->Economy().Debit(1, CoinReason::Hint));
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(w.gc->Coins(), 0);
    EXPECT_EQ(w.coinCounter->CoinsText(), "0");

    EXPECT_THROW(w.gc->Economy().Credit(-1, CoinReason::Granted), std::invalid_argument);
    EXPECT_THROW(w.gc->Economy().Debit(-1, CoinReason::Hint), std::invalid_argument);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(CoinEconomyTest, AHintThatPaysACoinTileAndCompletesTheLevelIsOneWrite) {
    Run();
    w.gc->StartLevel(1);
    w.gc->ShowHint();  // the A
    w.gc->TogglePlayerSelectingHint();
    WatchedDisk disk("save.json");
    {
        ScopedDisk scoped(disk);
        GameWorld::ClickCell(*w.grid, 0, 1);  // the T, with its coin: the level is complete
        EXPECT_EQ(disk.writes, 1);
    }
    // The price, the tile's coin and the category prize, in that order.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[1].reason, CoinReason::Hint);
    EXPECT_EQ(heard[2].reason, CoinReason::BoardCoins);
    EXPECT_EQ(heard[3].reason, CoinReason::CategoryPrize);
    EXPECT_EQ(w.gc->Coins(), 500 - 10 - 25 + 1 + 25);
    EXPECT_EQ(SavedCoins(), w.gc->Coins());
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 1);
    // The price shows at once; the tile's coin when it has flown; the prize is the popup's to show.
    EXPECT_EQ(w.coinCounter->CoinsText(), "465");
    w.Step(1.5);
    EXPECT_EQ(w.coinCounter->CoinsText(), "466");
}

}  // namespace
