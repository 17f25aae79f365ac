/*
 * Carries the state of the sound switches both ways: at start the query functions set the two
 * toggles, and later the toggles' change callbacks call the setter functions. The privacy link and
 * the link button open their addresses through one shared function. The functions handed in may be
 * unset, so they are tested before they are called.
 */
#include "framework/ui/SettingsPopup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Tallowcraft {

void OpenAddress(const std::function<void(const std::string&)>& openUrl, const std::string& url) {
    if (openUrl) {
        openUrl(url);
    } else {
        engine::Log::Info("[OpenLink] Nothing opens addresses here; asked for " + url);
    }
}

void SettingsPopup::VisitRefs(engine::RefVisitor& v) {
    Popup::VisitRefs(v);
    v(musicToggle)(soundToggle);
}

void SettingsPopup::OnStart() {
    // The switches start where the sound manager is, set before anyone listens. Their own
    // first frame may come after this one, so their default says the same.
    auto preset = [](ToggleSlider* toggle, const std::function<bool()>& query) {
        if (!toggle || !query) return;
        const bool on = query();
        // ToggleSlider::OnStart applies this default through SetToggle, which reports it to the
        // setters if the callbacks are in place by then; a different default would overwrite the
        // player's setting.
        toggle->defaultIsOn = on;
        toggle->SetToggle(on, false);
    };
    preset(musicToggle.Get(), isMusicOn);
    preset(soundToggle.Get(), isSoundEffectsOn);
    // The callbacks test this reference before they use the popup, since a toggle may report a
    // change after the popup is gone.
    engine::Ref<SettingsPopup> self(this);
    if (ToggleSlider* toggle = musicToggle.Get()) {
        toggle->OnValueChanged = [self](bool on) {
            if (self) self->OnMusicValueChanged(on);
        };
    }
    if (ToggleSlider* toggle = soundToggle.Get()) {
        toggle->OnValueChanged = [self](bool on) {
            if (self) self->OnSoundEffectsValueChanged(on);
        };
    }
}

void SettingsPopup::OnMusicValueChanged(bool on) {
    if (setMusicOn) setMusicOn(on);
}

void SettingsPopup::OnSoundEffectsValueChanged(bool on) {
    if (setSoundEffectsOn) setSoundEffectsOn(on);
}

void SettingsPopup::OnPrivacyPolicyClicked() { OpenAddress(openUrl, privacyPolicyUrl); }

void OpenLinkButton::OnStart() {
    auto* button = Object().GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<OpenLinkButton> self(this);
    button->onClick.AddListener([self] {
        if (self) OpenAddress(self->openUrl, self->url);
    });
}

}  // namespace Tallowcraft
