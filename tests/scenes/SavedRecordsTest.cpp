// Every record the real "Main_Grid" reads from the save file: a player's save as the game writes
// it today loads as it always has, and a record that does not fit its owner is logged and read
// as that owner's defaults while the others, and the file, stay as they are.

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

#include "MainGridRun.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/audio/SoundManager.h"
#include "framework/foundation/PlayerNotices.h"
#include "menus/BonusWordBook.h"
#include "menus/gift/DailyGiftManager.h"

using namespace Lexiweave;
using maingrid::GameRun;

namespace {

struct SavedRecordsTest : maingrid::DataFolderTest {
    SavedRecordsTest() : DataFolderTest("lexi_records") { PlayerNotices::Reset(); }
    ~SavedRecordsTest() override { PlayerNotices::Reset(); }
    // A player's save from an earlier build, with every switch away from its default so that a
    // record read as its defaults shows.
    static nlohmann::ordered_json PlayersSave() {
        auto save = nlohmann::ordered_json::parse(
            engine::File::ReadAllText(std::string(SAVES_DIR) + "/before-content-update.json").value());
        save["sound_manager"]["is_music_on"] = false;
        save["mobile_ads_manager"]["ads_removed"] = true;
        save["daily_gift_manager_new"]["timestamp"] = "20231101";
        return save;
    }
    void Write(const nlohmann::ordered_json& save) { engine::File::WriteAllText(dataDir + "/save.json", save.dump()); }
};

using Words = std::map<std::string, int>;
const Words kSavedWords = {{"apt", 1}, {"deli", 1}, {"eat", 1}, {"wig", 1}};

TEST_F(SavedRecordsTest, TodaysSaveLoadsEveryRecordAsItAlwaysHas) {
    Write(PlayersSave());
    engine::ScopedLogCapture log;
    GameRun run(dataDir, std::nullopt);
    EXPECT_EQ(run.Game().Coins(), 534);
    EXPECT_EQ(run.Game().GamePoints(), 90);
    EXPECT_EQ(run.Game().LastCompletedLevelNumber(), 12);
    // The scene sets the sound switches from the preferences after reading them, so the record
    // is read again here, from the tree the save manager keeps.
    Tallowcraft::SoundManager& sounds = *Tallowcraft::SoundManager::Instance();
    ASSERT_TRUE(sounds.LoadSave());
    EXPECT_FALSE(sounds.IsMusicOn());
    EXPECT_TRUE(sounds.IsSoundEffectsOn());
    EXPECT_TRUE(AdControllerMax::Instance()->ads_Removed);
    EXPECT_EQ(Tallowcraft::DailyGiftManager::Instance()->lastGiftTimestampNew, "20231101");
    EXPECT_EQ(BonusWordBook::Instance()->Words(), kSavedWords);
    EXPECT_EQ(log.Sink().Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{});
}

TEST_F(SavedRecordsTest, ARecordThatDoesNotFitIsReadAsItsDefaultsAndTouchesNothingElse) {
    struct Case {
        const char* record;
        nlohmann::ordered_json value;
    };
    const Case cases[] = {
        {"sound_manager", "on"},
        {"sound_manager", {{"is_music_on", {false}}, {"is_sound_effects_on", true}}},
        {"mobile_ads_manager", 1},
        {"mobile_ads_manager", {{"ads_removed", nlohmann::ordered_json::object()}}},
        {"daily_gift_manager_new", {{"timestamp", {"20231101"}}}},
        {"daily_gift_manager_new", nullptr},
        {"bonus_words", {{"version", 1}, {"words", "apt deli eat wig"}}},
        {"bonus_words", nlohmann::ordered_json::array()},
    };
    const std::string base = dataDir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " = " + c.value.dump());
        PlayerNotices::Reset();
        // A folder of its own: the last run's background work may still be writing in its own.
        dataDir = base + "/" + std::to_string(++n);
        std::filesystem::create_directories(dataDir);
        nlohmann::ordered_json save = PlayersSave();
        save[c.record] = c.value;
        Write(save);
        engine::ScopedLogCapture log;
        GameRun run(dataDir, std::nullopt);
        const std::string which = c.record;
        // The record that does not fit: its owner's defaults.
        const bool sound = which == "sound_manager", ads = which == "mobile_ads_manager";
        const bool gift = which == "daily_gift_manager_new", book = which == "bonus_words";
        EXPECT_EQ(Tallowcraft::SoundManager::Instance()->LoadSave(), !sound);
        EXPECT_EQ(AdControllerMax::Instance()->ads_Removed, !ads);
        EXPECT_EQ(Tallowcraft::DailyGiftManager::Instance()->lastGiftTimestampNew == "20231101", !gift);
        EXPECT_EQ(BonusWordBook::Instance()->Words() == kSavedWords, !book);
        EXPECT_EQ(log.Sink().Count(engine::LogLevel::Error), sound ? 2u : 1u);
        EXPECT_TRUE(log.Sink().ContainsSubstring("[SaveManager] The record " + which)) << which;
        // The game's record and the file itself are as they were.
        EXPECT_EQ(run.Game().Coins(), 534);
        EXPECT_EQ(run.Game().LastCompletedLevelNumber(), 12);
        EXPECT_FALSE(std::filesystem::exists(dataDir + "/save.json.corrupt"));
        EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{});
    }
}

}  // namespace
