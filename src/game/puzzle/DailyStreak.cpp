#include "game/puzzle/DailyStreak.h"

#include <algorithm>
#include <climits>

namespace Lexiweave {

DailyStreak::DailyStreak(std::optional<CalendarDate> last, int runLength, int bestRun)
    : lastDay(last), count(last ? std::max(1, runLength) : 0),
      best(std::max(bestRun, last ? std::max(1, runLength) : 0)) {}

bool DailyStreak::CountSolve(CalendarDate today) {
    if (lastDay && *lastDay > today.Plus(1)) {
        // Counted under a clock set far ahead: today stands in for that day.
        lastDay = today;
        return false;
    }
    if (lastDay && *lastDay >= today) return false;
    if (lastDay && *lastDay == today.Plus(-1)) {
        if (count < INT_MAX) ++count;
    } else {
        count = 1;
    }
    lastDay = today;
    best = std::max(best, count);
    return true;
}

bool DailyStreak::Alive(CalendarDate today) const {
    // A last day ahead of today is a clock set back, however far: nothing is lost by it.
    return lastDay && *lastDay >= today.Plus(-1);
}

int DailyStreak::Current(CalendarDate today) const { return Alive(today) ? count : 0; }

}  // namespace Lexiweave
