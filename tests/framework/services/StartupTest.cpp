// Start-up of the services as the scene wires them: the dependency check, the one ready signal
// and its listeners, and what stays idle when the services never come up.

#include <gtest/gtest.h>

#include <stdexcept>

#include "ServicesWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/services/PushNotification.h"
#include "framework/services/PushNotificationScript.h"
#include "framework/services/RemoteConfigFetcher.h"
#include "framework/services/ServicesInit.h"
#include "scenes/ServicesSetup.h"

using servicestest::ServicesWorld;
namespace fs = std::filesystem;

namespace {

// Nothing runs until StartServices is called, so a test can set dependencyOptions, the
// configuration and the inbox first. The state after that is read through the services' static
// instances, and time moves only when the test pumps.
struct StartupTest : ::testing::Test {
    ServicesWorld w;

    ServicesInit& StartServices() {
        w.Start();
        return Lexiweave::AddServices(w.Scene());
    }
    // True for either end state, so a wait ends whichever way the dependency check goes and the
    // test then asserts which one it was. The null check covers the time before a ServicesInit
    // exists.
    bool ReadyOrFailed() {
        ServicesInit* init = ServicesInit::Instace();
        return init && (init->CurrentState() == ServicesInit::State::Ready ||
                        init->CurrentState() == ServicesInit::State::Failed);
    }
    // Log lines that hold `part`.
    std::size_t Lines(const std::string& part) const {
        // Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the text
        // twice still counts once.
        std::size_t n = 0;
        for (const auto& t : w.log.Sink().Texts()) n += t.find(part) != std::string::npos;
        return n;
    }
    bool UserIdSent() {
        for (const auto& line : w.AnalyticsLines()) {
            if (line.contains("user_id")) return true;
        }
        return false;
    }
};

// Throws from its first update, once the services are up.
struct Thrower : engine::Component {
    // The flag is set before the throw because nothing after it would run. Later updates then pass
    // quietly, which is what lets the test expect exactly one report.
    void OnUpdate() override {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("board fell over");
        }
    }
    bool thrown = false;
};

}  // namespace

TEST_F(StartupTest, AvailableServicesRaiseTheReadySignalOnceAndEveryListenerRuns) {
    // The value 3 differs from the 2.0 that the fetcher holds when start-up fails, so reading 3.0
    // later proves that this configuration was fetched.
    w.WriteRemoteConfig(R"({"Display_Ads_After": 3})");
    ServicesInit& init = StartServices();
    int raised = 0;
    // Added before the first pump, so a signal raised while pumping is counted.
    init.servicesInitilize.AddListener([&] { ++raised; });
    ASSERT_TRUE(w.PumpUntil([&] { return RemoteConfigFetcher::Instance()->isValueFetch; }));
    // A little more time after the fetch, so that a second raise of the signal would show in the
    // count.
    w.PumpFor(0.05);

    EXPECT_EQ(raised, 1);
    EXPECT_EQ(init.CurrentState(), ServicesInit::State::Ready);
    ASSERT_NE(init.app, nullptr);
    EXPECT_FALSE(w.crashes->ReportUncaughtExceptionsAsFatal()) << "crash reports were configured";
    EXPECT_TRUE(UserIdSent()) << "analytics has its user id";
    EXPECT_TRUE(PushNotification::Instance()->Attached());
    EXPECT_DOUBLE_EQ(RemoteConfigFetcher::Instance()->display_Ads_After, 3.0);
    EXPECT_EQ(init.Object().GetScene().Name(), w.Engine().PersistentScene().Name())
        << "the services live on across scene loads";

    // A failure after start-up is a non-fatal report now.
    w.Scene().CreateObject("Board")->AddComponent<Thrower>();
    w.PumpFor(0.05);
    // Asserted before the loop: with an empty folder the loop would check nothing and still pass.
    ASSERT_EQ(w.crashes->ReportsWritten(), 1);
    for (const auto& entry : fs::directory_iterator(w.crashes->Folder())) {
        const auto report = nlohmann::json::parse(*engine::File::ReadAllText(entry.path().string()));
        EXPECT_EQ(report.at("fatal"), false);
        EXPECT_EQ(report.at("message"), "board fell over");
    }
}

