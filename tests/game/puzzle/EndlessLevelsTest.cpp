// Levels past the last shipped one: with the ranked word list the game goes on after its last
// level with levels it makes from their number alone (the same puzzle on every run), in a pack of
// their own in blocks dressed as the shipped categories; the game screen waits for a puzzle still
// being made, and progression, the save and the prizes work as for shipped levels.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/File.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/ScreenManager.h"
#include "game/content/PuzzleFactory.h"
#include "kit/GameWorld.h"
#include "kit/ShippedRankedWords.h"
#include "menus/UIController.h"

using namespace lexitest;

namespace {

std::string L(const std::string& id) { return ListLevel(id, "TEA", {"TEA", "EAT"}); }

// Three shipped levels in two categories; the levels past them are made by the game.
struct EndlessLevelsTest : ::testing::Test {
    GameWorld w;
    engine::SceneObject* spinner = nullptr;

    void SetUp() override {
        w.packs = {Pack("One", {Category("Alpha", {L("a1"), L("a2")}, 25), Category("Beta", {L("b1")}, 30)})};
        w.configure = [this](GameController& gc) {
            gc.targetsFile = TextAsset("targets.txt", testkit::ShippedRankedText());
            gc.endlessPack.packName = "World Tour";
            spinner = w.eng->ActiveScene().CreateObject("Wait");
            spinner->SetActive(false);
            gc.loadingSpinner = spinner;
        };
        w.Start();
        // The screens show the home screen on their first frame.
        w.eng->StepFixed(0.0);
    }

    // Frames until every level asked for is in (the workers make them).
    void WaitForPuzzles() { ASSERT_TRUE(w.WaitForPuzzles()) << "the puzzles never came"; }
    const LevelData& Current() { return w.CurrentLevel(); }
    void SolveCurrent() { w.SolveCurrentLevel(); }
    std::string ExpectedPuzzle(int level) {
        PuzzleFactory factory(testkit::ReadShippedRankedWords());
        return LevelData(factory.Endless(level, 3, error).value_or("")).Id();
    }
    std::string error;
};

TEST_F(EndlessLevelsTest, AfterTheLastShippedLevelTheGameGoesOnWithLevelsItMakes) {
    EXPECT_FALSE(w.gc->IsLastLevelInGameCompleted());
    EXPECT_EQ(w.gc->LastLevelNumber(), EndlessLevels::kLastLevel);
    w.gc->StartLevel(3);
    w.screens->Show("game");
    SolveCurrent();
    ASSERT_EQ(w.gc->LastCompletedLevelNumber(), 3);
    EXPECT_FALSE(w.gc->IsLastLevelInGameCompleted()) << "the last shipped level is not the end any more";

    // Level 4 was made ahead while level 3 was played, so it starts at once.
    WaitForPuzzles();
    w.gc->PlayNextLevel(*w.gc->CurrentActiveLevel());
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_EQ(Current().GameLevelNumber, 4);
    EXPECT_EQ(Current().Id(), ExpectedPuzzle(4));
    EXPECT_EQ(w.gc->CurrentActiveLevel()->packInfo->packName, "World Tour");
    EXPECT_EQ(w.gc->CurrentActiveLevel()->categoryInfo->displayName, "Alpha II");
    EXPECT_EQ(w.gc->CurrentActiveLevel()->categoryInfo->coinsAwarded, EndlessLevels::kBlockPrize);
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("evnt_detail : World Tour/level_started/1 "));

    SolveCurrent();
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 4);
    w.ui->UpdateUI();
    EXPECT_EQ(w.ui->playButtonText->Text(), "Play Level 5");
    EXPECT_TRUE(w.log->Sink().Contains("[GameController] Level 4 complete"));
}

