#pragma once
// The hooks between Main_Grid's pieces that sit in different layers: the sound switches of the
// settings popup, music, fireworks sounds, the browser, the review prompt and the ad signals the
// screens listen to. Kept apart from the scene's layout so the layout reads as layout.

#include <string>

#include "engine/core/Forward.h"

namespace Tallowcraft {
class SettingsPopup;
}

namespace Lexiweave {

class LevelCompletePopup;

// The game's privacy policy, a page shipped with its content.
inline constexpr const char* kPrivacyPolicyPage = "privacy.html";
std::string PrivacyPolicyPath();

// Hands the settings popup, the level-complete popup and the screens what they call out to.
void WireMainGridHooks(Tallowcraft::SettingsPopup& settings, LevelCompletePopup& levelComplete);

// The music player and the fireworks' sounds, with the settings popup's switches driving both the
// framework's sound manager (its switches saved under "sound_manager"; made here if the scene has
// none) and the game's own players. Call after the game controller has started: a new game turns sound
// and music on in the preferences the players read.
void AddSound(engine::Scene& scene, engine::SceneObject* parent, Tallowcraft::SettingsPopup& settings,
              LevelCompletePopup& levelComplete);

}  // namespace Lexiweave
