// The analytics wrapper's event shape and log lines, the events nothing in the game sends yet,
// and install and app-open reports across runs.

#include <gtest/gtest.h>

#include "ServicesWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "framework/services/AnalyticsManager.h"

using servicestest::ServicesWorld;

namespace {

struct AnalyticsTest : ::testing::Test {
    ServicesWorld w;
    AnalyticsLogEvent* analytics = nullptr;

    void SetUp() override {
        w.Start();
        analytics = w.Scene().CreateObject("Analytics")->AddComponent<AnalyticsLogEvent>();
    }
    // Reads the lines again on each call. A missing line makes at() throw, which fails the test
    // instead of reading past the end.
    std::string Line(std::size_t i) { return w.RawAnalyticsLines().at(i); }
};

}  // namespace

TEST_F(AnalyticsTest, LogEventWithSendsThePrefixedNameWithTypeAndDetail) {
    // The name gains the evnt_ prefix and its space becomes an underscore, while type and detail
    // are sent unchanged. The log line also carries profile_type, which the sent event does not.
    analytics->LogEventWith("my event", "t", "d");
    EXPECT_EQ(Line(0), R"({"event":"evnt_my_event","params":{"evnt_type":"t","evnt_detail":"d"}})");
    EXPECT_TRUE(w.log->Contains("Event Fire with following param => evnt_name : evnt_my_event , evnt_type : t , "
                                "evnt_detail : d , profile_type : free "));
}

TEST_F(AnalyticsTest, APrivateDetailReachesAnalyticsButNotTheLog) {
    analytics->LogEventWithPrivateDetail("push_notification", "user_action", "message/Hi Ann, your code is 4711");
    EXPECT_EQ(w.Details("evnt_push_notification"), (std::vector<std::string>{"message/Hi Ann, your code is 4711"}));
    EXPECT_EQ(w.AllLog().find("4711"), std::string::npos) << w.AllLog();
    // The log gives the length in place of the text: 8 characters for "message/" and 25 for the
    // rest make 33.
    EXPECT_NE(w.LogIndex("evnt_name : evnt_push_notification , evnt_type : user_action , evnt_detail : (33 characters"),
              -1)
        << w.AllLog();
}

TEST_F(AnalyticsTest, TheOtherEventsKeepTheirNamesParametersAndLogLines) {
    // This call takes the screen class separately. SetEventScreenView has one argument and uses it
    // for both name and class.
    analytics->SetEventScreenViewForPlayScreen("Play", "Iceland");
    analytics->SetEventScreenView("HomeScreen");
    // The first argument does not reach the event, and the second ends up behind
    // "learning_completed/".
    analytics->LogGameCompleteEvent("ignored", "12");
    // The time is sent as a string, "3.5", while the number given to logWithParamitor stays a
    // number in the event.
    analytics->setAnalitcLog("3.5");
    analytics->setAnalitcLog2();
    analytics->logWithParamitor(7);
    const std::vector<std::string> expected = {
        R"({"event":"screen_view","params":{"screen_name":"Play","screen_class":"Iceland"}})",
        R"({"event":"screen_view","params":{"screen_name":"HomeScreen","screen_class":"HomeScreen"}})",
        R"({"event":"evnt_learning_completed","params":{"evnt_type":"user_learning","evnt_detail":"learning_completed/12"}})",
        R"({"event":"charactorFill","params":{"TimeTake":"3.5"}})",
        R"({"event":"draw_scene_open","params":{}})",
        R"({"event":"log_with_number","params":{"numberp":7}})",
    };
    // Stops the test before Line can throw on a missing entry, and also shows that no call sent an
    // extra event.
    ASSERT_EQ(w.AnalyticsLines().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Line(i), expected[i]);
    for (const char* line : {"SetEventScreenView first arg: Play second arg : Iceland", "charactorFill event called",
                             "draw_scene_open event called", "log_with_number event called"}) {
        EXPECT_TRUE(w.log->Contains(line)) << line;
    }
}

TEST_F(AnalyticsTest, ServicesReadySetsTheUserIdAndCollects) {
    // Switched off first, so that finding it on afterwards proves OnServicesInit did it.
    w.analytics->SetAnalyticsCollectionEnabled(false);
    analytics->userIdSource = [] { return std::string("ad-user-1"); };
    analytics->OnServicesInit();
    EXPECT_TRUE(w.analytics->AnalyticsCollectionEnabled());
    EXPECT_EQ(Line(0), R"({"user_id":"ad-user-1"})");
    EXPECT_EQ(w.AllLog().find("ad-user-1"), std::string::npos) << "the id is not logged";

    // Without a source the device's own id is used.
    analytics->userIdSource = nullptr;
    analytics->OnServicesInit();
    const std::string id = w.AnalyticsLines().at(1).at("user_id");
    EXPECT_EQ(id.size(), 32u);
    // The id sent is the one kept in the device_id file of the data folder.
    EXPECT_EQ(id, *engine::File::ReadAllText(w.data / "device_id"));
}

TEST_F(AnalyticsTest, InstallIsReportedOnceInTheFirstRunWithServicesAndAppOpenEveryRun) {
    // Plays one launch of the game. The status is set before Start so that the new run meets it,
    // and the log is cleared so that the wait ends on this run's line and not on an earlier one.
    // Sent events and preferences carry over from run to run, which is what the install check
    // relies on.
    auto run = [&](platform::DependencyStatus status) {
        w.dependencyOptions.status = status;
        w.log->Clear();
        w.Start();
        auto* manager = w.Scene().CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
        w.PumpUntil([&] { return w.LogIndex("[AnalyticsManager]") != -1; });
        return manager;
    };
    run(platform::DependencyStatus::UnavailableUpdateRequired);
    EXPECT_NE(w.LogIndex("[AnalyticsManager] Could not resolve all dependencies: UnavailableUpdateRequired"), -1);
    EXPECT_TRUE(w.EventNames().empty());
    // A run without services must leave no install mark, or the install would count as reported
    // before it was ever sent.
    EXPECT_FALSE(engine::Preferences::HasKey("First_Install"));

    AnalyticsManager* manager = run(platform::DependencyStatus::Available);
    EXPECT_TRUE(manager->isServicesInitialized);
    ASSERT_NE(manager->app, nullptr);
    EXPECT_EQ(w.EventNames(), (std::vector<std::string>{"InstallCount", "AppOpen"}));
    EXPECT_EQ(Line(0), R"({"event":"InstallCount","params":{"install_count":1}})");
    EXPECT_EQ(Line(1), R"({"event":"AppOpen","params":{"app_open":1}})");
    EXPECT_LT(w.LogIndex("Install Event added"), w.LogIndex("AppOpen Event added"));

    // Adds two AppOpen events, one from the launch and one from _TestEvent. With the two events of
    // the run before, that makes four, and no second InstallCount.
    run(platform::DependencyStatus::Available)->_TestEvent();
    EXPECT_EQ(w.EventNames(), (std::vector<std::string>{"InstallCount", "AppOpen", "AppOpen", "AppOpen"}));
    EXPECT_EQ(AnalyticsManager::Instance()->m_click_times, 1);
}
