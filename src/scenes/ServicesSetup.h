#pragma once
// The online services in a scene: the components that keep themselves across scene loads (the
// services start-up with the listeners of its ready signal, remote configuration, analytics,
// push messages, the game-services start and achievements) and the in-game popups for the game
// services' achievements and leaderboard screens.

#include "engine/core/Forward.h"

class AchievementsPopup;
class ServicesInit;

namespace Tallowcraft {
class PopupManager;
}

namespace Lexiweave {

// Creates the services components once per run and connects the ready signal's listeners; a
// later call (a scene built again) finds them and adds nothing. Returns the start-up component,
// whose signal takes further listeners.
ServicesInit& AddServices(engine::Scene& scene);

// Builds the "achievements" and "leaderboard" popups under `parent`, registers them with the
// popup manager and makes them the game-services client's achievements and leaderboard screens.
// Returns the achievements popup, whose progress the scene ties to the game.
AchievementsPopup* AddGameServicesPopups(engine::Scene& scene, engine::SceneObject* parent,
                                         Tallowcraft::PopupManager& popups);

}  // namespace Lexiweave
