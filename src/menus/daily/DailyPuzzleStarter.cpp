/*
 * Runs one routine at start that waits until a screen is current, then opens the requested day's
 * card, starts its puzzle and shows the game screen. Each step depends on the one before, and the
 * routine ends early when the date cannot be read or the puzzle does not start.
 */
#include "menus/daily/DailyPuzzleStarter.h"

#include "engine/core/Log.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/ui/ScreenManager.h"
#include "game/puzzle/DailyPuzzles.h"
#include "menus/daily/DailyScreen.h"

namespace Lexiweave {

void DailyPuzzleStarter::OnStart() { StartRoutine(OpenRequestedDay()); }

engine::Routine DailyPuzzleStarter::OpenRequestedDay() {
    auto homeShown = [] {
        const ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
        return screens && screens->CurrentScreen() != nullptr;
    };
    co_await engine::WaitUntil(homeShown);
    DailyPuzzles* daily = DailyPuzzles::Instance();
    if (!daily) co_return;
    const std::optional<CalendarDate> parsed = requestedDay.empty() ? std::optional<CalendarDate>(DailyPuzzles::Today())
                                                                    : CalendarDate::ParseIso(requestedDay);
    if (!parsed) {
        engine::Log::Warning("[DailyPuzzles] \"" + requestedDay + "\" is not a day like 2024-03-15");
        co_return;
    }
    // Opened before Play is tried, so a day that cannot be played still leaves its card on view
    // with the status line.
    if (DailyScreen* card = dailyScreen.Get()) card->Open(*parsed);
    if (!daily->Play(*parsed)) co_return;
    // The game screen opens on a puzzle, which is the player's start of play for the ads.
    if (AdControllerMax* ads = AdControllerMax::Instance()) ads->_GameStart();
    ScreenManager::Instance()->Show("game");
}

}  // namespace Lexiweave
