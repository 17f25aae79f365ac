// The shipped content (resources/) held to every content rule, and to the shape of the game.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "contentcheck/ContentCheck.h"
#include "game/content/DifficultyCurve.h"
#include "game/content/RankedWords.h"
#include "kit/ShippedRankedWords.h"
#include "levelgen/DifficultyReport.h"

using namespace ContentTools;

namespace {

// A lexicon that does not load ends the test at once, because the check dereferences it.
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

// Reads a file named relative to the resources directory. A missing file gives an empty text,
// which the parser refuses with an exception, so the calling test fails instead of going on with
// an empty document.
nlohmann::json ReadJson(const std::string& rel) {
    std::ifstream in(std::string(LEXIWEAVE_RESOURCES_DIR) + "/" + rel);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
}

// Walks packs, categories and level files in game order. Limits on a single pack, category or
// level are tested on the way; totals that only make sense for the whole game are summed up and
// tested after the loops.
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
            // Adding a bool counts it as 0 or 1; the other counters below use the same trick.
            richPrizes += coins >= 52;
            darkCategories += cat["darkTiles"].get<bool>();
            for (const auto& file : cat["levelFiles"]) {
                // Counted before use, so the first level is number 1 and the test for the first
                // ten below reads as it sounds.
                ++gameLevel;
                const auto level = ReadJson(file.get<std::string>());
                const size_t letters = level["letters"].get<std::string>().size();
                const size_t words = level["words"].size();
                // Type 1 marks a list; the rest of the loop treats any other type as a grid.
                const bool list = level["type"].get<int>() == 1;
                lists += list;
                bool coinsHere = false;
                for (const auto& w : level["words"]) {
                    // The two kinds of level store coins differently: a list word has a flag, a
                    // grid word an array of positions. Only the key that belongs to the level's
                    // kind is read.
                    coinsHere = coinsHere || (list ? w["awardCoins"].get<bool>() : !w["coinIndices"].empty());
                }
                (list ? listsWithCoins : gridsWithCoins) += coinsHere;
                if (gameLevel <= 10) {
                    EXPECT_EQ(letters, 3u) << file;
                    EXPECT_GE(words, 2u) << file;
                    EXPECT_LE(words, 3u) << file;
                    EXPECT_FALSE(list) << file;
                }
                // The index starts at 0, so 10 and 11 are the last of the twelve packs. Lists in
                // them are exempt.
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
    // Integer division makes the bounds 48 and 138, so 49 to 137 lists pass.
    EXPECT_LT(lists, 970 / 7);
    EXPECT_GT(gridsWithCoins, 100);
    EXPECT_GT(listsWithCoins, 10);
    EXPECT_GT(darkCategories, 5);
    EXPECT_GE(richPrizes, 2);
    EXPECT_LE(richPrizes, 8);
}

}  // namespace

namespace {

// The detour through unsigned char matters: tolower is undefined for a negative char.
std::string Lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Takes the letters by value and strikes out each one as it is used, so a letter can serve only as
// often as the wheel holds it. From "tea" the word "eat" can be spelled, but "teat" cannot, since
// no second t is left.
bool Spells(std::string letters, const std::string& word) {
    for (char c : word) {
        const auto at = letters.find(c);
        if (at == std::string::npos) return false;
        letters.erase(at, 1);
    }
    return true;
}

struct ShippedLevel {
    std::string letters;  // lower case
    std::set<std::string> targets;
};

// Lists the levels in the same order as the game plays them, so index i is level i + 1. Letters
// and targets are both lowered, so that they can be compared with each other and with the ranked
// words.
std::vector<ShippedLevel> ShippedLevels() {
    std::vector<ShippedLevel> out;
    const auto content = ReadJson("content.json");
    for (const auto& pack : content["packs"]) {
        for (const auto& cat : pack["categoryInfos"]) {
            for (const auto& file : cat["levelFiles"]) {
                const auto level = ReadJson(file.get<std::string>());
                ShippedLevel l{Lowered(level["letters"].get<std::string>()), {}};
                for (const auto& w : level["words"]) l.targets.insert(Lowered(w["word"].get<std::string>()));
                out.push_back(std::move(l));
            }
        }
    }
    return out;
}

}  // namespace

