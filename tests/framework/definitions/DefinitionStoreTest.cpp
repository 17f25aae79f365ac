// The game's reader over the shipped definitions file, and over files that are missing or damaged.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../../engine/io/TempDir.h"
#include "engine/core/Log.h"
#include "framework/definitions/DefinitionStore.h"

namespace fs = std::filesystem;
using Lexiweave::DefinitionStore;
using Lexiweave::PartOfSpeech;
using Lexiweave::WordDefinition;

namespace {

// Reads the shipped definitions file through DefinitionStore and checks the cards it returns, then
// gives the store missing, foreign and damaged files. A test opens a store on a path, looks words
// up and compares the groups, senses and base forms of the result, mostly through HasGloss and
// SameCard. Failures are followed on three channels that have to agree: an empty card, LastError
// and the captured log. Tests that need a changed file work on copies in a temporary directory, so
// the shipped one is only read.
const fs::path kResources = LEXIWEAVE_RESOURCES_DIR;
// Has to stay below kResources, because objects at namespace scope in one file are initialised in
// the order they are defined.
const std::string kShipped = (kResources / DefinitionStore::kResourceName).string();

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the file is complete before a
// store opens it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The word list is read once, on the first call, and shared by the later ones. Being a set, it is
// walked in sorted order, so a sample taken at fixed steps is the same on each run.
const std::set<std::string>& Dictionary() {
    static const std::set<std::string> words = [] {
        std::set<std::string> out;
        std::ifstream in(kResources / "words.txt");
        for (std::string line; std::getline(in, line);) out.insert(line);
        return out;
    }();
    return words;
}

// Part of speech, lemma and gloss must match within one group, so a noun's gloss cannot vouch for
// a verb of the same spelling. The gloss is searched for a case-sensitive piece of text, and a
// card without groups gives false.
bool HasGloss(const WordDefinition& d, PartOfSpeech pos, const std::string& lemma, const std::string& part) {
    return std::any_of(d.groups.begin(), d.groups.end(), [&](const auto& g) {
        return g.partOfSpeech == pos && g.lemma == lemma &&
               std::any_of(g.senses.begin(), g.senses.end(),
                           [&](const auto& s) { return s.gloss.find(part) != std::string::npos; });
    });
}

// Leaves out the word field, which repeats the spelling asked for, so the cards of "GOATS" and
// "goats" can be equal. The order of groups and senses counts. Sizes are compared before the
// loops, which keeps the indexing into b within range.
bool SameCard(const WordDefinition& a, const WordDefinition& b) {
    if (a.baseForms != b.baseForms || a.groups.size() != b.groups.size()) return false;
    for (size_t i = 0; i < a.groups.size(); ++i) {
        const auto &ga = a.groups[i], &gb = b.groups[i];
        if (ga.partOfSpeech != gb.partOfSpeech || ga.lemma != gb.lemma || ga.senses.size() != gb.senses.size()) {
            return false;
        }
        for (size_t j = 0; j < ga.senses.size(); ++j) {
            if (ga.senses[j].gloss != gb.senses[j].gloss || ga.senses[j].example != gb.senses[j].example) return false;
        }
    }
    return true;
}

}  // namespace

TEST(DefinitionStore, ShippedFileDefinesPlainAndInflectedWords) {
    DefinitionStore store(kShipped);
    ASSERT_TRUE(store.IsOpen()) << store.LastError();
    struct Case {
        const char* word;
        PartOfSpeech pos;
        const char* lemma;
        const char* gloss;  // part of one of the lemma's glosses
        std::vector<std::string> baseForms;
    };
    // The base forms stay empty when the word is itself the lemma, as with GOAT; GOATS leads to
    // the same noun but names "goat" as its base.
    const Case cases[] = {
        {"GOAT", PartOfSpeech::Noun, "goat", "ruminants", {}},
        {"GOATS", PartOfSpeech::Noun, "goat", "ruminants", {"goat"}},
        {"RAN", PartOfSpeech::Verb, "run", "move fast", {"run"}},
        {"BIGGER", PartOfSpeech::Adjective, "big", "above average in size", {"big"}},
        {"GEESE", PartOfSpeech::Noun, "goose", "web-footed", {"goose"}},
        {"SLOWLY", PartOfSpeech::Adverb, "slowly", "without speed", {}},
    };
    for (const auto& c : cases) {
        const WordDefinition d = store.Lookup(c.word);
        EXPECT_EQ(d.word, c.word);
        EXPECT_TRUE(HasGloss(d, c.pos, c.lemma, c.gloss)) << c.word;
        EXPECT_EQ(d.baseForms, c.baseForms) << c.word;
    }
    // The most used reading first: the past of see before the word's own lemma.
    const WordDefinition saw = store.Lookup("saw");
    // Three groups are needed before indexes 0 to 2 may be read.
    ASSERT_GE(saw.groups.size(), 3u);
    EXPECT_EQ(saw.groups[0].partOfSpeech, PartOfSpeech::Verb);
    EXPECT_EQ(saw.groups[0].lemma, "see");
    EXPECT_EQ(saw.groups[1].lemma, "saw");
    EXPECT_EQ(saw.groups[2].lemma, "saw");
    EXPECT_EQ(saw.baseForms, std::vector<std::string>{"see"});
}

