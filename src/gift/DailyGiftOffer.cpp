/*
 * Checks on a repeating timer whether the daily gift popup can be shown, and shows it at most once
 * per date string. A check passes only on the home screen, with no popup open and the claw machine
 * inactive. The date is remembered only when the popup is requested, so a blocked check leaves the
 * offer open for a later tick.
 */
#include "gift/DailyGiftOffer.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/GameController.h"
#include "gift/DailyGiftManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace Tallowcraft {

void DailyGiftOffer::OnStart() {
    ScheduleRepeating("Offer", [this] { Offer(); }, firstDelay, checkInterval);
}

bool DailyGiftOffer::Offer() {
    if (!DailyGiftManager::Exists() || !PopupManager::Exists() || !ScreenManager::Exists()) return false;
    const std::string today = DailyGiftManager::FormatDate(engine::Time::WallClockMs());
    if (today == offeredOn) return false;
    ScreenManager& screens = *ScreenManager::Instance();
    PopupManager& popups = *PopupManager::Instance();
    if (screens.CurrentScreenId() != screens.HomeScreenId() || !popups.ActivePopups().empty()) return false;
    if (Lexiweave::GameController* game = Lexiweave::GameController::Instance()) {
        if (engine::SceneObject* claw = game->ClawMachine.Get(); claw && claw->ActiveInHierarchy()) return false;
    }

    DailyGiftManager& manager = *DailyGiftManager::Instance();
    bool due = false;
    try {
        due = manager.CheckTimestamp() || manager.Debug_ShowPopup();
    } catch (const std::exception& e) {
        // A failing check cancels the timer, so the same error is not logged again at every
        // interval.
        engine::Log::Error(std::string("[DailyGiftOffer] The daily gift cannot be offered: ") + e.what());
        CancelScheduled("Offer");
        return false;
    }
    if (!due) return false;
    offeredOn = today;
    popups.Show(popupId);
    return true;
}

}  // namespace Tallowcraft
