/*
 * Converts between wall-clock milliseconds, day numbers, year-month-day values and text with
 * integer arithmetic alone, keeping no state. FromYearMonthDay and YearMonthDay are inverses, and
 * both text forms are built on the latter. Parse checks shape and ranges before it converts,
 * because the conversion itself validates nothing.
 */
#include "framework/foundation/CalendarDay.h"

#include <cstdio>

#include "engine/core/Time.h"

namespace Tallowcraft {

namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table unchecked, so it must be 1 to 12; Parse tests it before calling
// this.
int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

int CalendarDay::FromWallMs(std::int64_t wallMs) {
    // Floor division: the instant before midnight belongs to the day before.
    std::int64_t q = wallMs / kDayMs;
    // Division truncates toward zero: -1 ms gives quotient 0 and remainder -1, so the step down
    // yields day -1.
    if (wallMs % kDayMs < 0) --q;
    return static_cast<int>(q);
}

int CalendarDay::Today() { return FromWallMs(engine::Time::WallClockMs()); }

// The civil-calendar conversions count eras of 400 years (146097 days) from 0000-03-01, so leap
// days fall at the end of each counted year and need no special case.
int CalendarDay::FromYearMonthDay(int year, int month, int dayOfMonth) {
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Days since 1 March. For 14 November, (153 * 8 + 2) / 5 = 245 days of whole months, plus 13,
    // gives 258.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + dayOfMonth - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CalendarDay::YearMonthDay(int day, int& year, int& month, int& dayOfMonth) {
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // Taking out the leap days first lets 365 divide evenly. On an era's last day, 146096 - 100 +
    // 4 - 1 = 145999, which gives year 399 and not 400.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    dayOfMonth = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

std::string CalendarDay::Text(int day) {
    int y = 0, m = 0, d = 0;
    YearMonthDay(day, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

std::optional<int> CalendarDay::Parse(const std::string& text) {
    // The length is tested first, so the fixed positions read here and below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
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
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
    return FromYearMonthDay(y, m, d);
}

std::string CalendarDay::ShortText(int day) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int y = 0, m = 0, d = 0;
    YearMonthDay(day, y, m, d);
    return std::to_string(d) + " " + kMonths[m - 1];
}

int CalendarDay::Weekday(int day) {
    // 1970-01-01 was a Thursday (3 counting from Monday).
    const int w = (day + 3) % 7;
    // The remainder keeps the sign of a negative day: -4 gives -1, which becomes 6, a Sunday.
    return w < 0 ? w + 7 : w;
}

}  // namespace Tallowcraft
