// The kinds of damage a player's data folder meets, each through the binary: the folder of a player
// who has reached level 3 with 777 coins (the save before that at level 2 with 555 as the backup)
// is damaged one way, the game is started and played on (the next level's first word), and then
// it must have started at once, kept what the player must keep and told them what they must see.
//
// A new kind of damage is one more row of kCases.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/Preferences.h"
#include "kit/ProcessKit.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using testkit::Quote;
using testkit::ReadFile;
using testkit::Shell;

constexpr const char* kRestored = "Your saved game was damaged. The previous save has been restored.";
constexpr const char* kSetAside = "Your saved game could not be read and was set aside. A new game has started.";
constexpr const char* kCannotSave = "Your progress cannot be saved: the game's data folder is not writable.";
constexpr const char* kSettingsNotKept =
    "Your settings could not be opened. The game keeps them only until you close it.";

// A save of the game's own shape: progress and coins, nothing started.
std::string GameSave(int lastCompleted, int coins) {
    return json{{"game_controller",
                 {{"version", 2},
                  {"levels", json::array()},
                  {"coins", coins},
                  {"game_points", lastCompleted * 10},
                  {"num_levels_till_ad_shown", 0},
                  {"last_completed_level_number", lastCompleted}}}}
        .dump();
}

// The first word of the level with this number (1-based) of the shipped content.
std::string FirstWordOfLevel(int number) {
    const fs::path root(LEXIWEAVE_RESOURCES_DIR);
    const json content = json::parse(ReadFile(root / "content.json"));
    int n = 0;
    for (const auto& pack : content.at("packs")) {
        for (const auto& category : pack.at("categoryInfos")) {
            for (const auto& file : category.at("levelFiles")) {
                if (++n == number) {
                    return json::parse(ReadFile(root / file.get<std::string>())).at("words").at(0).at("word");
                }
            }
        }
    }
    return "";
}

