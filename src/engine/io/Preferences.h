#pragma once
// The persistent preferences store: int and string values by key, on SQLite in the data folder.
// Opened once per run (on first use, or explicitly); every set is committed at once.

#include <memory>
#include <string>

namespace engine {

class Preferences {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Moves committed values from the write-ahead log into the database file.
    static void Flush();

    // Opens the store at `path` (closing any open one). Without a call, the first use opens
    // "prefs.db" in Application::PersistentDataPath().
    static void Open(const std::string& path);
    static void Close();
    static std::string OpenPath();
};

}  // namespace engine
