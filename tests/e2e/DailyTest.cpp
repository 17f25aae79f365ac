// The daily puzzle and the levels past the shipped ones through the binary: the home screen's
// Daily button, the day's card, the calendar and the solved day's popup; --daily with its refusal
// of a day after today; the same puzzle on every run; levels up to 100,000 and the World Tour
// pack in the pack list. Headless runs keep a fixed calendar: "now" is Tuesday 14 November 2023.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Golden.h"
#include "game/content/LevelData.h"
#include "game/content/PuzzleFactory.h"
#include "kit/ProcessKit.h"
#include "kit/ShippedRankedWords.h"

namespace fs = std::filesystem;

namespace {

using e2ekit::MatchesGolden;
using testkit::Quote;
using testkit::ReadFile;
using testkit::RunResult;
using testkit::Shell;

const Lexiweave::PuzzleFactory& Factory() {
    static const Lexiweave::PuzzleFactory factory(testkit::ShippedRankedWords());
    return factory;
}

// The words of a puzzle the game makes, as the game makes it.
std::vector<std::string> WordsOf(const std::optional<std::string>& text) {
    const Lexiweave::LevelData level(text.value_or("{}"));
    std::vector<std::string> words;
    for (const auto& w : level.Words()) words.push_back(w.Word());
    return words;
}
std::vector<std::string> DailyWords(const char* iso) {
    std::string error;
    return WordsOf(Factory().Daily(*Lexiweave::CalendarDate::ParseIso(iso), error));
}
std::vector<std::string> LevelWords(int level) {
    std::string error;
    return WordsOf(Factory().Endless(level, 970, error));
}

class DailyTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lexi_daily_e2e_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        testkit::MarkClawPlayed(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    RunResult Run(const std::string& args) {
        return Shell("cd " + Quote(dir_.string()) + " && env LEXIWEAVE_START_SCENE=Main_Grid " +
                     Quote(LEXIWEAVE_BINARY) + " --headless --seed 7 --window 1080x1920 --data-dir " +
                     Quote((dir_ / "data").string()) + " " + args);
    }
    std::string Script(const std::string& text) {
        const fs::path p = dir_ / "script.txt";
        std::ofstream(p) << text;
        return "--script " + Quote(p.string());
    }
    std::string Shot(const std::string& name) { return "screenshot " + (dir_ / (name + ".png")).string() + "\n"; }
    nlohmann::json Save() { return nlohmann::json::parse(ReadFile(dir_ / "data" / "save.json")); }

    fs::path dir_;
};

}  // namespace

TEST_F(DailyTest, TodaysPuzzleIsPlayedFromTheHomeScreenAndCountsTheStreak) {
    const std::vector<std::string> words = DailyWords("2023-11-14");
    ASSERT_GE(words.size(), 4u);
    std::string script = "wait 1\ntap DailyButton\nwait 1\nexpect-screen daily\ntap DailyPlayButton\nwait 2.5\n"
                         "expect-screen game\nspell " +
                         words[0] + "\nspell " + words[1] + "\nwait 1.5\n" + Shot("daily_midplay");
    for (std::size_t i = 2; i < words.size(); ++i) script += "spell " + words[i] + "\n";
    // The popup opens half a second after the last word; its coins fly from 0.75 s after that.
    script += "wait 3\n" + Shot("daily_complete") + "tap DailyCompletePopup/CalendarButton\nwait 1\n" +
              "expect-screen calendar\n" + Shot("daily_calendar") + "back\nwait 1\nexpect-screen daily\n" +
              "back\nwait 1\nexpect-screen main\nquit\n";
    const RunResult r = Run(Script(script));
    ASSERT_EQ(r.code, 0) << r.output;
    for (const char* name : {"daily_midplay", "daily_complete", "daily_calendar"}) {
        EXPECT_TRUE(MatchesGolden(dir_ / (std::string(name) + ".png"), name)) << name;
    }
    const nlohmann::json save = Save();
    const nlohmann::json& daily = save.at("daily_puzzles");
    EXPECT_EQ(daily.at("solved"), nlohmann::json::parse(R"([["2023-11-14",1]])"));
    EXPECT_EQ(daily.at("streak"), nlohmann::json::parse(R"({"day":"2023-11-14","count":1,"best":1})"));
    EXPECT_TRUE(daily.at("days").empty());
    EXPECT_EQ(save.at("game_controller").at("last_completed_level_number"), 0) << "a day's puzzle is no level";
    EXPECT_EQ(save.at("game_controller").at("coins").get<int>(), 500 + 25);
}

