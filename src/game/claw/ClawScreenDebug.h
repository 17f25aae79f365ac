#pragma once
// While the claw screen shows: the physics world's collider outlines, when asked for.

#include "engine/core/Component.h"

namespace Lexiweave {

class ClawScreenDebug : public engine::Component {
public:
    bool drawColliders = false;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Lexiweave
