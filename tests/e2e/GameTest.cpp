// The game as a player meets it through the binary: scripted swipes with "spell", the save file
// and the analytics lines it leaves, --level, and how the game screen looks mid-play.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Golden.h"
#include "engine/io/Preferences.h"
#include "kit/ProcessKit.h"

namespace fs = std::filesystem;

namespace {

using e2ekit::MatchesGolden;
using testkit::Quote;
using testkit::ReadFile;
using testkit::RunResult;
using testkit::Shell;

// The words of a shipped level file, in file order.
std::vector<std::string> LevelWords(const std::string& relativePath) {
    const auto json = nlohmann::json::parse(ReadFile(fs::path(LEXIWEAVE_RESOURCES_DIR) / relativePath));
    std::vector<std::string> words;
    for (const auto& w : json.at("words")) words.push_back(w.at("word").get<std::string>());
    return words;
}

// The first level file of the shipped content.
std::string FirstLevelFile() {
    const auto content = nlohmann::json::parse(ReadFile(fs::path(LEXIWEAVE_RESOURCES_DIR) / "content.json"));
    return content.at("packs").at(0).at("categoryInfos").at(0).at("levelFiles").at(0).get<std::string>();
}

// The level file of a game level number (1-based) of the shipped content.
std::string LevelFileAt(int gameLevel) {
    const auto content = nlohmann::json::parse(ReadFile(fs::path(LEXIWEAVE_RESOURCES_DIR) / "content.json"));
    for (const auto& pack : content.at("packs")) {
        for (const auto& category : pack.at("categoryInfos")) {
            for (const auto& file : category.at("levelFiles")) {
                if (--gameLevel == 0) return file.get<std::string>();
            }
        }
    }
    return "";
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lexi_game_e2e_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        MarkClawPlayed();
    }
    // A player who has had the claw machine: the home screen comes first.
    void MarkClawPlayed() { testkit::MarkClawPlayed(dir_ / "data"); }
    void TearDown() override { fs::remove_all(dir_); }

