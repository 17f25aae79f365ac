// The game as a desktop installs it: into a prefix, started from another folder, playing a level.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Preferences.h"
#include "kit/ProcessKit.h"

namespace fs = std::filesystem;

namespace {

using testkit::Quote;
using testkit::ReadFile;
using testkit::RunResult;
using testkit::Shell;

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = fs::temp_directory_path() / ("lexi_install_" + std::to_string(::getpid()));
        fs::remove_all(prefix_);
        installed_ = Shell("cmake --install " + Quote(LEXIWEAVE_BUILD_DIR) + " --prefix " + Quote(prefix_.string()));
    }
    static void TearDownTestSuite() { fs::remove_all(prefix_); }
    void SetUp() override { ASSERT_EQ(installed_.code, 0) << installed_.output; }

    static fs::path prefix_;
    static RunResult installed_;
};
fs::path InstallTest::prefix_;
RunResult InstallTest::installed_;

TEST_F(InstallTest, EverythingADesktopNeedsLandsInItsPlace) {
    for (const char* rel :
         {"bin/lexiweave", "share/lexiweave/content.json", "share/lexiweave/words.txt",
          "share/lexiweave/fonts/DejaVuSans.ttf", "share/applications/org.lexiweave.Lexiweave.desktop",
          "share/metainfo/org.lexiweave.Lexiweave.metainfo.xml", "share/man/man6/lexiweave.6",
          "share/doc/lexiweave/copyright"}) {
        EXPECT_TRUE(fs::exists(prefix_ / rel)) << rel;
    }
    if (fs::exists(fs::path(LEXIWEAVE_SOURCE_DIR) / "resources/icons/hicolor")) {
        EXPECT_TRUE(fs::exists(prefix_ / "share/icons/hicolor/256x256/apps/lexiweave.png"));
    }
}

TEST_F(InstallTest, TheDesktopEntryAndTheMetadataValidate) {
    if (Shell("command -v desktop-file-validate && command -v appstreamcli").code != 0) {
        GTEST_SKIP() << "desktop-file-utils and appstream are not installed (scripts/setup installs them)";
    }
    const fs::path desktop = prefix_ / "share/applications/org.lexiweave.Lexiweave.desktop";
    const RunResult entry = Shell("desktop-file-validate " + Quote(desktop.string()));
    EXPECT_EQ(entry.code, 0) << entry.output;
    // A menu starts the game by its absolute path, whatever PATH the session has.
    EXPECT_NE(ReadFile(desktop).find("\nExec=" + (prefix_ / "bin/lexiweave").string() + "\n"), std::string::npos)
        << ReadFile(desktop);
    const RunResult meta = Shell("appstreamcli validate --no-net " +
                                 Quote((prefix_ / "share/metainfo/org.lexiweave.Lexiweave.metainfo.xml").string()));
    EXPECT_EQ(meta.code, 0) << meta.output;
}

// The manual page documents every option the game's --help lists, so the two cannot drift apart.
TEST_F(InstallTest, TheManualPageDocumentsEveryOption) {
    const RunResult help = Shell(Quote((prefix_ / "bin/lexiweave").string()) + " --help");
    ASSERT_EQ(help.code, 0) << help.output;
    const std::string page = ReadFile(prefix_ / "share/man/man6/lexiweave.6");
    std::set<std::string> options;
    for (std::size_t at = help.output.find("  --"); at != std::string::npos; at = help.output.find("  --", at + 1)) {
        const std::size_t end = help.output.find_first_of(" \n=", at + 2);
        options.insert(help.output.substr(at + 2, end - at - 2));
    }
    ASSERT_GE(options.size(), 15u) << help.output;
    for (const std::string& option : options) {
        std::string escaped;  // the man macros write "-" as "\-"
        for (char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find(escaped), std::string::npos) << option << " is not in the manual page";
    }
    // The page itself renders without a complaint from groff.
    if (Shell("command -v man").code == 0) {
        const RunResult man = Shell("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " +
                                    Quote((prefix_ / "share/man/man6/lexiweave.6").string()) + " 2>&1 >/dev/null");
        EXPECT_EQ(man.output, "") << man.output;
    }
}

// Started from an unrelated folder with no hint where the content is, the installed binary finds
// its content beside itself and plays the first level to completion. The installed first level is
// swapped for a one-word level first, so the run completes it only if it reads the installed copy
// (the source tree it was built from has the original).
TEST_F(InstallTest, TheInstalledGamePlaysALevelFromAnyFolder) {
    const fs::path elsewhere = prefix_ / "elsewhere";
    fs::create_directories(elsewhere);
    const auto content = nlohmann::json::parse(ReadFile(prefix_ / "share/lexiweave/content.json"));
    const std::string first = content.at("packs").at(0).at("categoryInfos").at(0).at("levelFiles").at(0);
    auto level = nlohmann::json::parse(ReadFile(prefix_ / "share/lexiweave" / first));
    level["type"] = 1;
    level["letters"] = "ZOO";
    level["words"] = nlohmann::json::array({{{"word", "ZOO"}, {"awardCoins", false}}});
    std::ofstream(prefix_ / "share/lexiweave" / first) << level.dump();
    std::ofstream(elsewhere / "play.txt") << "wait 1\ntap PlayButton\nwait 1\nspell ZOO\nwait 3\nquit\n";
    // The claw machine has been played, so the level comes first.
    testkit::MarkClawPlayed(elsewhere / "data");

    const RunResult r =
        Shell("cd " + Quote(elsewhere.string()) + " && env -u LEXIWEAVE_RESOURCES LEXIWEAVE_START_SCENE=Main_Grid " +
              Quote((prefix_ / "bin/lexiweave").string()) + " --headless --seed 3 --data-dir data --script play.txt");
    ASSERT_EQ(r.code, 0) << r.output;
    const auto save = nlohmann::json::parse(ReadFile(elsewhere / "data/save.json"));
    EXPECT_GE(save.at("game_controller").at("last_completed_level_number").get<int>(), 1) << save.dump();
}

}  // namespace
