// Days of the UTC calendar: the daily puzzle's dates, read and written as the command line and the
// save file write them, with the weekday and month arithmetic the calendar screen walks.
#include <gtest/gtest.h>

#include "game/content/CalendarDate.h"

using namespace Lexiweave;

namespace {

TEST(CalendarDate, ReadsExactlyTheDaysOfTheCalendar) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Leap years follow the Gregorian rule: 2000 divides by 400 and has a 29 February, while 1900
    // divides by 100 only and has none. The other refusals are about form: a month of one digit,
    // slashes, a space at either end, missing dashes.
    const Case cases[] = {
        {"2023-11-14", true},   {"2024-02-29", true},  {"2000-02-29", true},  {"1970-01-01", true},
        {"2023-02-29", false},  {"1900-02-29", false}, {"2023-04-31", false}, {"2023-13-01", false},
        {"2023-00-10", false},  {"2023-1-01", false},  {"2023/01/01", false}, {" 2023-01-01", false},
        {"2023-01-01 ", false}, {"20230101", false},   {"", false},           {"2023-01-0x", false},
    };
    for (const Case& c : cases) {
        const auto date = CalendarDate::ParseIso(c.text);
        EXPECT_EQ(date.has_value(), c.valid) << c.text;
        // Only an accepted date is written back, since a refused one holds no value to read; the
        // text must come back unchanged.
        if (date) {
            EXPECT_EQ(date->Iso(), c.text);
        }
    }
}

TEST(CalendarDate, KnowsItsWeekdayAndItsUtcDay) {
    const CalendarDate tuesday = *CalendarDate::ParseIso("2023-11-14");
    // Weekdays count from Monday as 0, so this Tuesday is 1, and four and five days on are
    // Saturday the 18th and Sunday the 19th.
    EXPECT_EQ(tuesday.Weekday(), 1);
    EXPECT_FALSE(tuesday.IsWeekend());
    EXPECT_TRUE(tuesday.Plus(4).IsWeekend());
    EXPECT_TRUE(tuesday.Plus(5).IsWeekend());
    EXPECT_FALSE(tuesday.Plus(6).IsWeekend());
    EXPECT_EQ(CalendarDate::FromDays(0).Weekday(), 3) << "1970-01-01 was a Thursday";
    EXPECT_EQ(CalendarDate::FromDays(-1).Iso(), "1969-12-31");

    // The day turns at midnight UTC, on either side of the epoch.
    const std::int64_t midnight = tuesday.Days() * 86'400'000;
    EXPECT_EQ(CalendarDate::OfWallMs(midnight), tuesday);
    EXPECT_EQ(CalendarDate::OfWallMs(midnight - 1), tuesday.Plus(-1));
    // One millisecond before the epoch must round down to day -1; a division that cuts towards
    // zero would give day 0, 1970-01-01.
    EXPECT_EQ(CalendarDate::OfWallMs(-1).Iso(), "1969-12-31");
    EXPECT_EQ(CalendarDate::OfWallMs(1'700'000'000'000).Iso(), "2023-11-14");
    EXPECT_EQ(tuesday.LongText(), "14 November 2023");
    EXPECT_EQ(tuesday.MonthText(), "November 2023");
}

TEST(CalendarDate, WalksMonthsAcrossTheYearsEnds) {
    const CalendarDate mid = *CalendarDate::ParseIso("2023-12-15");
    EXPECT_EQ(mid.FirstOfMonth().Iso(), "2023-12-01");
    EXPECT_EQ(mid.FirstOfMonthAfter(1).Iso(), "2024-01-01");
    EXPECT_EQ(mid.FirstOfMonthAfter(-12).Iso(), "2022-12-01");
    EXPECT_EQ(mid.FirstOfMonthAfter(-24 * 12).Iso(), "1999-12-01");
    EXPECT_EQ(CalendarDate::ParseIso("2024-02-10")->DaysInMonth(), 29);
    EXPECT_EQ(CalendarDate::ParseIso("2023-02-10")->DaysInMonth(), 28);
    EXPECT_EQ(CalendarDate::ParseIso("2023-04-30")->DaysInMonth(), 30);
    // The step goes from month to month and lands on the first, so starting on the 31st cannot
    // spill past a short February into March.
    EXPECT_EQ(CalendarDate::ParseIso("2023-01-31")->FirstOfMonthAfter(1).Iso(), "2023-02-01");
}

}  // namespace
