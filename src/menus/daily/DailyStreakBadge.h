#pragma once
// The home screen's Daily button: today's date on its calendar leaf, a dot while today's puzzle
// waits to be solved, and the current streak beside it. It keeps up with the solved days, with
// the home screen showing again (a clock may have been set meanwhile) and with the date turning
// while the game runs.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/content/CalendarDate.h"

namespace Lexiweave {

class DailyStreakBadge : public engine::Component {
public:
    engine::Ref<engine::TextLabel> dayText;
    engine::Ref<engine::TextLabel> streakText;
    // Shown while today's puzzle is not solved.
    engine::Ref<engine::SceneObject> todayDot;
    // The whole badge, hidden when the game cannot make daily puzzles.
    engine::Ref<engine::SceneObject> button;
    void Refresh();

    void OnStart() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override { v(dayText)(streakText)(todayDot)(button); }

private:
    // One look at the date at the next midnight UTC: nothing wakes an idle game before then.
    void ScheduleNextDay();

    CalendarDate shownDay;
    int showingListener = 0;
};

}  // namespace Lexiweave