    // Headless, on the test's data folder, from the main scene (straight past the splash) or, with
    // an empty `start`, from the game's own first scene.
    RunResult Run(const std::string& args, const std::string& start = "Main_Grid") {
        const std::string env =
            start.empty() ? "env -u LEXIWEAVE_START_SCENE " : "env LEXIWEAVE_START_SCENE=" + start + " ";
        const std::string cmd = "cd " + Quote(dir_.string()) + " && " + env + Quote(LEXIWEAVE_BINARY) +
                                " --headless --seed 7 --data-dir " + Quote((dir_ / "data").string()) + " " + args;
        return Shell(cmd);
    }
    std::string Script(const std::string& text) {
        const fs::path p = dir_ / "script.txt";
        std::ofstream(p) << text;
        return "--script " + Quote(p.string());
    }
    nlohmann::json Save() { return nlohmann::json::parse(ReadFile(dir_ / "data" / "save.json")); }
    std::vector<nlohmann::json> Analytics() {
        std::vector<nlohmann::json> lines;
        std::istringstream in(ReadFile(dir_ / "data" / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    std::vector<std::string> EventDetails(const std::string& event) {
        std::vector<std::string> out;
        for (const auto& line : Analytics()) {
            if (line.value("event", "") == event) out.push_back(line.at("params").value("evnt_detail", ""));
        }
        return out;
    }

    fs::path dir_;
};

// Pixels of two PNGs of one size that differ by more than a little in any channel.
long DifferingPixels(const fs::path& a, const fs::path& b) {
    SDL_Surface* a0 = IMG_Load(a.string().c_str());
    SDL_Surface* b0 = IMG_Load(b.string().c_str());
    long bad = -1;
    if (a0 && b0 && a0->w == b0->w && a0->h == b0->h) {
        SDL_Surface* x = SDL_ConvertSurfaceFormat(a0, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* y = SDL_ConvertSurfaceFormat(b0, SDL_PIXELFORMAT_RGBA32, 0);
        bad = 0;
        for (int row = 0; row < x->h; ++row) {
            const auto* px = static_cast<const Uint8*>(x->pixels) + row * x->pitch;
            const auto* py = static_cast<const Uint8*>(y->pixels) + row * y->pitch;
            for (int i = 0; i < x->w * 4; i += 4) {
                if (std::abs(px[i] - py[i]) + std::abs(px[i + 1] - py[i + 1]) + std::abs(px[i + 2] - py[i + 2]) > 24)
                    ++bad;
            }
        }
        SDL_FreeSurface(x);
        SDL_FreeSurface(y);
    }
    if (a0) SDL_FreeSurface(a0);
    if (b0) SDL_FreeSurface(b0);
    return bad;
}

}  // namespace

// The settings popup's switches turn the game's music and effects off for good (the players'
// preferences), and its privacy link goes to the platform's opener (logged, headless).
TEST_F(GameTest, TheSettingsSwitchesTurnMusicAndEffectsOffAndThePrivacyLinkOpens) {
    const RunResult r = Run(Script("wait 1\ntap SettingsButton\nwait 1\ntap MusicToggle\nwait 0.5\n"
                                   "tap SoundToggle\nwait 0.5\ntap PrivacyPolicy\nwait 0.5\ntap DoneButton\n"
                                   "wait 0.5\nquit\n"));
    ASSERT_EQ(r.code, 0) << r.output;
    engine::Preferences::Open((dir_ / "data" / "prefs.db").string());
    EXPECT_EQ(engine::Preferences::GetInt("music_enabled", -1), 0);
    EXPECT_EQ(engine::Preferences::GetInt("sound_enabled", -1), 0);
    engine::Preferences::Close();
    EXPECT_EQ(Save().at("sound_manager").at("is_music_on"), false);
    // The policy is the game's own page, shipped with its content.
    const std::string page = "[LinkOpener] Open file://" + std::string(LEXIWEAVE_RESOURCES_DIR) + "/privacy.html";
    EXPECT_NE(ReadFile(dir_ / "data" / "lexiweave.log").find(page), std::string::npos);
}

// A level played with sound through the real mixer (on SDL's dummy driver, so no sound card is
// needed): every effect of a played level and the music start without an audio error.
TEST_F(GameTest, ALevelPlaysThroughTheRealMixerWithoutAnAudioError) {
    std::string script = "wait 0.5\ntap PlayButton\nwait 1\n";
    for (const std::string& w : LevelWords(FirstLevelFile())) script += "spell " + w + "\nwait 0.4\n";
    script += "wait 3\nquit\n";
    const RunResult r = Run(Script(script), "Main_Grid LEXIWEAVE_AUDIO=device SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string log = ReadFile(dir_ / "data" / "lexiweave.log");
    EXPECT_NE(log.find("Audio: the sdl_mixer mixer"), std::string::npos) << log;
    EXPECT_NE(log.find("[GameController] Level 1 complete"), std::string::npos);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[warning] Audio"), std::string::npos) << log;
}

TEST_F(GameTest, APlayerWalksTheMenusCompletesTheFirstLevelPlaysOnAndBacksOutToQuit) {
    const std::vector<std::string> words = LevelWords(FirstLevelFile());
    ASSERT_FALSE(words.empty());
    // From a fresh data folder: home, the pack list, the first category, its first level.
    std::string script = "wait 0.5\nexpect-screen main\n"
                         "tap LevelsButton\nwait 0.5\nexpect-screen pack\n"
                         "tap CategoryItem\nwait 0.5\nexpect-screen level\n"
                         "tap LevelItem\nwait 0.6\nexpect-screen game\n";
    for (const std::string& w : words) script += "spell " + w + "\nwait 0.4\n";
    // The level-complete popup, then the next level from it.
    script += "wait 2\nexpect-screen game\ntap NextButton\nwait 1\nexpect-screen game\n";
    // The back key walks the screens back to the home screen, where it quits.
    script += "back\nwait 0.5\nexpect-screen level\nback\nwait 0.5\nexpect-screen pack\n"
              "back\nwait 0.5\nexpect-screen main\nback\nwait 0.5\nexpect-screen main\n";
    const RunResult r = Run(Script(script));
    ASSERT_EQ(r.code, 0) << r.output;
    // The last expect-screen never ran: the back key on the home screen ended the run.
    EXPECT_NE(ReadFile(dir_ / "data" / "lexiweave.log").find("[ScreenController] Showing screen main"),
              std::string::npos);

    const nlohmann::json game = Save().at("game_controller");
    EXPECT_EQ(game.at("last_completed_level_number"), 1);
    EXPECT_EQ(game.at("version"), 2);
    EXPECT_GE(game.at("coins").get<int>(), 500);
    EXPECT_GT(game.at("game_points").get<int>(), 0);

    const std::vector<std::string> started = EventDetails("evnt_level_started");
    ASSERT_EQ(started.size(), 2u) << "the first level from the list, then the next one from the popup";
    EXPECT_EQ(started[0].substr(started[0].rfind('/')), "/1");
    EXPECT_EQ(started[1].substr(started[1].rfind('/')), "/2");
    const std::vector<std::string> completed = EventDetails("evnt_level_completed");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].substr(completed[0].rfind('/')), "/1");
    // The terminal stays quiet; the game's own lines are in the log file of the data folder.
    EXPECT_EQ(r.output.find("[info]"), std::string::npos) << r.output;
    EXPECT_NE(ReadFile(dir_ / "data" / "lexiweave.log").find("[info] [GameController] Level 1 complete"),
              std::string::npos);
    EXPECT_NE(Run("--verbose --frames 1").output.find("[info] Save file path: "), std::string::npos);
}

TEST_F(GameTest, ExpectScreenAndTapByNameFailTheScriptWithClearMessages) {
    const RunResult wrong = Run(Script("wait 0.3\nexpect-screen game\n"));
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.output.find("expect-screen game: the screen shown is 'main'"), std::string::npos) << wrong.output;

    // The game screen's hint button is not on the home screen.
    const RunResult hidden = Run(Script("wait 0.3\ntap HintButton\n"));
    EXPECT_EQ(hidden.code, 1);
    EXPECT_NE(hidden.output.find("tap HintButton: the button HintButton is covered"), std::string::npos)
        << hidden.output;
    const RunResult none = Run(Script("wait 0.3\ntap NoSuchButton\n"));
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.output.find("there is no button NoSuchButton on screen"), std::string::npos) << none.output;
}

TEST_F(GameTest, TheScrollCommandTurnsTheWheelOverThePackList) {
    // The first category is in view until the wheel takes the list to its end.
    const std::string open = "wait 0.3\ntap LevelsButton\nwait 1\n";
    const RunResult still =
        Run("--window 1080x1920 " + Script(open + "scroll 540 1200 0\ntap CategoryItem\nexpect-screen level\n"));
    EXPECT_EQ(still.code, 0) << still.output;
    const RunResult scrolled =
        Run("--window 1080x1920 " + Script(open + "scroll 540 1200 -60\nwait 0.2\ntap CategoryItem\n"));
    EXPECT_EQ(scrolled.code, 1);
    EXPECT_NE(scrolled.output.find("tap CategoryItem: the button CategoryItem is covered, disabled or out of view"),
              std::string::npos)
        << scrolled.output;
    const RunResult bad = Run(Script("scroll 540 1200\n"));
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.output.find("expects scroll X Y STEPS"), std::string::npos) << bad.output;
}

