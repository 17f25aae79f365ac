#pragma once
// The praise text shown for found words.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Lexiweave {

// A hook on the praise-text animation: the animation calls it to play its sound.
class FlairTextContainer : public engine::Component {
public:
    engine::Ref<engine::SceneObject> flairTextContainer;

    void PlaySFX();
    void PlayFlairParticles() {}

    void VisitRefs(engine::RefVisitor& v) override { v(flairTextContainer); }
};

}  // namespace Lexiweave
