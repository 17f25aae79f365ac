#pragma once
// Contact calls for components. A component that also derives from ContactListener2D is told
// when colliders on its object (or under a body on its object) start touching another
// collider, keep touching it, and stop. A pair counts as a trigger contact when either
// collider is a trigger, and as a collision otherwise.
//
//     class Prize : public engine::Component, public engine::ContactListener2D {
//         void OnTriggerBegin2D(const engine::Contact2D& c) override { ... }
//     };
//
// The calls are made on the main thread in the physics phase of the frame, after the fixed
// step that saw the change, never from inside the physics engine, so a handler may move,
// disable, create or destroy anything (the changes take effect from the next step). After each
// step the begin calls come first, then the stay calls (pairs that were already touching),
// then the end calls; within each group pairs go in the order their colliders were created,
// so a run repeats exactly. A handler that throws ends that call only. Disabled components and
// destroyed ones get no calls; a collider that is disabled, deactivated or destroyed ends its
// pairs at the next step.

#include "engine/physics/Contact2D.h"

namespace engine {

class ContactListener2D {
public:
    virtual ~ContactListener2D() = default;

    virtual void OnTriggerBegin2D(const Contact2D& /*contact*/) {}
    // After every step in which the pair is still touching (not the step it began).
    virtual void OnTriggerStay2D(const Contact2D& /*contact*/) {}
    virtual void OnTriggerEnd2D(const Contact2D& /*contact*/) {}

    virtual void OnCollisionBegin2D(const Contact2D& /*contact*/) {}
    virtual void OnCollisionStay2D(const Contact2D& /*contact*/) {}
    virtual void OnCollisionEnd2D(const Contact2D& /*contact*/) {}
};

}  // namespace engine