TEST_F(GameTest, TheSafeAreaOptionInsetsTheScreensAndChecksItsValue) {
    const RunResult bad = Run("--safe-area 10 --frames 1");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("--safe-area: '10' is not insets"), std::string::npos) << bad.output;

    // The same frame with and without a notch: the top bar moves down by the inset.
    const fs::path plain = dir_ / "plain.png", notched = dir_ / "notched.png";
    ASSERT_EQ(Run("--level 1 --frames 40 --screenshot " + plain.string()).code, 0);
    ASSERT_EQ(Run("--level 1 --safe-area 60,30 --frames 40 --screenshot " + notched.string()).code, 0);
    auto coinRow = [](const fs::path& png) {
        // The first row, from the top, where the coin counter's gold shows at its column.
        SDL_Surface* s0 = IMG_Load(png.string().c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(s0, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s0);
        int row = -1;
        const int x = static_cast<int>(s->w * 0.785f);
        for (int y = 0; y < s->h / 3 && row < 0; ++y) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            if (p[0] > 200 && p[1] > 150 && p[2] < 90) row = y;
        }
        SDL_FreeSurface(s);
        return row;
    };
    const int a = coinRow(plain), b = coinRow(notched);
    ASSERT_GT(a, 0);
    EXPECT_NEAR(b - a, 60, 3);
}

TEST_F(GameTest, AStartedLevelComesBackWithItsFoundWordsAndHints) {
    const auto content = nlohmann::json::parse(ReadFile(fs::path(LEXIWEAVE_RESOURCES_DIR) / "content.json"));
    const std::string second = content.at("packs").at(0).at("categoryInfos").at(0).at("levelFiles").at(1);
    const std::vector<std::string> words = LevelWords(second);
    ASSERT_GE(words.size(), 2u);
    // Level 2: one word found, then the single hint (its button is right of the wheel).
    ASSERT_EQ(
        Run("--level 2 " + Script("wait 0.5\nspell " + words[0] + "\nwait 0.5\ntap 475 665\nwait 0.5\nquit\n")).code,
        0);
    const nlohmann::json saved = Save().at("game_controller");
    EXPECT_EQ(saved.at("coins"), 500 - 10 + 0) << saved.dump();
    ASSERT_EQ(saved.at("levels").size(), 1u);
    const std::string level = saved.at("levels").at(0).dump();
    EXPECT_NE(level.find(words[0]), std::string::npos) << level;
    EXPECT_NE(level.find("true"), std::string::npos) << "a hinted letter is recorded: " << level;

    // The default start is the level after the last completed one (none yet), so --level 2
    // brings the started level back with its record.
    const RunResult again = Run("--level 2 " + Script("wait 0.3\nspell " + words[0] + "\nwait 0.3\nquit\n"));
    ASSERT_EQ(again.code, 0) << again.output;
    EXPECT_EQ(Save().at("game_controller").at("levels").size(), 1u);
    EXPECT_EQ(Save().at("game_controller").at("coins"), 500 - 10) << "spelling it again pays nothing";
}

TEST_F(GameTest, SpellFailsTheScriptWhenTheWheelCannotSpellTheWord) {
    const RunResult r = Run(Script("wait 0.2\nspell QQQ\n"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("spell QQQ: the wheel's letters"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("have no 'Q'"), std::string::npos) << r.output;

    const RunResult bad = Run(Script("spell A1\n"));
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.output.find("is not a word of letters"), std::string::npos) << bad.output;
}

TEST_F(GameTest, LevelOptionChecksItsNumber) {
    const RunResult r = Run("--level 0 --frames 1");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("--level: '0' is not a level number"), std::string::npos) << r.output;
    // The game's levels go on past the shipped ones up to level 9,999,999.
    const RunResult beyond = Run("--level 10000000 --frames 2");
    EXPECT_EQ(beyond.code, 0);
    EXPECT_NE(beyond.output.find("[GameScreen] There is no level 10000000"), std::string::npos) << beyond.output;
}

TEST_F(GameTest, GridAndListLevelsMidPlayMatchTheirGoldens) {
    // Level 100: a 4 x 5 grid; level 16: a list. One word found, its reveal still running.
    const fs::path grid = dir_ / "grid.png";
    ASSERT_EQ(Run("--window 1080x1920 --level 100 " +
                  Script("wait 0.5\nspell LAW\nwait 0.2\nscreenshot " + grid.string() + "\nquit\n"))
                  .code,
              0);
    EXPECT_TRUE(MatchesGolden(grid, "game_grid_midplay"));

    const fs::path list = dir_ / "list.png";
    const std::vector<std::string> words = LevelWords("levels/iceland/blue_lagoon/004.json");
    ASSERT_EQ(Run("--window 1080x1920 --level 16 " +
                  Script("wait 0.5\nspell " + words[0] + "\nwait 0.2\nscreenshot " + list.string() + "\nquit\n"))
                  .code,
              0);
    EXPECT_TRUE(MatchesGolden(list, "game_list_midplay"));
}

