#pragma once
// While the claw screen shows: the physics world's collider outlines, when asked for.

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Lexiweave {

class ClawScreenDebug : public engine::Component {
public:
    bool drawColliders = false;
    void OnEnable() override { Draw(true); }
    void OnDisable() override { Draw(false); }

private:
    void Draw(bool on) const {
        if (engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::Current(); world && drawColliders) {
            world->SetDebugDraw(on);
        }
    }
};

}  // namespace Lexiweave
