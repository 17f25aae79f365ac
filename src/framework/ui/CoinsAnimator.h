#pragma once
// The coin counter's bump: plays the counter's "CoinsAnimations" state, whose clip calls back
// for the sparkle of coin particles.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Lexiweave {

class CoinsAnimator : public engine::Component {
public:
    // Carries the particle effect of the bump.
    engine::Ref<engine::SceneObject> coinParticles;

    void CoinMeterAnimation();
    void CoinParticlesPlay();

    void VisitRefs(engine::RefVisitor& v) override { v(coinParticles); }
};

}  // namespace Lexiweave
