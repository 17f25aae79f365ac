#pragma once
// The house ad's popup and the components behind it: on a canvas of its own above the game's
// (and below the ad network's cards), kept across scene loads with the house ads themselves.

#include "engine/core/Forward.h"

class CustomAd;

namespace Lexiweave {

// Draws above every canvas of the game, below the ad network's cards.
inline constexpr int kHouseAdSortingOrder = 20000;

// The "HouseAds" root: the promoted apps' data, the house ad and its popup (hidden).
CustomAd* BuildHouseAds(engine::Scene& scene);

}  // namespace Lexiweave
