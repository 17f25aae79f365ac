#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ContentTools {

// The four parts of speech in the order a definition card lists them. The numbers are stored in
// the definitions file, so they never change.
enum class WordClass : int { Noun = 1, Verb = 2, Adjective = 3, Adverb = 4 };

struct WordNetSynset {
    std::vector<std::string> words;     // as the synset writes them (case kept, markers dropped)
    std::string gloss;                  // the definition part of the gloss
    std::vector<std::string> examples;  // the quoted usage examples that follow it, in order
};

// Reads one line of a data file: the synset's offset, words and gloss.
bool ParseSynsetLine(std::string_view line, std::uint32_t& offset, WordNetSynset& synset);

// Splits a gloss as the lexical database writes it ("definition; \"example\"; \"example\"").
WordNetSynset ParseGloss(std::string_view gloss);

// One part of speech of the lexical database: its single-word lemmas with their senses, its
// synsets and its exception list.
class WordNetPart {
public:
    // Synset offsets of a lemma, most frequent sense first; none when the word is no lemma here.
    const std::vector<std::uint32_t>* Senses(const std::string& lemma) const;
    const WordNetSynset* Synset(std::uint32_t offset) const;
    // The lemmas an inflected word comes from (GOATS -> goat, RAN -> run); the word itself is
    // never among them.
    std::vector<std::string> BaseForms(const std::string& word) const;

private:
    friend class WordNetData;
    WordClass wordClass = WordClass::Noun;
    std::unordered_map<std::string, std::vector<std::uint32_t>> lemmas;
    std::unordered_map<std::uint32_t, WordNetSynset> synsets;
    std::unordered_map<std::string, std::vector<std::string>> exceptions;
};

class WordNetData {
public:
    // Reads index.*, data.* and *.exc from DIR (Debian's wordnet-base puts them in /usr/share/wordnet).
    static std::optional<WordNetData> Load(const std::string& dir, std::string& error);

    const WordNetPart& Part(WordClass wordClass) const { return parts[static_cast<int>(wordClass) - 1]; }

private:
    WordNetPart parts[4];
};

// True for a word of one or more letters a-z: the database's multiword and hyphenated entries
// (ice_cream, x-ray) never are.
bool IsPlainWord(std::string_view word);

}  // namespace ContentTools
