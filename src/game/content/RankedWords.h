#pragma once
// The words a generated level may ask for, each with how common it is: the list the content tools
// write as targets.txt from the system's word lists, and which the game reads to make levels of
// its own with the same rules as the shipped ones.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/content/Crossword.h"

namespace Lexiweave {

struct RankedWord {
    std::string word;  // lower case a-z
    int commonness = 0;
    bool baseForm = false;  // a word of its own, not an inflection ("garden", not "gardens")
};

class RankedWords {
public:
    // Commonness runs from 0 to 99: 70 and up are the plain words of everyday speech, 40 and up
    // the common ones, the rest rarer.
    static constexpr int kPlainFrom = 70;
    static constexpr int kCommonFrom = 40;
    static constexpr int kMaxCommonness = 99;
    static WordTier TierOf(int commonness);

    // Lines "word<TAB>commonness<TAB>L|I" (L a word of its own, I an inflection), sorted by word.
    // None, with the line in error, when a line is malformed, out of order or repeated.
    static std::optional<RankedWords> Parse(std::string_view text, std::string& error);
    std::string Serialize() const;

    void Add(RankedWord word);
    const std::vector<RankedWord>& Words() const { return words; }
    const RankedWord* Find(std::string_view word) const;
    // The words spelled with exactly these letters (sorted, lower case).
    const std::vector<int>& WithLetters(const std::string& sortedLetters) const;

private:
    std::vector<RankedWord> words;
    std::unordered_map<std::string, int> byWord;
    std::unordered_map<std::string, std::vector<int>> byKey;
};

}  // namespace Lexiweave
