#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "contentcheck/WordLists.h"

namespace ContentTools {

// Where the system word lists live (Debian's scowl and wordnet-base packages).
struct WordSourcePaths {
    std::string scowlDir = "/usr/share/dict/scowl";
    std::string wordnetDir = "/usr/share/wordnet";
};

// What the lexical database says about a word: whether it leads to an entry with a definition,
// and how often its tagged texts use it.
struct WordNetFacts {
    WordForm form = WordForm::Undefined;
    int tags = 0;
};

// The lemmas of the lexical database with its exception lists, its sense tag counts and the
// regular spelling rules, enough to tell whether a word (say "walked" or "geese") is a form of an
// entry and how common that entry is in the part of speech the form belongs to.
class WordNetIndex {
public:
    static std::optional<WordNetIndex> Load(const std::string& dir, std::string& error);
    WordForm Classify(const std::string& word) const { return Facts(word).form; }
    WordNetFacts Facts(const std::string& word) const;

private:
    struct PartOfSpeech {
        std::unordered_set<std::string> lemmas;
        std::unordered_map<std::string, std::vector<std::string>> exceptions;
        // Bases with an irregular form of a kind ("loaf" has "loaves"): their regular form of
        // that kind ("loafs") is no form of this part of speech.
        std::unordered_set<std::string> irregular[5];
        std::unordered_map<std::string, int> tags;
    };
    // The tag count of base in pos when word is one of its forms there, or -1.
    int FormOf(const std::string& word, const PartOfSpeech& pos, const std::vector<Inflection>& kinds) const;
    PartOfSpeech noun, verb, adj, adv;
};

struct SourceWords {
    // Common American words (list sizes up to 35) of 3 to 7 letters a-z, with their facts.
    Vocabulary vocabulary;
    // The extra-word dictionary, sorted and unique: words of 3 to 7 letters a-z (no wheel is
    // longer) from the American and British lists up to size 50, the larger sizes only where the
    // lexical database's tagged texts use the word, the common variant spellings (up to size
    // 35) and the accented words written without their accents; blocklist removed.
    std::vector<std::string> dictionary;
};

std::optional<SourceWords> ReadWordSources(const WordSourcePaths& paths, const Blocklist& blocklist,
                                           std::string& error);

// words.txt: one word per line, LF line ends.
std::string DictionaryText(const std::vector<std::string>& words);

// The word written without accents ("café" in UTF-8 to "cafe"); none when a character is
// neither a-z nor an accented Latin letter.
std::optional<std::string> WithoutAccents(std::string_view utf8);

}  // namespace ContentTools
