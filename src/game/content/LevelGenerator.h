#pragma once
// Makes levels from the ranked word list: picks a wheel word, the targets it spells (plain words
// before rarer ones, as the difficulty curve allows), lays them out as a crossword or a list,
// places the coins and writes the level file. The content tools make the shipped levels with it
// and the game makes its own (the daily puzzle, levels past the last shipped one) the same way.
// Everything follows from the seed of the LevelRng it is handed.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/content/DifficultyCurve.h"
#include "game/content/RankedWords.h"

namespace Lexiweave {

class LevelRng;

struct GeneratedWord {
    std::string word;  // lower case
    int row = 0;
    int col = 0;
    bool vertical = false;
    std::vector<int> coins;
    bool awardCoins = false;
};

struct GeneratedLevel {
    bool list = false;
    std::string base;     // the wheel word, lower case
    std::string letters;  // the wheel, upper case, in play order
    int rows = 0;
    int cols = 0;
    std::vector<GeneratedWord> words;
};

class LevelGenerator {
public:
    // The longest wheel the game shows.
    static constexpr int kMaxLetters = 7;
    // A board larger than this does not fit a phone screen.
    static constexpr int kMaxGridSide = 10;

    // A further say on a level before it is taken (the content tools run their whole check):
    // empty to take it, else the reason it is refused.
    using Acceptance = std::function<std::string(const std::string& levelText)>;

    explicit LevelGenerator(const RankedWords& words);

    // One level of the shape; the text of its file (its id starts with idPrefix), or none with
    // the reason in error. Wheels already used by this generator are not used again. A caller
    // that keeps its own order of wheels (so that a long run of levels does not repeat one) names
    // the wheel word to try first: its level is taken whenever the wheel makes one of the shape,
    // and the generator's own choice of wheels comes only when it makes none.
    std::optional<std::string> Make(LevelShape shape, const std::string& idPrefix, LevelRng& rng, std::string& error,
                                    const Acceptance& accept = {}, const std::string& firstWheel = {});

    // The level's file text: "<idPrefix>-<sorted letters>-<hash of the rest>".
    static std::string Compose(const GeneratedLevel& level, const std::string& idPrefix);
    // What makes a level unfit to play, or empty: targets the ranked list does not hold, words the
    // wheel cannot spell, a wheel longer than its longest word, and for a crossword a word off the
    // board, crossings on different letters, letters that touch without crossing, a board in two
    // pieces, empty edges or more than kMaxGridSide cells a side.
    static std::string Problem(const GeneratedLevel& level, const RankedWords& words);

private:
    struct Target {
        std::string word;
        std::string key;
        int commonness = 0;
        bool baseForm = false;
        WordTier tier = WordTier::Common;
    };

    std::optional<std::string> TryShape(const LevelShape& shape, const std::string& idPrefix, LevelRng& rng,
                                        std::string& error, const Acceptance& accept, const std::string& firstWheel);
    std::vector<CandidateWord> Pool(const std::string& base, const LevelShape& shape) const;
    int IndexOf(const std::string& word) const;
    static void AddCoinTiles(std::vector<GeneratedWord>& words, LevelRng& rng);
    static std::string Shuffled(const std::string& base, const std::vector<GeneratedWord>& words, LevelRng& rng);

    const RankedWords& ranked;
    std::vector<Target> targets;
    std::vector<std::vector<int>> byLength;
    std::unordered_map<std::string, std::vector<int>> byKey;
    std::unordered_map<std::string, int> byWord;
    std::set<std::string> usedKeys;
    std::vector<int> uses;
};

}  // namespace Lexiweave
