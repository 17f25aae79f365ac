// The network's settings file: what it sets, what it refuses, and where it comes from.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/ads/AdNetworkConfig.h"

using platform::AdErrorCode;
using platform::AdFormat;
using platform::AdNetworkConfig;
using platform::AdNetworkConfigError;

TEST(AdNetworkConfig, ReadsEverySetting) {
    const AdNetworkConfig c = AdNetworkConfig::Parse(R"({
        "seed": 42,
        "initialization": {"delaySeconds": 2.5, "fail": true, "errorCode": "NetworkTimeout", "failAttempts": 3},
        "interstitial": {"fillRate": 0.25, "loadLatencySeconds": [0.5, 3], "failureCodes": ["NoFill", "NetworkError"],
                         "outcomes": ["NoFill", "fill"], "displayFailureRate": 0.1, "adDurationSeconds": 12,
                         "skipAfterSeconds": 4, "revenueUsd": 0.02},
        "rewarded": {"rewardAmount": 30, "rewardLabel": "Gems", "skipAfterSeconds": 99, "adDurationSeconds": 20},
        "appOpen": {"loadLatencySeconds": 0}
    })");
    EXPECT_EQ(c.seed, 42u);
    EXPECT_DOUBLE_EQ(c.initDelay, 2.5);
    EXPECT_TRUE(c.initFails);
    EXPECT_EQ(c.initFailAttempts, 3);
    EXPECT_EQ(c.initErrorCode, AdErrorCode::NetworkTimeout);
    const auto& i = c.Format(AdFormat::Interstitial);
    EXPECT_DOUBLE_EQ(i.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(i.minLatency, 0.5);
    EXPECT_DOUBLE_EQ(i.maxLatency, 3.0);
    EXPECT_EQ(i.failureCodes, (std::vector{AdErrorCode::NoFill, AdErrorCode::NetworkError}));
    ASSERT_EQ(i.outcomes.size(), 2u);
    EXPECT_EQ(i.outcomes[0], AdErrorCode::NoFill);
    // "fill" is stored as an empty optional; an entry that holds a value is a failure with that
    // code.
    EXPECT_FALSE(i.outcomes[1].has_value());
    EXPECT_DOUBLE_EQ(i.displayFailureRate, 0.1);
    EXPECT_DOUBLE_EQ(i.adDuration, 12);
    EXPECT_DOUBLE_EQ(i.skipAfter, 4);
    // A single number in the file becomes both ends of the range, here 0.02 to 0.02.
    EXPECT_DOUBLE_EQ(i.minRevenue, 0.02);
    EXPECT_DOUBLE_EQ(i.maxRevenue, 0.02);
    const auto& r = c.Format(AdFormat::Rewarded);
    EXPECT_EQ(r.rewardAmount, 30);
    EXPECT_EQ(r.rewardLabel, "Gems");
    // The file asks for 99 seconds in an ad of 20, and the smaller number wins. The text names
    // skipAfterSeconds before adDurationSeconds, so the cap must not depend on the order of the
    // keys.
    EXPECT_DOUBLE_EQ(r.skipAfter, 20) << "the close control never waits longer than the ad";
    // Zero is a valid latency, the lowest one; the refusal test below has -1 turned away.
    EXPECT_DOUBLE_EQ(c.Format(AdFormat::AppOpen).maxLatency, 0.0);
    // Formats the file leaves out keep their defaults.
    EXPECT_DOUBLE_EQ(c.Format(AdFormat::Banner).fillRate, 1.0);
}

TEST(AdNetworkConfig, EmptyObjectGivesDefaultsThatFillEverything) {
    const AdNetworkConfig c = AdNetworkConfig::Parse("{}");
    // A missing seed stays empty instead of becoming 0, so it can be told from a seed of 0 in the
    // file.
    EXPECT_FALSE(c.seed.has_value());
    EXPECT_FALSE(c.initFails);
    for (AdFormat f : platform::kAllAdFormats) EXPECT_DOUBLE_EQ(c.Format(f).fillRate, 1.0);
    // By default a rewarded ad can be closed only when it has run to its end, while an app-open ad
    // can be closed from its first moment.
    EXPECT_DOUBLE_EQ(c.Format(AdFormat::Rewarded).skipAfter, c.Format(AdFormat::Rewarded).adDuration);
    EXPECT_DOUBLE_EQ(c.Format(AdFormat::AppOpen).skipAfter, 0.0);
}

