// The game as a desktop installs it: into a prefix, started from another folder, playing a level.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
    for (const char* rel : {"bin/lexiweave", "share/lexiweave/content.json", "share/lexiweave/words.txt",
                            "share/lexiweave/fonts/DejaVuSans.ttf", "share/applications/lexiweave.desktop",
                            "share/metainfo/org.lexiweave.Lexiweave.metainfo.xml"}) {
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
    const RunResult entry =
        Shell("desktop-file-validate " + Quote((prefix_ / "share/applications/lexiweave.desktop").string()));
    EXPECT_EQ(entry.code, 0) << entry.output;
    const RunResult meta = Shell("appstreamcli validate --no-net " +
                                 Quote((prefix_ / "share/metainfo/org.lexiweave.Lexiweave.metainfo.xml").string()));
    EXPECT_EQ(meta.code, 0) << meta.output;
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
