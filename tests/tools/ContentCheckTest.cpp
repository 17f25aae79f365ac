// The content check on small hand-made levels: each bad level breaks one rule and must give
// exactly that one error line, whatever else the broken file makes impossible to read.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include "contentcheck/ContentCheck.h"

using namespace ContentTools;

namespace {

// A lexicon of a few words, so the cases do not depend on the shipped word lists.
Lexicon SmallLexicon() {
    Lexicon lex;
    // Each word enters as a lemma of list 10, which the commonness rule accepts, so a case fails
    // only through what it changes itself. The long word is there for the TooLarge case, which
    // needs a known word of twelve letters.
    for (const char* w : {"eat", "ate", "tea", "tee", "eats", "seat", "east", "teas", "strawberries"}) {
        lex.vocabulary.Add(w, VocabularyEntry{10, WordForm::Lemma});
    }
    // The content test DictionaryBlocked puts the first of these entries into words.txt; no level
    // here uses either of them.
    lex.blocklist = Blocklist::Parse("# test\nbadword\nfoul\n");
    return lex;
}

// Holds the words of SmallLexicon and also "tae", which the letters TEA can spell. The valid
// levels so show that a dictionary word missing from the vocabulary is no error while no level
// asks for it.
std::unordered_set<std::string> SmallDictionary() {
    return {"eat", "ate", "tea", "tee", "eats", "seat", "east", "teas", "strawberries", "tae"};
}

// EAT across the top, TEA down the right: a valid 3 x 3 crossword.
const char* kValidGrid = R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
  "words": [{"word": "EAT", "vertical": false, "rowIndex": 0, "colIndex": 0, "coinIndices": [1]},
            {"word": "TEA", "vertical": true, "rowIndex": 0, "colIndex": 2, "coinIndices": []}]})";

// EAT across the top, ATE down through its A.
const char* kEatAte = R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
  "words": [{"word": "EAT", "vertical": false, "rowIndex": 0, "colIndex": 0},
            {"word": "ATE", "vertical": true, "rowIndex": 0, "colIndex": 1}]})";

// One broken level and the error it must give. The name becomes the end of the test's name, where
// GoogleTest accepts only letters, digits and underscores, and it must be unique in the suite.
struct BadLevel {
    const char* name;
    const char* text;
    const char* rule;
    // Changes this case's own lexicon and dictionary before the check, for rules that depend on
    // the word lists and not on the level's text. Null leaves both as they are.
    std::function<void(Lexicon&, std::unordered_set<std::string>&)> tweak = nullptr;
    // The level id the error must carry, which is "?" in the cases whose id cannot be read.
    const char* expectedId = "lvl";
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLevel. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadLevel& c, std::ostream* os) { *os << c.name; }

class BadLevelTest : public ::testing::TestWithParam<BadLevel> {};

TEST(ContentCheckLevel, ValidGridAndListLevelsPass) {
    const Lexicon lex = SmallLexicon();
    const auto dict = SmallDictionary();
    // kEatAte has to pass untouched here, because the word list cases further down reuse it and
    // count on their tweak being the only cause of an error.
    for (const char* text : {kValidGrid, kEatAte,
                             R"({"id": "l2", "type": 1, "letters": "TAES",
                                 "words": [{"word": "EAT", "awardCoins": true}, {"word": "SEAT"},
                                           {"word": "TEAS"}]})"}) {
        auto result = CheckLevelText("case.json", text, lex, &dict);
        for (const auto& issue : result.issues) ADD_FAILURE() << issue.ToString();
        EXPECT_TRUE(result.summary.readable);
    }
    // The letter key is the level's letters in lower case and sorted, so TEA gives "aet". Two
    // levels with the same letters in another order therefore share a key, which the
    // duplicate-letter-set rule builds on.
    auto result = CheckLevelText("case.json", kValidGrid, lex, &dict);
    EXPECT_EQ(result.summary.id, "lvl");
    EXPECT_EQ(result.summary.letterKey, "aet");
}

