// Days as numbers and as "YYYY-MM-DD": the civil calendar both ways, exact parsing of real dates
// only, weekdays, and the day an instant falls in on either side of midnight UTC.

#include <gtest/gtest.h>

#include "framework/foundation/CalendarDay.h"

using Tallowcraft::CalendarDay;

TEST(CalendarDay, KnownDaysBothWays) {
    struct Case {
        const char* text;
        int day;
        int weekday;  // Monday 0
    };
    const Case cases[] = {
        {"1970-01-01", 0, 3},      {"1969-12-31", -1, 2},      {"2000-02-29", 11016, 1},
        {"2000-03-01", 11017, 2},  {"2023-11-14", 19675, 1},   {"2024-02-29", 19782, 3},
        {"1900-03-01", -25508, 3}, {"0001-01-01", -719162, 0}, {"9999-12-31", 2932896, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CalendarDay::Parse(c.text), c.day);
        EXPECT_EQ(CalendarDay::Text(c.day), c.text);
        EXPECT_EQ(CalendarDay::Weekday(c.day), c.weekday);
    }
    // Every day of four centuries reads back as itself, and the days run on one by one.
    for (int day = -146097; day <= 146097; ++day) {
        const std::string text = CalendarDay::Text(day);
        ASSERT_EQ(CalendarDay::Parse(text), day) << text;
        ASSERT_LT(CalendarDay::Text(day - 1), text);
    }
}

TEST(CalendarDay, OnlyExactRealDatesParse) {
    for (const char* bad :
         {"2023-02-29", "1900-02-29", "2023-04-31", "2023-13-01", "2023-00-10", "2023-01-00", "0000-01-01", "2023-1-01",
          "2023/01/01", "20230101", " 2023-01-01", "2023-01-01 ", "2023-01-0x", "", "+023-01-01"}) {
        EXPECT_FALSE(CalendarDay::Parse(bad).has_value()) << bad;
    }
}

TEST(CalendarDay, AnInstantBelongsToTheUtcDayItFallsIn) {
    const std::int64_t day = 24LL * 60 * 60 * 1000;
    EXPECT_EQ(CalendarDay::FromWallMs(0), 0);
    EXPECT_EQ(CalendarDay::FromWallMs(day - 1), 0);
    EXPECT_EQ(CalendarDay::FromWallMs(day), 1);
    EXPECT_EQ(CalendarDay::FromWallMs(-1), -1);
    EXPECT_EQ(CalendarDay::FromWallMs(-day), -1);
    EXPECT_EQ(CalendarDay::FromWallMs(-day - 1), -2);
    EXPECT_EQ(CalendarDay::Text(CalendarDay::FromWallMs(1'700'000'000'000)), "2023-11-14");
    EXPECT_EQ(CalendarDay::ShortText(19675), "14 Nov");
    EXPECT_EQ(CalendarDay::ShortText(0), "1 Jan");
}
