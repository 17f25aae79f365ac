#include "engine/io/Preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "engine/io/SqlStatement.h"

namespace engine {

namespace {

// What opening the database found.
enum class OpenResult { Ok, Corrupt, Busy, Failed };

constexpr int kOpenAttempts = 3;
// Shorter than the later timeout, because opening may wait again on each of its attempts.
constexpr int kOpenBusyTimeoutMs = 500;
constexpr int kBusyTimeoutMs = 2000;

// The low byte of an extended result code is its primary code. SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY, so it counts as busy.
OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK: return OpenResult::Ok;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return OpenResult::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return OpenResult::Busy;
        default: return OpenResult::Failed;
    }
}

// One stored value, of whatever kind it was stored as.
struct Row {
    std::string key;
    std::unique_ptr<sqlite3_value, decltype(&sqlite3_value_free)> value{nullptr, &sqlite3_value_free};
};

// Reads every row of an open database; false when the table cannot be read whole.
bool ReadRows(sqlite3* db, std::vector<Row>& rows) {
    SqlStatement all(db, "SELECT key, value FROM prefs");
    if (!all.Ready()) return false;
    std::vector<Row> read;
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) {
        if (all.ColumnType(0) == SQLITE_NULL) continue;
        Row row;
        row.key = all.ColumnText(0);
        row.value.reset(sqlite3_value_dup(all.ColumnValue(1)));
        read.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) return false;
    rows = std::move(read);
    return true;
}

// A path as the file name of an SQLite URI.
std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// The identity of the file at a path, to notice it being removed or replaced.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId&) const = default;
};
std::optional<FileId> IdOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

class Store {
public:
    explicit Store(const std::string& path) : path_(path) {
        OpenResult result = OpenWithRetries();
        if (result == OpenResult::Ok && sqlite3_db_readonly(db_, "main") == 1) {
            // Opened, but every change would fail: a read-only file or folder.
            error_ = "it is read-only";
            result = OpenResult::Failed;
        }
        if (result == OpenResult::Corrupt) {
            // Not a database, or a damaged one: keep it for inspection and start afresh.
            Log::Error("Preferences database " + path_ + " is unreadable; moving it aside and starting a new one");
            CloseDb();
            File::SetAside(path_, path_ + ".corrupt");
            File::Delete(path_ + "-wal");
            File::Delete(path_ + "-shm");
            result = OpenWithRetries();
        }
        if (result != OpenResult::Ok) {
            // Busy past the retries, an I/O error, a full disk: the file may be perfectly good,
            // so it is left as it is, and this run keeps its settings in memory.
            Log::Error("Preferences database " + path_ + " cannot be opened (" + error_ +
                       "); it is left untouched and settings are kept only until the game closes");
            CloseDb();
            const std::string folder = std::filesystem::path(path_).parent_path().string();
            readOnly_ = error_ == "it is read-only" || ::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0;
            // What it holds is still the player's: read, its settings stay in force for this run,
            // so a full disk or a read-only folder never looks like a first launch.
            std::vector<Row> rows;
            ReadReadOnly(rows, result == OpenResult::Busy);
            InMemory(rows);
            return;
        }
        id_ = IdOf(path_);
    }
    ~Store() { CloseDb(); }

    // When the file has gone from its path since it was opened (its folder removed while the game
    // runs) or was replaced, it is made again there with every value this run holds, so nothing is
    // written to a file no one will find. False when it cannot be made (then the values live on
    // in memory, and the store is temporary).
    bool KeepFile() {
        if (temporary_ || !id_ || IdOf(path_) == id_) return true;
        std::vector<Row> rows;
        if (!ReadRows(db_, rows)) Log::Error("Preferences: the settings in use cannot all be read: " + Message());
        CloseDb();
        id_.reset();
        if (TryOpen(path_) != OpenResult::Ok || !WriteRows(rows)) {
            Log::Error("Preferences database " + path_ + " was removed and cannot be made again (" + error_ +
                       "); settings are kept only until the game closes");
            CloseDb();
            InMemory(rows);
            return false;
        }
        id_ = IdOf(path_);
        Log::Warning("Preferences database " + path_ + " was removed while the game ran; it is made again with the " +
                     std::to_string(rows.size()) + " settings in use");
        return true;
    }

    const std::string& Path() const { return path_; }
    bool Temporary() const { return temporary_; }
    bool ReadOnly() const { return readOnly_; }

    // The key's row, or null. The row stays readable until Done: a stepped read holds a read
    // transaction open, which would keep a checkpoint from moving the log into the database.
    const SqlStatement* Get(const std::string& key) {
        get_.Reset();
        get_.Bind(1, key);
        return get_.Step() == SQLITE_ROW ? &get_ : nullptr;
    }
    void Done() { get_.Reset(); }
    void SetInt(const std::string& key, int value) {
        set_.Reset();
        set_.Bind(1, key);
        set_.Bind(2, std::int64_t{value});
        Check(set_.Step(), "set");
    }
    void SetString(const std::string& key, const std::string& value) {
        set_.Reset();
        set_.Bind(1, key);
        set_.Bind(2, std::string_view(value));
        Check(set_.Step(), "set");
    }
    void Delete(const std::string& key) {
        del_.Reset();
        del_.Bind(1, key);
        Check(del_.Step(), "delete");
    }
    void Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : "unknown";
            sqlite3_free(err);
            Log::Error("Preferences: " + msg);
        }
    }