TEST_P(BadLevelTest, GivesItsOneErrorLine) {
    const BadLevel& c = GetParam();
    // Both lists are built anew for each case, so a tweak cannot reach the next one.
    Lexicon lex = SmallLexicon();
    auto dict = SmallDictionary();
    if (c.tweak) c.tweak(lex, dict);
    auto result = CheckLevelText("levels/case.json", c.text, lex, &dict);
    // This must be an ASSERT, since the first issue is read below and an empty list has none. The
    // lambda runs only on failure and lists all the issues, which shows which second rule also
    // fired.
    ASSERT_EQ(result.issues.size(), 1u) << [&] {
        std::string all;
        for (const auto& i : result.issues) all += i.ToString() + "\n";
        return all;
    }();
    const Issue& issue = result.issues[0];
    EXPECT_EQ(issue.rule, c.rule);
    EXPECT_EQ(issue.file, "levels/case.json");
    EXPECT_EQ(issue.levelId, c.expectedId);
    const std::string line = issue.ToString();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix,
    // such as "levels/case.json: level lvl: empty-word: ". The explanation after it may be
    // reworded freely.
    EXPECT_EQ(line.rfind("levels/case.json: level " + std::string(c.expectedId) + ": " + c.rule + ": ", 0), 0u) << line;
}

