#pragma once
// The settings popup: a music switch, a sound-effects switch and a link to the privacy policy.
// The switches drive the sound manager's two switches, which the scene hands in as the four
// functions below; without them the switches simply keep their own state.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/ui/Popup.h"
#include "framework/ui/ToggleSlider.h"

namespace Tallowcraft {

class SettingsPopup : public Popup {
public:
    engine::Ref<ToggleSlider> musicToggle;
    engine::Ref<ToggleSlider> soundToggle;
    std::string privacyPolicyUrl;

    // The sound manager's IsMusicOn and IsSoundEffectsOn.
    std::function<bool()> isMusicOn;
    std::function<bool()> isSoundEffectsOn;
    // SetSoundTypeOnOff for music and for sound effects.
    std::function<void(bool)> setMusicOn;
    std::function<void(bool)> setSoundEffectsOn;
    // Opens an address in the browser; unset, the address is only logged.
    std::function<void(const std::string&)> openUrl;

    void OnMusicValueChanged(bool on);
    void OnSoundEffectsValueChanged(bool on);
    // Bound to the privacy-policy button.
    void OnPrivacyPolicyClicked();

    void OnStart() override;
    void VisitRefs(engine::RefVisitor& v) override;
};

// Opens its address when its object's button is clicked.
class OpenLinkButton : public engine::Component {
public:
    std::string url;
    std::function<void(const std::string&)> openUrl;

    void OnStart() override;
};

// The way both open an address: through openUrl when the scene gave one, else logged.
void OpenAddress(const std::function<void(const std::string&)>& openUrl, const std::string& url);

}  // namespace Tallowcraft