TEST_F(GameTest, ContentThatCannotBePlayedIsRefusedAndABadLevelIsPassedOver) {
    const fs::path content = dir_ / "content";
    fs::create_directories(content / "levels");
    std::ofstream(content / "content.json") << R"({"packs":5})";
    const RunResult refused = Run("--content " + Quote(content.string()) + " --frames 2");
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.output.find((content / "content.json").string()), std::string::npos) << refused.output;

    // Level 1 puts its word outside the grid; level 2 is missing; level 3 is fine.
    std::ofstream(content / "levels/1.json")
        << R"({"id":"one","type":0,"letters":"CAT","rowCount":1,"colCount":2,"words":[{"word":"CAT","rowIndex":0,"colIndex":0}]})";
    std::ofstream(content / "levels/3.json") << R"({"id":"three","type":1,"letters":"CAT","words":[{"word":"CAT"}]})";
    std::ofstream(content / "content.json")
        << R"({"packs":[{"packName":"P","categoryInfos":[{"displayName":"C","levelFiles":["levels/1.json","levels/2.json","levels/3.json"]}]}]})";
    const RunResult played = Run("--content " + Quote(content.string()) + " " +
                                 Script("wait 0.3\ntap PlayButton\nwait 1\nspell CAT\nwait 1\nquit\n"));
    EXPECT_EQ(played.code, 0) << played.output;
    EXPECT_NE(played.output.find("levels/1.json"), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("levels/2.json"), std::string::npos) << played.output;
    EXPECT_EQ(EventDetails("evnt_level_started"), (std::vector<std::string>{"P/level_started/3"}));
    EXPECT_EQ(Save().at("game_controller").at("last_completed_level_number"), 3);
}

TEST_F(GameTest, ADamagedSaveIsSetAsideAndThePlayerIsToldOnScreen) {
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "save.json") << R"({"game_controller":[]})";
    const fs::path shot = dir_ / "notice.png";
    const RunResult r = Run(Script("wait 1\nscreenshot " + shot.string() + "\nquit\n"));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(ReadFile(dir_ / "data" / "save.json.corrupt"), R"({"game_controller":[]})");
    // The same start without the damage, for comparison: only the notice differs.
    fs::remove_all(dir_ / "data");
    MarkClawPlayed();
    const fs::path clean = dir_ / "clean.png";
    ASSERT_EQ(Run(Script("wait 1\nscreenshot " + clean.string() + "\nquit\n")).code, 0);
    EXPECT_GT(DifferingPixels(shot, clean), 5000) << "no notice on screen";
}

// The settings' "Share usage data" switch: turned off, nothing more reaches analytics.jsonl (not
// in this run, not in the next) and the game plays the same; a new player is told once it exists.
TEST_F(GameTest, WithUsageDataSwitchedOffNothingIsWrittenToAnalyticsAndTheGamePlaysTheSame) {
    std::string play = "tap PlayButton\nwait 1\n";
    for (const std::string& w : LevelWords(FirstLevelFile())) play += "spell " + w + "\nwait 0.4\n";
    play += "wait 1\nquit\n";
    ASSERT_EQ(Run(Script("wait 0.5\n" + play)).code, 0);
    const nlohmann::json shared = Save().at("game_controller");
    EXPECT_EQ(EventDetails("evnt_level_completed").size(), 1u);

    fs::remove_all(dir_ / "data");
    MarkClawPlayed();
    const RunResult off = Run(Script("wait 0.5\ntap SettingsButton\nwait 0.6\ntap UsageDataToggle\nwait 0.5\n"
                                     "tap DoneButton\nwait 0.5\n" +
                                     play));
    ASSERT_EQ(off.code, 0) << off.output;
    EXPECT_TRUE(EventDetails("evnt_level_started").empty());
    EXPECT_TRUE(EventDetails("evnt_level_completed").empty());
    EXPECT_EQ(Save().at("game_controller"), shared) << "the same level, coins and points";
    engine::Preferences::Open((dir_ / "data" / "prefs.db").string());
    EXPECT_EQ(engine::Preferences::GetInt("analytics_consent", -1), 0);
    engine::Preferences::Close();

    // The next run starts with the choice: not one line, not even the user id or the app open.
    fs::remove(dir_ / "data" / "analytics.jsonl");
    ASSERT_EQ(Run(Script("wait 1\nquit\n")).code, 0);
    EXPECT_FALSE(fs::exists(dir_ / "data" / "analytics.jsonl"));

    // A new player sees the notice once: its first start differs from the second by the notice.
    fs::remove_all(dir_ / "data");
    fs::create_directories(dir_ / "data");
    engine::Preferences::Open((dir_ / "data" / "prefs.db").string());
    engine::Preferences::SetInt("ClawMachine", 1);
    engine::Preferences::Close();
    const fs::path first = dir_ / "first.png", second = dir_ / "second.png";
    ASSERT_EQ(Run(Script("wait 1\nscreenshot " + first.string() + "\nquit\n")).code, 0);
    ASSERT_EQ(Run(Script("wait 1\nscreenshot " + second.string() + "\nquit\n")).code, 0);
    EXPECT_GT(DifferingPixels(first, second), 5000) << "no notice on the first start";
}

