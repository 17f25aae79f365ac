#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ContentTools {

class Blocklist;

// The parts of speech in the order a definition card lists them when nothing else tells them
// apart. The numbers are stored in the definitions file, so they never change. The lexical
// database has the first four; the others come only from the hand-kept supplement.
enum class WordClass : int {
    Noun = 1,
    Verb = 2,
    Adjective = 3,
    Adverb = 4,
    Determiner = 5,  // before pronouns: "his" reads first as "his bicycle"
    Pronoun = 6,
    Preposition = 7,
    Conjunction = 8,
    Interjection = 9,
};
constexpr int kWordClassCount = 9;

// "noun", "verb", ..., "interjection"; none for a number that is no class.
std::optional<WordClass> WordClassNamed(std::string_view name);

// One line of the supplement: a definition written by hand for a common word the database has no
// entry for (pronouns, prepositions, conjunctions, interjections...).
struct SupplementEntry {
    std::string word;
    WordClass wordClass = WordClass::Noun;
    std::string gloss;
    std::string example;
};

// Reads the supplement: "word<TAB>class<TAB>definition[<TAB>example]" a line, '#' comments and
// blank lines skipped. A line that does not fit is an error naming its number.
std::optional<std::vector<SupplementEntry>> ParseSupplement(std::string_view text, std::string& error);

struct WordNetSynset {
    std::vector<std::string> words;  // as the synset writes them (case kept, markers dropped)
    std::vector<int> lexIds;         // each word's lexical id, which tells apart its senses in one lexicographer file
    int lexFile = 0;                 // the lexicographer file the synset comes from
    bool satellite = false;          // an adjective satellite, described through its head synset
    std::uint32_t head = 0;          // a satellite's head synset (its "&" pointer)
    std::vector<std::uint32_t> usageDomains;  // the noun synsets of its ";u" pointers ("slang", "obscenity")
    std::string gloss;                        // the definition part of the gloss
    std::vector<std::string> examples;        // the quoted usage examples that follow it, in order
};

// One sense of a lemma: its synset and how often the database's tagged texts used the lemma in it.
struct WordNetSense {
    std::uint32_t offset = 0;
    std::uint32_t tagCount = 0;
};

// Reads one line of a data file: the synset's offset, words, head and gloss.
bool ParseSynsetLine(std::string_view line, std::uint32_t& offset, WordNetSynset& synset);

// Splits a gloss as the lexical database writes it ("definition; \"example\"; \"example\""), and
// turns its `quoted' words into typographic quotes.
WordNetSynset ParseGloss(std::string_view gloss);

// `to' as the database quotes a word becomes ‘to’; an apostrophe inside the quote (`John's') and a
// backtick that opens nothing ("a mark (`) above a vowel") stay as they are.
std::string MendQuotes(std::string_view text);

// True for a definition that calls its sense a slur or an offensive, obscene or derogatory term
// ("(ethnic slur) offensive term for ...", "obscene terms for ..."): a card never shows one.
bool IsOffensiveGloss(std::string_view definition);

// True when TEXT uses a word of the blocklist (words are the runs of letters, in any case).
bool UsesBlockedWord(std::string_view text, const Blocklist& blocklist);

// One part of speech of the lexical database: its single-word lemmas with their senses, its
// synsets and its exception list.
class WordNetPart {
public:
    // The senses of a lemma in the database's order, most frequent first; none when the word is no
    // lemma here.
    const std::vector<WordNetSense>* Senses(const std::string& lemma) const;
    const WordNetSynset* Synset(std::uint32_t offset) const;
    // The lemmas an inflected word comes from (GOATS -> goat, RAN -> run); the word itself is
    // never among them.
    std::vector<std::string> BaseForms(const std::string& word) const;

private:
    friend class WordNetData;
    WordClass wordClass = WordClass::Noun;
    std::unordered_map<std::string, std::vector<WordNetSense>> lemmas;
    std::unordered_map<std::uint32_t, WordNetSynset> synsets;
    std::unordered_map<std::string, std::vector<std::string>> exceptions;
};

// What the reading and the filters left out, for the tool's summary.
struct SenseFilterCounts {
    size_t properNouns = 0;        // senses of a lower-case lemma that the synset writes capitalised
    size_t shortLemmas = 0;        // adjective senses of one- and two-letter lemmas
    size_t offensive = 0;          // senses glossed as slurs or offensive terms, or filed under obscenity
    size_t offensiveExamples = 0;  // examples that call a word one
    size_t blockedGlosses = 0;     // senses whose gloss uses a slur or a vulgar word
    size_t blockedExamples = 0;    // examples that do
};

class WordNetData {
public:
    // Reads index.*, data.*, *.exc and the sense counts of cntlist.rev from DIR (Debian's
    // wordnet-base puts them in /usr/share/wordnet). The senses a word card must not show are
    // left out already: proper nouns and acronyms on lower-case lemmas, offensive terms and the
    // senses the database files under obscenity.
    static std::optional<WordNetData> Load(const std::string& dir, std::string& error);

    const WordNetPart& Part(WordClass wordClass) const { return parts[static_cast<int>(wordClass) - 1]; }

    // Leaves out every sense whose gloss uses a slur or a vulgar word, and every example that
    // does. Such a word is a blocked word that the database knows in no clean reading: a gloss
    // may say "horny" (made of horn), "ass" (the animal) or "cock" (the bird), which the game
    // blocks as words to play, but not "orgasm" or "fucked". A lemma left without senses is no
    // lemma any more.
    void DropBlockedWords(const Blocklist& blocklist);

    // True when the database has a sense of WORD, or of a lemma it is an inflection of, whose gloss
    // uses no blocked word.
    bool HasCleanReading(const std::string& word, const Blocklist& blocklist) const;

    const SenseFilterCounts& Dropped() const { return dropped; }

    // Adds the supplement's definitions. A word the database defines already (as a lemma or
    // through a base form, in any class) is refused: the supplement only fills gaps, so a line
    // for such a word is stale and named in ERROR.
    bool AddSupplement(const std::vector<SupplementEntry>& entries, std::string& error);

private:
    void DropSenses(WordClass wordClass,
                    const std::function<bool(const std::string& lemma, const WordNetSynset&)>& drop, size_t& count);

    WordNetPart parts[kWordClassCount];
    SenseFilterCounts dropped;
};

// True for a word of one or more letters a-z: the database's multiword and hyphenated entries
// (ice_cream, x-ray) never are.
bool IsPlainWord(std::string_view word);

}  // namespace ContentTools
