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

// "San Francisco" -> "san_francisco", "Fisherman's Wharf" -> "fishermans_wharf".
std::string Slug(std::string_view name);

}  // namespace ContentTools
