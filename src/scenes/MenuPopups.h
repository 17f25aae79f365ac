#pragma once
// The popups of "Main_Grid": the level-complete popup, the settings popup and the plain message
// popups ("not_enough_coins", "reward_fail"), each a dimmed screen with a card.

#include <string>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "framework/ui/Popup.h"
#include "framework/ui/SettingsPopup.h"
#include "framework/ui/ToggleSlider.h"

namespace Lexiweave {

class LevelCompletePopup;

namespace MenuPopups {

LevelCompletePopup* BuildLevelComplete(engine::Scene& scene, engine::SceneObject* parent);
Tallowcraft::SettingsPopup* BuildSettings(engine::Scene& scene, engine::SceneObject* parent);
// The parts every popup card is made of: the dimmed screen that takes every press under the card
// (on the popup's own object, which it returns), the card with its rim, and a coloured band
// across the card's top with a title.
engine::SceneObject* Backdrop(engine::Scene& scene, engine::SceneObject* popup);
engine::SceneObject* Card(engine::Scene& scene, engine::SceneObject* popup, engine::Vec2 size, float y);
void TitleBand(engine::Scene& scene, engine::SceneObject* card, float width, const std::string& title);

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
