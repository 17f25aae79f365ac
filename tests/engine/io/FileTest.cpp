#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/io/File.h"
#include "engine/io/Resources.h"

using namespace engine;

namespace {

// Fails one chosen step of the atomic write.
class FaultyOps : public FileSystemOps {
public:
    enum class Step { None, Open, Write, ShortWriteThenFull, Fsync, Close, Rename };
    Step failAt = Step::None;
    int opened = 0;
    int OpenExclusive(const std::string& p) override {
        if (failAt == Step::Open) return errno = EACCES, -1;
        ++opened;
        return FileSystemOps::OpenExclusive(p);
    }
    long Write(int fd, const char* d, std::size_t n) override {
        if (failAt == Step::Write) return errno = ENOSPC, -1;
        if (failAt == Step::ShortWriteThenFull) {
            // Half of the data fits, then the disk is full.
            failAt = Step::Write;
            return FileSystemOps::Write(fd, d, n / 2);
        }
        return FileSystemOps::Write(fd, d, n);
    }
    int Fsync(int fd) override {
        if (failAt == Step::Fsync) return errno = EIO, -1;
        return FileSystemOps::Fsync(fd);
    }
    int Close(int fd) override {
        int r = FileSystemOps::Close(fd);
        if (failAt == Step::Close) return errno = EIO, -1;
        return r;
    }
    int Rename(const std::string& a, const std::string& b) override {
        if (failAt == Step::Rename) return errno = EXDEV, -1;
        return FileSystemOps::Rename(a, b);
    }
};

std::size_t CountEntries(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

struct OpsGuard {
    ~OpsGuard() { File::SetFileSystemOps(nullptr); }
};

}  // namespace

TEST(AtomicWrite, EveryFailedStepLeavesTheOldFileWholeAndNoTempBehind) {
    using S = FaultyOps::Step;
    for (S step : {S::Open, S::Write, S::ShortWriteThenFull, S::Fsync, S::Close, S::Rename}) {
        TempDir dir;
        std::string target = dir / "save.json";
        File::WriteAllText(target, "old content");
        FaultyOps ops;
        ops.failAt = step;
        OpsGuard guard;
        File::SetFileSystemOps(&ops);
        EXPECT_THROW(File::WriteAllText(target, std::string(10000, 'n')), IoError) << static_cast<int>(step);
        File::SetFileSystemOps(nullptr);
        EXPECT_EQ(File::ReadAllText(target).value_or("?"), "old content") << static_cast<int>(step);
        EXPECT_EQ(CountEntries(dir.path), 1u) << "temp file left behind at step " << static_cast<int>(step);
    }
}

TEST(AtomicWrite, ErrorNamesTheFileAndReason) {
    TempDir dir;
    std::string target = dir / "missing-folder/save.json";
    try {
        File::WriteAllText(target, "x");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("save.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos);
    }
}

// The pid of a process that has ended (and been reaped).
pid_t GonePid() {
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    int status = 0;
    waitpid(pid, &status, 0);
    return pid;
}

TEST(AtomicWrite, OnlyTheTempsOfWritersThatAreGoneAreCleanedUp) {
    TempDir dir;
    std::string target = dir / "save.json";
    struct Temp {
        std::string name;
        bool kept;
    };
    const std::vector<Temp> temps = {
        {".save.json." + std::to_string(GonePid()) + ".0.tmp", false},
        // Another copy of the game writing the same file, between its write and its rename.
        {".save.json." + std::to_string(getppid()) + ".3.tmp", true},
        // The temp of another file whose name starts the same way.
        {".save.json.bak.1.0.tmp", true},
    };
    File::WriteAllText(dir / "other.json", "keep");
    for (const Temp& t : temps) {
        std::FILE* f = std::fopen((dir / t.name).c_str(), "w");
        std::fputs("half a sav", f);
        std::fclose(f);
    }
    File::WriteAllText(target, "new");
    for (const Temp& t : temps) EXPECT_EQ(std::filesystem::exists(dir / t.name), t.kept) << t.name;
    EXPECT_EQ(File::ReadAllText(target).value(), "new");
    EXPECT_EQ(File::ReadAllText(dir / "other.json").value(), "keep");
}

TEST(AtomicWrite, TwoProcessesWritingTheSameFileBothSucceed) {
    TempDir dir;
    std::string target = dir / "save.json";
    std::vector<pid_t> writers;
    for (char c : {'a', 'b'}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string text(20000, c);
            try {
                for (int i = 0; i < 300; ++i) File::WriteAllText(target, text);
            } catch (const IoError&) {
                _exit(1);
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    const std::string text = File::ReadAllText(target).value();
    EXPECT_TRUE(text == std::string(20000, 'a') || text == std::string(20000, 'b'));
}

TEST(BoundedRead, ReadsOnlyRegularFilesWithinTheLimitAndLinksOnlyWhenAsked) {
    TempDir dir;
    File::WriteAllText(dir / "small.json", "{}");
    File::WriteAllText(dir / "big.json", std::string(101, 'x'));
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.json");
    std::filesystem::create_symlink(dir / "small.json", dir / "link.json");
    using Kind = FileReadError::Kind;
    struct Case {
        const char* name;
        bool followSymlinks;
        std::optional<std::string> text;
        Kind kind;
    };
    const Case cases[] = {
        {"small.json", false, "{}", Kind::Unreadable},        {"big.json", true, std::nullopt, Kind::TooLarge},
        {"fifo.json", true, std::nullopt, Kind::NotRegular},  {"folder.json", true, std::nullopt, Kind::NotRegular},
        {"missing.json", true, std::nullopt, Kind::Missing},  {"link.json", true, "{}", Kind::Unreadable},
        {"link.json", false, std::nullopt, Kind::NotRegular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.followSymlinks ? " followed" : ""));
        FileReadError why;
        const auto text = File::ReadRegularFile(dir / c.name, 100, &why, c.followSymlinks);
        EXPECT_EQ(text, c.text);
        if (!c.text) EXPECT_EQ(why.kind, c.kind) << why.reason;
    }
}

TEST(AtomicWrite, KilledWriterLeavesOldOrNewContentNeverAMix) {
    TempDir dir;
    std::string target = dir / "save.json";
    const std::string a(200000, 'a');
    const std::string b(200000, 'b');
    File::WriteAllText(target, a);
    for (int round = 0; round < 20; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;) {
                File::WriteAllText(target, b);
                File::WriteAllText(target, a);
            }
        }
        usleep(2000 + round * 700);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        auto text = File::ReadAllText(target);
        ASSERT_TRUE(text.has_value());
        ASSERT_TRUE(*text == a || *text == b) << "round " << round << " size " << text->size();
    }
    File::WriteAllText(target, "done");  // cleans what the killed writers left
    EXPECT_EQ(CountEntries(dir.path), 1u);
}

TEST(ResourcesTest, ReadsByRelativeNameAndRefusesPathsThatLeaveTheFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "levels");
    File::WriteAllText(dir / "levels/b.json", "B");
    File::WriteAllText(dir / "levels/a.json", "A");
    File::WriteAllText(dir / "secret.txt", "S");
    Resources::SetRoot(dir / "levels/..");
    EXPECT_EQ(Resources::ReadText("levels/a.json").value_or(""), "A");
    auto all = Resources::LoadAll("levels");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, "levels/a.json");
    EXPECT_EQ(all[1].second, "B");
    Resources::SetRoot(dir / "levels");
    EXPECT_FALSE(Resources::ReadText("../secret.txt").has_value());
    EXPECT_FALSE(Resources::ReadText((dir / "secret.txt")).has_value());
    EXPECT_FALSE(Resources::ReadText("nope.json").has_value());
    Resources::SetRoot("resources");
}
