#pragma once
// The bonus-word meter beside the wheel: the bonus words found toward the next chest of coins
// ("7 / 10") over a bar that fills with them, and the chest that opens with its coins when the
// bar is full. The game controller says what it holds; the view only shows it.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Forward.h"
#include "framework/ui/UIComponentBase.h"

namespace Lexiweave {

class BonusMeterView : public UIComponentBase {
public:
    // "7 / 10".
    engine::Ref<engine::TextLabel> countText;
    // The bar's filled part: anchored at the left of its track, its right anchor is the part full.
    engine::Ref<engine::LayoutRect> fill;
    // "+25", shown while the chest opens.
    engine::Ref<engine::TextLabel> prizeText;
    // Carries an animator with the state "ChestOpen".
    engine::Ref<engine::SceneObject> chest;
    // Seconds the bar takes to fill to a new count; how long a full bar stays before it empties.
    float fillSeconds = 0.3f;
    float fullSeconds = 0.9f;

    // Shows `words` of `needed`, the bar sliding there or set at once.
    void SetProgress(int words, int needed, bool animate);
    // The bar fills, the chest opens with its coins, and the bar then shows `wordsAfter`.
    void PlayChest(int coins, int wordsAfter, int needed);

    // The part of the bar shown full (0 to 1), and the one it is on its way to.
    float ShownFraction() const;
    float TargetFraction() const { return target; }

    void VisitRefs(engine::RefVisitor& v) override { v(countText)(fill)(prizeText)(chest); }

private:
    void SetText(int words, int needed);
    void SetFraction(float f);
    engine::Routine SlideTo(float to, float seconds);
    engine::Routine Chest(int wordsAfter, int needed);

    engine::RoutineHandle slide;
    engine::RoutineHandle chestRoutine;
    float target = 0.0f;
};

}  // namespace Lexiweave