TEST_F(GameTest, SettingsThatCannotBeOpenedAreKeptOnDiskAndThePlayerIsTold) {
    // The store's log cannot be opened: not damage, so nothing may be moved aside or lost.
    fs::create_directories(dir_ / "data" / "prefs.db-wal" / "held");
    const fs::path shot = dir_ / "notice.png";
    const RunResult r = Run(Script("wait 1\nscreenshot " + shot.string() + "\nquit\n"));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("cannot be opened"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir_ / "data" / "prefs.db.corrupt"));
    fs::remove_all(dir_ / "data" / "prefs.db-wal");
    engine::Preferences::Open((dir_ / "data" / "prefs.db").string());
    EXPECT_EQ(engine::Preferences::GetInt("ClawMachine"), 1) << "the stored settings are all still there";
    engine::Preferences::Close();

    // A first start (the claw machine too, as the blocked run could not read that it was played),
    // for comparison: only the notice differs.
    fs::remove_all(dir_ / "data");
    const fs::path clean = dir_ / "clean.png";
    ASSERT_EQ(Run(Script("wait 1\nscreenshot " + clean.string() + "\nquit\n")).code, 0);
    EXPECT_GT(DifferingPixels(shot, clean), 5000) << "no notice on screen";
}

// From the splash through the first app-open ad (closed with its own control), three levels and
// the interstitial that the cadence shows after the second, to the reports it all leaves.
TEST_F(GameTest, SplashAppOpenAdThreeLevelsAnInterstitialAtTheCadenceAndARewardedAdForCoins) {
    std::ofstream(dir_ / "ads.json") << R"({"seed": 3, "initialization": {"delaySeconds": 0.2},
        "interstitial": {"loadLatencySeconds": 0.2, "adDurationSeconds": 3, "skipAfterSeconds": 1},
        "rewarded": {"loadLatencySeconds": 0.2, "adDurationSeconds": 4, "skipAfterSeconds": 4},
        "appOpen": {"loadLatencySeconds": 0.2}})";
    const auto content = nlohmann::json::parse(ReadFile(fs::path(LEXIWEAVE_RESOURCES_DIR) / "content.json"));
    const auto& files = content.at("packs").at(0).at("categoryInfos").at(0).at("levelFiles");
    // The app-open ad shows about a second after it loads; its close control sits top right.
    std::string script = "wait 2\ntap 490 50\n";
    // Long enough for the interstitial to load, seven seconds after the SDK started; then the home
    // screen's play button.
    script += "wait 7\ntap PlayButton\nwait 1\n";
    for (int level = 0; level < 3; ++level) {
        for (const std::string& w : LevelWords(files.at(level))) script += "spell " + w + "\nwait 0.4\n";
        // The interstitial comes 1.5 s after the second level; closed once its control is up.
        script += level == 1 ? "wait 3.5\nclose-ad\nwait 0.5\n" : "wait 1\n";
        script += "tap NextButton\nwait 1\n";
    }
    // On the fourth level, the game screen's video button: the rewarded ad plays four seconds,
    // then its close control takes a tap, the reward popup shows and its claim sends the coins off.
    auto shot = [this](const std::string& name) { return "screenshot " + (dir_ / (name + ".png")).string() + "\n"; };
    script += "tap VideoButton\nwait 1.5\n" + shot("rewarded_ad_countdown") + "wait 3\nclose-ad\nwait 0.6\n" +
              shot("reward_popup") + "tap ClaimButton\nwait 1.5\nquit\n";
    const RunResult r = Run("--verbose --ads ads.json " + Script(script), "");
    ASSERT_EQ(r.code, 0) << r.output;

    EXPECT_EQ(EventDetails("evnt_ad_appopen"), (std::vector<std::string>{"ad_appopen/loaded", "ad_appopen/displayed",
                                                                         "ad_appopen/dismissed", "ad_appopen/loaded"}));
    const std::vector<std::string> inter = EventDetails("evnt_ad_interstitial");
    EXPECT_EQ(std::count(inter.begin(), inter.end(), "ad_interstitial/displayed"), 1);
    EXPECT_EQ(std::count(inter.begin(), inter.end(), "ad_interstitial/dismissed"), 1);
    EXPECT_EQ(EventDetails("evnt_level_completed").size(), 3u);
    int impressions = 0;
    for (const auto& line : Analytics()) impressions += line.value("event", "") == "evnt_ad_impression";
    EXPECT_EQ(impressions, 3) << "the app-open ad, the interstitial and the rewarded ad";
    EXPECT_NE(r.output.find("Open ad dismissed event = AdInfo{"), std::string::npos);
    EXPECT_NE(r.output.find("Game Started"), std::string::npos);

    const std::vector<std::string> rewarded = EventDetails("evnt_ad_rewarded");
    EXPECT_EQ(std::count(rewarded.begin(), rewarded.end(), "ad_rewarded/dismissed"), 1);
    EXPECT_EQ(EventDetails("evnt_ad_seen_for_coin"), std::vector<std::string>{"ad_seen_for_coin"});
    // The grant names the balance before and after; the save holds the one after.
    const std::string grant = "[RewardedAdButtonTav] The ad was watched: 20 coins (";
    const std::size_t at = r.output.find(grant);
    ASSERT_NE(at, std::string::npos) << r.output;
    int before = -1, after = -1;
    ASSERT_EQ(std::sscanf(r.output.c_str() + at + grant.size(), "%d -> %d)", &before, &after), 2);
    EXPECT_EQ(after, before + 20);
    EXPECT_EQ(r.output.find(grant, at + 1), std::string::npos) << "paid once";

    const nlohmann::json save = Save();
    EXPECT_EQ(save.at("game_controller").at("last_completed_level_number"), 3);
    EXPECT_EQ(save.at("game_controller").at("coins"), after);
    // The grant was the last change saved: the file before it is the backup.
    const auto previous = nlohmann::json::parse(ReadFile(dir_ / "data" / "save.json.bak"));
    EXPECT_EQ(previous.at("game_controller").at("coins"), before);
    EXPECT_EQ(save.at("mobile_ads_manager"), (nlohmann::json{{"ads_removed", false}}));
    for (const char* name : {"rewarded_ad_countdown", "reward_popup"}) {
        EXPECT_TRUE(MatchesGolden(dir_ / (std::string(name) + ".png"), name)) << name;
    }
}

