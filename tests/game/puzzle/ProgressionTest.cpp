/*
 * Checks how levels are numbered, locked, completed and started when packs and categories differ
 * in size and one category is empty. Each test gets its own GameWorld, started on the same nine
 * levels, and moves progress through the controller by starting levels or by the cheat, which
 * counts levels as completed without playing them. Results are read back from the controller, the
 * UI, the log and the data files. Order matters within a test, since each step builds on the
 * progress left by the one before.
 */
#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "framework/ui/ScreenManager.h"
#include "kit/GameWorld.h"
#include "menus/UIController.h"

using namespace lexitest;

namespace {

std::string L(const std::string& id) { return ListLevel(id, "TEA", {"TEA"}); }

// Pack 1: categories of 3 and 2 levels; pack 2: an empty category, then 4 levels.
std::vector<PackInfo> ThreeTwoFour() {
    // Game numbers run a1 to a3 = 1 to 3, b1 and b2 = 4 and 5, c1 to c4 = 6 to 9; the empty
    // category uses up none.
    return {Pack("One", {Category("a", {L("a1"), L("a2"), L("a3")}), Category("b", {L("b1"), L("b2")})}),
            Pack("Two", {Category("empty", {}), Category("c", {L("c1"), L("c2"), L("c3"), L("c4")})})};
}

struct ProgressionTest : ::testing::Test {
    GameWorld w;
    void SetUp() override {
        w.packs = ThreeTwoFour();
        w.Start();
    }
    // The controller's own list, by reference, so a test can change the content after Start and
    // compare addresses within it.
    std::vector<PackInfo>& Packs() { return w.gc->packInfos; }
    // Needs a level to have been started, as the active level is dereferenced unchecked.
    std::string Current() { return w.gc->CurrentActiveLevel()->levelData->Id(); }
};

TEST_F(ProgressionTest, LevelNumbersOverPacksAndCategories) {
    struct Expect {
        int pack, category, level, game, packNumber, categoryNumber;
    };
    // Row {0, 1, 1, 5, 5, 2} is b2: fifth in the game and in its pack, second in its category. At
    // c1 the game number goes on to 6 while the pack number restarts at 1.
    const Expect table[] = {{0, 0, 0, 1, 1, 1}, {0, 0, 2, 3, 3, 3}, {0, 1, 0, 4, 4, 1},
                            {0, 1, 1, 5, 5, 2}, {1, 1, 0, 6, 1, 1}, {1, 1, 3, 9, 4, 4}};
    for (const Expect& e : table) {
        const LevelData* level = w.gc->GetLevelData(e.pack, e.category, e.level);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GameLevelNumber, e.game);
        EXPECT_EQ(level->PackLevelNumber, e.packNumber);
        EXPECT_EQ(level->CategoryLevelNumber, e.categoryNumber);
        EXPECT_EQ(level->PackIndex, e.pack);
        EXPECT_EQ(level->CategoryIndex, e.category);
        EXPECT_EQ(level->LevelIndex, e.level);
        EXPECT_FALSE(level->IsLoaded());  // numbering never parses a file
    }
    EXPECT_TRUE(Packs()[1].categoryInfos[0].LevelDatas().empty());
    // Index 3 is one past a3 and pack 2 does not exist; both give null.
    EXPECT_EQ(w.gc->GetLevelData(0, 0, 3), nullptr);
    EXPECT_EQ(w.gc->GetLevelData(2, 0, 0), nullptr);
}

TEST_F(ProgressionTest, StartLevelByNumberIndexAndReport) {
    w.gc->StartLevel(1);
    EXPECT_EQ(Current(), "a1");
    w.gc->StartLevel(6);  // skips the empty category
    EXPECT_EQ(Current(), "c1");
    w.gc->StartLevel(10);  // past the last level: nothing
    EXPECT_EQ(Current(), "c1");
    // Numbers start at 1, so 0 matches no level and the current one stays.
    w.gc->StartLevel(0);
    EXPECT_EQ(Current(), "c1");
    w.gc->StartLevel(Packs()[0], Packs()[0].categoryInfos[0], 2);
    EXPECT_EQ(Current(), "a3");
    w.gc->StartLevel(Packs()[0], Packs()[0].categoryInfos[0], 3);
    EXPECT_EQ(Current(), "a3");
    // Starting levels leaves the countdown at its new-game value of 18; completing one lowers it.
    EXPECT_TRUE(w.log->Sink().Contains("NumLevelsTillAdShows    18"));
    // The detail counts the level within its category, not in the game.
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("evnt_detail : One/level_started/3 "));
    auto events = engine::File::ReadAllText(w.DataFile("analytics.jsonl"));
    ASSERT_TRUE(events);
    EXPECT_NE(
        events->find(
            R"({"event":"evnt_level_started","params":{"evnt_type":"user_action","evnt_detail":"Two/level_started/1"}})"),
        std::string::npos);
    // A started level gets a record, but nothing is saved when a level starts.
    EXPECT_NE(w.gc->GetLevelSaveData("a3"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(w.DataFile("save.json")));
    EXPECT_EQ(w.ui->SelectedCategory(), &Packs()[0].categoryInfos[0]);
}

