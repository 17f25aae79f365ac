/*
 * Checks the file helpers on real files in temporary folders: atomic writes, bounded reads,
 * setting damaged files aside, appending, file stamps and resources read under a root. Failed
 * writes are forced by FaultyOps, which is installed as the process-wide file operations and taken
 * out again by OpsGuard. Races and sudden deaths are made with forked children that report through
 * their exit status or are killed. Many tests check the rest of the folder as well as the file's
 * content, because a stray temporary file also counts as a failure.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
        // The comma expression sets errno and then yields -1, the way a failing system call
        // reports itself, so the caller's error handling sees nothing unusual.
        if (failAt == Step::Open) return errno = EACCES, -1;
        ++opened;
        return FileSystemOps::OpenExclusive(p);
    }
    long Write(int fd, const char* d, std::size_t n) override {
        if (failAt == Step::Write) return errno = ENOSPC, -1;
        // Takes two calls: the first writes half and switches `failAt` to Write, and the next one
        // fails with ENOSPC. Given 10000 bytes, 5000 reach the disk first, so a partly filled
        // temporary file exists when the error comes.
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
        // The real close runs before the failure is reported, so the simulated error does not leak
        // a descriptor.
        int r = FileSystemOps::Close(fd);
        if (failAt == Step::Close) return errno = EIO, -1;
        return r;
    }
    int Rename(const std::string& a, const std::string& b) override {
        if (failAt == Step::Rename) return errno = EXDEV, -1;
        return FileSystemOps::Rename(a, b);
    }
};

// Counts what lies directly in the folder. directory_iterator skips only "." and "..", so
// temporary files whose names start with a dot are counted too.
std::size_t CountEntries(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

struct OpsGuard {
    // Passing null takes the installed operations out, even when a failed assertion or an
    // exception leaves the test early.
    ~OpsGuard() { File::SetFileSystemOps(nullptr); }
};

}  // namespace

TEST(AtomicWrite, EveryFailedStepLeavesTheOldFileWholeAndNoTempBehind) {
    using S = FaultyOps::Step;
    for (S step : {S::Open, S::Write, S::ShortWriteThenFull, S::Fsync, S::Close, S::Rename}) {
        TempDir dir;
        std::string target = dir / "save.json";
        // Written before the faulty operations go in, so there is good old content for the failed
        // write to threaten.
        File::WriteAllText(target, "old content");
        FaultyOps ops;
        ops.failAt = step;
        // Declared after `ops` so that it is destroyed first; the global pointer is cleared before
        // the object it points to goes.
        OpsGuard guard;
        File::SetFileSystemOps(&ops);
        EXPECT_THROW(File::WriteAllText(target, std::string(10000, 'n')), IoError) << static_cast<int>(step);
        File::SetFileSystemOps(nullptr);
        EXPECT_EQ(File::ReadAllText(target).value_or("?"), "old content") << static_cast<int>(step);
        // The one entry is save.json itself.
        EXPECT_EQ(CountEntries(dir.path), 1u) << "temp file left behind at step " << static_cast<int>(step);
    }
}

TEST(AtomicWrite, ErrorNamesTheFileAndReason) {
    TempDir dir;
    // The parent folder does not exist, so the write fails with ENOENT, whose system text holds
    // the "No such file" looked for below.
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
    // Until it is reaped, an ended child stays a zombie and its pid still counts as existing, so
    // it would not pass for a writer that is gone.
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
    // The names carry the target's name, a process id and a further number. The first row's
    // process has ended, so its file may go; the second uses the parent of this test process,
    // which is expected to be running, so its file must stay.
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
    // Writing the target is what triggers the cleanup. other.json was written before the temporary
    // files existed, so that write could not have removed them.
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
                // An exception must not escape in the child, so the exit status carries the
                // failure to the parent.
                _exit(1);
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED comes first and a
        // writer that crashed also counts as failed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    const std::string text = File::ReadAllText(target).value();
    // Either writer may finish last. What matters is that the text is wholly one letter and of
    // full length, with no mix of the two.
    EXPECT_TRUE(text == std::string(20000, 'a') || text == std::string(20000, 'b'));
}

TEST(BoundedRead, ReadsOnlyRegularFilesWithinTheLimitAndLinksOnlyWhenAsked) {
    TempDir dir;
    File::WriteAllText(dir / "small.json", "{}");
    // One byte over the limit of 100 passed to the read below.
    File::WriteAllText(dir / "big.json", std::string(101, 'x'));
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a
    // careless open would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.json");
    std::filesystem::create_symlink(dir / "small.json", dir / "link.json");
    using Kind = FileReadError::Kind;
    struct Case {
        const char* name;
        bool followSymlinks;
        std::optional<std::string> text;
        // Compared only when no text is expected; in the rows that succeed it is just a filler.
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
        if (!c.text) {
            EXPECT_EQ(why.kind, c.kind) << why.reason;
        }
    }
}

TEST(BoundedRead, LinksAreFollowedOnlyWhileTheyStayInTheirFolder) {
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.path / "content" / "levels");
    fs::create_directories(dir.path / "elsewhere");
    File::WriteAllText(dir / "content/levels/1.json", "one");
    File::WriteAllText(dir / "elsewhere/secret.json", "secret");
    fs::create_symlink("1.json", dir.path / "content/levels/same.json");
    // The target climbs out of `levels` and comes straight back, and must still be readable when
    // `levels` itself is the boundary.
    fs::create_symlink("../levels/1.json", dir.path / "content/levels/up-and-back.json");
    fs::create_symlink(dir.path / "elsewhere/secret.json", dir.path / "content/levels/out.json");
    // /dev/zero never ends, so following this link would yield data without limit. It is expected
    // to be refused for lying outside, before its type matters.
    fs::create_symlink("/dev/zero", dir.path / "content/levels/device.json");
    fs::create_symlink("gone.json", dir.path / "content/levels/dangling.json");
    // Here the link is a folder in the middle of the path and the last part is a regular file, so
    // checking only the final name for a link would miss it.
    fs::create_symlink(dir.path / "elsewhere", dir.path / "content/levels/pack");
    ASSERT_EQ(mkfifo((dir / "content/levels/fifo.json").c_str(), 0600), 0);
    // The folder itself may be a link (a data folder on another disk): what is inside stays inside.
    fs::create_symlink(dir.path / "content", dir.path / "linked-content");
    using Kind = FileReadError::Kind;
    struct Case {
        const char* path;
        const char* folder;
        std::optional<std::string> text;
        Kind kind;
    };
    const Case cases[] = {
        {"content/levels/1.json", "content", "one", Kind::Unreadable},
        {"content/levels/same.json", "content", "one", Kind::Unreadable},
        {"content/levels/up-and-back.json", "content/levels", "one", Kind::Unreadable},
        {"linked-content/levels/same.json", "linked-content", "one", Kind::Unreadable},
        {"content/levels/out.json", "content", std::nullopt, Kind::OutsideFolder},
        {"content/levels/device.json", "content", std::nullopt, Kind::OutsideFolder},
        {"content/levels/pack/secret.json", "content", std::nullopt, Kind::OutsideFolder},
        {"content/levels/dangling.json", "content", std::nullopt, Kind::Missing},
        {"content/levels/fifo.json", "content", std::nullopt, Kind::NotRegular},
        // Without a folder, the file's own folder is the one it may not leave.
        {"content/levels/up-and-back.json", "", "one", Kind::Unreadable},
        {"content/levels/out.json", "", std::nullopt, Kind::OutsideFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in '" + c.folder + "'");
        FileReadError why;
        // An empty folder is passed on as an empty string rather than joined to `dir`, which would
        // name the temporary folder as the boundary instead.
        const std::string folder = *c.folder ? dir / c.folder : "";
        const auto text = File::ReadFileInFolder(dir / c.path, 100, &why, folder);
        EXPECT_EQ(text, c.text);
        if (!c.text) {
            EXPECT_EQ(why.kind, c.kind) << why.reason;
        }
    }
}

TEST(SetAside, KeepsTheNewestUnderThePlainNameAndAFewBeforeItByTime) {
    TempDir dir;
    const std::string aside = dir / "save.json.corrupt";
    // Each round must first free the plain name by giving its holder a time stamp. Seven rounds
    // leave "damage 7" under the plain name and 3 to 6 under stamped ones, five files in all.
    for (int i = 1; i <= 7; ++i) {
        File::WriteAllText(dir / "save.json", "damage " + std::to_string(i));
        ASSERT_TRUE(File::SetAside(dir / "save.json", aside)) << i;
        EXPECT_FALSE(std::filesystem::exists(dir / "save.json"));
    }
    EXPECT_EQ(File::ReadAllText(aside).value_or(""), "damage 7");
    std::vector<std::string> older;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
        const std::string name = e.path().filename().string();
        if (name == "save.json.corrupt") continue;
        // "save.json.corrupt.20240131T120000Z", with "-N" for a second shared.
        ASSERT_EQ(name.rfind("save.json.corrupt.", 0), 0u) << name;
        // 18 is the length of "save.json.corrupt.": 9 for the file name, 8 for ".corrupt" and 1
        // for the last dot.
        const std::string stamp = name.substr(18);
        // In "20240131T120000Z" the T is at index 8 and the Z at index 15, which makes 16
        // characters; a "-N" ending may follow.
        EXPECT_TRUE(stamp.size() >= 16 && stamp[8] == 'T' && stamp[15] == 'Z') << name;
        older.push_back(File::ReadAllText(e.path().string()).value_or(""));
    }
    // Folder listings come in no fixed order. The texts differ in a single digit, so sorting them
    // as strings puts them in order of age.
    std::sort(older.begin(), older.end());
    // Five in all: the two oldest have gone.
    EXPECT_EQ(older, (std::vector<std::string>{"damage 3", "damage 4", "damage 5", "damage 6"}));
}

TEST(SetAside, NeverMovesOrRemovesWhatIsNotAFile) {
    TempDir dir;
    // A folder where the set-aside file would go is not ours: the damaged file stays put.
    std::filesystem::create_directories(dir.path / "save.json.corrupt" / "held");
    File::WriteAllText(dir / "save.json", "damage");
    EXPECT_FALSE(File::SetAside(dir / "save.json", dir / "save.json.corrupt"));
    EXPECT_EQ(File::ReadAllText(dir / "save.json").value_or(""), "damage");
    EXPECT_TRUE(std::filesystem::exists(dir.path / "save.json.corrupt" / "held"));
    // A folder that only looks like an old generation is never pruned.
    std::filesystem::create_directories(dir.path / "ads.json.corrupt.20000101T000000Z");
    // Six rounds are one more than the five generations kept, so pruning must happen, and the
    // folder stamped 2000 would be the oldest candidate by name.
    for (int i = 0; i < 6; ++i) {
        File::WriteAllText(dir / "ads.json", "x");
        ASSERT_TRUE(File::SetAside(dir / "ads.json", dir / "ads.json.corrupt"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "ads.json.corrupt.20000101T000000Z"));
}

TEST(AppendText, AppendsToAFileAndRefusesAFifoAtOnce) {
    TempDir dir;
    // The first call makes the file, and the second must add to it rather than replace it.
    EXPECT_TRUE(File::AppendText(dir / "events.jsonl", "a\n"));
    EXPECT_TRUE(File::AppendText(dir / "events.jsonl", "b\n"));
    EXPECT_EQ(File::ReadAllText(dir / "events.jsonl").value_or(""), "a\nb\n");
    // Nobody reads this FIFO: opening it to write would wait for ever.
    ASSERT_EQ(mkfifo((dir / "fifo.jsonl").c_str(), 0600), 0);
    EXPECT_FALSE(File::AppendText(dir / "fifo.jsonl", "a\n"));
    std::filesystem::create_directory(dir.path / "folder.jsonl");
    EXPECT_FALSE(File::AppendText(dir / "folder.jsonl", "a\n"));
}

TEST(FileStampTest, ChangesWhenTheFileIsRewrittenOrReplaced) {
    TempDir dir;
    EXPECT_FALSE(File::Stamp(dir / "x.json").has_value());
    File::WriteAllText(dir / "x.json", "{}");
    const auto first = File::Stamp(dir / "x.json");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(File::Stamp(dir / "x.json"), first);
    // The size and text stay the same, so the stamp has to notice the replacement by something
    // other than content.
    File::WriteAllText(dir / "x.json", "{}");  // same text, another file
    EXPECT_NE(File::Stamp(dir / "x.json"), first);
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
            // Runs until it is killed, so the child never reaches the parent's code below.
            for (;;) {
                File::WriteAllText(target, b);
                File::WriteAllText(target, a);
            }
        }
        // The wait grows from 2000 to 15300 microseconds over the 20 rounds, so the kills land at
        // different points of a write.
        usleep(2000 + round * 700);
        kill(pid, SIGKILL);
        int status = 0;
        // Reaping makes the pid truly gone, which is what lets a later write treat this writer's
        // temporary file as abandoned.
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
    // A root containing ".." is accepted and here means `dir` itself; the refusals below concern
    // the requested names, not the root.
    Resources::SetRoot(dir / "levels/..");
    EXPECT_EQ(Resources::ReadText("levels/a.json").value_or(""), "A");
    auto all = Resources::LoadAll("levels");
    ASSERT_EQ(all.size(), 2u);
    // b.json was written first, so this order shows that the entries come sorted by name. Each
    // pair holds the name relative to the root and then the text.
    EXPECT_EQ(all[0].first, "levels/a.json");
    EXPECT_EQ(all[1].second, "B");
    Resources::SetRoot(dir / "levels");
    EXPECT_FALSE(Resources::ReadText("../secret.txt").has_value());
    // An absolute path is refused even though the file exists and can be read.
    EXPECT_FALSE(Resources::ReadText((dir / "secret.txt")).has_value());
    EXPECT_FALSE(Resources::ReadText("nope.json").has_value());
    // The root is process-wide, so it is pointed away from the temporary folder before later tests
    // run.
    Resources::SetRoot("resources");
}
