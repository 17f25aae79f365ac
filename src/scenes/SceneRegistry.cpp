#include "scenes/SceneRegistry.h"

#include "engine/core/Engine.h"
#include "scenes/ShowcaseScene.h"

namespace Lexiweave {

void RegisterScenes(engine::SceneLoader& loader) {
    loader.Register(kShowcaseSceneName, BuildShowcaseScene);
}

// Until the game's own screens exist, the app opens the engine showcase.
std::string StartSceneName() { return kShowcaseSceneName; }

}  // namespace Lexiweave