// Each level keeps to the other rules, so a new case must be built with the same care. In
// TouchingLetters the crossings agree, but ATE in column 1 and TEA in column 2 run side by side
// and put T next to E in row 1. In WordOutsideGrid, TEA starts at row 1 and needs rows 1 to 3 of a
// grid that ends at row 2. HugeIndex uses the largest 64-bit integer, where adding the word's
// length to the column would overflow. BadCoinIndex asks for letter 3 of EAT, whose letters are 0
// to 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, BadLevelTest,
    ::testing::Values(
        BadLevel{"NotJson", R"({"id": "lvl", "type": 0,)", "not-json", nullptr, "?"},
        BadLevel{"NotAnObject", R"([1, 2, 3])", "not-json", nullptr, "?"},
        BadLevel{"EmptyFile", "", "not-json", nullptr, "?"},
        BadLevel{"MissingId", R"({"type": 1, "letters": "TEA", "words": [{"word": "EAT"}]})", "bad-field", nullptr,
                 "?"},
        BadLevel{"WordsNotArray", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
                                      "words": 5})",
                 "bad-field"},
        BadLevel{"WordNotText", R"({"id": "lvl", "type": 1, "letters": "TEA", "words": [{"word": 7}]})", "bad-field"},
        BadLevel{"UnknownType", R"({"id": "lvl", "type": 3, "letters": "TEA", "words": [{"word": "EAT"}]})",
                 "bad-field"},
        BadLevel{"IndexAsText", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 1, "colCount": 3,
                                    "words": [{"word": "EAT", "rowIndex": "0", "colIndex": 0}]})",
                 "bad-field"},
        BadLevel{"GridWithoutRowCount", R"({"id": "lvl", "type": 0, "letters": "TEA", "colCount": 3,
                                        "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0}]})",
                 "bad-field"},
        BadLevel{"EmptyWord", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0},
                             {"word": "TEA", "vertical": true, "rowIndex": 0, "colIndex": 2},
                             {"word": "", "rowIndex": 2, "colIndex": 0}]})",
                 "empty-word"},
        BadLevel{"WordOutsideGrid", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0},
                             {"word": "TEA", "vertical": true, "rowIndex": 1, "colIndex": 2}]})",
                 "word-outside-grid"},
        BadLevel{"HugeIndex", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 9223372036854775807},
                             {"word": "TEA", "vertical": true, "rowIndex": 0, "colIndex": 2}]})",
                 "word-outside-grid"},
        BadLevel{"CrossingMismatch", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0},
                             {"word": "ATE", "vertical": true, "rowIndex": 0, "colIndex": 2}]})",
                 "crossing-mismatch"},
        BadLevel{"TouchingLetters", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0},
                             {"word": "ATE", "vertical": true, "rowIndex": 0, "colIndex": 1},
                             {"word": "TEA", "vertical": true, "rowIndex": 0, "colIndex": 2}]})",
                 "touching-letters"},
        BadLevel{"SameLineOverlap", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 1, "colCount": 5,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0},
                             {"word": "TEA", "rowIndex": 0, "colIndex": 2}]})",
                 "same-line-words"},
        BadLevel{"PrefixExtension", R"({"id": "lvl", "type": 0, "letters": "SEAT", "rowCount": 1, "colCount": 4,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0},
                             {"word": "EATS", "rowIndex": 0, "colIndex": 0}]})",
                 "same-line-words"},
        BadLevel{"NotConnected", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0},
                             {"word": "TEA", "rowIndex": 2, "colIndex": 0}]})",
                 "grid-not-connected"},
        BadLevel{"TooLarge", R"({"id": "lvl", "type": 0, "letters": "STRAWBERRIES", "rowCount": 1, "colCount": 12,
                   "words": [{"word": "STRAWBERRIES", "rowIndex": 0, "colIndex": 0}]})",
                 "grid-too-large"},
        BadLevel{"EmptyBorder", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 4, "colCount": 3,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0},
                             {"word": "TEA", "vertical": true, "rowIndex": 0, "colIndex": 2}]})",
                 "grid-empty-border"},
        BadLevel{"NotSpellable", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0},
                             {"word": "TEE", "vertical": true, "rowIndex": 0, "colIndex": 2}]})",
                 "not-spellable"},
        BadLevel{"LettersUnused", R"({"id": "lvl", "type": 1, "letters": "TEAS",
                                      "words": [{"word": "EAT"}, {"word": "TEA"}]})",
                 "letters-unused"},
        BadLevel{"MixedCase",
                 R"({"id": "lvl", "type": 1, "letters": "tea", "words": [{"word": "EAT"}, {"word": "TEA"}]})",
                 "letter-case"},
        BadLevel{"NotALetter", R"({"id": "lvl", "type": 1, "letters": "TE4", "words": [{"word": "TEA"}]})",
                 "not-a-letter"},
        BadLevel{"DuplicateWord", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0},
                             {"word": "EAT", "vertical": true, "rowIndex": 0, "colIndex": 0}]})",
                 "duplicate-word"},
        BadLevel{"ShortWord", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 2, "colCount": 3,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0},
                             {"word": "AT", "vertical": true, "rowIndex": 0, "colIndex": 1}]})",
                 "short-word"},
        BadLevel{"BadCoinIndex", R"({"id": "lvl", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
                   "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 0, "coinIndices": [3]},
                             {"word": "TEA", "vertical": true, "rowIndex": 0, "colIndex": 2}]})",
                 "bad-coin-index"},
        BadLevel{"BlockedWord", kEatAte, "blocked-word",
                 [](Lexicon& lex, std::unordered_set<std::string>& dict) {
                     lex.blocklist.AddWord("ate");
                     // The word leaves the dictionary as well, so the case also shows that a
                     // blocked word gives its own error alone, without a second one for being
                     // absent from the dictionary.
                     dict.erase("ate");
                 }},
        BadLevel{"RefusedTarget", kEatAte, "refused-target",
                 [](Lexicon& lex, std::unordered_set<std::string>&) {
                     // An inflection of the 35 list whose base the tagged texts use only twice.
                     Vocabulary v;
                     // Copies the vocabulary entry by entry and changes only "ate". The other
                     // words must keep their entries, or EAT would raise an error of its own.
                     for (const auto& [w, e] : lex.vocabulary.Entries())
                         v.Add(w, w == "ate" ? VocabularyEntry{35, WordForm::Inflection, 2} : e);
                     lex.vocabulary = v;
                 }},
        BadLevel{"UncommonWord", kEatAte, "uncommon-word",
                 [](Lexicon& lex, std::unordered_set<std::string>&) {
                     Vocabulary v;
                     // Leaves "ate" out of the vocabulary but not out of the dictionary, so the
                     // rule that fires is the one about common words and not "not-in-dictionary".
                     for (const auto& [w, e] : lex.vocabulary.Entries())
                         if (w != "ate") v.Add(w, e);
                     lex.vocabulary = v;
                 }},
        BadLevel{"UndefinedWord", kEatAte, "undefined-word",
                 [](Lexicon& lex, std::unordered_set<std::string>&) {
                     Vocabulary v;
                     // The word stays in list 10, so its form alone is what gets it refused.
                     for (const auto& [w, e] : lex.vocabulary.Entries())
                         v.Add(w, w == "ate" ? VocabularyEntry{10, WordForm::Undefined} : e);
                     lex.vocabulary = v;
                 }},
        BadLevel{"PoorTarget", kEatAte, "poor-target",
                 [](Lexicon& lex, std::unordered_set<std::string>&) { lex.nonTargets.insert("ate"); }},
        BadLevel{"RareComparative", kEatAte, "poor-target",
                 [](Lexicon& lex, std::unordered_set<std::string>&) {
                     Vocabulary v;
                     // A comparative from list 35 is reported under the same rule as a word in
                     // nonTargets, not as a refused target, although the word's entry is what
                     // changed.
                     for (const auto& [w, e] : lex.vocabulary.Entries())
                         v.Add(w, w == "ate" ? VocabularyEntry{35, WordForm::Comparative} : e);
                     lex.vocabulary = v;
                 }},
        BadLevel{"NotInDictionary", kEatAte, "not-in-dictionary",
                 [](Lexicon&, std::unordered_set<std::string>& dict) { dict.erase("ate"); }}),
    [](const ::testing::TestParamInfo<BadLevel>& info) { return std::string(info.param.name); });