TEST_F(DailyTest, TheDailyOptionOpensADayGivesTheSamePuzzleEveryRunAndRefusesTomorrow) {
    const RunResult tomorrow = Run("--daily 2023-11-15 --frames 2");
    EXPECT_EQ(tomorrow.code, 1);
    EXPECT_NE(tomorrow.output.find("--daily: 2023-11-15 is after today (2023-11-14, UTC)"), std::string::npos)
        << tomorrow.output;
    const RunResult bad = Run("--daily 2023-02-30 --frames 2");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("--daily: '2023-02-30' is not a day like 2024-03-15"), std::string::npos) << bad.output;

    // A Saturday of the archive: its card and then its puzzle open over the home screen.
    const std::string word = DailyWords("2023-03-04").at(0);
    std::string ids[2];
    for (std::string& id : ids) {
        const RunResult r =
            Run("--daily 2023-03-04 " + Script("wait 1\nexpect-screen game\nspell " + word +
                                               "\nwait 0.5\nback\nwait 1\nexpect-screen daily\nquit\n"));
        ASSERT_EQ(r.code, 0) << r.output;
        const nlohmann::json save = Save();
        const nlohmann::json& days = save.at("daily_puzzles").at("days");
        ASSERT_EQ(days.size(), 1u) << save.dump();
        EXPECT_EQ(days[0].at("date"), "2023-03-04");
        id = days[0].at("id");
        fs::remove(dir_ / "data" / "save.json");
        fs::remove(dir_ / "data" / "save.json.bak");
    }
    EXPECT_EQ(ids[0], ids[1]) << "the same day gives the same puzzle on every run";
    EXPECT_EQ(ids[0].rfind("daily-20230304-", 0), 0u) << ids[0];
}

TEST_F(DailyTest, LevelsGoOnPastTheShippedOnesInTheWorldTourPack) {
    // Level 100,000 played through: the progression follows it.
    std::string script = "wait 1\nexpect-screen game\n";
    for (const std::string& w : LevelWords(100'000)) script += "spell " + w + "\n";
    script += "wait 1\nquit\n";
    const RunResult far = Run("--level 100000 " + Script(script));
    ASSERT_EQ(far.code, 0) << far.output;
    EXPECT_EQ(Save().at("game_controller").at("last_completed_level_number"), 100'000);
    EXPECT_NE(ReadFile(dir_ / "data" / "lexiweave.log").find("[GameController] Level 100000 complete"),
              std::string::npos);

    // A player just past the shipped levels finds the tour's blocks at the end of the pack list.
    nlohmann::json save = Save();
    save["game_controller"]["last_completed_level_number"] = 1000;
    std::ofstream(dir_ / "data" / "save.json") << save.dump();
    std::string scroll;
    for (int i = 0; i < 16; ++i) scroll += "drag 540 1700 540 100 540 100\nwait 0.2\n";
    const RunResult list = Run(Script("wait 1\nexpect-screen main\ntap LevelsButton\nwait 1\n" + scroll + "wait 1\n" +
                                      Shot("menu_pack_list_world_tour") + "quit\n"));
    ASSERT_EQ(list.code, 0) << list.output;
    EXPECT_TRUE(MatchesGolden(dir_ / "menu_pack_list_world_tour.png", "menu_pack_list_world_tour"));
}
