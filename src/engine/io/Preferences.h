#pragma once
// The persistent preferences store: int and string values by key, on SQLite in the settings folder.
// Opened once per run (on first use, or explicitly); every set is committed at once.

#include <functional>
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
    // What is stored under a key: GetInt and GetString read only their own kind and give the
    // default for any other, so a reader that must tell "absent" from "damaged" asks first.
    enum class ValueType { None, Int, String, Other };
    static ValueType TypeOf(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Moves committed values from the write-ahead log into the database file.
    static void Flush();
    // Makes the database file again, with every value in use, when it has gone from its place
    // (its folder removed while the game runs). Every change checks first; the app also calls it
    // now and then, so settings that do not change are not lost with the old file either.
    static void KeepFile();

    // While one is alive, every set and delete is held back and committed with the others when
    // the last one ends: a stopped game finds all of them or none. Nested ones join the outermost.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    // Opens the store at `path` (closing any open one). Without a call, the first use opens
    // "prefs.db" in Application::ConfigPath().
    static void Open(const std::string& path);
    static void Close();
    static std::string OpenPath();
    // True while the open store lives in memory: the file could not be opened to write for a
    // reason other than damage (held by another process, an I/O error, a full disk, a read-only
    // folder), so it was left as it is and this run's values are lost when it ends. What it held
    // is read first where it can be, so those settings stay in force. A damaged file is moved
    // aside instead.
    static bool IsTemporary();
    // True while the store is temporary because its file or folder cannot be written at all (a
    // read-only folder), as opposed to a store that is busy or out of room.
    static bool IsReadOnly();
    // Called whenever a store falls back to memory as it opens (at once if the open one has), so
    // the game can tell the player.
    static void SetTemporaryStoreListener(std::function<void()> listener);
};

}  // namespace engine
