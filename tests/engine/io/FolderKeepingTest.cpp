// What the game keeps in its folders when the file system turns against it: a lock that works on a
// folder it cannot write and is taken again when its folder is removed, and settings that stay in
// force when their database cannot be opened to write and are written again when it is removed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "kit/StoredSettings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Whether another process could take the lock at `path` now (a fresh open and flock, as a second
// copy of the game does).
bool AnotherProcessCouldLock(const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct DataFolder {
    TempDir dir;
    std::string data = dir / "data";
    DataFolder() {
        fs::create_directories(data);
        Application::SetPersistentDataPath(data);
    }
    ~DataFolder() {
        Preferences::Close();
        Application::SetPersistentDataPath("");
    }
};

TEST(FolderKeeping, ALockRemovedWithItsFolderIsTakenAgainSoASecondCopyIsStillRefused) {
    DataFolder f;
    std::string error;
    ASSERT_TRUE(Application::LockPersistentDataPath(error)) << error;
    const std::string lock = f.data + "/lexiweave.lock";
    EXPECT_FALSE(AnotherProcessCouldLock(lock));

    fs::remove_all(f.data);
    fs::create_directories(f.data);
    std::ofstream(lock).put('\n');  // what a second copy would make and lock
    EXPECT_TRUE(AnotherProcessCouldLock(lock)) << "the lock went with the folder";
    fs::remove(lock);
    fs::remove_all(f.data);

    ScopedLogCapture log;
    Application::KeepLock();
    EXPECT_FALSE(AnotherProcessCouldLock(lock));
    EXPECT_TRUE(log.Sink().Contains("The lock " + lock + " was removed while the game ran; it is taken again"));
    Application::KeepLock();  // nothing changed since: nothing to do
    EXPECT_EQ(log.Sink().Texts().size(), 1u);
}

TEST(FolderKeeping, AFolderInTheLocksPlaceStillLocks) {
    DataFolder f;
    const std::string lock = f.data + "/lexiweave.lock";
    fs::create_directories(lock);
    std::string error;
    EXPECT_TRUE(Application::LockPersistentDataPath(error)) << error;
    EXPECT_FALSE(AnotherProcessCouldLock(lock));
}

// A database in WAL mode whose last change is still only in its log.
void DatabaseWithPendingLog(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES('ClawMachine', 1);"
                           "INSERT INTO prefs VALUES('ClawPull', 'haul:Gold=3');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    fs::remove(path + "-shm");
}

// The log's shared-memory index cannot be made, as on a full disk (its file leads to /dev/full, where
// every write fails for want of room), where the game used to start from no settings at all and
// covered the level with the first launch's claw machine.
TEST(FolderKeeping, AStoreWhoseLogIndexCannotBeMadeKeepsItsSettingsForTheRun) {
    DataFolder f;
    const std::string db = f.data + "/prefs.db";
    DatabaseWithPendingLog(db);
    fs::create_symlink("/dev/full", db + "-shm");
    int told = 0;
    Preferences::SetTemporaryStoreListener([&told] { ++told; });
    Preferences::Open(db);
    Preferences::SetTemporaryStoreListener(nullptr);
    EXPECT_TRUE(Preferences::IsTemporary());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Preferences::GetInt("ClawMachine"), 1);
    EXPECT_EQ(Preferences::GetString("ClawPull"), "haul:Gold=3");
    EXPECT_EQ(Preferences::TypeOf("ClawMachine"), Preferences::ValueType::Int);
    Preferences::SetInt("music_enabled", 0);
    EXPECT_EQ(Preferences::GetInt("music_enabled", 1), 0);
    Preferences::Close();
    // Nothing was written to the file, nor taken out of its log.
    fs::remove(db + "-shm");
    EXPECT_EQ(testkit::StoredSettings(db),
              (std::map<std::string, std::string>{{"ClawMachine", "1"}, {"ClawPull", "haul:Gold=3"}}));
}

TEST(FolderKeeping, AStoreRemovedWhileInUseIsMadeAgainWithEveryValueInUse) {
    struct Case {
        const char* name;
        std::function<void()> next;
    };
    const Case cases[] = {
        {"the next change", [] { Preferences::SetInt("sound_enabled", 0); }},
        {"the next flush", [] { Preferences::Flush(); }},
        {"the app's check", [] { Application::KeepFolders(); }},
        {"the next change of many",
         [] {
             Preferences::Transaction t;
             Preferences::SetInt("sound_enabled", 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder f;
        const std::string db = f.data + "/prefs.db";
        Preferences::Open(db);
        Preferences::SetInt("ClawMachine", 1);
        Preferences::SetString("ClawPull", "paid");
        Preferences::SetInt("sound_enabled", 1);
        fs::remove_all(f.data);

        ScopedLogCapture log;
        c.next();
        EXPECT_FALSE(Preferences::IsTemporary());
        Preferences::Flush();
        auto rows = testkit::StoredSettings(db);
        EXPECT_EQ(rows["ClawMachine"], "1");
        EXPECT_EQ(rows["ClawPull"], "paid");
        EXPECT_TRUE(rows.count("sound_enabled"));
        EXPECT_TRUE(log.Sink().ContainsSubstring("was removed while the game ran; it is made again with the 3"));
        // And the store goes on in the new file.
        Preferences::SetInt("Score", 7);
        Preferences::Flush();
        EXPECT_EQ(testkit::StoredSettings(db)["Score"], "7");
    }
}

}  // namespace
