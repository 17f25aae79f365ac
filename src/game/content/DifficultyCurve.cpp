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
constexpr Knot kRarer[] = {{1, 0}, {60, 0}, {140, 8}, {220, 14}, {400, 20}, {560, 23}, {720, 26}, {970, 30}};

// The curve's value at a level, in whole units, spread so that every run of levels asks on
// average what the curve says: the running sum of the curve, in hundredths, is rounded down at
// each level and the level takes the step. No random draw, and nothing but the level number.
template <typename Curve>
int Spread(Curve curve, int level, int lastKnot) {
    auto sum = [&](int upTo) {
        long long total = 0;
        const int walked = std::min(upTo, lastKnot);
        for (int k = 1; k <= walked; ++k) total += curve(k);
        // Past the last knot the curve is level, so the rest of the sum is one product.
        if (upTo > walked) total += static_cast<long long>(upTo - walked) * curve(lastKnot);
        return total;
    };
    return static_cast<int>(sum(level) / 100 - sum(level - 1) / 100);
}

}  // namespace

int DifficultyCurve::LettersAt(int gameLevel) { return Interpolate(kLetters, gameLevel); }
int DifficultyCurve::WordsAt(int gameLevel) { return Interpolate(kWords, gameLevel); }
int DifficultyCurve::RarerPercentAt(int gameLevel) { return Interpolate(kRarer, gameLevel); }

LevelShape DifficultyCurve::ShapeFor(int gameLevel, int packLevel) {
    constexpr int kLastKnot = 970;
    LevelShape shape;
    shape.letterCount = std::clamp(Spread(LettersAt, gameLevel, kLastKnot), 3, 7);
    shape.wantWords = std::max(2, Spread(WordsAt, gameLevel, kLastKnot));
    const auto rarerWords = [](int level) { return RarerPercentAt(level) * WordsAt(level) / 100; };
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
    shape.maxRarer = shape.allPlain ? 0 : Spread(rarerWords, gameLevel, kLastKnot);
    // About one level in ten is a word list: more words, no crossings.
    if (gameLevel > kTeachingLevels && packLevel % 10 == 6) {
        shape.list = true;
        shape.minWords = shape.wantWords;
        shape.wantWords = std::min(shape.wantWords + 2, 16);
    }
    shape.maxGridSide = std::min(10, shape.letterCount + 3);
    return shape;
}

}  // namespace Lexiweave
