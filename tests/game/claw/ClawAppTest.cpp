// The claw machine as a player meets it, through the game's binary: a first launch opens the
// claw screen, a pull and a claim pay the gold caught into the game's coins, and the next launch
// opens the game. The run leaves its screenshots (at rest, mid-descent, the reward popup) in the
// build folder for a person to look at.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Preferences.h"
#include "kit/ProcessKit.h"

namespace fs = std::filesystem;

namespace {

using testkit::Quote;
using testkit::ReadFile;
using testkit::RunResult;
using testkit::Shell;

// A pixel of a PNG, as 0xRRGGBB.
std::uint32_t PixelAt(const fs::path& png, int x, int y) {
    SDL_Surface* raw = IMG_Load(png.string().c_str());
    if (!raw) return 0xFFFFFFFFu;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    const std::uint32_t rgb = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    SDL_FreeSurface(s);
    return rgb;
}

// The marquee's yellow plate, at the top of the claw machine.
bool IsMarqueeYellow(std::uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r > 220 && g > 180 && b < 110;
}

class ClawAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lexi_claw_app_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        shots_ = fs::path(CLAW_SHOT_DIR);
        fs::create_directories(shots_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The main scene (past the splash), headless at the reference size, on the test's data folder,
    // with every log line on the terminal.
    RunResult Run(const std::string& script, const std::string& args = "") {
        const fs::path file = dir_ / "script.txt";
        std::ofstream(file) << script;
        const std::string cmd = "cd " + Quote(dir_.string()) + " && env LEXIWEAVE_START_SCENE=Main_Grid " +
                                Quote(LEXIWEAVE_BINARY) +
                                " --headless --verbose --seed 7 --window 1080x1920 --data-dir " +
                                Quote((dir_ / "data").string()) + " " + args + " --script " + Quote(file.string());
        return Shell(cmd);
    }
    int Pref(const std::string& key, int absent = -1) {
        engine::Preferences::Open((dir_ / "data" / "prefs.db").string());
        const int v = engine::Preferences::GetInt(key, absent);
        engine::Preferences::Close();
        return v;
    }
    std::string Shot(const std::string& name) { return (shots_ / (name + ".png")).string(); }

    fs::path dir_;
    fs::path shots_;
};

// Screen points of the 1080 x 1920 window: the move-right control, the pull control, the popup's
// claim control, and a point on the marquee.
constexpr const char* kRight = "430 1704";
constexpr const char* kPull = "810 1704";
constexpr const char* kClaim = "350 1200";
constexpr int kMarqueeX = 540, kMarqueeY = 330;

}  // namespace

TEST_F(ClawAppTest, AFirstLaunchPlaysTheClawOnceAndPaysTheGoldIntoTheGame) {
    std::string script = "wait 5\nscreenshot " + Shot("claw_rest") + "\n";
    script +=
        std::string("hold ") + kRight + " 0.3\ntap " + kPull + "\nwait 0.5\nscreenshot " + Shot("claw_descent") + "\n";
    script += "wait 5\nscreenshot " + Shot("claw_popup") + "\n";
    script += std::string("tap ") + kClaim + "\nwait 0.6\nscreenshot " + Shot("claw_claimed") + "\nwait 1\nquit\n";
    const RunResult r = Run(script);
    ASSERT_EQ(r.code, 0) << r.output;

    // The claw screen came first.
    EXPECT_TRUE(IsMarqueeYellow(PixelAt(Shot("claw_rest"), kMarqueeX, kMarqueeY)))
        << std::hex << PixelAt(Shot("claw_rest"), kMarqueeX, kMarqueeY);

    // What came up, as the game reports it.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(\[ClawMachine\] The claw brought up: ([^\n]*))")))
        << r.output;
    const std::string haul = m[1];
    std::smatch gold;
    const int caught = std::regex_search(haul, gold, std::regex(R"(Gold x(\d+))")) ? std::stoi(gold[1]) : 0;
    ASSERT_GE(caught, 1) << "this run's pull should catch gold: " << haul;
    EXPECT_NE(r.output.find("Close Popup"), std::string::npos);

    // The gold is the game's coins now (500 to start with), kept in the save file.
    const auto save = nlohmann::json::parse(ReadFile(dir_ / "data" / "save.json"));
    EXPECT_EQ(save.at("game_controller").at("coins").get<int>(), 500 + caught) << haul;
    EXPECT_EQ(Pref("ClawMachine"), 1);
    // The pull was paid from the claw's own stash.
    EXPECT_EQ(Pref("totalGold"), 90);

    // The next launch opens the game, not the claw: the wheel is there to spell the first word on.
    const auto content = nlohmann::json::parse(ReadFile(fs::path(LEXIWEAVE_RESOURCES_DIR) / "content.json"));
    const std::string level = content.at("packs").at(0).at("categoryInfos").at(0).at("levelFiles").at(0);
    const auto words = nlohmann::json::parse(ReadFile(fs::path(LEXIWEAVE_RESOURCES_DIR) / level)).at("words");
    const std::string word = words.at(0).at("word");
    const RunResult again = Run("wait 1\nscreenshot " + Shot("claw_next_launch") + "\ntap PlayButton\nwait 1\nspell " +
                                word + "\nwait 0.5\nquit\n");
    ASSERT_EQ(again.code, 0) << again.output;
    EXPECT_FALSE(IsMarqueeYellow(PixelAt(Shot("claw_next_launch"), kMarqueeX, kMarqueeY)));
    EXPECT_EQ(again.output.find("[ClawMachine]"), std::string::npos) << again.output;
}

