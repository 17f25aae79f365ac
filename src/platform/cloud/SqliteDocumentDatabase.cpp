/*
 * Keeps JSON documents in one SQLite table and answers collection reads through tasks. A read
 * copies the options under mutex_, waits its turn and its delay on queue_, then runs Query on a
 * worker and completes the task with a snapshot or a failure. Put and Remove work at once on the
 * caller's thread. They share one lazily opened connection with Query, and whoever calls Db must
 * already hold mutex_. Opening also creates and seeds the table, so whichever operation comes
 * first pays for that.
 */
#include "platform/cloud/SqliteDocumentDatabase.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/SqlStatement.h"
#include "platform/common/DefaultService.h"
#include "platform/common/Settings.h"

namespace platform {

namespace {

// The house-ad games the local database starts with (made up for this stand-in).
const char* const kSeedInHouseAds[][6] = {
    {"pebble-path", "Pebble Path", "Pebble Path: Stones", "https://icons.lexiweave.invalid/pebble-path.png",
     "https://apps.apple.com/app/id1000000001",
     "https://play.google.com/store/apps/details?id=com.lexiweave.pebblepath"},
    {"lantern-sort", "Lantern Sort", "Lantern Sort: Colours", "https://icons.lexiweave.invalid/lantern-sort.png",
     "https://apps.apple.com/app/id1000000002",
     "https://play.google.com/store/apps/details?id=com.lexiweave.lanternsort"},
    {"cloud-knots", "Cloud Knots", "Cloud Knots: Untangle", "https://icons.lexiweave.invalid/cloud-knots.png",
     "https://apps.apple.com/app/id1000000003",
     "https://play.google.com/store/apps/details?id=com.lexiweave.cloudknots"},
};

void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        // The message was copied above because SQLite allocated it and it must be released here
        // before the throw; freeing null does nothing.
        sqlite3_free(err);
        throw std::runtime_error("Document database: " + msg);
    }
}

// A statement that must prepare: the database's own queries never fail to, short of a broken file.
engine::SqlStatement Prepare(sqlite3* db, const char* sql) {
    engine::SqlStatement statement(db, sql);
    if (!statement.Ready()) throw std::runtime_error(std::string("Document database: ") + sqlite3_errmsg(db));
    return statement;
}

}  // namespace

std::optional<std::string> DocumentSnapshot::GetText(const std::string& field) const {
    // No value means the field is absent, whereas a field holding null gives an empty string.
    // Strings are returned bare because dump would add quotes; other values use their JSON text,
    // so 5 becomes "5" and true becomes "true".
    if (!Contains(field)) return std::nullopt;
    const auto& v = fields_.at(field);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return std::string();
    return v.dump();
}

std::map<std::string, std::string> DocumentSnapshot::ToDictionary() const {
    std::map<std::string, std::string> out;
    if (!fields_.is_object()) return out;
    for (auto it = fields_.begin(); it != fields_.end(); ++it) out[it.key()] = *GetText(it.key());
    return out;
}

DocumentDatabaseOptions DocumentDatabaseOptions::FromSettings() {
    DocumentDatabaseOptions o;
    const auto s = Settings::Section("document_db");
    // The path is not read from the settings and stays empty, which selects the cache folder. A
    // delay_ms of -5 is raised to 0, while one of the wrong type, such as "50" in quotes, leaves
    // the default of 30.
    o.delayMs = Settings::Number(s, "delay_ms", o.delayMs, 0, Settings::kLongestDelayMs);
    o.failure = Settings::Text(s, "failure", "");
    o.seed = Settings::Flag(s, "seed", true);
    return o;
}

SqliteDocumentDatabase::SqliteDocumentDatabase(DocumentDatabaseOptions options) : options_(std::move(options)) {}

