// A save whose game record is missing, not an object, or holds values of the wrong kind is a
// damaged save: it is set aside, the backup is played from, the player is told, and the saves
// that follow never make a backup of a new game over the one that is left. Good records, old and
// new, read as they always have.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "framework/foundation/PlayerNotices.h"
#include "framework/foundation/SaveManager.h"
#include "kit/GameWorld.h"

using namespace lexitest;
using Tallowcraft::SaveManager;

namespace {

std::vector<PackInfo> Content() {
    return {Pack("P", {Category("c", {ListLevel("a", "TEA", {"TEA", "EAT"}), ListLevel("b", "TEA", {"TEA", "ATE"}),
                                      GridLevel("g", "CAT", 1, 3, {{"CAT", 0, 0, false}})})})};
}

// The game's record as the game writes it.
std::string GoodRecord(int coins, int last) {
    return R"({"version":2,"levels":[{"id":"b","data":{"found_words":["TEA"]}}],"coins":)" + std::to_string(coins) +
           R"(,"game_points":40,"num_levels_till_ad_shown":7,"last_completed_level_number":)" + std::to_string(last) +
           "}";
}

// Every kind of damage a game record can take, each as the whole file.
const std::vector<std::string>& DamagedFiles() {
    static const std::vector<std::string> files = {
        R"({"game":"lots of progress"})",
        R"({"game":[1,2,3]})",
        R"({"game":null})",
        R"({"game":17})",
        R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":false}})",  // only other records
        R"({"game":{"version":2,"levels":[],"coins":"lots","last_completed_level_number":3}})",
        R"({"game":{"version":2,"levels":[],"coins":900,"last_completed_level_number":"1e400"}})",
        R"({"game":{"version":2,"levels":[],"coins":true,"last_completed_level_number":3}})",
        R"({"game":{"version":2,"levels":{"b":{}},"coins":900,"last_completed_level_number":3}})",
        R"({"game":{"version":"two","levels":[],"coins":900,"last_completed_level_number":3}})",
        R"({"game":{"version":2,"levels":[],"coins":900,"game_points":[40],"last_completed_level_number":3}})",
        R"({"game":{"version":2,"levels":[],"coins":900,"num_levels_till_ad_shown":null}})",
        R"({"game":{"version":2,"levels":[],"coins":"12 coins","last_completed_level_number":3}})",
    };
    return files;
}

struct DamagedRecordTest : ::testing::Test {
    GameWorld w;
    void SetUp() override {
        PlayerNotices::Reset();
        w.packs = Content();
    }
    void TearDown() override { PlayerNotices::Reset(); }
    void Write(const std::string& name, const std::string& text) { engine::File::WriteAllText(w.DataFile(name), text); }
    std::string Read(const std::string& name) { return engine::File::ReadAllText(w.DataFile(name)).value_or("(none)"); }
    void Clear() {
        w.Stop();
        for (const char* name : {"save.json", "save.json.bak", "save.json.corrupt", "save.json.bak.corrupt"}) {
            std::filesystem::remove(w.DataFile(name));
        }
        PlayerNotices::Reset();
    }
};

TEST_F(DamagedRecordTest, TheBackupIsPlayedAndKeptWhenTheGameRecordDoesNotFit) {
    const std::string backup = R"({"game":)" + GoodRecord(321, 2) + "}";
    for (const std::string& damaged : DamagedFiles()) {
        SCOPED_TRACE(damaged);
        Clear();
        Write("save.json", damaged);
        Write("save.json.bak", backup);
        w.Start();
        EXPECT_EQ(w.gc->Coins(), 321);
        EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 2);
        ASSERT_NE(w.gc->GetLevelSaveData("b"), nullptr);
        EXPECT_EQ(w.gc->GetLevelSaveData("b")->foundWords, std::vector<std::string>{"TEA"});
        EXPECT_EQ(Read("save.json.corrupt"), damaged);
        EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{SaveManager::kRestoredNotice});
        EXPECT_TRUE(w.log->Sink().ContainsSubstring("moved aside to " + w.DataFile("save.json.corrupt")));

        // Play goes on from the backup, and the backup stays the file it was until a save of
        // the restored game replaces it.
        w.gc->GiveCoins(1, false);
        EXPECT_EQ(Read("save.json.bak"), backup);
        w.gc->GiveCoins(1, false);
        EXPECT_NE(Read("save.json.bak").find(R"("coins":322)"), std::string::npos) << Read("save.json.bak");
        EXPECT_EQ(Read("save.json.corrupt"), damaged);
    }
}

