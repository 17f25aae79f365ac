/*
 * Keeps the daily button's day number, streak and unsolved dot up to date. Refresh redraws them
 * when the puzzles change, when the home screen is being shown, and just after midnight through a
 * timer that sets itself again each time, so the badge turns over even if the player stays on one
 * screen.
 */
#include "menus/daily/DailyStreakBadge.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "framework/ui/ScreenManager.h"
#include "game/puzzle/DailyPuzzles.h"

namespace Lexiweave {

void DailyStreakBadge::OnStart() {
    engine::Ref<DailyStreakBadge> self(this);
    if (DailyPuzzles* daily = DailyPuzzles::Instance()) {
        daily->OnChanged.Add([self] {
            if (self) self->Refresh();
        });
    }
    if (ScreenManager* screens = ScreenManager::Instance()) {
        showingListener = screens->OnShowingScreen.AddListener([self](std::string id) {
            const ScreenManager* manager = ScreenManager::Instance();
            if (self && manager && id == manager->HomeScreenId()) self->Refresh();
        });
    }
    Refresh();
    ScheduleNextDay();
}

void DailyStreakBadge::OnDestroy() {
    ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
    if (screens && showingListener) screens->OnShowingScreen.RemoveListener(showingListener);
}

void DailyStreakBadge::ScheduleNextDay() {
    constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
    const std::int64_t now = engine::Time::WallClockMs();
    // The day number plus one, times the length of a day, is the next midnight. At 23:59:30 that
    // is 30 seconds off, and the second added below makes the delay 31, so the call does not land
    // just before the date changes.
    const std::int64_t next = (CalendarDate::OfWallMs(now).Days() + 1) * kDayMs;
    engine::Ref<DailyStreakBadge> self(this);
    ScheduleCall(
        "NextDay",
        [self] {
            if (!self) return;
            self->Refresh();
            // Each call covers one midnight, so the next is scheduled from here.
            self->ScheduleNextDay();
        },
        static_cast<float>(next - now) / 1000.0f + 1.0f);
}

void DailyStreakBadge::Refresh() {
    DailyPuzzles* daily = DailyPuzzles::Instance();
    const bool available = daily && daily->Available();
    if (button) button->SetActive(available);
    // The hidden button's texts are left as they were.
    if (!available) return;
    shownDay = DailyPuzzles::Today();
    if (dayText) dayText->SetText(std::to_string(shownDay.Day()));
    if (streakText) streakText->SetText(std::to_string(daily->CurrentStreak()));
    // The dot marks a puzzle still to be solved today.
    if (todayDot) todayDot->SetActive(!daily->IsSolved(shownDay));
}

}  // namespace Lexiweave