// Escape over a full-screen ad is the ad's back key: nothing under it closes or goes back, the
// ad closes once its control is allowed, and the game's keys and swipes do not reach the wheel.
TEST_F(GameTest, EscapeOverAnInterstitialAndARewardedAdClosesTheAdAndNothingUnderIt) {
    std::ofstream(dir_ / "ads.json") << R"({"seed": 3, "initialization": {"delaySeconds": 0.2},
        "interstitial": {"loadLatencySeconds": 0.2, "adDurationSeconds": 3, "skipAfterSeconds": 1},
        "rewarded": {"loadLatencySeconds": 0.2, "adDurationSeconds": 4, "skipAfterSeconds": 2}})";
    // Level 2 is completed once the interstitial has loaded (7 s after the SDK); the ad comes
    // 1.5 s later over the level-complete card.
    const std::vector<std::string> words = LevelWords(LevelFileAt(2));
    std::string complete = "wait 8\n";
    for (const std::string& w : words) complete += "spell " + w + "\nwait 0.4\n";
    complete += "wait 1.3\n";
    const std::string script = complete +
                               // Before its close control is allowed the back key does nothing at all.
                               "back\nwait 0.2\nback\nwait 1\n"
                               // Allowed now: Escape closes the ad, and the card under it is still open.
                               "back\nwait 0.3\ntap NextButton\nwait 1\nexpect-screen game\n"
                               // The video button's rewarded ad (loaded 12 s after the SDK), left early.
                               "wait 3\ntap VideoButton\nwait 0.5\nback\nwait 2\nback\nwait 0.3\n"
                               "expect-screen game\n"
                               // With no ad left, Escape is the game's back key again.
                               "back\nwait 0.5\nexpect-screen main\nquit\n";
    const RunResult r = Run("--verbose --level 2 --ads ads.json " + Script(script));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(EventDetails("evnt_ad_interstitial"),
              (std::vector<std::string>{"ad_interstitial/loaded", "ad_interstitial/displayed",
                                        "ad_interstitial/dismissed", "ad_interstitial/loaded"}));
    const std::vector<std::string> rewarded = EventDetails("evnt_ad_rewarded");
    EXPECT_EQ(std::count(rewarded.begin(), rewarded.end(), "ad_rewarded/dismissed"), 1);
    EXPECT_EQ(r.output.find("[RewardedAdButtonTav] The ad was watched"), std::string::npos) << "closed early";
    EXPECT_EQ(Save().at("game_controller").at("last_completed_level_number"), 2);

    // A script's keys and swipes over the ad fail with the reason, as a tap on a covered button does.
    for (const std::string& play : {"type " + words.front(), "spell " + words.front()}) {
        fs::remove_all(dir_ / "data");
        MarkClawPlayed();
        const RunResult covered = Run("--level 2 --ads ads.json " + Script(complete + play + "\n"));
        EXPECT_EQ(covered.code, 1) << play;
        EXPECT_NE(covered.output.find(play + ": a full-screen ad covers the wheel"), std::string::npos)
            << covered.output;
    }
}

// The review prompt is asked for where the level-complete card pays a category prize of 52 coins
// (Japan's last level), on Android only; the more-apps list opens from the home screen and its
// install buttons open the store pages.
TEST_F(GameTest, ABigCategoryPrizeAsksForAReviewOnAndroidAndTheMoreAppsListOpensStorePages) {
    std::string script = "wait 0.5\n";
    for (const std::string& w : LevelWords(LevelFileAt(313))) script += "spell " + w + "\nwait 0.4\n";
    script += "wait 6\nquit\n";
    std::ofstream(dir_ / "data" / "services.json") << R"({"platform": {"name": "android"}})";
    const RunResult android = Run("--verbose --level 313 " + Script(script));
    ASSERT_EQ(android.code, 0) << android.output;
    const std::size_t prize = android.output.find("Level Japn Completed Achieved");
    ASSERT_NE(prize, std::string::npos) << android.output;
    EXPECT_NE(android.output.find("Requested Review", prize), std::string::npos) << android.output;

    fs::remove_all(dir_ / "data");
    MarkClawPlayed();
    const RunResult desktop = Run("--verbose --level 313 " + Script(script));
    ASSERT_EQ(desktop.code, 0) << desktop.output;
    EXPECT_EQ(desktop.output.find("Requested Review"), std::string::npos) << "no store prompt on a desktop";

    const RunResult more = Run("--verbose " + Script("wait 0.5\ntap MoreGamesButton\nwait 0.5\n"
                                                     "tap MoreApp3/InstallButton\nwait 0.5\n"
                                                     "tap MoreGamesButton\nwait 0.5\nback\nwait 0.5\n"
                                                     "expect-screen main\ntap MoreGamesButton\nquit\n"));
    ASSERT_EQ(more.code, 0) << more.output;
    EXPECT_NE(
        more.output.find("[LinkOpener] Open https://play.google.com/store/apps/details?id=com.lexiweave.cloudknots"),
        std::string::npos)
        << more.output;
    EXPECT_NE(more.output.find("Press install button"), std::string::npos);
    int views = 0;
    for (const auto& line : Analytics()) {
        views +=
            line.value("event", "") == "screen_view" && line.at("params").value("screen_name", "") == "More Apps Popup";
    }
    EXPECT_EQ(views, 1);
}

