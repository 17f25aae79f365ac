#pragma once
// What a contact call tells the component it is delivered to. The pointers are valid for the
// duration of the call only; keep a Ref to hold on to anything.

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class RigidBody2D;
class SceneObject;

struct Contact2D {
    // The collider on the receiving side (on the receiver's object, or below a body on it).
    Collider2D* collider = nullptr;
    // The other collider, its object and the body it moves with; all null once the other
    // collider has been destroyed (an end call can arrive after it is gone). The body is also
    // null for a collider that has no body above it (a fixed collider).
    Collider2D* other = nullptr;
    SceneObject* otherObject = nullptr;
    RigidBody2D* otherBody = nullptr;
    // Collisions only, at their begin and stay calls: where the shapes touch (layout units of
    // the physics space), the unit direction from this collider towards the other, and the
    // other's velocity relative to this one at that point (layout units per second).
    int pointCount = 0;
    Vec2 point;
    Vec2 normal;
    Vec2 relativeVelocity;
};

}  // namespace engine
