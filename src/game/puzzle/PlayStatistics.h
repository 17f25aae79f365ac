#pragma once
// What the statistics screen shows, worked out from the history of play: the totals, the levels
// solved on each of the last days, the seconds of each level by pack, the days of a calendar with
// how much was played and whether the day's daily puzzle was solved, and the letters of the words
// found. Pure functions of the history's lines, so a test can check every figure.

#include <string>
#include <vector>

#include "game/puzzle/PlayHistory.h"

namespace Lexiweave {

class PlayStatistics {
public:
    // Levels finished on each of the `days` days up to and including `today`, the oldest first.
    static std::vector<int> LevelsPerDay(const std::vector<PlayLine>& lines, int today, int days);

    struct PackTimes {
        int pack = -1;
        std::vector<int> seconds;
    };
    // The seconds of every level finished, by pack in pack order; packs with no level left out.
    static std::vector<PackTimes> TimesByPack(const std::vector<PlayLine>& lines);

    // A calendar of whole weeks (Monday first) ending with the week of `today`: for each day,
    // column by column and Monday to Sunday within a column, how much was played (0 nothing, 1 a
    // puzzle, 2 two or three, 3 four to six, 4 seven or more; -1 after today) and whether the
    // daily puzzle of that date was solved (on the day or later, from the archive).
    struct Calendar {
        int weeks = 0;
        int firstDay = 0;
        std::vector<int> levels;
        std::vector<bool> dailySolved;
        int daysPlayed = 0;
        int dailiesSolved = 0;
    };
    static Calendar StreakCalendar(const std::vector<PlayLine>& lines, int today, int weeks);
    static int HeatLevel(int puzzles);

    // The words found by their number of letters: counts[n] for n letters.
    static std::vector<long long> LettersPerWord(const std::vector<PlayLine>& lines);

    // "14 Nov": short enough for the foot of a chart.
    static std::string ShortDate(int day);
    // Seconds as "m:ss" (and "h:mm:ss" from an hour).
    static std::string Duration(long long seconds);
    // A count with thin groups of thousands: "12,345".
    static std::string Count(long long n);
};

}  // namespace Lexiweave
