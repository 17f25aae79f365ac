/*
 * Runs Settings::Number over small JSON objects: fractions are cut toward zero, and a number that
 * is missing, written as text or too large for a long gives the fallback.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/common/Settings.h"

TEST(Settings, NumbersNoLongCanHoldReadAsTheFallback) {
    struct Case {
        const char* json;
        long expected;
    };
    // 9223372036854775808 is 2^63, one more than the largest 64-bit long. No case holds the value
    // 7, so a 7 can only be the fallback.
    const Case cases[] = {
        {R"({"n": 250})", 250},
        {R"({"n": -3})", -3},
        {R"({"n": 2.9})", 2},
        {R"({"n": -2.9})", -2},
        {R"({"n": 1e300})", 7},
        {R"({"n": -1e300})", 7},
        {R"({"n": 9223372036854775808.0})", 7},
        {R"({"n": 18446744073709551615})", 7},
        {R"({"n": "250"})", 7},
        {R"({})", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::Settings::Number(nlohmann::json::parse(c.json), "n", 7), c.expected);
    }
}