TEST(DefinitionStore, WordsWithoutAnEntryAreEmptyAndMultiwordsNeverAppear) {
    DefinitionStore store(kShipped);
    // Words the game accepts that neither the lexical database nor the hand-written supplement
    // defines.
    for (const char* word : {"futz", "kiddo", "dunno"}) {
        // Makes sure the empty card means an accepted word without a definition, and not a word
        // that has left the list.
        ASSERT_EQ(Dictionary().count(word), 1u) << word << " is no longer a dictionary word; pick another";
        const WordDefinition d = store.Lookup(word);
        EXPECT_TRUE(d.IsEmpty()) << word;
        EXPECT_TRUE(d.baseForms.empty()) << word;
        EXPECT_EQ(d.word, word);
    }
    // "ice" has multiword relatives (ice_cream, ice_age) in the database; none is ever shown.
    for (const char* word : {"ice", "ice_cream", "ice cream", "ice-cream", "", "go\xC3\xA9s"}) {
        // The odd spellings, the empty string and the non-ASCII word must each give an empty card,
        // not the card of some similar word.
        const WordDefinition d = store.Lookup(word);
        for (const auto& g : d.groups) {
            EXPECT_EQ(g.lemma.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << g.lemma;
        }
        // The std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        EXPECT_EQ(d.IsEmpty(), std::string(word) != "ice") << word;
    }
}

// A word a puzzle asks for always opens a card: the words of the shipped levels and every word
// the daily puzzles and the levels past the last shipped one may ask for. Pronouns and the like
// (his, who), which the lexical database lacks, come from the hand-written supplement.
TEST(DefinitionStore, EveryWordAPuzzleAsksForHasACard) {
    DefinitionStore store(kShipped);
    ASSERT_TRUE(store.IsOpen()) << store.LastError();
    std::set<std::string> asked;
    for (const auto& entry : fs::recursive_directory_iterator(kResources / "levels")) {
        if (entry.path().extension() != ".json") continue;
        const std::string text = ReadBytes(entry.path());
        // Each word of a level file is written "word": "WORD".
        for (size_t at = text.find("\"word\""); at != std::string::npos; at = text.find("\"word\"", at + 1)) {
            // Finds the quote that opens the value after the colon. In "word": "GOAT" the key
            // starts at 0, the colon is at 6 and the opening quote at 8; the closing quote is at
            // 13, so 13 - 8 - 1 = 4 letters are taken from position 9.
            const size_t open = text.find('"', text.find(':', at) + 1);
            asked.insert(text.substr(open + 1, text.find('"', open + 1) - open - 1));
        }
    }
    // Taken before the targets are added, so the first limit below measures the level files alone.
    const size_t shipped = asked.size();
    std::ifstream targets(kResources / "targets.txt");
    for (std::string line; std::getline(targets, line);) {
        // Blank lines and # comments are skipped, and the word is what comes before the first tab.
        // On a line without a tab the whole line is taken.
        if (!line.empty() && line[0] != '#') asked.insert(line.substr(0, line.find('\t')));
    }
    // These minimums catch inputs that were not found or not parsed; with an empty set the loop
    // below would pass without checking a word.
    EXPECT_GT(shipped, 2000u);
    EXPECT_GT(asked.size(), 8000u);
    // Does not stop at the first gap, so one run names every word that lacks a card.
    for (const std::string& word : asked) EXPECT_FALSE(store.Lookup(word).IsEmpty()) << word;

    const WordDefinition his = store.Lookup("HIS");
    ASSERT_EQ(his.groups.size(), 2u);
    EXPECT_STREQ(Lexiweave::PartOfSpeechName(his.groups[0].partOfSpeech), "determiner");
    EXPECT_STREQ(Lexiweave::PartOfSpeechName(his.groups[1].partOfSpeech), "pronoun");
    EXPECT_TRUE(HasGloss(store.Lookup("who"), PartOfSpeech::Pronoun, "who", "person"));
}

TEST(DefinitionStore, LetterCaseDoesNotMatter) {
    DefinitionStore store(kShipped);
    const WordDefinition lower = store.Lookup("goats");
    // Two empty cards would compare as equal, so the reference card must have content.
    ASSERT_FALSE(lower.IsEmpty());
    for (const char* word : {"GOATS", "Goats", "gOaTs"}) {
        const WordDefinition d = store.Lookup(word);
        EXPECT_EQ(d.word, word);
        EXPECT_TRUE(SameCard(d, lower)) << word;
    }
}

TEST(DefinitionStore, OpensReadOnlyAndLeavesTheFileAlone) {
    TempDir dir;
    const std::string path = dir / "definitions.sqlite";
    fs::copy_file(kShipped, path);
    const std::string before = ReadBytes(path);
    const auto stamp = fs::last_write_time(path);
    {
        DefinitionStore store(path);
        ASSERT_TRUE(store.IsOpen()) << store.LastError();
        EXPECT_TRUE(store.IsReadOnly());
        // Covers a lemma, an inflected form and a word with no entry. The block then ends and
        // destroys the store, so the checks below also see whatever closing it did to the file.
        for (const char* word : {"goat", "goats", "run", "zzzz"}) store.Lookup(word);
    }
    // Compared inside EXPECT_TRUE so that a failure does not print both files in full.
    EXPECT_TRUE(ReadBytes(path) == before);
    EXPECT_EQ(fs::last_write_time(path), stamp);
    // No journal, lock or WAL file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(DefinitionStore, MissingOrDamagedFilesAreReported) {
    TempDir dir;
    const std::string shipped = ReadBytes(kShipped);
    // Another SQLite file: the game's preferences store has this shape.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
        // A real table makes this a proper SQLite file, so only its contents can give it away.
        sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // A definitions file of a later layout.
    fs::copy_file(kShipped, dir.path / "later.sqlite");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "later.sqlite").c_str(), &db), SQLITE_OK);
        // Only the version number changes and the tables stay as shipped, so the store must refuse
        // the file on the number alone.
        sqlite3_exec(db, "PRAGMA user_version=4", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    WriteBytes(dir.path / "garbage.sqlite", std::string(8192, 'x'));
    // SQLite accepts a file of zero bytes as an empty database, so the refusal has to come from
    // the store's own check. That is why the expected reason differs from the one for
    // garbage.sqlite.
    WriteBytes(dir.path / "empty.sqlite", "");
    // The first half keeps the header, so the file still passes for a database but lacks pages
    // that its header counts.
    WriteBytes(dir.path / "truncated.sqlite", shipped.substr(0, shipped.size() / 2));
    // The path exists but is a directory, and is expected to be reported just like a missing file.
    fs::create_directory(dir.path / "folder.sqlite");

    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.sqlite", "no such file"},
        {"folder.sqlite", "no such file"},
        {"garbage.sqlite", "file is not a database"},
        {"empty.sqlite", "not a definitions file"},
        {"prefs.sqlite", "not a definitions file"},
        {"later.sqlite", "definitions format 4, expected 3"},
        {"truncated.sqlite", "database disk image is malformed"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message logged for an earlier file cannot satisfy this
        // one.
        engine::ScopedLogCapture log;
        const std::string path = dir / c.name;
        DefinitionStore store(path);
        EXPECT_FALSE(store.IsOpen()) << c.name;
        EXPECT_EQ(store.LastError(), c.reason) << c.name;
        EXPECT_TRUE(log->Contains("[DefinitionStore] Cannot open " + path + ": " + c.reason)) << c.name;
        // A store that failed to open can still be asked: it returns an empty card that carries
        // the word.
        const WordDefinition d = store.Lookup("goat");
        EXPECT_TRUE(d.IsEmpty()) << c.name;
        EXPECT_EQ(d.word, "goat");
    }
    // Reopening a good file after a failure works and clears the error.
    DefinitionStore store(dir / "missing.sqlite");
    // The same object is used again after its failure, so the old error must not outlast a
    // successful Open.
    EXPECT_TRUE(store.Open(kShipped));
    EXPECT_EQ(store.LastError(), "");
    EXPECT_FALSE(store.Lookup("goat").IsEmpty());
}

