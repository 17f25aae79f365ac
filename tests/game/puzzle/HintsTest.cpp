/*
 * Buys hints in small made-up levels and checks what a purchase changes: the letters on the board,
 * the level's record, the coins, the save and the analytics log. A test picks a level, lets the
 * fixture start the game on it, then drives the controller directly or clicks cells, and reads the
 * results back from the same game world. Several expected balances rest on the 500 coins a new
 * game starts with, and on prices of 10 for a single hint, 25 for a target hint and 50 for a multi
 * hint.
 */
#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/Popup.h"
#include "framework/ui/PopupManager.h"
#include "game/board/WordBoardCell.h"
#include "game/board/WordBoardCellState.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"
#include "kit/GameWorld.h"
#include "menus/UIController.h"

using namespace lexitest;

namespace {

// Runs the game on a pack of one level, so completing that level shows as a last completed number
// of 1. The packs must be set before Start, and level 1 is opened only after a first frame has
// run.
struct HintsTest : ::testing::Test {
    GameWorld w;
    void StartWith(const std::string& level) {
        w.packs = {Pack("P", {Category("c", {level})})};
        w.Start();
        w.Step(0.0);
        w.gc->StartLevel(1);
    }
    // The lookup's result is dereferenced unchecked, so ask only for a word that has hint flags in
    // the record.
    const std::vector<bool>& Flags(const std::string& word) { return *w.Record().FindHintFlags(word); }
    // Gives the whole log as text, or an empty string while there is no file, so a test can search
    // it or compare it before and after a purchase.
    std::string Events() {
        auto t = engine::File::ReadAllText(w.DataFile("analytics.jsonl"));
        return t ? *t : "";
    }
};

// AT across row 0 and ATE down column 0 share the A.
const char* kCrossing = "AT/ATE";
// Three rows by two columns: row 0 holds A and T, column 0 holds A, T and E, which leaves (1,1)
// and (2,1) outside both words.
std::string CrossingLevel() { return GridLevel("g", "ATE", 3, 2, {{"AT", 0, 0, false}, {"ATE", 0, 0, true}}); }

TEST_F(HintsTest, SingleHintSkipsLettersAlreadyOnTheGrid) {
    SCOPED_TRACE(kCrossing);
    StartWith(CrossingLevel());
    w.Spell("AT");
    w.gc->ShowHint();
    EXPECT_EQ(w.Record().characterGrid[1][0], u'T');
    // Index 0 stays false although the A is showing: it came from spelling AT, and the flags mark
    // only hinted letters.
    EXPECT_EQ(Flags("ATE"), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(w.gc->Coins(), 490);
    EXPECT_EQ(w.coinCounter->CoinsText(), "490");
    EXPECT_EQ(w.Played().back(), "hint");
    EXPECT_NE(Events().find(R"("evnt_detail":"P/level1/single_hint_used")"), std::string::npos);
    EXPECT_EQ(w.grid->CellAt(1, 0)->CurrentState(), WordBoardCellState::Hint);
    EXPECT_NE(w.SaveText().find(R"({"key":"ATE","value":[false,true,false]})"), std::string::npos);
    // The next hint finishes ATE, which completes the level.
    w.gc->ShowHint();
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 1);
}

// Neither word has a letter showing yet, so length decides: AT gets its first letter although TEA
// is listed before it.
TEST_F(HintsTest, SingleHintTieGoesToTheShorterWord) {
    StartWith(ListLevel("l", "TEA", {"TEA", "AT"}));
    w.gc->ShowHint();
    EXPECT_EQ(Flags("AT"), (std::vector<bool>{true, false}));
    EXPECT_EQ(Flags("TEA"), (std::vector<bool>{false, false, false}));
}

TEST_F(HintsTest, HintingEveryLetterOfAListWordFindsItAndCompletesTheLevel) {
    StartWith(ListLevel("l", "TEA", {"TEA"}));
    w.gc->ShowHint();
    w.gc->ShowHint();
    // Two of three letters are hinted here, and the word counts as found only with the third,
    // without ever being spelled.
    EXPECT_TRUE(w.Record().foundWords.empty());
    w.gc->ShowHint();
    EXPECT_EQ(w.Record().foundWords, (std::vector<std::string>{"TEA"}));
    EXPECT_EQ(w.ShownWords(*w.list), (std::vector<std::string>{"TEA"}));
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 1);
}

