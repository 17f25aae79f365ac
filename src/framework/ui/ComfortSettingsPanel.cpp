/*
 * Copies the stored player settings into the switches and the text size row, and writes changes
 * back through PlayerSettings. OnStart fills the controls, then attaches the handlers and sets
 * subscribed; from then on OnEnable fills them again, so values changed while the panel was off
 * show up. A control that is not set is skipped.
 */
#include "framework/ui/ComfortSettingsPanel.h"

#include <functional>

#include "framework/ui/PlayerSettings.h"

namespace Tallowcraft {

namespace {

// The switches' own first frame may come after this one, so their default says the same.
void Preset(ToggleSlider* toggle, bool on) {
    if (!toggle) return;
    toggle->defaultIsOn = on;
    toggle->SetToggle(on, false);
}

}  // namespace

void ComfortSettingsPanel::VisitRefs(engine::RefVisitor& v) {
    v(swipeBackToggle)(highContrastToggle)(
        colorBlindToggle)(reducedMotionToggle)(textSizeText)(textSmallerButton)(textLargerButton);
}

void ComfortSettingsPanel::Refresh() {
    // Set before anyone listens, or after: the handlers only store what is stored already.
    Preset(swipeBackToggle.Get(), PlayerSettings::SwipeBack());
    Preset(highContrastToggle.Get(), PlayerSettings::HighContrast());
    Preset(colorBlindToggle.Get(), PlayerSettings::ColorBlindPalette());
    Preset(reducedMotionToggle.Get(), PlayerSettings::ReducedMotion());
    ShowTextSize();
}

void ComfortSettingsPanel::OnEnable() {
    // Until OnStart has run there is nothing to do here, as OnStart refreshes by itself.
    if (subscribed) Refresh();
}

void ComfortSettingsPanel::OnStart() {
    Refresh();
    auto bind = [](ToggleSlider* toggle, void (*set)(bool)) {
        // Captures only the setter's pointer, not the panel, and replaces whatever handler the
        // switch had.
        if (toggle) toggle->OnValueChanged = [set](bool on) { set(on); };
    };
    bind(swipeBackToggle.Get(), &PlayerSettings::SetSwipeBack);
    bind(highContrastToggle.Get(), &PlayerSettings::SetHighContrast);
    bind(colorBlindToggle.Get(), &PlayerSettings::SetColorBlindPalette);
    bind(reducedMotionToggle.Get(), &PlayerSettings::SetReducedMotion);
    engine::Ref<ComfortSettingsPanel> self(this);
    if (engine::Button* b = textSmallerButton.Get()) {
        // Holds a Ref rather than this, and tests it, so a click does not call into a panel that
        // is gone.
        b->onClick.AddListener([self] {
            if (self) self->StepTextSize(-1);
        });
    }
    if (engine::Button* b = textLargerButton.Get()) {
        b->onClick.AddListener([self] {
            if (self) self->StepTextSize(1);
        });
    }
    subscribed = true;
}

void ComfortSettingsPanel::StepTextSize(int steps) {
    PlayerSettings::SetTextSizePercent(PlayerSettings::TextSizePercent() + steps * PlayerSettings::kTextSizeStep);
    // Reads the stored value back, so the label shows what the setter kept, not what was asked
    // for.
    ShowTextSize();
}

void ComfortSettingsPanel::ShowTextSize() {
    const int percent = PlayerSettings::TextSizePercent();
    if (textSizeText) textSizeText->SetText(std::to_string(percent) + " %");
    if (engine::Button* b = textSmallerButton.Get()) b->interactable = percent > PlayerSettings::kMinTextSize;
    if (engine::Button* b = textLargerButton.Get()) b->interactable = percent < PlayerSettings::kMaxTextSize;
}

}  // namespace Tallowcraft
