// The picture generator run as `make art` runs it: the same content gives the same bytes, run
// after run and whatever the number of threads, so the committed pictures are exactly what it
// draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every regular file below root, by its path relative to root.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = ReadFile(entry.path());
    }
    return files;
}

struct RunResult {
    int status = -1;
    std::string log;
};

RunResult Artgen(const std::string& args, const fs::path& logFile) {
    const std::string cmd = std::string(ARTGEN_COMMAND) + " " + args + " 2>" + logFile.string();
    const int raw = std::system(cmd.c_str());
    RunResult run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.log = ReadFile(logFile);
    return run;
}

class ArtGenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("artgen_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ArtGenTest, RunsGiveTheCommittedPicturesByteForByte) {
    const fs::path resources = LEXIWEAVE_RESOURCES_DIR;
    const fs::path a = dir_ / "a", b = dir_ / "b";
    const RunResult full =
        Artgen("--content " + resources.string() + " --out " + a.string() + " --jobs 4", dir_ / "a.log");
    ASSERT_EQ(full.status, 0) << full.log;
    const auto made = Tree(a);
    ASSERT_FALSE(made.empty());

    // A second run on one thread draws the same bytes (a few pictures of different kinds keep
    // this quick; the comparison with the committed files below covers the whole set).
    const char* sample[] = {"backgrounds/main", "backgrounds/iceland_northern_lights", "backgrounds/japan_shibuya",
                            "backgrounds/hawaii_waikiki"};
    std::string only;
    for (const char* name : sample) only += std::string(" --only ") + name;
    const RunResult again =
        Artgen("--content " + resources.string() + " --out " + b.string() + " --jobs 1" + only, dir_ / "b.log");
    ASSERT_EQ(again.status, 0) << again.log;
    const auto redrawn = Tree(b);
    EXPECT_EQ(redrawn.size(), std::size(sample));
    for (const auto& [rel, bytes] : redrawn) {
        EXPECT_TRUE(made.count(rel) && made.at(rel) == bytes) << rel << " differs between two runs";
    }

    // Every category background and icon is committed as drawn, and nothing stale is left.
    std::map<std::string, std::string> committed;
    for (const char* sub : {"backgrounds", "icons"}) {
        for (auto& [rel, bytes] : Tree(resources / sub)) committed[(fs::path(sub) / rel).string()] = std::move(bytes);
    }
    for (const auto& [rel, bytes] : made) {
        auto it = committed.find(rel);
        if (it == committed.end()) {
            ADD_FAILURE() << rel << " is drawn but not committed; run make art";
        } else if (it->second != bytes) {
            ADD_FAILURE() << rel << " differs from what the generator draws; run make art";
        }
    }
    for (const auto& [rel, bytes] : committed) {
        if (!made.count(rel)) ADD_FAILURE() << rel << " is committed but no longer drawn";
    }
    EXPECT_TRUE(made.count("icons/hicolor/48x48/apps/lexiweave.png"));
    EXPECT_TRUE(made.count("icons/hicolor/scalable/apps/lexiweave.svg"));
    EXPECT_TRUE(made.count("backgrounds/main.png"));
}

// A designer adding a category must get a clear refusal, not a missing picture.
TEST_F(ArtGenTest, ContentItCannotDrawIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* name;
        const char* pack;
        const char* expected;
    };
    const Case cases[] = {
        {"UnknownBackground",
         R"({"packName": "Atlantis", "color": "#3366AA", "categoryInfos": [
             {"displayName": "Sunken City", "background": "backgrounds/atlantis_sunken_city"}]})",
         "\"backgrounds/atlantis_sunken_city\" (category \"Sunken City\" of pack \"Atlantis\")"},
        {"BadColour",
         R"({"packName": "Iceland", "color": "blue", "categoryInfos": [
             {"displayName": "Reykjavik", "background": "backgrounds/iceland_reykjavik"}]})",
         "pack \"Iceland\" has no colour #RRGGBB"},
    };
    for (const Case& c : cases) {
        const fs::path content = dir_ / c.name;
        fs::create_directories(content);
        std::ofstream(content / "content.json") << "{\"packs\": [" << c.pack << "]}";
        const RunResult run = Artgen("--content " + content.string(), dir_ / "log.txt");
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.log.find(c.expected), std::string::npos) << c.name << ": " << run.log;
        EXPECT_FALSE(fs::exists(content / "backgrounds")) << c.name;
        EXPECT_FALSE(fs::exists(content / "icons")) << c.name;
    }
}

}  // namespace
