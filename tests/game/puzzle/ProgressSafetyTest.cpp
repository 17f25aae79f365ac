// Progress that must survive: every found word is kept at once, a level never ends up with all its
// words found and no completion, a failed save does not cut play short, and a save that does not
// fit (wrong shapes, numbers out of range) costs as little as possible.

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "engine/io/File.h"
#include "framework/foundation/PlayerNotices.h"
#include "framework/foundation/SaveManager.h"
#include "framework/foundation/Utilities.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/Popup.h"
#include "game/board/WordBoardGrid.h"
#include "kit/GameWorld.h"
#include "kit/WatchedDisk.h"

using namespace lexitest;

namespace {

// Level 1 is a list of four words, level 2 a grid where AT and ATE cross, both in one category
// with a prize of 25 coins.
std::vector<PackInfo> Content() {
    // AT runs across the top row and ATE down the first column, sharing the A at the top left. The
    // other two cells of the 3 by 2 grid are empty, which is why saved grids in these tests hold 0
    // there.
    return {Pack("P", {Category("c",
                                {ListLevel("list", "TEAS", {"TEA", "EAT", "ATE", "SEA"}),
                                 GridLevel("grid", "ATE", 3, 2, {{"AT", 0, 0, false}, {"ATE", 0, 0, true}})},
                                25)})};
}

// Waiting notices are shared by the whole process, not held by the world, so they are cleared on
// both sides of a test. Otherwise one test's failed save would show up in the next.
struct ProgressSafetyTest : ::testing::Test {
    GameWorld w;
    void SetUp() override {
        PlayerNotices::Reset();
        w.packs = Content();
    }
    void TearDown() override { PlayerNotices::Reset(); }
    // Called again on the same world, this acts as a relaunch: the data files stay, and the game's
    // state comes from them alone. A save written by hand must be in place before the call.
    void Run() {
        w.Start();
        w.Step(0.0);
        w.WaitForDictionary();
    }
    void WriteSave(const std::string& gameRecord) {
        engine::File::WriteAllText(w.DataFile("save.json"), R"({"game":)" + gameRecord + "}");
    }
    // The entries are joined into the array as they are, so several need commas between them. The
    // 100 coins are the balance later checks compare with.
    std::string Levels(const std::string& entries) {
        return R"({"version":2,"levels":[)" + entries +
               R"(],"coins":100,"game_points":0,"num_levels_till_ad_shown":18,"last_completed_level_number":0})";
    }
};

TEST_F(ProgressSafetyTest, EveryFoundWordIsKeptAtOnceOnEveryBoardType) {
    Run();
    w.gc->StartLevel(1);
    w.Spell("TEA");
    w.Spell("SEA");
    Run();  // a relaunch right after: nothing else saved in between
    ASSERT_NE(w.gc->GetLevelSaveData("list"), nullptr);
    // The words come back in the order they were found, not in the order the level lists them.
    EXPECT_EQ(w.gc->GetLevelSaveData("list")->foundWords, (std::vector<std::string>{"TEA", "SEA"}));

    w.gc->StartLevel(2);
    w.Spell("AT");
    Run();
    EXPECT_EQ(w.gc->GetLevelSaveData("grid")->foundWords, (std::vector<std::string>{"AT"}));
}

TEST_F(ProgressSafetyTest, TheLastWordAndTheCompletionAreOneWrite) {
    Run();
    w.gc->StartLevel(1);
    for (const char* word : {"TEA", "EAT", "ATE"}) w.Spell(word);
    // Watched only after three of the four words are in, so their own saves are not counted.
    WatchedDisk disk("save.json");
    {
        ScopedDisk scoped(disk);
        w.Spell("SEA");
        // Two writes would leave a moment between them in which a kill strands the level with
        // every word found and no completion, the state the next test repairs.
        EXPECT_EQ(disk.writes, 1);
    }
    const auto save = JsonDocument::Parse(*engine::File::ReadAllText(w.DataFile("save.json")));
    EXPECT_EQ(save->Root()["game"]["last_completed_level_number"].AsInt(), 1);
    // The finished level's record leaves the file in the same write that raises the completed
    // number.
    EXPECT_EQ(save->Root()["game"]["levels"].Count(), 0u);
}

TEST_F(ProgressSafetyTest, AStrandedLevelIsCompletedAtStartOnceAndPaysOnce) {
    // Every word of level 2 found, its completion never saved: the state a kill used to leave.
    WriteSave(Levels(
        R"({"id":"grid","data":{"found_words":["AT","ATE"],"hint_indices":[{"key":"AT","value":[false,false]},)"
        R"({"key":"ATE","value":[false,false,false]}],"character_grid":[[65,84],[84,0],[69,0]],"extra_words":2}})"));
    Run();
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 2);
    EXPECT_EQ(w.gc->GetLevelSaveData("grid"), nullptr);
    EXPECT_EQ(w.gc->Coins(), 100 + 25 + 2);  // the category prize and the extra words
    EXPECT_GT(w.gc->GamePoints(), 0);
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("Level 2 had every word found"));
    const int points = w.gc->GamePoints();
    // The second start reads what the first one saved. Were the completion not written back, the
    // prize and the points would be paid again here.
    Run();
    EXPECT_EQ(w.gc->Coins(), 127);
    EXPECT_EQ(w.gc->GamePoints(), points);
    EXPECT_FALSE(w.log->Sink().ContainsSubstring("had every word found"));

    // Level 2 is playable again from scratch, and a replayed stranded level pays nothing.
    WriteSave(R"({"version":2,"levels":[{"id":"list","data":{"found_words":["TEA","EAT","ATE","SEA"]}}],)"
              R"("coins":5,"game_points":9,"num_levels_till_ad_shown":18,"last_completed_level_number":2})");
    Run();
    EXPECT_EQ(w.gc->GetLevelSaveData("list"), nullptr);
    // Level 1 lies below the last completed number 2, so it is a replay: its full record is
    // dropped, and coins and points stay as the file gave them.
    EXPECT_EQ(w.gc->Coins(), 5);
    EXPECT_EQ(w.gc->GamePoints(), 9);
}

