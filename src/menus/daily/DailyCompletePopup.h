#pragma once
// The popup after the last word of a day's puzzle: the day, the streak it keeps (with the best),
// and the day's prize and bonus-word coins flying into the counter the first time the day is
// solved. "Calendar" closes it with "calendar", "Done" with "back".
//
// It is opened with the solved day's values (DailyCompleteValues, packed by the daily puzzles).

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/Popup.h"
#include "game/puzzle/DailyCompleteValues.h"

namespace Lexiweave {

class DailyCompletePopup : public Tallowcraft::Popup {
public:
    engine::Ref<engine::TextLabel> headingText;
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> dateText;
    engine::Ref<engine::TextLabel> streakText;
    engine::Ref<engine::TextLabel> streakCaption;
    engine::Ref<engine::TextLabel> bestText;
    engine::Ref<engine::SceneObject> prizeObject;
    engine::Ref<engine::TextLabel> prizeText;
    engine::Ref<engine::LayoutRect> prizeCoinMarker;
    engine::Ref<engine::TextLabel> extraText;
    engine::Ref<engine::LayoutRect> extraCoinMarker;
    // Coins that fly from the prize into the counter; the bonus words fly one a word.
    int prizeCoinsToFly = 5;

    // Throws std::invalid_argument unless opened with a solved day's values.
    void OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) override;
    void OnCalendarClicked();
    void OnDoneClicked();

    void VisitRefs(engine::RefVisitor& v) override;

private:
    engine::Routine FlyCoins(DailyCompleteValues values);
    void Close(const char* action);

    engine::RoutineHandle flight;
};

}  // namespace Lexiweave
