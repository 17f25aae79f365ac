/*
 * Checks the pure arithmetic behind the board: cell size and tile scale, the split of list words
 * into columns, and the places of letters on the wheel. Most cases compare with hand-computed
 * numbers. The shuffle is random, so it is tested by properties that must hold for a range of
 * fixed seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "game/board/internal/BoardLayoutMath.h"
#include "game/board/internal/LetterWheelMath.h"

using engine::Vec2;
using Lexiweave::BoardLayoutMath;
using Lexiweave::LetterWheelMath;

TEST(BoardLayoutMath, GridCellSizeTakesTheTighterSideCappedByTheMaximum) {
    // Width: (700 - 70) / 8 = 78.75; height: (900 - 90) / 10 = 81.
    EXPECT_FLOAT_EQ(BoardLayoutMath::GridCellSize(10, 8, 700, 900, 200, 10), 78.75f);
    // The height decides when it is the tighter one.
    EXPECT_FLOAT_EQ(BoardLayoutMath::GridCellSize(10, 8, 900, 700, 200, 10), (700.0f - 90) / 10);
    // Three cells would fit at about 326.7 across and 460 down, so the maximum of 200 decides.
    EXPECT_FLOAT_EQ(BoardLayoutMath::GridCellSize(3, 3, 1000, 1400, 200, 10), 200.0f);
    // The larger of the two tile sides sets the scale: 78.75 / 120 here and 200 / 160 below, so a
    // tile may also grow.
    EXPECT_FLOAT_EQ(BoardLayoutMath::TileScale(78.75f, 120, 100), 0.65625f);
    EXPECT_FLOAT_EQ(BoardLayoutMath::TileScale(200, 100, 160), 1.25f);
}

TEST(BoardLayoutMath, ListWordsAreSpreadOverColumnsFirstColumnsTakingTheRest) {
    struct Case {
        int words;
        std::vector<int> columns;
    };
    // With at most 3 columns and 5 words per column wanted, 7 words need two columns. 16 words
    // would need four, so three are used and the first takes the extra word: 6, 5, 5.
    const Case cases[] = {
        {7, {4, 3}}, {16, {6, 5, 5}}, {5, {5}}, {1, {1}}, {6, {3, 3}}, {11, {4, 4, 3}}, {20, {7, 7, 6}}, {0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardLayoutMath::ListColumnCounts(c.words, 3, 5), c.columns) << c.words << " words";
    }
}

TEST(LetterWheelMath, SixLettersSitEveryHourTwoFromTheTopGoingLeft) {
    const std::vector<Vec2> p = LetterWheelMath::LetterPositions(6, 200);
    const Vec2 expected[] = {{0, 200}, {-173.2f, 100}, {-173.2f, -100}, {0, -200}, {173.2f, -100}, {173.2f, 100}};
    ASSERT_EQ(p.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(p[i].x, expected[i].x, 0.05f) << i;
        EXPECT_NEAR(p[i].y, expected[i].y, 0.05f) << i;
    }
    EXPECT_TRUE(LetterWheelMath::LetterPositions(0, 200).empty());
}

TEST(LetterWheelMath, ShuffleKeepsThePlacesAndAlwaysMovesTheFirstLetter) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        std::vector<Vec2> two = LetterWheelMath::LetterPositions(2, 100);
        // Copied by value, because the shuffle overwrites two[0]. With two letters, swapping is
        // the only result that moves the first.
        const Vec2 firstNow = two[0];
        LetterWheelMath::ShufflePositions(two, firstNow);
        EXPECT_NEAR(two[0].x, 0.0f, 1e-3f) << "seed " << seed;
        EXPECT_NEAR(two[0].y, -100.0f, 1e-3f) << "seed " << seed;
        EXPECT_EQ(two[1], firstNow) << "seed " << seed;

        std::vector<Vec2> seven = LetterWheelMath::LetterPositions(7, 100);
        std::vector<Vec2> shuffled = seven;
        LetterWheelMath::ShufflePositions(shuffled, seven[0]);
        // Must run before the sorting below, which loses track of which place belongs to the first
        // letter.
        EXPECT_GE(Vec2::Distance(shuffled[0], seven[0]), 1.0f);
        auto key = [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
        std::sort(seven.begin(), seven.end(), key);
        std::sort(shuffled.begin(), shuffled.end(), key);
        // Exact equality after sorting shows that places are only exchanged, with none lost,
        // doubled or recomputed.
        EXPECT_EQ(shuffled, seven);
    }
    // A single letter has nowhere else to go, so the call must return and leave it in place.
    std::vector<Vec2> one{{0, 50}};
    LetterWheelMath::ShufflePositions(one, {0, 50});
    EXPECT_EQ(one[0], Vec2(0, 50));
}
