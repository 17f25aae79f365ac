#pragma once
// The settings popup's rows for the player's comfort settings: swipe-back, text size (a smaller
// and a larger button around the size in percent), high contrast, the colour-blind-safe palette
// and reduced motion. The switches start where the stored settings are and write them back.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/ToggleSlider.h"

namespace Tallowcraft {

class ComfortSettingsPanel : public engine::Component {
public:
    engine::Ref<ToggleSlider> swipeBackToggle;
    engine::Ref<ToggleSlider> highContrastToggle;
    engine::Ref<ToggleSlider> colorBlindToggle;
    engine::Ref<ToggleSlider> reducedMotionToggle;
    engine::Ref<engine::TextLabel> textSizeText;
    engine::Ref<engine::Button> textSmallerButton;
    engine::Ref<engine::Button> textLargerButton;

    // One step of text size up (+1) or down (-1).
    void StepTextSize(int steps);
    // Shows the stored values (the popup may open after a change made elsewhere).
    void Refresh();

    void OnStart() override;
    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    void ShowTextSize();
    bool subscribed = false;
};

}  // namespace Tallowcraft
