/*
 * Exercises three local services: a dependency check answered from settings, an event log written
 * as JSON lines, and a document store kept in SQLite. Each test makes its DataFolder first,
 * because the services read or write services.json, analytics.jsonl and documents.db there and the
 * folder must outlive them. Asynchronous calls hand back tasks, which the tests read once they
 * have completed. Two of the database tests also open documents.db through SQLite directly, to put
 * it into a state that the class must then cope with.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "PlatformTestKit.h"
#include "engine/io/File.h"
#include "platform/cloud/FileAnalytics.h"
#include "platform/cloud/LocalDependencyChecker.h"
#include "platform/cloud/SqliteDocumentDatabase.h"

using platform::DependencyStatus;

// Each case rewrites services.json and then builds a new checker, whose options come from that
// file. An unknown status and broken JSON both end as Available, while a failure text faults the
// task and becomes its message.
TEST(DependencyCheck, AnswersAsSetFromTheServicesSettings) {
    testkit::DataFolder data;
    // The status of a faulted case is not compared, so its value there has no effect.
    struct Case {
        const char* settings;
        bool faulted;
        DependencyStatus status;
    };
    const Case cases[] = {
        {"{}", false, DependencyStatus::Available},
        {R"({"dependencies": {"status": "unavailable_missing"}})", false, DependencyStatus::UnavailableMissing},
        {R"({"dependencies": {"status": "no-such-status"}})", false, DependencyStatus::Available},
        {R"({"dependencies": {"failure": "play services crashed"}})", true, DependencyStatus::Available},
        {"{broken", false, DependencyStatus::Available},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // The temporary stream closes at the end of the statement, so the whole text is in the
        // file before FromSettings reads it.
        std::ofstream(data / "services.json") << c.settings;
        platform::LocalDependencyChecker checker(platform::DependencyCheckOptions::FromSettings());
        auto task = checker.CheckAndFixDependenciesAsync();
        EXPECT_FALSE(task.IsCompleted()) << "the answer comes later, from another thread";
        // Stops the test on a time-out, so the lines below do not ask an unfinished task for its
        // outcome.
        ASSERT_TRUE(task.Wait(5.0));
        EXPECT_EQ(task.IsFaulted(), c.faulted);
        if (c.faulted) {
            EXPECT_EQ(task.Exception().Message(), "play services crashed");
        } else {
            EXPECT_EQ(task.Result(), c.status);
        }
    }
    EXPECT_STREQ(platform::DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

// Compares the whole file as one string, which checks the order of the lines, the order of the
// parameters and the absence of the dropped event together.
TEST(FileAnalytics, EventsAreJsonLinesInTheShapeReportsRead) {
    testkit::DataFolder data;
    platform::FileAnalytics analytics;
    // The expected line has evnt_type before evnt_detail, so parameters must keep the caller's
    // order; sorting by name would swap them.
    analytics.LogEvent("evnt_level_started",
                       {{"evnt_type", std::string("user_action")}, {"evnt_detail", std::string("P/level_started/1")}});
    // The form with one parameter must give the same shape as a list of one, and the integer must
    // print as 1 rather than 1.0.
    analytics.LogEvent("InstallCount", "install_count", std::int64_t{1});
    analytics.LogEvent("evnt_ad_impression",
                       {{"ad_platform", std::string("Local")}, {"value", 0.25}, {"currency", std::string("USD")}});
    analytics.LogEvent("draw_scene_open");
    // The quote and the newline must be written as escapes. A raw newline would split this event
    // over two lines and break the rule of one JSON object per line.
    analytics.LogEvent(platform::Analytics::EventScreenView,
                       {{"screen_name", std::string("Home \"1\"\n")}, {"screen_class", std::string("Home")}});
    analytics.SetUserId("device-1");
    analytics.SetUserProperty("pack", "Iceland");
    // Nothing is written while collection is off, and neither switch leaves a line of its own.
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("dropped");
    analytics.SetAnalyticsCollectionEnabled(true);

    // The analytics object is still alive here, so every line must have reached the file without
    // waiting for its destructor.
    EXPECT_EQ(engine::File::ReadAllText(data / "analytics.jsonl").value_or(""),
              R"({"event":"evnt_level_started","params":{"evnt_type":"user_action","evnt_detail":"P/level_started/1"}})"
              "\n"
              R"({"event":"InstallCount","params":{"install_count":1}})"
              "\n"
              R"({"event":"evnt_ad_impression","params":{"ad_platform":"Local","value":0.25,"currency":"USD"}})"
              "\n"
              R"({"event":"draw_scene_open","params":{}})"
              "\n"
              R"({"event":"screen_view","params":{"screen_name":"Home \"1\"\n","screen_class":"Home"}})"
              "\n"
              R"({"user_id":"device-1"})"
              "\n"
              R"({"user_property":"pack","value":"Iceland"})"
              "\n");
}

TEST(FileAnalytics, AFileThatWouldGrowPastItsLimitIsSetAsideWholeAndANewOneBegins) {
    testkit::DataFolder data;
    std::vector<std::string> lines;
    for (int i = 0; i < 5; ++i) {
        // EventLine gives the text that LogEvent writes, without the newline, so the limit below
        // can be measured from real lines. The one-digit numbers make all five equally long.
        lines.push_back(platform::FileAnalytics::EventLine("evnt_level_started",
                                                           {{"evnt_detail", "P/level_started/" + std::to_string(i)}}) +
                        "\n");
    }
    // Room for three lines, not four.
    platform::FileAnalytics analytics("", lines[0].size() * 3 + 10);
    // With lines of L bytes the limit is 3L + 10. Three lines fit, the fourth would make 4L, and L
    // is more than 10, so the file is set aside before the fourth is written.
    for (int i = 0; i < 5; ++i) {
        analytics.LogEvent("evnt_level_started", {{"evnt_detail", "P/level_started/" + std::to_string(i)}});
    }
    EXPECT_EQ(engine::File::ReadAllText(data / "analytics.jsonl.1").value_or(""), lines[0] + lines[1] + lines[2]);
    EXPECT_EQ(engine::File::ReadAllText(data / "analytics.jsonl").value_or(""), lines[3] + lines[4]);
}

TEST(DocumentDatabase, ANewDatabaseHoldsTheThreeHouseAdGamesWithTheirTextFields) {
    testkit::DataFolder data;
    platform::SqliteDocumentDatabase db;
    auto task = db.GetCollectionAsync("inhouseads");
    ASSERT_TRUE(task.Wait(5.0));
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    const auto& docs = task.Result().Documents;
    // Must hold before docs[0] is read further down.
    ASSERT_EQ(docs.size(), 3u);
    for (const auto& d : docs) {
        SCOPED_TRACE(d.Id());
        for (const char* field : {"appNameiOS", "appNameAndroid", "iconPath", "appstoreLink", "playstoreLink"}) {
            // The field has to exist before the next line dereferences it.
            ASSERT_TRUE(d.GetText(field)) << field;
            EXPECT_FALSE(d.GetText(field)->empty()) << field;
        }
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the link has this prefix.
        EXPECT_EQ(d.GetText("playstoreLink")->rfind("https://", 0), 0u);
    }
    EXPECT_EQ(docs[0].GetText("appNameAndroid"), "Pebble Path");
    // A collection without documents answers with an empty list. A fault would show, since
    // Result() throws on a faulted task.
    auto other = db.GetCollectionAsync("users");
    ASSERT_TRUE(other.Wait(5.0));
    EXPECT_TRUE(other.Result().Documents.empty());
}

// The inner block destroys the first database, so the second one sees only what was stored in the
// file.
TEST(DocumentDatabase, EditsKeepTheOrderAndSurviveAReopen) {
    testkit::DataFolder data;
    {
        platform::SqliteDocumentDatabase db;
        // Put on an existing id replaces the whole document but keeps its place in the collection.
        db.Put("inhouseads", "pebble-path", {{"appNameAndroid", "Pebble Path 2"}, {"rating", 4.5}, {"live", true}});
        db.Remove("inhouseads", "lantern-sort");
        db.Put("inhouseads", "new-game", {{"appNameAndroid", "New"}});
        // A document must be a JSON object. The id list below, which has no "x", shows that the
        // refused one was not stored.
        EXPECT_THROW(db.Put("inhouseads", "x", nlohmann::json::array()), std::invalid_argument);
    }
    // A damaged row (edited by hand) costs only itself.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((data / "documents.db").c_str(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "INSERT INTO documents VALUES('inhouseads', 'broken', '{oops')", nullptr, nullptr, nullptr);
    sqlite3_close(raw);

    platform::SqliteDocumentDatabase db;
    auto task = db.GetCollectionAsync("inhouseads");
    ASSERT_TRUE(task.Wait(5.0));
    std::vector<std::string> ids;
    for (const auto& d : task.Result().Documents) ids.push_back(d.Id());
    // The replaced pebble-path is still first and new-game comes last. The removed lantern-sort is
    // not seeded again on reopening, and the row with unreadable JSON is left out without failing
    // the query.
    EXPECT_EQ(ids, (std::vector<std::string>{"pebble-path", "cloud-knots", "new-game"}));
    const auto& first = task.Result().Documents[0];
    EXPECT_EQ(first.GetText("appNameAndroid"), "Pebble Path 2");
    // GetText also gives numbers and booleans as text: 4.5 becomes "4.5" and true becomes "true".
    EXPECT_EQ(first.GetText("rating"), "4.5");
    EXPECT_EQ(first.GetText("live"), "true");
    EXPECT_FALSE(first.GetText("iconPath")) << "a replaced document has only its new fields";
}

TEST(DocumentDatabase, AQueryCanBeMadeToFailOrWait) {
    testkit::DataFolder data;
    platform::DocumentDatabaseOptions o;
    o.failure = "backend unavailable";
    platform::SqliteDocumentDatabase db(o);
    auto failed = db.GetCollectionAsync("inhouseads");
    ASSERT_TRUE(failed.Wait(5.0));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(failed.Exception().Message(), "backend unavailable");

    o.failure.clear();
    o.delayMs = 300;
    // New options apply to queries made from here on, without a new database.
    db.SetOptions(o);
    auto slow = db.GetCollectionAsync("inhouseads");
    // The delay is 300 ms, so a wait of 100 ms runs out. That leaves the task usable, and the
    // second wait gets the answer.
    EXPECT_FALSE(slow.Wait(0.1));
    EXPECT_TRUE(slow.Wait(5.0));
}

// Queries still queued when the database goes must be settled by its destructor: either answered
// in full or cancelled, but not faulted by a closed connection.
TEST(DocumentDatabase, DestroyingItWithQueriesQueuedNeverQueriesAClosedConnection) {
    testkit::DataFolder data;
    std::vector<platform::Task<platform::QuerySnapshot>> tasks;
    for (int round = 0; round < 20; ++round) {
        platform::DocumentDatabaseOptions o;
        o.delayMs = 0;
        auto db = std::make_unique<platform::SqliteDocumentDatabase>(o);
        // A write needs an open connection, so each round has one to close while queries are
        // queued.
        db->Put("users", "opens-the-connection", nlohmann::json::object());
        for (int i = 0; i < 5; ++i) tasks.push_back(db->GetCollectionAsync("inhouseads"));
        db.reset();
    }
    {
        // With a delay of 60 seconds the query cannot have run when the block ends, so the
        // destructor has to cancel it.
        platform::DocumentDatabaseOptions o;
        o.delayMs = 60'000;
        platform::SqliteDocumentDatabase db(o);
        tasks.push_back(db.GetCollectionAsync("inhouseads"));
    }
    // There is no Wait here: each task must already be settled, because its database has been
    // destroyed.
    for (const auto& task : tasks) {
        ASSERT_TRUE(task.IsCompleted()) << "a query the database will never answer is cancelled";
        EXPECT_FALSE(task.IsFaulted()) << task.Exception().Message();
        if (task.IsCompletedSuccessfully()) {
            EXPECT_EQ(task.Result().Documents.size(), 3u);
        }
    }
    EXPECT_TRUE(tasks.back().IsCanceled());
}

TEST(DocumentDatabase, ARemovalTheDatabaseRefusesIsReported) {
    testkit::DataFolder data;
    platform::SqliteDocumentDatabase db;
    // The row must exist, since SQLite fires a delete trigger once for each deleted row; removing
    // an absent id would not reach it.
    db.Put("inhouseads", "kept", {{"appNameAndroid", "Kept"}});
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((data / "documents.db").c_str(), &raw), SQLITE_OK);
    // The trigger is stored in the database file, so it also binds the connection db already
    // holds. RAISE(ABORT) makes the DELETE fail with an error.
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TRIGGER keep BEFORE DELETE ON documents BEGIN SELECT RAISE(ABORT, 'kept'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    EXPECT_THROW(db.Remove("inhouseads", "kept"), std::runtime_error);
}

namespace {
// Every new connection refuses rows in the documents table, as a run killed while it seeds would
// leave them unwritten.
int RefuseDocumentRows(void*, int action, const char* table, const char*, const char*, const char*) {
    // For an insert, SQLite passes the table name here; other actions may pass null, hence the
    // check before building a string. Other tables stay writable, so creating the documents table,
    // which writes to the schema table, still works.
    return action == SQLITE_INSERT && table != nullptr && std::string(table) == "documents" ? SQLITE_DENY : SQLITE_OK;
}
int RefuseSeeding(sqlite3* db, const char**, const sqlite3_api_routines*) {
    // The authorizer belongs to this one connection and stays on it after the extension is
    // cancelled.
    sqlite3_set_authorizer(db, RefuseDocumentRows, nullptr);
    return SQLITE_OK;
}
}  // namespace

TEST(DocumentDatabase, ASeedThatFailsHalfWayIsSeededWholeAtTheNextStart) {
    testkit::DataFolder data;
    // SQLite registers entry points under this plain function type and calls them with the full
    // signature.
    auto entry = reinterpret_cast<void (*)()>(&RefuseSeeding);
    // The registration holds for the whole process, so each connection opened before the cancel
    // gets the authorizer.
    ASSERT_EQ(sqlite3_auto_extension(entry), SQLITE_OK);
    {
        platform::SqliteDocumentDatabase db;
        auto failed = db.GetCollectionAsync("inhouseads");
        // The answer is kept in a variable so that the cancel runs before an assertion can leave
        // the test; otherwise later tests would inherit the refusal.
        const bool answered = failed.Wait(5.0);
        sqlite3_cancel_auto_extension(entry);
        ASSERT_TRUE(answered);
        EXPECT_TRUE(failed.IsFaulted());
    }
    // Opens the same file without the authorizer. Three documents, not none, show that the failed
    // attempt did not leave the database marked as seeded.
    platform::SqliteDocumentDatabase db;
    auto task = db.GetCollectionAsync("inhouseads");
    ASSERT_TRUE(task.Wait(5.0));
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Exception().Message();
    EXPECT_EQ(task.Result().Documents.size(), 3u);
}
