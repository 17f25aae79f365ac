/*
 * Ties the physics world's debug drawing to this component being enabled, if drawColliders is set.
 */
#include "game/claw/ClawScreenDebug.h"

#include "engine/physics/PhysicsWorld2D.h"

namespace Lexiweave {

void ClawScreenDebug::OnEnable() {
    if (engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::Current(); world && drawColliders) {
        world->SetDebugDraw(true);
    }
}

void ClawScreenDebug::OnDisable() {
    // With the flag off, drawing switched on elsewhere is left alone.
    if (engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::Current(); world && drawColliders) {
        world->SetDebugDraw(false);
    }
}

}  // namespace Lexiweave
