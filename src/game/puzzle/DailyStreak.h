#pragma once
// The streak of daily puzzles: the days in a row whose puzzle was solved on its own day, by the
// clock, and the best such run. The clock is the player's and may be set wrong; as for the daily
// gift, a day either way does no harm:
// - a solve on a day before the streak's last day (a clock set back) makes no new day, so solving
//   "yesterday" again cannot lengthen the run;
// - a streak whose last day is yesterday or later (today, or ahead of today: a clock set back
//   after the solve) is alive; an older one has ended, though nothing is lost until the next
//   solve starts a new run, so a clock set a day ahead and put right again finds the streak as it
//   was;
// - a last day further ahead (a solve under a clock set far ahead) would hold every new day back
//   until that day came: the next solve takes today as the streak's last day instead, keeping the
//   count.

#include <cstdint>
#include <optional>

#include "game/content/CalendarDate.h"

namespace Lexiweave {

class DailyStreak {
public:
    DailyStreak() = default;
    // As stored: the last day counted (none for no streak yet), the run ending there, the best.
    DailyStreak(std::optional<CalendarDate> lastDay, int count, int best);

    // Today's puzzle was solved (today by the clock). True when the day was counted.
    bool CountSolve(CalendarDate today);
    // The run as of today: its count while it is alive, else 0.
    int Current(CalendarDate today) const;
    int Best() const { return best; }
    bool Alive(CalendarDate today) const;

    std::optional<CalendarDate> LastDay() const { return lastDay; }
    int Count() const { return count; }

private:
    std::optional<CalendarDate> lastDay;
    int count = 0;
    int best = 0;
};

}  // namespace Lexiweave
