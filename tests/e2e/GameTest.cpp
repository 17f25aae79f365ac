// The game as a player meets it through the binary: scripted swipes with "spell", the save file
// and the analytics lines it leaves, --level, and how the game screen looks mid-play.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL.h>
#include <SDL_image.h>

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

#include "engine/io/Preferences.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int code = -1;
    std::string output;
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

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

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lexi_game_e2e_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        // A player who has had the claw machine: the game screen comes first.
        engine::Preferences::Open((dir_ / "data" / "prefs.db").string());
        engine::Preferences::SetInt("ClawMachine", 1);
        engine::Preferences::Close();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The game's own start scene, headless, on the test's data folder.
    RunResult Run(const std::string& args) {
        const std::string cmd = "cd " + Quote(dir_.string()) + " && env -u LEXIWEAVE_START_SCENE " +
                                Quote(LEXIWEAVE_BINARY) + " --headless --seed 7 --data-dir " +
                                Quote((dir_ / "data").string()) + " " + args + " 2>&1";
        RunResult r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 4096> buf;
        std::size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
        const int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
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

// Compares a PNG with a golden of tests/e2e/golden/ with a per-channel tolerance;
// LEXIWEAVE_UPDATE_GOLDEN=1 rewrites the golden instead (look at it before committing).
::testing::AssertionResult MatchesGolden(const fs::path& png, const std::string& name, int tolerance = 8) {
    const fs::path golden = fs::path(GOLDEN_DIR) / (name + ".png");
    const char* update = std::getenv("LEXIWEAVE_UPDATE_GOLDEN");
    if (update && *update && std::string(update) != "0") {
        fs::copy_file(png, golden, fs::copy_options::overwrite_existing);
        return ::testing::AssertionSuccess();
    }
    SDL_Surface* a0 = IMG_Load(png.string().c_str());
    SDL_Surface* b0 = IMG_Load(golden.string().c_str());
    if (!a0 || !b0) {
        if (a0) SDL_FreeSurface(a0);
        if (b0) SDL_FreeSurface(b0);
        return ::testing::AssertionFailure() << "cannot read " << png << " or " << golden;
    }
    SDL_Surface* a = SDL_ConvertSurfaceFormat(a0, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(b0, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(a0);
    SDL_FreeSurface(b0);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (a->w != b->w || a->h != b->h) {
        result = ::testing::AssertionFailure() << "size " << a->w << "x" << a->h << " but the golden is " << b->w << "x"
                                               << b->h;
    } else {
        long bad = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * 4; ++x) {
                if (x % 4 != 3 && std::abs(pa[x] - pb[x]) > tolerance) {
                    ++bad;
                    x += 3 - x % 4;
                }
            }
        }
        if (bad > 0) {
            const fs::path actual = fs::temp_directory_path() / (name + ".actual.png");
            fs::copy_file(png, actual, fs::copy_options::overwrite_existing);
            result = ::testing::AssertionFailure() << bad << " pixels differ from " << golden << "; the frame is in "
                                                   << actual;
        }
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return result;
}

}  // namespace

TEST_F(GameTest, SpellingEveryWordOfTheFirstLevelCompletesItAndSavesAsTheControllerDoes) {
    const std::vector<std::string> words = LevelWords(FirstLevelFile());
    ASSERT_FALSE(words.empty());
    std::string script = "wait 0.5\n";
    for (const std::string& w : words) script += "spell " + w + "\nwait 0.4\n";
    // The level-complete card's button: 140 units below the middle of a 1080-wide layout, in
    // window pixels of the 540 x 960 default window.
    script += "wait 1\ntap 270 550\nwait 0.5\nquit\n";
    const RunResult r = Run(Script(script));
    ASSERT_EQ(r.code, 0) << r.output;

    const nlohmann::json game = Save().at("game_controller");
    EXPECT_EQ(game.at("last_completed_level_number"), 1);
    EXPECT_EQ(game.at("version"), 2);
    EXPECT_GE(game.at("coins").get<int>(), 500);
    EXPECT_GT(game.at("game_points").get<int>(), 0);

    const std::vector<std::string> started = EventDetails("evnt_level_started");
    ASSERT_EQ(started.size(), 2u) << "the first level, then the next one from the card";
    EXPECT_EQ(started[0].substr(started[0].rfind('/')), "/1");
    EXPECT_EQ(started[1].substr(started[1].rfind('/')), "/2");
    const std::vector<std::string> completed = EventDetails("evnt_level_completed");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].substr(completed[0].rfind('/')), "/1");
    EXPECT_NE(r.output.find("[GameController] Level 1 complete"), std::string::npos);
}

TEST_F(GameTest, AStartedLevelComesBackWithItsFoundWordsAndHints) {
    const auto content = nlohmann::json::parse(ReadFile(fs::path(LEXIWEAVE_RESOURCES_DIR) / "content.json"));
    const std::string second = content.at("packs").at(0).at("categoryInfos").at(0).at("levelFiles").at(1);
    const std::vector<std::string> words = LevelWords(second);
    ASSERT_GE(words.size(), 2u);
    // Level 2: one word found, then the single hint (its button is right of the wheel).
    ASSERT_EQ(Run("--level 2 " + Script("wait 0.5\nspell " + words[0] + "\nwait 0.5\ntap 475 665\nwait 0.5\nquit\n")).code, 0);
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
    const RunResult beyond = Run("--level 999999 --frames 2");
    EXPECT_EQ(beyond.code, 0);
    EXPECT_NE(beyond.output.find("[GameScreen] There is no level 999999"), std::string::npos) << beyond.output;
}

TEST_F(GameTest, GridAndListLevelsMidPlayMatchTheirGoldens) {
    // Level 100: a 5 x 5 grid; level 16: a list. One word found, its reveal still running.
    const fs::path grid = dir_ / "grid.png";
    ASSERT_EQ(Run("--window 1080x1920 --level 100 " +
                  Script("wait 0.5\nspell BAR\nwait 0.2\nscreenshot " + grid.string() + "\nquit\n"))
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