TEST_F(EndlessLevelsTest, TheGameScreenWaitsForAPuzzleStillBeingMadeAndALeftScreenIsNotPulledBack) {
    w.screens->Show("game");
    w.gc->StartLevel(1234);
    EXPECT_TRUE(spinner->ActiveSelf()) << "the puzzle is being made: the screen waits";
    EXPECT_TRUE(w.gc->IsWaitingForLevel());
    WaitForPuzzles();
    EXPECT_FALSE(spinner->ActiveSelf());
    ASSERT_EQ(Current().GameLevelNumber, 1234);
    EXPECT_EQ(Current().Id(), ExpectedPuzzle(1234));
    EXPECT_EQ(w.gc->CurrentActiveLevel()->categoryInfo->displayName,
              std::string(1233 / 20 % 2 == 0 ? "Alpha " : "Beta ") + EndlessLevels::RoundName(2 + (1234 - 4) / 20 / 2));

    // The player goes home before the next puzzle is in: it does not start behind their back.
    w.gc->StartLevel(100'000);
    w.screens->Home();
    WaitForPuzzles();
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_EQ(Current().GameLevelNumber, 1234);
    EXPECT_EQ(w.screens->CurrentScreenId(), "main");
    // Asked again, the puzzle is there at once.
    w.screens->Show("game");
    w.gc->StartLevel(100'000);
    EXPECT_FALSE(spinner->ActiveSelf());
    EXPECT_EQ(Current().GameLevelNumber, 100'000);
    EXPECT_EQ(Current().Id(), ExpectedPuzzle(100'000));
}

TEST_F(EndlessLevelsTest, ProgressPastTheShippedLevelsIsSavedAndABlockPaysItsPrize) {
    // Through level 22: the first block past the shipped levels ends at level 23.
    w.gc->StartLevel(3);
    w.screens->Show("game");
    SolveCurrent();
    for (int level = 4; level <= 23; ++level) {
        w.gc->PlayNextLevel(*w.gc->CurrentActiveLevel());
        WaitForPuzzles();
        ASSERT_EQ(Current().GameLevelNumber, level);
        if (level == 23) break;
        SolveCurrent();
    }
    // One word of the last level of the block, then a new run of the game.
    const std::string firstWord = Current().Words().front().Word();
    w.Spell(firstWord);
    const int coins = w.gc->Coins();
    w.Start();
    w.eng->StepFixed(0.0);
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 22) << "not held to the three shipped levels";
    WaitForPuzzles();  // the next level is made ahead at start-up
    w.screens->Show("game");
    w.gc->StartLevel(w.gc->LastCompletedLevelNumber() + 1);
    ASSERT_EQ(Current().GameLevelNumber, 23);
    EXPECT_TRUE(w.Record().IsFound(firstWord)) << "the level's progress came back with it";
    for (const WordData& word : std::vector<WordData>(Current().Words())) {
        if (word.Word() != firstWord) w.Spell(word.Word());
    }
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 23);
    EXPECT_GE(w.gc->Coins(), coins + EndlessLevels::kBlockPrize) << "the block's prize";
    EXPECT_TRUE(w.gc->IsCategoryCompleted(*w.gc->CurrentActiveLevel()->categoryInfo));
}

TEST_F(EndlessLevelsTest, ThePackListShowsAWindowOfBlocksAndTheirLevelsAsTheyAreMade) {
    const std::vector<PackInfo*> packs = w.gc->PacksShown();
    ASSERT_EQ(packs.size(), 2u);
    PackInfo& tour = *packs[1];
    EXPECT_EQ(tour.packName, "World Tour");
    // A new game: the first block and the next.
    std::vector<CategoryInfo*> blocks = w.gc->CategoriesShown(tour);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->LevelDatas().front().GameLevelNumber, 4);
    EXPECT_EQ(blocks[1]->LevelDatas().back().GameLevelNumber, 43);

    // The player picks the second block: its levels are made and the list hears when they are in.
    w.ui->OnCategorySelected(&tour, 1);
    EXPECT_EQ(w.ui->SelectedCategory(), blocks[1]);
    EXPECT_TRUE(blocks[1]->LevelDatas()[5].AwaitsContents());
    WaitForPuzzles();
    for (const LevelData& level : blocks[1]->LevelDatas()) EXPECT_FALSE(level.AwaitsContents());
    EXPECT_EQ(blocks[1]->LevelDatas()[5].Id(), ExpectedPuzzle(29));

    // Far on, the window follows the next level: two blocks before its own and one after.
    w.gc->StartLevel(503);
    w.screens->Show("game");
    WaitForPuzzles();
    SolveCurrent();
    blocks = w.gc->CategoriesShown(tour);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0]->LevelDatas().front().GameLevelNumber, 464);
    EXPECT_EQ(blocks[2]->LevelDatas().front().GameLevelNumber, 504) << "the next level's own block";
    EXPECT_EQ(blocks[3]->LevelDatas().front().GameLevelNumber, 524);
}

// Without the ranked word list the game ends with its content, as it always has.
TEST(EndlessLevelsOff, WithoutARankedListTheLastLevelIsTheEnd) {
    GameWorld w;
    w.packs = {Pack("One", {Category("Alpha", {L("a1"), L("a2")})})};
    w.Start();
    EXPECT_EQ(w.gc->LastLevelNumber(), 2);
    EXPECT_EQ(w.gc->PacksShown().size(), 1u);
    w.gc->StartLevel(3);
    EXPECT_EQ(w.gc->CurrentActiveLevel(), nullptr);
}

}  // namespace
