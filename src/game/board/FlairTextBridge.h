#pragma once
// Drives the praise text. The game controller asks the flair's state player for "Flair-Idle"
// when a word is found while the praise rests in "FlairText"; this passes every such change on
// to the animator that plays the praise, and reports the animator's state back.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Lexiweave {

class StateAnimator;

class FlairTextBridge : public engine::Component {
public:
    engine::Ref<StateAnimator> stateAnimator;
    engine::Ref<engine::Animator> animator;

    void OnStart() override;
    void OnLateUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override { v(stateAnimator)(animator); }

private:
    std::string mirrored;
};

}  // namespace Lexiweave