SqliteDocumentDatabase::~SqliteDocumentDatabase() {
    // Queued queries use the connection: the queue stops (and cancels them) before it closes.
    queue_.Stop();
    // Taken only after the queue has stopped: a running query needs mutex_ to finish, so holding
    // it while waiting in Stop would deadlock.
    std::lock_guard lock(mutex_);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::string SqliteDocumentDatabase::Path() const {
    return options_.path.empty() ? engine::Application::CachePath() + "/documents.db" : options_.path;
}

// A new delay or failure applies to reads requested from now on, since those already queued carry
// their own copy. The seed flag matters only until the database is first opened.
void SqliteDocumentDatabase::SetOptions(DocumentDatabaseOptions options) {
    std::lock_guard lock(mutex_);
    const std::string path = options_.path;
    options_ = std::move(options);
    options_.path = path;  // the open database stays where it is
}

// Returns the open connection or opens one. Every failure leaves db_ null, so the next call starts
// again from the beginning.
sqlite3* SqliteDocumentDatabase::Db() {
    if (db_) return db_;
    const std::string path = Path();
    std::error_code ec;
    if (auto parent = std::filesystem::path(path).parent_path(); !parent.empty()) {
        // The error code is not examined: if the folder cannot be made, the open below fails and
        // reports it.
        std::filesystem::create_directories(parent, ec);
    }
    // The queue's jobs and the caller of Put share the connection, always under mutex_.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the message lives in it,
        // so it is read before the close. A null handle means that it could not be allocated.
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("Document database cannot be opened: " + msg);
    }
    // Waits up to two seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    try {
        // One transaction, so a run killed while seeding leaves no half-seeded collection behind:
        // the next start finds no table and seeds it whole.
        Exec(db_, "BEGIN IMMEDIATE");
        bool fresh;
        {
            // Must be asked before the CREATE below, after which the table exists in either case.
            // Because freshness means a missing table, not an empty one, seeded documents that
            // were removed later do not come back.
            engine::SqlStatement exists =
                Prepare(db_, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='documents'");
            fresh = exists.Step() != SQLITE_ROW;
        }
        Exec(db_,
             "CREATE TABLE IF NOT EXISTS documents(collection TEXT NOT NULL, id TEXT NOT NULL, fields TEXT NOT NULL,"
             " PRIMARY KEY(collection, id))");
        if (fresh && options_.seed) {
            engine::SqlStatement put =
                Prepare(db_, "INSERT INTO documents(collection, id, fields) VALUES('inhouseads', ?1, ?2)");
            for (const auto& row : kSeedInHouseAds) {
                // The ordered type writes the fields in the order they are assigned here. Column 0
                // of the row is the document's id and is not repeated among the fields.
                nlohmann::ordered_json fields;
                fields["appNameiOS"] = row[2];
                fields["appNameAndroid"] = row[1];
                fields["iconPath"] = row[3];
                fields["appstoreLink"] = row[4];
                fields["playstoreLink"] = row[5];
                // SQLite refuses new bindings on a statement that has been stepped until it is
                // reset, so this comes before the binds in each round.
                put.Reset();
                put.Bind(1, row[0]);
                put.Bind(2, fields.dump());
                if (put.Step() != SQLITE_DONE) throw std::runtime_error("Document database: cannot seed");
            }
        }
        Exec(db_, "COMMIT");
    } catch (...) {
        // The statements declared in the try block are already destroyed here. The rollback's
        // result is ignored because BEGIN itself may have failed, leaving nothing to roll back.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
    return db_;
}

void SqliteDocumentDatabase::Put(const std::string& collection, const std::string& id, const nlohmann::json& fields) {
    // Checked before the lock and before Db, so a bad argument neither opens nor changes the
    // database. Query skips rows that are not objects, so such a document would never be read
    // back.
    if (!fields.is_object()) throw std::invalid_argument("A document's fields must be a JSON object");
    std::lock_guard lock(mutex_);
    // Replacing keeps the document's place in the collection's order.
    engine::SqlStatement put = Prepare(Db(), "INSERT INTO documents(collection, id, fields) VALUES(?1, ?2, ?3)"
                                             " ON CONFLICT(collection, id) DO UPDATE SET fields = excluded.fields");
    put.Bind(1, collection);
    put.Bind(2, id);
    put.Bind(3, fields.dump());
    if (put.Step() != SQLITE_DONE) {
        throw std::runtime_error(std::string("Document database: ") + sqlite3_errmsg(db_));
    }
}

void SqliteDocumentDatabase::Remove(const std::string& collection, const std::string& id) {
    std::lock_guard lock(mutex_);
    engine::SqlStatement del = Prepare(Db(), "DELETE FROM documents WHERE collection = ?1 AND id = ?2");
    del.Bind(1, collection);
    del.Bind(2, id);
    // Removing a document that does not exist also ends in SQLITE_DONE and is no error.
    if (del.Step() != SQLITE_DONE) {
        throw std::runtime_error(std::string("Document database: ") + sqlite3_errmsg(db_));
    }
}

// Holds mutex_ for the whole read, so a Put or Remove from another thread falls entirely before or
// after the snapshot.
QuerySnapshot SqliteDocumentDatabase::Query(const std::string& collection) {
    std::lock_guard lock(mutex_);
    QuerySnapshot snapshot;
    engine::SqlStatement q = Prepare(Db(), "SELECT id, fields FROM documents WHERE collection = ?1 ORDER BY rowid");
    q.Bind(1, collection);
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
        std::string id = q.ColumnText(0);
        // With exceptions off, broken text parses to a discarded value, which is not an object.
        // The one check below therefore catches both broken text and valid JSON of another kind,
        // such as [1].
        auto fields = nlohmann::json::parse(q.ColumnText(1), nullptr, false);
        if (!fields.is_object()) {
            // One damaged row is skipped, not the whole collection.
            engine::Log::Warning("[DocumentDatabase] Document " + collection + "/" + id + " is damaged; skipped");
            continue;
        }
        snapshot.Documents.emplace_back(std::move(id), std::move(fields));
    }
    // The loop also ends on an error, and then the documents gathered so far are thrown away
    // rather than returned as a complete collection.
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("Document database: ") + sqlite3_errmsg(db_));
    return snapshot;
}

Task<QuerySnapshot> SqliteDocumentDatabase::GetCollectionAsync(const std::string& collection) {
    DocumentDatabaseOptions o;
    {
        std::lock_guard lock(mutex_);
        o = options_;
    }
    TaskCompletionSource<QuerySnapshot> source;
    // The job may use this because the destructor stops the queue first. The canceller ends the
    // task if the job is dropped unstarted.
    queue_.RunAfter(
        o.delayMs,
        [this, source, o, collection]() mutable {
            // A configured failure is reported after the delay, without opening the database.
            if (!o.failure.empty()) {
                source.SetException(TaskFailure(o.failure, "Unavailable"));
                return;
            }
            try {
                // Opening errors surface here too, since Query calls Db. Left uncaught, they would
                // only be logged by the queue and the task would end cancelled, without the
                // reason.
                source.SetResult(Query(collection));
            } catch (const std::exception& e) {
                source.SetException(TaskFailure(e.what(), "Internal"));
            }
        },
        source.Canceller());
    return source.GetTask();
}

DocumentDatabase& DocumentDatabase::Default() {
    return DefaultService<DocumentDatabase>::Get(
        [] { return std::make_shared<SqliteDocumentDatabase>(DocumentDatabaseOptions::FromSettings()); });
}

void DocumentDatabase::SetDefault(std::shared_ptr<DocumentDatabase> database) {
    // Setting null empties the slot, so the next Default call builds a database from the settings
    // again.
    DefaultService<DocumentDatabase>::Set(std::move(database));
}

}  // namespace platform
