#pragma once
// What the app asks of the scenes: every scene it can load, registered by name with the engine's
// scene loader, and whether anything on screen is moving.

#include <string>

#include "engine/core/Forward.h"

namespace Lexiweave {

// Registers every scene builder of the game.
void RegisterScenes(engine::SceneLoader& loader);
// The scene the app loads first.
std::string StartSceneName();
// True while an animation, a particle effect or a property animation of the game is playing, so
// the app's idle loop keeps stepping frames; endless decorations resting while the player is
// away do not count.
bool Animating(engine::Engine& engine);

}  // namespace Lexiweave
