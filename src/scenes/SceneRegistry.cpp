#include "scenes/SceneRegistry.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "scenes/MainGridScene.h"
#include "scenes/ScriptCommands.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/SpellCommand.h"
#include "ui/UIAnimation.h"

namespace Lexiweave {

void RegisterScenes(engine::SceneLoader& loader) {
    loader.Register(kShowcaseSceneName, BuildShowcaseScene);
    loader.Register(kMainGridSceneName, [](engine::Scene& scene) { BuildMainGridScene(scene); });
}

// The game opens on "Main_Grid", at its home screen.
std::string StartSceneName() { return kMainGridSceneName; }

void RegisterScriptCommands() { RegisterSpellCommand(ScriptCommands::Instance()); }

bool Animating(engine::Engine& engine) {
    for (auto* p : engine.FindAll<engine::ParticleEffect>(false)) {
        if (p->IsActiveAndEnabled() && p->IsPlaying()) return true;
    }
    for (auto* a : engine.FindAll<engine::Animator>(false)) {
        if (a->IsActiveAndEnabled() && a->IsPlaying()) return true;
    }
    // Property animations run in their own updates, also while a start delay keeps them still.
    for (auto* a : engine.FindAll<Tallowcraft::UIAnimation>(false)) {
        if (a->IsActiveAndEnabled() && a->IsPlaying()) return true;
    }
    return false;
}

}  // namespace Lexiweave
