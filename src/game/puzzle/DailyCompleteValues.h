#pragma once
// What the daily-complete popup is opened with, and what it answers. The popup manager carries a
// popup's input as loose values; a solved daily puzzle's values cross it packed in their fixed
// order, and both sides use Pack and Unpack here.

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/ui/Popup.h"
#include "framework/ui/PopupValueReader.h"
#include "game/content/ActiveLevel.h"
#include "game/content/CalendarDate.h"

namespace Lexiweave {

struct DailyCompleteValues {
    // The popup's two answers: the calendar, or back where the player came from.
    static constexpr const char* CalendarAction = "calendar";
    static constexpr const char* BackAction = "back";

    std::shared_ptr<ActiveLevel> level;
    CalendarDate date;
    // The day's title ("Tuesday in Kyoto").
    std::string title;
    // The day had been solved before: nothing was paid and the streak did not move.
    bool replay = false;
    // Solved on its own day: the day counted for the streak.
    bool onTheDay = false;
    int prize = 0;
    int coinsBeforePrize = 0;
    int coinsAfterPrize = 0;
    int extraCoins = 0;
    int coinsBeforeExtra = 0;
    int coinsAfterExtra = 0;
    int streak = 0;
    int bestStreak = 0;

    static constexpr std::size_t kCount = 13;

    Tallowcraft::PopupValues Pack() const {
        return Tallowcraft::PopupValues{std::any(level),
                                        std::any(date),
                                        std::any(title),
                                        std::any(replay),
                                        std::any(onTheDay),
                                        std::any(prize),
                                        std::any(coinsBeforePrize),
                                        std::any(coinsAfterPrize),
                                        std::any(extraCoins),
                                        std::any(coinsBeforeExtra),
                                        std::any(coinsAfterExtra),
                                        std::any(streak),
                                        std::any(bestStreak)};
    }

    // Throws std::invalid_argument, naming what is wrong, unless given the values of Pack with a
    // level.
    static DailyCompleteValues Unpack(const std::optional<Tallowcraft::PopupValues>& values) {
        Tallowcraft::PopupValueReader next(values, kCount, "DailyCompletePopup");
        DailyCompleteValues v;
        next(v.level);
        next(v.date);
        next(v.title);
        next(v.replay);
        next(v.onTheDay);
        next(v.prize);
        next(v.coinsBeforePrize);
        next(v.coinsAfterPrize);
        next(v.extraCoins);
        next(v.coinsBeforeExtra);
        next(v.coinsAfterExtra);
        next(v.streak);
        next(v.bestStreak);
        if (!v.level || !v.level->levelData || !v.level->packInfo || !v.level->categoryInfo) {
            throw std::invalid_argument("[DailyCompletePopup] Opened without the solved puzzle");
        }
        return v;
    }
};

}  // namespace Lexiweave
