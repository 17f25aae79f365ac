#pragma once
// What the level-complete popup is opened with, and what it answers. The popup manager carries a
// popup's input as loose values, so the completion's values cross it packed in their fixed order:
// [0] std::shared_ptr<ActiveLevel> the completed level, [1] bool replay, [2] int points before,
// [3] int points awarded, [4] int category prize, [5]/[6] int coins before/after the prize,
// [7] int extra-word coins, [8]/[9] int coins before/after them, [10] bool last level of the game.
// Both sides use Pack and Unpack here; nobody reads the values by position.

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/ui/Popup.h"
#include "framework/ui/PopupValueReader.h"
#include "game/content/ActiveLevel.h"

namespace Lexiweave {

struct LevelCompleteValues {
    // The popup's two answers.
    static constexpr const char* PlayNextAction = "play_next";
    static constexpr const char* BackAction = "back";

    std::shared_ptr<ActiveLevel> level;
    // The level had been completed before: nothing was paid.
    bool replay = false;
    int pointsBefore = 0;
    int pointsAwarded = 0;
    int categoryCoins = 0;
    int coinsBeforeCategory = 0;
    int coinsAfterCategory = 0;
    int extraCoins = 0;
    int coinsBeforeExtra = 0;
    int coinsAfterExtra = 0;
    bool lastLevel = false;

    static constexpr std::size_t kCount = 11;

    Tallowcraft::PopupValues Pack() const {
        return Tallowcraft::PopupValues{std::any(level),
                                        std::any(replay),
                                        std::any(pointsBefore),
                                        std::any(pointsAwarded),
                                        std::any(categoryCoins),
                                        std::any(coinsBeforeCategory),
                                        std::any(coinsAfterCategory),
                                        std::any(extraCoins),
                                        std::any(coinsBeforeExtra),
                                        std::any(coinsAfterExtra),
                                        std::any(lastLevel)};
    }

    // Throws std::invalid_argument, naming what is wrong, unless given the eleven values of the
    // order above with a level: the popup is never opened any other way.
    static LevelCompleteValues Unpack(const std::optional<Tallowcraft::PopupValues>& values) {
        Tallowcraft::PopupValueReader next(values, kCount, "LevelCompletePopup");
        LevelCompleteValues v;
        next(v.level);
        next(v.replay);
        next(v.pointsBefore);
        next(v.pointsAwarded);
        next(v.categoryCoins);
        next(v.coinsBeforeCategory);
        next(v.coinsAfterCategory);
        next(v.extraCoins);
        next(v.coinsBeforeExtra);
        next(v.coinsAfterExtra);
        next(v.lastLevel);
        if (!v.level || !v.level->levelData || !v.level->packInfo || !v.level->categoryInfo) {
            throw std::invalid_argument("[LevelCompletePopup] Opened without the completed level");
        }
        return v;
    }
};

}  // namespace Lexiweave
