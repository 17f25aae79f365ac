/*
 * Starts the counter's animator state and, by a separate call, the particle effect; either call
 * does nothing when its object or component is absent.
 */
#include "framework/ui/CoinsAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"

namespace Lexiweave {

void CoinsAnimator::CoinMeterAnimation() {
    if (auto* animator = Object().GetComponent<engine::Animator>()) animator->Play("CoinsAnimations");
}

void CoinsAnimator::CoinParticlesPlay() {
    engine::SceneObject* obj = coinParticles.Get();
    if (!obj) return;
    if (auto* fx = obj->GetComponent<engine::ParticleEffect>()) fx->Play();
}

}  // namespace Lexiweave
