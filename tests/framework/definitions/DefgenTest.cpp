// The extractor over a small hand-made lexical database, read back through the game's store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../engine/io/TempDir.h"
#include "contentcheck/WordLists.h"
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

// Builds the definitions file from the fixture database, its blocklist and its accepted words.
std::string BuildFixture(const TempDir& dir, const std::string& name = "definitions.sqlite") {
    std::string error;
    auto wordnet = WordNetData::Load((kFixture / "wordnet").string(), error);
    EXPECT_TRUE(wordnet) << error;
    auto blocklist = ReadTextFile((kFixture / "blocklist.txt").string());
    EXPECT_TRUE(blocklist);
    if (wordnet && blocklist) wordnet->DropBlockedWords(Blocklist::Parse(*blocklist));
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
        // The database's `quoted' words get typographic quotes, in the definition and the examples.
        {"the word `to'; \"`don't' he said\"", "the word \u2018to\u2019", {"\u2018don't\u2019 he said"}},
    };
    for (const auto& c : cases) {
        const WordNetSynset s = ParseGloss(c.gloss);
        EXPECT_EQ(s.gloss, c.definition) << c.gloss;
        EXPECT_EQ(s.examples, c.examples) << c.gloss;
    }
}

TEST(DefinitionGloss, QuotesCloseAtTheApostropheNoLetterFollows) {
    const std::pair<const char*, const char*> cases[] = {
        {"`John's' in `John's mother'", "\u2018John's\u2019 in \u2018John's mother\u2019"},
        {"a sign (`%') used", "a sign (\u2018%\u2019) used"},
        {"two marks (`<' or `>')", "two marks (\u2018<\u2019 or \u2018>\u2019)"},
        // A backtick that closes nothing is the mark itself.
        {"a mark (`) placed above a vowel", "a mark (`) placed above a vowel"},
        {"`unclosed and `to'", "`unclosed and \u2018to\u2019"},
        {"it's `", "it's `"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(MendQuotes(in), out) << in;
}

TEST(DefinitionGloss, OffensiveTermsAreToldFromGlossesThatOnlyTalkAboutThem) {
    const std::pair<const char*, bool> cases[] = {
        {"(ethnic slur) offensive term for a person of Mexican descent", true},
        {"(offensive British slang) term used by the British to refer to people of color", true},
        {"(sometimes offensive) a homeless boy who has been abandoned", true},
        {"obscene terms for feces", true},
        {"offensive and derogatory name for a Black man", true},
        {"an offensive and insulting term for any Black African", true},
        {"insulting terms of address for people who are stupid or irritating", true},
        {"terms of abuse for a masturbator", true},
        {"a disparaging term for an unsophisticated person", true},
        {"a United States term for Blacks that is now considered offensive", true},
        {"an inoffensive or indirect expression that is substituted for one that is considered offensive", false},
        {"an offensive or disparaging expression that is substituted for an inoffensive one", false},
        {"a person who edits a text by removing obscene or offensive words or passages", false},
        {"(military) an offensive against an enemy", false},
        {"(slang) a businessman dressed in a business suit", false},
        {"formerly a contemptuous term of address to an inferior man or boy", false},
        {"", false},
    };
    for (const auto& [gloss, offensive] : cases) EXPECT_EQ(IsOffensiveGloss(gloss), offensive) << gloss;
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
        // The reading the tagged texts use most comes first: the past of see before the tool; an
        // adjective satellite's count is found through its head (fast%5:00:00:quick:00).
        {"saw", {"verb see 1", "noun saw 1", "verb saw 1"}, {"see"}},
        {"fast", {"adjective fast 1", "noun fast 1", "adverb fast 1"}, {}},
        // A capitalised sense is a proper noun, not the lower-case word.
        {"sue", {"verb sue 1"}, {}},
        // Slurs and senses filed under obscenity are never shown.
        {"taco", {"noun taco 1"}, {}},
        {"screw", {"noun screw 1"}, {}},
        // A gloss that uses a blocked word with a clean reading stays ("ass", the animal); one that
        // uses a word known only in a vulgar reading goes.
        {"donkey", {"noun donkey 1"}, {}},
        {"come", {"verb come 1"}, {}},
    };
    for (const auto& c : cases) {
        const WordDefinition d = store.Lookup(c.word);
        EXPECT_EQ(d.word, c.word);
        EXPECT_EQ(Shape(d), c.shape) << c.word;
        EXPECT_EQ(d.baseForms, c.baseForms) << c.word;
        EXPECT_EQ(d.IsEmpty(), c.shape.empty()) << c.word;
    }
}

// Hand-written definitions give a card to common words the database has no entry for, and to
// nothing else: a line for a word the database defines is stale and stops the tool.
TEST(DefinitionExtraction, TheSupplementFillsOnlyTheDatabasesGaps) {
    std::string error;
    auto entries = ParseSupplement("# comment\n\nlest\tconjunction\tfor fear that\twrite it down lest you forget\n"
                                   "zzz\tinterjection\tthe sound of sleep\nzzz\tnoun\ta short sleep\r\n",
                                   error);
    ASSERT_TRUE(entries) << error;
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].example, "write it down lest you forget");
    EXPECT_EQ((*entries)[1].example, "");

    auto wordnet = WordNetData::Load((kFixture / "wordnet").string(), error);
    ASSERT_TRUE(wordnet) << error;
    ASSERT_TRUE(wordnet->AddSupplement(*entries, error)) << error;
    auto words = ReadAcceptedWords((kFixture / "resources").string(), error);
    ASSERT_TRUE(words) << error;
    TempDir dir;
    ExtractionCounts counts;
    ASSERT_TRUE(WriteDefinitions(*wordnet, *words, dir / "d.sqlite", counts, error)) << error;
    DefinitionStore store(dir / "d.sqlite");
    ASSERT_TRUE(store.IsOpen()) << store.LastError();
    EXPECT_EQ(Shape(store.Lookup("lest")), std::vector<std::string>{"conjunction lest 1"});
    EXPECT_EQ(store.Lookup("lest").groups[0].senses[0].example, "write it down lest you forget");
    // With no counts to tell them apart, the classes keep the card's order: nouns first.
    EXPECT_EQ(Shape(store.Lookup("zzz")), (std::vector<std::string>{"noun zzz 1", "interjection zzz 1"}));
    // The database's own words keep their cards.
    EXPECT_EQ(Shape(store.Lookup("goats")), std::vector<std::string>{"noun goat 2"});

    // "goats" has a card through goat, "sue" one of its own: neither may be supplemented.
    for (const char* stale : {"goats\tnoun\ta herd", "sue\tverb\tto ask"}) {
        error.clear();
        auto again = WordNetData::Load((kFixture / "wordnet").string(), error);
        ASSERT_TRUE(again) << error;
        auto line = ParseSupplement(stale, error);
        ASSERT_TRUE(line) << error;
        error.clear();
        EXPECT_FALSE(again->AddSupplement(*line, error)) << stale;
        EXPECT_NE(error.find("defines already"), std::string::npos) << error;
    }
    // Lines that do not fit name their number.
    const std::pair<const char*, const char*> bad[] = {
        {"his\tpronoun\n", "line 1 "},
        {"# c\nHis\tpronoun\tthe one of him\n", "line 2 "},
        {"his\tpronouns\tthe one of him\n", "line 1 "},
        {"his\tpronoun\tthe one of him\t\n", "line 1 "},
        {"\n\nhis pronoun the one of him\n", "line 3 "},
        {"his\tpronoun\tthe one\tof\thim\n", "line 1 "},
    };
    for (const auto& [text, where] : bad) {
        error.clear();
        EXPECT_FALSE(ParseSupplement(text, error)) << text;
        EXPECT_EQ(error.rfind(where, 0), 0u) << text << ": " << error;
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

    // An example that uses a vulgar word is passed over; quotes are mended in what is stored.
    const WordDefinition mate = store.Lookup("mate");
    ASSERT_EQ(mate.groups.size(), 1u);
    EXPECT_EQ(mate.groups[0].senses[0].example, "mate the socks");
    const WordDefinition term = store.Lookup("term");
    ASSERT_EQ(term.groups.size(), 1u);
    EXPECT_EQ(term.groups[0].senses[0].example, "\u2018to\u2019 is a short term");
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
    fs::remove(dir.path / "wordnet" / "cntlist.rev");
    error.clear();
    EXPECT_FALSE(WordNetData::Load(dir / "wordnet", error));
    EXPECT_NE(error.find("cntlist.rev"), std::string::npos) << error;

    fs::copy_file(kFixture / "wordnet" / "cntlist.rev", dir.path / "wordnet" / "cntlist.rev");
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

// Whatever the machine has installed: the shipped file holds no gloss or example that names an
// offensive term or keeps the database's raw `quotes'.
TEST(DefinitionExtraction, ShippedFileHasNoOffensiveGlossOrRawQuote) {
    sqlite3* db = nullptr;
    const std::string path = (fs::path(LEXIWEAVE_RESOURCES_DIR) / "definitions.sqlite").string();
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT gloss FROM synsets UNION ALL SELECT example FROM senses", -1, &st, nullptr),
        SQLITE_OK);
    size_t texts = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        ++texts;
        EXPECT_FALSE(IsOffensiveGloss(text)) << text;
        EXPECT_EQ(MendQuotes(text), text);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_GT(texts, 10000u);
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
