// The extractor over a small hand-made lexical database, read back through the game's store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../engine/io/TempDir.h"
#include "defgen/DefinitionExtractor.h"
#include "defgen/WordNetData.h"
#include "framework/definitions/DefinitionStore.h"

namespace fs = std::filesystem;
using namespace ContentTools;
using Lexiweave::DefinitionStore;
using Lexiweave::PartOfSpeech;
using Lexiweave::WordDefinition;

namespace {

const fs::path kFixture = DEFINITIONS_FIXTURE_DIR;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds the definitions file from the fixture database and the fixture's accepted words.
std::string BuildFixture(const TempDir& dir, const std::string& name = "definitions.sqlite") {
    std::string error;
    auto wordnet = WordNetData::Load((kFixture / "wordnet").string(), error);
    EXPECT_TRUE(wordnet) << error;
    auto words = ReadAcceptedWords((kFixture / "resources").string(), error);
    EXPECT_TRUE(words) << error;
    if (!wordnet || !words) return {};
    ExtractionCounts counts;
    const std::string path = dir / name;
    EXPECT_TRUE(WriteDefinitions(*wordnet, *words, path, counts, error)) << error;
    return path;
}

// "noun goat 2" per group: the shape of a card.
std::vector<std::string> Shape(const WordDefinition& d) {
    std::vector<std::string> out;
    for (const auto& g : d.groups) {
        out.push_back(std::string(Lexiweave::PartOfSpeechName(g.partOfSpeech)) + " " + g.lemma + " " +
                      std::to_string(g.senses.size()));
    }
    return out;
}

}  // namespace

TEST(DefinitionGloss, SplitsDefinitionFromExamples) {
    struct Case {
        const char* gloss;
        const char* definition;
        std::vector<std::string> examples;
    };
    const Case cases[] = {
        {"a young person  ", "a young person", {}},
        {"move fast; \"he will go far\"; \"he runs every day\"", "move fast", {"he will go far", "he runs every day"}},
        {"cut; slice; \"slice the bread\"", "cut; slice", {"slice the bread"}},
        {"\"an example alone\"", "", {"an example alone"}},
        {"shine; \"sunny days\" - Shakespeare", "shine", {"sunny days - Shakespeare"}},
    };
    for (const auto& c : cases) {
        const WordNetSynset s = ParseGloss(c.gloss);
        EXPECT_EQ(s.gloss, c.definition) << c.gloss;
        EXPECT_EQ(s.examples, c.examples) << c.gloss;
    }
}

TEST(DefinitionExtraction, WordsFindTheirLemmasAndSenses) {
    TempDir dir;
    DefinitionStore store(BuildFixture(dir));
    ASSERT_TRUE(store.IsOpen()) << store.LastError();
    struct Case {
        const char* word;
        std::vector<std::string> shape;
        std::vector<std::string> baseForms;
    };
    const Case cases[] = {
        {"goat", {"noun goat 2"}, {}},
        {"GOATS", {"noun goat 2"}, {"goat"}},    // suffix rule
        {"geese", {"noun goose 1"}, {"goose"}},  // exception list
        {"ran", {"verb run 1"}, {"run"}},
        {"bigger", {"adjective big 1"}, {"big"}},
        {"runs", {"noun run 1", "verb run 1"}, {"run"}},
        {"spoonsful", {"noun spoonful 1"}, {"spoonful"}},
        // A lemma of its own and the plural of another, as a noun and as a verb.
        {"glasses", {"noun glasses 1", "noun glass 1", "verb glass 1"}, {"glass"}},
        // The exception list wins over the suffix rules; the abbreviation WA is no base for "was".
        {"was", {"verb be 1"}, {"be"}},
        // Nor is the adjective l (fifty) the base of "lest".
        {"lest", {}, {}},
        {"zzz", {}, {}},
        // The multiword ice_cream is never stored, even when a level lists it.
        {"ice", {"noun ice 1"}, {}},
        {"ice_cream", {}, {}},
        // A lemma no accepted word leads to is left out of the file.
        {"kid", {}, {}},
    };
    for (const auto& c : cases) {
        const WordDefinition d = store.Lookup(c.word);
        EXPECT_EQ(d.word, c.word);
        EXPECT_EQ(Shape(d), c.shape) << c.word;
        EXPECT_EQ(d.baseForms, c.baseForms) << c.word;
        EXPECT_EQ(d.IsEmpty(), c.shape.empty()) << c.word;
    }
}

