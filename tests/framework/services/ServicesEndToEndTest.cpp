// The services in the game binary, headless, from a fresh data folder: they come up, level 10 is
// played to completion, its achievement is unlocked and the score submitted, and a push message
// dropped into the inbox while the game runs is reported and opens the store page.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/io/Preferences.h"
#include "kit/ProcessKit.h"

namespace fs = std::filesystem;

namespace {

using testkit::Quote;
using testkit::ReadFile;
using testkit::RunResult;
using testkit::Shell;

struct Level {
    std::string pack;
    int levelIndex = 0;
    std::vector<std::string> words;
};

// The shipped level with this game number: its pack, its index in its category, its words.
Level ShippedLevel(int gameNumber) {
    const fs::path root(LEXIWEAVE_RESOURCES_DIR);
    const auto content = nlohmann::json::parse(ReadFile(root / "content.json"));
    int n = 0;
    for (const auto& pack : content.at("packs")) {
        for (const auto& category : pack.at("categoryInfos")) {
            const auto& files = category.at("levelFiles");
            for (std::size_t i = 0; i < files.size(); ++i) {
                if (++n != gameNumber) continue;
                Level level{pack.at("packName"), static_cast<int>(i), {}};
                const auto file = nlohmann::json::parse(ReadFile(root / files[i].get<std::string>()));
                for (const auto& w : file.at("words")) level.words.push_back(w.at("word"));
                return level;
            }
        }
    }
    return {};
}

// A text value of the preferences store, read as another program would.
std::string Preference(const fs::path& db, const std::string& key) {
    sqlite3* handle = nullptr;
    std::string value;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                if (const auto* text = sqlite3_column_text(stmt, 0)) value = reinterpret_cast<const char*>(text);
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return value;
}

class ServicesEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lexi_services_e2e_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        // A player who has had the claw machine, so the level comes first.
        testkit::MarkClawPlayed(Data());
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Data() const { return dir_ / "data"; }

    // Runs the game headless with the script; returns its exit code and fills `output`.
    int Run(const std::string& script, std::string& output) {
        const fs::path path = dir_ / "script.txt";
        std::ofstream(path) << script;
        const RunResult r =
            Shell("cd " + Quote(dir_.string()) + " && env -u LEXIWEAVE_SERVICES LEXIWEAVE_START_SCENE=Main_Grid " +
                  Quote(LEXIWEAVE_BINARY) + " --headless --verbose --seed 7 --level 10 --data-dir " +
                  Quote(Data().string()) + " --script " + Quote(path.string()));
        output += r.output;
        return r.code;
    }

    std::vector<nlohmann::json> Events() {
        std::vector<nlohmann::json> events;
        std::istringstream in(ReadFile(Data() / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);) {
            if (line.find("\"event\"") != std::string::npos) events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }
    std::vector<std::string> Details(const std::string& event) {
        std::vector<std::string> out;
        for (const auto& e : Events()) {
            if (e.at("event") == event) out.push_back(e.at("params").value("evnt_detail", ""));
        }
        return out;
    }

    fs::path dir_;
};

}  // namespace

TEST_F(ServicesEndToEnd, LevelTenUnlocksItsAchievementAndAnUpdateMessageOpensTheStorePage) {
    const Level level = ShippedLevel(10);
    ASSERT_FALSE(level.words.empty());
    std::string script = "services await ready 20\nservices await signed-in 20\nwait 0.5\n";
    for (const std::string& w : level.words) script += "spell " + w + "\nwait 0.4\n";
    script += "wait 1\nservices await message 30\nwait 0.2\nquit\n";

    // The sender drops its message once the level is done, as a real one would at any time.
    std::atomic<bool> running{true}, dropped{false};
    std::thread sender([&] {
        while (running && !dropped) {
            if (ReadFile(Data() / "analytics.jsonl").find("evnt_level_completed") != std::string::npos) {
                const fs::path inbox = Data() / "inbox";
                fs::create_directories(inbox);
                std::ofstream(inbox / "update.part")
                    << R"({"from": "481516", "id": "m-update-1", "data": {"action": "update"}})";
                fs::rename(inbox / "update.part", inbox / "0001.json");
                dropped = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    std::string output;
    const int code = Run(script, output);
    running = false;
    sender.join();
    ASSERT_EQ(code, 0) << output;
    ASSERT_TRUE(dropped);

    // The services came up: install and app open, the sign-in, the level's own events.
    std::vector<std::string> names;
    for (const auto& e : Events()) names.push_back(e.at("event"));
    EXPECT_EQ(std::count(names.begin(), names.end(), "InstallCount"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "AppOpen"), 1);
    EXPECT_LT(std::find(names.begin(), names.end(), "InstallCount"), std::find(names.begin(), names.end(), "AppOpen"));
    EXPECT_EQ(Details("evnt_gamecenter_signed_in"), (std::vector<std::string>{"signed_in/success"}));
    EXPECT_EQ(Details("evnt_level_started").at(0),
              level.pack + "/level_started/" + std::to_string(level.levelIndex + 1));
    EXPECT_EQ(Details("evnt_level_completed"), (std::vector<std::string>{level.pack + "/level_completed/10"}));
    EXPECT_NE(ReadFile(Data() / "analytics.jsonl").find("\"user_id\""), std::string::npos);

    // The achievement and the score, kept by the game-services client.
    const fs::path prefs = Data() / "prefs.db";
    EXPECT_EQ(nlohmann::json::parse(Preference(prefs, "GameServices.Achievements")),
              nlohmann::json::array({"lexiweave.ach.0001"}));
    const auto board = nlohmann::json::parse(Preference(prefs, "GameServices.Leaderboard.lexiweave.lbd.0001"));
    EXPECT_EQ(board.at("submissions"), 1);
    EXPECT_GT(board.at("best").get<int>(), 0);
    EXPECT_EQ(Preference(prefs, "First_Install"), "1");
    EXPECT_NE(output.find("Level 10 Completed Achieved"), std::string::npos);

    // The message: reported, then the store page (logged, headless); consumed from the inbox.
    EXPECT_EQ(Details("evnt_push_notification"), (std::vector<std::string>{R"(message/{"action":"update"})"}));
    const std::size_t reported = output.find("evnt_name : evnt_push_notification");
    const std::size_t opened =
        output.find("[LinkOpener] Open https://play.google.com/store/apps/details?id=org.lexiweave.lexiweave");
    ASSERT_NE(reported, std::string::npos) << output;
    ASSERT_NE(opened, std::string::npos) << output;
    EXPECT_LT(reported, opened);
    EXPECT_FALSE(fs::exists(Data() / "inbox" / "0001.json"));
    EXPECT_EQ(output.find(ReadFile(Data() / "messaging_token")), std::string::npos) << "the token is never logged";
}
