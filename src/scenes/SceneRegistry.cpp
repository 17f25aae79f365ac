#include "scenes/SceneRegistry.h"

#include "engine/core/Engine.h"
#include "scenes/MainGridScene.h"
#include "scenes/ShowcaseScene.h"

namespace Lexiweave {

void RegisterScenes(engine::SceneLoader& loader) {
    loader.Register(kShowcaseSceneName, BuildShowcaseScene);
    loader.Register(kMainGridSceneName, [](engine::Scene& scene) { BuildMainGridScene(scene); });
}

// Until the menus exist, the app opens straight onto the game screen.
std::string StartSceneName() { return kMainGridSceneName; }

}  // namespace Lexiweave
