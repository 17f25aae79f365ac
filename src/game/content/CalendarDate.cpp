/*
 * Converts between a count of days since 1970-01-01 and calendar fields, leaving leap years and
 * month lengths to std::chrono. The factories that take numbers or text check their input and give
 * an empty optional for a date that does not exist. The getters derive year, month and day afresh
 * from the stored count, and month stepping and text output are built on them.
 */
#include "game/content/CalendarDate.h"

#include <chrono>
#include <cstdio>

namespace Lexiweave {

namespace {

using DayLength = std::chrono::duration<std::int64_t, std::ratio<86400>>;

std::chrono::year_month_day Ymd(std::int64_t days) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
}

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kWeekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

}  // namespace

std::optional<CalendarDate> CalendarDate::FromYmd(int year, int month, int day) {
    // The chrono month and day types hold only small unsigned values, so numbers out of range,
    // negatives included, are refused before the conversion. ok() then rejects a day its month
    // lacks, such as 31 April.
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    if (!ymd.ok()) return std::nullopt;
    return CalendarDate(std::chrono::sys_days{ymd}.time_since_epoch().count());
}

CalendarDate CalendarDate::OfWallMs(std::int64_t wallMs) {
    // Floored, so an instant before the epoch lands on its own day and not the next one.
    return CalendarDate(std::chrono::floor<DayLength>(std::chrono::milliseconds(wallMs)).count());
}

std::optional<CalendarDate> CalendarDate::ParseIso(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Digits are read one by one so that a sign or a space is refused; the size check above keeps
    // the indexes in range.
    auto number = [&text](std::size_t from, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int y = 0, m = 0, d = 0;
    if (!number(0, 4, y) || !number(5, 2, m) || !number(8, 2, d)) return std::nullopt;
    return FromYmd(y, m, d);
}

int CalendarDate::Year() const { return static_cast<int>(Ymd(days).year()); }
int CalendarDate::Month() const { return static_cast<int>(static_cast<unsigned>(Ymd(days).month())); }
int CalendarDate::Day() const { return static_cast<int>(static_cast<unsigned>(Ymd(days).day())); }

int CalendarDate::Weekday() const {
    // 1970-01-01 was a Thursday (3 counting from Monday).
    const std::int64_t w = (days + 3) % 7;
    // The remainder is negative for early days: day -4 gives -1, which becomes 6, a Sunday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

int CalendarDate::DaysInMonth() const {
    const std::chrono::year_month_day ymd = Ymd(days);
    const std::chrono::year_month_day_last last{ymd.year() / ymd.month() / std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

CalendarDate CalendarDate::FirstOfMonth() const { return Plus(1 - Day()); }

CalendarDate CalendarDate::FirstOfMonthAfter(int months) const {
    // Months are counted from year 0: November 2023 plus 2 is 2023 * 12 + 10 + 2 = 24288, which
    // gives year 2024 and month 1.
    const int index = Year() * 12 + (Month() - 1) + months;
    // Integer division truncates toward zero, so a negative index is shifted by 11 to round down:
    // -1 gives year -1 and month 12.
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    return *FromYmd(year, index - year * 12 + 1, 1);
}

std::string CalendarDate::Iso() const {
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", Year(), Month(), Day());
    return text;
}

std::string CalendarDate::LongText() const {
    return std::to_string(Day()) + " " + MonthName(Month()) + " " + std::to_string(Year());
}

std::string CalendarDate::MonthText() const { return std::string(MonthName(Month())) + " " + std::to_string(Year()); }

const char* CalendarDate::MonthName(int month) { return month >= 1 && month <= 12 ? kMonths[month - 1] : ""; }

const char* CalendarDate::WeekdayName(int weekday) { return weekday >= 0 && weekday <= 6 ? kWeekdays[weekday] : ""; }

}  // namespace Lexiweave
