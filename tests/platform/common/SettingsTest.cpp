/*
 * Tests how JSON settings are read: Number takes a whole number out of an object, and Section
 * gives a named part of services.json or of the file named by LEXIWEAVE_SERVICES. Section reads
 * the file again when it changes, and one it cannot use is reported once. The fixture joins a
 * fresh data folder with a log capture, because the number of logged errors shows whether a file
 * was handled once or on each call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "PlatformTestKit.h"
#include "engine/core/Log.h"
#include "platform/common/Settings.h"

TEST(Settings, NumbersNoLongCanHoldReadAsTheFallback) {
    struct Case {
        const char* json;
        long expected;
    };
    // Fractions are cut towards zero. 9223372036854775808.0 is 2^63, one past the largest 64-bit
    // long; that largest value itself rounds to 2^63 as a double, so a plain "not greater" check
    // would let it in. 18446744073709551615 would wrap to -1 if cast. The quoted "250" is text,
    // not a number.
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

namespace {

namespace fs = std::filesystem;

// The services' settings file of a fresh data folder.
struct SettingsFile : ::testing::Test {
    testkit::DataFolder data;
    engine::ScopedLogCapture log;
    std::string Path() const { return data / "services.json"; }
    // The stream is a temporary, so the file is complete and closed when Write returns.
    void Write(const std::string& text) const { std::ofstream(Path()) << text; }
};

}  // namespace

TEST_F(SettingsFile, ReadOnceAndAgainOnlyWhenTheFileChanges) {
    // A file named by the environment is the runner's own: reported, never moved.
    const std::string named = data / "named.json";
    ::setenv("LEXIWEAVE_SERVICES", named.c_str(), 1);
    std::ofstream(named) << "{broken";
    // Three reads of the same unchanged file must log a single error.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(platform::Settings::Section("a").empty());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << "one broken file, one report";
    EXPECT_TRUE(fs::exists(named));

    std::ofstream(named) << R"({"a": {"n": 1}})";
    EXPECT_EQ(platform::Settings::Section("a").value("n", 0), 1);
    // This text is one byte longer than the last, so the change shows in the file's size even if
    // both writes get the same time stamp.
    std::ofstream(named) << R"({"a": {"n": 22}})";
    EXPECT_EQ(platform::Settings::Section("a").value("n", 0), 22);
    ::unsetenv("LEXIWEAVE_SERVICES");
    // Without the variable the path is the data folder's again. A missing file gives empty
    // sections and is no error, so the count below stays at 1.
    EXPECT_TRUE(platform::Settings::Section("a").empty()) << "the data folder holds none";
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

TEST_F(SettingsFile, AFileThatCannotBeUsedIsSetAsideAndTheDefaultsServe) {
    struct Case {
        const char* name;
        // Creates the unusable file at the path it is given.
        std::function<void(const std::string&)> make;
        const char* logged;
    };
    const Case cases[] = {
        {"torn", [](const std::string& p) { std::ofstream(p) << R"({"a": {"n": )"; }, "is not valid JSON"},
        {"number past a double", [](const std::string& p) { std::ofstream(p) << R"({"a": {"n": 1e400}})"; },
         "is not valid JSON"},
        {"not an object", [](const std::string& p) { std::ofstream(p) << "[1]"; }, "is not a JSON object"},
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"past the cap",
         [](const std::string& p) {
             // The braces matter: with parentheses this would declare a new stream named p instead
             // of creating the file, and resize_file needs an existing one.
             std::ofstream{p};
             fs::resize_file(p, 2 * 1024 * 1024);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the errors of the case before, so the count of 1 belongs to this case alone.
        log->Clear();
        c.make(Path());
        EXPECT_TRUE(platform::Settings::Section("a").empty());
        // The first call has moved the file away, so this one finds none and must not log again.
        EXPECT_TRUE(platform::Settings::Section("a").empty());
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log->ContainsSubstring(c.logged));
        EXPECT_TRUE(log->ContainsSubstring("moved aside"));
        // Looks at the directory entry itself, without following a link or opening the FIFO.
        EXPECT_FALSE(fs::exists(fs::symlink_status(Path())));
        EXPECT_TRUE(fs::exists(fs::symlink_status(Path() + ".corrupt")));
    }
    // Fixed by its author, the file serves again.
    Write(R"({"a": {"n": 3}})");
    EXPECT_EQ(platform::Settings::Section("a").value("n", 0), 3);
}

TEST(Settings, NumbersOutsideTheirRangeAreHeldToItAndLogged) {
    engine::ScopedLogCapture log;
    struct Case {
        const char* json;
        long expected;
    };
    // Whole numbers outside 1 to 1000 go to the nearer bound: 0 and -1 become 1, and 5000 becomes
    // 1000. 1e300 fits no long, so it gives the fallback of 7 rather than the upper bound.
    const Case cases[] = {
        {R"({"n": 250})", 250}, {R"({"n": 0})", 1},       {R"({"n": -1})", 1},
        {R"({"n": 1e300})", 7}, {R"({"n": 5000})", 1000}, {R"({})", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::Settings::Number(nlohmann::json::parse(c.json), "n", 7, 1, 1000), c.expected);
    }
    EXPECT_TRUE(log->Contains("[Services] \"n\": -1 is outside 1 to 1000; using 1"));
}