TEST(DefinitionStore, DamagedPagesFailLookupsWithoutCrashing) {
    TempDir dir;
    std::string bytes = ReadBytes(kShipped);
    // Wipe a third of the pages in the middle; the header and the schema stay readable.
    std::fill(bytes.begin() + bytes.size() / 3, bytes.begin() + 2 * bytes.size() / 3, '\xff');
    WriteBytes(dir.path / "damaged.sqlite", bytes);
    engine::ScopedLogCapture log;
    // Each failed lookup logs a line; these are kept off the console while the capture still
    // receives them for the check below.
    engine::Log::SetStderrEnabled(false);
    DefinitionStore store(dir / "damaged.sqlite");
    // Opening succeeds because the wiped part, bytes 3000 to 5999 in a file of 9000, is not read
    // until a lookup needs it.
    ASSERT_TRUE(store.IsOpen()) << store.LastError();
    size_t failed = 0, step = 0;
    for (const auto& word : Dictionary()) {
        // Takes words 0, 50, 100 and so on, which keeps the run short and still spreads the
        // lookups over the whole alphabet.
        if (step++ % 50 != 0) continue;
        const WordDefinition d = store.Lookup(word);
        // Relies on a successful lookup clearing the last error; a leftover one would count this
        // word as failed and then miss its log line.
        if (!store.LastError().empty()) {
            ++failed;
            EXPECT_TRUE(d.IsEmpty()) << word;
            EXPECT_TRUE(log->Contains("[DefinitionStore] Lookup of \"" + word + "\" failed: " + store.LastError()));
        }
    }
    engine::Log::SetStderrEnabled(true);
    // If no sampled word touched the wiped pages, the checks in the loop would never have run.
    EXPECT_GT(failed, 0u) << "the damage was never noticed";
}