// The first levels teach: each asks every plain word its wheel spells, and nothing rarer; past
// them a plain word of four letters or more is seldom left as a bonus.
TEST(ShippedContent, PlainWordsAreAskedBeforeAnyOther) {
    const Lexiweave::RankedWords& ranked = *testkit::ShippedRankedWords();
    const auto levels = ShippedLevels();
    // The limits below count on the full set of levels, so a wrong number stops the test here.
    ASSERT_EQ(levels.size(), 970u);
    int leftOut = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const ShippedLevel& level = levels[i];
        bool left = false;
        for (const auto& w : ranked.Words()) {
            if (Lexiweave::RankedWords::TierOf(w.commonness) != Lexiweave::WordTier::Plain) continue;
            // The length test comes first because it is cheap, while Spells copies the letters on
            // each call.
            if (w.word.size() > level.letters.size() || !Spells(level.letters, w.word)) continue;
            if (level.targets.count(w.word) != 0) continue;
            if (static_cast<int>(i) < Lexiweave::DifficultyCurve::kTeachingLevels) {
                ADD_FAILURE() << "level " << i + 1 << " leaves the plain word " << w.word << " as a bonus";
            }
            // Set once per level however many words are left over. Words of three letters do not
            // count here; only the teaching levels are held to those, by the failure above.
            left = left || w.word.size() >= 4;
        }
        leftOut += left;
        for (const auto& t : level.targets) {
            const auto* entry = ranked.Find(t);
            // A target unknown to the ranked list stops the test, because the entry is
            // dereferenced next.
            ASSERT_NE(entry, nullptr) << t;
            if (static_cast<int>(i) < Lexiweave::DifficultyCurve::kTeachingLevels) {
                EXPECT_NE(Lexiweave::RankedWords::TierOf(entry->commonness), Lexiweave::WordTier::Rarer)
                    << "level " << i + 1 << " asks the rarer " << t;
            }
        }
    }
    // The bound is 48, so at most 47 levels may leave such a word.
    EXPECT_LT(leftOut, 970 / 20) << "levels that leave a plain word of 4+ letters as a bonus";
}

// The curve rises through the game: no pack starts easier than the one before it ended (within
// one level's worth of rounding in ten), and rarer targets come in by degrees, not at one level.
TEST(ShippedContent, PacksRiseFromOneToTheNextAndRarerTargetsRampIn) {
    std::string error;
    auto lexicon = LoadLexicon(LexiconFiles::Defaults(), error);
    ASSERT_TRUE(lexicon) << error;
    auto report = ReadDifficulty(DirectoryReader(LEXIWEAVE_RESOURCES_DIR), *lexicon, error);
    ASSERT_TRUE(report) << error;
    // Averages over the half-open range from "from" up to but not including "to". The range must
    // not be empty, since its length is the divisor.
    auto mean = [](const std::vector<LevelDifficulty>& levels, size_t from, size_t to, auto value) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += value(levels[i]);
        return sum / static_cast<double>(to - from);
    };
    auto letters = [](const LevelDifficulty& d) { return d.letters; };
    auto targets = [](const LevelDifficulty& d) { return d.targets; };
    for (size_t p = 1; p < report->packs.size(); ++p) {
        const auto& before = report->packs[p - 1].levels;
        const auto& now = report->packs[p].levels;
        const std::string name = report->packs[p].name;
        // Compares the first ten levels of a pack with the last ten of the pack before. An average
        // of ten whole numbers moves in steps of 0.1, so after an average of 6.0 a pack may start
        // at 5.9 but not at 5.8. The subtraction is unsigned, so each pack needs at least ten
        // levels.
        EXPECT_GE(mean(now, 0, 10, letters), mean(before, before.size() - 10, before.size(), letters) - 0.11) << name;
        EXPECT_GE(mean(now, 0, 10, targets), mean(before, before.size() - 10, before.size(), targets) - 0.11) << name;
    }
    // The share of rarer targets over runs of 40 levels: none at first, then steps of a few
    // points at most.
    double previous = 0;
    // Only full runs are looked at: with 970 levels there are 24 of them, and levels 961 to 970
    // stay out.
    for (size_t from = 0; from + 40 <= report->levels.size(); from += 40) {
        int words = 0, rarer = 0;
        for (size_t i = from; i < from + 40; ++i) {
            words += report->levels[i].targets;
            rarer += report->levels[i].rarerTargets;
        }
        const double share = 100.0 * rarer / words;
        // True for the first run only, levels 1 to 40; the next one ends at 80.
        if (from + 40 <= 60) {
            EXPECT_EQ(share, 0) << "levels " << from + 1 << "-" << from + 40;
        }
        // The first run is compared with 0, so the steps are limited from the very start.
        EXPECT_LT(std::abs(share - previous), 8) << "levels " << from + 1 << "-" << from + 40;
        EXPECT_LT(share, 35);
        previous = share;
    }
    // After the loop this holds the share of the last full run.
    EXPECT_GT(previous, 10) << "the last levels ask some rarer words";
}
