/*
 * Tests how the application chooses its data, config, state and cache folders, how it locks the
 * data folder against a second process, and how the same lock call moves files from a single
 * folder to the XDG ones. The folders depend on process-wide state (environment variables, a path
 * override and the application name), so fixtures change it and put it back in destructors. Most
 * tests fill a temporary data folder, call LockPersistentDataPath and then look at the disk. Rival
 * processes are forked and kept in step through pipes, so nothing depends on sleeping.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "engine/io/Application.h"

using namespace engine;

TEST(ApplicationTest, OnlyOneProcessAtATimeTakesTheDataFolder) {
    TempDir dir;
    Application::SetPersistentDataPath(dir.path.string());
    // The child reports on `locked` and then blocks on `release`, so the parent's attempt is
    // certain to fall while the lock is held.
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        std::string error;
        // The result travels as a byte because a gtest failure recorded in the child would not
        // reach the parent's report.
        const char ok = Application::LockPersistentDataPath(error) ? 'y' : 'n';
        (void)!write(locked[1], &ok, 1);
        char c;
        (void)!read(release[0], &c, 1);
        // _exit runs no destructors, so the child's copy of `dir` cannot touch the folder the
        // parent is still using, and the child does not run on into the parent's half of the test.
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(locked[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    std::string error;
    EXPECT_FALSE(Application::LockPersistentDataPath(error));
    EXPECT_NE(error.find("another copy of the game is already running"), std::string::npos) << error;
    EXPECT_NE(error.find(dir.path.string()), std::string::npos) << error;

    (void)!write(release[1], "x", 1);
    int status = 0;
    // The release byte only wakes the child. Its exit is what gives up the lock, so the next
    // attempt has to wait for the process to end.
    waitpid(first, &status, 0);
    EXPECT_TRUE(Application::LockPersistentDataPath(error)) << error;
    EXPECT_TRUE(Application::LockPersistentDataPath(error)) << "taking the folder again in the same process is fine";
    for (int fd : {locked[0], locked[1], release[0], release[1]}) close(fd);
}

namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts back what was there.
class ScopedEnv {
public:
    ~ScopedEnv() {
        // Undone backwards because a name may be set twice. With HOME=/a, Set to /b and then /c
        // saves /a and /b; going back restores /b first and /a last, which is the original.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
        // The path override is process-wide as well. It is cleared after the variables are back,
        // so folders worked out from here on no longer point into the test's temporary root.
        Application::SetPersistentDataPath("");
    }
    void Set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied before the change, since setenv may invalidate the pointer
        // getenv returned. nullopt keeps "was not set" apart from "was set to an empty string".
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) ::setenv(name.c_str(), value, 1);
        else ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A file that cannot be opened reads as an empty string, so a comparison with non-empty text also
// fails when the file is missing.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A preferences database in WAL mode whose last change is still only in its -wal file, copied
// into `folder` as a running game leaves it.
void WriteDatabaseWithPendingWal(const fs::path& folder, const std::string& value) {
    TempDir scratch;
    const std::string path = scratch / "prefs.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // With automatic checkpoints off, the row stays in the -wal file, and a move that left that
    // file behind would lose it. `value` is pasted into the SQL, so it must not contain a single
    // quote.
    const std::string sql = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                            "INSERT INTO prefs VALUES('music_enabled', '" +
                            value + "');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    fs::create_directories(folder);
    // Copied while the connection is still open, because closing the last connection normally
    // folds the log into the database and deletes both side files. copy_file throws if a target
    // already exists, so `folder` must not hold a database yet.
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
        fs::copy_file(scratch.path / name, folder / name);
    }
    // Closed without a checkpoint, so the copies above are what a killed game leaves.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

// Gives an empty string when the database, the table or the row is missing, so callers should
// expect a non-empty value.
std::string ReadPreference(const fs::path& database) {
    sqlite3* db = nullptr;
    std::string value;
    // Read-only without the create flag, so a missing database fails to open instead of appearing
    // as a new empty file.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT value FROM prefs WHERE key = 'music_enabled'",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &value, nullptr);
    }
    // Needed after a failed open too, since SQLite usually hands back a handle even then; closing
    // a null one does nothing.
    sqlite3_close(db);
    return value;
}

// Gives each kind of folder its own place under one temporary root, so a test can tell where a
// file ended up. `env` is declared after `root` and so is destroyed first: the variables are
// restored before the temporary folder goes.
struct XdgRoot {
    TempDir root;
    ScopedEnv env;
    XdgRoot() {
        env.Set("HOME", (root / "home").c_str());
        env.Set("XDG_DATA_HOME", (root / "data").c_str());
        env.Set("XDG_CONFIG_HOME", (root / "config").c_str());
        env.Set("XDG_STATE_HOME", (root / "state").c_str());
        env.Set("XDG_CACHE_HOME", (root / "cache").c_str());
        env.Set("XDG_RUNTIME_DIR", (root / "run").c_str());
        fs::create_directories(root.path / "run");
        // An override left in force would win over the variables just set.
        Application::SetPersistentDataPath("");
    }
    fs::path Data() const { return root.path / "data/lexiweave"; }
};

}  // namespace

TEST(ApplicationTest, FoldersFollowTheXdgVariablesAndIgnoreRelativeOnes) {
    TempDir root;
    const std::string home = root / "home";
    // One row holds the raw values of the four variables, with null for unset, and the folders
    // expected from them. Both are written without the temporary root, which the loop adds.
    struct Case {
        const char* what;
        const char* data;
        const char* config;
        const char* state;
        const char* cache;
        std::string wantData, wantConfig, wantState, wantCache;
    };
    const std::string abs = root.path.string();
    const Case cases[] = {
        {"unset: under HOME", nullptr, nullptr, nullptr, nullptr, home + "/.local/share/lexiweave",
         home + "/.config/lexiweave", home + "/.local/state/lexiweave", home + "/.cache/lexiweave"},
        {"absolute: used", "/d", "/c", "/s", "/k", "/d/lexiweave", "/c/lexiweave", "/s/lexiweave", "/k/lexiweave"},
        {"relative or empty: ignored", "data", "./config", "", "../cache", home + "/.local/share/lexiweave",
         home + "/.config/lexiweave", home + "/.local/state/lexiweave", home + "/.cache/lexiweave"},
        {"trailing slashes", "/d/", "/c//", "/s/", "/k/", "/d/lexiweave", "/c/lexiweave", "/s/lexiweave",
         "/k/lexiweave"},
    };
    for (const Case& c : cases) {
        ScopedEnv env;
        env.Set("HOME", home.c_str());
        // Absolute test values live under the temporary root, since the folders are made.
        auto under = [&](const char* v) -> std::optional<std::string> {
            if (!v) return std::nullopt;
            // "/d" becomes the temporary root plus "/d", while "data" stays relative. For "" the
            // first character is the terminator, so it stays empty and the variable is set to
            // nothing rather than removed.
            return v[0] == '/' ? abs + v : std::string(v);
        };
        const auto d = under(c.data), k = under(c.config), s = under(c.state), ca = under(c.cache);
        env.Set("XDG_DATA_HOME", d ? d->c_str() : nullptr);
        env.Set("XDG_CONFIG_HOME", k ? k->c_str() : nullptr);
        env.Set("XDG_STATE_HOME", s ? s->c_str() : nullptr);
        env.Set("XDG_CACHE_HOME", ca ? ca->c_str() : nullptr);
        Application::SetPersistentDataPath("");
        // An expected "/d/lexiweave" gets the temporary root in front, as its variable did.
        // Expectations built from `home` already start with that root and are left alone.
        auto want = [&](const std::string& w) { return w[0] == '/' && w.rfind(home, 0) != 0 ? abs + w : w; };
        EXPECT_EQ(Application::PersistentDataPath(), want(c.wantData)) << c.what;
        EXPECT_EQ(Application::ConfigPath(), want(c.wantConfig)) << c.what;
        EXPECT_EQ(Application::StatePath(), want(c.wantState)) << c.what;
        EXPECT_EQ(Application::CachePath(), want(c.wantCache)) << c.what;
        // Asking for the path is expected to create the folder too, not just to name it.
        EXPECT_TRUE(fs::is_directory(Application::CachePath())) << c.what;

        // --data-dir: everything in the one folder, whatever the environment says.
        Application::SetPersistentDataPath(root / "one");
        for (const std::string& p : {Application::PersistentDataPath(), Application::ConfigPath(),
                                     Application::StatePath(), Application::CachePath()}) {
            EXPECT_EQ(p, root / "one") << c.what;
        }
    }
}

// A data folder as earlier builds left it, everything in one place, with a preferences database
// whose latest change is still in its write-ahead log.
TEST(ApplicationTest, TodaysDataFolderIsMovedToTheXdgFoldersOnceLosingNothing) {
    XdgRoot xdg;
    const fs::path data = xdg.Data();
    const std::map<std::string, std::string> stays = {
        {"save.json", R"({"game_controller":{"coins":812}})"},
        {"save.json.bak", R"({"game_controller":{"coins":800}})"},
        {"inbox/001.json", R"({"action":"update"})"},
        {"device_id", "0123456789abcdef0123456789abcdef"},
        {"messaging_token", "token"},
    };
    struct Moved {
        const char* folder;  // where it belongs now, under the XDG root
        const char* name;
        const char* text;
    };
    // The name with a subfolder checks that a whole folder moves, not only files lying directly in
    // the data folder.
    const Moved moves[] = {
        {"config", "services.json", R"({"analytics":{}})"},
        {"config", "ads.json", R"({"seed":4})"},
        {"config", "remote_config.json", R"({"Display_Ads_After":"3"})"},
        {"state", "lexiweave.log", "[info] an old line\n"},
        {"state", "lexiweave.log.1", "[info] an older line\n"},
        {"state", "analytics.jsonl", "{\"event\":\"evnt_level_started\"}\n"},
        {"state", "crashes/report-1.json", "{}"},
        {"cache", "documents.db", "documents"},
    };
    for (const auto& [name, text] : stays) Write(data / name, text);
    for (const Moved& m : moves) Write(data / m.name, m.text);
    WriteDatabaseWithPendingWal(data, "7");
    // Nobody holds this lock file, so it must not stop the move; it is expected to be gone
    // afterwards.
    Write(data / "lexiweave.lock", "");

    std::string error;
    // The move happens inside this call, so everything below checks its effect.
    ASSERT_TRUE(Application::LockPersistentDataPath(error)) << error;

    for (const auto& [name, text] : stays) EXPECT_EQ(Slurp(data / name), text) << name;
    for (const Moved& m : moves) {
        EXPECT_EQ(Slurp(xdg.root.path / m.folder / "lexiweave" / m.name), m.text) << m.name;
        EXPECT_FALSE(fs::exists(data / m.name)) << m.name << " is left in the data folder";
    }
    // The row was never checkpointed, so "7" can be read only if the database and its -wal file
    // arrived together under matching names.
    EXPECT_EQ(ReadPreference(xdg.root.path / "config/lexiweave/prefs.db"), "7")
        << "the change in the -wal file moved too";
    EXPECT_FALSE(fs::exists(data / "prefs.db"));
    EXPECT_FALSE(fs::exists(data / "prefs.db-wal"));
    EXPECT_FALSE(fs::exists(data / "lexiweave.lock")) << "the lock now lives in XDG_RUNTIME_DIR";
    EXPECT_FALSE(fs::is_empty(xdg.root.path / "run"));

    // Once: a later start finds nothing to move and changes nothing.
    Write(xdg.root.path / "config/lexiweave/ads.json", R"({"seed":5})");
    // Clearing the override and locking again stands in for a later start. The settings file was
    // changed to seed 5 just before, so a second move or an overwrite would show.
    Application::SetPersistentDataPath("");
    ASSERT_TRUE(Application::LockPersistentDataPath(error)) << error;
    EXPECT_EQ(Slurp(xdg.root.path / "config/lexiweave/ads.json"), R"({"seed":5})");
}

TEST(ApplicationTest, AFileWhoseNewPlaceIsTakenIsLeftWhereItIs) {
    XdgRoot xdg;
    // The two files differ, so the checks can tell if either one replaced the other.
    Write(xdg.Data() / "ads.json", "old");
    Write(xdg.root.path / "config/lexiweave/ads.json", "new");
    Write(xdg.Data() / "analytics.jsonl", "line\n");
    std::string error;
    ASSERT_TRUE(Application::LockPersistentDataPath(error)) << error;
    EXPECT_EQ(Slurp(xdg.Data() / "ads.json"), "old");
    EXPECT_EQ(Slurp(xdg.root.path / "config/lexiweave/ads.json"), "new");
    EXPECT_EQ(Slurp(xdg.root.path / "state/lexiweave/analytics.jsonl"), "line\n") << "the others still move";
}

// While an earlier build holds its lock in the data folder, nothing is moved from under it.
TEST(ApplicationTest, NothingMovesWhileAnEarlierBuildHoldsTheDataFolder) {
    XdgRoot xdg;
    Write(xdg.Data() / "prefs.db", "settings");
    const std::string legacyLock = (xdg.Data() / "lexiweave.lock").string();
    // Opened before the fork, so parent and child share one open file description, and the child's
    // flock belongs to both. The lock therefore lasts until both descriptors are closed, not just
    // until the child ends.
    const int fd = ::open(legacyLock.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    int held[2], release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t old = fork();
    ASSERT_GE(old, 0);
    if (old == 0) {
        (void)!flock(fd, LOCK_EX);
        (void)!write(held[1], "y", 1);
        char c;
        (void)!read(release[0], &c, 1);
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(held[0], &c, 1), 1);
    std::string error;
    EXPECT_FALSE(Application::LockPersistentDataPath(error));
    EXPECT_NE(error.find("another copy of the game is already running"), std::string::npos) << error;
    EXPECT_EQ(Slurp(xdg.Data() / "prefs.db"), "settings");
    EXPECT_FALSE(fs::exists(xdg.root.path / "config/lexiweave/prefs.db"));
    (void)!write(release[1], "x", 1);
    int status = 0;
    // The child's exit closes one of the two shared descriptors and the close below the other.
    // Only after both is the lock free for the attempt that must succeed.
    waitpid(old, &status, 0);
    ::close(fd);
    EXPECT_TRUE(Application::LockPersistentDataPath(error)) << error;
    EXPECT_EQ(Slurp(xdg.root.path / "config/lexiweave/prefs.db"), "settings");
    for (int p : {held[0], held[1], release[0], release[1]}) close(p);
}

// Settings on another file system than the data folder: copied whole, then the original removed.
TEST(ApplicationTest, AMoveAcrossFileSystemsCopiesWholeThenRemoves) {
    struct stat tmp {
    }, shm{};
    // A rename cannot cross file systems, so differing device numbers force the copying path. With
    // equal ones the test would pass without reaching it, hence the skip.
    if (::stat("/tmp", &tmp) != 0 || ::stat("/dev/shm", &shm) != 0 || tmp.st_dev == shm.st_dev ||
        ::access("/dev/shm", W_OK) != 0) {
        GTEST_SKIP() << "needs /dev/shm on another file system than /tmp";
    }
    XdgRoot xdg;
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // string literal.
    char tmpl[] = "/dev/shm/lexiweave-test-XXXXXX";
    const fs::path other = ::mkdtemp(tmpl);
    xdg.env.Set("XDG_STATE_HOME", other.c_str());
    Application::SetPersistentDataPath("");
    Write(xdg.Data() / "crashes/report-1.json", "{\"a\":1}");
    Write(xdg.Data() / "crashes/report-2.json", "{\"a\":2}");
    Write(xdg.Data() / "lexiweave.log", "line\n");
    std::string error;
    EXPECT_TRUE(Application::LockPersistentDataPath(error)) << error;
    EXPECT_EQ(Slurp(other / "lexiweave/crashes/report-2.json"), "{\"a\":2}");
    EXPECT_EQ(Slurp(other / "lexiweave/lexiweave.log"), "line\n");
    EXPECT_FALSE(fs::exists(xdg.Data() / "crashes"));
    EXPECT_FALSE(fs::exists(xdg.Data() / "lexiweave.log"));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(other / "lexiweave")) left.push_back(e.path().filename().string());
    // The two entries are the crashes folder and lexiweave.log; a temporary copy left behind would
    // make three.
    EXPECT_EQ(left.size(), 2u) << "no temporary copy is left";
    // This folder lies outside the TempDir, so it has to be removed by hand.
    fs::remove_all(other);
}

// The engine names nothing after the game: the app's name gives the folders and the lock.
TEST(ApplicationTest, TheAppsNameNamesTheFoldersAndTheLock) {
    // The name is process-wide and is put back at the end. The checks in between are EXPECTs,
    // which do not return early, so a failed one still reaches that line.
    const std::string gameName = Application::Name();
    XdgRoot xdg;
    // With no runtime folder the lock is expected in the data folder, which is where quill.lock is
    // looked for below.
    xdg.env.Set("XDG_RUNTIME_DIR", nullptr);
    Application::SetName("quill");
    EXPECT_EQ(Application::Name(), "quill");
    EXPECT_EQ(Application::PersistentDataPath(), (xdg.root.path / "data/quill").string());
    EXPECT_EQ(Application::ConfigPath(), (xdg.root.path / "config/quill").string());
    std::string error;
    EXPECT_TRUE(Application::LockPersistentDataPath(error)) << error;
    EXPECT_TRUE(fs::exists(xdg.root.path / "data/quill/quill.lock"));
    Application::SetName(gameName);
}
