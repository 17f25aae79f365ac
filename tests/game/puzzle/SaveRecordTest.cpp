#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "framework/foundation/Utilities.h"
#include "framework/ui/CoinController.h"
#include "game/board/SelectedLetters.h"
#include "game/puzzle/LoadExtraWordsWorker.h"
#include "kit/GameWorld.h"

using namespace lexitest;

namespace {

std::vector<PackInfo> Content() {
    return {Pack("P", {Category("c", {ListLevel("a", "TEA", {"TEA", "EAT"}), ListLevel("b", "TEA", {"TEA", "ATE"}),
                                      GridLevel("g", "CAT", 1, 3, {{"CAT", 0, 0, false}})})})};
}

struct SaveRecordTest : ::testing::Test {
    GameWorld w;
    void SetUp() override { w.packs = Content(); }
    void WriteSave(const std::string& text) { engine::File::WriteAllText(w.DataFile("save.json"), text); }
    std::string Record() { return Utilities::ConvertToJsonString(w.gc->Save()); }
};

TEST_F(SaveRecordTest, VersionTwoRecordSurvivesARestart) {
    w.Start();
    w.Step(0.0);
    w.WaitForDictionary();
    w.gc->StartLevel(1);
    w.Spell("TEA");
    w.Spell("cat");
    w.gc->StartLevel(2);        // started, no progress: kept as it is
    w.gc->GoToNewLevelCheat();  // saved with the next save
    w.gc->StartLevel(3);
    w.gc->ShowHint();
    const std::string before = Record();
    EXPECT_EQ(before.rfind(R"({"version":2,"levels":[{"id":"a","data":{"found_words":["TEA","cat"],)", 0), 0u);
    EXPECT_NE(before.find(R"({"id":"b","data":{"found_words":[],)"), std::string::npos);
    EXPECT_NE(before.find(R"("character_grid":[[67,32,32]],"extra_words":0}}],"coins":490,"game_points":0,)"
                          R"("num_levels_till_ad_shown":18,"last_completed_level_number":1})"),
              std::string::npos);
    w.Start();
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(w.gc->Coins(), 490);
    EXPECT_EQ(w.coinCounter->CoinsText(), "490");
    EXPECT_FALSE(w.log->Sink().Contains("Music pref get"));  // not a new game
}

// The record keeps the text of the levels not being played from one save to the next: after each
// step, what it writes is what every record written afresh gives, wherever the level being played
// stands in the list (the last started, one in the middle, one not yet in it, none), and the file
// holds the same.
TEST_F(SaveRecordTest, KeptLevelTextIsTheTextWrittenAfresh) {
    w.packs = {
        Pack("P", {Category("c", {ListLevel("a", "TEA", {"TEA", "EAT"}), ListLevel("b", "TEA", {"TEA", "ATE", "EAT"}),
                                  GridLevel("g", "CAT", 1, 3, {{"CAT", 0, 0, false}}),
                                  ListLevel("d", "TEA", {"TEA", "ATE", "EAT"})})})};
    w.Start();
    w.Step(0.0);
    w.WaitForDictionary();
    const auto afresh = [&] {
        SaveList levels;
        for (const auto& [id, levelRecord] : w.gc->LevelSaveDatas()) {
            SaveMap entry;
            entry.Add("id", id);
            entry.Add("data", levelRecord->Save());
            levels.emplace_back(std::move(entry));
        }
        return Utilities::ConvertToJsonString(SaveValue(std::move(levels)));
    };
    // A level started without progress is written with the next save, not at once.
    const auto check = [&](const std::string& step, bool saved = true) {
        const std::string record = Record();
        const std::string levels = afresh();
        EXPECT_NE(record.find("\"levels\":" + levels + ","), std::string::npos) << step << ": " << record;
        if (saved) {
            EXPECT_NE(w.SaveText().find("\"levels\":" + levels + ","), std::string::npos) << step;
        }
    };
    check("no level started", false);
    w.gc->StartLevel(1);
    check("first level started", false);
    w.Spell("TEA");
    check("a word on the first level");
    w.gc->StartLevel(2);
    w.Spell("ATE");
    check("a word on the second");
    w.gc->StartLevel(4);
    check("the fourth started", false);
    w.gc->StartLevel(2);
    w.Spell("EAT");
    check("a word on the second, in the middle of the list");
    w.Spell("TEA");  // completes it: its record goes
    check("the second completed");
    w.gc->StartLevel(1);
    w.Spell("EAT");  // completes the first
    check("the first completed");
    w.gc->StartLevel(3);
    w.gc->ShowHint();
    check("a hint on the grid");
    w.gc->StartLevel(4);
    w.Spell("EAT");
    w.Spell("EAT");  // again: counted once
    check("back to the fourth, first in the list");
    w.Start();
    check("after a restart");
}

TEST_F(SaveRecordTest, OldRecordIsUpgraded) {
    WriteSave(
        R"({"game":{"coins":77,"last_completed_level_number":0,"levels":[)"
        R"({"id":"b","data":{"completed":true,"found_words":[],"hint_indices":[],"character_grid":[],"extra_words":0}},)"
        R"({"id":"a","data":{"found_words":["TEA","cat"],"hint_indices":[],"character_grid":[],"extra_words":1}}]}})");
    w.Start();
    EXPECT_EQ(w.gc->Coins(), 77);
    EXPECT_EQ(w.gc->GetLevelSaveData("b"), nullptr);  // completed, no progress: dropped
    ASSERT_NE(w.gc->GetLevelSaveData("a"), nullptr);
    EXPECT_EQ(w.gc->GetLevelSaveData("a")->foundWords, (std::vector<std::string>{"TEA", "cat"}));
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 2);  // the game number of "b"
    EXPECT_EQ(Record().rfind(R"({"version":2,)", 0), 0u);
}