// A message that waits in the inbox when the game starts reaches both of the game's listeners,
// whichever attaches first, and one that comes later reaches both as well.
TEST_F(StartupTest, AMessageWaitingAtStartReachesEveryListener) {
    // The dependency answer is held back for half a second, which leaves the message lying in the
    // inbox while the services are still starting.
    w.dependencyOptions.delayMs = 500;
    w.DropMessage("001.json", R"({"from": "1234", "id": "waiting", "data": {"action": "update"}})");
    StartServices();
    ASSERT_TRUE(w.PumpUntil([&] { return PushNotification::Instance()->MessagesReceived() == 1; }));
    ASSERT_TRUE(w.PumpUntil([&] { return PushNotificationScript::Instance()->isServicesInitialized; }));
    // Both waits can end at the first sign of success; the extra time lets a repeated delivery
    // reach the log before the lines are counted.
    w.PumpFor(0.1);
    EXPECT_EQ(Lines("Received a new message from: 1234"), 2u) << "once by each listener\n" << w.AllLog();
    // Both listeners log the message, yet the event is recorded once and the store page is opened
    // once, so the payload is not acted on twice.
    EXPECT_EQ(w.Details("evnt_push_notification"), (std::vector<std::string>{R"(message/{"action":"update"})"}));
    EXPECT_EQ(Lines("[LinkOpener] Open https://play.google.com/store/apps/details?id=org.lexiweave.lexiweave"), 1u);
    // A delivered message leaves the inbox folder.
    EXPECT_FALSE(fs::exists(w.data.path / "inbox" / "001.json"));

    w.DropMessage("002.json", R"({"from": "5678", "id": "later", "data": {}})");
    ASSERT_TRUE(w.PumpUntil([&] { return PushNotification::Instance()->MessagesReceived() == 2; }));
    w.PumpFor(0.1);
    EXPECT_EQ(Lines("Received a new message from: 5678"), 2u);
    EXPECT_EQ(PushNotification::Instance()->MessagesReceived(), 2) << "nothing twice";
}

