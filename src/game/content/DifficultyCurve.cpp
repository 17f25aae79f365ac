#include "game/content/DifficultyCurve.h"

#include <algorithm>
#include <iterator>

namespace Lexiweave {

namespace {

struct Knot {
    int level;
    int value;
};

// The curve between its knots is a straight line; past the last knot it stays level.
template <size_t N>
int Interpolate(const Knot (&knots)[N], int level) {
    if (level <= knots[0].level) return knots[0].value;
    for (size_t i = 1; i < N; ++i) {
        if (level <= knots[i].level) {
            const Knot& a = knots[i - 1];
            const Knot& b = knots[i];
            return a.value + (b.value - a.value) * (level - a.level) / (b.level - a.level);
        }
    }
    return knots[N - 1].value;
}

// Letters per wheel, in hundredths: three for the first ten levels, four up to level 30, then a
// slow climb to seven by the India pack.
constexpr Knot kLetters[] = {{1, 300},   {10, 300},  {11, 400},  {30, 400},  {60, 450},  {140, 500}, {220, 530},
                             {320, 580}, {400, 600}, {560, 630}, {720, 680}, {810, 700}, {970, 700}};
// Target words per level, in hundredths.
constexpr Knot kWords[] = {{1, 200},   {10, 300},  {11, 300},  {30, 400},  {60, 420},   {140, 550}, {220, 620},
                           {320, 700}, {400, 760}, {560, 860}, {720, 990}, {810, 1080}, {970, 1300}};
// Percent of a level's targets that may be rarer words: none while the player learns, then a
// gentle ramp.
constexpr Knot kRarer[] = {{1, 0}, {60, 0}, {140, 8}, {220, 15}, {400, 25}, {560, 32}, {720, 38}, {970, 45}};

// Evenly spread fractions in hundredths (the golden ratio's and the square root of two's
// multiples), so that the rounding of neighbouring levels averages out to the curve without any
// random draw.
int Dither(int level, int step) { return static_cast<int>((static_cast<long long>(level) * step) % 100000 / 1000); }

}  // namespace

int DifficultyCurve::LettersAt(int gameLevel) { return Interpolate(kLetters, gameLevel); }
int DifficultyCurve::WordsAt(int gameLevel) { return Interpolate(kWords, gameLevel); }
int DifficultyCurve::RarerPercentAt(int gameLevel) { return Interpolate(kRarer, gameLevel); }

LevelShape DifficultyCurve::ShapeFor(int gameLevel, int packLevel) {
    LevelShape shape;
    shape.letterCount = std::clamp((LettersAt(gameLevel) + Dither(gameLevel, 61803)) / 100, 3, 7);
    shape.wantWords = std::max(2, (WordsAt(gameLevel) + Dither(gameLevel, 41421)) / 100);
    if (gameLevel <= 10) {
        // The first levels teach the swipe: a three-letter wheel and its anagrams.
        shape.minWords = 2;
        shape.wantWords = gameLevel <= 3 ? 2 : 3;
    } else if (gameLevel <= 30) {
        shape.minWords = 3;
        shape.wantWords = std::min(shape.wantWords, 4);
    } else {
        shape.minWords = std::max(3, shape.wantWords - 2);
    }
    shape.allPlain = gameLevel <= kTeachingLevels;
    if (shape.allPlain && gameLevel > 10) shape.wantWords = std::max(shape.wantWords, 5);
    shape.maxRarer = (RarerPercentAt(gameLevel) * shape.wantWords + Dither(gameLevel, 73205)) / 100;
    // About one level in ten is a word list: more words, no crossings.
    if (gameLevel > kTeachingLevels && packLevel % 10 == 6) {
        shape.list = true;
        shape.minWords = shape.wantWords;
        shape.wantWords = std::min(shape.wantWords + 2, 16);
        shape.maxRarer = (RarerPercentAt(gameLevel) * shape.wantWords + Dither(gameLevel, 73205)) / 100;
    }
    shape.maxGridSide = std::min(10, shape.letterCount + 3);
    return shape;
}

}  // namespace Lexiweave
