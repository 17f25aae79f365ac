// The level generator: reproducible from its seed, accepted by the content check, and the
// committed word files match what the system word lists give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "contentcheck/ContentCheck.h"
#include "levelgen/GamePlan.h"
#include "levelgen/Generator.h"
#include "levelgen/WordSources.h"

using namespace ContentTools;
namespace fs = std::filesystem;

namespace {

// An unreadable file comes back as an empty string, not as an error. A missing level then shows up
// as a text mismatch, and a missing content.json as an exception from the JSON parser.
std::string ResourceText(const std::string& rel) {
    auto text = ReadTextFile(std::string(LEXIWEAVE_RESOURCES_DIR) + "/" + rel);
    return text ? *text : std::string();
}

// The committed vocabulary and the shipped dictionary: the same words the generator read from
// the system lists when it made the shipped levels.
struct CommittedWords {
    Lexicon lexicon;
    std::unordered_set<std::string> dictionary;
    // Filled by LoadLexicon. GenerateFirstPack expects it to be empty, so a failed load is
    // reported there with its reason.
    std::string error;
};

// The words are loaded once, on the first call, and shared by every later caller in the process.
// The reference is const, so one test can't change what the next one sees.
const CommittedWords& Committed() {
    static const CommittedWords words = [] {
        CommittedWords w;
        auto lex = LoadLexicon(LexiconFiles::Defaults(), w.error);
        // If the load fails, the lexicon stays empty and the dictionary below is checked against
        // that empty one.
        if (lex) w.lexicon = std::move(*lex);
        // Only the returned word set matters here. The issues are dropped, because the test that
        // runs CheckContent reports problems in the same words.txt.
        std::vector<Issue> ignored;
        w.dictionary = CheckDictionaryText(ResourceText("words.txt"), w.lexicon, ignored);
        return w;
    }();
    return words;
}

// Uses EXPECT, since ASSERT can't be used in a function that returns a value. On failure the
// caller gets empty content, and its own level count or file lookups then fail too.
GeneratedContent GenerateFirstPack(uint64_t seed) {
    const CommittedWords& words = Committed();
    EXPECT_TRUE(words.error.empty()) << words.error;
    GeneratorOptions options;
    options.seed = seed;
    options.packLimit = 1;
    std::string error;
    auto content = GenerateContent(GamePacks(), words.lexicon, words.dictionary, options, error);
    EXPECT_TRUE(content) << error;
    return content ? *content : GeneratedContent{};
}

TEST(Generator, SameSeedGivesIdenticalFilesMatchingTheShippedPack) {
    const GeneratedContent a = GenerateFirstPack(kDefaultSeed);
    // A full second run in the same process, so anything the first run leaves behind that changes
    // the result makes the comparison of the two file maps fail.
    const GeneratedContent b = GenerateFirstPack(kDefaultSeed);
    EXPECT_EQ(a.levelCount, 57);
    EXPECT_EQ(a.files, b.files);
    // The shipped levels of the first pack are exactly what the generator makes from its seed.
    for (const auto& [rel, text] : a.files) {
        // The shipped content.json lists all the packs, but this run makes only one. Its text
        // would differ, so only the first pack's entry is compared, below.
        if (rel == "content.json") continue;
        EXPECT_EQ(text, ResourceText(rel)) << rel << " differs from the generated level; run make content";
    }
    // Compared as parsed JSON, so layout and whitespace in the file don't count.
    const auto shipped = nlohmann::json::parse(ResourceText("content.json"));
    const auto generated = nlohmann::json::parse(a.files.at("content.json"));
    EXPECT_EQ(generated["packs"][0], shipped["packs"][0]);
}

TEST(Generator, AnotherSeedGivesOtherLevelsThatStillPassTheCheck) {
    const GeneratedContent a = GenerateFirstPack(kDefaultSeed);
    GeneratedContent b = GenerateFirstPack(kDefaultSeed + 1);
    // Equal sizes come first. The loop then looks up each of a's names in b, and at() throws if
    // the other seed named a file differently.
    ASSERT_EQ(a.files.size(), b.files.size());
    int differing = 0;
    // The comparison adds 0 or 1, so this counts the files whose text changed. Some may match: the
    // test asks only for more than 40.
    for (const auto& [rel, text] : a.files) differing += b.files.at(rel) != text;
    EXPECT_GT(differing, 40);

    // The check reads everything through the lambda below, so the dictionary must be in the map
    // beside the generated levels.
    b.files["words.txt"] = ResourceText("words.txt");
    auto report = CheckContent(
        [&b](const std::string& rel) -> std::optional<std::string> {
            // Files are served from memory. A name that isn't in the map gives nullopt, which
            // tells the check that the file is missing.
            auto it = b.files.find(rel);
            if (it == b.files.end()) return std::nullopt;
            return it->second;
        },
        Committed().lexicon);
    for (const auto& issue : report.issues) ADD_FAILURE() << issue.ToString();
    EXPECT_EQ(report.levelCount, 57);
}

TEST(GamePlan, PacksEndOnTheirAchievementLevels) {
    int last = 0;
    const auto& packs = GamePacks();
    // The loop indexes both lists with p, so a difference in length has to stop the test here.
    ASSERT_EQ(packs.size(), PackMilestones().size());
    for (size_t p = 0; p < packs.size(); ++p) {
        // A running total over the packs: if the first has 57 levels, its milestone must be level
        // 57, and the next pack's is 57 plus its own count.
        last += packs[p].LevelCount();
        EXPECT_EQ(packs[p].packName, PackMilestones()[p].packName);
        EXPECT_EQ(last, PackMilestones()[p].lastLevel) << packs[p].packName;
    }
    // The slug is lower case, turns spaces into underscores and drops the apostrophe without
    // leaving a gap.
    EXPECT_EQ(Slug("Fisherman's Wharf"), "fishermans_wharf");
    EXPECT_EQ(Slug("San Francisco"), "san_francisco");
}

// A tiny lexical database on disk, to pin down the inflection rules.
TEST(WordSources, WordNetFormsFromASmallDatabase) {
    const fs::path dir = fs::temp_directory_path() / ("wordnet_fixture_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    write("index.noun", "  1 This line is part of the licence header.\ncat n 1 1 @ 1 0 0\nbox n 1\ngoose n 1\n"
                        "loaf n 1\ntree n 1\nwalk n 1\n");
    write("index.verb", "walk v 1\nblither v 1\n");
    write("index.adj", "able a 1\nbig a 1\nblithe a 1\n");
    write("index.adv", "fast r 1\n");
    write("noun.exc", "geese goose\nloaves loaf\n");
    write("cntlist.rev", "walk%2:38:00:: 1 12\nwalk%1:04:00:: 1 5\nwalk%2:38:01:: 2 3\ncat%1:05:00:: 1 4\n"
                         "big%5:00:01:large:00 1 7\ntree%1:20:00:: 1 9\nblithe%3:00:00:: 1 4\n");
    write("verb.exc", "went go\n");
    write("adj.exc", "bigger big\n");
    write("adv.exc", "");
    std::string error;
    auto index = WordNetIndex::Load(dir.string(), error);
    ASSERT_TRUE(index) << error;
    EXPECT_EQ(index->Classify("cat"), WordForm::Lemma);
    EXPECT_EQ(index->Classify("fast"), WordForm::Lemma);
    EXPECT_EQ(index->Classify("cats"), WordForm::Inflection);
    EXPECT_EQ(index->Classify("boxes"), WordForm::Inflection);
    EXPECT_EQ(index->Classify("geese"), WordForm::Inflection);
    EXPECT_EQ(index->Classify("walked"), WordForm::Inflection);
    EXPECT_EQ(index->Classify("walking"), WordForm::Inflection);
    EXPECT_EQ(index->Classify("abler"), WordForm::Comparative);
    EXPECT_EQ(index->Classify("bigger"), WordForm::Comparative);
    EXPECT_EQ(index->Classify("faster"), WordForm::Comparative) << "an adverb compares as an adjective does";
    // An exception whose base has no entry defines nothing.
    EXPECT_EQ(index->Classify("went"), WordForm::Undefined);
    EXPECT_EQ(index->Classify("dogs"), WordForm::Undefined);
    EXPECT_EQ(index->Classify("1"), WordForm::Undefined);
    // A regular form whose base has an irregular one of that kind is no form at all ("loaves",
    // not "loafs"), and a noun gives no verb forms ("treed").
    EXPECT_EQ(index->Classify("loaves"), WordForm::Inflection);
    EXPECT_EQ(index->Classify("loafs"), WordForm::Undefined);
    EXPECT_EQ(index->Classify("trees"), WordForm::Inflection);
    EXPECT_EQ(index->Classify("treed"), WordForm::Undefined);
    // Tag counts: a word's own senses in every part of speech; an inflection's base in its part
    // of speech only (satellite adjectives count as adjectives).
    EXPECT_EQ(index->Facts("walk").tags, 20);
    EXPECT_EQ(index->Facts("walked").tags, 15);
    EXPECT_EQ(index->Facts("walks").tags, 15);
    EXPECT_EQ(index->Facts("cats").tags, 4);
    EXPECT_EQ(index->Facts("bigger").tags, 7);
    EXPECT_EQ(index->Facts("box").tags, 0);
    // A word of its own takes no count from its reading as another word's comparative.
    EXPECT_EQ(index->Classify("blither"), WordForm::Lemma);
    EXPECT_EQ(index->Facts("blither").tags, 0);
    EXPECT_EQ(index->Facts("blithest").tags, 4);

    fs::remove(dir / "cntlist.rev");
    EXPECT_FALSE(WordNetIndex::Load(dir.string(), error));
    write("cntlist.rev", "");

    fs::remove(dir / "adv.exc");
    EXPECT_FALSE(WordNetIndex::Load(dir.string(), error));
    EXPECT_NE(error.find(dir.string()), std::string::npos);
    fs::remove_all(dir);
}

// Only where the word-list packages are installed (content builds): the committed vocabulary and
// dictionary are what the lists give today.
TEST(WordSources, SystemListsReproduceTheCommittedWordFiles) {
    const WordSourcePaths paths;
    if (!fs::exists(paths.scowlDir) || !fs::exists(paths.wordnetDir)) {
        GTEST_SKIP() << "scowl and wordnet-base are not installed (scripts/setup --content)";
    }
    const Lexicon& lex = Committed().lexicon;
    std::string error;
    auto words = ReadWordSources(paths, lex.blocklist, error);
    ASSERT_TRUE(words) << error;
    auto committed = ReadTextFile(LexiconFiles::Defaults().vocabulary);
    ASSERT_TRUE(committed);
    EXPECT_TRUE(words->vocabulary.Serialize() == *committed)
        << "tools/levelgen/vocabulary.txt is stale; run make content";
    EXPECT_TRUE(DictionaryText(words->dictionary) == ResourceText("words.txt")) << "resources/words.txt is stale";
}

}  // namespace
