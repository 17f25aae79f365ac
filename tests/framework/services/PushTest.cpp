// Push messages through the inbox: each is reported to analytics, "update" (exactly) opens the
// store page after the report, nothing private reaches the log, a broken file is set aside.

#include <gtest/gtest.h>

#include "ServicesWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "framework/services/PushNotification.h"
#include "framework/services/PushNotificationScript.h"

using servicestest::ServicesWorld;
namespace fs = std::filesystem;

namespace {

// Each fixture test gets a fresh ServicesWorld, drops message files into its inbox folder and
// pumps the engine until the component has counted them. The outcome is then read from the
// analytics file through Details, from the captured log through LogIndex, AllLog and Contains, and
// from the component's own fields. Messages are dropped only after SetUp has seen the registration
// token arrive. The last test needs no world: it hands ready-made tasks straight to
// LogTaskCompletion.
constexpr const char* kStorePage = "[LinkOpener] Open https://play.google.com/store/apps/details?id=org.example.words";

struct PushTest : ::testing::Test {
    ServicesWorld w;
    PushNotification* push = nullptr;

    void SetUp() override {
        w.Start();
        engine::SceneObject* obj = w.Scene().CreateObject("Services");
        obj->AddComponent<AnalyticsLogEvent>();
        push = obj->AddComponent<PushNotification>();
        // Must equal the id at the end of kStorePage, or the store page line is not found in the
        // log.
        push->bundleID_ForAndroid = "org.example.words";
        push->OnServicesInit();
        // Registration ends some frames after the call, so wait for it here; a timeout fails SetUp
        // and the test body is skipped.
        ASSERT_TRUE(w.PumpUntil([&] { return w.LogIndex("Received a registration token") != -1; }));
    }
    // Counts from the start of the test, not from the last call. At least `count` is enough, since
    // one pump may deliver several files; false after PumpUntil's default 5 seconds.
    bool Handled(int count) {
        return w.PumpUntil([&] { return push->MessagesReceived() >= count; });
    }
};

}  // namespace

TEST_F(PushTest, UpdateIsReportedBeforeTheStorePageOpens) {
    w.DropMessage("001.json", R"({"from": "1234", "id": "m-1", "data": {"action": "update"}})");
    ASSERT_TRUE(Handled(1));
    EXPECT_EQ(w.Details("evnt_push_notification"), (std::vector<std::string>{R"(message/{"action":"update"})"}));
    const int reported = w.LogIndex("evnt_name : evnt_push_notification");
    // LogIndex gives -1 for a missing line, so without this stop a missing report would let any
    // store page line pass the comparison below. A missing store page fails there by itself, as -1
    // is not above an index of 0 or more.
    ASSERT_NE(reported, -1);
    EXPECT_GT(w.LogIndex(kStorePage), reported) << w.AllLog();
    EXPECT_EQ(push->action, "update");
    for (const char* line : {"Received a new message from: 1234", "From: 1234", "Message ID: m-1"}) {
        EXPECT_TRUE(w.log->Contains(line)) << line;
    }
}

TEST_F(PushTest, AnyOtherMessageIsOnlyReported) {
    // In name order: a capital U, another action, no action, no data, a notification.
    w.DropMessage("001.json", R"({"from": "1", "id": "a", "data": {"action": "Update"}})");
    w.DropMessage("002.json", R"({"from": "1", "id": "b", "data": {"action": "open_shop"}})");
    w.DropMessage("003.json", R"({"from": "1", "id": "c", "data": {"level": "12"}})");
    w.DropMessage("004.json", R"({"from": "1", "id": "d"})");
    w.DropMessage("005.json", R"({"from": "1", "id": "e", "notification": {"title": "New", "body": "Fresh levels"}})");
    ASSERT_TRUE(Handled(5));
    // The detail is "message/" plus the data as compact JSON, {} when there is none; a
    // notification's body takes the place of the data, and its title is left out.
    EXPECT_EQ(w.Details("evnt_push_notification"),
              (std::vector<std::string>{R"(message/{"action":"Update"})", R"(message/{"action":"open_shop"})",
                                        R"(message/{"level":"12"})", "message/{}", "message/Fresh levels"}));
    EXPECT_EQ(w.LogIndex("[LinkOpener]"), -1) << "no store page";
    EXPECT_EQ(push->action, "open_shop") << "the last message that carried an action";
}

