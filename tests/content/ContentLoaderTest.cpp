/*
 * Writes a small content folder under the temp directory, loads it and checks the parsed packs,
 * then loads a folder that does not exist and expects no packs and one logged error. The process
 * id in the folder's name keeps test processes running side by side out of each other's files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"

using namespace Lexiweave;

TEST(ContentLoader, ReadsPacksCategoriesAndLevelFiles) {
    engine::Log::SetStderrEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / ("lexi_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "levels");
    engine::File::WriteAllText((dir / "levels/1.json").string(), R"({"id":"one"})");
    const std::string json = R"({"packs":[{"packName":"Iceland","color":"#3A9AD9","categoryInfos":[
        {"displayName":"Reykjavik","background":"backgrounds/reykjavik","particleEffect":"snow","darkTiles":true,
         "coinsAwarded":30,"levelFiles":["levels/1.json","levels/missing.json"]}]},
        {"packName":"Empty","color":"bad","categoryInfos":[]}]})";
    engine::File::WriteAllText((dir / "content.json").string(), json);

    auto packs = ContentLoader::LoadPacks(dir.string());
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].packName, "Iceland");
    // Each pair of hex digits is divided by 255, so 3A, which is 58, gives about 0.227; six digits
    // carry no alpha, which comes out as 1.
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
    EXPECT_TRUE(c.levelFiles[1].IsEmpty());  // keeps its place
    EXPECT_FLOAT_EQ(packs[1].color.g, 1.0f);  // unreadable colour: white

    // Capturing starts only here, so the count covers the missing folder and nothing logged by the
    // first load.
    engine::ScopedLogCapture log;
    EXPECT_TRUE(ContentLoader::LoadPacks((dir / "nowhere").string()).empty());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    std::filesystem::remove_all(dir);
}
