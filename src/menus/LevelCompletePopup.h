#pragma once
// The popup after the last word of a level: the level's name, the game points counting up, the
// category's progress bar filling by one level and the category prize and extra-word coins
// flying into the coin counter. "Play Level N" (or "Main Menu" after the last level) closes it
// with "play_next" once its fade-out ends; the back button closes it with "back".
//
// It is opened with the completion's values (LevelCompleteValues, packed by the game controller).

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/Popup.h"
#include "game/puzzle/LevelCompleteValues.h"

namespace Lexiweave {

class LevelCompletePopup : public Tallowcraft::Popup {
public:
    static constexpr const char* PlayNextAction = LevelCompleteValues::PlayNextAction;
    static constexpr const char* BackAction = LevelCompleteValues::BackAction;

    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::TextLabel> packNameText;
    engine::Ref<engine::TextLabel> levelText;
    engine::Ref<engine::TextLabel> categoryText;
    engine::Ref<engine::TextLabel> meterText;
    engine::Ref<engine::TextLabel> extraWordsText;
    engine::Ref<engine::SceneObject> extraWordsObject;
    engine::Ref<engine::LayoutRect> extraWordsCoinMarker;
    engine::Ref<engine::TextLabel> nextLevelButtonText;
    engine::Ref<engine::TextLabel> gamePointsText;
    engine::Ref<engine::Slider> categoryProgressSlider;
    engine::Ref<engine::Image> categoryProgressBar;
    engine::Ref<engine::LayoutRect> categoryCoinPrizeIcon;
    engine::Ref<engine::SceneObject> categoryCoinPrizeIconAnim;
    engine::Ref<engine::Image> passportColorOverlay;
    engine::Ref<engine::Image> passportGlobe;
    engine::Ref<engine::SceneObject> passportHolder;
    engine::Ref<engine::SceneObject> fireworks;
    // The state of the popup's animator played as it opens (its way in); none for no state.
    std::string showState;
    // Asks the store for a review; the scene wires the review prompt.
    std::function<void()> requestReview;

    // Throws std::invalid_argument unless opened with the completion's values.
    void OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) override;
    void OnPlayNextClicked();
    // Called by the end of the "LevelCompleteFade" state.
    void AfterPlayNextClicked();
    void OnBackClicked();

    // The bar's value after c of the category's d levels: 0.095 (an empty bar still shows a
    // sliver) up to 1.
    static float BarValue(int c, int d);
    // The points shown t of the way (0..1) through the count-up.
    static int CountUpValue(int pointsBefore, int pointsAwarded, float t);
    bool IsCounting() const { return counting; }

    void VisitRefs(engine::RefVisitor& v) override;

private:
    // What the count-up shows: the completion's values and where the category's bar moves.
    struct Award : LevelCompleteValues {
        explicit Award(const LevelCompleteValues& values) : LevelCompleteValues(values) {}
        float barFrom = 0.0f;
        float barTo = 0.0f;
    };
    engine::Routine CountUp(Award award);
    void StopCountUp();

    engine::RoutineHandle animationEnumerator;
    bool counting = false;
};

}  // namespace Lexiweave
