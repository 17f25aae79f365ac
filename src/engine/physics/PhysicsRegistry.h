#pragma once
// Every live body and collider, in creation order, whichever engine they belong to. The world
// walks these lists, so bodies and colliders may exist before it does; creation order keeps the
// simulation's own order (and so its results) the same from run to run.

#include <vector>

namespace engine {

class Collider2D;
class Component;
class PhysicsWorld2D;
class RigidBody2D;

namespace detail {
std::vector<RigidBody2D*>& Bodies();
std::vector<Collider2D*>& Colliders();
// The world a body or collider is in (or, while it is out, the one of its engine), brought up
// to date first when something changed; null when there is none.
PhysicsWorld2D* ReadyWorld(const Component& c, PhysicsWorld2D* current);
}  // namespace detail

}  // namespace engine
