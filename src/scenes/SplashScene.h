#pragma once
// The splash scene, the game's first: the title, a letter wheel emblem and the progress bar
// that fills while the ad controller comes up. It also makes the components that serve both
// scenes and keep themselves across scene loads (the ad controller, analytics, the house ads).
// Its way on to "Main_Grid" is the ad controller's or the bar's (see SplashProgress).

#include "engine/core/Forward.h"

class AdControllerMax;

namespace Lexiweave {

inline constexpr const char* kSplashSceneName = "Splash";
// The scene the house ad loads when it is closed before play; it is the main scene.
inline constexpr const char* kMainSceneAlias = "Main";

// Seconds the splash waits for the first app-open ad before it moves on by itself.
inline constexpr float kSplashWaitSeconds = 10.0f;

void BuildSplashScene(engine::Scene& scene);

// The ad controller with its designer values, on a root object of its own. A scene that is
// not the splash (a run that starts on "Main_Grid") has no splash to leave, so its controller
// never shows the first app-open ad by itself.
AdControllerMax* AddAdController(engine::Scene& scene, bool onSplash);

}  // namespace Lexiweave
