// The daily puzzle: the day's puzzle made from the date, played on the game screen like a level
// with its progress in a record of its own (after the records a save always had), the solved days
// and the streak, the refused days, and a save from before the daily puzzles loading unchanged.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/File.h"
#include "engine/ui/Attention.h"
#include "framework/ui/ScreenManager.h"
#include "game/content/PuzzleFactory.h"
#include "game/puzzle/DailyPuzzles.h"
#include "kit/GameWorld.h"
#include "kit/ShippedRankedWords.h"

using namespace lexitest;

namespace {

std::string L(const std::string& id) { return ListLevel(id, "TEA", {"TEA", "EAT"}); }

CalendarDate Date(const char* iso) { return *CalendarDate::ParseIso(iso); }

// The world's clock starts on Tuesday 14 November 2023, 22:13 UTC.
const CalendarDate kToday = Date("2023-11-14");

struct DailyPuzzlesTest : ::testing::Test {
    GameWorld w;
    DailyPuzzles* daily = nullptr;

    void SetUp() override {
        w.packs = {Pack("One", {Category("Alpha", {L("a1"), L("a2")}), Category("Beta", {L("b1")})})};
        w.packs[0].categoryInfos[0].background = "backgrounds/japan_kyoto";
        w.packs[0].categoryInfos[1].background = "backgrounds/paris_louvre";
        w.configure = [](GameController& gc) {
            gc.targetsFile = TextAsset("targets.txt", testkit::ShippedRankedText());
        };
        Start();
    }
    void Start() {
        w.Start();
        engine::SceneObject* obj = w.eng->ActiveScene().CreateObject("DailyPuzzles");
        obj->SetActive(false);
        daily = obj->AddComponent<DailyPuzzles>();
        daily->game = w.gc;
        daily->look.packName = "Daily Puzzle";
        obj->SetActive(true);
        // The screens show the home screen, and the record is read, on the first frame.
        w.eng->StepFixed(0.0);
        w.screens->Show("game");
    }
    void WaitForPuzzles() { ASSERT_TRUE(w.WaitForPuzzles()) << "the puzzle never came"; }
    const LevelData& Current() { return w.CurrentLevel(); }
    void Open(CalendarDate day) {
        ASSERT_TRUE(daily->Play(day));
        WaitForPuzzles();
        ASSERT_TRUE(daily->Owns(Current())) << "the day's puzzle is on the game screen";
    }
    void SolveCurrent() { w.SolveCurrentLevel(); }
    void SetDay(CalendarDate day) { w.clock.SetWallMs(day.Days() * 86'400'000 + 12 * 3'600'000); }
    nlohmann::json Saved() { return nlohmann::json::parse(w.SaveText()); }
};

TEST_F(DailyPuzzlesTest, TodaysPuzzleIsMadeFromTheDateAndPlayedWithItsProgressInItsOwnRecord) {
    EXPECT_EQ(DailyPuzzles::Today(), kToday);
    ASSERT_TRUE(daily->Available());
    Open(kToday);
    std::string error;
    const PuzzleFactory factory(testkit::ReadShippedRankedWords());
    EXPECT_EQ(Current().Id(), LevelData(factory.Daily(kToday, error).value_or("")).Id());
    const ActiveLevel& level = *w.gc->CurrentActiveLevel();
    EXPECT_EQ(level.packInfo->packName, "Daily Puzzle");
    EXPECT_TRUE(level.categoryInfo->displayName == "Tuesday in Alpha" ||
                level.categoryInfo->displayName == "Tuesday in Beta")
        << level.categoryInfo->displayName;
    EXPECT_EQ(w.gc->LevelCaption(level), "14 November 2023");

    const std::string word = Current().Words().front().Word();
    w.Spell(word);
    const nlohmann::json save = Saved();
    EXPECT_TRUE(save.at("game").at("levels").empty()) << "the game's own record holds no daily progress";
    const nlohmann::json& days = save.at(DailyPuzzles::kSaveId).at("days");
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].at("date"), "2023-11-14");
    EXPECT_EQ(days[0].at("id"), Current().Id());
    EXPECT_EQ(days[0].at("data").at("found_words"), nlohmann::json::array({word}));
    // The new record comes after every record a save always had.
    std::vector<std::string> order;
    const nlohmann::ordered_json inFileOrder = nlohmann::ordered_json::parse(w.SaveText());
    for (const auto& [key, value] : inFileOrder.items()) order.push_back(key);
    EXPECT_EQ(order.back(), DailyPuzzles::kSaveId);
    EXPECT_EQ(daily->StateOf(kToday), DailyPuzzles::DayState::Started);

    // A new run finds the day's progress where the player left it.
    Start();
    Open(kToday);
    EXPECT_TRUE(w.Record().IsFound(word));
}

