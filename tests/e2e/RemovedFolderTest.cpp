// The data folder removed under a running game (a clean-up script, a player tidying their home):
// the game puts it back with what it holds (its lock, every setting and the progress), so a second
// copy started afterwards is still refused and the next launch finds everything. The game runs in
// a real window on a virtual X server, idle as a player leaves it; skipped without Xvfb.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "kit/ProcessKit.h"

namespace fs = std::filesystem;
using testkit::Quote;
using testkit::ReadFile;
using testkit::Shell;

namespace {

// A program started with its output to `log`; it goes with the test, also when the test dies.
pid_t Start(const std::vector<std::string>& args, const fs::path& log,
            const std::vector<std::pair<std::string, std::string>>& env) {
    const pid_t pid = fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The exit code, or -1 when the child did not end within `seconds`.
int WaitFor(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool Until(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::map<std::string, std::string> Settings(const fs::path& database) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT key, value FROM prefs",
            [](void* out, int, char** values, char**) {
                (*static_cast<std::map<std::string, std::string>*>(out))[values[0]] = values[1] ? values[1] : "";
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

class RemovedFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Shell("command -v Xvfb >/dev/null").code != 0) GTEST_SKIP() << "Xvfb is not installed";
        dir_ = fs::temp_directory_path() / ("lexi_removed_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        int number = 100 + ::getpid() % 800;
        while (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) ++number;
        display_ = ":" + std::to_string(number);
        xvfb_ = Start({"Xvfb", display_, "-screen", "0", "1366x768x24", "-nolisten", "tcp"}, dir_ / "xvfb.log", {});
        ASSERT_TRUE(Until([&] { return fs::exists("/tmp/.X11-unix/X" + display_.substr(1)); }, 30))
            << ReadFile(dir_ / "xvfb.log");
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
    const auto before = Settings(data / "prefs.db");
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
    const auto after = Settings(data / "prefs.db");
    for (const auto& [key, value] : before) EXPECT_EQ(after.count(key) ? after.at(key) : "(gone)", value) << key;
    const auto game = nlohmann::json::parse(ReadFile(data / "save.json")).at("game_controller");
    EXPECT_EQ(game.at("coins"), 777);
    EXPECT_EQ(game.at("last_completed_level_number"), 3);
}

}  // namespace
