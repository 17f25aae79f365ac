// The level interval between interstitials: the stored value of the last run, a fetch that
// replaces it for this run and is stored truncated for the next, and every way a fetch can fail
// leaving the value in force — from a local file and from a loopback HTTP server.

#include <gtest/gtest.h>

#include <optional>

#include "LoopbackHttpServer.h"
#include "ServicesWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/services/RemoteConfigFetcher.h"

using servicestest::ServicesWorld;
using Route = testkit::LoopbackHttpServer::Route;
namespace fs = std::filesystem;

namespace {

struct Case {
    const char* name;
    std::optional<int> stored;  // "Display_Ads_After" from an earlier run
    std::string source;         // remote_config.json text, or an address of the server
    double used;                // display_Ads_After for this run
    std::optional<int> kept;    // the preference afterwards
    std::string logged;         // a part of the last log line of the fetch
};

struct RemoteConfigFetcherTest : ::testing::Test {
    ServicesWorld w;
    testkit::LoopbackHttpServer server;

    RemoteConfigFetcherTest() {
        server.Set("/good", Route(200, "application/json", R"({"Display_Ads_After": 2.7})"));
        server.Set("/bad-json", Route(200, "application/json", R"({"Display_Ads_After": )"));
        server.Set("/error", Route(500, "text/plain", "boom"));
        server.Set("/slow", Route(200, "application/json", R"({"Display_Ads_After": 9})", 2000));
    }

    // A run whose stores hold only the bonus meter's two numbers, up to the services-ready call;
    // the source is the caller's.
    RemoteConfigFetcher& StartWithStoredMeter(int wordsPerChest, int chestCoins) {
        w.Start();
        engine::Preferences::DeleteAll();
        engine::Preferences::SetInt("Bonus_Words_Per_Chest", wordsPerChest);
        engine::Preferences::SetInt("Bonus_Chest_Coins", chestCoins);
        auto* fetcher = w.Scene().CreateObject("RemoteConfig")->AddComponent<RemoteConfigFetcher>();
        fetcher->AfterInit();
        return *fetcher;
    }

    // One run: the stored value, the source, the services-ready call; waits for the fetch's end.
    RemoteConfigFetcher& Run(const Case& c) {
        const bool remote = c.source.rfind("http://", 0) == 0;
        w.remoteOptions.source = remote ? c.source : "remote_config.json";
        if (!remote && !c.source.empty()) w.WriteRemoteConfig(c.source);
        w.Start();
        engine::Preferences::DeleteAll();
        if (c.stored) engine::Preferences::SetInt("Display_Ads_After", *c.stored);
        auto* fetcher = w.Scene().CreateObject("RemoteConfig")->AddComponent<RemoteConfigFetcher>();
        fetcher->AfterInit();
        EXPECT_TRUE(w.PumpUntil([&] {
            return w.LogIndex("remote config") != -1 || w.LogIndex("display_Ads_After") != -1 ||
                   w.LogIndex("[RemoteConfigFetcher]") != -1;
        }));
        return *fetcher;
    }
    void Check(const Case& c) {
        SCOPED_TRACE(c.name);
        RemoteConfigFetcher& fetcher = Run(c);
        EXPECT_DOUBLE_EQ(fetcher.display_Ads_After, c.used);
        EXPECT_EQ(fetcher.isValueFetch, c.logged.rfind("From remote", 0) == 0);
        if (c.kept) {
            EXPECT_EQ(engine::Preferences::GetInt("Display_Ads_After", -1), *c.kept);
        } else {
            EXPECT_FALSE(engine::Preferences::HasKey("Display_Ads_After"));
        }
        EXPECT_NE(w.LogIndex(c.logged), -1) << w.AllLog();
        w.Stop();
        w.log->Clear();
        fs::remove(w.data.path / "remote_config.json");
    }
};

}  // namespace

