#pragma once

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

// The lemmas of the lexical database with its inflection rules, enough to tell whether a word
// (say "walked" or "geese") leads to an entry that has a definition.
class WordNetIndex {
public:
    static std::optional<WordNetIndex> Load(const std::string& dir, std::string& error);
    WordForm Classify(const std::string& word) const;

private:
    struct PartOfSpeech {
        std::unordered_set<std::string> lemmas;
        std::unordered_map<std::string, std::vector<std::string>> exceptions;
    };
    PartOfSpeech noun, verb, adj, adv;
};

struct SourceWords {
    // Common American words (list sizes up to 35) of 3+ letters a-z, with their facts.
    Vocabulary vocabulary;
    // The extra-word dictionary: American and British words up to size 70, 3+ letters a-z,
    // blocklist removed, sorted and unique.
    std::vector<std::string> dictionary;
};

std::optional<SourceWords> ReadWordSources(const WordSourcePaths& paths, const Blocklist& blocklist,
                                           std::string& error);

// words.txt: one word per line, LF line ends.
std::string DictionaryText(const std::vector<std::string>& words);

}  // namespace ContentTools
