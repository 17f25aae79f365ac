#include "scenes/SceneRegistry.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "framework/ui/UIAnimation.h"
#include "scenes/MainGridScene.h"
#include "scenes/ServicesSetup.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/SplashScene.h"

namespace Lexiweave {

void RegisterScenes(engine::SceneLoader& loader) {
    loader.Register(kShowcaseSceneName, BuildShowcaseScene);
    loader.Register(kMainGridSceneName, [](engine::Scene& scene) { BuildMainGridScene(scene); });
    loader.Register(kMainSceneAlias, [](engine::Scene& scene) { BuildMainGridScene(scene); });
    loader.Register(kSplashSceneName, BuildSplashScene);
}

// The splash comes first; it moves on to "Main_Grid" by itself.
std::string StartSceneName() { return kSplashSceneName; }

// Decorations that loop for ever count while they move, not while they rest (the player is away).
bool Animating(engine::Engine& engine) {
    for (auto* p : engine.FindAll<engine::ParticleEffect>(false)) {
        if (p->IsActiveAndEnabled() && p->IsPlaying() && !p->Resting()) return true;
    }
    for (auto* a : engine.FindAll<engine::Animator>(false)) {
        if (a->IsActiveAndEnabled() && a->IsPlaying() && !a->Resting()) return true;
    }
    // Property animations run in their own updates, also while a start delay keeps them still.
    for (auto* a : engine.FindAll<Tallowcraft::UIAnimation>(false)) {
        if (a->IsActiveAndEnabled() && a->IsPlaying() && !a->Resting()) return true;
    }
    return false;
}

}  // namespace Lexiweave