TEST_F(RemoteConfigFetcherTest, AFetchReplacesTheStoredValueAndAFailureKeepsIt) {
    const Case cases[] = {
        {"fetched 2.7", std::nullopt, R"({"Display_Ads_After": 2.7})", 2.7, 2,
         "From remote display_Ads_After        : 2.7"},
        {"fetched over a stored one", 4, R"({"Display_Ads_After": "3"})", 3.0, 3,
         "From remote display_Ads_After        : 3"},
        {"stored 4, no configuration", 4, "", 4.0, 4,
         "Failed to fetch remote config: The configuration file remote_config.json cannot be read"},
        {"nothing stored, no configuration", std::nullopt, "", 2.0, std::nullopt, "Failed to fetch remote config: "},
        {"not JSON", 4, "{oops", 4.0, 4, "Failed to fetch remote config: The configuration is not valid JSON"},
        {"key missing", 4, R"({"other": 1})", 4.0, 4,
         "[RemoteConfigFetcher] The remote config has no Display_Ads_After; keeping 4"},
        {"not a number", 4, R"({"Display_Ads_After": "soon"})", 4.0, 4, "'soon' is not a usable number; keeping 4"},
        {"beyond a stored integer", 4, R"({"Display_Ads_After": 1e300})", 4.0, 4, "is not a usable number"},
        // Under one level is no interval: 0 and below would stop interstitials for good, 0.5 would
        // show one after every level (and store 0).
        {"zero", 4, R"({"Display_Ads_After": 0})", 4.0, 4, "'0' is not a usable number; keeping 4"},
        {"negative", 4, R"({"Display_Ads_After": -3})", 4.0, 4, "'-3' is not a usable number; keeping 4"},
        {"a fraction of a level", std::nullopt, R"({"Display_Ads_After": 0.5})", 2.0, std::nullopt,
         "'0.5' is not a usable number; keeping 2"},
        {"exactly one level", 4, R"({"Display_Ads_After": 1})", 1.0, 1, "From remote display_Ads_After        : 1"},
        {"a stored 0 from an older run", 0, "", 2.0, 0, "Failed to fetch remote config: "},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(RemoteConfigFetcherTest, AFailedActivationKeepsTheValueInForce) {
    w.remoteOptions.activateFailure = "activation refused";
    Check({"activation refused", 4, R"({"Display_Ads_After": 6})", 4.0, 4,
           "Failed to activate remote config: activation refused"});
}

TEST_F(RemoteConfigFetcherTest, FromAnHttpServer) {
    const Case cases[] = {
        {"good JSON", 4, server.Url("/good"), 2.7, 2, "From remote display_Ads_After        : 2.7"},
        {"bad JSON", 4, server.Url("/bad-json"), 4.0, 4,
         "Failed to fetch remote config: The configuration is not valid"},
        {"500", 4, server.Url("/error"), 4.0, 4, "Failed to fetch remote config: HTTP status 500"},
        {"slow", 4, server.Url("/slow"), 4.0, 4, "Failed to fetch remote config: No answer within 300 ms"},
    };
    for (const Case& c : cases) Check(c);
    EXPECT_EQ(server.Requests("/good"), 1);
}

// The bonus meter's two numbers: a whole number from 1 to its cap replaces the value in force and
// is kept for the next run; 0, a negative, a fraction, too large a number or no number at all
// keeps the value in force, and a configuration that does not name them says nothing.
TEST_F(RemoteConfigFetcherTest, TheBonusMetersNumbersAreWholeNumbersAboveZeroOrTheValueInForceStays) {
    struct MeterCase {
        const char* name;
        std::string json;  // the two keys' part of the configuration
        int words, coins;  // in force afterwards (stored values 12 and 30 from an earlier run)
        bool complaint;
    };
    const MeterCase cases[] = {
        {"good", R"("Bonus_Words_Per_Chest": 8, "Bonus_Chest_Coins": "40")", 8, 40, false},
        {"not named", R"("other": 1)", 12, 30, false},
        {"zero", R"("Bonus_Words_Per_Chest": 0, "Bonus_Chest_Coins": 0)", 12, 30, true},
        {"negative", R"("Bonus_Words_Per_Chest": -4, "Bonus_Chest_Coins": -1)", 12, 30, true},
        {"fraction", R"("Bonus_Words_Per_Chest": 7.5, "Bonus_Chest_Coins": "0.5")", 12, 30, true},
        {"too large", R"("Bonus_Words_Per_Chest": 1001, "Bonus_Chest_Coins": 1e300)", 12, 30, true},
        {"no number", R"("Bonus_Words_Per_Chest": "ten", "Bonus_Chest_Coins": true)", 12, 30, true},
        {"one good, one not", R"("Bonus_Words_Per_Chest": 1000, "Bonus_Chest_Coins": 2.25)", 1000, 30, true},
    };
    for (const MeterCase& c : cases) {
        SCOPED_TRACE(c.name);
        w.remoteOptions.source = "remote_config.json";
        w.WriteRemoteConfig(R"({"Display_Ads_After": 3, )" + c.json + "}");
        RemoteConfigFetcher* fetcher = &StartWithStoredMeter(12, 30);
        EXPECT_EQ(fetcher->bonus_Words_Per_Chest, 12) << "the stored value, until the fetch";
        ASSERT_TRUE(w.PumpUntil([&] { return w.LogIndex("display_Ads_After") != -1; })) << w.AllLog();
        EXPECT_EQ(fetcher->bonus_Words_Per_Chest, c.words);
        EXPECT_EQ(fetcher->bonus_Chest_Coins, c.coins);
        EXPECT_EQ(engine::Preferences::GetInt("Bonus_Words_Per_Chest", -1), c.words);
        EXPECT_EQ(engine::Preferences::GetInt("Bonus_Chest_Coins", -1), c.coins);
        EXPECT_EQ(w.LogIndex("is not a whole number from 1 to ") != -1, c.complaint) << w.AllLog();
        EXPECT_DOUBLE_EQ(fetcher->display_Ads_After, 3.0) << "the interval is read as it always was";
        w.Stop();
        w.log->Clear();
        fs::remove(w.data.path / "remote_config.json");
    }
}

TEST_F(RemoteConfigFetcherTest, AStoredMeterNumberOutOfRangeIsNotTaken) {
    w.remoteOptions.source = "remote_config.json";
    RemoteConfigFetcher* fetcher = &StartWithStoredMeter(0, 999999);
    EXPECT_EQ(fetcher->bonus_Words_Per_Chest, 10);
    EXPECT_EQ(fetcher->bonus_Chest_Coins, 25);
}
