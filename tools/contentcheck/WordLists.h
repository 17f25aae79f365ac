#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ContentTools {

// The kinds of regular inflection English spells by rule.
enum class Inflection {
    Plural,       // nouns and the verb's third person: cats, boxes, cities
    Past,         // walked, baked, tried, stopped
    Gerund,       // walking, baking, trying, stopping
    Comparative,  // taller, nicer, happier, bigger
    Superlative,  // tallest, nicest, happiest, biggest
};

// The regular forms of a base word of that kind, as the spelling rules make them: -s or -es
// (consonant + y to -ies), -ed and -ing (dropping a silent e; consonant + y to -ied; a final
// consonant after a single vowel both doubled and not, since the rule depends on the stress).
std::vector<std::string> RegularForms(const std::string& base, Inflection kind);

// Words that must never appear in a level or be accepted as an extra word. An entry blocks the
// whole word and its regular plural and verb forms ("fart" blocks farts, farted, farting); an
// entry written "=word" blocks that word alone, for words whose other forms are innocent.
// Nothing is blocked by a prefix, so "squaw" does not touch "squawk".
class Blocklist {
public:
    // One entry per line; '#' starts a comment; blank lines are ignored; entries are lower-cased.
    static Blocklist Parse(std::string_view text);

    // The word with its regular plural, past and -ing forms.
    void AddWord(const std::string& word);
    // Only the word itself.
    void AddExactWord(std::string word);
    bool IsBlocked(std::string_view lowerWord) const;
    bool Empty() const { return words.empty(); }

private:
    std::unordered_set<std::string> words;
};

// How the lexical database reaches a definition for a word.
enum class WordForm {
    Undefined,    // no entry at all
    Lemma,        // the word has entries of its own ("walk", "goose")
    Inflection,   // a plural or verb form of an entry ("walked", "geese")
    Comparative,  // only as a comparative or superlative of an adjective ("abler")
};

// What the word lists say about one common word: its word-list size (10, 20 or 35: the smaller,
// the more common), how it is defined, and how often the lexical database's tagged texts use
// it (the tag counts of its senses; for an inflection, those of its base in that part of speech).
struct VocabularyEntry {
    int scowlSize = 0;
    WordForm form = WordForm::Undefined;
    int tags = 0;
};

// Comparatives that are not among the most common words read as odd targets ("abler", "direr").
inline constexpr int kMaxComparativeSize = 20;

// Why the commonness rule refuses the word as a target (see tools/levelgen/README.md), or empty.
// A word of the 35 list needs 3 uses in the tagged texts; an inflection needs its base used in
// that part of speech (once for the 10 list, twice for the 20 list, three times for the 35 list):
// so "treed", "fating" and "opts" are refused while "trees", "eats" and "ate" are not.
std::string CommonnessRefusal(const VocabularyEntry& entry);

// 0-99, the ranked list's commonness: the list size sets the tier (10 plain, 20 common, 35
// rarer) and the tag count orders the words within it.
int Commonness(const VocabularyEntry& entry);

// The common words that may be level targets, with their facts. The generator builds it from the
// system word lists and commits it, so the check needs no word-list packages.
class Vocabulary {
public:
    // Lines "word<TAB>size<TAB>form<TAB>tags" with form one of - L I C, sorted. Returns none and
    // sets error on a malformed line.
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

    // The generator's pick of target words: common, defined, not blocked, not a poor target,
    // and passing the commonness rule.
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
