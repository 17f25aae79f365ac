/*
 * Checks how web addresses and local files are handed to the desktop's opener program, and how
 * store page addresses are built. Some tests swap in a spawner that only records its arguments, so
 * they can inspect the command without starting anything. Others start real processes: they put a
 * small xdg-open script in a temporary folder, point PATH at it while the opener is called, and
 * read the outcome from a file, a callback or the log. Process cleanup is checked by counting this
 * process's children in /proc.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "PlatformTestKit.h"
#include "engine/core/Log.h"
#include "platform/store/LinkOpener.h"
#include "platform/store/StorePage.h"

namespace fs = std::filesystem;
using platform::LinkOpener;

namespace {

// Our children, running or zombies, as /proc lists them.
int ChildrenLeft() {
    int count = 0;
    const std::string self = std::to_string(::getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        // A process can end between the listing and this read, and many entries are not processes;
        // both simply yield no line and are skipped.
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...; comm may hold spaces, so read from its closing bracket.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        // For "412 (sleep) S 400 ..." the rest is " S 400 ...", giving state "S" and ppid "400".
        // Searching from the right matters because the name itself may contain a closing bracket.
        std::istringstream rest(line.substr(close + 1));
        std::string state, ppid;
        rest >> state >> ppid;
        if (ppid == self) ++count;
    }
    return count;
}

// Accepts every command, so a false from the opener in these tests comes from its own check of the
// address and not from a failed start.
struct RecordingSpawner : platform::Spawner {
    std::vector<std::vector<std::string>> calls;
    bool Spawn(const std::vector<std::string>& argv) override {
        calls.push_back(argv);
        return true;
    }
};

}  // namespace

TEST(LinkOpener, OnlyWebAddressesReachTheOpenerAsOneArgument) {
    engine::ScopedLogCapture log;
    auto spawner = std::make_shared<RecordingSpawner>();
    LinkOpener opener(spawner);
    opener.SetHeadless(false);
    // Full of characters a shell would act on, yet without a literal space, since an address with
    // a space is among those refused below.
    const std::string tricky = "https://example.com/a?x=1&y=$(touch${IFS}/tmp/pwned);`id`|cat";
    EXPECT_TRUE(opener.OpenUrl("https://play.google.com/store/apps/details?id=com.lexiweave.game"));
    EXPECT_TRUE(opener.OpenUrl(tricky));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "-h",
                                "https://exa mple.com", "https://example.com/\n", "/usr/bin/xterm", ""}) {
        EXPECT_FALSE(opener.OpenUrl(refused)) << refused;
    }
    // Fatal on a mismatch, because the next checks index into calls.
    ASSERT_EQ(spawner->calls.size(), 2u);
    EXPECT_EQ(spawner->calls[0], (std::vector<std::string>{
                                     "xdg-open", "https://play.google.com/store/apps/details?id=com.lexiweave.game"}));
    EXPECT_EQ(spawner->calls[1], (std::vector<std::string>{"xdg-open", tricky}))
        << "passed whole, never through a shell";
    // One warning for each of the eight refused addresses, and none for the two that were opened.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 8u);
    EXPECT_FALSE(log->ContainsSubstring("/etc/passwd"));
}

TEST(LinkOpener, HeadlessRunsLogTheAddressInstead) {
    engine::ScopedLogCapture log;
    auto spawner = std::make_shared<RecordingSpawner>();
    LinkOpener opener(spawner);
    opener.SetHeadless(true);
    // Still counts as opened although nothing is spawned; the address check applies here too, as
    // the next line shows.
    EXPECT_TRUE(opener.OpenUrl("https://example.com/privacy"));
    EXPECT_FALSE(opener.OpenUrl("javascript:alert(1)"));
    EXPECT_TRUE(spawner->calls.empty());
    EXPECT_TRUE(log->Contains("[LinkOpener] Open https://example.com/privacy"));
}

TEST(LinkOpener, TheRealSpawnerStartsXdgOpenFromThePath) {
    testkit::DataFolder data;
    const fs::path bin = data.path / "bin";
    fs::create_directories(bin);
    const fs::path out = data.path / "opened.txt";
    {
        // The script writes its argument count and first argument on separate lines. It fills a
        // ".part" file and renames it, so once opened.txt exists it is complete. The inner scope
        // closes the stream before the script is run.
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".part'\nmv '" << out.string()
               << ".part' '" << out.string() << "'\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    LinkOpener opener;
    opener.SetHeadless(false);
    const std::string address = "https://example.com/x?a=1;b='2'";
    const bool opened = opener.OpenUrl(address);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);
    // Waits for the script in steps of 10 ms, about 5 seconds in all. On a timeout both strings
    // stay empty and the checks below fail.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    // A count of 1 shows that the quotes, semicolon and equals signs did not split the address.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, address);

    EXPECT_FALSE(platform::PosixSpawner().Spawn({"lexiweave-no-such-program"}));
}

// With no browser the caller hears of it, on the main thread: when xdg-open cannot be started at
// all, and when it starts but ends with a failure (its "no method available" exit).
TEST(LinkOpener, AnOpenerThatIsMissingOrFailsIsReportedToTheCaller) {
    engine::ScopedLogCapture log;
    testkit::EngineLoop loop;
    testkit::DataFolder data;
    const fs::path page = data.path / "my page.html";
    std::ofstream(page) << "<p>policy</p>";
    EXPECT_EQ(LinkOpener::FileAddress(page.string()), "file://" + data.path.string() + "/my%20page.html");
    const fs::path bin = data.path / "bin";
    fs::create_directories(bin);
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before it is started.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 3\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    struct Case {
        const char* name;
        std::string path;  // PATH while opening
        bool started;
    };
    // The "empty" folder is never created, so the lookup finds nothing. The second PATH holds only
    // the script's folder, which is enough because the script names /bin/sh in full and exit is
    // built into the shell.
    const Case cases[] = {
        {"no xdg-open on the path", (data.path / "empty").string(), false},
        {"xdg-open finds no browser", bin.string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkOpener opener;
        opener.SetHeadless(false);
        int failed = 0;
        bool onMainThread = true;
        const auto mainThread = std::this_thread::get_id();
        ::setenv("PATH", c.path.c_str(), 1);
        // The callback is expected in both cases, even when the call itself returns false. It
        // captures locals of this loop pass by reference.
        const bool opened = opener.OpenLocalFile(page.string(), [&] {
            ++failed;
            onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        });
        ::setenv("PATH", oldPath.c_str(), 1);
        EXPECT_EQ(opened, c.started);
        EXPECT_TRUE(loop.PumpUntil([&] { return failed > 0; }));
        // Keeps pumping after the first report so that a second one would be counted and break the
        // check for exactly one.
        loop.PumpFor(0.05);
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(onMainThread);
    }
    EXPECT_TRUE(log->ContainsSubstring("(exit status 3)"));

    // Only an existing file of the game's own, by its absolute path.
    LinkOpener opener(std::make_shared<RecordingSpawner>());
    opener.SetHeadless(false);
    // In turn: a relative name, a file that does not exist, a folder, and an empty path.
    for (const std::string& refused :
         {std::string("my page.html"), (data.path / "missing.html").string(), data.path.string(), std::string()}) {
        EXPECT_FALSE(opener.OpenLocalFile(refused)) << refused;
    }
}

// An opener that exits at once and one that stays a while (as some stay until the browser closes)
// are both reaped: no zombie is left behind.
TEST(LinkOpener, OpenersAreReapedWhenTheyExitSoonOrLate) {
    // The later counts mean something only if no child from an earlier test is still around.
    ASSERT_EQ(ChildrenLeft(), 0);
    ASSERT_TRUE(platform::PosixSpawner().Spawn({"true"}));
    ASSERT_TRUE(platform::PosixSpawner().Spawn({"sleep", "0.4"}));
    // The sleeping child should still be running here, while "true" may or may not be gone
    // already, hence at least one and not an exact count.
    EXPECT_GE(ChildrenLeft(), 1);
    for (int i = 0; i < 1000 && ChildrenLeft() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ChildrenLeft(), 0);
}

TEST(StorePage, APackageIdCannotBreakOutOfTheAddress) {
    EXPECT_EQ(platform::StorePage::AndroidDetails("com.lexiweave.game"),
              "https://play.google.com/store/apps/details?id=com.lexiweave.game");
    // Left as it is, the "&" would end the id and begin another query parameter; it becomes %26,
    // "=" becomes %3D and the space %20.
    EXPECT_EQ(platform::StorePage::AndroidDetails("a&b=c d"),
              "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d");
}
