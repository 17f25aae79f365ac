#pragma once
// Base of the 2D colliders: the shape a scene object has in the physics world.
//
// A collider moves with the nearest enabled RigidBody2D on its object or above it; with none,
// it is fixed where its object is (moving the object moves it). Shapes are given in the
// object's local layout units (relative to its pivot) and follow the object's scale.
//
// The component's enabled switch really takes the shapes out of the world: a disabled
// collider touches nothing, ends its contacts at the next step and comes back when enabled.
// The settings below may be changed at any time; the shapes are rebuilt at the next step.
//
// A trigger touches but does not push: its contacts are reported as trigger calls (see
// ContactListener2D) and it overlaps everything else. Triggers report every collider they
// overlap, whatever the bodies' kinds (a kinematic claw's trigger meets the fixed floor).
// Solid colliders only collide when at least one of the two bodies is dynamic. Colliders of
// two bodies whose objects sit one below the other (a claw and its arms) never touch each
// other: they are parts of one rig.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Shape2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class LayoutRect;
class PhysicsWorld2D;
class RigidBody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger = false;
    // Added to the shape, in the object's local units.
    Vec2 offset;
    float friction = 0.4f;
    float restitution = 0.0f;
    // Mass per square metre (see RigidBody2D for the units).
    float density = 1.0f;
    // Contact filtering: this collider is on `layer` (0-15) and meets only colliders whose
    // layer bit is set in its `contactMask`, and whose mask has its own layer bit.
    int layer = 0;
    std::uint16_t contactMask = 0xFFFF;

    // The body this collider moves with right now, or null (fixed, or not in the world).
    RigidBody2D* AttachedBody() const;
    // Whether the collider is in a physics world right now (a zero size puts no shape there).
    bool InWorld() const { return world_ != nullptr; }
    // Whether the two were touching after the last step.
    bool IsTouching(const Collider2D& other) const;
    // Every collider touching this one after the last step, in creation order.
    std::vector<Collider2D*> Touching() const;

    // The outline in the object's local units, offset included (empty when there is none, e.g.
    // a zero size).
    virtual void CollectShapes(std::vector<Shape2D>& out) const = 0;

    // Creation order, which orders contact calls.
    std::uint64_t SerialNumber() const { return serial_; }

    // Joins the world of its scene.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D();
    Collider2D(const Collider2D& other);

    // The object's layout rect, when it has one (for sizes that follow the rect).
    const LayoutRect* Rect() const;

private:
    friend class PhysicsWorld2D;

    // The world, brought up to date when something changed.
    PhysicsWorld2D* Ready() const;

    std::uint64_t serial_ = 0;

    // --- Runtime state, owned by the world. ---
    PhysicsWorld2D* joined_ = nullptr;  // the world whose list holds the collider
    PhysicsWorld2D* world_ = nullptr;   // the world the collider is in right now
    RigidBody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the fixed body of a collider without a RigidBody2D above it
    std::vector<b2Fixture*> fixtures_;
    // What the fixtures were built from, to rebuild them only when something changed.
    struct Settings {
        bool trigger = false;
        float friction = 0.0f, restitution = 0.0f, density = 0.0f;
        int layer = 0;
        std::uint16_t mask = 0;
        bool operator==(const Settings&) const = default;
    };
    std::vector<Shape2D> builtShapes_;
    Settings built_;
    // The fixed body's placement as last seen.
    Vec2 seenPosition_;
    float seenRotation_ = 0.0f;
};

}  // namespace engine
