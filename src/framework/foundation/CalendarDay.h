#pragma once
// Calendar days as whole numbers: days since 1970-01-01, in UTC like the daily gift, so two days
// subtract to the days between them and a week is seven. Their text is "YYYY-MM-DD", which sorts
// as the days do.

#include <cstdint>
#include <optional>
#include <string>

namespace Tallowcraft {

class CalendarDay {
public:
    // The UTC day holding the instant (milliseconds since the epoch; before 1970 too).
    static int FromWallMs(std::int64_t wallMs);
    // Today by the engine's wall clock.
    static int Today();

    // "2023-11-14".
    static std::string Text(int day);
    // The day of an exact "YYYY-MM-DD" that names a real date (years 1 to 9999); none otherwise.
    static std::optional<int> Parse(const std::string& text);
    // "14 Nov": short enough for the foot of a chart.
    static std::string ShortText(int day);

    // 0 for Monday to 6 for Sunday.
    static int Weekday(int day);
    static void YearMonthDay(int day, int& year, int& month, int& dayOfMonth);
    static int FromYearMonthDay(int year, int month, int dayOfMonth);
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::CalendarDay;
}