TEST_F(DailyPuzzlesTest, SolvingTheDayPaysOnceCountsTheStreakAndLeavesTheLevelsAlone) {
    Open(kToday);
    const int coins = w.gc->Coins();
    SolveCurrent();
    EXPECT_TRUE(daily->IsSolved(kToday));
    EXPECT_EQ(daily->StateOf(kToday), DailyPuzzles::DayState::SolvedOnTheDay);
    EXPECT_EQ(w.gc->Coins(), coins + daily->prize);
    EXPECT_EQ(daily->CurrentStreak(), 1);
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 0) << "a day's puzzle is no level of the game";
    EXPECT_TRUE(w.log->Sink().Contains("[DailyPuzzles] The daily puzzle of 2023-11-14 is solved"));
    EXPECT_FALSE(w.log->Sink().ContainsSubstring("[GameController] Level 0 complete"));
    EXPECT_TRUE(Saved().at(DailyPuzzles::kSaveId).at("days").empty()) << "a solved day keeps no progress";

    // Played again it pays nothing.
    Open(kToday);
    SolveCurrent();
    EXPECT_EQ(w.gc->Coins(), coins + daily->prize);

    // The next day solved too: two in a row, kept across runs.
    SetDay(kToday.Plus(1));
    Open(kToday.Plus(1));
    SolveCurrent();
    EXPECT_EQ(daily->CurrentStreak(), 2);
    Start();
    EXPECT_EQ(daily->CurrentStreak(), 2);
    EXPECT_EQ(daily->BestStreak(), 2);
    EXPECT_EQ(daily->StateOf(kToday), DailyPuzzles::DayState::SolvedOnTheDay);

    // The clock set back a day: the streak holds and the day before counts nothing new.
    SetDay(kToday);
    EXPECT_EQ(daily->CurrentStreak(), 2);
    SetDay(kToday.Plus(3));
    EXPECT_EQ(daily->CurrentStreak(), 0) << "a day was missed";
    EXPECT_EQ(daily->BestStreak(), 2);
}

TEST_F(DailyPuzzlesTest, TheArchiveOpensEveryPastDayAndNoFutureOne) {
    // An archive day solved later: solved, but no part of a streak.
    Open(Date("2023-03-05"));
    SolveCurrent();
    EXPECT_EQ(daily->StateOf(Date("2023-03-05")), DailyPuzzles::DayState::Solved);
    EXPECT_EQ(daily->CurrentStreak(), 0);
    EXPECT_EQ(daily->StateOf(Date("2023-03-06")), DailyPuzzles::DayState::Open);

    const std::string current = Current().Id();
    EXPECT_FALSE(daily->Play(kToday.Plus(1)));
    EXPECT_TRUE(w.log->Sink().ContainsSubstring(
        "cannot be played: 2023-11-15 is after today (2023-11-14, UTC): a day's puzzle opens on that day"));
    EXPECT_FALSE(daily->Play(Date("2022-12-31")));
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("there is no daily puzzle before 2023-01-01"));
    EXPECT_EQ(Current().Id(), current);
    EXPECT_EQ(daily->StateOf(kToday.Plus(1)), DailyPuzzles::DayState::Closed);
}

