/*
 * Tests a configuration client that fetches values from an HTTP address or a file in the data
 * folder, holds them back until they are activated, and serves them through typed getters. The
 * fixture gives each test its own folder and loopback server, and its helpers turn the
 * asynchronous calls into plain answers. A value goes through FetchAsync, then ActivateAsync, then
 * GetValue, and the tests look between those steps to tell fetched values from active ones. The
 * last test needs no fixture and checks how text is read as numbers and booleans.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "LoopbackHttpServer.h"
#include "PlatformTestKit.h"
#include "platform/cloud/LocalRemoteConfig.h"

using namespace std::chrono_literals;
using platform::ConfigValue;
using platform::ConfigValueSource;
using platform::LocalRemoteConfig;
using platform::RemoteConfigOptions;
using Route = testkit::LoopbackHttpServer::Route;

namespace {

// The folder and server are members, so they outlive the clients, which are locals of the test
// bodies.
class RemoteConfigTest : public ::testing::Test {
protected:
    testkit::DataFolder data;
    testkit::LoopbackHttpServer server;

    // The limits are small so that failures come quickly: a reply delayed by 3000 ms passes the
    // 300 ms time-out, and a large body passes 4096 bytes.
    RemoteConfigOptions From(const std::string& source) {
        RemoteConfigOptions o;
        o.source = source;
        o.http.timeoutMs = 300;
        o.http.connectTimeoutMs = 300;
        o.http.maxBytes = 4096;
        return o;
    }
    // Fetches and waits; "" when it succeeded, else the failure's message.
    static std::string Fetch(LocalRemoteConfig& rc, std::chrono::milliseconds expiration = 0ms) {
        auto task = rc.FetchAsync(expiration);
        // A time-out gets its own text, so it cannot be mistaken for the empty string that means
        // success.
        if (!task.Wait(10.0)) return "no answer";
        return task.IsCompletedSuccessfully() ? "" : task.Exception().Message();
    }
    // Returns whether the call put newly fetched values into use; false means there was nothing
    // new.
    static bool Activate(LocalRemoteConfig& rc) {
        auto task = rc.ActivateAsync();
        EXPECT_TRUE(task.Wait(5.0));
        return task.Result();
    }
};

}  // namespace

TEST_F(RemoteConfigTest, FetchedValuesServeOnlyOnceActivated) {
    server.Set("/config", Route(200, "application/json", R"({"Display_Ads_After": 2.7, "title": "Hi", "on": true})"));
    LocalRemoteConfig rc(From(server.Url("/config")));
    // The default of 5 differs from the served 2.7, so each read below shows which layer answered.
    rc.SetDefaults({{"Display_Ads_After", "5"}});
    EXPECT_EQ(rc.GetValue("Display_Ads_After").Source(), ConfigValueSource::DefaultValue);
    // A key with neither a fetched value nor a default still gives a value, marked as static.
    EXPECT_EQ(rc.GetValue("absent").Source(), ConfigValueSource::StaticValue);

    ASSERT_EQ(Fetch(rc), "");
    EXPECT_DOUBLE_EQ(rc.GetValue("Display_Ads_After").DoubleValue(), 5.0) << "fetched is not active yet";
    EXPECT_TRUE(Activate(rc));
    EXPECT_DOUBLE_EQ(rc.GetValue("Display_Ads_After").DoubleValue(), 2.7);
    EXPECT_EQ(rc.GetValue("Display_Ads_After").Source(), ConfigValueSource::RemoteValue);
    EXPECT_EQ(rc.GetValue("title").StringValue(), "Hi");
    EXPECT_TRUE(rc.GetValue("on").BooleanValue());
    // The first activation used up the fetched values, so a second one without a new fetch returns
    // false.
    EXPECT_FALSE(Activate(rc)) << "nothing new to activate";
    EXPECT_EQ(rc.Info().lastFetchStatus, platform::LastFetchStatus::Success);
}

// One client first activates the value 4 and is then pointed at each bad source in turn. The slow
// route would give 9 and the outside file 8, so a value that slipped through would show.
TEST_F(RemoteConfigTest, AFailedFetchReportsWhyAndLeavesTheActiveValues) {
    server.Set("/good", Route(200, "application/json", R"({"Display_Ads_After": 4})"));
    server.Set("/bad-json", Route(200, "application/json", R"({"Display_Ads_After": )"));
    server.Set("/array", Route(200, "application/json", "[1, 2]"));
    server.Set("/error", Route(500, "text/plain", "boom"));
    server.Set("/slow", Route(200, "application/json", R"({"Display_Ads_After": 9})", 3000));
    // The body is 1 << 20 bytes, which is 1,048,576 and far past the cap of 4096.
    server.Set("/huge", Route(200, "application/json", "", 0, 1 << 20));
    // 1e400 is correct JSON syntax but larger than a double can hold, about 1.8e308, so it needs
    // its own failure.
    server.Set("/overflow", Route(200, "application/json", R"({"Display_Ads_After": 1e400})"));
    // Files in the data folder that cannot be a configuration: a FIFO nobody writes, a link out.
    ASSERT_EQ(::mkfifo((data / "fifo.json").c_str(), 0600), 0);
    // This file lies beside the data folder, not in it, so the test removes it itself at the end.
    const std::filesystem::path outside = data.path.string() + "-outside.json";
    std::ofstream(outside) << R"({"Display_Ads_After": 8})";
    std::filesystem::create_symlink(outside, data / "out.json");

    LocalRemoteConfig rc(From(server.Url("/good")));
    ASSERT_EQ(Fetch(rc), "");
    ASSERT_TRUE(Activate(rc));

    struct Case {
        std::string source;
        const char* expected;
    };
    // Each text is a part of the expected message. A blocking open of the FIFO would hang for want
    // of a writer, and Fetch would then say "no answer" instead. The /missing route was not set,
    // which gives the 404.
    const Case cases[] = {
        {server.Url("/bad-json"), "not valid JSON"},
        {server.Url("/array"), "not a JSON object"},
        {server.Url("/error"), "HTTP status 500"},
        {server.Url("/missing"), "HTTP status 404"},
        {server.Url("/slow"), "No answer within 300 ms"},
        {server.Url("/huge"), "larger than 4096 bytes"},
        {server.Url("/overflow"), "number out of range"},
        {"no-such-file.json", "cannot be read"},
        {"fifo.json", "cannot be read"},
        {"out.json", "cannot be read"},
        {"file:///etc/passwd", "must be a file or an http(s) address"},
        {"javascript:alert(1)", "must be a file or an http(s) address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Changing the source on the same client must leave its active values alone.
        rc.SetOptions(From(c.source));
        const std::string failure = Fetch(rc);
        EXPECT_NE(failure.find(c.expected), std::string::npos) << failure;
        EXPECT_EQ(rc.Info().lastFetchStatus, platform::LastFetchStatus::Failure);
        // A failed fetch leaves nothing to activate, so this returns false and the value stays 4.
        EXPECT_FALSE(Activate(rc));
        EXPECT_DOUBLE_EQ(rc.GetValue("Display_Ads_After").DoubleValue(), 4.0);
    }
    std::filesystem::remove(outside);
}

TEST_F(RemoteConfigTest, AYoungFetchIsReusedWithinTheCacheExpiration) {
    server.Set("/config", Route(200, "application/json", R"({"k": "v"})"));
    LocalRemoteConfig rc(From(server.Url("/config")));
    ASSERT_EQ(Fetch(rc), "");
    ASSERT_EQ(Fetch(rc, 0ms), "");
    EXPECT_EQ(server.Requests("/config"), 2) << "an expiration of zero always asks the service";
    // The last fetch is younger than an hour, so this one succeeds without a request and the count
    // stays at 2.
    ASSERT_EQ(Fetch(rc, 1h), "");
    EXPECT_EQ(server.Requests("/config"), 2);
}

TEST_F(RemoteConfigTest, ALocalFileInTheDataFolderIsASource) {
    std::ofstream(data / "remote_config.json") << R"({"Display_Ads_After": "3", "nested": {"a": [1]}})";
    LocalRemoteConfig rc;  // the default source
    ASSERT_EQ(Fetch(rc), "");
    Activate(rc);
    // The file holds the text "3", not a number, and it still reads as 3.
    EXPECT_EQ(rc.GetValue("Display_Ads_After").LongValue(), 3);
    // A nested object is served as compact JSON text, without the spaces of the file.
    EXPECT_EQ(rc.GetValue("nested").StringValue(), R"({"a":[1]})");
    EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"Display_Ads_After", "nested"}));
}

// Values out of range move to the nearest bound instead of being refused. A cast of -1 to an
// unsigned size would give a huge cap, so it has to be caught before that.
TEST_F(RemoteConfigTest, ServicesSettingsAreHeldToSaneRanges) {
    std::ofstream(data / "services.json") << R"({"remote_config": {"max_bytes": -1, "timeout_ms": 0, "delay_ms": -5}})";
    RemoteConfigOptions o = RemoteConfigOptions::FromSettings();
    EXPECT_EQ(o.http.maxBytes, 1u) << "not a cap that wraps to none";
    EXPECT_EQ(o.http.timeoutMs, 1) << "not a time-out of none";
    EXPECT_EQ(o.http.connectTimeoutMs, 1);
    EXPECT_EQ(o.delayMs, 0);
    // Both values pass their upper bounds and are held to 16 MiB, or 16,777,216 bytes, and to five
    // minutes, or 300,000 ms.
    std::ofstream(data / "services.json") << R"({"remote_config": {"max_bytes": 1e12, "timeout_ms": 1e12}})";
    o = RemoteConfigOptions::FromSettings();
    EXPECT_EQ(o.http.maxBytes, 16u * 1024 * 1024);
    EXPECT_EQ(o.http.timeoutMs, 5 * 60 * 1000);
}

TEST(ConfigValue, TextReadsAsNumbersAndBooleansOrRefuses) {
    using S = ConfigValueSource;
    EXPECT_DOUBLE_EQ(ConfigValue("2.7", S::RemoteValue).DoubleValue(), 2.7);
    EXPECT_DOUBLE_EQ(ConfigValue(" 4 ", S::RemoteValue).DoubleValue(), 4.0);
    EXPECT_DOUBLE_EQ(ConfigValue("1e3", S::RemoteValue).DoubleValue(), 1000.0);
    // Fractions are cut towards zero, so 2.7 gives 2 and -2.7 gives -2, not -3.
    EXPECT_EQ(ConfigValue("2.7", S::RemoteValue).LongValue(), 2);
    EXPECT_EQ(ConfigValue("-2.7", S::RemoteValue).LongValue(), -2);
    // Empty text reads as zero and false for a static value, but the same text from the remote
    // source is refused below.
    EXPECT_DOUBLE_EQ(ConfigValue("", S::StaticValue).DoubleValue(), 0.0);
    EXPECT_FALSE(ConfigValue("", S::StaticValue).BooleanValue());
    // The whole text must be a finite number: "2.7x" has a good start but a stray end, and "nan"
    // and "inf" are refused although C's own parser accepts them.
    for (const char* bad : {"abc", "2.7x", "nan", "inf", ""}) {
        EXPECT_THROW(ConfigValue(bad, S::RemoteValue).DoubleValue(), std::invalid_argument) << bad;
    }
    // 1e300 is a valid double but too large for a long, so only the conversion to a whole number
    // throws.
    EXPECT_THROW(ConfigValue("1e300", S::RemoteValue).LongValue(), std::invalid_argument);
    for (const char* yes : {"true", "TRUE", "1", "yes", "on"}) {
        EXPECT_TRUE(ConfigValue(yes, S::RemoteValue).BooleanValue()) << yes;
    }
    for (const char* no : {"false", "0", "no", "off"}) {
        EXPECT_FALSE(ConfigValue(no, S::RemoteValue).BooleanValue()) << no;
    }
    // A word outside both lists throws instead of quietly reading as false.
    EXPECT_THROW(ConfigValue("maybe", S::RemoteValue).BooleanValue(), std::invalid_argument);
}
