#pragma once
// Holds the particle effect laid over the game screen for the category being played (snow,
// bubbles, ...): a copy of the category's effect template, made when a level starts and
// destroyed when the player leaves the game screen.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Lexiweave {

class ParticleCategoryOverlay : public engine::Component {
public:
    // Seconds the new effect runs at once, so it starts full instead of trickling in.
    float prewarmSeconds = 6.0f;

    // Copies the template under this object; the effect of an earlier level goes first, so
    // the next level never shows two.
    engine::SceneObject* CreateLevelParticle(const engine::SceneObject& effectTemplate);
    void DestroyLevelParticle();
    engine::SceneObject* LevelParticle() const { return levelParticle.Get(); }

    void VisitRefs(engine::RefVisitor& v) override { v(levelParticle); }

private:
    engine::Ref<engine::SceneObject> levelParticle;
};

}  // namespace Lexiweave
