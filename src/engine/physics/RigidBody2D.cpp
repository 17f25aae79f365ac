/*
 * Stores a body's settings and motion, and passes them to Box2D while the body is in a world.
 * Settings are written to fields first and forwarded only when `world_` is set, so the fields hold
 * what was asked for even with no Box2D body. Calls that read or push the simulation go through
 * Ready() first, then test `body_`: with a body they convert between layout units and metres, or
 * degrees and radians, and without one they use the kept fields.
 */
#include "engine/physics/RigidBody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {
// Pre-increment makes the first serial 1, so the field's default of 0 is never handed out; the
// atomic keeps serials unique across threads.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

RigidBody2D::RigidBody2D() : serial_(NextSerial()) {}

// Velocity, pending impulses and the world pointers are left at their defaults, so the copy never
// shares the source's `b2Body`. It takes a fresh serial because serials express creation order.
RigidBody2D::RigidBody2D(const RigidBody2D& other)
    : Component(other), type_(other.type_), gravityScale_(other.gravityScale_), fixedRotation_(other.fixedRotation_),
      linearDamping_(other.linearDamping_), angularDamping_(other.angularDamping_), bullet_(other.bullet_),
      sleepingAllowed_(other.sleepingAllowed_), autoMass_(other.autoMass_), mass_(other.mass_), serial_(NextSerial()) {}

// Leaves the simulation before going off the joined world's list, so neither is left holding a
// pointer to a destroyed component.
RigidBody2D::~RigidBody2D() {
    if (world_) world_->BodyLeaving(*this);
    if (joined_) joined_->Forget(*this);
}

void RigidBody2D::OnCreate() { PhysicsWorld2D::Of(Object().GetScene()).Join(*this); }

// Only marks the world dirty; the body itself comes back at a later sync. `joined_` is null until
// OnCreate has run.
void RigidBody2D::OnEnable() {
    if (joined_) joined_->MarkDirty();
}

void RigidBody2D::OnDisable() {
    if (world_) world_->BodyLeaving(*this);
}

PhysicsWorld2D* RigidBody2D::Ready() const { return PhysicsWorld2D::Ready(*this, world_, joined_); }

void RigidBody2D::SetBodyType(BodyType2D type) {
    type_ = type;
    if (world_) world_->ApplyBodySettings(*this);
}

void RigidBody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (world_) world_->ApplyBodySettings(*this);
}

void RigidBody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (world_) world_->ApplyBodySettings(*this);
}

void RigidBody2D::SetLinearDamping(float damping) {
    linearDamping_ = std::max(0.0f, damping);
    if (world_) world_->ApplyBodySettings(*this);
}

void RigidBody2D::SetAngularDamping(float damping) {
    angularDamping_ = std::max(0.0f, damping);
    if (world_) world_->ApplyBodySettings(*this);
}

void RigidBody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (world_) world_->ApplyBodySettings(*this);
}

void RigidBody2D::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (world_) world_->ApplyBodySettings(*this);
}

Vec2 RigidBody2D::Velocity() const {
    PhysicsWorld2D* w = Ready();
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return Vec2{v.x, v.y} * w->UnitsPerMetre();
}

// The field is stored before Ready(), so the value is kept even when there is no body. At 100
// units per metre, 250 units per second reaches Box2D as 2.5.
void RigidBody2D::SetVelocity(Vec2 unitsPerSecond) {
    velocity_ = unitsPerSecond;
    PhysicsWorld2D* w = Ready();
    if (!body_) return;
    const Vec2 v = unitsPerSecond * w->ToMetres();
    body_->SetLinearVelocity({v.x, v.y});
    // A velocity set on a kinematic body moves it by itself from now on.
    followSteps_ = 0;
}

float RigidBody2D::AngularVelocity() const {
    Ready();
    if (!body_) return angularVelocity_;
    return body_->GetAngularVelocity() * kRadToDeg;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    Ready();
    if (!body_) return;
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    followSteps_ = 0;
}

// With mass 2 and 100 units per metre, an impulse of 600 becomes 6, which adds 3 m/s, or 300 units
// per second: 600 / 2. The `true` wakes a sleeping body, which would otherwise ignore the push.
void RigidBody2D::AddImpulse(Vec2 impulse) {
    PhysicsWorld2D* w = Ready();
    if (!body_) {
        pending_.push_back({impulse, {}, false});
        return;
    }
    if (body_->GetType() != b2_dynamicBody) return;
    const Vec2 j = impulse * w->ToMetres();
    body_->ApplyLinearImpulseToCenter({j.x, j.y}, true);
}

void RigidBody2D::AddImpulseAtPoint(Vec2 impulse, Vec2 point) {
    PhysicsWorld2D* w = Ready();
    if (!body_) {
        pending_.push_back({impulse, point, true});
        return;
    }
    if (body_->GetType() != b2_dynamicBody) return;
    const Vec2 j = impulse * w->ToMetres();
    const Vec2 p = point * w->ToMetres();
    body_->ApplyLinearImpulse({j.x, j.y}, {p.x, p.y}, true);
}

float RigidBody2D::Mass() const {
    Ready();
    // Automatic mass comes from the colliders' shapes inside Box2D, so without a body only a mass
    // set by hand can be reported.
    if (!body_) return type_ == BodyType2D::Dynamic && !autoMass_ ? mass_ : 0.0f;
    return body_->GetMass();
}

void RigidBody2D::SetMass(float mass) {
    autoMass_ = false;
    mass_ = std::max(0.0f, mass);
    if (world_) world_->ApplyBodySettings(*this);
}

void RigidBody2D::UseAutoMass() {
    autoMass_ = true;
    if (world_) world_->ApplyBodySettings(*this);
}

bool RigidBody2D::IsSleeping() const {
    Ready();
    return body_ && !body_->IsAwake();
}

void RigidBody2D::Sleep() {
    Ready();
    if (body_) body_->SetAwake(false);
}

void RigidBody2D::WakeUp() {
    Ready();
    if (body_) body_->SetAwake(true);
}

// This is the body's origin, not its centre of mass.
Vec2 RigidBody2D::Position() const {
    PhysicsWorld2D* w = Ready();
    if (!body_) return bodyPosition_;
    const b2Vec2 p = body_->GetPosition();
    return Vec2{p.x, p.y} * w->UnitsPerMetre();
}

float RigidBody2D::Rotation() const {
    Ready();
    if (!body_) return bodyAngle_;
    return body_->GetAngle() * kRadToDeg;
}

}  // namespace engine