// Start-up can fail in two ways: the check answers that the services are missing, or it fails with
// an error. The second row keeps the status Available, so it also shows that the error wins over
// the status. Both rows share one world, so each pass has to clean up after itself.
TEST_F(StartupTest, UnavailableServicesLeaveEveryListenerIdle) {
    struct Case {
        platform::DependencyStatus status;
        const char* failure;
        const char* logged;
    };
    const Case cases[] = {
        {platform::DependencyStatus::UnavailableMissing, "", "dependencies: UnavailableMissing"},
        {platform::DependencyStatus::Available, "play services crashed", "dependencies: play services crashed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        w.dependencyOptions.status = c.status;
        w.dependencyOptions.failure = c.failure;
        // A value stored by an earlier run, and a configuration that would replace it.
        engine::Preferences::SetInt("Display_Ads_After", 4);
        w.WriteRemoteConfig(R"({"Display_Ads_After": 7})");
        ServicesInit& init = StartServices();
        int raised = 0;
        init.servicesInitilize.AddListener([&] { ++raised; });
        ASSERT_TRUE(w.PumpUntil([&] { return ReadyOrFailed(); }));
        // Dropped only once start-up has failed, followed by 0.2 seconds of pumping, so the checks
        // for silence below have given a listener time to react.
        w.DropMessage("001.json", R"({"from": "s", "id": "m1", "data": {"action": "update"}})");
        w.PumpFor(0.2);

        EXPECT_EQ(init.CurrentState(), ServicesInit::State::Failed);
        EXPECT_EQ(raised, 0);
        // LogIndex gives -1 when no line matches; here the reason has to be in the log.
        EXPECT_NE(w.LogIndex(c.logged), -1) << w.AllLog();
        EXPECT_EQ(w.log->Count(engine::LogLevel::Error), 2u) << "start-up and the analytics manager, nothing else";
        EXPECT_EQ(init.app, nullptr);
        EXPECT_TRUE(w.crashes->ReportUncaughtExceptionsAsFatal());
        EXPECT_FALSE(UserIdSent());
        EXPECT_FALSE(PushNotification::Instance()->Attached());
        EXPECT_FALSE(PushNotificationScript::Instance()->isServicesInitialized) << "it keeps waiting";
        EXPECT_EQ(w.LogIndex("Received a new message"), -1);
        // Neither the stored 4 nor the configured 7 arrives; 2.0 is what the fetcher holds when
        // its listener never runs.
        EXPECT_DOUBLE_EQ(RemoteConfigFetcher::Instance()->display_Ads_After, 2.0) << "not even the stored value";
        EXPECT_FALSE(AnalyticsManager::Instance()->isServicesInitialized);
        // The game services sign in on their own; the cloud services' events never come.
        EXPECT_EQ(w.EventNames(), (std::vector<std::string>{"evnt_gamecenter_signed_in"}));
        EXPECT_FALSE(engine::Preferences::HasKey("First_Install"));
        // The next case expects exact counts and missing lines. Without this, the first case's two
        // errors, its events and its undelivered message would be taken for the second's.
        w.Stop();
        w.log->Clear();
        fs::remove_all(w.data.path / "inbox");
        fs::remove(w.data.path / "analytics.jsonl");
    }
}

TEST_F(StartupTest, BuildingTheScenesAgainKeepsOneSetOfServices) {
    ServicesInit& first = StartServices();
    w.PumpUntil([&] { return ReadyOrFailed(); });
    // Loading this scene runs AddServices a second time, and the direct call below makes a third.
    // Each has to find the existing set instead of building another.
    w.Engine().Loader().Register("Next", [](engine::Scene& scene) { Lexiweave::AddServices(scene); });
    w.Engine().Loader().Load("Next");
    w.PumpFor(0.05);
    // Compares addresses: an equal but newly built ServicesInit would fail here.
    EXPECT_EQ(&Lexiweave::AddServices(w.Scene()), &first);
    EXPECT_EQ(w.Engine().FindAll<ServicesInit>(true).size(), 1u);
    EXPECT_EQ(w.Engine().FindAll<AnalyticsManager>(true).size(), 1u);
    EXPECT_NE(PushNotification::Instance(), nullptr) << "kept across the load";
    EXPECT_EQ(first.CurrentState(), ServicesInit::State::Ready);
}

TEST_F(StartupTest, ASecondAnalyticsManagerOrMessagingScriptRemovesItself) {
    StartServices();
    // Both pointers are taken before the extras exist, so the checks can tell the original from a
    // newcomer that took its place.
    auto* manager = AnalyticsManager::Instance();
    auto* script = PushNotificationScript::Instance();
    w.Scene().CreateObject("Extra")->AddComponent<AnalyticsManager>();
    w.Scene().CreateObject("Extra2")->AddComponent<PushNotificationScript>();
    ASSERT_TRUE(w.PumpUntil([&] { return script->isServicesInitialized; }));
    EXPECT_EQ(w.Engine().FindAll<AnalyticsManager>(true).size(), 1u);
    EXPECT_EQ(w.Engine().FindAll<PushNotificationScript>(true).size(), 1u);
    EXPECT_EQ(AnalyticsManager::Instance(), manager);
    // The game-services sign-in answers on its own clock and may log its event at any point; the
    // start-up events are the ones a second manager would have doubled.
    std::vector<std::string> startup = w.EventNames();
    std::erase(startup, "evnt_gamecenter_signed_in");
    EXPECT_EQ(startup, (std::vector<std::string>{"InstallCount", "AppOpen"})) << "the extra one sent nothing";
    // Waited for, since the permission answer may come later than everything checked above.
    EXPECT_TRUE(w.PumpUntil([&] { return w.LogIndex("RequestPermissionAsync completed") != -1; }));
}