TEST_F(ProgressionTest, LockingAndCompletionFollowTheLastCompletedNumber) {
    GameController& gc = *w.gc;
    gc.debugDisableLocking = false;
    const LevelData& l1 = *gc.GetLevelData(0, 0, 0);
    const LevelData& l2 = *gc.GetLevelData(0, 0, 1);
    EXPECT_FALSE(gc.IsLevelLocked(l1));
    // With nothing completed, only level 0 + 1 = 1 is open.
    EXPECT_TRUE(gc.IsLevelLocked(l2));
    EXPECT_TRUE(gc.IsCategoryLocked(Packs()[1].categoryInfos[1]));
    EXPECT_TRUE(gc.IsPackLocked(Packs()[0]) == false);
    // A pack is judged by its first category, and one without levels is never locked.
    EXPECT_FALSE(gc.IsCategoryLocked(Packs()[1].categoryInfos[0]));
    EXPECT_FALSE(gc.IsPackLocked(Packs()[1]));
    // Three completed opens level 4, which is b1, and finishes category a, but pack One runs to
    // level 5.
    for (int i = 0; i < 3; ++i) gc.GoToNewLevelCheat();
    EXPECT_FALSE(gc.IsLevelLocked(*gc.GetLevelData(0, 1, 0)));
    EXPECT_TRUE(gc.IsCategoryCompleted(Packs()[0].categoryInfos[0]));
    EXPECT_FALSE(gc.IsPackCompleted(Packs()[0]));
    EXPECT_EQ(w.ui->playButtonText->Text(), "Play Level 4");

    gc.debugDisableLocking = true;
    EXPECT_FALSE(gc.IsLevelLocked(*gc.GetLevelData(1, 1, 3)));
    // 3 + 6 = 9, the last level of the game.
    for (int i = 0; i < 6; ++i) gc.GoToNewLevelCheat();
    EXPECT_TRUE(gc.IsLevelCompleted(l2));  // completion is counted, not recorded
    EXPECT_TRUE(gc.IsLastLevelInGameCompleted());
    EXPECT_FALSE(gc.IsCategoryCompleted(Packs()[1].categoryInfos[0]));
}

TEST_F(ProgressionTest, PackWhoseLastCategoryIsEmptyIsNeverCompleted) {
    Packs()[0].categoryInfos.push_back(Category("none", {}));
    // Nine is well past pack One's last level, 5, so only the empty category at its end holds
    // completion back.
    for (int i = 0; i < 9; ++i) w.gc->GoToNewLevelCheat();
    EXPECT_FALSE(w.gc->IsPackCompleted(Packs()[0]));
}

TEST_F(ProgressionTest, PlayNextLevelWalksCategoriesAndPacks) {
    w.gc->StartLevel(3);
    w.gc->PlayNextLevel(*w.gc->CurrentActiveLevel());
    EXPECT_EQ(Current(), "b1");  // next category
    w.gc->StartLevel(5);
    w.gc->PlayNextLevel(*w.gc->CurrentActiveLevel());
    // The next category is pack 2's empty one: nothing starts, the level stays current.
    EXPECT_EQ(Current(), "b2");
    w.gc->StartLevel(9);
    // Leaves the main screen first, so that the return to it can be seen.
    w.screens->Show("game");
    w.gc->PlayNextLevel(*w.gc->CurrentActiveLevel());
    EXPECT_EQ(Current(), "c4");
    EXPECT_EQ(w.screens->CurrentScreenId(), "main");  // last level: home
}

TEST_F(ProgressionTest, ResetGameKeepsCoinsAndProgressRecords) {
    w.gc->StartLevel(2);
    w.gc->GoToNewLevelCheat();
    w.gc->GoToNewLevelCheat();
    // Hidden beforehand to show that the reset brings the button back.
    w.ui->playButton->SetActive(false);
    const int coins = w.gc->Coins();
    w.gc->ResetGame();
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 0);
    EXPECT_EQ(w.gc->GamePoints(), 0);
    EXPECT_EQ(w.gc->Coins(), coins);
    EXPECT_NE(w.gc->GetLevelSaveData("a2"), nullptr);
    EXPECT_EQ(w.ui->gamePointsText->Text(), "0");
    EXPECT_EQ(w.ui->playButtonText->Text(), "Play Level 1");
    EXPECT_TRUE(w.ui->playButton->ActiveSelf());
    EXPECT_TRUE(w.log->Sink().Contains("Reset Game"));
    // The reset writes the save itself; no later call here does.
    EXPECT_NE(w.SaveText().find("\"last_completed_level_number\":0"), std::string::npos);
}

}  // namespace
