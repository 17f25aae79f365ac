/*
 * Each chart's figures come from one pass over the history's lines, which sorts them into slots by
 * day, pack or word length; the text helpers then format days, durations and counts. Nothing is
 * kept between calls. The day-based charts take today from the caller and leave out lines finished
 * outside their window, so a line's slot is its day less the window's first day.
 */
#include "game/puzzle/PlayStatistics.h"

#include <algorithm>
#include <set>

#include "game/content/CalendarDate.h"

namespace Lexiweave {

std::vector<int> PlayStatistics::LevelsPerDay(const std::vector<PlayLine>& lines, int today, int days) {
    std::vector<int> out(static_cast<std::size_t>(std::max(days, 0)), 0);
    // With today 100 and 7 days the first is 94, which fills slot 0, while day 100 fills slot 6.
    // With no days, first is past today, so every line is skipped and the empty list is never
    // indexed.
    const int first = today - days + 1;
    for (const PlayLine& line : lines) {
        if (line.kind != PlayLine::Kind::Level || line.day < first || line.day > today) continue;
        ++out[static_cast<std::size_t>(line.day - first)];
    }
    return out;
}

std::vector<PlayStatistics::PackTimes> PlayStatistics::TimesByPack(const std::vector<PlayLine>& lines) {
    std::vector<PackTimes> out;
    for (const PlayLine& line : lines) {
        if (line.kind != PlayLine::Kind::Level || line.pack < 0) continue;
        auto it = std::find_if(out.begin(), out.end(), [&line](const PackTimes& p) { return p.pack == line.pack; });
        if (it == out.end()) {
            out.push_back(PackTimes{line.pack, {}});
            // The iterator is taken again because push_back may have moved the list.
            it = out.end() - 1;
        }
        it->seconds.push_back(line.play.seconds);
    }
    std::sort(out.begin(), out.end(), [](const PackTimes& a, const PackTimes& b) { return a.pack < b.pack; });
    return out;
}

int PlayStatistics::HeatLevel(int puzzles) {
    if (puzzles <= 0) return 0;
    if (puzzles == 1) return 1;
    if (puzzles <= 3) return 2;
    if (puzzles <= 6) return 3;
    return 4;
}

PlayStatistics::Calendar PlayStatistics::StreakCalendar(const std::vector<PlayLine>& lines, int today, int weeks) {
    Calendar c;
    c.weeks = std::max(weeks, 1);
    // Back to this week's Monday, then whole weeks further: for today 100 with Weekday() 2 and two
    // weeks, 100 - 2 - 7 = 91. The 14 days then run to 104, and 101 to 104 are still to come.
    c.firstDay = today - CalendarDate::FromDays(today).Weekday() - 7 * (c.weeks - 1);
    const int days = 7 * c.weeks;
    std::vector<int> played(static_cast<std::size_t>(days), 0);
    std::set<int> solved;
    for (const PlayLine& line : lines) {
        // Play of both kinds counts on the day it was finished, but a daily puzzle is marked on
        // the date it belongs to, so one solved late from the archive fills its own day. The set
        // makes a puzzle solved twice count once.
        if (line.day >= c.firstDay && line.day <= today) ++played[static_cast<std::size_t>(line.day - c.firstDay)];
        if (line.kind == PlayLine::Kind::Daily) solved.insert(line.date);
    }
    c.levels.resize(static_cast<std::size_t>(days));
    c.dailySolved.resize(static_cast<std::size_t>(days));
    for (int i = 0; i < days; ++i) {
        const int day = c.firstDay + i;
        const bool future = day > today;
        c.levels[static_cast<std::size_t>(i)] = future ? -1 : HeatLevel(played[static_cast<std::size_t>(i)]);
        const bool daily = !future && solved.count(day) != 0;
        c.dailySolved[static_cast<std::size_t>(i)] = daily;
        if (!future && played[static_cast<std::size_t>(i)] > 0) ++c.daysPlayed;
        if (daily) ++c.dailiesSolved;
    }
    return c;
}

std::vector<long long> PlayStatistics::LettersPerWord(const std::vector<PlayLine>& lines) {
    std::vector<long long> out;
    for (const PlayLine& line : lines) {
        const std::vector<int>& letters = line.play.letters;
        // Lines may have lists of different lengths; the sum grows to the longest.
        if (out.size() < letters.size()) out.resize(letters.size(), 0);
        for (std::size_t n = 0; n < letters.size(); ++n) out[n] += letters[n];
    }
    return out;
}

std::string PlayStatistics::ShortDate(int day) {
    const CalendarDate date = CalendarDate::FromDays(day);
    return std::to_string(date.Day()) + " " + std::string(CalendarDate::MonthName(date.Month())).substr(0, 3);
}

std::string PlayStatistics::Duration(long long seconds) {
    // A negative time shows as 0:00; 3725 seconds give 1:02:05.
    seconds = std::max(seconds, 0LL);
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (h > 0) return std::to_string(h) + ":" + two(m) + ":" + two(s);
    return std::to_string(m) + ":" + two(s);
}

std::string PlayStatistics::Count(long long n) {
    const bool negative = n < 0;
    // The magnitude as unsigned, so the most negative number has one too.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(n) : n;
    std::string digits = std::to_string(magnitude);
    // Commas go in from the right, so the places still to come don't shift: 1234567 becomes
    // 1234,567 and then 1,234,567. The position is signed so that it can fall below zero for short
    // numbers.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return negative ? "-" + digits : digits;
}

}  // namespace Lexiweave