TEST(DefinitionExtraction, SensesKeepFrequencyOrderAndPreferAnExampleOfTheLemma) {
    TempDir dir;
    DefinitionStore store(BuildFixture(dir));
    const WordDefinition goat = store.Lookup("goat");
    ASSERT_EQ(goat.groups.size(), 1u);
    ASSERT_EQ(goat.groups[0].senses.size(), 2u);
    EXPECT_EQ(goat.groups[0].senses[0].gloss, "any of numerous agile ruminants related to sheep");
    EXPECT_EQ(goat.groups[0].senses[0].example, "a goat grazed on the hill");
    EXPECT_EQ(goat.groups[0].senses[1].gloss, "a victim of ridicule or pranks");
    EXPECT_EQ(goat.groups[0].senses[1].example, "");

    // The synset {go, run} lists an example of "go" first; the card of "run" shows its own.
    const WordDefinition run = store.Lookup("ran");
    ASSERT_EQ(run.groups.size(), 1u);
    EXPECT_EQ(run.groups[0].senses[0].example, "he runs every day - Anon");
}

TEST(DefinitionExtraction, SameInputsGiveTheSameBytes) {
    TempDir dir;
    const std::string first = BuildFixture(dir, "first.sqlite");
    // A second run over an earlier output replaces it whole.
    std::ofstream(dir / "second.sqlite") << "an older file";
    const std::string second = BuildFixture(dir, "second.sqlite");
    ASSERT_FALSE(first.empty());
    const std::string a = ReadBytes(first), b = ReadBytes(second);
    EXPECT_GT(a.size(), 4096u);
    EXPECT_TRUE(a == b) << "two runs over the same inputs wrote different files";
    EXPECT_FALSE(fs::exists(second + ".tmp"));
}

TEST(DefinitionExtraction, UnreadableInputsAreReported) {
    TempDir dir;
    std::string error;
    fs::copy(kFixture / "wordnet", dir.path / "wordnet");
    fs::remove(dir.path / "wordnet" / "verb.exc");
    EXPECT_FALSE(WordNetData::Load(dir / "wordnet", error));
    EXPECT_NE(error.find("verb.exc"), std::string::npos) << error;

    // An index naming a synset the data file lacks is a damaged database, not a missing sense.
    fs::copy_file(kFixture / "wordnet" / "verb.exc", dir.path / "wordnet" / "verb.exc");
    std::ofstream(dir.path / "wordnet" / "index.adv", std::ios::app) << "slow r 1 0 1 0 00009999  \n";
    error.clear();
    EXPECT_FALSE(WordNetData::Load(dir / "wordnet", error));
    EXPECT_NE(error.find("00009999"), std::string::npos) << error;

    error.clear();
    EXPECT_FALSE(ReadAcceptedWords(dir / "no-resources", error));
    EXPECT_NE(error.find("words.txt"), std::string::npos) << error;
}

TEST(DefinitionExtraction, LicenceNoticeCarriesTheDataTermsOnly) {
    std::string error;
    auto notice = LicenceNotice((kFixture / "copyright").string(), error);
    ASSERT_TRUE(notice) << error;
    EXPECT_NE(notice->find("Copyright: 2006 The Fixture Authors\n"), std::string::npos) << *notice;
    EXPECT_NE(notice->find("Permission to use the fixture\nis granted.\n\nKeep this notice.\n"), std::string::npos)
        << *notice;
    EXPECT_EQ(notice->find("Packaging terms"), std::string::npos) << *notice;
    EXPECT_FALSE(LicenceNotice((kFixture / "missing").string(), error));
}

// Only where wordnet-base is installed (content builds): the tool, run twice as a content
// builder runs it, writes the shipped file and notice byte for byte.
TEST(DefinitionExtraction, SystemDatabaseReproducesTheShippedFile) {
    if (!fs::exists("/usr/share/wordnet/data.noun")) {
        GTEST_SKIP() << "wordnet-base is not installed (scripts/setup --definitions): the extractor run is skipped";
    }
    TempDir dir;
    const fs::path resources = LEXIWEAVE_RESOURCES_DIR;
    for (const char* name : {"a", "b"}) {
        const std::string command = std::string(DEFGEN_COMMAND) + " --resources '" + resources.string() + "' --out '" +
                                    (dir / name) + ".sqlite' --licence '" + (dir / name) + "-LICENSE.txt' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const std::string a = ReadBytes(dir / "a.sqlite");
    EXPECT_TRUE(a == ReadBytes(dir / "b.sqlite")) << "two runs of the extractor wrote different files";
    EXPECT_TRUE(a == ReadBytes(resources / "definitions.sqlite"))
        << "resources/definitions.sqlite is stale; run make definitions";
    EXPECT_TRUE(ReadBytes(dir / "a-LICENSE.txt") == ReadBytes(resources / "definitions-LICENSE.txt"))
        << "resources/definitions-LICENSE.txt is stale; run make definitions";
}
