#pragma once
// The 2D physics world of a scene (Box2D inside). The scene owns it: it is made when the scene's
// first body or collider is created (or when asked for, PhysicsWorld2D::Of(scene)) and goes with
// the scene, so each scene loaded starts with a world of its own and nothing of a scene's bodies
// outlives it. The world keeps the list of its bodies and colliders, in creation order.
//
// Every frame, right after OnUpdate, the world runs as many fixed steps (60 a second by
// default) as the frame's game time calls for: none on a short frame, several on a long one, at
// most maxStepsPerFrame (time beyond that is dropped, so a stall does not snowball). Results
// therefore depend on game time, not on the frame rate. Around each step the world brings
// itself in line with the scene (bodies and colliders that appeared, went, changed or were
// moved by game code), writes the dynamic bodies' placements back to their objects and then
// makes the contact calls (see ContactListener2D).
//
// The physics space is the layout space of the root canvas above each body, so the simulation
// is the same whatever the screen size; one metre of the physics engine is unitsPerMetre layout
// units (100 by default: a 100-unit prize is a 1 m box to the solver, which it handles best).
//
// Bodies and colliders join the world of their scene when they are first created on an active
// object; one moved to another scene's object joins that scene's world at the next step.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/Shape2D.h"

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;

namespace engine {

class Collider2D;
class Component;
class Engine;
class RigidBody2D;
class Scene;
class SceneObject;
struct Contact2D;

struct PhysicsSettings2D {
    float unitsPerMetre = 100.0f;
    // Layout units per second squared (9.81 m/s² downwards by default).
    Vec2 gravity{0.0f, -981.0f};
    int stepsPerSecond = 60;
    int maxStepsPerFrame = 8;
    int velocityIterations = 8;
    int positionIterations = 3;
};

class PhysicsWorld2D : public SceneSystem {
public:
    // Made by the scene (Of); a world made apart from its scene would never be stepped.
    explicit PhysicsWorld2D(Scene& scene, PhysicsSettings2D settings = {});
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The world of a scene, made now if it has none yet.
    static PhysicsWorld2D& Of(Scene& scene);
    // The world of a scene, or null while it has none.
    static PhysicsWorld2D* Find(const Scene& scene);
    // The world of the current engine's active scene, or null.
    static PhysicsWorld2D* Current();

    const PhysicsSettings2D& Settings() const { return settings_; }
    Vec2 Gravity() const { return settings_.gravity; }
    void SetGravity(Vec2 unitsPerSecondSquared);
    double StepSeconds() const { return stepSeconds_; }

    // The physics phase of a frame: adds `seconds` of game time and runs the steps it makes up.
    // The engine calls it with the frame's game time; returns the number of steps run.
    int Advance(double seconds);
    // One fixed step now, outside the frame's budget (tests and benchmarks).
    void StepOnce();
    // Runs `fn` before every fixed step, while `owner` is alive and enabled: for game code that
    // must act on the simulation step by step rather than frame by frame (a push of the same
    // strength whatever the frame rate). An object moved here is where its body is after this
    // step, even a kinematic one. Returns an id for RemoveStepCallback.
    int AddStepCallback(Component& owner, std::function<void()> fn);
    void RemoveStepCallback(int id);

    // Fixed steps run since the world was made.
    std::int64_t StepCount() const { return stepCount_; }

    // Brings bodies and colliders in line with the scene now (it also happens before every
    // step). Reads such as a body's mass call it when something changed.
    void Sync();

    // Draws every collider's outline on top of the UI (an overlay canvas of its own): fixed
    // colliders in pink, kinematic bodies in blue, dynamic ones in green (grey while asleep),
    // triggers in yellow and disabled colliders faintly.
    void SetDebugDraw(bool on);
    bool DebugDraw() const { return debugDraw_; }

    // Bodies in the Box2D world, fixed colliders' own bodies included.
    int BodyCount();
    // Touching pairs after the last step.
    int TouchingPairCount() const { return static_cast<int>(pairs_.size()); }
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    std::vector<Collider2D*> TouchingOf(const Collider2D& c) const;

    // One coloured outline of the debug drawing, in world units (screen pixels on an overlay
    // canvas).
    struct Outline {
        std::vector<Vec2> points;
        bool closed = true;
        Color color;
    };
    void CollectOutlines(std::vector<Outline>& out) const;