private:
    std::string Message() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

    // Read passes for a file that cannot be opened to write, each asking less of the folder: as a
    // reader beside others (needs the shared-memory index of the write-ahead log), alone with the
    // index in memory (a full disk cannot make the index file), and last ignoring the log.
    // The passes that would wait on a lock are left out when another process holds one.
    void ReadReadOnly(std::vector<Row>& rows, bool held) {
        struct Pass {
            const char* query;
            bool exclusive;
        };
        static constexpr Pass kPasses[] = {
            {"mode=ro", false}, {"mode=rw", true}, {"mode=ro", true}, {"immutable=1", false}};
        std::error_code ec;
        if (!std::filesystem::exists(path_, ec)) return;
        for (const Pass& pass : kPasses) {
            if (held && pass.exclusive) continue;
            const std::string uri = "file:" + UriPath(path_) + "?" + pass.query;
            const int flags = (std::string(pass.query) == "mode=rw" ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) |
                              SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
            sqlite3* db = nullptr;
            bool read = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr) == SQLITE_OK;
            if (read) {
                // Reading must change nothing: no checkpoint as it closes.
                sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
                if (pass.exclusive) sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
                read = ReadRows(db, rows);
            }
            sqlite3_close_v2(db);
            if (!read) continue;
            const bool logLeftOut =
                std::string(pass.query) == "immutable=1" && std::filesystem::file_size(path_ + "-wal", ec) > 0 && !ec;
            Log::Warning("Preferences database " + path_ + ": its " + std::to_string(rows.size()) +
                         " settings are read for this run" +
                         (logLeftOut ? " without its write-ahead log (the latest changes in it are left out)" : ""));
            return;
        }
        Log::Error("Preferences database " + path_ + " cannot be read either; this run starts from no settings");
    }

    // The store becomes temporary, holding these values.
    void InMemory(const std::vector<Row>& rows) {
        temporary_ = true;
        id_.reset();
        if (TryOpen(":memory:") != OpenResult::Ok || !WriteRows(rows))
            throw std::runtime_error("Cannot open preferences database " + path_);
    }

    bool WriteRows(const std::vector<Row>& rows) {
        if (rows.empty()) return true;
        if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        bool ok = true;
        for (const Row& row : rows) {
            set_.Reset();
            set_.Bind(1, row.key);
            set_.Bind(2, row.value.get());
            ok = ok && set_.Step() == SQLITE_DONE;
        }
        set_.Reset();
        if (!ok) {
            error_ = Message();
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Only a busy database is worth another try, after 100 ms; damage and other failures return at
    // once, with the handle left for the constructor to close.
    OpenResult OpenWithRetries() {
        OpenResult result = OpenResult::Failed;
        for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            result = TryOpen(path_);
            if (result != OpenResult::Busy) break;
            CloseDb();
        }
        return result;
    }

    OpenResult Fail(int rc) {
        // There may be no handle at all when SQLite runs out of memory; the text then comes from
        // the code alone.
        error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return Classify(rc);
    }

    OpenResult TryOpen(const std::string& where) {
        std::error_code ec;
        auto parent = std::filesystem::path(where).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        int rc = sqlite3_open_v2(where.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) return Fail(rc);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
        const char* setup = "PRAGMA journal_mode=WAL;"
                            "PRAGMA synchronous=NORMAL;"
                            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID;";
        if ((rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) return Fail(rc);
        // A damaged page may only show on reading.
        bool ok = false;
        {
            SqlStatement check(db_, "PRAGMA quick_check");
            if (!check.Ready()) return Fail(check.PrepareResult());
            rc = check.Step();
            ok = rc == SQLITE_ROW && check.ColumnType(0) != SQLITE_NULL && check.ColumnText(0) == "ok";
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc);
        if (!ok) {
            error_ = "the integrity check failed";
            return OpenResult::Corrupt;
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        const std::pair<SqlStatement*, const char*> statements[] = {
            {&get_, "SELECT value FROM prefs WHERE key = ?1"},
            {&set_,
             "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
            {&del_, "DELETE FROM prefs WHERE key = ?1"},
        };
        for (const auto& [statement, sql] : statements) {
            *statement = SqlStatement(db_, sql);
            if (!statement->Ready()) return Fail(statement->PrepareResult());
        }
        return OpenResult::Ok;
    }
    void CloseDb() {
        get_ = SqlStatement();
        set_ = SqlStatement();
        del_ = SqlStatement();
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    void Check(int rc, const char* what) {
        if (rc != SQLITE_DONE) Log::Error(std::string("Preferences ") + what + " failed: " + sqlite3_errmsg(db_));
    }

    std::string path_;
    std::string error_;
    bool temporary_ = false;
    // Temporary because the file or its folder cannot be written at all.
    bool readOnly_ = false;
    // The file opened, while the store is on one.
    std::optional<FileId> id_;
    sqlite3* db_ = nullptr;
    SqlStatement get_;
    SqlStatement set_;
    SqlStatement del_;
};

std::recursive_mutex g_mutex;
std::unique_ptr<Store> g_store;
// Open transactions; the store is in one while it is above 0.
int g_transactions = 0;
std::function<void()> g_temporaryListener;

void Install(const std::string& path) {
    // g_store is set before the listener runs, so a listener that reads a setting finds this store
    // and does not open another.
    g_store = std::make_unique<Store>(path);
    if (g_store->Temporary() && g_temporaryListener) g_temporaryListener();
}

Store& S() {
    if (!g_store) Install(Application::ConfigPath() + "/prefs.db");
    return *g_store;
}

// Before a change: the file is made again if it has gone. Not inside a transaction, whose changes
// belong with the file it began on; its end is followed by the next check.
void KeepFileFor(Store& store) {
    if (g_transactions == 0 && !store.KeepFile() && g_temporaryListener) g_temporaryListener();
}

}  // namespace

void Preferences::Open(const std::string& path) {
    std::lock_guard lock(g_mutex);
    g_store.reset();
    g_transactions = 0;
    Install(path);
}

void Preferences::Close() {
    std::lock_guard lock(g_mutex);
    g_store.reset();
    g_transactions = 0;
}

// Does not open a store; false when none is open.
bool Preferences::IsTemporary() {
    std::lock_guard lock(g_mutex);
    return g_store && g_store->Temporary();
}

bool Preferences::IsReadOnly() {
    std::lock_guard lock(g_mutex);
    return g_store && g_store->Temporary() && g_store->ReadOnly();
}

void Preferences::SetTemporaryStoreListener(std::function<void()> listener) {
    std::lock_guard lock(g_mutex);
    g_temporaryListener = std::move(listener);
    if (g_temporaryListener && g_store && g_store->Temporary()) g_temporaryListener();
}

std::string Preferences::OpenPath() {
    std::lock_guard lock(g_mutex);
    return g_store ? g_store->Path() : "";
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(g_mutex);
    int value = defaultValue;
    if (const SqlStatement* row = S().Get(key); row && row->ColumnType(0) == SQLITE_INTEGER) {
        value = static_cast<int>(row->ColumnInt(0));
    }
    S().Done();
    return value;
}

void Preferences::SetInt(const std::string& key, int value) {
    std::lock_guard lock(g_mutex);
    KeepFileFor(S());
    S().SetInt(key, value);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(g_mutex);
    std::string value = defaultValue;
    if (const SqlStatement* row = S().Get(key); row && row->ColumnType(0) == SQLITE_TEXT) {
        // Text reads as nothing only when SQLite runs out of memory; the default is kept then.
        if (sqlite3_column_text(row->Handle(), 0)) value = row->ColumnText(0);
    }
    S().Done();
    return value;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(g_mutex);
    KeepFileFor(S());
    S().SetString(key, value);
}

bool Preferences::HasKey(const std::string& key) {
    std::lock_guard lock(g_mutex);
    const bool found = S().Get(key) != nullptr;
    S().Done();
    return found;
}

Preferences::ValueType Preferences::TypeOf(const std::string& key) {
    std::lock_guard lock(g_mutex);
    ValueType type = ValueType::None;
    if (const SqlStatement* row = S().Get(key)) {
        switch (row->ColumnType(0)) {
            case SQLITE_INTEGER: type = ValueType::Int; break;
            case SQLITE_TEXT: type = ValueType::String; break;
            default: type = ValueType::Other; break;
        }
    }
    S().Done();
    return type;
}

void Preferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(g_mutex);
    KeepFileFor(S());
    S().Delete(key);
}

void Preferences::DeleteAll() {
    std::lock_guard lock(g_mutex);
    KeepFileFor(S());
    S().Exec("DELETE FROM prefs");
}

void Preferences::Flush() {
    std::lock_guard lock(g_mutex);
    // A checkpoint inside a transaction would move nothing of it; the transaction's end will.
    if (g_transactions > 0) return;
    KeepFileFor(S());
    S().Exec("PRAGMA wal_checkpoint(PASSIVE)");
}

void Preferences::KeepFile() {
    std::lock_guard lock(g_mutex);
    if (g_store) KeepFileFor(*g_store);
}

Preferences::Transaction::Transaction() {
    std::lock_guard lock(g_mutex);
    if (g_transactions == 0) KeepFileFor(S());
    if (g_transactions++ == 0) S().Exec("BEGIN IMMEDIATE");
}

Preferences::Transaction::~Transaction() {
    std::lock_guard lock(g_mutex);
    if (g_transactions == 0 || --g_transactions > 0 || !g_store) return;
    g_store->Exec("COMMIT");
}

}  // namespace engine
