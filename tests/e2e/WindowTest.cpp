// The game's window on a real (virtual) X server with a window manager, driven from outside as a
// desktop would: it fits a laptop's screen, minimising stops the drawing and the sound and
// restoring shows no app-open ad, losing the focus changes nothing, the window has its icon and it
// opens where it was left. Needs Xvfb, openbox and xdotool (scripts/setup installs them); skipped without.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Preferences.h"
#include "kit/ProcessKit.h"
#include "kit/VirtualDisplay.h"

namespace fs = std::filesystem;
using testkit::Quote;
using testkit::ReadFile;
using testkit::RunResult;
using testkit::Shell;
using testkit::WaitFor;

namespace {

bool Have(const char* tool) { return Shell(std::string("command -v ") + tool + " >/dev/null").code == 0; }

// Starts a program on the display, its output to `log`; returns its pid.
pid_t Start(const std::vector<std::string>& args, const std::string& display, const fs::path& log,
            std::vector<std::pair<std::string, std::string>> env = {}) {
    env.insert(env.begin(), {"DISPLAY", display});
    return testkit::Start(args, log, env);
}

// Asked to end, a child has five seconds before it is killed.
void Stop(pid_t pid) { testkit::Stop(pid, 5); }

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Have("Xvfb") || !Have("openbox") || !Have("xdotool") || !Have("xprop") || !Have("xmessage")) {
            GTEST_SKIP()
                << "Xvfb, openbox, xdotool and the X utilities are not installed (scripts/setup installs them)";
        }
        dir_ = fs::temp_directory_path() / ("lexi_window_e2e_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        testkit::MarkClawPlayed(dir_ / "data");
        const testkit::VirtualDisplay display = testkit::StartVirtualDisplay(dir_ / "xvfb.log");
        display_ = display.name;
        xvfb_ = display.pid;
        ASSERT_TRUE(display.error.empty()) << display.error;
        ASSERT_TRUE(Until([&] { return X("xdotool getdisplaygeometry").code == 0; })) << ReadFile(dir_ / "xvfb.log");
        wm_ = Start({"openbox"}, display_, dir_ / "openbox.log");
        // The window manager is up once it has put its mark on the root window.
        ASSERT_TRUE(Until([&] { return X("xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'").code == 0; }))
            << ReadFile(dir_ / "openbox.log");
        // The mark comes before the manager handles windows, and a window waits for the manager to
        // map it (the first start in a new system builds its caches first): a small window it has
        // shown says it is ready for the game's.
        const pid_t probe = Start({"xmessage", "-name", "probe", "probe"}, display_, dir_ / "probe.log");
        const bool shown = Until([&] { return X("xdotool search --onlyvisible --name '^probe$'").code == 0; }, 120);
        Stop(probe);
        ASSERT_TRUE(shown) << "the window manager showed no window\n" << Logs();
    }
    // What the game, the window manager and the X server said, and whether the manager still runs:
    // a failure says where it stopped.
    std::string Logs(const fs::path& game = {}) {
        int status = 0;
        const bool wmRuns = wm_ > 0 && ::waitpid(wm_, &status, WNOHANG) == 0;
        return (game.empty() ? std::string() : "game:\n" + ReadFile(game)) + "\nopenbox (" +
               (wmRuns ? "running" : "not running") + "):\n" + ReadFile(dir_ / "openbox.log") + "\nXvfb:\n" +
               ReadFile(dir_ / "xvfb.log");
    }
    void TearDown() override {
        Stop(game_);
        Stop(other_);
        Stop(wm_);
        Stop(xvfb_);
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    RunResult X(const std::string& command) { return Shell("DISPLAY=" + display_ + " " + command); }
    // Generous: a loaded machine (or the sanitizer build) starts the game slowly.
    bool Until(const std::function<bool()>& done, double seconds = 30) { return testkit::Until(done, seconds); }
    // Starts the game as a player would (no window size, no script) and finds its window.
    std::string StartGame(const fs::path& log) {
        game_ = Start({LEXIWEAVE_BINARY, "--data-dir", (dir_ / "data").string(), "--verbose", "--ads",
                       (dir_ / "ads.json").string()},
                      display_, log, {{"LEXIWEAVE_START_SCENE", "Main_Grid"}, {"SDL_AUDIODRIVER", "dummy"}});
        std::string id;
        Until([&] {
            const RunResult r = X("xdotool search --name '^Lexiweave$'");
            if (r.code == 0 && !r.output.empty()) id = r.output.substr(0, r.output.find('\n'));
            return !id.empty();
        });
        return id;
    }
    // Escape on the home screen quits; the exit code.
    int QuitGame(const std::string& window) {
        int code = -1;
        // A key sent before the window has the focus may go astray: sent again.
        for (int attempt = 0; attempt < 3 && code == -1; ++attempt) {
            X("timeout 5 xdotool windowactivate " + window);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            X("timeout 5 xdotool key --window " + window + " Escape");
            code = WaitFor(game_, 10);
        }
        game_ = -1;
        return code;
    }

    fs::path dir_;
    std::string display_;
    pid_t xvfb_ = -1, wm_ = -1, game_ = -1, other_ = -1;
};

}  // namespace

