// The game killed at random moments of play (SIGKILL: no handler runs) never loses or strands
// progress: after every kill the save parses, the progression and the found words never go back,
// no level is left with every word found and no completion, and the next start logs no error.
// LEXIWEAVE_KILLS sets the number of kills (a few dozen by default; thousands for a long run).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/Preferences.h"
#include "kit/ProcessKit.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using testkit::ReadFile;

struct Level {
    std::string id;
    std::vector<std::string> words;
};

// Every level of the shipped content in game order.
std::vector<Level> Levels() {
    const fs::path root(LEXIWEAVE_RESOURCES_DIR);
    std::vector<Level> levels;
    const json content = json::parse(ReadFile(root / "content.json"));
    for (const auto& pack : content.at("packs")) {
        for (const auto& category : pack.at("categoryInfos")) {
            for (const auto& file : category.at("levelFiles")) {
                const json level = json::parse(ReadFile(root / file.get<std::string>()));
                Level l{level.at("id").get<std::string>(), {}};
                for (const auto& w : level.at("words")) l.words.push_back(w.at("word").get<std::string>());
                levels.push_back(std::move(l));
            }
        }
    }
    return levels;
}

// Runs the binary on the game screen; returns its pid with stdout and stderr going to `log`.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& log) {
    return testkit::Start(args, log, {{"LEXIWEAVE_START_SCENE", "Main_Grid"}});
}

struct Progress {
    int lastCompleted = 0;
    std::map<std::string, std::size_t> found;  // level id -> target words found
};

TEST(KillTest, ProgressSurvivesKillsAtRandomMoments) {
    const int kills = std::getenv("LEXIWEAVE_KILLS") ? std::atoi(std::getenv("LEXIWEAVE_KILLS")) : 30;
    const fs::path dir = fs::temp_directory_path() / ("lexi_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data";
    // A player who has had the claw machine: each run's play button is on the home screen.
    for (const fs::path& folder : {data, dir / "probe"}) testkit::MarkClawPlayed(folder);
    const std::vector<Level> levels = Levels();
    std::mt19937 rng(12345);
    Progress before;
    int killed = 0;
    // How long one run takes on this build (a sanitizer build is many times slower): kills land
    // anywhere from its start-up to its end.
    const auto started = std::chrono::steady_clock::now();
    {
        std::ofstream(dir / "probe.txt") << "wait 0.3\ntap PlayButton\nwait 0.5\nspell " + levels[0].words[0] +
                                                "\nwait 1\nquit\n";
        int status = 0;
        waitpid(Spawn({LEXIWEAVE_BINARY, "--headless", "--data-dir", (dir / "probe").string(), "--script",
                       (dir / "probe.txt").string()},
                      dir / "probe.log"),
                &status, 0);
    }
    const int runMicros = static_cast<int>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());

    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Spell the next level's words, slowly enough that a kill can land between any two saves.
        ASSERT_LT(before.lastCompleted, static_cast<int>(levels.size()));
        const Level& next = levels[static_cast<std::size_t>(before.lastCompleted)];
        std::ofstream(dir / "script.txt") << [&] {
            // The home screen's play button opens the next level to play.
            std::string s = "wait 0.3\ntap PlayButton\nwait 0.5\n";
            for (const auto& w : next.words) s += "spell " + w + "\nwait 0.2\n";
            return s + "wait 1\nquit\n";
        }();
        const pid_t pid = Spawn({LEXIWEAVE_BINARY, "--headless", "--seed", "7", "--data-dir", data.string(), "--script",
                                 (dir / "script.txt").string()},
                                dir / "run.log");
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(runMicros / 5, runMicros * 3 / 2)(rng)));
        if (::kill(pid, SIGKILL) == 0) ++killed;
        int status = 0;
        waitpid(pid, &status, 0);

        // The save parses and nothing went backwards.
        Progress after;
        if (fs::exists(data / "save.json")) {
            const json save = json::parse(ReadFile(data / "save.json"));  // throws on a torn file
            const json& game = save.at("game_controller");
            after.lastCompleted = game.at("last_completed_level_number").get<int>();
            for (const auto& entry : game.at("levels")) {
                const std::string id = entry.at("id").get<std::string>();
                std::size_t targets = 0;
                const Level* level = nullptr;
                for (const auto& l : levels) level = l.id == id ? &l : level;
                ASSERT_NE(level, nullptr) << id;
                for (const auto& w : entry.at("data").at("found_words")) {
                    for (const auto& t : level->words) targets += w.get<std::string>() == t ? 1 : 0;
                }
                EXPECT_LT(targets, level->words.size()) << "level " << id << " is stranded";
                after.found[id] = targets;
            }
        }
        EXPECT_GE(after.lastCompleted, before.lastCompleted);
        for (const auto& [id, count] : before.found) {
            const bool completed = after.found.count(id) == 0 && after.lastCompleted > before.lastCompleted;
            if (!completed) {
                EXPECT_GE(after.found[id], count) << "level " << id << " lost words";
            }
        }

        // The next start is clean.
        const pid_t check =
            Spawn({LEXIWEAVE_BINARY, "--headless", "--data-dir", data.string(), "--frames", "2"}, dir / "check.log");
        waitpid(check, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::string log = ReadFile(dir / "check.log");
        EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
        before = after;
        if (HasFailure()) break;
    }
    EXPECT_GT(killed, kills / 2) << "most runs must be killed mid-play, not after they ended";
    EXPECT_GT(before.lastCompleted, 0) << "play must get somewhere between the kills";
    fs::remove_all(dir);
}

}  // namespace
