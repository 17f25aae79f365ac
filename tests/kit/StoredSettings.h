// The settings database as another process sees it: every row of its one table, as text, read by
// a connection of its own (none when the file cannot be opened). Links SQLite.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

namespace testkit {

inline std::map<std::string, std::string> StoredSettings(const std::filesystem::path& database) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT key, value FROM prefs",
            [](void* out, int, char** values, char**) {
                (*static_cast<std::map<std::string, std::string>*>(out))[values[0]] = values[1] ? values[1] : "";
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

}  // namespace testkit
