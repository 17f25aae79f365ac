#pragma once
// Builds the crossword of a generated level: words cross only on equal letters, letters touch
// only at crossings, every word is joined to the rest.

#include <optional>
#include <string>
#include <vector>

namespace Lexiweave {

class LevelRng;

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

// How well a player knows a word, from the ranked word list: the plain words of everyday
// speech, common words, and the rarer ones a level may ask for only now and then.
enum class WordTier { Plain = 0, Common = 1, Rarer = 2 };

struct CandidateWord {
    std::string word;
    int weight = 1;  // higher is preferred within its tier
    WordTier tier = WordTier::Common;
};

struct CrosswordRequest {
    std::string base;                 // always placed; spells the wheel letters
    std::vector<CandidateWord> pool;  // the other words that may go on the board
    int minWords = 2;
    int wantWords = 3;
    int maxRarer = 0;  // rarer words the board may hold at most
    int maxSide = 10;
    int attempts = 48;
    // Every plain word of the pool must be placed (the first levels ask all of them).
    bool allPlain = false;
};

// Several randomised attempts; the best wins: the wanted count first, then the better known
// words, then a small board. Plainer words are always tried before rarer ones, so a very common
// word that fits is never left out for a rarer one. None when no attempt reaches minWords within
// maxSide x maxSide (or, with allPlain, places every plain word).
std::optional<Crossword> BuildCrossword(const CrosswordRequest& request, LevelRng& rng);

// The pool in a weighted random order: heavier words tend to come first.
std::vector<CandidateWord> WeightedOrder(const std::vector<CandidateWord>& pool, LevelRng& rng);

// The pool by tier (plain first), each tier in a weighted random order.
std::vector<CandidateWord> TieredOrder(const std::vector<CandidateWord>& pool, LevelRng& rng);

}  // namespace Lexiweave
