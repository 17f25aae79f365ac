/*
 * Exercises when coin tiles pay, when their markers vanish, and what a relaunch or replay does
 * with them. StartWith sets up a pack with a coin multiplier of 3 and opens level 1; the tests
 * then spell words or click cells through GameWorld and compare the controller's total with the
 * cells. The total starts at 500 and changes as soon as a word or hint pays, while the counter
 * label catches up only as frames are stepped.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/UIAnimation.h"
#include "game/board/WordBoardCell.h"
#include "game/board/WordBoardCellState.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"
#include "kit/GameWorld.h"

using namespace lexitest;
using Tallowcraft::UIAnimation;

namespace {

struct CoinsTest : ::testing::Test {
    GameWorld w;
    // Packs and configure stay set on w, so a test can call w.Start() again to relaunch with the
    // same levels and multiplier.
    void StartWith(std::string levelJson) {
        w.packs = {Pack("P", {Category("c", {std::move(levelJson), ListLevel("next", "AB", {"AB"})})})};
        w.configure = [](GameController& gc) { gc.coinsMultiplier = 3; };
        w.Start();
        w.Step(0.0);
        w.gc->StartLevel(1);
    }
    WordBoardCell& Cell(int r, int c) { return *w.grid->CellAt(r, c); }
};

}  // namespace

TEST_F(CoinsTest, AWordWithTwoCoinTilesPaysBothAndHidesTheirMarkers) {
    StartWith(GridLevel("g", "CAT", 1, 3, {{"CAT", 0, 0, false, {0, 2}}}));
    EXPECT_TRUE(Cell(0, 0).coinObject->ActiveSelf());
    EXPECT_FALSE(Cell(0, 1).coinObject->ActiveSelf());
    w.Spell("CAT");
    EXPECT_EQ(w.gc->Coins(), 500 + 2 * 3);
    // Two coins fly to the counter, which steps as each one lands.
    EXPECT_EQ(w.coinCounter->CoinsText(), "500");
    std::vector<std::string> shown;
    for (int i = 0; i < 120; ++i) {
        w.Step(1.0 / 60);
        // Only changes are recorded, so 120 frames (two seconds) shrink to the distinct texts. One
        // jump from 500 to 506 would leave out 503 and fail.
        if (shown.empty() || shown.back() != w.coinCounter->CoinsText()) shown.push_back(w.coinCounter->CoinsText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"500", "503", "506"}));
    EXPECT_FALSE(Cell(0, 0).coinObject->ActiveSelf());
    EXPECT_FALSE(Cell(0, 2).coinObject->ActiveSelf());
    EXPECT_TRUE(Cell(0, 0).HasCoin()) << "the tile keeps its coin flag after paying";
}

TEST_F(CoinsTest, AHintedCoinTilePaysAtTheHintAndRevealsWithoutPayingAgain) {
    // AT runs down from (0,1), so its A is also the A of CAT, the tile that carries the coin.
    StartWith(GridLevel("g", "CAT", 2, 3, {{"CAT", 0, 0, false, {1}}, {"AT", 0, 1, true, {}}}));
    w.gc->TogglePlayerSelectingHint();
    GameWorld::ClickCell(*w.grid, 0, 1);
    // The hint costs 25 and the uncovered coin pays 3: 500 - 25 + 3 = 478.
    EXPECT_EQ(w.gc->Coins(), 500 - 25 + 3);
    EXPECT_EQ(Cell(0, 1).CurrentState(), WordBoardCellState::Hint);
    EXPECT_FALSE(Cell(0, 1).coinObject->ActiveSelf());
    w.Step(1.0);
    w.Spell("CAT");
    EXPECT_EQ(w.gc->Coins(), 500 - 25 + 3);
    // The hinted letter changes colour to the found colour instead of popping in again.
    UIAnimation* fade = UIAnimation::GetAnimation(Cell(0, 1).letterText->Object(), UIAnimation::Type::Color);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->toColor, Cell(0, 1).foundTextColor);
    EXPECT_EQ(UIAnimation::GetAnimation(Cell(0, 1).letterText->Object(), UIAnimation::Type::ScaleX), nullptr);
}

TEST_F(CoinsTest, RestoringALevelPaysNothingAndACompletedLevelShowsNoCoins) {
    // CAT's coin lies on (0,0) and AT's on (1,1), so spelling AT leaves CAT's coin unpaid.
    StartWith(GridLevel("g", "CAT", 2, 3, {{"CAT", 0, 0, false, {0}}, {"AT", 0, 1, true, {1}}}));
    w.Spell("AT");
    const int coins = w.gc->Coins();
    EXPECT_EQ(coins, 500 + 3);
    // A relaunch restores the found word without paying its coin again or animating it.
    w.Start();
    w.Step(0.0);
    w.gc->StartLevel(1);
    EXPECT_EQ(w.gc->Coins(), coins);
    EXPECT_EQ(Cell(1, 1).CurrentState(), WordBoardCellState::Found);
    EXPECT_TRUE(Cell(1, 1).letterText->Object().GetComponents<UIAnimation>().empty());
    EXPECT_TRUE(Cell(0, 0).coinObject->ActiveSelf());

    w.Spell("CAT");
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 1);
    w.gc->StartLevel(1);  // replaying a completed level
    // The flag itself is gone on a replay, unlike right after paying, when only the marker is
    // hidden.
    EXPECT_FALSE(Cell(0, 0).HasCoin());
    EXPECT_FALSE(Cell(0, 0).coinObject->ActiveSelf());
}

TEST_F(CoinsTest, AListWordThatAwardsCoinsPaysOnePerLetter) {
    w.packs = {Pack(
        "P",
        {Category(
            "c",
            {R"({"id":"l","type":1,"letters":"TEA","words":[{"word":"TEA","awardCoins":true},{"word":"EAT","awardCoins":false}]})"})})};
    w.Start();
    w.Step(0.0);
    w.gc->StartLevel(1);
    for (WordBoardCell* cell : w.list->WordCells(*w.gc->CurrentActiveLevel()->levelData->GetLevelWordData("TEA"))) {
        EXPECT_TRUE(cell->coinObject->ActiveSelf());
    }
    w.Spell("TEA");
    // This test doesn't go through StartWith, so the multiplier of 3 is not set: three letters pay
    // 3, not 9.
    EXPECT_EQ(w.gc->Coins(), 503);
}