    // --- For the components. ---
    // A body or collider created on an object of this world's scene joins its lists (once).
    void Join(RigidBody2D& body);
    void Join(Collider2D& collider);
    // Destroyed: off the lists (and out of Box2D).
    void Forget(RigidBody2D& body);
    void Forget(Collider2D& collider);
    // The world a body or collider is in (or, while it is out, the one of its scene), brought up
    // to date first when something changed; null when there is none.
    static PhysicsWorld2D* Ready(const Component& c, PhysicsWorld2D* current, PhysicsWorld2D* joined);
    void BodyLeaving(RigidBody2D& body);
    void ColliderLeaving(Collider2D& collider);
    void MarkDirty() { dirty_ = true; }
    bool Dirty() const { return dirty_; }
    void ApplyBodySettings(RigidBody2D& body);
    float ToMetres() const { return 1.0f / settings_.unitsPerMetre; }
    float UnitsPerMetre() const { return settings_.unitsPerMetre; }

private:
    struct Placement {
        Vec2 position;   // layout units of the physics space
        float rotation;  // degrees
    };
    struct PairKey {
        std::uint64_t a, b;
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct Side {
        Collider2D* collider = nullptr;
        std::shared_ptr<LifeToken> token;
    };
    struct Pair {
        Side a, b;
        bool trigger = false;
        // Collision details from a's side (b's side sees the normal turned round).
        int pointCount = 0;
        Vec2 point, normal, relativeVelocity;
    };

    void Step(int remainingInFrame);
    void SyncStructure();
    // Catches game moves; a kinematic body moved now gets `steps` steps to arrive.
    void SyncPlacements(int steps);
    bool RunStepCallbacks();
    void WriteBack();
    void CreateBody(RigidBody2D& rb);
    void DestroyBody(RigidBody2D& rb);
    void RebuildCollider(Collider2D& c, RigidBody2D* body, const std::vector<Shape2D>& shapes);
    void DetachCollider(Collider2D& c);
    void ReapplyMass(RigidBody2D& rb);
    void ApplyPending(RigidBody2D& rb);
    void CollectPairs(std::map<PairKey, Pair>& out);
    void AddTriggerOverlaps(std::map<PairKey, Pair>& out);
    void Deliver(const std::map<PairKey, Pair>& before, const std::map<PairKey, Pair>& after);
    void EnsureOverlay();
    // Box2D does not wake sleeping bodies for a shape that appears or jumps into them.
    void WakeAround(b2Fixture* fixture);
    void NoteBodyPlacement(RigidBody2D& rb);
    bool Mine(const SceneObject& object) const;
    // Hands bodies and colliders whose objects went to another scene to that scene's world.
    void HandOverMoved();

    Placement ReadPlacement(const SceneObject& object) const;
    void WritePlacement(SceneObject& object, Vec2 position, float rotation, bool turn) const;
    // The map from the collider's object's local units into its body's frame (or its own).
    Affine2D ShapeMap(const SceneObject& colliderObject, const SceneObject* bodyObject) const;
    static RigidBody2D* FindBody(const SceneObject& object);

    Scene& scene_;
    Engine& engine_;
    PhysicsSettings2D settings_;
    // Every body and collider of the scene, in creation order (which keeps the simulation's own
    // order, and so its results, the same from run to run).
    std::vector<RigidBody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    double stepSeconds_;
    std::unique_ptr<b2World> world_;
    // Records how fast pairs met inside the step (the only thing done inside Box2D's
    // callbacks); the calls to game code come after the step.
    class ImpactRecorder;
    std::unique_ptr<ImpactRecorder> impacts_;
    int hook_ = 0;
    double accumulator_ = 0.0;
    std::int64_t stepCount_ = 0;
    bool dirty_ = true;
    std::map<PairKey, Pair> pairs_;
    bool debugDraw_ = false;
    Ref<SceneObject> overlay_;
    std::vector<Shape2D> scratch_;
    struct StepCallback {
        int id;
        Component* owner;
        std::shared_ptr<LifeToken> token;
        std::function<void()> fn;
    };
    std::vector<StepCallback> stepCallbacks_;
    int nextCallbackId_ = 1;
};

}  // namespace engine
