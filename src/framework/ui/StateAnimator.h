#pragma once
// Names the state an animation-state player is in and switches it. The praise text's animator
// is driven through this; the animation tracks themselves come with the animation layer.

#include <string>

#include "engine/core/Component.h"

namespace Lexiweave {

class StateAnimator : public engine::Component {
public:
    // State of layer 0.
    std::string currentState;

    bool IsInState(const std::string& name) const { return currentState == name; }
    void Play(const std::string& name) { currentState = name; }
};

}  // namespace Lexiweave
