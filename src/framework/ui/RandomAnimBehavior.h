#pragma once
// A behaviour of an animator's state: each time the state is entered it sets an integer
// parameter to one of a list of ids at random, so the state's transitions can pick a variant
// (the praise text's several animations, for example).

#include <string>
#include <vector>

namespace engine {
class Animator;
struct AnimatorState;
}  // namespace engine

namespace Tallowcraft {

class RandomAnimBehavior {
public:
    std::string m_parameterName = "FlairAnimID";
    std::vector<int> m_stateIDArray = {0, 1, 2, 3, 4, 5, 6};

    void OnStateMachineEnter(engine::Animator& animator) const;
    // Makes the behaviour run whenever the state is entered (before the state's own hook).
    static void AttachTo(engine::AnimatorState& state, RandomAnimBehavior behaviour);
};

}  // namespace Tallowcraft
