/*
 * Swaps the overlay's effect: the earlier copy is destroyed before the new one is made and run
 * ahead, and the reference then holds the new copy.
 */
#include "menus/ParticleCategoryOverlay.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Scene.h"

namespace Lexiweave {

engine::SceneObject* ParticleCategoryOverlay::CreateLevelParticle(const engine::SceneObject& effectTemplate) {
    DestroyLevelParticle();
    engine::SceneObject* copy = GetScene().Copy(effectTemplate, &Object(), false);
    // Switched on explicitly, so the template itself can stay inactive.
    copy->SetActive(true);
    for (auto* fx : copy->GetComponentsInChildren<engine::ParticleEffect>()) fx->Prewarm(prewarmSeconds);
    levelParticle = copy;
    return copy;
}

void ParticleCategoryOverlay::DestroyLevelParticle() {
    if (engine::SceneObject* obj = levelParticle.Get()) GetScene().Destroy(obj);
    levelParticle = nullptr;
}

}  // namespace Lexiweave
