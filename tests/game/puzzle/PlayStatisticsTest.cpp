// The figures of the statistics screen from a history: levels a day up to today, times by pack,
// the calendar of whole weeks with its shades and the daily puzzles solved (by the puzzle's own
// date), letters a word, and how times and counts are written.

#include <gtest/gtest.h>

#include <vector>

#include "game/content/CalendarDate.h"
#include "game/puzzle/PlayStatistics.h"

using namespace Lexiweave;

namespace {

// Tuesday 14 November 2023.
const int kToday = static_cast<int>(CalendarDate::ParseIso("2023-11-14")->Days());

// The level number is fixed at 1, as none of the figures checked here depend on it. A pack of -1
// stands for no pack.
PlayLine Level(int day, int pack, int seconds, std::vector<int> letters = {}) {
    PlayLine l;
    l.kind = PlayLine::Kind::Level;
    l.day = day;
    l.level = 1;
    l.pack = pack;
    l.play.seconds = seconds;
    l.play.letters = std::move(letters);
    return l;
}

// The day is when the puzzle was played, the date is the day the puzzle belongs to. They differ
// for a puzzle taken from the archive, and the calendar uses each for something else.
PlayLine Daily(int day, int date) {
    PlayLine l;
    l.kind = PlayLine::Kind::Daily;
    l.day = day;
    l.date = date;
    return l;
}

}  // namespace

TEST(PlayStatistics, LevelsADayCountOnlyLevelsOfTheDaysShown) {
    const std::vector<PlayLine> lines = {Level(kToday, 0, 10),     Level(kToday, 0, 10),    Level(kToday - 2, 1, 5),
                                         Level(kToday - 30, 0, 5), Level(kToday + 1, 0, 5), Daily(kToday, kToday)};
    // The oldest day comes first and today last: one level two days ago, none yesterday, two
    // today. The daily and the level dated tomorrow are left out.
    EXPECT_EQ(PlayStatistics::LevelsPerDay(lines, kToday, 3), (std::vector<int>{1, 0, 2}));
    // Thirty days reach from kToday - 29 to kToday, so the line at kToday - 30 just misses the
    // window.
    const std::vector<int> month = PlayStatistics::LevelsPerDay(lines, kToday, 30);
    ASSERT_EQ(month.size(), 30u);
    EXPECT_EQ(month.front(), 0) << "30 days ago is the day before the first shown";
    EXPECT_EQ(month.back(), 2);
}

TEST(PlayStatistics, TimesByPackKeepPackOrderAndLeaveOutDailies) {
    const std::vector<PlayLine> lines = {Level(kToday, 2, 30), Level(kToday, 0, 10), Level(kToday, 2, 50),
                                         Level(kToday, -1, 99), Daily(kToday, kToday)};
    const auto packs = PlayStatistics::TimesByPack(lines);
    // Only packs that have times get an entry: pack 1 is absent, and the level with pack -1 makes
    // no group. Pack 2 has both its times although another pack's line stands between them.
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].pack, 0);
    EXPECT_EQ(packs[0].seconds, (std::vector<int>{10}));
    EXPECT_EQ(packs[1].pack, 2);
    EXPECT_EQ(packs[1].seconds, (std::vector<int>{30, 50}));
}