TEST_F(SaveRecordTest, OldRecordWithUnknownCompletedIdsKeepsItsNumber) {
    for (const char* stored : {R"("last_completed_level_number":2,)", ""}) {
        SCOPED_TRACE(stored);
        WriteSave(std::string(R"({"game":{"version":1,)") + stored +
                  R"("levels":[{"id":"gone","data":{"completed":"true"}}]}})");
        w.Start();
        EXPECT_EQ(w.gc->LastCompletedLevelNumber(), *stored ? 2 : 0);
        EXPECT_EQ(w.gc->GetLevelSaveData("gone"), nullptr);
    }
}

TEST_F(SaveRecordTest, LegacyFileIsTakenOverOnceAndDeleted) {
    WriteSave(
        R"({"game":{"version":2,"levels":[],"coins":5,"game_points":0,"num_levels_till_ad_shown":3,"last_completed_level_number":0}})");
    engine::File::WriteAllText(
        w.DataFile("game.json"),
        R"({"version":2,"levels":[],"coins":321,"game_points":9,"num_levels_till_ad_shown":4,"last_completed_level_number":1})");
    w.Start();
    EXPECT_EQ(w.gc->Coins(), 321);
    EXPECT_EQ(w.gc->GamePoints(), 9);
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 1);
    // A run that ends without saving must not lose it: the file goes only once the shared file
    // holds its state.
    w.Start();
    EXPECT_EQ(w.gc->Coins(), 321);
    EXPECT_TRUE(std::filesystem::exists(w.DataFile("game.json")));
    w.gc->GiveCoins(1, false);  // the next save carries it into the shared file
    EXPECT_FALSE(std::filesystem::exists(w.DataFile("game.json")));
    w.Start();
    EXPECT_EQ(w.gc->Coins(), 322);
}