TEST_F(ProgressSafetyTest, AFailedSaveLetsPlayGoOnAndTellsThePlayerOnce) {
    Run();
    w.gc->StartLevel(2);
    WatchedDisk disk("save.json");
    // Set before the disk is put in place, so not one save gets through while it is there.
    disk.failing = true;
    {
        ScopedDisk scoped(disk);
        w.Spell("AT");
        w.Spell("ATE");  // the level completes
        EXPECT_EQ(w.ShownWords(*w.grid), (std::vector<std::string>{"AT", "ATE"}));
        // The completion stands in memory even though none of it has reached the file.
        EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 2);
        EXPECT_TRUE(w.gc->SaveFailing());
        w.gc->StartLevel(1);
        w.Spell("TEA");
    }
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("The game could not be saved"));
    // Several saves failed, for two words, a completion and a word of another level, yet a single
    // notice waits for the player.
    EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{GameController::kSaveFailedNotice});
    // The disk is back: the next change writes everything.
    w.Spell("EAT");
    EXPECT_FALSE(w.gc->SaveFailing());
    Run();
    // Level 2 was completed while saving failed. It is found after the relaunch because the one
    // save that worked carried the whole state, not just the latest word.
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 2);
    EXPECT_EQ(w.gc->GetLevelSaveData("list")->foundWords, (std::vector<std::string>{"TEA", "EAT"}));
}

TEST_F(ProgressSafetyTest, ARecordThatDoesNotFitItsLevelIsDroppedAndTheRestKept) {
    const std::string good = R"({"id":"list","data":{"found_words":["TEA"]}})";
    // Each record breaks one shape: words that are no list, data that is no object, a 1 by 1 grid
    // where the level has 3 by 2, three hint flags for the two letters of AT, and a cell that is
    // no number.
    const std::string bad[] = {
        R"({"id":"grid","data":{"found_words":"AT"}})",
        R"({"id":"grid","data":[]})",
        R"({"id":"grid","data":{"found_words":[],"character_grid":[[32]]}})",
        R"({"id":"grid","data":{"found_words":[],"hint_indices":[{"key":"AT","value":[false,false,true]}],)"
        R"("character_grid":[[32,32],[32,0],[32,0]]}})",
        R"({"id":"grid","data":{"found_words":[],"character_grid":[[32,32],[32,0],["x",0]]}})",
    };
    for (const std::string& record : bad) {
        SCOPED_TRACE(record);
        WriteSave(Levels(good + "," + record));
        Run();
        w.gc->StartLevel(2);
        EXPECT_EQ(w.Record().foundWords, std::vector<std::string>{});
        w.Spell("AT");  // plays as a fresh level
        EXPECT_EQ(w.Record().foundWords, std::vector<std::string>{"AT"});
        EXPECT_TRUE(w.log->Sink().ContainsSubstring("level grid"));
        // The good record stands ahead of the bad one in the same list, so this and the coins show
        // that dropping one entry costs neither its neighbours nor the rest of the save.
        ASSERT_NE(w.gc->GetLevelSaveData("list"), nullptr);
        EXPECT_EQ(w.gc->GetLevelSaveData("list")->foundWords, std::vector<std::string>{"TEA"});
        EXPECT_EQ(w.gc->Coins(), 100);
    }
}

