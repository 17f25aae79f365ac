// The streak of daily puzzles solved on their own day, with a clock that may be set wrong by a day
// either way: the run neither breaks nor grows by it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzle/DailyStreak.h"

using namespace Lexiweave;

namespace {

const CalendarDate kDay = *CalendarDate::FromYmd(2024, 5, 10);

// One step: the clock shows kDay + offset; the player solves today's puzzle or only looks.
struct Step {
    int offset;
    bool solve;
    int current;  // the streak shown after the step
    int best;
};

struct Story {
    const char* name;
    std::vector<Step> steps;
};

TEST(DailyStreak, RunsOfDaysAndClocksSetWrongByADay) {
    const Story stories[] = {
        {"days in a row, then a day missed",
         {{0, true, 1, 1}, {1, true, 2, 2}, {2, true, 3, 3}, {3, false, 3, 3}, {4, false, 0, 3}, {4, true, 1, 3}}},
        {"the same day solved twice counts once", {{0, true, 1, 1}, {0, true, 1, 1}, {1, true, 2, 2}}},
        {"a clock set back a day after the solve: alive, and yesterday solved again adds nothing",
         {{0, true, 1, 1}, {1, true, 2, 2}, {0, false, 2, 2}, {0, true, 2, 2}, {2, true, 3, 3}}},
        {"a clock set back a day before the day's solve: the day before is no new day",
         {{0, true, 1, 1}, {-1, true, 1, 1}, {1, true, 2, 2}}},
        {"a clock set a day ahead after the solve: alive; back to the right day, nothing counts twice",
         {{0, true, 1, 1},
          {1, false, 1, 1},
          {1, true, 2, 2},
          {0, false, 2, 2},
          {0, true, 2, 2},
          {1, true, 2, 2},
          {2, true, 3, 3}}},
        {"a clock set a day ahead before the day's solve, then put right: nothing was lost",
         {{0, true, 1, 1}, {2, false, 0, 1}, {1, false, 1, 1}, {1, true, 2, 2}}},
        {"a clock set far back after the solve: alive, and the run goes on once it is right",
         {{0, true, 1, 1}, {-30, false, 1, 1}, {1, true, 2, 2}}},
        {"a solve under a clock set far back takes that day as the last one: no day is counted",
         {{0, true, 1, 1}, {1, true, 2, 2}, {-5, true, 2, 2}, {-4, true, 3, 3}}},
    };
    for (const Story& story : stories) {
        DailyStreak streak;
        int n = 0;
        for (const Step& step : story.steps) {
            const CalendarDate today = kDay.Plus(step.offset);
            if (step.solve) streak.CountSolve(today);
            EXPECT_EQ(streak.Current(today), step.current) << story.name << ", step " << n;
            EXPECT_EQ(streak.Best(), step.best) << story.name << ", step " << n;
            ++n;
        }
    }
}

TEST(DailyStreak, ComesBackAsStored) {
    DailyStreak streak;
    for (int i = 0; i < 4; ++i) streak.CountSolve(kDay.Plus(i));
    streak.CountSolve(kDay.Plus(6));
    const DailyStreak back(streak.LastDay(), streak.Count(), streak.Best());
    EXPECT_EQ(back.Current(kDay.Plus(7)), 1);
    EXPECT_EQ(back.Best(), 4);
    EXPECT_EQ(back.LastDay(), kDay.Plus(6));
    // A stored run longer than the best (a record written by hand) raises the best to it.
    EXPECT_EQ(DailyStreak(kDay, 9, 2).Best(), 9);
    EXPECT_EQ(DailyStreak(std::nullopt, 5, 0).Current(kDay), 0);
}

}  // namespace
