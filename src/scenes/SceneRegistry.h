#pragma once
// Every scene the app can load, registered by name with the engine's scene loader.

#include <string>

namespace engine {
class SceneLoader;
}

namespace Lexiweave {

// Registers every scene builder of the game.
void RegisterScenes(engine::SceneLoader& loader);
// The scene the app loads first.
std::string StartSceneName();

}  // namespace Lexiweave
