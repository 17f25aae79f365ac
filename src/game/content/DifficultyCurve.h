#pragma once
// What a level should ask at a point of the game: the difficulty curve shared by the shipped
// levels and the ones the game makes itself. It rises with the level number alone, so a pack
// never starts easier than the one before it ended.

namespace Lexiweave {

struct LevelShape {
    int letterCount = 3;    // wheel letters, also the length of the longest word
    int minWords = 2;       // fewest target words that still make a good level
    int wantWords = 3;      // what the generator aims for
    int maxRarer = 0;       // rarer targets the level may ask at most
    bool list = false;      // a word-list level instead of a crossword
    bool allPlain = false;  // the first levels: every plain word of the wheel, nothing rarer
    int maxGridSide = 10;
};

class DifficultyCurve {
public:
    // The levels that teach: they ask exactly the plain words of their wheel.
    static constexpr int kTeachingLevels = 15;

    // gameLevel is 1-based over the whole game (past the last shipped level too), packLevel
    // 1-based within its pack. No randomness: the same numbers give the same shape.
    static LevelShape ShapeFor(int gameLevel, int packLevel);

    // The curve's averages at a level, in hundredths: letters per wheel, target words, and the
    // share of rarer targets in percent.
    static int LettersAt(int gameLevel);
    static int WordsAt(int gameLevel);
    static int RarerPercentAt(int gameLevel);
};

}  // namespace Lexiweave
