#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "framework/ui/CoinController.h"
#include "game/puzzle/GameControllerSetup.h"
#include "kit/GameWorld.h"

using namespace lexitest;

namespace {

TEST(SceneStart, FreshInstall) {
    GameWorld w;
    w.configure = [](GameController& gc) { ApplyGameControllerSceneValues(gc, LEXI_GAME_FIXTURES_DIR); };
    w.Start();
    GameController& gc = *w.gc;
    EXPECT_NE(gc.saveFileName, "save");
    EXPECT_EQ(gc.point, 10);
    EXPECT_FALSE(gc.debugDisableLocking);
    ASSERT_EQ(gc.PackInfos().size(), 1u);
    EXPECT_EQ(gc.PackInfos()[0].packName, "Iceland");
    EXPECT_TRUE(gc.IsLevelLocked(*gc.GetLevelData(0, 0, 1)));
    EXPECT_FALSE(gc.IsLevelLocked(*gc.GetLevelData(0, 0, 0)));

    EXPECT_EQ(gc.Coins(), 500);
    EXPECT_EQ(gc.NumLevelsTillAdShows(), 18);
    EXPECT_EQ(gc.LastCompletedLevelNumber(), 0);
    EXPECT_EQ(engine::Preferences::GetInt("music_enabled", -1), 1);
    EXPECT_EQ(engine::Preferences::GetInt("sound_enabled", -1), 1);
    EXPECT_EQ(w.coinCounter->CoinsText(), "500");

    const auto texts = w.log->Sink().Texts();
    auto at = [&](const std::string& line) { return std::find(texts.begin(), texts.end(), line) - texts.begin(); };
    const auto musicLine = at("Music pref get");
    const auto screenLine = at("SetEventScreenView first arg: HomeScreen second arg : HomeScreen");
    ASSERT_LT(musicLine, static_cast<long>(texts.size()));
    ASSERT_LT(screenLine, static_cast<long>(texts.size()));
    EXPECT_LT(musicLine, screenLine);

    w.Step(0.1);
    EXPECT_TRUE(w.log->Sink().Contains("Save file path: " + w.DataFile("save.json")));

    // The shipped dictionary of the fixture is loaded, and a level plays.
    w.WaitForDictionary();
    ASSERT_NE(gc.AllWords(), nullptr);
    EXPECT_EQ(gc.AllWords()->count("geyser"), 1u);
    gc.StartLevel(gc.LastCompletedLevelNumber() + 1);
    EXPECT_EQ(gc.CurrentActiveLevel()->levelData->Id(), "ice-1");
}

// Until something saves, every launch is a new game again; that must not switch sound and music
// off on the second launch.
TEST(SceneStart, NewGameAgainBeforeAnySaveKeepsSoundAndMusicOn) {
    GameWorld w;
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        w.Start();
        EXPECT_TRUE(w.log->Sink().Contains("Music pref get"));
        EXPECT_EQ(engine::Preferences::GetInt("music_enabled", -1), 1);
        EXPECT_EQ(engine::Preferences::GetInt("sound_enabled", -1), 1);
    }
}

// A save set aside as damaged starts a new game, but the player's own sound and music switches
// are not the save's: they stay as the player left them.
TEST(SceneStart, ANewGameAfterADamagedSaveKeepsTheSwitchesThePlayerTurnedOff) {
    GameWorld w;
    w.Start();
    w.gc->GiveCoins(5, false);
    engine::Preferences::SetInt("music_enabled", 0);
    engine::Preferences::SetInt("sound_enabled", 0);
    for (const char* file : {"save.json", "save.json.bak"}) engine::File::WriteAllText(w.DataFile(file), "{torn");
    w.Start();
    EXPECT_TRUE(w.log->Sink().Contains("Music pref get")) << "a new game";
    EXPECT_EQ(w.gc->Coins(), 500);
    EXPECT_EQ(engine::Preferences::GetInt("music_enabled", -1), 0);
    EXPECT_EQ(engine::Preferences::GetInt("sound_enabled", -1), 0);
}

TEST(SceneStart, SecondLaunchKeepsPreferences) {
    GameWorld w;
    w.configure = [](GameController& gc) { ApplyGameControllerSceneValues(gc, LEXI_GAME_FIXTURES_DIR); };
    w.Start();
    w.gc->GiveCoins(5, false);
    w.Start();
    EXPECT_EQ(w.gc->Coins(), 505);
    EXPECT_EQ(engine::Preferences::GetInt("music_enabled", -1), 1);
}

}  // namespace

namespace {

// The shipped content follows the agreed schema: it loads, numbers run on without gaps, and the
// first and last levels start.
TEST(SceneStart, ShippedContentLoads) {
    GameWorld w;
    w.configure = [](GameController& gc) { ApplyGameControllerSceneValues(gc, LEXIWEAVE_RESOURCES_DIR); };
    w.Start();
    GameController& gc = *w.gc;
    ASSERT_FALSE(gc.PackInfos().empty());
    int expected = 1;
    for (const PackInfo& pack : gc.PackInfos()) {
        for (const CategoryInfo& category : pack.categoryInfos) {
            for (const LevelData& level : category.LevelDatas()) EXPECT_EQ(level.GameLevelNumber, expected++);
        }
    }
    const int last = expected - 1;
    EXPECT_GT(last, 1);
    EXPECT_FALSE(w.log->Sink().ContainsSubstring("Null level file in category"));
    gc.StartLevel(1);
    ASSERT_NE(gc.CurrentActiveLevel(), nullptr);
    EXPECT_FALSE(gc.CurrentActiveLevel()->levelData->Words().empty());
    gc.StartLevel(last);
    EXPECT_EQ(gc.CurrentActiveLevel()->levelData->GameLevelNumber, last);
    w.WaitForDictionary();
    ASSERT_NE(gc.AllWords(), nullptr);
    EXPECT_GT(gc.AllWords()->size(), 1000u);
}

}  // namespace