TEST_F(DamagedRecordTest, WithoutABackupANewGameStartsAndTheDamagedFileIsKept) {
    for (const std::string& damaged : DamagedFiles()) {
        SCOPED_TRACE(damaged);
        Clear();
        Write("save.json", damaged);
        w.Start();
        EXPECT_EQ(w.gc->Coins(), 500);
        EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 0);
        EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{SaveManager::kSetAsideNotice});
        // The new game's saves never touch the file set aside, nor make a backup of it.
        w.gc->GiveCoins(1, false);
        w.gc->GiveCoins(1, false);
        EXPECT_EQ(Read("save.json.corrupt"), damaged);
        EXPECT_EQ(Read("save.json.bak").find("lots"), std::string::npos);
        EXPECT_NE(Read("save.json.bak").find(R"("coins":501)"), std::string::npos) << Read("save.json.bak");
    }
}

TEST_F(DamagedRecordTest, ADamagedBackupUnderADamagedFileIsKeptAsideToo) {
    Write("save.json", R"({"game":"x"})");
    Write("save.json.bak", R"({"game":{"version":2,"coins":"lots"}})");
    w.Start();
    EXPECT_EQ(w.gc->Coins(), 500);
    w.gc->GiveCoins(1, false);
    w.gc->GiveCoins(1, false);
    EXPECT_EQ(Read("save.json.corrupt"), R"({"game":"x"})");
    EXPECT_EQ(Read("save.json.bak.corrupt"), R"({"game":{"version":2,"coins":"lots"}})");
}

TEST_F(DamagedRecordTest, AFirstLaunchIsANewGameWithNothingToTell) {
    w.Start();
    EXPECT_EQ(w.gc->Coins(), 500);
    EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{});
    w.gc->GiveCoins(1, false);
    EXPECT_FALSE(std::filesystem::exists(w.DataFile("save.json.corrupt")));
}

// What the reading conventions make of a value is kept: a missing key is its empty value, a
// number may come as its text, and numbers past what the game counts are held to it.
TEST_F(DamagedRecordTest, GoodRecordsReadAsTheyAlwaysHave) {
    struct Case {
        std::string record;
        int coins, points, last;
    };
    const Case cases[] = {
        {GoodRecord(534, 2), 534, 40, 2},
        {R"({"coins":77})", 77, 0, 0},  // an old record with one value
        {R"({"version":2,"levels":[],"coins":"12","game_points":" 34 ","last_completed_level_number":"1"})", 12, 34, 1},
        {R"({"version":2,"coins":1e30,"game_points":-5,"last_completed_level_number":2.9})", INT_MAX, 0, 2},
        {R"({"version":2,"coins":"1e30","last_completed_level_number":99})", INT_MAX, 0, 3},
        {R"({"version":1,"levels":[{"id":"b","data":{"completed":true}}],"coins":5})", 5, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Clear();
        Write("save.json", R"({"game":)" + c.record + "}");
        w.Start();
        EXPECT_EQ(w.gc->Coins(), c.coins);
        EXPECT_EQ(w.gc->GamePoints(), c.points);
        EXPECT_EQ(w.gc->LastCompletedLevelNumber(), c.last);
        EXPECT_FALSE(std::filesystem::exists(w.DataFile("save.json.corrupt")));
        EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{});
    }
}

// A legacy file that is not the game's record is set aside like a torn one; the shared file is
// read in its place.
TEST_F(DamagedRecordTest, ALegacyFileThatIsNotTheGamesIsSetAside) {
    for (const char* legacy : {"[]", R"({"coins":"lots"})", R"({"other":1})"}) {
        SCOPED_TRACE(legacy);
        Clear();
        Write("save.json", R"({"game":)" + GoodRecord(42, 1) + "}");
        Write("game.json", legacy);
        w.Start();
        EXPECT_EQ(w.gc->Coins(), 42);
        EXPECT_EQ(Read("game.json.corrupt"), legacy);
        EXPECT_FALSE(std::filesystem::exists(w.DataFile("game.json")));
    }
}

}  // namespace

namespace {

// The data folder removed while the game runs: the progress it holds is written again at the
// app's next check of its folders, but a new game that has saved nothing leaves nothing behind.
TEST_F(DamagedRecordTest, ASaveRemovedWithItsFolderIsWrittenAgainFromThePlayInMemory) {
    w.Start();
    engine::Application::KeepFolders();
    w.gc->GiveCoins(1, false);  // the first save
    std::filesystem::remove_all(w.dataDir);
    w.gc->GiveCoins(1, false);
    std::filesystem::remove_all(w.dataDir);
    engine::Application::KeepFolders();
    EXPECT_NE(Read("save.json").find(R"("coins":502)"), std::string::npos) << Read("save.json");
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("was removed while the game ran; it is written again"));

    Clear();
    w.Start();
    std::filesystem::remove_all(w.dataDir);
    engine::Application::KeepFolders();
    EXPECT_FALSE(std::filesystem::exists(w.DataFile("save.json"))) << "a new game before its first save";
}

}  // namespace
