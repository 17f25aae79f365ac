#pragma once
// The popups of "Main_Grid": the level-complete popup, the settings popup and the plain message
// popups ("not_enough_coins", "reward_fail"), each a dimmed screen with a card.

#include <string>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "ui/Popup.h"
#include "ui/SettingsPopup.h"
#include "ui/ToggleSlider.h"

namespace Lexiweave {

class LevelCompletePopup;

namespace MenuPopups {

LevelCompletePopup* BuildLevelComplete(engine::Scene& scene, engine::SceneObject* parent);
Tallowcraft::SettingsPopup* BuildSettings(engine::Scene& scene, engine::SceneObject* parent);
// The settings popup's parts: an on/off switch at pos in its parent, and a row (an icon and a
// caption, named text + "Row") at y from the card's top.
Tallowcraft::ToggleSlider* MakeSwitch(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                                      engine::Vec2 pos);
void SettingRow(engine::Scene& scene, engine::SceneObject* card, const std::string& glyph, const std::string& text,
                float y);
// A title, a line of text and an OK button that closes it.
Tallowcraft::Popup* BuildMessage(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                                 const std::string& title, const std::string& message);

}  // namespace MenuPopups
}  // namespace Lexiweave