// Neither a broken legacy file nor a broken shared file may stop the game from starting.
TEST_F(SaveRecordTest, BrokenFilesAtStartUp) {
    WriteSave(
        R"({"game":{"version":2,"levels":[],"coins":42,"game_points":0,"num_levels_till_ad_shown":3,"last_completed_level_number":2}})");
    engine::File::WriteAllText(w.DataFile("game.json"), "{\"coins\":");
    w.Start();
    EXPECT_EQ(w.gc->Coins(), 42);  // the shared file, as if there were no legacy file
    EXPECT_TRUE(std::filesystem::exists(w.DataFile("game.json.corrupt")));
    EXPECT_FALSE(std::filesystem::exists(w.DataFile("game.json")));
    EXPECT_EQ(w.log->Sink().Count(engine::LogLevel::Error), 1u);

    w.gc->GiveCoins(1, false);  // save.json now 43, its backup 42
    w.Stop();
    WriteSave("{\"game\":{\"version\":2,\"coi");
    w.Start();
    EXPECT_EQ(w.gc->Coins(), 42);  // the backup
    w.Stop();
    WriteSave("garbage");
    std::filesystem::remove(w.DataFile("save.json.bak"));
    w.Start();
    ASSERT_NE(w.gc, nullptr);
    EXPECT_EQ(w.gc->Coins(), 500);  // a new game
    EXPECT_EQ(w.gc->NumLevelsTillAdShows(), 18);
}

TEST_F(SaveRecordTest, RepeatedLevelIdKeepsTheLastEntry) {
    WriteSave(R"({"game":{"version":2,"levels":[{"id":"a","data":{"found_words":["TEA"]}},)"
              R"({"id":"a","data":{"found_words":["EAT"]}}]}})");
    w.Start();
    EXPECT_EQ(w.gc->GetLevelSaveData("a")->foundWords, (std::vector<std::string>{"EAT"}));
}

TEST_F(SaveRecordTest, ADamagedLevelRecordCostsOnlyThatLevelsProgress) {
    // Valid JSON, but a repeated hint key in one record and a grid row that is not a list in another.
    WriteSave(R"({"game":{"version":2,"coins":321,"last_completed_level_number":1,"levels":[)"
              R"({"id":"a","data":{"found_words":["TEA"],"hint_indices":{"TEA":[0],"TEA":[1]}}},)"
              R"({"id":"g","data":{"found_words":[],"character_grid":[5]}},)"
              R"({"id":"b","data":{"found_words":["ATE"]}}]}})");
    w.Start();
    ASSERT_NE(w.gc, nullptr);
    EXPECT_EQ(w.gc->Coins(), 321);
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 1);
    EXPECT_EQ(w.gc->GetLevelSaveData("g"), nullptr);
    ASSERT_NE(w.gc->GetLevelSaveData("b"), nullptr);
    EXPECT_EQ(w.gc->GetLevelSaveData("b")->foundWords, (std::vector<std::string>{"ATE"}));
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("[GameController] The saved progress of level g cannot be read"));
    EXPECT_FALSE(w.log->Sink().Contains("Music pref get"));  // not a new game
}

TEST(LoadExtraWordsWorker, LinesAreTrimmedAndLowerCased) {
    LoadExtraWordsWorker worker;
    worker.wordFileContents = "Apple\r\n  pear \t\nBANANA\n\nki\rwi";
    worker.Run();
    EXPECT_TRUE(worker.Stopped());
    const auto& words = worker.allWords;
    for (const char* w : {"apple", "pear", "banana", "kiwi"}) EXPECT_EQ(words.count(w), 1u) << w;
    EXPECT_EQ(words.count(""), 0u);  // blank lines are no words
    EXPECT_EQ(words.size(), 4u);
}

TEST_F(SaveRecordTest, DictionaryMatchesSelectionsInAnyCase) {
    w.words = "Apple\r\n  pear  \n";
    w.Start();
    w.Step(0.0);
    w.WaitForDictionary();
    w.gc->StartLevel(1);
    w.Spell("APPLE");
    w.Spell("pear");
    w.Spell("PEAR");
    EXPECT_EQ(w.Record().extraWords, 3);  // the already-found test is case-sensitive
    w.Spell("");
    EXPECT_EQ(w.selected->LastVerdict(), SelectedLetters::Verdict::Wrong);  // a blank line in the list is no word
    EXPECT_EQ(w.Record().extraWords, 3);
}

}  // namespace