TEST_F(GameTest, BrokenAdSettingsStopTheStartAndCloseAdNeedsAnAdOnScreen) {
    std::ofstream(dir_ / "bad.json") << R"({"interstitial": {"fillRate": 2}})";
    const RunResult bad = Run("--ads bad.json --frames 1", "");
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.output.find("fillRate"), std::string::npos) << bad.output;

    const RunResult none = Run(Script("wait 0.2\nclose-ad\n"));
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.output.find("close-ad: no ad is showing"), std::string::npos) << none.output;
}

TEST_F(GameTest, TheMenuScreensAndPopupsMatchTheirGoldens) {
    // One walk from a fresh start: the home screen, its settings popup, the pack list, the first
    // category's levels, and the level-complete popup while its points count up.
    const std::vector<std::string> words = LevelWords(FirstLevelFile());
    const std::vector<std::string> shots = {"menu_home", "menu_settings", "menu_pack_list", "menu_level_list",
                                            "level_complete_counting"};
    auto shot = [&](const std::string& name) { return "screenshot " + (dir_ / (name + ".png")).string() + "\n"; };
    std::string script = "wait 1\n" + shot(shots[0]) + "tap SettingsButton\nwait 0.8\n" + shot(shots[1]) +
                         "tap DoneButton\nwait 0.5\ntap LevelsButton\nwait 1\n" + shot(shots[2]) +
                         "tap CategoryItem\nwait 1\n" + shot(shots[3]) + "tap LevelItem\nwait 1\n";
    for (const std::string& w : words) script += "spell " + w + "\nwait 0.4\n";
    // The popup opens half a second after the last word and counts from 0.45 s after that.
    script += "wait 0.8\n" + shot(shots[4]) + "quit\n";
    const RunResult r = Run("--window 1080x1920 " + Script(script));
    ASSERT_EQ(r.code, 0) << r.output;
    for (const std::string& name : shots) EXPECT_TRUE(MatchesGolden(dir_ / (name + ".png"), name)) << name;
}

TEST_F(GameTest, ADueDailyGiftOpensByItselfAndItsCoinsReachTheSaveOncePerDay) {
    // Headless runs keep a fixed calendar: "now" is 14 November 2023, UTC.
    // A new game's file, as the game writes it, whose gift was yesterday.
    std::ofstream(dir_ / "data" / "save.json")
        << R"({"game_controller":{"version":2,"levels":[],"coins":500,"game_points":0,)"
           R"("num_levels_till_ad_shown":18,"last_completed_level_number":0},)"
           R"("daily_gift_manager_new":{"timestamp":"20231113"}})";
    auto shot = [this](const std::string& name) { return "screenshot " + (dir_ / (name + ".png")).string() + "\n"; };
    // The opened gift waits to be collected; then the other boxes open on what they held.
    const RunResult r =
        Run(Script("wait 1.6\n" + shot("gift_closed") + "tap DailyGiftPopup/GiftBox1\nwait 2.6\n" +
                   shot("gift_opened") + "wait 3\ntap CollectButton\nwait 1.5\n" + shot("gift_collected") +
                   "tap DailyGiftPopup/CloseButton\nwait 0.5\nexpect-screen main\nquit\n"));
    ASSERT_EQ(r.code, 0) << r.output;
    const nlohmann::json save = Save();
    EXPECT_EQ(save.at("daily_gift_manager_new"), (nlohmann::json{{"timestamp", "20231114"}}));
    const int gift = save.at("game_controller").at("coins").get<int>() - 500;
    EXPECT_GE(gift, 20);
    EXPECT_LT(gift, 200);
    for (const char* name : {"gift_closed", "gift_opened", "gift_collected"}) {
        EXPECT_TRUE(MatchesGolden(dir_ / (std::string(name) + ".png"), name)) << name;
    }

    // The same day again: no popup covers the home screen, and the gift button shows the wait.
    const RunResult again = Run(Script("wait 1.6\ntap GiftButton\nwait 0.6\ntap DailyGiftPopup/CloseButton\n"
                                       "wait 0.5\ntap PlayButton\nwait 1\nexpect-screen game\nquit\n"));
    ASSERT_EQ(again.code, 0) << again.output;
    EXPECT_EQ(Save().at("game_controller").at("coins").get<int>(), 500 + gift);
}

// The keyboard is another way to spell: the same words typed leave the same save file and the
// same analytics lines as the same words swiped.
TEST_F(GameTest, TypingALevelsWordsLeavesTheSaveAndTheAnalyticsThatSwipingThemLeaves) {
    const auto content = nlohmann::json::parse(ReadFile(fs::path(LEXIWEAVE_RESOURCES_DIR) / "content.json"));
    const std::string second = content.at("packs").at(0).at("categoryInfos").at(0).at("levelFiles").at(1);
    // A bonus word first (the book keeps it), then the level's words to its completion.
    std::vector<std::string> words = {"ERA"};
    for (const std::string& w : LevelWords(second)) words.push_back(w);
    auto play = [&](const std::string& how) {
        fs::remove_all(dir_ / "data");
        MarkClawPlayed();
        std::string script = "wait 0.5\n";
        for (const std::string& w : words) script += how + " " + w + "\nwait 0.5\n";
        script += "wait 2\nquit\n";
        const RunResult r = Run("--level 2 " + Script(script));
        EXPECT_EQ(r.code, 0) << r.output;
        // The ad network and the game services write when their own clocks say, which a swipe's
        // many frames shift; every other line is the game's, compared in order.
        std::string game;
        for (const auto& line : Analytics()) {
            const std::string event = line.value("event", "");
            if (event.empty() || event.rfind("evnt_ad_", 0) == 0 || event.rfind("evnt_gamecenter_", 0) == 0) continue;
            game += line.dump() + "\n";
        }
        return std::make_pair(ReadFile(dir_ / "data" / "save.json"), game);
    };
    const auto swiped = play("spell");
    const auto typed = play("type");
    const std::string& save = swiped.first;
    EXPECT_NE(save.find("\"last_completed_level_number\":2"), std::string::npos) << save;
    EXPECT_NE(save.find("\"bonus_words\":{\"version\":1,\"words\":[[\"era\",1]]}"), std::string::npos) << save;
    EXPECT_EQ(typed.first, save);
    EXPECT_NE(swiped.second.find("evnt_level_completed"), std::string::npos);
    EXPECT_EQ(typed.second, swiped.second);

    // A word the wheel cannot spell is the wheel's to refuse, not the script's; a word that is not
    // letters is the script's.
    EXPECT_EQ(Run("--level 2 " + Script("wait 0.3\ntype QAT\nquit\n")).code, 0);
    const RunResult bad = Run(Script("type A1\n"));
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.output.find("'A1' is not a word of letters"), std::string::npos) << bad.output;
}

