/*
 * Drives InboxMessaging by putting files into an inbox folder, pumping the engine loop, and then
 * checking both the messages received and what is left on disk. A delivered file disappears, a
 * rejected one moves to rejected/, and one that nobody listens for stays where it is. Listeners
 * are called while the loop is pumped, so a test has to pump before it looks at what it received.
 * Waits for something expected use PumpUntil; a short PumpFor afterwards gives an unwanted second
 * delivery time to show.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "PlatformTestKit.h"
#include "engine/core/Log.h"
#include "platform/cloud/InboxMessaging.h"

namespace fs = std::filesystem;
using platform::CloudMessage;
using platform::InboxMessaging;
using platform::InboxOptions;

namespace {

class MessagingTest : public ::testing::Test {
protected:
    testkit::DataFolder data;
    testkit::EngineLoop loop;
    engine::ScopedLogCapture log;
    // Built from data.path, so it must stay declared after data: members are initialised in the
    // order they are declared.
    fs::path inbox = data.path / "inbox";

    MessagingTest() { fs::create_directories(inbox); }

    InboxOptions Options() {
        // At 10 ms between polls, a pump of 0.1 s leaves room for about ten looks at the folder.
        InboxOptions o;
        o.pollMs = 10;
        return o;
    }
    // Dropped the way a sender should: written under another name, then renamed into place.
    void Drop(const std::string& name, const std::string& text) {
        // The .part ending keeps the unfinished text from being taken for a message, since only
        // .json names count. The rename stays within one folder, so the final name appears with
        // its whole text.
        const fs::path temp = inbox / (name + ".part");
        // The unnamed stream closes at the end of this statement, which puts the text on disk
        // before the rename.
        std::ofstream(temp) << text;
        fs::rename(temp, inbox / name);
    }
    // Written in place, and dated as if it had been there a while.
    void DropOld(const std::string& name, const std::string& text) {
        std::ofstream(inbox / name) << text;
        // Thirty seconds of age puts the file past the moment of grace a freshly written one gets,
        // so a bad file is rejected without a long wait.
        fs::last_write_time(inbox / name, fs::file_time_type::clock::now() - std::chrono::seconds(30));
    }
};

}  // namespace

TEST_F(MessagingTest, EachFileIsDeliveredOnceOnTheMainThreadInNameOrder) {
    // Dropped in reverse, and before messaging exists, so m1 can come first only if the waiting
    // files are sorted by name.
    Drop("002.json", R"({"from": "sender-1", "id": "m2", "data": {"n": 2}})");
    Drop("001.json", R"({"from": "sender-1", "id": "m1", "data": {"action": "update"}})");
    std::ofstream(inbox / "notes.txt") << "not a message";

    InboxMessaging messaging(Options());
    std::vector<CloudMessage> got;
    bool offMainThread = false;
    const auto mainThread = std::this_thread::get_id();
    messaging.SubscribeMessageReceived([&](const CloudMessage& m) {
        // The flag gathers with |=, so a single call on another thread is enough to fail the check
        // below.
        offMainThread |= std::this_thread::get_id() != mainThread;
        got.push_back(m);
    });
    ASSERT_TRUE(loop.PumpUntil([&] { return got.size() == 2; }));
    loop.PumpFor(0.1);
    ASSERT_EQ(got.size(), 2u) << "nothing is delivered twice";
    EXPECT_FALSE(offMainThread);
    EXPECT_EQ(got[0].MessageId, "m1");
    EXPECT_EQ(got[0].From, "sender-1");
    EXPECT_EQ(got[0].Data.at("action"), "update");
    EXPECT_EQ(got[1].Data.at("n"), "2") << "values that are not text arrive in their text form";
    EXPECT_FALSE(fs::exists(inbox / "001.json"));
    EXPECT_FALSE(fs::exists(inbox / "002.json"));
    EXPECT_TRUE(fs::exists(inbox / "notes.txt")) << "only .json files are messages";

    // Neither "from" nor "data" is given: the message still arrives, with empty Data. It also
    // shows that the subscription outlives the first batch.
    Drop("003.json", R"({"id": "m3"})");
    ASSERT_TRUE(loop.PumpUntil([&] { return got.size() == 3; }));
    EXPECT_TRUE(got[2].Data.empty());
}

TEST_F(MessagingTest, FilesThatAreNotMessagesAreMovedAsideOnceWithAnError) {
    // Three different reasons to reject: text that does not parse, valid JSON whose "data" is a
    // number, and valid JSON that is too big. The last holds 70 * 1024 = 71,680 letters, so its
    // size is the only thing wrong with it.
    DropOld("bad.json", "{not json");
    DropOld("shape.json", R"({"id": "x", "data": 5})");
    DropOld("big.json", "{\"id\": \"" + std::string(70 * 1024, 'a') + "\"}");
    Drop("good.json", R"({"id": "ok"})");
    InboxMessaging messaging(Options());
    std::vector<std::string> ids;
    messaging.SubscribeMessageReceived([&](const CloudMessage& m) { ids.push_back(m.MessageId); });
    ASSERT_TRUE(loop.PumpUntil([&] { return fs::exists(inbox / "rejected" / "big.json") && !ids.empty(); }));
    // By name, shape.json comes after good.json, so the wait above may end before it is handled.
    // This pump gives it time, and lets a repeated error show.
    loop.PumpFor(0.1);
    EXPECT_EQ(ids, (std::vector<std::string>{"ok"}));
    for (const char* name : {"bad.json", "shape.json", "big.json"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::exists(inbox / "rejected" / name));
        EXPECT_FALSE(fs::exists(inbox / name));
        // Counts the whole capture, not the errors for this name: three files, one error each,
        // however often the folder was polled.
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 3u);
    }
    EXPECT_TRUE(log->Contains("[Messaging] Message file bad.json is not valid JSON; moved it to rejected/"));

    // The same name again does not overwrite the first one moved aside.
    DropOld("bad.json", "again");
    ASSERT_TRUE(loop.PumpUntil([&] { return fs::exists(inbox / "rejected" / "bad.json.1"); }));
}

TEST_F(MessagingTest, AFileStillBeingWrittenGetsAMomentBeforeItIsRejected) {
    InboxMessaging messaging(Options());
    std::vector<std::string> ids;
    messaging.SubscribeMessageReceived([&](const CloudMessage& m) { ids.push_back(m.MessageId); });
    // The stream is closed again at once, so the file holds broken JSON, but its date is now,
    // unlike one made by DropOld.
    std::ofstream(inbox / "slow.json") << R"({"id": "sl)";  // half written, just now
    // Around thirty polls pass here, and none of them may deliver the file or move it aside.
    loop.PumpFor(0.3);
    EXPECT_TRUE(fs::exists(inbox / "slow.json"));
    // Appending joins the two pieces into {"id": "slow"}.
    std::ofstream(inbox / "slow.json", std::ios::app) << R"(ow"})";
    ASSERT_TRUE(loop.PumpUntil([&] { return !ids.empty(); }));
    EXPECT_EQ(ids[0], "slow");
    EXPECT_FALSE(fs::exists(inbox / "rejected" / "slow.json"));
}

TEST_F(MessagingTest, MessagesWithoutAListenerStayOnDiskForTheNextOneOrTheNextRun) {
    {
        // The inner scope destroys this object before the second one opens the same inbox, as a
        // restart would.
        InboxMessaging messaging(Options());
        std::vector<std::string> first;
        const int id = messaging.SubscribeMessageReceived([&](const CloudMessage& m) { first.push_back(m.MessageId); });
        // Having had a listener is not enough: with the only one gone before the file lands, the
        // message has to wait.
        messaging.UnsubscribeMessageReceived(id);
        Drop("a.json", R"({"id": "a"})");
        loop.PumpFor(0.2);
        EXPECT_TRUE(first.empty());
        EXPECT_TRUE(fs::exists(inbox / "a.json")) << "kept while no one listens";
    }
    // The game ended meanwhile: the next run's listener still gets it, once.
    InboxMessaging messaging(Options());
    std::vector<std::string> second;
    messaging.SubscribeMessageReceived([&](const CloudMessage& m) { second.push_back(m.MessageId); });
    ASSERT_TRUE(loop.PumpUntil([&] { return !second.empty(); }));
    loop.PumpFor(0.1);
    EXPECT_EQ(second, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(fs::exists(inbox / "a.json"));
}

TEST_F(MessagingTest, TheTokenIsKeptPrivateAndNeverLogged) {
    std::string token;
    {
        InboxMessaging messaging(Options());
        messaging.SubscribeTokenReceived([&](const std::string& t) { token = t; });
        messaging.SubscribeMessageReceived([](const CloudMessage&) {});
        // A damaged message makes the service write an error, so the search for the token at the
        // end covers a log that is not empty.
        DropOld("bad.json", "{");
        ASSERT_TRUE(loop.PumpUntil([&] { return !token.empty() && fs::exists(inbox / "rejected" / "bad.json"); }));
    }
    EXPECT_EQ(token.size(), 64u);
    struct stat st {};
    ASSERT_EQ(::stat((data / "messaging_token").c_str(), &st), 0);
    // The mask leaves only the permission bits; 0600 lets the owner read and write, and nobody
    // else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    InboxMessaging again(Options());
    std::string second;
    again.SubscribeTokenReceived([&](const std::string& t) { second = t; });
    ASSERT_TRUE(loop.PumpUntil([&] { return !second.empty(); }));
    EXPECT_EQ(second, token) << "the token stays the same across runs";
    // Checked last so that the capture covers both objects, the one that first handed out the
    // token and the one that gave it again.
    EXPECT_FALSE(log->ContainsSubstring(token));
}

TEST_F(MessagingTest, ThePermissionRequestEndsAsSet) {
    struct Case {
        platform::PermissionOutcome outcome;
        platform::TaskStatus status;
    };
    // Each outcome gets its own messaging object, and each must end the task in a different state.
    for (const Case c : {Case{platform::PermissionOutcome::Granted, platform::TaskStatus::RanToCompletion},
                         Case{platform::PermissionOutcome::Cancelled, platform::TaskStatus::Canceled},
                         Case{platform::PermissionOutcome::Failed, platform::TaskStatus::Faulted}}) {
        InboxOptions o = Options();
        o.permission = c.outcome;
        InboxMessaging messaging(o);
        auto task = messaging.RequestPermissionAsync();
        ASSERT_TRUE(task.Wait(5.0));
        EXPECT_EQ(task.Status(), c.status);
        // Only the faulted case has an exception to read.
        if (task.IsFaulted()) {
            EXPECT_EQ(task.Exception().inner.at(0).servicesErrorCode, "PermissionDenied");
        }
    }
}

TEST(CloudMessage, TextFormIsTheNotificationBodyOrTheData) {
    CloudMessage m;
    m.From = "sender";
    m.Data = {{"action", "update"}, {"b", "2"}};
    EXPECT_EQ(m.ToString(), R"({"action":"update","b":"2"})");
    // Data is still set here, so this shows that the body wins when both are present.
    m.NotificationBody = "A new version is out";
    EXPECT_EQ(m.ToString(), "A new version is out");
}

// The folder is watched, not looked at on a clock: with a poll far longer than the test, a
// message still arrives at once, and a file still being written is read when it is complete.
TEST_F(MessagingTest, MessagesArriveAsTheyLandWithoutWaitingForAPoll) {
    InboxOptions o = Options();
    // One minute between polls against waits of two seconds: an arrival in time cannot come from a
    // poll.
    o.pollMs = 60'000;
    InboxMessaging messaging(o);
    std::vector<CloudMessage> got;
    messaging.SubscribeMessageReceived([&](const CloudMessage& m) { got.push_back(m); });
    // Lets the first look at the folder pass, so that the file dropped next is found by watching.
    loop.PumpFor(0.1);
    Drop("001.json", R"({"id": "m1"})");
    ASSERT_TRUE(loop.PumpUntil([&] { return got.size() == 1; }, 2.0));
    {
        std::ofstream half(inbox / "002.json");
        half << R"({"id": )";
        // Puts the half message on disk while the stream stays open, which is the state a slow
        // writer leaves.
        half.flush();
        loop.PumpFor(0.1);
        EXPECT_EQ(got.size(), 1u);
        // Closing the stream at the end of this scope writes the rest, and no rename follows to
        // announce the file.
        half << R"("m2"})";
    }
    ASSERT_TRUE(loop.PumpUntil([&] { return got.size() == 2; }, 2.0)) << "read once it is complete";
    EXPECT_EQ(got[1].MessageId, "m2");
}

TEST_F(MessagingTest, AnInboxRemovedAndMadeAgainIsWatchedAgain) {
    InboxOptions o = Options();
    o.pollMs = 50;
    InboxMessaging messaging(o);
    std::vector<CloudMessage> got;
    messaging.SubscribeMessageReceived([&](const CloudMessage& m) { got.push_back(m); });
    loop.PumpFor(0.1);
    fs::remove_all(inbox);
    // About four polls at 50 ms, time enough to notice that the folder is gone.
    loop.PumpFor(0.2);
    fs::create_directories(inbox);
    // Follows the new folder at once, so the message may land before the folder is watched again;
    // it has to arrive all the same.
    Drop("001.json", R"({"id": "m1"})");
    ASSERT_TRUE(loop.PumpUntil([&] { return got.size() == 1; }, 2.0));
}
