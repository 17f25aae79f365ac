/*
 * Checks which addresses the link opener accepts and how they reach the program that opens them.
 * Two tests give it a spawner that only records, so the argument list can be compared word for
 * word; another lets the real spawner start a script named xdg-open, found through PATH. The last
 * one covers the escaping of a package id in a store address.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PlatformTestKit.h"
#include "engine/core/Log.h"
#include "platform/store/LinkOpener.h"
#include "platform/store/StorePage.h"

namespace fs = std::filesystem;
using platform::LinkOpener;

namespace {

// Reports success for each call without starting a process, so a false from OpenUrl here is the
// opener's own refusal. The test keeps its shared pointer to read the calls afterwards.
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
    // Full of shell syntax yet free of spaces: a shell would expand ${IFS} to a separator and run
    // the commands, while a direct spawn leaves the text as it is.
    const std::string tricky = "https://example.com/a?x=1&y=$(touch${IFS}/tmp/pwned);`id`|cat";
    EXPECT_TRUE(opener.OpenUrl("https://play.google.com/store/apps/details?id=com.lexiweave.game"));
    EXPECT_TRUE(opener.OpenUrl(tricky));
    // "-h" has no scheme and would be read by the started program as an option instead of an
    // address.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "-h",
                                "https://exa mple.com", "https://example.com/\n", "/usr/bin/xterm", ""}) {
        EXPECT_FALSE(opener.OpenUrl(refused)) << refused;
    }
    ASSERT_EQ(spawner->calls.size(), 2u);
    EXPECT_EQ(spawner->calls[0], (std::vector<std::string>{
                                     "xdg-open", "https://play.google.com/store/apps/details?id=com.lexiweave.game"}));
    EXPECT_EQ(spawner->calls[1], (std::vector<std::string>{"xdg-open", tricky}))
        << "passed whole, never through a shell";
    // One warning for each of the eight refused addresses and none for the two that were opened.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 8u);
    EXPECT_FALSE(log->ContainsSubstring("/etc/passwd"));
}

TEST(LinkOpener, HeadlessRunsLogTheAddressInstead) {
    engine::ScopedLogCapture log;
    auto spawner = std::make_shared<RecordingSpawner>();
    LinkOpener opener(spawner);
    opener.SetHeadless(true);
    EXPECT_TRUE(opener.OpenUrl("https://example.com/privacy"));
    EXPECT_FALSE(opener.OpenUrl("javascript:alert(1)"));
    // Headless mode replaces only the launch: an accepted address still returns true, and a
    // refused one is still refused.
    EXPECT_TRUE(spawner->calls.empty());
    EXPECT_TRUE(log->Contains("[LinkOpener] Open https://example.com/privacy"));
}

TEST(LinkOpener, TheRealSpawnerStartsXdgOpenFromThePath) {
    testkit::DataFolder data;
    const fs::path bin = data.path / "bin";
    fs::create_directories(bin);
    const fs::path out = data.path / "opened.txt";
    {
        std::ofstream script(bin / "xdg-open");
        // The script writes its argument count and first argument to a .part file and then renames
        // it, so once opened.txt exists both lines are in it.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".part'\nmv '" << out.string()
               << ".part' '" << out.string() << "'\n";
    }
    // A newly written file has no execute permission, and the PATH search would not run it.
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    LinkOpener opener;
    opener.SetHeadless(false);
    const std::string address = "https://example.com/x?a=1;b='2'";
    // The result is kept and asserted later, so that PATH, which the whole process shares, is
    // restored before a failure can leave the test.
    const bool opened = opener.OpenUrl(address);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);
    // The script runs in its own process, so its output is polled for: 500 tries of 10 ms, about 5
    // seconds.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, address);

    EXPECT_FALSE(platform::PosixSpawner().Spawn({"lexiweave-no-such-program"}));
}

TEST(StorePage, APackageIdCannotBreakOutOfTheAddress) {
    EXPECT_EQ(platform::StorePage::AndroidDetails("com.lexiweave.game"),
              "https://play.google.com/store/apps/details?id=com.lexiweave.game");
    // Left unescaped, the & would end the id and begin a second query parameter.
    EXPECT_EQ(platform::StorePage::AndroidDetails("a&b=c d"),
              "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d");
}