// content.json, a handful of level files and words.txt, held in memory.
struct FakeContent {
    // Keyed by the path as content.json writes it, relative to the content folder, such as
    // "levels/a.json".
    std::map<std::string, std::string> files;

    // The returned function keeps a pointer to this object, so the object must outlive it. It
    // reads the map at each call, so edits made after Reader() are seen too.
    ContentReader Reader() const {
        return [this](const std::string& path) -> std::optional<std::string> {
            auto it = files.find(path);
            // An absent file is nullopt, which differs from a file that is there but empty. The
            // MissingLevelFile and DictionaryMissing cases rest on this.
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
    }
};

// Builds one pack with one category. levelFiles goes in unescaped and must be a comma-separated
// list of quoted JSON strings. Several cases below search this text for the colour, the particle
// effect or the background and replace it, so those values must change in both places.
std::string ContentJson(const std::string& packName, const std::string& levelFiles) {
    return R"({"packs": [{"packName": ")" + packName + R"(", "color": "#112233", "categoryInfos": [
        {"displayName": "Harbour", "background": "backgrounds/x_harbour", "particleEffect": "snow",
         "darkTiles": false, "coinsAwarded": 30, "levelFiles": [)" +
           levelFiles + "]}]}]}";
}

// Builds a level of type 1, which needs no row or column counts and no word positions. The words
// go in unescaped, as a comma-separated list of JSON objects.
std::string ListLevel(const std::string& id, const std::string& letters, const std::string& words) {
    return R"({"id": ")" + id + R"(", "type": 1, "letters": ")" + letters + R"(", "words": [)" + words + "]}";
}

// The starting point that each bad case breaks in one place. Its two levels differ in id and in
// letter set ("aet" and "aest"), and words.txt is sorted, in lower case, with plain line ends and
// with every word the levels ask for. An edit that loses one of these would give the cases a
// second error.
FakeContent GoodContent() {
    FakeContent c;
    c.files["content.json"] = ContentJson("Test Pack", R"("levels/a.json", "levels/b.json")");
    c.files["levels/a.json"] = ListLevel("a", "TEA", R"({"word": "EAT"}, {"word": "TEA"})");
    c.files["levels/b.json"] = ListLevel("b", "TAES", R"({"word": "SEAT"}, {"word": "EAST"})");
    c.files["words.txt"] = "ate\neast\neat\neats\nseat\ntea\nteas\ntee\n";
    return c;
}

TEST(ContentCheckContent, GoodContentHasNoIssues) {
    const FakeContent content = GoodContent();
    auto report = CheckContent(content.Reader(), SmallLexicon());
    // Prints every issue, so a failure here shows at once why the cases built on this content fail
    // as well.
    for (const auto& issue : report.issues) ADD_FAILURE() << issue.ToString();
    EXPECT_EQ(report.levelCount, 2);
}

// One way to break GoodContent and the error it must give. The file is the one the error names,
// which need not exist: a missing level file is reported under its own path.
struct BadContent {
    const char* name;
    std::function<void(FakeContent&)> breakIt;
    const char* rule;
    const char* file;
};

void PrintTo(const BadContent& c, std::ostream* os) { *os << c.name; }

class BadContentTest : public ::testing::TestWithParam<BadContent> {};

TEST_P(BadContentTest, GivesItsOneErrorLine) {
    const BadContent& c = GetParam();
    // A fresh copy for each case, so breakIt may edit or erase files freely.
    FakeContent content = GoodContent();
    c.breakIt(content);
    auto report = CheckContent(content.Reader(), SmallLexicon());
    // Stops before the first issue is read if there is none. More than one issue also fails,
    // because a single fault should not set off further errors.
    ASSERT_EQ(report.issues.size(), 1u) << [&] {
        std::string all;
        for (const auto& i : report.issues) all += i.ToString() + "\n";
        return all;
    }();
    EXPECT_EQ(report.issues[0].rule, c.rule) << report.issues[0].ToString();
    EXPECT_EQ(report.issues[0].file, c.file) << report.issues[0].ToString();
}

// Each edit leaves the other rules satisfied. DuplicateId gives the second level other letters, so
// only the id collides, while DuplicateLetterSet keeps the ids apart and uses ATE, whose sorted
// letters are those of TEA. The broken dictionaries still hold every word the levels use;
// DictionaryUnsorted only has "eat" before "east". With words.txt gone altogether, one error is
// expected and not one for each word.
INSTANTIATE_TEST_SUITE_P(
    Rules, BadContentTest,
    ::testing::Values(
        BadContent{"DuplicateId",
                   [](FakeContent& c) { c.files["levels/b.json"] = ListLevel("a", "TAES", R"({"word": "SEAT"})"); },
                   "duplicate-id", "levels/b.json"},
        BadContent{"DuplicateLetterSet",
                   [](FakeContent& c) { c.files["levels/b.json"] = ListLevel("b", "ATE", R"({"word": "ATE"})"); },
                   "duplicate-letter-set", "levels/b.json"},
        BadContent{"MissingLevelFile", [](FakeContent& c) { c.files.erase("levels/b.json"); }, "missing-level-file",
                   "levels/b.json"},
        BadContent{"PathLeavesContent",
                   [](FakeContent& c) {
                       // The path climbs out of the content folder, and it must be refused as a
                       // path: the reader has no such file, yet no missing-level-file error may
                       // appear.
                       c.files["content.json"] = ContentJson("Test Pack", R"("levels/a.json", "../secret.json")");
                   },
                   "bad-path", "../secret.json"},
        BadContent{"FileListedTwice",
                   [](FakeContent& c) {
                       // The first level is named again at the end. The repeated path is the one
                       // error, and the level's id and letters must not be reported as duplicates
                       // too.
                       c.files["content.json"] =
                           ContentJson("Test Pack", R"("levels/a.json", "levels/b.json", "levels/a.json")");
                   },
                   "duplicate-level-file", "levels/a.json"},
        BadContent{"ContentNotJson", [](FakeContent& c) { c.files["content.json"] = "{\"packs\": ["; }, "content-json",
                   "content.json"},
        BadContent{"BadColour",
                   [](FakeContent& c) {
                       std::string& s = c.files["content.json"];
                       // The 7 is the length of "#112233". If ContentJson changed its colour, find
                       // would return npos and replace would throw, so the case could not pass
                       // unnoticed.
                       s.replace(s.find("#112233"), 7, "blue");
                   },
                   "content-json", "content.json"},
        BadContent{"UnknownParticles",
                   [](FakeContent& c) {
                       std::string& s = c.files["content.json"];
                       // The quotes are part of the search, so the 6 characters replaced are the
                       // whole JSON string and the file stays valid JSON.
                       s.replace(s.find("\"snow\""), 6, "\"fog\"");
                   },
                   "unknown-particle-effect", "content.json"},
        BadContent{"MilestoneMissed",
                   [](FakeContent& c) {
                       // Only the pack's name changes. The milestone rule takes an interest in a
                       // pack called "Iceland", which these two levels do not satisfy, while "Test
                       // Pack" passes with the same levels.
                       c.files["content.json"] = ContentJson("Iceland", R"("levels/a.json", "levels/b.json")");
                   },
                   "milestone", "content.json"},
        BadContent{"DictionaryUnsorted", [](FakeContent& c) { c.files["words.txt"] = "ate\neat\neast\nseat\ntea\n"; },
                   "dictionary", "words.txt"},
        BadContent{"DictionaryUpperCase",
                   [](FakeContent& c) { c.files["words.txt"] = "Ate\nate\neast\neat\nseat\ntea\n"; }, "dictionary",
                   "words.txt"},
        BadContent{"DictionaryCrLf", [](FakeContent& c) { c.files["words.txt"] = "ate\r\neast\neat\nseat\ntea\n"; },
                   "dictionary", "words.txt"},
        BadContent{"DictionaryBlocked",
                   [](FakeContent& c) { c.files["words.txt"] = "ate\nbadword\neast\neat\nseat\ntea\n"; },
                   "blocked-word", "words.txt"},
        BadContent{"DictionaryMissing", [](FakeContent& c) { c.files.erase("words.txt"); }, "dictionary", "words.txt"}),
    [](const ::testing::TestParamInfo<BadContent>& info) { return std::string(info.param.name); });

TEST(ContentCheckContent, ABrokenLevelGivesOnlyItsOwnErrorAndKeepsItsNumber) {
    // A level that cannot be read keeps its place in the numbering, so the achievement rule
    // does not add a second, misleading error.
    FakeContent content = GoodContent();
    content.files["content.json"] = ContentJson("Test Pack", R"("levels/a.json", "levels/b.json")");
    content.files["levels/b.json"] = "not json";
    auto report = CheckContent(content.Reader(), SmallLexicon());
    ASSERT_EQ(report.issues.size(), 1u);
    EXPECT_EQ(report.issues[0].rule, "not-json");
    // Both levels count, although the second could not be read.
    EXPECT_EQ(report.levelCount, 2);
}

// Backgrounds are looked up as the game loads them: a name without an extension is a PNG.
TEST(ContentCheckContent, EveryNamedBackgroundMustBeAPictureInTheFolder) {
    struct Case {
        const char* background;
        const char* picture;  // the file that exists in the folder, or "" for none
        const char* rule;     // "" when the content is clean
        const char* file;
    };
    // The third row shows that a .jpg does not stand in for a name without an extension, which
    // asks for the .png. An empty background asks for no picture at all. A path that leaves the
    // folder is refused as a path, and no second error for the missing picture follows.
    const Case cases[] = {
        {"backgrounds/x_harbour", "backgrounds/x_harbour.png", "", ""},
        {"backgrounds/x_harbour", "", "missing-background", "backgrounds/x_harbour.png"},
        {"backgrounds/x_harbour", "backgrounds/x_harbour.jpg", "missing-background", "backgrounds/x_harbour.png"},
        {"backgrounds/x_harbour.jpg", "backgrounds/x_harbour.jpg", "", ""},
        {"", "", "", ""},
        {"../x_harbour", "", "bad-path", "../x_harbour.png"},
    };
    for (const Case& c : cases) {
        FakeContent content = GoodContent();
        // A reference into the map, so the replacement below changes what the reader hands out.
        std::string& json = content.files["content.json"];
        json.replace(json.find("backgrounds/x_harbour"), std::strlen("backgrounds/x_harbour"), c.background);
        const std::string picture = c.picture;
        // An empty picture means that the folder has none, so nothing exists then, not even an
        // empty path.
        auto exists = [&](const std::string& path) { return !picture.empty() && path == picture; };
        auto report = CheckContent(content.Reader(), SmallLexicon(), exists);
        if (std::string(c.rule).empty()) {
            // The message is built only when the check fails, and then there is at least one issue
            // to read.
            EXPECT_TRUE(report.issues.empty()) << c.background << ": " << report.issues[0].ToString();
            continue;
        }
        ASSERT_EQ(report.issues.size(), 1u) << c.background;
        EXPECT_EQ(report.issues[0].rule, c.rule);
        EXPECT_EQ(report.issues[0].file, c.file);
        // The line names the pack and category that want the picture.
        EXPECT_NE(report.issues[0].message.find("category 1 (\"Harbour\")"), std::string::npos)
            << report.issues[0].ToString();
    }
    // Without a way to look at the folder (the generator's in-memory content), pictures are not judged.
    FakeContent content = GoodContent();
    // This content names a background and holds no such file, so it passes only because no lookup
    // function is given.
    EXPECT_TRUE(CheckContent(content.Reader(), SmallLexicon()).issues.empty());
}

TEST(Blocklist, WholeWordsWithTheirRegularFormsAndNoPrefixes) {
    // Covers the list's syntax: a # starts a comment on its own line or after a word, blanks
    // around an entry and its capitals do not matter, empty lines are skipped, and a leading =
    // blocks the word without its forms.
    const Blocklist list = Blocklist::Parse("# comment\n  Badword  \nfart  # every form\nsquaw\nspy\nstop\n=cock\n\n");
    for (const char* blocked : {"badword", "badwords", "fart", "farts", "farted", "farting", "squaw", "squaws", "spies",
                                "spied", "spying", "stopped", "stopping", "stoped", "cock"}) {
        // "stoped" is blocked beside "stopped" because RegularForms gives both spellings for such
        // a verb.
        EXPECT_TRUE(list.IsBlocked(blocked)) << blocked;
    }
    // No prefix rule: a longer word that starts with an entry plays, and "=word" leaves the forms.
    for (const char* free :
         {"squawk", "squawks", "farther", "badwordy", "fou", "comment", "cocked", "cocks", "cockpit"}) {
        // "farther" begins with an entry but is none of its forms, "comment" shows that the
        // comment line did not become an entry, and "cocked" would be blocked without the = sign.
        EXPECT_FALSE(list.IsBlocked(free)) << free;
    }
}

TEST(RegularForms, FollowTheSpellingRules) {
    using V = std::vector<std::string>;
    EXPECT_EQ(RegularForms("box", Inflection::Plural), V{"boxes"});
    // A y after a consonant turns into "ies"; the "day" case below keeps its y because a vowel
    // comes before it.
    EXPECT_EQ(RegularForms("city", Inflection::Plural), V{"cities"});
    EXPECT_EQ(RegularForms("day", Inflection::Plural), V{"days"});
    EXPECT_EQ(RegularForms("bake", Inflection::Past), V{"baked"});
    EXPECT_EQ(RegularForms("try", Inflection::Past), V{"tried"});
    // A short word ending in one vowel and one consonant gives both spellings, the plain one
    // first, and the order counts in this comparison. The parentheses are needed because the macro
    // would otherwise split its arguments at the comma inside the braces.
    EXPECT_EQ(RegularForms("stop", Inflection::Past), (V{"stoped", "stopped"}));
    EXPECT_EQ(RegularForms("bake", Inflection::Gerund), V{"baking"});
    EXPECT_EQ(RegularForms("die", Inflection::Gerund), V{"dying"});
    // Only a single final e is dropped, as in "baking"; a double e stays.
    EXPECT_EQ(RegularForms("see", Inflection::Gerund), V{"seeing"});
    EXPECT_EQ(RegularForms("happy", Inflection::Comparative), V{"happier"});
    EXPECT_EQ(RegularForms("big", Inflection::Superlative), (V{"bigest", "biggest"}));
}

// The commonness rule, by list size and form: the words the old content asked that a player
// found odd are refused, plain ones are not.
TEST(CommonnessRule, RefusesRareInflectionsAndRareWords) {
    struct Case {
        const char* word;
        // In the order list, form, and number of uses in the tagged texts.
        VocabularyEntry entry;
        bool refused;
    };
    // The same count can pass or fail by list and form: an inflection used once is refused in list
    // 35 ("tames") but accepted in list 10 ("eats"), and a lemma never used is refused in list 35
    // ("mete") but accepted in list 20 ("surname").
    const Case cases[] = {
        {"treed", {35, WordForm::Inflection, 0}, true},  // "tree" is never a verb in the tagged texts
        {"opts", {20, WordForm::Inflection, 0}, true},
        {"tames", {35, WordForm::Inflection, 1}, true},
        {"dimer", {35, WordForm::Lemma, 1}, true},  // jargon
        {"mete", {35, WordForm::Lemma, 0}, true},   // archaic
        {"ate", {10, WordForm::Lemma, 78}, false},
        {"surname", {20, WordForm::Lemma, 0}, false},  // common lists take any word of their own
        {"eats", {10, WordForm::Inflection, 1}, false},
        {"eras", {35, WordForm::Inflection, 14}, false},
    };
    // CommonnessRefusal gives a text when it refuses a word and an empty one when it accepts it.
    for (const Case& c : cases) EXPECT_EQ(!CommonnessRefusal(c.entry).empty(), c.refused) << c.word;
    EXPECT_EQ(Commonness({10, WordForm::Lemma, 78}), 99);
    EXPECT_EQ(Commonness({20, WordForm::Lemma, 3}), 43);
    EXPECT_EQ(Commonness({35, WordForm::Inflection, 0}), 10);
}

TEST(Vocabulary, SerializesAndParsesBack) {
    // The words are added out of order on purpose of the check below, which expects them sorted.
    Vocabulary v;
    v.Add("walk", VocabularyEntry{10, WordForm::Lemma, 40});
    v.Add("geese", VocabularyEntry{20, WordForm::Inflection, 3});
    v.Add("abler", VocabularyEntry{35, WordForm::Comparative, 0});
    v.Add("zzz", VocabularyEntry{35, WordForm::Undefined, 0});
    const std::string text = v.Serialize();
    // One line for each word: the word, its list, a letter for its form and its count, parted by
    // tabs. An undefined form is written as a dash.
    EXPECT_EQ(text, "abler\t35\tC\t0\ngeese\t20\tI\t3\nwalk\t10\tL\t40\nzzz\t35\t-\t0\n");
    std::string error;
    auto back = Vocabulary::Parse(text, error);
    ASSERT_TRUE(back) << error;
    // Writing the parsed vocabulary again must give the same text, so no field is lost or changed
    // on the way.
    EXPECT_EQ(back->Serialize(), text);
    // Parsing refuses the whole text for one bad line: too few fields here and in the next line,
    // then a list that is no number, a capital letter and a negative count.
    EXPECT_FALSE(Vocabulary::Parse("walk\t10\n", error));
    EXPECT_FALSE(Vocabulary::Parse("walk\t10\tL\n", error));
    EXPECT_FALSE(Vocabulary::Parse("walk\tten\tL\t1\n", error));
    EXPECT_FALSE(Vocabulary::Parse("Walk\t10\tL\t1\n", error));
    EXPECT_FALSE(Vocabulary::Parse("walk\t10\tL\t-1\n", error));
}

// The designer's command: one line per problem on standard output, non-zero exit.
TEST(ContentCheckCommand, ReportsProblemsAndFailsOnBrokenContent) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("contentcheck_cmd_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the command starts. A second write to the same name replaces the first. The parent
    // folder must exist already.
    auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; };
    write("content.json", ContentJson("Test Pack", R"("levels/a.json", "levels/b.json")"));
    write("levels/a.json", "{ this is not json");
    // EAT starts at column 5 and the grid has only columns 0 to 2. Together with the file above
    // this gives two faults of different kinds, so the test sees that the command goes on after an
    // unreadable level.
    write("levels/b.json", R"({"id": "b", "type": 0, "letters": "TEA", "rowCount": 3, "colCount": 3,
        "words": [{"word": "EAT", "rowIndex": 0, "colIndex": 5}]})");
    write("words.txt", "eat\ntea\n");
    fs::create_directories(dir / "backgrounds");
    // These bytes are not a real PNG, and the repaired content still passes below, so the command
    // asks only whether the picture exists.
    write("backgrounds/x_harbour.png", "picture");
    const fs::path out = dir / "out.txt";
    // Only standard output is kept, since the problem lines belong there. The shell empties
    // out.txt at each run, so it holds the lines of the latest run alone.
    const std::string cmd =
        std::string(CONTENTCHECK_COMMAND) + " " + dir.string() + " >" + out.string() + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    // The exit code can be read only if the command ended normally; a crash would make WEXITSTATUS
    // meaningless.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // The level is "?" because no id can be read from a file that does not parse.
    EXPECT_EQ(lines[0], "levels/a.json: level ?: not-json: the file is not valid JSON");
    EXPECT_EQ(lines[1].rfind("levels/b.json: level b: word-outside-grid: ", 0), 0u) << lines[1];