TEST_F(ClawAppTest, TheClawOptionReplaysTheMachineWithoutChangingWhetherItWasPlayed) {
    testkit::MarkClawPlayed(dir_ / "data");
    const RunResult r = Run("wait 2\nscreenshot " + Shot("claw_replay") + "\nquit\n", "--claw --debug-physics");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(IsMarqueeYellow(PixelAt(Shot("claw_replay"), kMarqueeX, kMarqueeY)));
    EXPECT_EQ(Pref("ClawMachine"), 1);

    // Without the option, a played machine stays away.
    const RunResult plain = Run("wait 2\nscreenshot " + Shot("claw_replay_plain") + "\nquit\n");
    ASSERT_EQ(plain.code, 0) << plain.output;
    EXPECT_FALSE(IsMarqueeYellow(PixelAt(Shot("claw_replay_plain"), kMarqueeX, kMarqueeY)));
}

// The ways out of the machine, through the game's binary: a pull the stash cannot pay and the back
// key both leave it for the home screen without quitting (the script goes on), and a game stopped
// at the reward popup comes back to the same haul at the same cost.
TEST_F(ClawAppTest, AMachineThatCannotBePaidOrIsBackedOutOfLetsThePlayerIntoTheGame) {
    {
        // Five gold left and the machine never played: the repeated trap of old.
        engine::Preferences::Open((dir_ / "data" / "prefs.db").string());
        engine::Preferences::SetInt("totalGold", 5);
        engine::Preferences::Close();
        const RunResult r =
            Run("wait 1\ntap PullButton\nwait 1\nscreenshot " + Shot("claw_unpaid") + "\nexpect-screen main\nquit\n");
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find("[ClawMachine] Not enough gold for a pull: 5 of 10"), std::string::npos) << r.output;
        EXPECT_FALSE(IsMarqueeYellow(PixelAt(Shot("claw_unpaid"), kMarqueeX, kMarqueeY)));
        EXPECT_EQ(Pref("ClawMachine"), 1);
        EXPECT_EQ(Pref("totalGold"), 5);
    }
    {
        // A first launch, backed out of at once: the game goes on to the home screen.
        fs::remove_all(dir_ / "data");
        const RunResult r = Run("wait 1\nback\nwait 1\nscreenshot " + Shot("claw_backed_out") +
                                "\nexpect-screen main\ntap PlayButton\nwait 1\nexpect-screen game\nquit\n");
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find("[ClawMachine] The machine is closed without a claim"), std::string::npos) << r.output;
        EXPECT_FALSE(IsMarqueeYellow(PixelAt(Shot("claw_backed_out"), kMarqueeX, kMarqueeY)));
        EXPECT_EQ(Pref("ClawMachine"), 1);
        EXPECT_EQ(Pref("totalGold"), 100) << "nothing was paid";
    }
    {
        // Stopped at the reward popup: the next launch shows the same haul, paid for once.
        fs::remove_all(dir_ / "data");
        const RunResult first = Run(std::string("wait 5\ntap ") + kPull + "\nwait 9\nquit\n");
        ASSERT_EQ(first.code, 0) << first.output;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(first.output, m, std::regex(R"(\[ClawMachine\] The claw brought up: ([^\n]*))")));
        EXPECT_EQ(Pref("totalGold"), 90);
        EXPECT_EQ(Pref("ClawMachine", 0), 0);

        const RunResult again = Run("wait 2\nscreenshot " + Shot("claw_haul_again") + "\nback\nwait 0.5\ntap " +
                                    std::string(kClaim) + "\nwait 1\nquit\n");
        ASSERT_EQ(again.code, 0) << again.output;
        EXPECT_NE(again.output.find("[ClawMachine] The haul of the pull before the game stopped waits to be claimed"),
                  std::string::npos)
            << again.output;
        EXPECT_EQ(again.output.find("The claw brought up"), std::string::npos) << "no second pull";
        EXPECT_NE(again.output.find("Close Popup"), std::string::npos) << "claimed after the back key was swallowed";
        EXPECT_EQ(Pref("totalGold"), 90);
        EXPECT_EQ(Pref("ClawMachine"), 1);
    }
}