TEST(PlayStatistics, TheCalendarIsWholeWeeksToTodayShadedByPlayWithTheDailiesSolved) {
    std::vector<PlayLine> lines;
    for (int i = 0; i < 7; ++i) lines.push_back(Level(kToday, 0, 5));  // seven puzzles today
    lines.push_back(Level(kToday - 1, 0, 5));
    lines.push_back(Daily(kToday - 1, kToday - 1));
    // This one line counts in two places: its play adds to today's shade, and its mark goes to the
    // cell eight days earlier.
    lines.push_back(Daily(kToday, kToday - 8));  // last week's puzzle, from the archive
    lines.push_back(Level(kToday - 14, 0, 5));   // two weeks back: off a two-week calendar
    const PlayStatistics::Calendar c = PlayStatistics::StreakCalendar(lines, kToday, 2);
    EXPECT_EQ(c.weeks, 2);
    EXPECT_EQ(CalendarDate::FromDays(c.firstDay).Iso(), "2023-11-06") << "the Monday a week before today's";
    ASSERT_EQ(c.levels.size(), 14u);
    const int todayAt = kToday - c.firstDay;  // column 1, Tuesday
    // Cells run day by day from the first Monday, so 14 November less 6 November is 8, that is 1 *
    // 7 + 1.
    EXPECT_EQ(todayAt, 8);
    // Seven levels and the archive daily make eight puzzles, past the seven where the darkest
    // shade starts.
    EXPECT_EQ(c.levels[static_cast<std::size_t>(todayAt)], 4);
    EXPECT_EQ(c.levels[static_cast<std::size_t>(todayAt - 1)], 2) << "a level and a daily";
    EXPECT_EQ(c.levels[static_cast<std::size_t>(todayAt + 1)], -1) << "days after today are left out";
    // The first cell has a solved daily but no shade, because nothing was played on that day.
    EXPECT_EQ(c.levels[0], 0);
    EXPECT_TRUE(c.dailySolved[static_cast<std::size_t>(todayAt - 1)]);
    EXPECT_TRUE(c.dailySolved[static_cast<std::size_t>(todayAt - 8)]) << "marked on the puzzle's own date";
    EXPECT_FALSE(c.dailySolved[static_cast<std::size_t>(todayAt)]);
    // Today and yesterday. The level of two weeks ago lies before the first cell, and the archive
    // puzzle's own date is not a day of play.
    EXPECT_EQ(c.daysPlayed, 2);
    EXPECT_EQ(c.dailiesSolved, 2);

    // Pairs of puzzles played and expected shade, placed around the steps: 2 and 3 share a shade,
    // 4 and 6 the next, and from 7 on it no longer rises.
    const int shades[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {6, 3}, {7, 4}, {50, 4}};
    for (const auto& s : shades) EXPECT_EQ(PlayStatistics::HeatLevel(s[0]), s[1]) << s[0];
}

TEST(PlayStatistics, LettersAddUpOverLinesOfEveryLength) {
    // Entries are added index by index, and the result is as long as the longest line: at index 3,
    // 2+1=3. A line without letters adds nothing.
    const std::vector<PlayLine> lines = {Level(kToday, 0, 1, {0, 0, 1, 2}), Level(kToday, 0, 1, {0, 0, 0, 1, 4, 0, 1}),
                                         Level(kToday, 0, 1)};
    EXPECT_EQ(PlayStatistics::LettersPerWord(lines), (std::vector<long long>{0, 0, 1, 3, 4, 0, 1}));
}

TEST(PlayStatistics, TimesAndCountsAreWrittenForPeople) {
    EXPECT_EQ(PlayStatistics::ShortDate(kToday), "14 Nov");
    // Day 0 is 1 January 1970, and the day of the month has no leading zero.
    EXPECT_EQ(PlayStatistics::ShortDate(0), "1 Jan");
    EXPECT_EQ(PlayStatistics::Duration(0), "0:00");
    EXPECT_EQ(PlayStatistics::Duration(95), "1:35");
    // The hour appears only once there is one, and the minutes are then padded to two digits,
    // unlike the 1:35 above.
    EXPECT_EQ(PlayStatistics::Duration(3600 + 62), "1:01:02");
    EXPECT_EQ(PlayStatistics::Duration(-5), "0:00");
    EXPECT_EQ(PlayStatistics::Count(0), "0");
    EXPECT_EQ(PlayStatistics::Count(999), "999");
    EXPECT_EQ(PlayStatistics::Count(1000), "1,000");
    EXPECT_EQ(PlayStatistics::Count(1234567), "1,234,567");
}
