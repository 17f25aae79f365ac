// The levels the game makes as it runs: the daily puzzle of a date and the levels past the last
// shipped one follow from the date or the number alone, a run of them turns no wheel twice, the
// weekend asks a little more, and every one is a level the game plays.
#include <gtest/gtest.h>

#include <set>

#include "game/content/LevelData.h"
#include "game/content/PuzzleFactory.h"
#include "kit/ShippedRankedWords.h"

using namespace Lexiweave;

namespace {

const PuzzleFactory& Factory() {
    static const PuzzleFactory factory(testkit::ReadShippedRankedWords());
    return factory;
}

CalendarDate Date(const char* iso) { return *CalendarDate::ParseIso(iso); }

std::string Daily(CalendarDate date) {
    std::string error;
    auto text = Factory().Daily(date, error);
    EXPECT_TRUE(text) << date.Iso() << ": " << error;
    return text.value_or("");
}

std::string Endless(int level) {
    std::string error;
    auto text = Factory().Endless(level, 970, error);
    EXPECT_TRUE(text) << level << ": " << error;
    return text.value_or("");
}

// The wheel of a level file, sorted: what a player recognises as "this wheel again".
std::string WheelOf(const std::string& text) {
    LevelData level(text);
    std::string letters = level.Letters();
    std::sort(letters.begin(), letters.end());
    return letters;
}

TEST(PuzzleFactory, TheSameDateOrNumberGivesTheSamePuzzleFromAnyFactory) {
    // A factory of its own, from its own reading of the list: nothing is shared but the file.
    const PuzzleFactory other(testkit::ReadShippedRankedWords());
    std::string error;
    for (const char* iso : {"2023-01-01", "2023-11-14", "2024-02-29", "2031-07-19"}) {
        EXPECT_EQ(Daily(Date(iso)), other.Daily(Date(iso), error).value_or("")) << iso;
    }
    for (int level : {971, 1234, 99'999, 100'000}) {
        EXPECT_EQ(Endless(level), other.Endless(level, 970, error).value_or("")) << level;
    }
    EXPECT_NE(Daily(Date("2023-11-14")), Daily(Date("2023-11-15")));
    EXPECT_NE(Endless(1234), Endless(1235));

    // Everyone's puzzle of the day: a change here gives every player another puzzle (and drops
    // their progress in it), which only new word lists may do.
    EXPECT_EQ(LevelData(Daily(Date("2023-11-14"))).Id(), "daily-20231114-aefnsu-3afad8");
    EXPECT_EQ(LevelData(Endless(1234)).Id(), "endless-1234-eemprsu-611006");
}

TEST(PuzzleFactory, TheWeekendAsksALittleMoreAndEveryPuzzleIsPlayable) {
    int weekdayWords = 0, weekendWords = 0, weekdays = 0, weekends = 0;
    const CalendarDate monday = Date("2024-03-04");
    for (int i = 0; i < 28; ++i) {
        const CalendarDate date = monday.Plus(i);
        LevelData level(Daily(date));
        ASSERT_TRUE(level.IsPlayable()) << date.Iso() << ": " << level.Problem();
        EXPECT_EQ(level.LevelType(), LevelData::Type::Grid) << date.Iso();
        EXPECT_EQ(level.Id().rfind("daily-" + date.Iso().substr(0, 4), 0), 0u) << level.Id();
        const int words = static_cast<int>(level.Words().size());
        if (date.IsWeekend()) {
            EXPECT_EQ(level.Letters().size(), 7u) << date.Iso();
            weekendWords += words;
            ++weekends;
        } else {
            EXPECT_EQ(level.Letters().size(), 6u) << date.Iso();
            weekdayWords += words;
            ++weekdays;
        }
    }
    EXPECT_GT(weekendWords * weekdays, weekdayWords * weekends) << "the weekend asks more words on average";

    // Past the last shipped level the curve stays at its hardest: seven letters, one level in
    // ten a word list.
    int lists = 0;
    for (int n = 971; n < 1071; ++n) {
        LevelData level(Endless(n));
        ASSERT_TRUE(level.IsPlayable()) << n << ": " << level.Problem();
        EXPECT_EQ(level.Letters().size(), 7u) << n;
        EXPECT_EQ(level.Id().rfind("endless-" + std::to_string(n) + "-", 0), 0u) << level.Id();
        lists += level.LevelType() == LevelData::Type::List;
    }
    EXPECT_EQ(lists, 10);
}

TEST(PuzzleFactory, ARunOfPuzzlesTurnsNoWheelTwice) {
    std::set<std::string> wheels;
    const CalendarDate first = Date("2024-01-01");
    for (int i = 0; i < 366; ++i) {
        EXPECT_TRUE(wheels.insert(WheelOf(Daily(first.Plus(i)))).second) << first.Plus(i).Iso();
    }
    wheels.clear();
    for (int n = 50'000; n < 50'500; ++n) EXPECT_TRUE(wheels.insert(WheelOf(Endless(n))).second) << n;
}

TEST(PuzzleFactory, ACycleVisitsEveryElementOnceARoundInAnOrderOfItsOwn) {
    for (std::int64_t count : {1, 2, 7, 100}) {
        std::vector<std::int64_t> firstRound;
        for (int round = 0; round < 3; ++round) {
            std::set<std::int64_t> seen;
            for (std::int64_t i = 0; i < count; ++i) {
                const std::int64_t at = PuzzleFactory::Cycle(42, round * count + i, count);
                ASSERT_GE(at, 0);
                ASSERT_LT(at, count);
                seen.insert(at);
                if (round == 0) firstRound.push_back(at);
            }
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), count) << count << " round " << round;
        }
        if (count == 100) {
            std::vector<std::int64_t> second;
            for (std::int64_t i = 0; i < count; ++i) second.push_back(PuzzleFactory::Cycle(42, count + i, count));
            EXPECT_NE(firstRound, second) << "each round is shuffled anew";
        }
    }
}

}  // namespace