TEST_F(PushTest, NoTokenSenderLineBreakOrMessageTextReachesTheLog) {
    // In a raw string \n and \r stay as two characters, so the file holds JSON escapes and the
    // line breaks appear only once it is parsed. The log must show each as a question mark.
    w.DropMessage("001.json", R"({"from": "evil\n[error] forged line", "id": "m\r2",
        "notification": {"body": "Hi Ann Smith, ann@example.com"}, "data": {"action": "update"}})");
    ASSERT_TRUE(Handled(1));
    // The body wins over the data even when both are present, and analytics receives it whole;
    // only the log must go without it.
    EXPECT_EQ(w.Details("evnt_push_notification"), (std::vector<std::string>{"message/Hi Ann Smith, ann@example.com"}));
    const std::string token = w.messaging->Token();
    const std::string all = w.AllLog();
    EXPECT_EQ(all.find(token), std::string::npos);
    EXPECT_EQ(all.find("ann@example.com"), std::string::npos) << all;
    EXPECT_EQ(all.find("Ann Smith"), std::string::npos) << all;
    EXPECT_TRUE(w.log->Contains("Received a new message from: evil?[error] forged line")) << all;
    EXPECT_TRUE(w.log->Contains("Message ID: m?2"));
    EXPECT_EQ(w.log->Count(engine::LogLevel::Error), 0u);
}

TEST_F(PushTest, AFileThatIsNotJsonIsSetAsideAndTheNextMessageStillArrives) {
    const fs::path bad = w.data.path / "inbox" / "000.json";
    // The folder is made by hand because DropMessage, which otherwise creates it, runs only later.
    fs::create_directories(bad.parent_path());
    std::ofstream(bad) << "{\"from\": \"1\", \"data\": ";
    // Dated 30 seconds back so that it cannot pass for a file still being written. The stream
    // above is a temporary, closed at the end of its statement, so no later write resets this
    // time.
    fs::last_write_time(bad, fs::file_time_type::clock::now() - std::chrono::seconds(30));
    w.DropMessage("001.json", R"({"from": "1", "id": "ok", "data": {"action": "none"}})");
    ASSERT_TRUE(Handled(1));
    EXPECT_TRUE(w.PumpUntil([&] { return fs::exists(w.data.path / "inbox" / "rejected" / "000.json"); }));
    EXPECT_FALSE(fs::exists(bad));
    EXPECT_TRUE(w.log->Contains("[Messaging] Message file 000.json is not valid JSON; moved it to rejected/"));
    // With the inbox polled every 10 ms, this leaves room for several more polls in which a retry
    // would show.
    w.PumpFor(0.1);
    EXPECT_EQ(push->MessagesReceived(), 1) << "the broken file is never retried";
    EXPECT_EQ(w.Details("evnt_push_notification").size(), 1u);
}

TEST_F(PushTest, ARemovedComponentNoLongerHearsMessages) {
    // Takes the whole object, the analytics component included; `push` must not be used after
    // this, which is why the test cannot call Handled.
    w.Scene().Destroy(&push->Object());
    w.PumpFor(0.02);
    w.DropMessage("001.json", R"({"from": "1", "id": "late", "data": {"action": "update"}})");
    // Nothing signals that a message was ignored, so a fixed wait of many 10 ms polls stands in
    // for a condition.
    w.PumpFor(0.15);
    EXPECT_TRUE(w.Details("evnt_push_notification").empty());
    EXPECT_EQ(w.LogIndex("[LinkOpener]"), -1);
}

TEST(PushNotificationScript, LogsHowThePermissionRequestEnded) {
    engine::ScopedLogCapture log;
    platform::TaskCompletionSource<> cancelled;
    cancelled.SetCanceled();
    platform::TaskFailure twoFailures("Notification permission was not granted", "PermissionDenied");
    // The inner failure has an empty code, so its expected line is the bare message, without the
    // "Error.PermissionDenied: " form of the outer one.
    twoFailures.inner.push_back({"settings locked by policy", ""});
    // `lines` is the entire log expected from one call, in order, not just a part of it.
    struct Case {
        platform::Task<> task;
        bool result;
        std::vector<std::string> lines;
    };
    // The last case is a default-constructed task, which has no outcome to report: the result is
    // false and nothing is logged.
    const Case cases[] = {
        {platform::Task<>::FromResult({}), true, {"Ask completed"}},
        {cancelled.GetTask(), false, {"Ask canceled."}},
        {platform::Task<>::FromFailure(twoFailures),
         false,
         {"Ask encounted an error.", "Error.PermissionDenied: Notification permission was not granted",
          "settings locked by policy"}},
        {platform::Task<>(), false, {}},
    };
    for (const Case& c : cases) {
        // Texts() is compared whole, so lines left from the previous case would fail this one.
        log->Clear();
        EXPECT_EQ(PushNotificationScript::LogTaskCompletion(c.task, "Ask"), c.result);
        EXPECT_EQ(log->Texts(), c.lines);
    }
}
