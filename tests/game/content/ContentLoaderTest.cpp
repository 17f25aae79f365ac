/*
 * Writes small content folders to the temporary directory, loads them with
 * ContentLoader::LoadPacks and checks what comes back. Two kinds of failure are kept apart: a
 * content.json that cannot be used ends the load with a ContentError naming the file, while a
 * level file that cannot be used leaves an empty entry in its place and a line in the log.
 * ContentDir gives the later tests a folder of their own, and the log is captured before the load
 * so that its lines can be checked.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "game/content/ContentLoader.h"

using namespace Lexiweave;

TEST(ContentLoader, ReadsPacksCategoriesAndLevelFiles) {
    engine::Log::SetStderrEnabled(false);
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("lexi_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "levels");
    // Only levels/1.json is written; levels/missing.json is listed below but left out on purpose,
    // to show that its entry stays.
    engine::File::WriteAllText((dir / "levels/1.json").string(), R"({"id":"one"})");
    const std::string json = R"({"packs":[{"packName":"Iceland","color":"#3A9AD9","categoryInfos":[
        {"displayName":"Reykjavik","background":"backgrounds/reykjavik","particleEffect":"snow","darkTiles":true,
         "coinsAwarded":30,"levelFiles":["levels/1.json","levels/missing.json"]}]},
        {"packName":"Empty","color":"bad","categoryInfos":[]}]})";
    engine::File::WriteAllText((dir / "content.json").string(), json);

    auto packs = ContentLoader::LoadPacks(dir.string());
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].packName, "Iceland");
    // The colour's hex pairs become fractions of 255: 3A is 58, so red is about 0.227. Six digits
    // carry no alpha, which is then 1.
    EXPECT_NEAR(packs[0].color.r, 0x3A / 255.0f, 1e-6);
    EXPECT_NEAR(packs[0].color.b, 0xD9 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(packs[0].color.a, 1.0f);
    const CategoryInfo& c = packs[0].categoryInfos.at(0);
    EXPECT_EQ(c.displayName, "Reykjavik");
    EXPECT_EQ(c.background, "backgrounds/reykjavik");
    EXPECT_EQ(c.particleEffect, "snow");
    EXPECT_TRUE(c.darkTiles);
    EXPECT_EQ(c.coinsAwarded, 30);
    ASSERT_EQ(c.levelFiles.size(), 2u);
    EXPECT_EQ(c.levelFiles[0].text, R"({"id":"one"})");
    EXPECT_TRUE(c.levelFiles[1].IsEmpty());   // keeps its place
    EXPECT_FLOAT_EQ(packs[1].color.g, 1.0f);  // unreadable colour: white

    std::filesystem::remove_all(dir);
}

namespace {
// A content folder that lasts as long as the object. Create it inside a running test, because its
// name is built from that test's name and there is no current test outside one.
struct ContentDir {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lexi_content_rules_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ContentDir() {
        engine::Log::SetStderrEnabled(false);
        // Anything left under the same name by a run that ended early goes first, so a test sees
        // only the files it wrote.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "levels");
    }
    ~ContentDir() { std::filesystem::remove_all(dir); }
    // The name is relative to the folder. Only "levels" exists beforehand, so a test that writes
    // any deeper has to create that directory first.
    void Write(const std::string& name, const std::string& text) const {
        engine::File::WriteAllText((dir / name).string(), text);
    }
};
}  // namespace

TEST(ContentLoader, UnusableContentFileIsRefusedNamingTheFile) {
    ContentDir c;
    struct Case {
        const char* text;  // nullptr: no content.json at all
        const char* why;
    };
    for (const Case& k :
         {Case{nullptr, "cannot be read"}, Case{"[]", "does not hold a list of packs"},
          Case{R"({"packs":5})", "does not hold a list of packs"}, Case{R"({"packs":[]})", "lists no level files"},
          Case{R"({"packs":[{"categoryInfos":[{"levelFiles":[]}]}]})", "lists no level files"},
          Case{R"({"packs":[7]})", "pack that is not an object"}, Case{"{\"packs\":", "is not valid JSON"}}) {
        SCOPED_TRACE(k.text ? k.text : "(none)");
        // The file of the case before must go, or a case without text would read it instead of
        // finding none.
        std::filesystem::remove(c.dir / "content.json");
        if (k.text) c.Write("content.json", k.text);
        try {
            ContentLoader::LoadPacks(c.dir.string());
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find((c.dir / "content.json").string()), std::string::npos) << message;
            EXPECT_NE(message.find(k.why), std::string::npos) << message;
        }
    }
}

TEST(ContentLoader, LevelFilesAreReadOnlyFromInsideTheFolderAndOnlyWhenRegularAndSmall) {
    ContentDir c;
    // This file exists, and "levels/../outside.json" does lead to it, so that entry is refused for
    // its path and not because nothing is there.
    c.Write("outside.json", R"({"id":"outside"})");  // beside the content folder's levels
    c.Write("levels/ok.json", R"({"id":"ok"})");
    c.Write("levels/big.json", std::string(300 * 1024, ' '));
    // Opening a pipe for reading waits until someone opens it for writing, which nobody does here.
    // A loader that opened it before checking the kind of file would hang the test.
    ASSERT_EQ(::mkfifo((c.dir / "levels/fifo.json").c_str(), 0600), 0);
    c.Write("content.json", R"({"packs":[{"categoryInfos":[{"levelFiles":[)"
                            R"("levels/ok.json","../content.json","/etc/hostname","levels/../outside.json",)"
                            R"("levels/fifo.json","levels/big.json","levels/none.json"]}]}]})");
    engine::ScopedLogCapture log;
    const auto packs = ContentLoader::LoadPacks(c.dir.string());
    const auto& files = packs.at(0).categoryInfos.at(0).levelFiles;
    ASSERT_EQ(files.size(), 7u);  // every entry keeps its place
    EXPECT_EQ(files[0].text, R"({"id":"ok"})");
    for (std::size_t i = 1; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        EXPECT_TRUE(files[i].IsEmpty());
        EXPECT_TRUE(log->ContainsSubstring(files[i].name)) << "the log names the file";
    }
    // One error for each of the six refused entries, and none for ok.json.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 6u);
}

// A path that reads well as text can still lead out through a link on the way.
TEST(ContentLoader, ALevelPathThatIsALinkIsFollowedOnlyInsideTheContentFolder) {
    ContentDir c;
    // This folder stands beside the content folder, not in it, so the ContentDir destructor does
    // not remove it and the test does so at its end.
    const std::filesystem::path outside = c.dir.string() + "_outside";
    std::filesystem::create_directories(outside);
    engine::File::WriteAllText((outside / "secret.json").string(), R"({"id":"secret"})");
    c.Write("levels/ok.json", R"({"id":"ok"})");
    std::filesystem::create_directories(c.dir / "levels/pack");
    // A relative link is resolved from the directory that holds it: from levels/pack, "../ok.json"
    // is levels/ok.json, still inside.
    std::filesystem::create_symlink("../ok.json", c.dir / "levels/pack/alias.json");
    std::filesystem::create_symlink(outside / "secret.json", c.dir / "levels/secret.json");
    // Here the link is a directory in the middle of the path and the last part is an ordinary
    // file, so looking at the last part alone would miss it.
    std::filesystem::create_symlink(outside, c.dir / "levels/away");
    // Reading this device never reaches an end, so the entry has to be refused before its content
    // is read.
    std::filesystem::create_symlink("/dev/zero", c.dir / "levels/zero.json");
    c.Write("content.json", R"({"packs":[{"categoryInfos":[{"levelFiles":[)"
                            R"("levels/pack/alias.json","levels/secret.json","levels/away/secret.json",)"
                            R"("levels/zero.json"]}]}]})");
    engine::ScopedLogCapture log;
    const auto packs = ContentLoader::LoadPacks(c.dir.string());
    const auto& files = packs.at(0).categoryInfos.at(0).levelFiles;
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].text, R"({"id":"ok"})") << "a link inside the folder is fine";
    for (std::size_t i = 1; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        EXPECT_TRUE(files[i].IsEmpty());
        EXPECT_TRUE(log->ContainsSubstring(files[i].name + ": a link out of")) << "the log names the file and why";
    }
    std::filesystem::remove_all(outside);
}