void Fifo(const fs::path& p) {
    fs::create_directories(p.parent_path());
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << p;
}
void Text(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
// A file of `size` bytes that takes no room on the disk.
void Sparse(const fs::path& p, std::uintmax_t size) {
    std::ofstream{p};
    fs::resize_file(p, size);
}

struct DamageCase {
    const char* name;
    // Damages the data folder of the player above (its parent is the test's own folder).
    std::function<void(const fs::path& data)> damage;
    // What the save holds after the game has been played on: the last completed level and the
    // coins the player kept.
    int keptLevel = 3;
    int keptCoins = 777;
    // What the player is told on screen; none: nothing.
    const char* notice = nullptr;
    // Where the damage must be kept for the player or a bug report (beside save.json).
    std::vector<const char*> setAside = {};
    // Whether the run plays on. A run that cannot read its settings shows the claw machine of a
    // first launch over the home screen, so it only starts and quits; its save must stay as it was.
    bool plays = true;
    // What else must hold afterwards, for the kinds that damage something besides the save.
    std::function<void(const fs::path& data)> check = {};
    // Whether the run can write its folder; if not, the save and its backup stay as they were.
    bool saves = true;
    // A shell command the run goes through, for damage that is a state of the system rather than
    // of a file (a folder mounted read-only): it runs the game with "$@", the folder in $DATA.
    const char* runUnder = nullptr;
};

std::ostream& operator<<(std::ostream& out, const DamageCase& c) { return out << c.name; }

// The save damaged, the backup whole: the player is back at the backup's level 2 with its 555
// coins, is told so, and the damaged save is kept for a bug report.
DamageCase Restored(const char* name, std::function<void(const fs::path& data)> damage) {
    return {name, std::move(damage), 2, 555, kRestored, {"save.json.corrupt"}};
}

// The data folder bind-mounted read-only over itself, in a mount namespace of the run's own.
constexpr const char* kReadOnly =
    "unshare -rm sh -c 'mount --bind \"$DATA\" \"$DATA\" && mount -o remount,bind,ro \"$DATA\" && exec \"$@\"' sh";

const DamageCase kCases[] = {
    Restored("torn save", [](const fs::path& d) { Text(d / "save.json", R"({"game_controller":{"coins":7)"); }),
    {"torn save and torn backup",
     [](const fs::path& d) {
         Text(d / "save.json", "{\"game");
         Text(d / "save.json.bak", "\x01\x02");
     },
     0,
     500,
     kSetAside,
     {"save.json.corrupt", "save.json.bak.corrupt"}},
    Restored("save with a number past a double",
             [](const fs::path& d) {
                 Text(d / "save.json", R"({"game_controller":{"version":2,"levels":[],"coins":1e400,"game_points":30,)"
                                       R"("num_levels_till_ad_shown":0,"last_completed_level_number":3}})");
             }),
    Restored("FIFO at the save",
             [](const fs::path& d) {
                 fs::remove(d / "save.json");
                 Fifo(d / "save.json");
             }),
    Restored("save past its size cap (sparse)", [](const fs::path& d) { Sparse(d / "save.json", 2ull << 30); }),
    Restored("save that is a link out of the folder",
             [](const fs::path& d) {
                 Text(d.parent_path() / "elsewhere.json", GameSave(40, 9999));
                 fs::remove(d / "save.json");
                 fs::create_symlink(d.parent_path() / "elsewhere.json", d / "save.json");
             }),
    Restored("save that is a link to a device",
             [](const fs::path& d) {
                 fs::remove(d / "save.json");
                 fs::create_symlink("/dev/zero", d / "save.json");
             }),
    Restored("a second damaged save beside the first",
             [](const fs::path& d) {
                 Text(d / "save.json.corrupt", "an older damage");
                 Text(d / "save.json", "[]");
             }),
    {"ads settings with a number past a double",
     [](const fs::path& d) { Text(d / "ads.json", R"({"seed": 1e400})"); },
     3,
     777,
     nullptr,
     {"ads.json.corrupt"}},
    {"ads settings with a rate past a double",
     [](const fs::path& d) { Text(d / "ads.json", R"({"interstitial": {"fillRate": 1e999}})"); },
     3,
     777,
     nullptr,
     {"ads.json.corrupt"}},
    {"torn ads settings",
     [](const fs::path& d) { Text(d / "ads.json", R"({"seed": )"); },
     3,
     777,
     nullptr,
     {"ads.json.corrupt"}},
    {"FIFO at the ads settings",
     [](const fs::path& d) { Fifo(d / "ads.json"); },
     3,
     777,
     nullptr,
     {"ads.json.corrupt"}},
    {"torn services settings",
     [](const fs::path& d) { Text(d / "services.json", "{\"remote_config\": "); },
     3,
     777,
     nullptr,
     {"services.json.corrupt"}},
    {"FIFO at the services settings",
     [](const fs::path& d) { Fifo(d / "services.json"); },
     3,
     777,
     nullptr,
     {"services.json.corrupt"}},
    {"services settings out of range",
     [](const fs::path& d) {
         Text(d / "services.json", R"({"remote_config": {"max_bytes": -1, "timeout_ms": 0, "delay_ms": 1e300}})");
     },
     3,
     777,
     nullptr,
     {}},
    {"FIFO at the remote configuration",
     [](const fs::path& d) { Fifo(d / "remote_config.json"); },
     3,
     777,
     nullptr,
     {}},
    {"FIFO at the device id", [](const fs::path& d) { Fifo(d / "device_id"); }, 3, 777, nullptr, {}},
    {"FIFO at the messaging token", [](const fs::path& d) { Fifo(d / "messaging_token"); }, 3, 777, nullptr, {}},
    {"FIFO at the log", [](const fs::path& d) { Fifo(d / "lexiweave.log"); }, 3, 777, nullptr, {}},
    {"FIFO at the analytics", [](const fs::path& d) { Fifo(d / "analytics.jsonl"); }, 3, 777, nullptr, {}},
    {"FIFO among the waiting messages",
     [](const fs::path& d) { Fifo(d / "inbox" / "message.json"); },
     3,
     777,
     nullptr,
     {}},
    {"settings store whose log cannot be opened",
     [](const fs::path& d) { fs::create_directories(d / "prefs.db-wal" / "held"); },
     3,
     777,
     kSettingsNotKept,
     {},
     true,
     [](const fs::path& d) {
         // Not damage: the stored settings are all still there once the log can be opened.
         EXPECT_FALSE(fs::exists(d / "prefs.db.corrupt"));
         fs::remove_all(d / "prefs.db-wal");
         engine::Preferences::Open((d / "prefs.db").string());
         EXPECT_EQ(engine::Preferences::GetInt("ClawMachine"), 1);
         engine::Preferences::Close();
     }},
    Restored(
        "game record that is a text beside another record",
        [](const fs::path& d) { Text(d / "save.json", R"({"game_controller":"lots","sound_manager":{"music":1}})"); }),
    Restored("game record beside other records only",
             [](const fs::path& d) { Text(d / "save.json", R"({"sound_manager":{"music":1}})"); }),
    Restored("coins of the wrong type",
             [](const fs::path& d) {
                 Text(d / "save.json", R"({"game_controller":{"version":2,"levels":[],"coins":"lots",)"
                                       R"("last_completed_level_number":"1e400"}})");
             }),
    {"every other record of the wrong shape",
     [](const fs::path& d) {
         json save = json::parse(GameSave(3, 777));
         save["sound_manager"] = "on";
         save["mobile_ads_manager"] = json{{"ads_removed", json::object()}};
         save["daily_gift_manager_new"] = json{{"timestamp", json::array({20231101})}};
         save["bonus_words"] = json{{"version", 1}, {"words", "apt"}};
         Text(d / "save.json", save.dump());
     }},
    // States of the folder rather than of a file: each run goes through a mount namespace of its
    // own (unshare -rm needs no privileges where user namespaces are allowed; skipped elsewhere).
    {"data folder mounted read-only", [](const fs::path&) {}, 3, 777, kCannotSave, {}, true, nullptr, false, kReadOnly},
    {"data folder mounted read-only after a run left its lock",
     [](const fs::path& d) { Text(d / "lexiweave.lock", ""); },
     3,
     777,
     kCannotSave,
     {},
     true,
     nullptr,
     false,
     kReadOnly},
    // The folder's files copied onto a small file system, filled to the last block: the settings
    // store cannot make its log's index, and no save has room.
    {"full disk",
     [](const fs::path&) {},
     3,
     777,
     kSettingsNotKept,
     {},
     true,
     nullptr,
     false,
     "unshare -rm sh -c 'cp -a \"$DATA\" \"$DATA.full\" && mount -t tmpfs -o size=1m tmpfs \"$DATA\" && "
     "cp -a \"$DATA.full\"/. \"$DATA\"/ && rm -rf \"$DATA.full\" && "
     "{ dd if=/dev/zero of=\"$DATA/fill\" bs=1k 2>/dev/null; true; } && exec \"$@\"' sh"},
    {"folder in the lock's place", [](const fs::path& d) { fs::create_directories(d / "lexiweave.lock"); }, 3, 777},
};

class DamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        static int counter = 0;
        dir_ =
            fs::temp_directory_path() / ("lexi_damage_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::remove_all(dir_);
        data_ = dir_ / "data";
        testkit::MarkClawPlayed(data_);
        Text(data_ / "save.json", GameSave(3, 777));
        Text(data_ / "save.json.bak", GameSave(2, 555));
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_, data_;
};

TEST_P(DamageTest, TheGameStartsKeepsWhatItMustAndTellsThePlayer) {
    const DamageCase& c = GetParam();
    if (c.runUnder && Shell("unshare -rm sh -c 'mount -t tmpfs tmpfs \"$0\"' " + Quote(dir_.string())).code != 0) {
        GTEST_SKIP() << "no mount namespace can be made here (user namespaces not allowed)";
    }
    c.damage(data_);
    if (HasFatalFailure()) return;
    const fs::path outside = dir_ / "elsewhere.json";
    const std::string outsideBefore = fs::exists(outside) ? ReadFile(outside) : "";

    // The next level's play button, its first word (a save), and a moment for the save to land.
    std::ofstream(dir_ / "script.txt") << (c.plays ? "wait 1\ntap PlayButton\nwait 0.5\nspell " +
                                                         FirstWordOfLevel(c.keptLevel + 1) + "\nwait 1\nquit\n"
                                                   : std::string("wait 1\nquit\n"));
    // A run that hangs (a FIFO opened for ever) is ended by the time-out and fails below.
    // (Read only where the damage leaves them readable: a FIFO would hold the test itself.)
    const std::string before = c.saves ? "" : ReadFile(data_ / "save.json");
    const std::string backupBefore = c.saves ? "" : ReadFile(data_ / "save.json.bak");
    const testkit::RunResult r =
        Shell("cd " + Quote(dir_.string()) + " && DATA=" + Quote(data_.string()) +
              " LEXIWEAVE_START_SCENE=Main_Grid timeout -s KILL 60 " +
              (c.runUnder ? std::string(c.runUnder) + " " : "") + Quote(LEXIWEAVE_BINARY) +
              " --headless --verbose --seed 7 --data-dir " + Quote(data_.string()) + " --script script.txt");
    ASSERT_EQ(r.code, 0) << r.output;
    if (!c.saves) {
        EXPECT_EQ(ReadFile(data_ / "save.json"), before);
        EXPECT_EQ(ReadFile(data_ / "save.json.bak"), backupBefore);
    } else if (c.plays) {
        const json game = json::parse(ReadFile(data_ / "save.json")).at("game_controller");
        EXPECT_EQ(game.at("last_completed_level_number"), c.keptLevel) << "the progress kept";
        EXPECT_GE(game.at("coins").get<int>(), c.keptCoins) << "the coins kept";
        EXPECT_LE(game.at("coins").get<int>(), c.keptCoins + 50) << "and no more than one word pays";
        // The save before this run's is the backup, never a damaged file (a new game has none yet).
        if (c.keptLevel > 0 || fs::exists(fs::symlink_status(data_ / "save.json.bak"))) {
            const json backup = json::parse(ReadFile(data_ / "save.json.bak"));
            EXPECT_EQ(backup.at("game_controller").at("last_completed_level_number"), c.keptLevel);
        }
    } else {
        EXPECT_EQ(ReadFile(data_ / "save.json"), GameSave(c.keptLevel, c.keptCoins));
    }
    if (c.check) c.check(data_);

    const std::string told = "[NoticeToast] Showing \"";
    if (c.notice) {
        EXPECT_NE(r.output.find(told + c.notice + "\""), std::string::npos) << r.output;
    } else {
        EXPECT_EQ(r.output.find(told), std::string::npos) << "nothing to tell\n" << r.output;
    }
    for (const char* name : c.setAside) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(data_ / name))) << name << " keeps the damage";
    }
    if (std::string(c.name).find("second damaged save") != std::string::npos) {
        int generations = 0;
        for (const auto& e : fs::directory_iterator(data_)) {
            generations += e.path().filename().string().rfind("save.json.corrupt.", 0) == 0;
        }
        EXPECT_EQ(generations, 1) << "the older damage is kept too";
    }
    EXPECT_EQ(fs::exists(outside) ? ReadFile(outside) : "", outsideBefore) << "nothing outside the folder is touched";
    EXPECT_EQ(r.output.find("task was cancelled"), std::string::npos) << r.output;
}

std::string CaseName(const ::testing::TestParamInfo<DamageCase>& info) {
    std::string name;
    bool upper = true;
    for (const char* p = info.param.name; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamageTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
