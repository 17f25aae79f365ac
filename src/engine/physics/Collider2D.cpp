/*
 * Ties a collider component to the physics world of its scene. Creation joins the world's list,
 * enabling marks the world for a sync, and disabling or destruction takes the shapes out at once.
 * AttachedBody and the touching queries go through Ready first, so pending changes are taken in
 * before they answer.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

namespace {
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Collider2D::Collider2D() : serial_(NextSerial()) {}

// A copy gets its own serial and none of the runtime state, so it starts outside any world until
// its own OnCreate.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), isTrigger(other.isTrigger), offset(other.offset), friction(other.friction),
      restitution(other.restitution), density(other.density), layer(other.layer), contactMask(other.contactMask),
      serial_(NextSerial()) {}

Collider2D::~Collider2D() {
    if (world_) world_->ColliderLeaving(*this);
    // Needed even when the collider is disabled and so in no world: the joined world still lists
    // its pointer.
    if (joined_) joined_->Forget(*this);
}

void Collider2D::OnCreate() { PhysicsWorld2D::Of(Object().GetScene()).Join(*this); }

void Collider2D::OnEnable() {
    if (joined_) joined_->MarkDirty();
}

void Collider2D::OnDisable() {
    // Out of the world at once, so nothing can touch it from here on.
    if (world_) world_->ColliderLeaving(*this);
}

PhysicsWorld2D* Collider2D::Ready() const { return PhysicsWorld2D::Ready(*this, world_, joined_); }

RigidBody2D* Collider2D::AttachedBody() const {
    Ready();
    return attached_;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    PhysicsWorld2D* w = Ready();
    return w && w->IsTouching(*this, other);
}

std::vector<Collider2D*> Collider2D::Touching() const {
    PhysicsWorld2D* w = Ready();
    return w ? w->TouchingOf(*this) : std::vector<Collider2D*>{};
}

const LayoutRect* Collider2D::Rect() const { return LayoutRect::Of(Object()); }

}  // namespace engine
