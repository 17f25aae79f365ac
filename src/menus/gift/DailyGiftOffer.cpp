/*
 * Keeps one delayed call named "Offer" going, which tries to open the gift popup and then books
 * the next try. While the player is active the tries follow checkInterval; otherwise the next one
 * waits for UTC midnight, and OnUpdate brings back the short interval on the player's return.
 */
#include "menus/gift/DailyGiftOffer.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Attention.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ScreenManager.h"
#include "menus/UIController.h"
#include "menus/gift/DailyGiftManager.h"

namespace Tallowcraft {

void DailyGiftOffer::OnStart() { ScheduleCheck(firstDelay, false); }

// Acts only during a rest: ScheduleCheck clears resting_, so later frames do not keep pushing the
// call back.
void DailyGiftOffer::OnUpdate() {
    // The player is back: what they do may bring the home screen up again.
    if (resting_ && engine::Attention::Decorating()) ScheduleCheck(checkInterval, false);
}

void DailyGiftOffer::ScheduleCheck(float delay, bool resting) {
    resting_ = resting;
    // Dropping the pending call first leaves at most one look booked, whoever asks for it.
    CancelScheduled("Offer");
    ScheduleCall(
        "Offer",
        [this] {
            Offer();
            if (stopped_) return;
            if (engine::Attention::Decorating()) {
                ScheduleCheck(checkInterval, false);
                return;
            }
            // At 23:00 UTC this is 82,800,000 ms, leaving 3600 seconds to the next day.
            const std::int64_t intoDay = engine::Time::WallClockMs() % DailyGiftManager::kDayMs;
            const float untilNextDay = static_cast<float>(DailyGiftManager::kDayMs - intoDay) / 1000.0f;
            // Just before midnight the remainder could be 0.1 s; checkInterval is the least wait.
            ScheduleCheck(std::max(checkInterval, untilNextDay), true);
        },
        delay);
}

bool DailyGiftOffer::Offer() {
    if (!DailyGiftManager::Exists() || !PopupManager::Exists() || !ScreenManager::Exists()) return false;
    const std::string today = DailyGiftManager::FormatDate(engine::Time::WallClockMs());
    if (today == offeredOn) return false;
    ScreenManager& screens = *ScreenManager::Instance();
    PopupManager& popups = *PopupManager::Instance();
    if (screens.CurrentScreenId() != screens.HomeScreenId() || !popups.ActivePopups().empty()) return false;
    if (Lexiweave::UIController* menus = Lexiweave::UIController::Instance()) {
        if (engine::SceneObject* claw = menus->ClawMachine.Get(); claw && claw->ActiveInHierarchy()) return false;
    }

    DailyGiftManager& manager = *DailyGiftManager::Instance();
    bool due = false;
    try {
        // CheckTimestamp comes first, so its correction of a far-ahead date happens even when the
        // debug flag forces the popup.
        due = manager.CheckTimestamp() || manager.Debug_ShowPopup();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[DailyGiftOffer] The daily gift cannot be offered: ") + e.what());
        stopped_ = true;
        return false;
    }
    if (!due) return false;
    // Marked only once the popup is about to show, so a look turned away by another screen or
    // popup does not use up the day.
    offeredOn = today;
    popups.Show(popupId);
    return true;
}

}  // namespace Tallowcraft
