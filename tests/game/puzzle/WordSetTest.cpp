// The dictionary's compact set agrees with a plain set of strings through growth, repeats,
// lookalikes and words of any length or bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>

#include "game/puzzle/WordSet.h"

using Lexiweave::WordSet;

TEST(WordSet, AgreesWithASetOfStringsThroughGrowthAndRepeats) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> length(0, 12), letter('a', 'e');
    WordSet set;
    std::unordered_set<std::string> reference;
    // Short words over five letters: many repeats and many near misses.
    for (int i = 0; i < 20000; ++i) {
        std::string w;
        for (int n = length(rng); n > 0; --n) w.push_back(static_cast<char>(letter(rng)));
        EXPECT_EQ(set.insert(w), reference.insert(w).second) << w;
    }
    // Lengths around the one-byte length header, and bytes a C string would stop at.
    for (std::size_t n : {254u, 255u, 256u, 70000u}) {
        EXPECT_TRUE(set.insert(std::string(n, 'q')));
        reference.insert(std::string(n, 'q'));
    }
    const std::string withNul("xy\0z", 4);
    EXPECT_TRUE(set.insert(withNul));
    reference.insert(withNul);
    EXPECT_EQ(set.count("xy"), 0u) << "the whole word counts, past a zero byte";

    ASSERT_EQ(set.size(), reference.size());
    for (const std::string& w : reference) EXPECT_EQ(set.count(w), 1u) << w;
    std::size_t visited = 0;
    set.ForEach([&](std::string_view w) {
        ++visited;
        EXPECT_EQ(reference.count(std::string(w)), 1u);
    });
    EXPECT_EQ(visited, reference.size());
    for (const char* missing : {"f", "abcdef", "aaaaaaaaaaaaa", "qqq"}) EXPECT_EQ(set.count(missing), 0u) << missing;
}

TEST(WordSet, AnEmptySetFindsNothingAndReservingKeepsWhatIsThere) {
    WordSet set;
    EXPECT_EQ(set.count(""), 0u);
    EXPECT_EQ(set.count("geyser"), 0u);
    EXPECT_TRUE(set.insert("geyser"));
    set.reserve(100000);
    EXPECT_EQ(set.count("geyser"), 1u);
    EXPECT_FALSE(set.insert("geyser"));
    EXPECT_EQ(set.size(), 1u);
}