TEST_F(DailyPuzzlesTest, ASaveFromBeforeTheDailyPuzzlesLoadsUnchanged) {
    w.Stop();
    const std::string before =
        R"({"game":{"version":2,"levels":[{"id":"a2","data":{"found_words":["TEA"],"hint_indices":[{"key":"EAT","value":[false,false,false]},{"key":"TEA","value":[false,false,false]}],"character_grid":[],"extra_words":0}}],"coins":321,"game_points":40,"num_levels_till_ad_shown":16,"last_completed_level_number":1}})";
    engine::File::WriteAllText(w.DataFile("save.json"), before);
    Start();
    EXPECT_EQ(w.gc->Coins(), 321);
    EXPECT_EQ(w.gc->LastCompletedLevelNumber(), 1);
    EXPECT_EQ(daily->SolvedCount(), 0);
    EXPECT_EQ(daily->CurrentStreak(), 0);
    // The next save writes the game's record as it was, with the daily record after it.
    w.gc->RequestSave();
    const nlohmann::json save = Saved();
    EXPECT_EQ(save.at("game"), nlohmann::json::parse(before).at("game"));
    EXPECT_EQ(save.at(DailyPuzzles::kSaveId).at("solved"), nlohmann::json::array());
}

TEST_F(DailyPuzzlesTest, ADamagedRecordCostsTheDailyPuzzlesOnlyAndADamagedDayThatDayOnly) {
    w.Stop();
    const std::string game =
        R"("game":{"version":2,"levels":[],"coins":321,"game_points":0,"num_levels_till_ad_shown":16,"last_completed_level_number":1})";
    engine::File::WriteAllText(w.DataFile("save.json"),
                               "{" + game + R"(,"daily_puzzles":{"version":1,"solved":"lots","streak":{},"days":[]}})");
    Start();
    EXPECT_EQ(daily->SolvedCount(), 0);
    EXPECT_EQ(w.gc->Coins(), 321) << "the game's record is read as it is";
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("[SaveManager] The record daily_puzzles does not fit"));

    // One day's progress that cannot be read: the other days and the streak come back.
    w.Stop();
    engine::File::WriteAllText(
        w.DataFile("save.json"),
        "{" + game +
            R"(,"daily_puzzles":{"version":1,"solved":[["2023-11-13",1],["not a day",1]],)"
            R"("streak":{"day":"2023-11-13","count":4,"best":6},"days":[{"date":"2023-11-10","id":"x","data":5}]}})");
    Start();
    EXPECT_EQ(daily->SolvedCount(), 1);
    EXPECT_EQ(daily->CurrentStreak(), 4) << "yesterday's run is alive today";
    EXPECT_EQ(daily->BestStreak(), 6);
    EXPECT_EQ(daily->StateOf(Date("2023-11-10")), DailyPuzzles::DayState::Open);
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("[DailyPuzzles] A solved day that is no date is left out"));
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("[DailyPuzzles] The saved progress of a daily puzzle cannot be read"));
}

}  // namespace

// A solved day is a line of the history of play, on the day it was solved and for the day it is the
// puzzle of, with the time and the hints spent on it; its tally is done with.
TEST_F(DailyPuzzlesTest, ASolvedDayLeavesItsLineInTheHistoryOfPlay) {
    SetDay(Date("2023-11-20"));
    Open(Date("2023-11-14"));
    w.gc->ShowHint();
    for (int i = 0; i < 40; ++i) {
        engine::Attention::Noticed();
        w.Step(0.5);
    }
    SolveCurrent();
    ASSERT_EQ(w.gc->History().Lines().size(), 1u);
    const PlayLine& line = w.gc->History().Lines()[0];
    EXPECT_EQ(line.kind, PlayLine::Kind::Daily);
    EXPECT_EQ(line.day, Date("2023-11-20").Days());
    EXPECT_EQ(line.date, Date("2023-11-14").Days());
    EXPECT_EQ(line.play.hints, 1);
    EXPECT_NEAR(line.play.seconds, 20, 1);
    EXPECT_EQ(line.play.words, static_cast<int>(Current().Words().size()));
    EXPECT_EQ(w.gc->History().Totals().dailies, 1);
    EXPECT_EQ(w.gc->History().Totals().levels, 0);
    EXPECT_EQ(w.gc->Play().Find(Current().Id()), nullptr);
}
