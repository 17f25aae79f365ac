#pragma once
// The more-apps popup ("more_apps"): the maker's other games, one row each with its install
// button, opened from the home screen's "More Games" button. The list is the FreeGamesButton on
// the popup's object; an install button closes the popup and opens that game's store page.

#include "engine/core/Forward.h"

namespace Tallowcraft {
class Popup;
}

namespace Lexiweave {

inline constexpr const char* kMoreAppsPopupId = "more_apps";

Tallowcraft::Popup* BuildMoreAppsPopup(engine::Scene& scene, engine::SceneObject* parent);

}  // namespace Lexiweave
