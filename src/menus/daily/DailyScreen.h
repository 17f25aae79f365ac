#pragma once
// The "daily" screen: one day's puzzle as a card over the picture of the place it visits, with its
// title and date, how far the player has come in it, the streak, and the way into the puzzle
// ("Play", "Continue", or "Play Again" once solved) and to the calendar. The home screen's Daily
// button shows today; a day of the calendar shows that day.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/content/CalendarDate.h"

namespace Lexiweave {

class DailyScreen : public engine::Component {
public:
    static constexpr const char* kScreenId = "daily";

    engine::Ref<engine::TextLabel> titleText;
    // The place the day visits, framed on the card.
    engine::Ref<engine::Image> placePicture;
    engine::Ref<engine::TextLabel> dateText;
    engine::Ref<engine::TextLabel> statusText;
    // "Weekend challenge: seven letters", shown on Saturdays and Sundays.
    engine::Ref<engine::SceneObject> weekendBadge;
    engine::Ref<engine::TextLabel> streakText;
    engine::Ref<engine::TextLabel> bestText;
    engine::Ref<engine::TextLabel> playCaption;
    engine::Ref<engine::Button> playButton;
    // Tells the ad controller that a game starts; the scene wires it.
    std::function<void()> onGameStart;

    // Shows the day (refused days show why, with no way in) and opens the screen.
    void Open(CalendarDate day);
    // Today's card: the home screen's Daily button.
    void OpenToday() { Open(DailyPuzzleToday()); }
    CalendarDate ShownDay() const { return shown; }
    void Refresh();

    void OnPlayClicked();
    void OnCalendarClicked();

    // "In progress: 3 of 8 words", "Solved on the day", ... for the shown day.
    std::string StatusLine() const;

    void OnStart() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    static CalendarDate DailyPuzzleToday();
    void ShowBackground();

    CalendarDate shown;
    std::shared_ptr<const engine::Picture> placeShown;
    int showingListener = 0;
};

}  // namespace Lexiweave
