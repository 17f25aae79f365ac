#pragma once
// A day of the UTC calendar, the unit of the daily puzzle: one puzzle per day for everyone, so the
// day is counted in UTC wherever the player is (as the daily gift counts it). Held as the number
// of days since 1970-01-01, so days compare, subtract and step without a calendar library.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lexiweave {

class CalendarDate {
public:
    // 1970-01-01.
    CalendarDate() = default;

    static CalendarDate FromDays(std::int64_t daysSinceEpoch) { return CalendarDate(daysSinceEpoch); }
    // None when the three numbers are not a day of the calendar (30 February, month 13).
    static std::optional<CalendarDate> FromYmd(int year, int month, int day);
    // The UTC day holding the instant (milliseconds since the epoch, before it too).
    static CalendarDate OfWallMs(std::int64_t wallMs);
    // Exactly "YYYY-MM-DD" (four, two and two digits) naming a day of the calendar; none for
    // anything else.
    static std::optional<CalendarDate> ParseIso(std::string_view text);

    std::int64_t Days() const { return days; }
    int Year() const;
    int Month() const;  // 1 to 12
    int Day() const;    // 1 to 31
    // 0 for Monday to 6 for Sunday.
    int Weekday() const;
    bool IsWeekend() const { return Weekday() >= 5; }
    int DaysInMonth() const;

    CalendarDate Plus(std::int64_t n) const { return CalendarDate(days + n); }
    CalendarDate FirstOfMonth() const;
    // The first day of the month `months` after this one's (before it when negative).
    CalendarDate FirstOfMonthAfter(int months) const;

    // "2023-11-14".
    std::string Iso() const;
    // "14 November 2023".
    std::string LongText() const;
    // "November 2023".
    std::string MonthText() const;
    static const char* MonthName(int month);
    static const char* WeekdayName(int weekday);

    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;

private:
    explicit CalendarDate(std::int64_t d) : days(d) {}
    std::int64_t days = 0;
};

}  // namespace Lexiweave
