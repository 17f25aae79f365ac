// The data folder removed under a running game (a clean-up script, a player tidying their home):
// the game puts it back with what it holds (its lock, every setting and the progress), so a second
// copy started afterwards is still refused and the next launch finds everything. The game runs in
// a real window on a virtual X server, idle as a player leaves it; skipped without Xvfb.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "kit/ProcessKit.h"
#include "kit/StoredSettings.h"
#include "kit/VirtualDisplay.h"

namespace fs = std::filesystem;
using testkit::Quote;
using testkit::ReadFile;
using testkit::Shell;
using testkit::Start;
using testkit::Stop;
using testkit::StoredSettings;
using testkit::Until;
using testkit::WaitFor;

namespace {

class RemovedFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Shell("command -v Xvfb >/dev/null").code != 0) GTEST_SKIP() << "Xvfb is not installed";
        dir_ = fs::temp_directory_path() / ("lexi_removed_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const testkit::VirtualDisplay display = testkit::StartVirtualDisplay(dir_ / "xvfb.log");
        display_ = display.name;
        xvfb_ = display.pid;
        ASSERT_TRUE(display.error.empty()) << display.error;
    }
    void TearDown() override {
        Stop(game_);
        Stop(xvfb_);
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    fs::path dir_;
    std::string display_;
    pid_t xvfb_ = -1, game_ = -1;
};

TEST_F(RemovedFolderTest, TheGamePutsItsFolderBackWithItsLockSettingsAndProgress) {
    const fs::path data = dir_ / "data";
    testkit::MarkClawPlayed(data);
    const std::string save = R"({"game_controller":{"version":2,"levels":[],"coins":777,"game_points":30,)"
                             R"("num_levels_till_ad_shown":0,"last_completed_level_number":3}})";
    std::ofstream(data / "save.json") << save;

    game_ = Start({LEXIWEAVE_BINARY, "--verbose", "--data-dir", data.string()}, dir_ / "game.log",
                  {{"DISPLAY", display_}, {"LEXIWEAVE_START_SCENE", "Main_Grid"}, {"SDL_AUDIODRIVER", "dummy"}});
    // Up and idle: its first saves and settings are written.
    ASSERT_TRUE(Until([&] { return ReadFile(dir_ / "game.log").find("Save file path") != std::string::npos; }, 60))
        << ReadFile(dir_ / "game.log");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto before = StoredSettings(data / "prefs.db");
    ASSERT_EQ(before.at("ClawMachine"), "1");

    fs::remove_all(data);
    ASSERT_TRUE(Until([&] { return fs::exists(data / "lexiweave.lock") && fs::exists(data / "save.json"); }, 10))
        << ReadFile(dir_ / "game.log");

    const testkit::RunResult second = Shell("LEXIWEAVE_START_SCENE=Main_Grid " + Quote(LEXIWEAVE_BINARY) +
                                            " --headless --frames 1 --data-dir " + Quote(data.string()));
    EXPECT_EQ(second.code, 1) << second.output;
    EXPECT_NE(second.output.find("another copy of the game is already running"), std::string::npos) << second.output;

    ::kill(game_, SIGTERM);
    EXPECT_EQ(WaitFor(game_, 10), 0);
    game_ = -1;
    const std::string log = ReadFile(dir_ / "game.log");
    EXPECT_NE(log.find("was removed while the game ran"), std::string::npos) << log;
    // Every setting the run held, and the progress, are in the folder for the next launch.
    const auto after = StoredSettings(data / "prefs.db");
    for (const auto& [key, value] : before) EXPECT_EQ(after.count(key) ? after.at(key) : "(gone)", value) << key;
    const auto game = nlohmann::json::parse(ReadFile(data / "save.json")).at("game_controller");
    EXPECT_EQ(game.at("coins"), 777);
    EXPECT_EQ(game.at("last_completed_level_number"), 3);
}

}  // namespace