    // The same folder with the problems fixed passes.
    write("levels/a.json", ListLevel("a", "TEA", R"({"word": "TEA"}, {"word": "EAT"})"));
    write("levels/b.json", ListLevel("b", "TEAS", R"({"word": "EAST"}, {"word": "EAT"})"));
    // "east" is new because the repaired second level asks for it, and it goes before "eat" to
    // keep the list sorted.
    write("words.txt", "east\neat\ntea\n");
    // The raw status is 0 only when the command ended normally with exit code 0, so no macros are
    // needed here.
    EXPECT_EQ(std::system(cmd.c_str()), 0);

    // A category whose picture is missing fails the check and says which file it wants.
    fs::remove(dir / "backgrounds/x_harbour.png");
    const int missing = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(missing));
    EXPECT_EQ(WEXITSTATUS(missing), 1);
    // Opened anew because the earlier stream has already been read to its end.
    std::ifstream again(out);
    std::string line;
    std::getline(again, line);
    // The level is "-" and not "?", since this problem belongs to a category and no level is
    // involved. Pack and category are counted from 1.
    EXPECT_EQ(line,
              "backgrounds/x_harbour.png: level -: missing-background: named by pack 1 (\"Test Pack\") category 1 "
              "(\"Harbour\") but not found");
    fs::remove_all(dir);
}

}  // namespace
