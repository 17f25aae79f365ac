#pragma once
// The "calendar" screen: a month of daily puzzles, the days solved on their own day (the streak's
// days) and those solved later marked apart, today ringed, and the streak and the best one over
// it. Any day up to today opens its card (the archive); the arrows walk the months back to the
// first daily and forward to this one. Each day's cell is named after its day ("Day14").

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/content/CalendarDate.h"

namespace Lexiweave {

class DailyScreen;

class CalendarScreen : public engine::Component {
public:
    static constexpr const char* kScreenId = "calendar";
    // Six weeks of seven days hold any month.
    static constexpr int kCells = 42;

    // One day of the month grid.
    struct DayCell {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::TextLabel> number;
        engine::Ref<engine::Image> face;
        // The ring around today.
        engine::Ref<engine::SceneObject> todayRing;
        // A small mark under the number: a dot for a puzzle in progress.
        engine::Ref<engine::SceneObject> startedMark;
    };

    engine::Ref<engine::TextLabel> monthText;
    engine::Ref<engine::TextLabel> streakText;
    engine::Ref<engine::TextLabel> bestText;
    engine::Ref<engine::TextLabel> solvedText;
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;
    std::vector<DayCell> cells;
    engine::Ref<DailyScreen> dailyScreen;

    // The faces and numbers of each kind of day.
    engine::Color openFace{1, 1, 1, 1};
    engine::Color openNumber{0.17f, 0.18f, 0.26f, 1};
    engine::Color solvedFace{0.25f, 0.71f, 0.42f, 1};
    engine::Color onTheDayFace{1.0f, 0.55f, 0.15f, 1};
    engine::Color solvedNumber{1, 1, 1, 1};
    engine::Color closedNumber{1, 1, 1, 0.35f};

    // Shows the month holding the day (held to the months there are puzzles for).
    void ShowMonth(CalendarDate day);
    CalendarDate ShownMonth() const { return month; }
    // The day in a cell of the shown month; none for the cells before and after it.
    bool DayAt(int cell, CalendarDate& day) const;
    void Refresh();

    void OnDayClicked(int cell);
    void OnPreviousClicked();
    void OnNextClicked();

    void OnStart() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    CalendarDate month;
    int showingListener = 0;
};

}  // namespace Lexiweave
