/*
 * Picks a random id and writes it to an animator parameter, run by wrapping a state's enter
 * callback.
 */
#include "framework/ui/RandomAnimBehavior.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

namespace Tallowcraft {

void RandomAnimBehavior::OnStateMachineEnter(engine::Animator& animator) const {
    // With an empty list 0 is still written, replacing the previous id.
    int value = 0;
    if (!m_stateIDArray.empty()) {
        value =
            m_stateIDArray[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_stateIDArray.size())))];
    }
    animator.SetInteger(m_parameterName, value);
}

void RandomAnimBehavior::AttachTo(engine::AnimatorState& state, RandomAnimBehavior behaviour) {
    // Moved out first because the next assignment replaces it; repeated calls nest, newest
    // behaviour first.
    std::function<void(engine::Animator&)> own = std::move(state.onEnter);
    state.onEnter = [behaviour = std::move(behaviour), own = std::move(own)](engine::Animator& animator) {
        behaviour.OnStateMachineEnter(animator);
        if (own) own(animator);
    };
}

}  // namespace Tallowcraft
