#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"

using namespace engine;

TEST(PreferencesTest, ValuesSurviveReopenAndTypesAreKept) {
    TempDir dir;
    std::string db = dir / "prefs.db";
    Preferences::Open(db);
    EXPECT_EQ(Preferences::GetInt("music_enabled", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("music_enabled"));
    Preferences::SetInt("music_enabled", 1);
    Preferences::SetInt("music_enabled", 0);
    Preferences::SetString("name", "it's \"quoted\"; DROP TABLE prefs;--");
    Preferences::SetInt("gone", 3);
    Preferences::DeleteKey("gone");
    Preferences::Close();

    Preferences::Open(db);
    EXPECT_EQ(Preferences::GetInt("music_enabled", 7), 0);
    EXPECT_EQ(Preferences::GetString("name"), "it's \"quoted\"; DROP TABLE prefs;--");
    EXPECT_FALSE(Preferences::HasKey("gone"));
    // A value of the other type reads as the default.
    EXPECT_EQ(Preferences::GetInt("name", -1), -1);
    EXPECT_EQ(Preferences::GetString("music_enabled", "d"), "d");
    Preferences::Close();
}

TEST(PreferencesTest, AFlushAfterReadsMovesTheLogIntoTheDatabase) {
    TempDir dir;
    std::string db = dir / "prefs.db";
    Preferences::Open(db);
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
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Preferences::Open(db);
        Preferences::SetInt("Score", 4200);
        Preferences::SetString("First_Install", "yes");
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

TEST(PreferencesTest, GarbageDatabaseIsMovedAsideAndAFreshOneStarts) {
    TempDir dir;
    std::string db = dir / "prefs.db";
    File::WriteAllText(db, std::string(8192, 'x'));
    ScopedLogCapture log;
    Preferences::Open(db);
    EXPECT_EQ(log->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(std::filesystem::exists(db + ".corrupt"));
    Preferences::SetInt("sound_enabled", 1);
    EXPECT_EQ(Preferences::GetInt("sound_enabled"), 1);
    Preferences::Close();
}
