#pragma once
// The widget that counts the extra words found in the level: it pulses when the count changes
// and shakes when the player spells an extra word a second time.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Forward.h"
#include "framework/ui/UIComponentBase.h"

namespace Lexiweave {

class ExtraWords : public UIComponentBase {
public:
    engine::Ref<engine::TextLabel> extraWordsText;
    // Carries an animator with the state "AlreadyFoundAnim".
    engine::Ref<engine::SceneObject> alreadyFound;
    // Carries an animator with the state "ExtraWordsAnim".
    engine::Ref<engine::SceneObject> extraWordsContainer;
    // Carries a particle effect.
    engine::Ref<engine::SceneObject> extraWordsParticles;

    void SetNumExtraWordsFound(int value);
    void Shake();
    // Called by the widget's own animation.
    void PlayExtraWordParticles();

    void VisitRefs(engine::RefVisitor& v) override {
        v(extraWordsText)(alreadyFound)(extraWordsContainer)(extraWordsParticles);
    }

private:
    engine::Routine ShakeContainer();
};

}  // namespace Lexiweave
