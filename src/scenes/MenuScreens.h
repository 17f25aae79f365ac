#pragma once
// The menu side of "Main_Grid": the home screen, the pack list, the level list and the top bar
// over all screens, with the row templates the menu controller copies. Each builder returns what
// the scene wires into the controllers.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/ui/Button.h"
#include "engine/ui/Forward.h"
#include "framework/ui/Screen.h"

namespace Lexiweave {

class CategoryItemUI;
class CoinController;
class LevelItemUI;
class PackItemUI;

namespace MenuScreens {

// Layout units at the top of every screen that the top bar covers.
inline constexpr float kTopBarHeight = 200.0f;

struct Home {
    Tallowcraft::Screen* screen = nullptr;
    engine::SceneObject* playButton = nullptr;
    engine::Button* play = nullptr;
    engine::TextLabel* playCaption = nullptr;
    engine::TextLabel* gamePoints = nullptr;
    engine::Button* levels = nullptr;
    engine::Button* settings = nullptr;
    engine::Button* gift = nullptr;
    // Beside the points: the achievements and the leaderboard of the game services.
    engine::Button* achievements = nullptr;
    engine::Button* leaderboard = nullptr;
    // Opens the more-apps popup.
    engine::Button* moreGames = nullptr;
    engine::SceneObject* radials = nullptr;
    engine::SceneObject* particles = nullptr;
};
Home BuildHome(engine::Scene& scene, engine::SceneObject* screens);

struct PackList {
    Tallowcraft::Screen* screen = nullptr;
    engine::SceneObject* container = nullptr;
    PackItemUI* packTemplate = nullptr;
    CategoryItemUI* categoryTemplate = nullptr;
};
PackList BuildPackList(engine::Scene& scene, engine::SceneObject* screens, engine::SceneObject* templates);

struct LevelList {
    Tallowcraft::Screen* screen = nullptr;
    engine::SceneObject* container = nullptr;
    LevelItemUI* levelTemplate = nullptr;
};
LevelList BuildLevelList(engine::Scene& scene, engine::SceneObject* screens, engine::SceneObject* templates);

struct TopBar {
    engine::SceneObject* backButton = nullptr;
    engine::TextLabel* pack = nullptr;
    engine::TextLabel* category = nullptr;
    engine::TextLabel* level = nullptr;
    engine::TextLabel* coins = nullptr;
    engine::SceneObject* coinIcon = nullptr;
};
// The bar inside its own safe-area rect; the coin counter's flights are wired to `counter`.
TopBar BuildTopBar(engine::Scene& scene, engine::SceneObject* root, CoinController& counter);

// A screen filling its parent (inside the safe area), with a sideways swipe both ways, or a
// fade for the home screen.
Tallowcraft::Screen* MakeScreen(engine::Scene& scene, engine::SceneObject* screens, const std::string& name,
                                const std::string& id, bool swipe);

}  // namespace MenuScreens
}  // namespace Lexiweave