TEST_F(WindowTest, MinimiseAndRestoreStopDrawingAndSoundButShowNoAppOpenAdAndTheWindowIsKept) {
    std::ofstream(dir_ / "ads.json") << R"({"seed": 3, "initialization": {"delaySeconds": 0.2},
        "appOpen": {"loadLatencySeconds": 0.2}})";
    const fs::path log = dir_ / "game.log";
    const std::string window = StartGame(log);
    ASSERT_FALSE(window.empty()) << ReadFile(log);
    // The default window (540 x 960) fits the 768 rows of the screen with room for its frame.
    // The match points into the text it was found in, so that text is kept.
    std::string started;
    std::smatch placed;
    ASSERT_TRUE(Until([&] {
        started = ReadFile(log);
        return std::regex_search(started, placed,
                                 std::regex(R"(\[Window\] (\d+)x(\d+) at (-?\d+),(-?\d+) on a usable)"));
    })) << ReadFile(log);
    const int w = std::stoi(placed[1]), h = std::stoi(placed[2]);
    EXPECT_LE(h + 48, 768);
    EXPECT_NEAR(static_cast<double>(w) / h, 540.0 / 960.0, 0.01);
    // The window has the game's icon, for the task bar and the window switcher.
    EXPECT_TRUE(Until([&] {
        return X("xprop -id " + window + " _NET_WM_ICON").output.find("Icon (64 x 64)") != std::string::npos;
    })) << Logs(log);
    // The app-open ad has loaded: a restore that counted as coming back would show it.
    ASSERT_TRUE(Until([&] { return ReadFile(log).find("AppOpen loaded") != std::string::npos; })) << Logs(log);

    // A request the window manager was too busy to take is asked again.
    auto ask = [&](const std::string& command, const std::string& logged, int count) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            X("timeout 5 xdotool " + command + " " + window);
            if (Until([&] { return Count(ReadFile(log), logged) >= count; }, 10)) return true;
        }
        return false;
    };
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(ask("windowminimize", "[Window] Minimised", round)) << ReadFile(log);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        ASSERT_TRUE(ask("windowactivate", "[Window] Restored", round)) << ReadFile(log);
    }
    std::string text = ReadFile(log);
    EXPECT_EQ(Count(text, "[Window] Minimised: drawing stops and the sound pauses"), 3);
    EXPECT_EQ(Count(text, "[Window] Restored; 0 frames drawn while minimised"), 3) << text;
    EXPECT_EQ(text.find("Paush Status False So Showing App Open"), std::string::npos) << "not the app's return";

    // Only unfocused (another window in front), the game plays on.
    other_ = Start({"xmessage", "-name", "other", "another window"}, display_, dir_ / "other.log");
    std::string otherId;
    ASSERT_TRUE(Until([&] {
        const RunResult r = X("xdotool search --name '^other$'");
        if (r.code == 0 && !r.output.empty()) otherId = r.output.substr(0, r.output.find('\n'));
        return !otherId.empty();
    })) << ReadFile(dir_ / "other.log");
    X("timeout 5 xdotool windowactivate " + otherId);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(Count(ReadFile(log), "[Window] Minimised"), 3) << "losing the focus is not minimising\n" << ReadFile(log);

    ASSERT_EQ(QuitGame(window), 0) << ReadFile(log);
    text = ReadFile(log);
    EXPECT_EQ(text.find("ad_appopen/displayed"), std::string::npos) << text;
    std::string analytics = ReadFile(dir_ / "data" / "analytics.jsonl");
    EXPECT_EQ(analytics.find("ad_appopen/displayed"), std::string::npos) << analytics;

    // The size and place are kept, and the next start opens the window there.
    engine::Preferences::Open((dir_ / "data" / "prefs.db").string());
    const int keptW = engine::Preferences::GetInt("window_width"), keptH = engine::Preferences::GetInt("window_height");
    const int keptX = engine::Preferences::GetInt("window_x"), keptY = engine::Preferences::GetInt("window_y");
    EXPECT_EQ(engine::Preferences::GetInt("window_fullscreen", -1), 0) << ReadFile(log);
    engine::Preferences::Close();
    EXPECT_EQ(keptW, w) << ReadFile(log);
    EXPECT_EQ(keptH, h) << ReadFile(log);
    const fs::path again = dir_ / "again.log";
    const std::string second = StartGame(again);
    ASSERT_FALSE(second.empty()) << ReadFile(again);
    const std::string where = "[Window] " + std::to_string(keptW) + "x" + std::to_string(keptH) + " at " +
                              std::to_string(keptX) + "," + std::to_string(keptY) + " on a usable";
    EXPECT_TRUE(Until([&] { return ReadFile(again).find(where) != std::string::npos; })) << ReadFile(again);
    ASSERT_EQ(QuitGame(second), 0) << ReadFile(again);
}
