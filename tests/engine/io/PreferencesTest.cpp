/*
 * Runs the Preferences store against a real SQLite file in a temporary directory and checks what
 * can be read back after a close, a killed process or an open that fails. Preferences is static,
 * process-wide state: Open picks the file, setters and getters then work on it, and each test
 * closes it before opening again. The crash tests fork a child that opens the store, writes and is
 * killed; the parent opens the same file after the child is gone. The last two tests separate a
 * damaged file, which is moved aside, from one that is merely unavailable, which is kept while the
 * run uses memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"

using namespace engine;

TEST(PreferencesTest, ValuesSurviveReopenAndTypesAreKept) {
    TempDir dir;
    std::string db = dir / "prefs.db";
    Preferences::Open(db);
    // Reading a missing key returns the caller's default and must not create the key, which the
    // HasKey check after it confirms.
    EXPECT_EQ(Preferences::GetInt("music_enabled", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("music_enabled"));
    Preferences::SetInt("music_enabled", 1);
    Preferences::SetInt("music_enabled", 0);
    Preferences::SetString("name", "it's \"quoted\"; DROP TABLE prefs;--");
    Preferences::SetInt("gone", 3);
    Preferences::DeleteKey("gone");
    Preferences::Close();

    // The reopened store has to get its values from the file, so what follows tests persistence
    // and not just the setters.
    Preferences::Open(db);
    // The last write wins, and a stored 0 must be told apart from a missing key: mixing them up
    // would give the default 7.
    EXPECT_EQ(Preferences::GetInt("music_enabled", 7), 0);
    EXPECT_EQ(Preferences::GetString("name"), "it's \"quoted\"; DROP TABLE prefs;--");
    EXPECT_FALSE(Preferences::HasKey("gone"));
    // A value of the other type reads as the default.
    EXPECT_EQ(Preferences::GetInt("name", -1), -1);
    // The mismatch is checked in the other direction too: an integer read as a string gives "d",
    // not "0".
    EXPECT_EQ(Preferences::GetString("music_enabled", "d"), "d");
    Preferences::Close();
}

TEST(PreferencesTest, AFlushAfterReadsMovesTheLogIntoTheDatabase) {
    TempDir dir;
    std::string db = dir / "prefs.db";
    Preferences::Open(db);
    // Capturing starts after Open, so the count below covers just the writes, reads and flush.
    ScopedLogCapture log;
    Preferences::SetInt("totalGold", 100);
    // Reads that find their key used to leave a read open, and the checkpoint then failed.
    EXPECT_TRUE(Preferences::HasKey("totalGold"));
    EXPECT_EQ(Preferences::GetInt("totalGold"), 100);
    Preferences::SetString("name", "claw");
    EXPECT_EQ(Preferences::GetString("name"), "claw");
    Preferences::Flush();
    EXPECT_EQ(log->Count(LogLevel::Error), 0u) << (log->Texts().empty() ? "" : log->Texts().front());
    Preferences::Close();
}

TEST(PreferencesTest, CommittedValuesSurviveAKilledProcess) {
    TempDir dir;
    std::string db = dir / "prefs.db";
    // The fork comes before any Open here, because an SQLite connection must not be carried across
    // a fork.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Preferences::Open(db);
        Preferences::SetInt("Score", 4200);
        Preferences::SetString("First_Install", "yes");
        // SIGKILL cannot be caught, so neither Close nor any destructor runs and the values must
        // already be in the store's files. Should the kill fail, _exit ends the child normally and
        // the WIFSIGNALED check fails.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Preferences::Open(db);
    EXPECT_EQ(Preferences::GetInt("Score"), 4200);
    EXPECT_EQ(Preferences::GetString("First_Install"), "yes");
    Preferences::Close();
}

// A process killed inside a transaction leaves none of its values; one killed after its end
// leaves all of them, and reads inside it see its own values at once.
TEST(PreferencesTest, ATransactionReachesTheFileWholeOrNotAtAll) {
    TempDir dir;
    std::string db = dir / "prefs.db";
    for (bool killedInside : {true, false}) {
        SCOPED_TRACE(killedInside ? "killed inside" : "killed after");
        std::filesystem::remove(db);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Preferences::Open(db);
            Preferences::SetInt("totalGold", 100);
            Preferences::SetString("ClawPull", "old");
            {
                Preferences::Transaction both;
                Preferences::SetInt("totalGold", 90);
                {
                    // The inner transaction ends before either kill. Its "paid" must still depend
                    // on the outer one, so a kill inside the outer scope has to bring back "old".
                    Preferences::Transaction inner;
                    Preferences::SetString("ClawPull", "paid");
                }
                // Exit code 2 marks a failed read inside the transaction; the parent then sees a
                // normal exit and prints the code.
                if (Preferences::GetString("ClawPull") != "paid") _exit(2);
                // A flush in mid-transaction must not commit early: if it did, the killed-inside
                // round would find 90 instead of 100.
                Preferences::Flush();
                if (killedInside) kill(getpid(), SIGKILL);
            }
            // Reached in the killed-after round, when the outer scope has closed; there is still
            // no Close, so the end of the transaction alone must have made 90 and "paid" durable.
            kill(getpid(), SIGKILL);
            _exit(1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << WEXITSTATUS(status);
        Preferences::Open(db);
        EXPECT_EQ(Preferences::GetInt("totalGold"), killedInside ? 100 : 90);
        EXPECT_EQ(Preferences::GetString("ClawPull"), killedInside ? "old" : "paid");
        Preferences::Close();
    }
}

TEST(PreferencesTest, GarbageDatabaseIsMovedAsideAndAFreshOneStarts) {
    TempDir dir;
    std::string db = dir / "prefs.db";
    // 8192 bytes of 'x' carry no SQLite header, so the file exists but is not a database.
    File::WriteAllText(db, std::string(8192, 'x'));
    ScopedLogCapture log;
    Preferences::Open(db);
    EXPECT_EQ(log->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(std::filesystem::exists(db + ".corrupt"));
    Preferences::SetInt("sound_enabled", 1);
    EXPECT_EQ(Preferences::GetInt("sound_enabled"), 1);
    Preferences::Close();
}

namespace {

// The caller owns the returned connection and must roll back and close it to free the file. Call
// it with the store closed and the prefs table present, since SQLite refuses to leave WAL while
// another connection is open.
sqlite3* HoldExclusiveLock(const std::string& db) {
    sqlite3* other = nullptr;
    sqlite3_open(db.c_str(), &other);
    // Out of WAL, so a write lock keeps every other connection out, readers included.
    sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value;", nullptr,
                 nullptr, nullptr);
    return other;
}

}  // namespace

TEST(PreferencesTest, AStoreThatCannotBeOpenedButIsNotDamagedIsKeptAndTheRunUsesMemory) {
    struct Case {
        const char* name;
        // Makes the store unopenable; returns what lifts the problem again.
        std::function<std::function<void()>(const std::string& db)> block;
    };
    const Case cases[] = {
        {"its log cannot be opened",
         [](const std::string& db) -> std::function<void()> {
             // A directory where SQLite expects its log file makes the open fail, and the entry
             // inside it keeps a plain remove from clearing it away.
             std::filesystem::create_directories(db + "-wal/held");
             // The path is captured by value because the returned function is called after this
             // one has ended.
             return [db] { std::filesystem::remove_all(db + "-wal"); };
         }},
        {"another process holds it",
         [](const std::string& db) -> std::function<void()> {
             sqlite3* other = HoldExclusiveLock(db);
             return [other] {
                 sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                 sqlite3_close(other);
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string db = dir / "prefs.db";
        Preferences::Open(db);
        Preferences::SetInt("remove_ads", 1);
        Preferences::SetInt("Score", 4200);
        Preferences::Close();

        int told = 0;
        // The listener refers to the local counter, so it is removed below before that counter
        // goes out of scope.
        Preferences::SetTemporaryStoreListener([&told] { ++told; });
        const std::function<void()> lift = c.block(db);
        {
            ScopedLogCapture log;
            Preferences::Open(db);
            EXPECT_EQ(log->Count(LogLevel::Error), 1u);
        }
        EXPECT_TRUE(Preferences::IsTemporary());
        EXPECT_EQ(told, 1);
        EXPECT_FALSE(std::filesystem::exists(db + ".corrupt"));
        // The run goes on with what was stored, and what it sets.
        EXPECT_EQ(Preferences::GetInt("remove_ads", 0), 1);
        EXPECT_EQ(Preferences::GetInt("Score", 0), 4200);
        Preferences::SetInt("ClawMachine", 1);
        EXPECT_EQ(Preferences::GetInt("ClawMachine"), 1);
        Preferences::Close();
        Preferences::SetTemporaryStoreListener(nullptr);

        // The obstacle goes after the temporary store is closed, so the next Open reaches the
        // original file: 4200 is still there, ClawMachine is not.
        lift();
        Preferences::Open(db);
        EXPECT_FALSE(Preferences::IsTemporary());
        EXPECT_EQ(Preferences::GetInt("remove_ads"), 1);
        EXPECT_EQ(Preferences::GetInt("Score"), 4200);
        EXPECT_FALSE(Preferences::HasKey("ClawMachine")) << "the file was left untouched";
        Preferences::Close();
    }
}