TEST(AdNetworkConfig, RefusesBadValuesNamingTheKey) {
    struct Case {
        const char* json;
        // A part of the message, not the whole. List entries are named by an index that starts at
        // 0, so "failureCodes[1]" is the second code.
        const char* mentions;
    };
    // The large numbers fail in two ways. 1e400 is beyond what a double can hold, so it is refused
    // as a number and no key is named. 18446744073709551616 is 2 to the power 64, one more than a
    // 64-bit unsigned seed can hold but still a readable number, so the message names the seed.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[1]", "JSON object"},
        {R"({"seed": -3})", "\"seed\""},
        {R"({"seed": "7"})", "\"seed\""},
        {R"({"initialization": {"fail": "yes"}})", "initialization.fail"},
        {R"({"initialization": {"errorCode": "Oops"}})", "initialization.errorCode"},
        {R"({"initialization": {"failAttempts": -1}})", "initialization.failAttempts"},
        {R"({"initialization": {"failAttempts": 1.5}})", "initialization.failAttempts"},
        {R"({"interstitial": {"fillRate": 1.5}})", "interstitial.fillRate"},
        {R"({"rewarded": {"loadLatencySeconds": -1}})", "rewarded.loadLatencySeconds"},
        {R"({"rewarded": {"loadLatencySeconds": [3, 1]}})", "rewarded.loadLatencySeconds"},
        {R"({"appOpen": {"loadLatencySeconds": [1, 2, 3]}})", "appOpen.loadLatencySeconds"},
        {R"({"banner": {"failureCodes": []}})", "banner.failureCodes"},
        {R"({"banner": {"failureCodes": ["NoFill", 7]}})", "banner.failureCodes[1]"},
        {R"({"interstitial": {"outcomes": ["fill", "Sometimes"]}})", "interstitial.outcomes[1]"},
        {R"({"interstitial": {"adDurationSeconds": 1e9}})", "interstitial.adDurationSeconds"},
        {R"({"rewarded": {"rewardAmount": 2.5}})", "rewarded.rewardAmount"},
        {R"({"rewarded": {"rewardLabel": 5}})", "rewarded.rewardLabel"},
        {R"({"interstitial": 3})", "\"interstitial\""},
        {R"({"seed": 1e400})", "number out of range"},
        {R"({"interstitial": {"fillRate": 1e999}})", "number out of range"},
        {R"({"seed": 18446744073709551616})", "\"seed\""},
    };
    for (const Case& c : cases) {
        // Adds the JSON text to a failure message, which would otherwise not say which case it
        // came from.
        SCOPED_TRACE(c.json);
        try {
            AdNetworkConfig::Parse(c.json);
            // Reached only when Parse did not throw. It marks the test as failed but does not
            // leave it, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const AdNetworkConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(AdNetworkConfig, UnknownKeysAreLoggedNotRefused) {
    // Must exist before Parse runs, or the log lines would not be captured.
    engine::ScopedLogCapture log;
    const AdNetworkConfig c = AdNetworkConfig::Parse(R"({"sed": 1, "rewarded": {"fillrate": 0.5}})");
    // The value under the misspelt key is not taken over as the seed.
    EXPECT_FALSE(c.seed.has_value());
    EXPECT_TRUE(log->Contains("[AdNetworkConfig] Ignoring unknown key \"sed\""));
    // A key inside a section is logged with the section's name in front, as in the error messages.
    EXPECT_TRUE(log->Contains("[AdNetworkConfig] Ignoring unknown key \"rewarded.fillrate\""));
}

TEST(AdNetworkConfig, LoadsFromAFile) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("ads_config_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / AdNetworkConfig::kFileName).string();

    EXPECT_THROW(AdNetworkConfig::Load(path), AdNetworkConfigError) << "a named file must exist";
    EXPECT_FALSE(AdNetworkConfig::LoadIfPresent(path).seed.has_value()) << "no file in the data folder: defaults";

    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the next line reads it. Opening it again further down replaces the old text.
    std::ofstream(path) << R"({"seed": 9, "banner": {"fillRate": 0}})";
    EXPECT_EQ(AdNetworkConfig::Load(path).seed, 9u);
    // The default fill rate is 1.0, so 0.0 shows that the file was really read.
    EXPECT_DOUBLE_EQ(AdNetworkConfig::LoadIfPresent(path).Format(AdFormat::Banner).fillRate, 0.0);

    std::ofstream(path) << R"({"seed": })";
    try {
        // LoadIfPresent forgives only a file that is absent; one that is there but broken throws
        // as it does from Load.
        AdNetworkConfig::LoadIfPresent(path);
        ADD_FAILURE() << "a broken file was accepted";
    } catch (const AdNetworkConfigError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << "the message names the file";
    }
    fs::remove_all(dir);
}

TEST(AdNetworkConfig, TheDataFoldersFileIsSetAsideWhenItCannotBeUsedAndTheDefaultsServe) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("ads_aside_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / AdNetworkConfig::kFileName).string();
    engine::ScopedLogCapture log;
    // Unlike the other two loaders, this one is expected to return defaults for a broken file
    // instead of throwing.
    EXPECT_FALSE(AdNetworkConfig::LoadOrSetAside(path).seed.has_value());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u) << "no file is no fault";

    std::ofstream(path) << R"({"seed": 4})";
    EXPECT_EQ(AdNetworkConfig::LoadOrSetAside(path).seed, 4u);
    EXPECT_TRUE(fs::exists(path)) << "a good file stays";

    // One text for each kind of trouble: a number out of range, broken JSON, and a value outside
    // its bounds. The last entry stands for a named pipe. A plain blocking open of a pipe for
    // reading waits for a writer, and none comes here, so the loader must not simply open whatever
    // has the name.
    for (const char* text : {R"({"seed": 1e400})", "{", R"({"interstitial": {"fillRate": 2}})", "fifo"}) {
        SCOPED_TRACE(text);
        // Without this the count of one error below would add up over the passes.
        log->Clear();
        if (std::string(text) == "fifo") {
            // mkfifo fails when the name is taken, so this also relies on the pass before having
            // moved its file away.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            std::ofstream(path) << text;
        }
        const AdNetworkConfig c = AdNetworkConfig::LoadOrSetAside(path);
        EXPECT_FALSE(c.seed.has_value());
        EXPECT_DOUBLE_EQ(c.Format(AdFormat::Interstitial).fillRate, 1.0);
        // symlink_status looks at the entry itself, so the check does not follow a link or open
        // the pipe.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        // From the second pass on a .corrupt entry is already there, so setting a file aside must
        // also work when that name is taken.
        EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".corrupt")));
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log->ContainsSubstring("the default ad settings are used"));
    }
    fs::remove_all(dir);
}
