#include "engine/io/Preferences.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"

namespace engine {

namespace {

// What opening the database found.
enum class OpenResult { Ok, Corrupt, Busy, Failed };

constexpr int kOpenAttempts = 3;
constexpr int kOpenBusyTimeoutMs = 500;
constexpr int kBusyTimeoutMs = 2000;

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

class Store {
public:
    explicit Store(const std::string& path) : path_(path) {
        OpenResult result = OpenWithRetries();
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
            temporary_ = true;
            if (TryOpen(":memory:") != OpenResult::Ok)
                throw std::runtime_error("Cannot open preferences database " + path_);
        }
    }
    ~Store() { CloseDb(); }

    const std::string& Path() const { return path_; }
    bool Temporary() const { return temporary_; }

    // The row stays readable until Done: a stepped read holds a read transaction open, which
    // would keep a checkpoint from moving the log into the database.
    bool Get(const std::string& key, sqlite3_stmt*& out) {
        sqlite3_reset(get_);
        sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(get_) == SQLITE_ROW) {
            out = get_;
            return true;
        }
        return false;
    }
    void Done() { sqlite3_reset(get_); }
    void SetInt(const std::string& key, int value) {
        sqlite3_reset(set_);
        sqlite3_bind_text(set_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(set_, 2, value);
        Check(sqlite3_step(set_), "set");
    }
    void SetString(const std::string& key, const std::string& value) {
        sqlite3_reset(set_);
        sqlite3_bind_text(set_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(set_, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        Check(sqlite3_step(set_), "set");
    }
    void Delete(const std::string& key) {
        sqlite3_reset(del_);
        sqlite3_bind_text(del_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        Check(sqlite3_step(del_), "delete");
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
        sqlite3_stmt* check = nullptr;
        if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) return Fail(rc);
        rc = sqlite3_step(check);
        const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
        const bool ok = verdict != nullptr && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc);
        if (!ok) {
            error_ = "the integrity check failed";
            return OpenResult::Corrupt;
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        if ((rc = sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &get_, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db_,
                                     "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                     -1, &set_, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &del_, nullptr)) != SQLITE_OK) {
            return Fail(rc);
        }
        return OpenResult::Ok;
    }
    void CloseDb() {
        sqlite3_finalize(get_);
        sqlite3_finalize(set_);
        sqlite3_finalize(del_);
        get_ = set_ = del_ = nullptr;
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    void Check(int rc, const char* what) {
        if (rc != SQLITE_DONE) Log::Error(std::string("Preferences ") + what + " failed: " + sqlite3_errmsg(db_));
    }

    std::string path_;
    std::string error_;
    bool temporary_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
};

std::recursive_mutex g_mutex;
std::unique_ptr<Store> g_store;
// Open transactions; the store is in one while it is above 0.
int g_transactions = 0;
std::function<void()> g_temporaryListener;

void Install(const std::string& path) {
    g_store = std::make_unique<Store>(path);
    if (g_store->Temporary() && g_temporaryListener) g_temporaryListener();
}

Store& S() {
    if (!g_store) Install(Application::ConfigPath() + "/prefs.db");
    return *g_store;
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

bool Preferences::IsTemporary() {
    std::lock_guard lock(g_mutex);
    return g_store && g_store->Temporary();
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
    sqlite3_stmt* row = nullptr;
    int value = defaultValue;
    if (S().Get(key, row) && sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
        value = static_cast<int>(sqlite3_column_int64(row, 0));
    }
    S().Done();
    return value;
}

void Preferences::SetInt(const std::string& key, int value) {
    std::lock_guard lock(g_mutex);
    S().SetInt(key, value);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(g_mutex);
    sqlite3_stmt* row = nullptr;
    std::string value = defaultValue;
    if (S().Get(key, row) && sqlite3_column_type(row, 0) == SQLITE_TEXT) {
        // NULL only when SQLite runs out of memory; the default is kept then.
        if (const unsigned char* t = sqlite3_column_text(row, 0)) {
            value.assign(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        }
    }
    S().Done();
    return value;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(g_mutex);
    S().SetString(key, value);
}

bool Preferences::HasKey(const std::string& key) {
    std::lock_guard lock(g_mutex);
    sqlite3_stmt* row = nullptr;
    const bool found = S().Get(key, row);
    S().Done();
    return found;
}

void Preferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(g_mutex);
    S().Delete(key);
}

void Preferences::DeleteAll() {
    std::lock_guard lock(g_mutex);
    S().Exec("DELETE FROM prefs");
}

void Preferences::Flush() {
    std::lock_guard lock(g_mutex);
    // A checkpoint inside a transaction would move nothing of it; the transaction's end will.
    if (g_transactions > 0) return;
    S().Exec("PRAGMA wal_checkpoint(PASSIVE)");
}

Preferences::Transaction::Transaction() {
    std::lock_guard lock(g_mutex);
    if (g_transactions++ == 0) S().Exec("BEGIN IMMEDIATE");
}

Preferences::Transaction::~Transaction() {
    std::lock_guard lock(g_mutex);
    if (g_transactions == 0 || --g_transactions > 0 || !g_store) return;
    g_store->Exec("COMMIT");
}

}  // namespace engine