TEST_F(ProgressSafetyTest, AGameRecordThatIsNotTheGamesFallsBackToTheBackup) {
    for (const char* record : {"{}", R"({"levels":5})"}) {
        SCOPED_TRACE(record);
        // The notice from the first round would still be waiting in the second and would make its
        // check pass without a new one.
        PlayerNotices::Reset();
        WriteSave(record);
        engine::File::WriteAllText(w.DataFile("save.json.bak"), R"({"game":)" + Levels("") + "}");
        Run();
        EXPECT_EQ(w.gc->Coins(), 100);
        // The rejected file is kept exactly as it was, while play goes on from the backup's 100
        // coins.
        EXPECT_EQ(*engine::File::ReadAllText(w.DataFile("save.json.corrupt")),
                  std::string(R"({"game":)") + record + "}");
        EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{Tallowcraft::SaveManager::kRestoredNotice});
        std::filesystem::remove(w.DataFile("save.json"));
    }
}

// The numbers are held as text so that they go into the JSON unchanged, including ones no int can
// hold. Negatives become 0, and coins and points stop at INT_MAX. The last completed level stops
// at 2, the number of levels in the content.
TEST_F(ProgressSafetyTest, NumbersFromTheFileAreHeldToWhatTheGameCanCount) {
    struct Case {
        const char* coins;
        const char* points;
        const char* last;
        int wantCoins, wantPoints, wantLast;
    };
    for (const Case& c :
         {Case{"-500", "-1", "-5", 0, 0, 0}, Case{"1e30", "99999999999", "1000000000", INT_MAX, INT_MAX, 2},
          Case{"12", "34", "1", 12, 34, 1}}) {
        SCOPED_TRACE(c.coins);
        WriteSave(std::string(R"({"version":2,"levels":[],"coins":)") + c.coins + R"(,"game_points":)" + c.points +
                  R"(,"num_levels_till_ad_shown":18,"last_completed_level_number":)" + c.last + "}");
        Run();
        EXPECT_EQ(w.gc->Coins(), c.wantCoins);
        EXPECT_EQ(w.gc->GamePoints(), c.wantPoints);
        EXPECT_EQ(w.gc->LastCompletedLevelNumber(), c.wantLast);
    }
    // Sums saturate instead of wrapping round.
    w.gc->GiveCoins(INT_MAX, true);
    // The last case left 12 coins, so a plain sum of 12 and INT_MAX would overflow.
    EXPECT_EQ(w.gc->Coins(), INT_MAX);
    w.gc->GiveGiftCoins(1);
    EXPECT_EQ(w.gc->Coins(), INT_MAX);
    EXPECT_EQ(w.coinCounter->CoinsText(), "2147483647");
    w.gc->SetCoins(-3);
    EXPECT_EQ(w.gc->Coins(), 0);
}

TEST_F(ProgressSafetyTest, ATargetHintTestsTheBalanceAtTheTap) {
    Run();
    w.gc->StartLevel(2);
    w.gc->SetCoins(30);
    w.gc->TogglePlayerSelectingHint();  // 30 is enough to arm
    ASSERT_TRUE(w.gc->PlayerSelectingHint());
    // The plain hint costs 10 and takes the balance below the price of the target hint while that
    // one is still armed. A check made only when arming would let the tap through.
    w.gc->ShowHint();  // 20 left
    EXPECT_EQ(w.gc->Coins(), 20);
    // Copied after the plain hint, which may itself have changed the grid, so that the comparison
    // covers the tap alone.
    const LevelSaveData before = w.Record();
    // Row 2, column 0 is the E of ATE, a real letter cell, so only the balance can be the reason
    // for the refusal.
    w.ClickCell(*w.grid, 2, 0);
    EXPECT_EQ(w.gc->Coins(), 20);
    // A refused tap also ends the choosing, so the player has to arm the hint again.
    EXPECT_FALSE(w.gc->PlayerSelectingHint());
    EXPECT_TRUE(w.notEnoughCoins->IsShowing());
    EXPECT_EQ(w.Record().characterGrid, before.characterGrid);
}

}  // namespace
