// The shipped content (resources/) held to every content rule, and to the shape of the game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "contentcheck/ContentCheck.h"

using namespace ContentTools;

namespace {

TEST(ShippedContent, EveryLevelPassesTheContentCheck) {
    std::string error;
    auto lexicon = LoadLexicon(LexiconFiles::Defaults(), error);
    ASSERT_TRUE(lexicon) << error;
    auto report =
        CheckContent(DirectoryReader(LEXIWEAVE_RESOURCES_DIR), *lexicon, DirectoryExists(LEXIWEAVE_RESOURCES_DIR));
    // Every failure is listed, not just the first.
    for (const auto& issue : report.issues) ADD_FAILURE() << issue.ToString();
    EXPECT_EQ(report.levelCount, 970);
}

nlohmann::json ReadJson(const std::string& rel) {
    std::ifstream in(std::string(LEXIWEAVE_RESOURCES_DIR) + "/" + rel);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
}

TEST(ShippedContent, FollowsTheDifficultyCurveAndPackLayout) {
    const auto content = ReadJson("content.json");
    const auto& packs = content["packs"];
    ASSERT_EQ(packs.size(), 12u);
    int gameLevel = 0;
    int lists = 0;
    int gridsWithCoins = 0;
    int listsWithCoins = 0;
    int darkCategories = 0;
    int richPrizes = 0;
    for (size_t p = 0; p < packs.size(); ++p) {
        const auto& cats = packs[p]["categoryInfos"];
        EXPECT_GE(cats.size(), 3u);
        EXPECT_LE(cats.size(), 6u);
        for (const auto& cat : cats) {
            const int coins = cat["coinsAwarded"].get<int>();
            EXPECT_GE(coins, 25);
            EXPECT_LE(coins, 60);
            richPrizes += coins >= 52;
            darkCategories += cat["darkTiles"].get<bool>();
            for (const auto& file : cat["levelFiles"]) {
                ++gameLevel;
                const auto level = ReadJson(file.get<std::string>());
                const size_t letters = level["letters"].get<std::string>().size();
                const size_t words = level["words"].size();
                const bool list = level["type"].get<int>() == 1;
                lists += list;
                bool coinsHere = false;
                for (const auto& w : level["words"]) {
                    coinsHere = coinsHere || (list ? w["awardCoins"].get<bool>() : !w["coinIndices"].empty());
                }
                (list ? listsWithCoins : gridsWithCoins) += coinsHere;
                if (gameLevel <= 10) {
                    EXPECT_EQ(letters, 3u) << file;
                    EXPECT_GE(words, 2u) << file;
                    EXPECT_LE(words, 3u) << file;
                    EXPECT_FALSE(list) << file;
                }
                if (p >= 10 && !list) {
                    // The last two packs: big wheels and full boards.
                    EXPECT_GE(letters, 6u) << file;
                    EXPECT_GE(words, 8u) << file;
                    EXPECT_LE(words, 14u) << file;
                }
            }
        }
    }
    EXPECT_EQ(gameLevel, 970);
    // Lists are an occasional variation, about one level in ten.
    EXPECT_GT(lists, 970 / 20);
    EXPECT_LT(lists, 970 / 7);
    EXPECT_GT(gridsWithCoins, 100);
    EXPECT_GT(listsWithCoins, 10);
    EXPECT_GT(darkCategories, 5);
    EXPECT_GE(richPrizes, 2);
    EXPECT_LE(richPrizes, 8);
}

}  // namespace
