#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ContentTools {

// Words that must never appear in a level or be accepted as an extra word. An entry ending in
// '*' blocks every word that starts with the rest of the entry, so one line covers the
// inflections of a word that has no innocent reading.
class Blocklist {
public:
    // One entry per line; '#' starts a comment; blank lines are ignored; entries are lower-cased.
    static Blocklist Parse(std::string_view text);

    void AddWord(std::string word);
    void AddPrefix(std::string prefix);
    bool IsBlocked(std::string_view lowerWord) const;
    bool Empty() const { return words.empty() && prefixes.empty(); }

private:
    std::unordered_set<std::string> words;
    std::vector<std::string> prefixes;
};

// How the lexical database reaches a definition for a word.
enum class WordForm {
    Undefined,    // no entry at all
    Lemma,        // the word has entries of its own ("walk", "goose")
    Inflection,   // a plural or verb form of an entry ("walked", "geese")
    Comparative,  // only as a comparative or superlative of an adjective ("abler")
};

// What the word lists say about one common word: its word-list size (10, 20 or 35: the smaller,
// the more common) and how it is defined.
struct VocabularyEntry {
    int scowlSize = 0;
    WordForm form = WordForm::Undefined;
};

// Comparatives that are not among the most common words read as odd targets ("abler", "direr").
inline constexpr int kMaxComparativeSize = 20;

// The common words that may be level targets, with their facts. The generator builds it from the
// system word lists and commits it, so the check needs no word-list packages.
class Vocabulary {
public:
    // Lines "word<TAB>size<TAB>form" with form one of - L I C, sorted. Returns none and sets error on a malformed line.
    static std::optional<Vocabulary> Parse(std::string_view text, std::string& error);
    std::string Serialize() const;

    void Add(const std::string& word, VocabularyEntry entry);
    const VocabularyEntry* Find(std::string_view word) const;
    const std::map<std::string, VocabularyEntry, std::less<>>& Entries() const { return entries; }

private:
    std::map<std::string, VocabularyEntry, std::less<>> entries;
};

// A plain list of lower-case words, one per line ('#' comments and blank lines skipped).
std::unordered_set<std::string> ParseWordSet(std::string_view text);

// Everything the check needs to judge a target word.
struct Lexicon {
    Vocabulary vocabulary;
    Blocklist blocklist;
    // Valid, common words that still make poor targets (archaic, abbreviation-like, odd
    // inflections). They stay acceptable as extra words.
    std::unordered_set<std::string> nonTargets;

    // The generator's pick of target words: common, defined, not blocked, not a poor target.
    bool IsGoodTarget(const std::string& lowerWord) const;
};

struct LexiconFiles {
    std::string vocabulary;
    std::string blocklist;
    std::string nonTargets;

    // The committed lists beside the generator.
    static LexiconFiles Defaults();
};

std::optional<Lexicon> LoadLexicon(const LexiconFiles& files, std::string& error);

std::optional<std::string> ReadTextFile(const std::string& path);

// True when the word is 3 or more letters a-z.
bool IsLowerAlphaWord(std::string_view word);

}  // namespace ContentTools