TEST_F(HintsTest, MultiHintOnThreeEmptyCellsRevealsThemAndCompletes) {
    StartWith(GridLevel("g", "CAT", 1, 3, {{"CAT", 0, 0, false}}));
    w.gc->ShowMultiHint();
    EXPECT_EQ(w.Record().characterGrid[0], (std::vector<char16_t>{u'C', u'A', u'T'}));
    EXPECT_EQ(w.Record().foundWords, (std::vector<std::string>{"CAT"}));
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 1);
    EXPECT_EQ(w.gc->Coins(), 450);
    EXPECT_NE(Events().find("/multi_hint_used"), std::string::npos);
}

TEST_F(HintsTest, MultiHintOnAListRevealsDistinctHiddenLetters) {
    StartWith(ListLevel("l", "STONE", {"STONE", "NOTES", "ONSET"}));
    w.gc->ShowMultiHint();
    int revealed = 0;
    // Adds up the true flags over the three words. Hitting the same letter twice would set one
    // flag and bring the sum below five.
    for (const auto& [word, flags] : w.Record().hintIndicesUsed)
        revealed += static_cast<int>(std::count(flags.begin(), flags.end(), true));
    EXPECT_EQ(revealed, 5);
}

TEST_F(HintsTest, TargetHintTable) {
    StartWith(CrossingLevel());
    w.Spell("AT");
    // Read after AT is spelled, so the differences below come from the target hint alone.
    const int start = w.gc->Coins();
    // Arm and disarm: nothing is charged.
    w.gc->TogglePlayerSelectingHint();
    EXPECT_TRUE(w.gc->PlayerSelectingHint());
    EXPECT_TRUE(w.ui->HintSelectOverlayShown());
    w.gc->TogglePlayerSelectingHint();
    EXPECT_FALSE(w.gc->PlayerSelectingHint());
    EXPECT_EQ(w.gc->Coins(), start);

    w.gc->TogglePlayerSelectingHint();
    w.ClickCell(*w.grid, 0, 0);  // already shows its A
    w.ClickCell(*w.grid, 1, 1);  // not part of any word
    EXPECT_TRUE(w.gc->PlayerSelectingHint());
    EXPECT_EQ(w.gc->Coins(), start);
    // The E is hidden and belongs to ATE, so this click buys the hint: 25 coins go now, not at
    // arming, and the selection ends.
    w.ClickCell(*w.grid, 2, 0);
    EXPECT_FALSE(w.gc->PlayerSelectingHint());
    EXPECT_FALSE(w.ui->HintSelectOverlayShown());
    EXPECT_EQ(w.gc->Coins(), start - 25);
    EXPECT_EQ(w.Record().characterGrid[2][0], u'E');
    EXPECT_EQ(Flags("ATE"), (std::vector<bool>{false, false, true}));
    EXPECT_NE(Events().find("/target_hint_used"), std::string::npos);
    w.ClickCell(*w.grid, 1, 0);  // disarmed: ignored
    EXPECT_EQ(w.Record().characterGrid[1][0], u' ');
}

