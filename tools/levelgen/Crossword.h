#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ContentTools {

class Rng;

struct PlacedWord {
    std::string word;  // lower case
    int row = 0;
    int col = 0;
    bool vertical = false;
};

struct Crossword {
    std::vector<PlacedWord> words;  // the base word first, then in placing order
    int rows = 0;
    int cols = 0;
    int crossings = 0;
};

struct CandidateWord {
    std::string word;
    int weight = 1;  // higher is preferred
};

struct CrosswordRequest {
    std::string base;                 // always placed; spells the wheel letters
    std::vector<CandidateWord> pool;  // the other words that may go on the board
    int minWords = 2;
    int wantWords = 3;
    int maxSide = 10;
    int attempts = 48;
};

// Builds a compact crossword: words cross only on equal letters, letters touch only at
// crossings, every word is joined to the rest. Several randomised attempts; the best wins.
// None when no attempt reaches minWords within maxSide x maxSide.
std::optional<Crossword> BuildCrossword(const CrosswordRequest& request, Rng& rng);

// The pool in a weighted random order: heavier words tend to come first.
std::vector<CandidateWord> WeightedOrder(const std::vector<CandidateWord>& pool, Rng& rng);

}  // namespace ContentTools
