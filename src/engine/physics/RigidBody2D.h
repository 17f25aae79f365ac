#pragma once
// A body in the 2D physics world, moving its scene object (dynamic) or moved by it (kinematic,
// static).
//
// Units: positions and sizes are layout units of the physics space (the root canvas above the
// object; world units for objects outside any canvas), velocities layout units per second,
// angles degrees (counter-clockwise), masses density times area in square metres, where one
// metre is the world's unitsPerMetre layout units. An impulse is mass times layout units per
// second, so an impulse J changes a body's velocity by J / Mass().
//
// Placement, both ways:
// - a dynamic body drives its object: after every step the object's position and rotation are
//   set from the body. Moving the object from game code teleports the body there;
// - a kinematic body follows its object: when game code or an animation moves or turns the
//   object, the body is given the velocity that takes it there over the steps of the frame, so
//   it sweeps through (and pushes) dynamic bodies on the way instead of jumping into them (a
//   move made in a step callback is done within that step; one longer than the solver can
//   sweep in a step, 2 m, is a jump). It ignores gravity and contacts; a velocity set on it
//   moves it (and its object) by itself. How it moves depends on how game code moves the
//   object from frame to frame: moves made in step callbacks repeat at any frame rate;
// - a static body never moves in the simulation; moving its object teleports it.
// Colliders on the object and on its children (down to the next body) move with the body. A
// claw's arms that turn relative to the claw want a kinematic body each, so they push.
//
// Deactivating the object (or disabling this component) takes the body out of the world; it
// comes back where the object is then, with the velocity it had. Everything here may be set
// while the body is out of the world (or before a world exists) and applies when it enters.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

enum class BodyType2D { Static, Kinematic, Dynamic };

class RigidBody2D final : public Component {
public:
    RigidBody2D();
    // Copies carry the settings; the copy starts at rest and enters the world on its own.
    RigidBody2D(const RigidBody2D& other);
    ~RigidBody2D() override;

    BodyType2D BodyType() const { return type_; }
    void SetBodyType(BodyType2D type);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    float LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    // Continuous collision against other moving bodies too (fast, small prizes).
    bool IsBullet() const { return bullet_; }
    void SetBullet(bool bullet);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 unitsPerSecond);
    // Degrees per second.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // At the centre of mass. Wakes the body. Ignored by static and kinematic bodies.
    void AddImpulse(Vec2 impulse);
    // At a point of the physics space; off-centre points also spin the body.
    void AddImpulseAtPoint(Vec2 impulse, Vec2 point);

    // Density times area of the colliders unless set; 0 for static and kinematic bodies.
    float Mass() const;
    // Fixes the mass (the centre and the rotational inertia keep their proportions).
    void SetMass(float mass);
    // Back to the mass the colliders give.
    void UseAutoMass();

    // A body at rest for a while sleeps until something touches or moves it.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    bool SleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool allowed);

    // The body's own placement in the physics space (for a kinematic body on its way to its
    // object's placement this may lag the object within a frame).
    Vec2 Position() const;
    float Rotation() const;
    // Whether the body is in a physics world right now.
    bool InWorld() const { return body_ != nullptr; }
    // Creation order, which orders the world's steps over its bodies.
    std::uint64_t SerialNumber() const { return serial_; }

    // Joins the world of its scene.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    // Makes sure the world has caught up with the scene before a read or a push.
    PhysicsWorld2D* Ready() const;

    BodyType2D type_ = BodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    bool fixedRotation_ = false;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.0f;
    bool bullet_ = false;
    bool sleepingAllowed_ = true;
    bool autoMass_ = true;
    float mass_ = 0.0f;

    // Kept while out of the world (the velocity it leaves with, impulses given meanwhile).
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;
    struct PendingImpulse {
        Vec2 impulse;
        Vec2 point;
        bool atPoint;
    };
    std::vector<PendingImpulse> pending_;

    std::uint64_t serial_ = 0;

    // --- Runtime state, owned by the world. ---
    PhysicsWorld2D* joined_ = nullptr;  // the world whose list holds the body
    PhysicsWorld2D* world_ = nullptr;   // the world the body is in right now
    b2Body* body_ = nullptr;
    // The object's placement as last seen, to tell game moves from the body's own.
    Vec2 seenPosition_;
    float seenRotation_ = 0.0f;
    // Where the body was when it last wrote to (or was set from) the object.
    Vec2 bodyPosition_;
    float bodyAngle_ = 0.0f;
    // Steps left for a kinematic body on its way to its object's placement (0: not following).
    int followSteps_ = 0;
};

}  // namespace engine