TEST_F(HintsTest, PricesAtTheLimitAndBelow) {
    StartWith(ListLevel("l", "TEA", {"TEA", "AT"}));
    // Exactly the price of one single hint: it is still sold and leaves 0, so a balance equal to
    // the price is enough.
    w.gc->SetCoins(10);
    w.gc->ShowHint();
    EXPECT_EQ(w.gc->Coins(), 0);
    EXPECT_FALSE(w.notEnoughCoins->IsShowing());
    const std::string events = Events();
    w.gc->ShowHint();
    w.gc->ShowMultiHint();
    // Arming costs nothing by itself, yet it is refused when the player could not pay for the
    // click that would follow.
    w.gc->TogglePlayerSelectingHint();
    EXPECT_TRUE(w.notEnoughCoins->IsShowing());
    EXPECT_EQ(w.popups->ActivePopups().size(), 1u) << "three refusals, one popup open once";
    EXPECT_EQ(w.gc->Coins(), 0);
    EXPECT_FALSE(w.gc->PlayerSelectingHint());
    EXPECT_EQ(Events(), events);  // no analytics for a refused purchase
}

// Three hints at 10 coins take 100 down to 70. The third finds the level already completed and is
// charged like the others.
TEST_F(HintsTest, SingleHintWithNothingLeftStillCharges) {
    StartWith(ListLevel("l", "TEA", {"TEA", "AT"}));
    w.Spell("TEA");
    w.gc->SetCoins(100);
    // Only AT is left; hint both of its letters, the second completes the level.
    w.gc->ShowHint();
    w.gc->ShowHint();
    ASSERT_EQ(w.gc->LastCompletedLevelNumber(), 1);
    w.gc->ShowHint();
    EXPECT_EQ(w.gc->Coins(), 70);
}

// Sets the game up by hand because StartWith would open a level.
TEST_F(HintsTest, NoActiveLevelBuysNothing) {
    w.packs = {Pack("P", {Category("c", {ListLevel("l", "TEA", {"TEA"})})})};
    w.Start();
    w.gc->ShowHint();
    w.gc->ShowMultiHint();
    w.gc->TogglePlayerSelectingHint();
    EXPECT_EQ(w.gc->Coins(), 500);
    EXPECT_FALSE(w.notEnoughCoins->IsShowing());
}

TEST_F(HintsTest, GiveCoinsAppliesTheMultiplierOnlyWhenAsked) {
    StartWith(ListLevel("l", "TEA", {"TEA"}));
    w.gc->coinsMultiplier = 2;
    w.gc->GiveCoins(3, true);
    EXPECT_EQ(w.gc->Coins(), 506);
    w.gc->GiveCoins(3, false);
    EXPECT_EQ(w.gc->Coins(), 509);
    EXPECT_NE(w.SaveText().find("\"coins\":509"), std::string::npos);
    EXPECT_EQ(w.coinCounter->CoinsText(), "500");  // GiveCoins leaves the counter to the caller
    // The multiplier is still 2, but a gift is added as it is: 509 + 10 = 519. The counter jumps
    // from 500 to the full balance, taking in the earlier coins too.
    w.gc->GiveGiftCoins(10);
    EXPECT_EQ(w.gc->Coins(), 519);
    EXPECT_EQ(w.coinCounter->CoinsText(), "519");
}

TEST_F(HintsTest, CoinTilesPayOnceOnTheirFirstLiveReveal) {
    // The coin tiles are letters 0 and 2 of CAT, the C and the T.
    StartWith(GridLevel("g", "CAT", 1, 3, {{"CAT", 0, 0, false, {0, 2}}}));
    w.gc->coinsMultiplier = 2;
    w.gc->TogglePlayerSelectingHint();
    w.ClickCell(*w.grid, 0, 2);  // a coin tile: one coin, multiplied
    EXPECT_EQ(w.gc->Coins(), 500 - 25 + 2);
    w.Spell("CAT");  // the other coin tile pays now; the hinted one not again
    EXPECT_EQ(w.gc->Coins(), 500 - 25 + 4);
    w.Step(2.0);  // the coins land
    EXPECT_EQ(w.coinCounter->CoinsText(), std::to_string(500 - 25 + 4));
}

}  // namespace