// A save made by playing the content as it was before its words were chosen anew (levels 1-12
// completed with four bonus words, level 13 half done): the player comes back to the same
// progress, and the level in progress, whose puzzle changed, starts afresh without an error.
TEST_F(GameTest, ProgressFromBeforeTheContentChangedCarriesOver) {
    const auto old = nlohmann::json::parse(ReadFile(fs::path(SAVES_DIR) / "before-content-update.json"));
    const std::string oldLevel = old.at("game_controller").at("levels").at(0).at("id");
    std::ofstream(dir_ / "data" / "save.json") << old.dump();
    const RunResult r = Run(Script("wait 0.5\nexpect-screen main\ntap PlayButton\nwait 1\nexpect-screen game\n"
                                   "spell " +
                                   LevelWords(LevelFileAt(13)).at(0) + "\nwait 1\nquit\n"));
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string log = ReadFile(dir_ / "data" / "lexiweave.log");
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

    const nlohmann::json now = Save();
    const nlohmann::json& game = now.at("game_controller");
    const nlohmann::json& was = old.at("game_controller");
    EXPECT_EQ(game.at("last_completed_level_number"), was.at("last_completed_level_number"));
    EXPECT_EQ(game.at("coins"), was.at("coins"));
    EXPECT_EQ(game.at("game_points"), was.at("game_points"));
    EXPECT_EQ(now.at("bonus_words"), old.at("bonus_words"));
    // Level 13 is another puzzle now, with another id: its record is new and holds only the word
    // just found, none of the old one's.
    const std::string newLevel =
        nlohmann::json::parse(ReadFile(fs::path(LEXIWEAVE_RESOURCES_DIR) / LevelFileAt(13))).at("id");
    ASSERT_NE(newLevel, oldLevel);
    bool found = false;
    for (const auto& entry : game.at("levels")) {
        if (entry.at("id") != newLevel) continue;
        found = true;
        EXPECT_EQ(entry.at("data").at("found_words"), nlohmann::json::array({LevelWords(LevelFileAt(13)).at(0)}));
        EXPECT_EQ(entry.at("data").at("extra_words"), 0);
    }
    EXPECT_TRUE(found) << game.dump();
}

// The statistics screen over a hundred days of play (a history made once by a seeded generator and
// kept with the saves): every plot in one tall window, as drawn and in high contrast with the
// colour-blind palette; the back key returns home.
TEST_F(GameTest, TheStatisticsScreenShowsEveryPlotOfASeededHistory) {
    fs::copy_file(fs::path(SAVES_DIR) / "history-seeded.jsonl", dir_ / "data" / "history.jsonl");
    auto shot = [this](const std::string& name) { return "screenshot " + (dir_ / (name + ".png")).string() + "\n"; };
    const std::string open = "wait 0.5\ntap StatsButton\nwait 1\nexpect-screen statistics\n";
    RunResult r = Run("--window 1080x3800 " + Script(open + shot("statistics_seeded") +
                                                     "back\nwait 0.5\n"
                                                     "expect-screen main\nquit\n"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(MatchesGolden(dir_ / "statistics_seeded.png", "statistics_seeded"));

    engine::Preferences::Open((dir_ / "data" / "prefs.db").string());
    engine::Preferences::SetInt("high_contrast", 1);
    engine::Preferences::SetInt("colorblind_palette", 1);
    engine::Preferences::Close();
    r = Run("--window 1080x3800 " + Script(open + shot("statistics_seeded_accessible") + "quit\n"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(MatchesGolden(dir_ / "statistics_seeded_accessible.png", "statistics_seeded_accessible"));
}

// Level 1 of a new game: the hand traces the first word over the wheel, its line behind it, until
// the first swipe; the level's first word then ends it for good.
TEST_F(GameTest, LevelOneOfANewGameHasTheHandTracingItsFirstWord) {
    const std::string shot = (dir_ / "level1_hand.png").string();
    const std::vector<std::string> words = LevelWords(FirstLevelFile());
    ASSERT_FALSE(words.empty());
    const RunResult r = Run("--window 1080x1920 " + Script("wait 0.5\ntap PlayButton\nwait 1.2\nscreenshot " + shot +
                                                           "\nspell " + words[0] + "\nwait 0.5\nquit\n"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(MatchesGolden(shot, "level1_hand"));
    EXPECT_EQ(Save().at("play").at("hand_lesson_done"), true);
}
