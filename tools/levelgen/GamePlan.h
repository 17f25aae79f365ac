#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ContentTools {

struct CategoryPlan {
    std::string displayName;
    std::string particleEffect;  // a particle template name, "" for none
    bool darkTiles = false;
    int coinsAwarded = 0;
    int levelCount = 0;
};

struct PackPlan {
    std::string packName;
    std::string color;  // "#RRGGBB"
    std::vector<CategoryPlan> categories;

    int LevelCount() const;
};

// The game's twelve packs in play order. Their sizes put each pack's last level on the level
// number of its achievement.
const std::vector<PackPlan>& GamePacks();

// What one level should look like at a point of the game: the difficulty curve.
struct LevelShape {
    int letterCount = 3;    // wheel letters, also the length of the longest word
    int minWords = 2;       // fewest target words that still make a good level
    int wantWords = 3;      // what the generator aims for
    bool list = false;      // a word-list level instead of a crossword
    int maxScowlSize = 20;  // how rare a target word may be (10 common ... 35 less common)
    int maxGridSide = 10;
};

class Rng;

// gameLevel is 1-based over the whole game, packLevel 1-based within the pack.
LevelShape ShapeFor(int packIndex, int packLevel, int packSize, int gameLevel, Rng& rng);

// "San Francisco" -> "san_francisco", "Fisherman's Wharf" -> "fishermans_wharf".
std::string Slug(std::string_view name);

}  // namespace ContentTools
