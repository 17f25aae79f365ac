/*
 * Runs a Box2D world for one scene and carries placements and contacts between the two. Bodies and
 * colliders join lists kept in creation order. Each fixed step brings Box2D in line with those
 * lists, passes on moves made to the objects, runs step callbacks, solves, writes the results back
 * to the objects, and reports contact changes to listeners. Box2D works in metres and radians
 * while components use layout units and degrees, so values are converted where they cross. Step
 * callbacks and contact handlers are game code and may change anything, so both are called from
 * copied lists with their targets checked again.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderOutline2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

namespace {

// Inserts keeping creation order (the lists are short and only change as things come and go).
template <class T>
void InsertInOrder(std::vector<T*>& list, T* item) {
    // An item already listed is left alone, so it cannot appear twice. The binary search relies on
    // the list being sorted by serial number: into 2, 5, 9 an item numbered 7 goes before 9.
    if (std::find(list.begin(), list.end(), item) != list.end()) return;
    auto at = std::upper_bound(list.begin(), list.end(), item,
                               [](const T* a, const T* b) { return a->SerialNumber() < b->SerialNumber(); });
    list.insert(at, item);
}

constexpr float kPi = 3.14159265358979323846f;
// The overlay draws above every canvas the game makes.
constexpr int kOverlaySortingOrder = 30000;

float WrapRadians(float a) {
    a = std::fmod(a + kPi, 2.0f * kPi);
    if (a < 0.0f) a += 2.0f * kPi;
    return a - kPi;
}

// Brings an angle into the range from -180 up to but not including 180, so a difference of two
// angles becomes the shorter turn. 270 becomes 450, then 90 after fmod, and comes out as -90. fmod
// keeps the sign of its input, hence the correction: -190 gives -10, is lifted to 350 and comes
// out as 170.
float WrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a - 180.0f;
}

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(const b2Vec2& v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Reading a layout rect brings it and every rect above it up to date, so the plain transforms
// read afterwards are current.
void RefreshUp(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        if (const LayoutRect* r = LayoutRect::Of(*p)) {
            r->Refresh();
            return;
        }
    }
}

Affine2D WorldOf(const SceneObject& o) {
    RefreshUp(o);
    return o.WorldMatrix();
}

// The root canvas above an object: its layout space is the physics space, so the simulation
// does not change with the screen size. Null outside any canvas (world units then).
const SceneObject* FrameOf(const SceneObject& o) {
    // The walk goes on past the first canvas it meets and overwrites the result, so with nested
    // canvases the topmost one is the frame.
    const SceneObject* frame = nullptr;
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        const LayoutRect* r = LayoutRect::Of(*p);
        if (r && r->UIParts().canvas) frame = p;
    }
    return frame;
}

Affine2D FrameMatrix(const SceneObject* frame) { return frame ? WorldOf(*frame) : Affine2D::Identity(); }

Affine2D ScaleMatrix(Vec2 s) { return Affine2D{s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }

// An object's matrix in its physics space (the layout space of its root canvas).
Affine2D InFrame(const SceneObject& o) { return FrameMatrix(FrameOf(o)).Inverse() * WorldOf(o); }

// Shapes count as unchanged within a hundredth of a millimetre: the matrices they come from
// wobble in the last bit as bodies turn, and rebuilding fixtures for that would throw away
// their contacts' history every step.
bool NearlySame(const std::vector<Shape2D>& a, const std::vector<Shape2D>& b) {
    constexpr float kEps = 1e-5f;
    auto near = [](Vec2 u, Vec2 v) { return std::fabs(u.x - v.x) <= kEps && std::fabs(u.y - v.y) <= kEps; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Shape2D& x = a[i];
        const Shape2D& y = b[i];
        if (x.circle != y.circle || x.points.size() != y.points.size()) return false;
        if (x.circle && (!near(x.centre, y.centre) || std::fabs(x.radius - y.radius) > kEps)) return false;
        for (std::size_t k = 0; k < x.points.size(); ++k) {
            if (!near(x.points[k], y.points[k])) return false;
        }
    }
    return true;
}

b2BodyType B2Type(BodyType2D t) {
    switch (t) {
        case BodyType2D::Static: return b2_staticBody;
        case BodyType2D::Kinematic: return b2_kinematicBody;
        case BodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

bool FiltersMeet(const b2Filter& a, const b2Filter& b) {
    // Both sides must agree. A collider on layer 2 has category bit 4; it meets one on layer 0
    // only if its own mask contains 1 and the other's mask contains 4. This is also Box2D's
    // default rule for fixtures without a group, which is how they are made here.
    return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

// Bodies whose objects sit one below the other are parts of one rig (a claw and its arms):
// their colliders never touch each other.
bool OneRig(b2Body* a, b2Body* b) {
    const auto* ra = reinterpret_cast<const RigidBody2D*>(a->GetUserData().pointer);
    const auto* rb = reinterpret_cast<const RigidBody2D*>(b->GetUserData().pointer);
    // The body made for a collider without a RigidBody2D carries no user pointer, so fixed
    // colliders never count as part of a rig.
    if (!ra || !rb) return false;
    return ra->Object().IsDescendantOf(&rb->Object()) || rb->Object().IsDescendantOf(&ra->Object());
}

class RigFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return b2ContactFilter::ShouldCollide(a, b) && !OneRig(a->GetBody(), b->GetBody());
    }
};

}  // namespace

// ---------------------------------------------------------------- set-up

class PhysicsWorld2D::ImpactRecorder : public b2ContactListener {
public:
    // The velocity of the later-made collider relative to the earlier one where they met,
    // before the solver pushed them apart, in metres per second.
    std::map<std::pair<std::uint64_t, std::uint64_t>, b2Vec2> relative;

    // Box2D calls this from inside its step when two fixtures start touching, when the world must
    // not be changed. It only notes a velocity, which CollectPairs looks up after the step under
    // the same key.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) return;
        const Collider2D* ca = ColliderOf(fa);
        const Collider2D* cb = ColliderOf(fb);
        if (!ca || !cb) return;
        // Ordering the pair by serial number gives one key whichever way round Box2D has the
        // fixtures. The fixtures must be swapped along with the colliders, or the velocity would
        // get the wrong sign.
        if (cb->SerialNumber() < ca->SerialNumber()) {
            std::swap(ca, cb);
            std::swap(fa, fb);
        }
        const auto key = std::make_pair(ca->SerialNumber(), cb->SerialNumber());
        // A collider may have several fixtures; the first piece to touch sets the value, and later
        // ones in the same step leave it.
        if (relative.count(key)) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        b2Vec2 point = fa->GetBody()->GetWorldCenter();
        if (n > 0) {
            point = b2Vec2_zero;
            for (int i = 0; i < n; ++i) point += wm.points[i];
            point *= 1.0f / static_cast<float>(n);
        }
        relative[key] = fb->GetBody()->GetLinearVelocityFromWorldPoint(point) -
                        fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
    }
};

PhysicsWorld2D::PhysicsWorld2D(Scene& scene, PhysicsSettings2D settings)
    : scene_(scene), engine_(scene.GetEngine()), settings_(settings) {
    // Written as a negated comparison so that NaN is refused as well as zero and negatives.
    if (!(settings_.unitsPerMetre > 0.0f)) throw std::invalid_argument("unitsPerMetre must be positive");
    if (settings_.stepsPerSecond <= 0) throw std::invalid_argument("stepsPerSecond must be positive");
    settings_.maxStepsPerFrame = std::max(1, settings_.maxStepsPerFrame);
    stepSeconds_ = 1.0 / settings_.stepsPerSecond;
    world_ = std::make_unique<b2World>(B2(settings_.gravity * ToMetres()));
    impacts_ = std::make_unique<ImpactRecorder>();
    world_->SetContactListener(impacts_.get());
    static RigFilter rigFilter;
    world_->SetContactFilter(&rigFilter);
    hook_ = engine_.AddPhaseHook(FramePhase::Physics, [this] { Advance(engine_.TimeState().delta); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
    engine_.RemovePhaseHook(hook_);
    if (SceneObject* o = overlay_.Get()) o->GetScene().Destroy(o);
    // The Box2D world frees every body and fixture with it; the components just forget theirs.
    for (RigidBody2D* rb : bodies_) {
        rb->joined_ = nullptr;
        if (rb->world_ != this) continue;
        // The velocity goes back to the component in layout units and degrees, so a body that
        // joins another world starts with it in CreateBody.
        if (rb->body_) {
            rb->velocity_ = V2(rb->body_->GetLinearVelocity()) * UnitsPerMetre();
            rb->angularVelocity_ = rb->body_->GetAngularVelocity() * kRadToDeg;
        }
        rb->body_ = nullptr;
        rb->world_ = nullptr;
        rb->followSteps_ = 0;
    }
    for (Collider2D* c : colliders_) {
        c->joined_ = nullptr;
        if (c->world_ != this) continue;
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->world_ = nullptr;
        c->builtShapes_.clear();
    }
    // The loop over the bodies still reads velocities from Box2D, so the world can go only after
    // it.
    world_.reset();
}

PhysicsWorld2D& PhysicsWorld2D::Of(Scene& scene) { return scene.System<PhysicsWorld2D>(); }

PhysicsWorld2D* PhysicsWorld2D::Find(const Scene& scene) { return scene.FindSystem<PhysicsWorld2D>(); }

PhysicsWorld2D* PhysicsWorld2D::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Find(Engine::Current().ActiveScene());
}

// A body is listed by one world at a time: joining leaves the previous world first, which also
// destroys the Box2D body there. The new one is made at the next sync, so nothing is created in
// Box2D here.
void PhysicsWorld2D::Join(RigidBody2D& body) {
    if (body.joined_ == this) return;
    if (body.joined_) body.joined_->Forget(body);
    InsertInOrder(bodies_, &body);
    body.joined_ = this;
    dirty_ = true;
}

void PhysicsWorld2D::Join(Collider2D& collider) {
    if (collider.joined_ == this) return;
    if (collider.joined_) collider.joined_->Forget(collider);
    InsertInOrder(colliders_, &collider);
    collider.joined_ = this;
    dirty_ = true;
}

void PhysicsWorld2D::Forget(RigidBody2D& body) {
    // Leaving comes before erasing and clears world_. It also releases the colliders that sit on
    // the body, which find another body or become fixed at the next sync.
    if (body.world_ == this) BodyLeaving(body);
    std::erase(bodies_, &body);
    if (body.joined_ == this) body.joined_ = nullptr;
}

void PhysicsWorld2D::Forget(Collider2D& collider) {
    if (collider.world_ == this) ColliderLeaving(collider);
    std::erase(colliders_, &collider);
    if (collider.joined_ == this) collider.joined_ = nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::Ready(const Component& c, PhysicsWorld2D* current, PhysicsWorld2D* joined) {
    PhysicsWorld2D* w = current;
    // A component already in a world uses that one. One that is out gets the world it joined only
    // while active and enabled, so a disabled component yields null, while a freshly enabled one
    // can trigger the sync that puts it in.
    if (!w && c.IsActiveAndEnabled()) w = joined;
    if (w && w->Dirty()) w->Sync();
    return w;
}

// Components whose object now belongs to another scene go to that scene's world. They are
// collected first and joined afterwards, because Join calls Forget here, which erases from the
// lists being walked.
void PhysicsWorld2D::HandOverMoved() {
    std::vector<RigidBody2D*> movedBodies;
    for (RigidBody2D* rb : bodies_) {
        if (!rb->IsDestroyed() && !Mine(rb->Object())) movedBodies.push_back(rb);
    }
    std::vector<Collider2D*> movedColliders;
    for (Collider2D* c : colliders_) {
        if (!c->IsDestroyed() && !Mine(c->Object())) movedColliders.push_back(c);
    }
    for (RigidBody2D* rb : movedBodies) Of(rb->Object().GetScene()).Join(*rb);
    for (Collider2D* c : movedColliders) Of(c->Object().GetScene()).Join(*c);
}

void PhysicsWorld2D::SetGravity(Vec2 g) {
    settings_.gravity = g;
    world_->SetGravity(B2(g * ToMetres()));
}

int PhysicsWorld2D::BodyCount() {
    if (dirty_) SyncStructure();
    // Counts Box2D's bodies, so it includes the fixed ones made for colliders without a
    // RigidBody2D.
    return world_->GetBodyCount();
}

bool PhysicsWorld2D::Mine(const SceneObject& object) const { return &object.GetScene() == &scene_; }

// ---------------------------------------------------------------- stepping

int PhysicsWorld2D::Advance(double seconds) {
    EnsureOverlay();
    // The overlay is handled even in a frame without time. Zero, negative, NaN and infinite times
    // stop here and leave the accumulator as it was.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return 0;
    accumulator_ += seconds;
    // Frame times from a clock rarely add up to exact multiples of the step; a step that is
    // short by a rounding error still runs, so a steady 60 Hz frame makes one step each.
    const double slack = stepSeconds_ * 1e-4;
    // At 60 steps a second and with an empty accumulator, a frame of 0.04 s holds 2.4 steps: two
    // run and about 0.0067 s stays for the next frame.
    int n = static_cast<int>(std::floor((accumulator_ + slack) / stepSeconds_));
    if (n <= 0) return 0;
    if (n > settings_.maxStepsPerFrame) {
        // A stall: run what the budget allows and drop the rest instead of catching up later.
        n = settings_.maxStepsPerFrame;
        // With 60 steps a second and a limit of 5, a 0.51 s frame holds 30.6 steps: the fraction
        // of 0.6 is kept, the 5 steps are added here and taken off again below, and 25 whole steps
        // are lost.
        accumulator_ = std::fmod(accumulator_, stepSeconds_) + n * stepSeconds_;
    }
    accumulator_ = std::max(0.0, accumulator_ - n * stepSeconds_);
    // Each step learns how many are left including itself (3, 2, 1 for three), which spreads a
    // kinematic move over the rest of the frame.
    for (int i = 0; i < n; ++i) Step(n - i);
    return n;
}

void PhysicsWorld2D::StepOnce() { Step(1); }

void PhysicsWorld2D::Sync() { SyncStructure(); }

int PhysicsWorld2D::AddStepCallback(Component& owner, std::function<void()> fn) {
    const int id = nextCallbackId_++;
    stepCallbacks_.push_back({id, &owner, owner.Token(), std::move(fn)});
    return id;
}

void PhysicsWorld2D::RemoveStepCallback(int id) {
    std::erase_if(stepCallbacks_, [id](const StepCallback& c) { return c.id == id; });
}

bool PhysicsWorld2D::RunStepCallbacks() {
    std::erase_if(stepCallbacks_, [](const StepCallback& c) { return !c.token->alive; });
    if (stepCallbacks_.empty()) return false;
    // A copy: a callback may add or remove callbacks.
    const std::vector<StepCallback> callbacks = stepCallbacks_;
    bool ran = false;
    for (const StepCallback& c : callbacks) {
        // Checked again for each call, since a callback earlier in the copy may have destroyed or
        // disabled this owner. A callback removed by an earlier one still runs this time, as it is
        // in the copy.
        if (!c.token->alive || !c.owner->IsActiveAndEnabled()) continue;
        Engine::Guarded("physics step callback", c.owner->Name(), c.fn);
        ran = true;
    }
    return ran;
}

void PhysicsWorld2D::Step(int remainingInFrame) {
    // The order matters: structure before placements, as a body has to exist before it can be
    // moved; solving before WriteBack; and contact collection before Deliver, as handlers may
    // destroy what the Box2D contacts point to.
    SyncStructure();
    // Moves made by the frame's code are spread over the frame's steps; moves made by step
    // callbacks take effect in this step.
    SyncPlacements(remainingInFrame);
    if (RunStepCallbacks()) {
        SyncStructure();
        SyncPlacements(1);
    }
    // The recorder holds the impacts of one step only; a leftover would be reported as the speed
    // of a pair that has been resting since.
    impacts_->relative.clear();
    world_->Step(static_cast<float>(stepSeconds_), settings_.velocityIterations, settings_.positionIterations);
    ++stepCount_;
    WriteBack();

    std::map<PairKey, Pair> after;
    CollectPairs(after);
    AddTriggerOverlaps(after);
    std::map<PairKey, Pair> before = std::move(pairs_);
    // pairs_ is set before delivery, so IsTouching asked inside a handler already answers for this
    // step. after stays a separate copy, because a handler that steps the world would replace
    // pairs_.
    pairs_ = after;
    // From here on game code runs; it works on the copies, whatever it changes.
    Deliver(before, after);
}

// ---------------------------------------------------------------- the scene into Box2D

void PhysicsWorld2D::SyncStructure() {
    // Cleared at the start, so a change noted during the pass, such as by DestroyBody, keeps the
    // mark and leads to another sync.
    dirty_ = false;
    HandOverMoved();
    // Bodies first, so colliders find the body they belong to.
    for (RigidBody2D* rb : bodies_) {
        const bool want = rb->IsActiveAndEnabled() && !rb->IsDestroyed() && Mine(rb->Object());
        if (!want) {
            if (rb->world_ == this) DestroyBody(*rb);
            continue;
        }
        if (!rb->body_) CreateBody(*rb);
    }
    const float toM = ToMetres();
    for (Collider2D* c : colliders_) {
        const bool want = c->IsActiveAndEnabled() && !c->IsDestroyed() && Mine(c->Object());
        if (!want) {
            if (c->world_ == this) DetachCollider(*c);
            continue;
        }
        RigidBody2D* body = FindBody(c->Object());
        scratch_.clear();
        Engine::Guarded("CollectShapes", c->Name(), [&] { c->CollectShapes(scratch_); });
        // Read from right to left: the collider's local units go into the frame of its body, then
        // into metres. At 100 units per metre, a corner 50 units from the body's origin ends up
        // 0.5 m from it.
        const Affine2D map = ScaleMatrix({toM, toM}) * ShapeMap(c->Object(), body ? &body->Object() : nullptr);
        for (Shape2D& s : scratch_) s = s.Transformed(map);
        const Collider2D::Settings wanted{c->isTrigger, c->friction, c->restitution,
                                          c->density,   c->layer,    c->contactMask};
        // A rebuild ends the collider's contacts in Box2D, so it happens only if the world, the
        // body, the settings or the shapes differ from what was built last.
        if (c->world_ != this || c->attached_ != body || (!body && !c->ownBody_) || !(c->built_ == wanted) ||
            !NearlySame(c->builtShapes_, scratch_)) {
            RebuildCollider(*c, body, scratch_);
        }
    }
    // Impulses come last: only now do new bodies have their fixtures, and with them the mass that
    // turns an impulse into a velocity.
    for (RigidBody2D* rb : bodies_) {
        if (rb->world_ == this && !rb->pending_.empty()) ApplyPending(*rb);
    }
}

void PhysicsWorld2D::CreateBody(RigidBody2D& rb) {
    const Placement p = ReadPlacement(rb.Object());
    const float toM = ToMetres();
    b2BodyDef def;
    def.type = B2Type(rb.type_);
    def.position = B2(p.position * toM);
    def.angle = p.rotation * kDegToRad;
    // DestroyBody stores the last velocity in the component, so a body that is disabled and
    // enabled again moves on as before.
    def.linearVelocity = B2(rb.velocity_ * toM);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation_;
    def.linearDamping = rb.linearDamping_;
    def.angularDamping = rb.angularDamping_;
    def.bullet = rb.bullet_;
    def.allowSleep = rb.sleepingAllowed_;
    def.awake = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.world_ = this;
    rb.seenPosition_ = p.position;
    rb.seenRotation_ = p.rotation;
    NoteBodyPlacement(rb);
    rb.followSteps_ = 0;
    if (!rb.autoMass_) ReapplyMass(rb);
}

void PhysicsWorld2D::DestroyBody(RigidBody2D& rb) {
    // Its fixtures go with it: the colliders on it find a new home at the next sync.
    for (Collider2D* c : colliders_) {
        if (c->attached_ != &rb) continue;
        c->fixtures_.clear();
        c->attached_ = nullptr;
        c->world_ = nullptr;
        c->builtShapes_.clear();
    }
    if (rb.body_) {
        rb.velocity_ = V2(rb.body_->GetLinearVelocity()) * UnitsPerMetre();
        rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
        world_->DestroyBody(rb.body_);
    }
    rb.body_ = nullptr;
    rb.world_ = nullptr;
    rb.followSteps_ = 0;
    dirty_ = true;
}

void PhysicsWorld2D::BodyLeaving(RigidBody2D& body) {
    if (body.world_ == this) DestroyBody(body);
}

void PhysicsWorld2D::ColliderLeaving(Collider2D& collider) {
    if (collider.world_ == this) DetachCollider(collider);
    dirty_ = true;
}

void PhysicsWorld2D::ApplyBodySettings(RigidBody2D& rb) {
    if (rb.world_ != this || !rb.body_) return;
    b2Body* b = rb.body_;
    if (b->GetType() != B2Type(rb.type_)) {
        b->SetType(B2Type(rb.type_));
        rb.followSteps_ = 0;
    }
    b->SetGravityScale(rb.gravityScale_);
    if (b->IsFixedRotation() != rb.fixedRotation_) b->SetFixedRotation(rb.fixedRotation_);
    b->SetLinearDamping(rb.linearDamping_);
    b->SetAngularDamping(rb.angularDamping_);
    b->SetBullet(rb.bullet_);
    b->SetSleepingAllowed(rb.sleepingAllowed_);
    // SetType and SetFixedRotation make Box2D work out the mass afresh, so a mass set by hand has
    // to be put back last.
    ReapplyMass(rb);
}

// Starts from the mass Box2D derives from shapes and densities. A given mass then replaces it, and
// the inertia is scaled along with it: for 2 kg derived and 3 kg asked, the ratio is 1.5 and the
// inertia grows by half. Without a positive given mass, or on a body that is not dynamic, the
// derived one stays.
void PhysicsWorld2D::ReapplyMass(RigidBody2D& rb) {
    if (!rb.body_) return;
    rb.body_->ResetMassData();
    if (rb.autoMass_ || rb.body_->GetType() != b2_dynamicBody || !(rb.mass_ > 0.0f)) return;
    b2MassData md;
    rb.body_->GetMassData(&md);
    const float ratio = md.mass > 0.0f ? rb.mass_ / md.mass : 1.0f;
    md.I *= ratio;
    md.mass = rb.mass_;
    rb.body_->SetMassData(&md);
}

void PhysicsWorld2D::ApplyPending(RigidBody2D& rb) {
    std::vector<RigidBody2D::PendingImpulse> pending;
    // The queue is emptied before the type is checked, so impulses given to a body that is not
    // dynamic are dropped rather than kept for a later change of type.
    pending.swap(rb.pending_);
    if (!rb.body_ || rb.body_->GetType() != b2_dynamicBody) return;
    const float toM = ToMetres();
    for (const auto& p : pending) {
        if (p.atPoint) {
            rb.body_->ApplyLinearImpulse(B2(p.impulse * toM), B2(p.point * toM), true);
        } else {
            rb.body_->ApplyLinearImpulseToCenter(B2(p.impulse * toM), true);
        }
    }
}

void PhysicsWorld2D::RebuildCollider(Collider2D& c, RigidBody2D* body, const std::vector<Shape2D>& shapes) {
    // Detaching empties c.builtShapes_, so shapes must not be a reference to it; SyncStructure
    // passes the scratch list.
    DetachCollider(c);
    b2Body* target = nullptr;
    if (body) {
        target = body->body_;
    } else {
        const Placement p = ReadPlacement(c.Object());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(p.position * ToMetres());
        def.angle = p.rotation * kDegToRad;
        c.ownBody_ = world_->CreateBody(&def);
        c.seenPosition_ = p.position;
        c.seenRotation_ = p.rotation;
        target = c.ownBody_;
    }
    b2Filter filter;
    // Layer 3 gives category bit 8. The clamp keeps the shift within the 16 bits of the filter, so
    // a layer of 20 counts as 15.
    filter.categoryBits = static_cast<uint16>(1u << std::clamp(c.layer, 0, 15));
    filter.maskBits = c.contactMask;
    b2FixtureDef def;
    def.density = std::max(0.0f, c.density);
    def.friction = std::max(0.0f, c.friction);
    def.restitution = std::max(0.0f, c.restitution);
    def.isSensor = c.isTrigger;
    def.filter = filter;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Box2D merges corners closer than half a slop and cannot take slivers; such pieces are
    // left out here rather than letting it substitute a shape of its own.
    const float minEdge = b2_linearSlop;
    const float minArea = b2_linearSlop * b2_linearSlop;
    for (const Shape2D& s : shapes) {
        if (s.circle) {
            if (!(s.radius > 0.5f * b2_linearSlop) || !std::isfinite(s.centre.x) || !std::isfinite(s.centre.y))
                continue;
            b2CircleShape circle;
            circle.m_p = B2(s.centre);
            circle.m_radius = s.radius;
            def.shape = &circle;
            c.fixtures_.push_back(target->CreateFixture(&def));
            continue;
        }
        // A Box2D polygon is convex and holds a limited number of corners, so one outline may turn
        // into several fixtures. That is why CollectPairs merges contacts by collider.
        for (const auto& piece : ConvexPieces(s.points, b2_maxPolygonVertices, minEdge, minArea)) {
            b2Vec2 v[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < piece.size(); ++i) v[i] = B2(piece[i]);
            b2PolygonShape poly;
            poly.Set(v, static_cast<int32>(piece.size()));
            def.shape = &poly;
            c.fixtures_.push_back(target->CreateFixture(&def));
        }
    }
    if (target->GetType() != b2_staticBody) target->SetAwake(true);
    for (b2Fixture* f : c.fixtures_) WakeAround(f);
    if (c.fixtures_.empty() && !shapes.empty()) {
        Log::Warning("[PhysicsWorld2D] The collider of '" + c.Object().Name() +
                     "' has no usable shape (too small or flat)");
    }
    c.attached_ = body;
    c.world_ = this;
    // Noted even when no piece was usable, so the next sync finds nothing changed and does not
    // rebuild and warn again.
    c.builtShapes_ = shapes;
    c.built_ = Collider2D::Settings{c.isTrigger, c.friction, c.restitution, c.density, c.layer, c.contactMask};
    // Creating a fixture makes Box2D recompute the body's mass from density, which would undo a
    // mass set by hand.
    if (body && !body->autoMass_) ReapplyMass(*body);
}

void PhysicsWorld2D::NoteBodyPlacement(RigidBody2D& rb) {
    // As the body reports it, so the next write-back sees no movement where there was none.
    rb.bodyPosition_ = V2(rb.body_->GetPosition()) * UnitsPerMetre();
    rb.bodyAngle_ = rb.body_->GetAngle() * kRadToDeg;
}

void PhysicsWorld2D::WakeAround(b2Fixture* fixture) {
    struct Wake : b2QueryCallback {
        const b2Body* self;
        bool ReportFixture(b2Fixture* other) override {
            b2Body* b = other->GetBody();
            if (b != self && b->GetType() != b2_staticBody) b->SetAwake(true);
            return true;
        }
    } wake;
    wake.self = fixture->GetBody();
    world_->QueryAABB(&wake, fixture->GetAABB(0));
}

void PhysicsWorld2D::DetachCollider(Collider2D& c) {
    // A collider's own body takes its fixtures with it. On a shared body only this collider's
    // fixtures are destroyed, and a mass set by hand is put back, since Box2D recomputes it on
    // removal. The Box2D calls need the old pointers, so these are cleared afterwards.
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else if (c.attached_ && c.attached_->body_) {
        for (b2Fixture* f : c.fixtures_) c.attached_->body_->DestroyFixture(f);
        if (!c.attached_->autoMass_) ReapplyMass(*c.attached_);
    }
    c.fixtures_.clear();
    c.attached_ = nullptr;
    c.world_ = nullptr;
    c.builtShapes_.clear();
}

RigidBody2D* PhysicsWorld2D::FindBody(const SceneObject& object) {
    for (const SceneObject* p = &object; p; p = p->Parent()) {
        for (const auto& comp : p->Components()) {
            auto* rb = dynamic_cast<RigidBody2D*>(comp.get());
            // The nearest usable body wins, the object's own first. A disabled one is passed over,
            // so its colliders move to the next body above. Requiring body_ is why SyncStructure
            // makes bodies before it looks at colliders.
            if (rb && !rb->IsDestroyed() && rb->IsActiveAndEnabled() && rb->body_) return rb;
        }
    }
    return nullptr;
}

Affine2D PhysicsWorld2D::ShapeMap(const SceneObject& colliderObject, const SceneObject* bodyObject) const {
    // Into the frame of the body (position and rotation only: the scale belongs to the shape).
    const SceneObject& top = bodyObject ? *bodyObject : colliderObject;
    const Affine2D topMatrix = InFrame(top);
    // The pose leaves out the body's scale, so that scale stays in the result and is baked into
    // the shape. For a body at (100, 50) with scale 2 and no rotation, its own collider's corner
    // (3, 1) maps to (6, 2).
    const Affine2D pose = Affine2D::TRS(topMatrix.Translation(), topMatrix.RotationDeg(), {1.0f, 1.0f});
    return pose.Inverse() * (&top == &colliderObject ? topMatrix : InFrame(colliderObject));
}

// ---------------------------------------------------------------- placements

PhysicsWorld2D::Placement PhysicsWorld2D::ReadPlacement(const SceneObject& object) const {
    const Affine2D m = InFrame(object);
    return Placement{m.Translation(), m.RotationDeg()};
}

void PhysicsWorld2D::WritePlacement(SceneObject& object, Vec2 position, float rotation, bool turn) const {
    const SceneObject* frame = FrameOf(object);
    // The root canvas defines the physics space, so its own placement in it is the origin whatever
    // happens, and there is nothing to write.
    if (frame == &object) return;
    const Affine2D frameWorld = FrameMatrix(frame);
    const SceneObject* parent = object.Parent();
    const Affine2D parentWorld = parent ? WorldOf(*parent) : Affine2D::Identity();
    // Only position and rotation are written: the object's scale stays exactly as it was.
    const Vec2 local = parentWorld.Inverse().Apply(frameWorld.Apply(position));
    object.localPosition.x = local.x;
    object.localPosition.y = local.y;
    if (turn) {
        // Turn the object by the difference; under a mirrored parent a turn runs the other way.
        const float now = InFrame(object).RotationDeg();
        const float sense = (frameWorld.Inverse() * parentWorld).Determinant() < 0.0f ? -1.0f : 1.0f;
        // The difference is wrapped so the object turns the short way: from 170 to -170 is -340,
        // which wraps to a turn of 20.
        object.localRotation = WrapDegrees(object.localRotation + sense * WrapDegrees(rotation - now));
    }
}

void PhysicsWorld2D::SyncPlacements(int steps) {
    const float toM = ToMetres();
    for (RigidBody2D* rb : bodies_) {
        if (rb->world_ != this || !rb->body_) continue;
        b2Body* b = rb->body_;
        const Placement p = ReadPlacement(rb->Object());
        // An exact comparison works because the noted placement came from the same ReadPlacement;
        // WriteBack notes it again after its own writes, so they do not look like moves by game
        // code.
        if (p.position != rb->seenPosition_ || p.rotation != rb->seenRotation_) {
            // Game code (or an animation) moved the object since the world last looked.
            rb->seenPosition_ = p.position;
            rb->seenRotation_ = p.rotation;
            // The test is per step: a move of 3 m with 3 steps left is 1 m a step, and that is
            // held against Box2D's limit for one step.
            const float jump = Vec2::Distance(p.position * toM, V2(b->GetPosition())) / static_cast<float>(steps);
            const float swing =
                std::fabs(WrapRadians(p.rotation * kDegToRad - b->GetAngle())) / static_cast<float>(steps);
            if (b->GetType() == b2_kinematicBody && jump <= b2_maxTranslation && swing <= b2_maxRotation) {
                rb->followSteps_ = steps;
            } else {
                // Dynamic and fixed bodies jump; so does a kinematic one sent further than the
                // solver moves a body in a step (a reset rather than a sweep).
                rb->followSteps_ = 0;
                if (b->GetType() == b2_kinematicBody) {
                    b->SetLinearVelocity(b2Vec2_zero);
                    b->SetAngularVelocity(0.0f);
                }
                b->SetTransform(B2(p.position * toM), p.rotation * kDegToRad);
                b->SetAwake(true);
                NoteBodyPlacement(*rb);
                if (b->GetType() != b2_dynamicBody) {
                    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) WakeAround(f);
                }
            }
        }
        if (rb->followSteps_ > 0 && b->GetType() == b2_kinematicBody) {
            // Sweep to the object's placement over the steps it has, so the body pushes what
            // lies on its way instead of jumping into it.
            const float span = static_cast<float>(rb->followSteps_ * stepSeconds_);
            // The velocity is what covers the remaining way in the remaining time: 0.1 m in 3
            // steps of 1/60 s is 2 m/s. It is worked out again at each step, so rounding does not
            // add up.
            const b2Vec2 v = (1.0f / span) * (B2(rb->seenPosition_ * toM) - b->GetPosition());
            b->SetLinearVelocity(v);
            const float turn = rb->fixedRotation_ ? 0.0f : WrapRadians(rb->seenRotation_ * kDegToRad - b->GetAngle());
            b->SetAngularVelocity(turn / span);
            b->SetAwake(true);
        }
    }
    for (Collider2D* c : colliders_) {
        if (c->world_ != this || !c->ownBody_) continue;
        const Placement p = ReadPlacement(c->Object());
        if (p.position == c->seenPosition_ && p.rotation == c->seenRotation_) continue;
        c->seenPosition_ = p.position;
        c->seenRotation_ = p.rotation;
        c->ownBody_->SetTransform(B2(p.position * toM), p.rotation * kDegToRad);
        for (b2Fixture* f : c->fixtures_) WakeAround(f);
    }
}

void PhysicsWorld2D::WriteBack() {
    const float upm = UnitsPerMetre();
    for (RigidBody2D* rb : bodies_) {
        if (rb->world_ != this || !rb->body_) continue;
        b2Body* b = rb->body_;
        // followSteps_ counts down by one for each step solved. Until it reaches zero the object
        // is left alone; writing the body's halfway position to it would pull the object back from
        // where game code put it.
        if (rb->followSteps_ > 0 && b->GetType() == b2_kinematicBody) {
            // The object already is where the body is going.
            if (--rb->followSteps_ > 0) continue;
            // Arrived: land exactly on the object's placement and stop there.
            const float angle = rb->fixedRotation_
                                    ? b->GetAngle()
                                    : b->GetAngle() + WrapRadians(rb->seenRotation_ * kDegToRad - b->GetAngle());
            // The angle is reached by the shortest turn from the present one, so a body that has
            // turned several times keeps its count of turns instead of spinning back.
            b->SetTransform(B2(rb->seenPosition_ * ToMetres()), angle);
            b->SetLinearVelocity(b2Vec2_zero);
            b->SetAngularVelocity(0.0f);
            NoteBodyPlacement(*rb);
            continue;
        }
        if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        const Vec2 position = V2(b->GetPosition()) * upm;
        const float angle = b->GetAngle() * kRadToDeg;
        // Compared with what the body itself last reported, not with the object, as a trip through
        // the matrices loses a little and would look like movement.
        const bool moved = position != rb->bodyPosition_;
        const bool turned = angle != rb->bodyAngle_;
        if (!moved && !turned) continue;
        // If the body only turned, the object's own noted placement is passed back rather than the
        // converted body position, so the object does not creep.
        WritePlacement(rb->Object(), moved ? position : rb->seenPosition_, angle, turned);
        rb->bodyPosition_ = position;
        rb->bodyAngle_ = angle;
        // Read back instead of assumed, because the matrices round; SyncPlacements compares for
        // equality and would otherwise take this write for a move and reset the body.
        const Placement seen = ReadPlacement(rb->Object());
        rb->seenPosition_ = seen.position;
        rb->seenRotation_ = seen.rotation;
    }
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld2D::CollectPairs(std::map<PairKey, Pair>& out) {
    const float upm = UnitsPerMetre();
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so touching has to be asked
        // for.
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        if (!ca || !cb || ca == cb) continue;
        // The lower serial number becomes side a. The fixtures are swapped along so the velocities
        // belong to the right side, and the normal is negated to point from a to b.
        const bool swap = cb->serial_ < ca->serial_;
        if (swap) {
            std::swap(ca, cb);
            std::swap(fa, fb);
        }
        const PairKey key{ca->serial_, cb->serial_};
        if (out.count(key)) continue;  // another piece of the same two colliders
        Pair pair;
        pair.a = {ca, ca->Token()};
        pair.b = {cb, cb->Token()};
        pair.trigger = fa->IsSensor() || fb->IsSensor();
        if (!pair.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            const int n = contact->GetManifold()->pointCount;
            b2Vec2 point = b2Vec2_zero;
            for (int i = 0; i < n; ++i) point += wm.points[i];
            // The contact is reported at the mean of its points: (0, 0) and (2, 0) give (1, 0).
            // With no points the sum stays zero and must not be divided.
            if (n > 0) point *= 1.0f / static_cast<float>(n);
            // Box2D's normal points from fixture A to fixture B.
            const b2Vec2 normal = swap ? -wm.normal : wm.normal;
            const b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
            const b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(point);
            pair.pointCount = n;
            pair.point = V2(point) * upm;
            pair.normal = V2(normal);
            // A pair that met in this step reports how fast it met, not what the solver left.
            const auto impact = impacts_->relative.find({key.a, key.b});
            pair.relativeVelocity = V2(impact != impacts_->relative.end() ? impact->second : vb - va) * upm;
        }
        out.emplace(key, std::move(pair));
    }
}

void PhysicsWorld2D::AddTriggerOverlaps(std::map<PairKey, Pair>& out) {
    // Box2D only pairs shapes when one of the bodies is dynamic. A trigger on a kinematic or
    // fixed body must still notice the fixed and kinematic colliders it overlaps (the claw's
    // trigger reaching the floor), so those are found here with a query and an exact test.
    struct Query : b2QueryCallback {
        b2Fixture* self = nullptr;
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* other) override {
            if (other->GetBody() == self->GetBody() || other->GetBody()->GetType() == b2_dynamicBody) return true;
            if (!FiltersMeet(self->GetFilterData(), other->GetFilterData())) return true;
            if (OneRig(self->GetBody(), other->GetBody())) return true;
            // The query compares bounding boxes; this tests the actual shapes, so a near miss at a
            // corner does not count.
            if (b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, self->GetBody()->GetTransform(),
                              other->GetBody()->GetTransform())) {
                hits.push_back(other);
            }
            return true;
        }
    } query;
    for (Collider2D* c : colliders_) {
        if (c->world_ != this || !c->isTrigger || c->fixtures_.empty()) continue;
        if (c->fixtures_.front()->GetBody()->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f : c->fixtures_) {
            query.self = f;
            query.hits.clear();
            world_->QueryAABB(&query, f->GetAABB(0));
            for (b2Fixture* g : query.hits) {
                Collider2D* other = ColliderOf(g);
                if (!other || other == c) continue;
                Collider2D* a = c->serial_ < other->serial_ ? c : other;
                Collider2D* b = a == c ? other : c;
                const PairKey key{a->serial_, b->serial_};
                // Box2D may have reported the pair already, two triggers find each other from both
                // sides, and a collider in several pieces is found several times; the first entry
                // stays.
                if (out.count(key)) continue;
                Pair pair;
                pair.a = {a, a->Token()};
                pair.b = {b, b->Token()};
                pair.trigger = true;
                out.emplace(key, std::move(pair));
            }
        }
    }
}

namespace {

enum class Phase { Begin, Stay, End };

void Call(ContactListener2D& l, bool trigger, Phase phase, const Contact2D& c) {
    if (trigger) {
        if (phase == Phase::Begin) l.OnTriggerBegin2D(c);
        else if (phase == Phase::Stay) l.OnTriggerStay2D(c);
        else l.OnTriggerEnd2D(c);
    } else {
        if (phase == Phase::Begin) l.OnCollisionBegin2D(c);
        else if (phase == Phase::Stay) l.OnCollisionStay2D(c);
        else l.OnCollisionEnd2D(c);
    }
}

const char* CallName(bool trigger, Phase phase) {
    // The columns follow the order of the Phase values and the row is 1 for triggers, so a trigger
    // in Phase::Stay gives "OnTriggerStay2D".
    static const char* names[2][3] = {{"OnCollisionBegin2D", "OnCollisionStay2D", "OnCollisionEnd2D"},
                                      {"OnTriggerBegin2D", "OnTriggerStay2D", "OnTriggerEnd2D"}};
    return names[trigger ? 1 : 0][static_cast<int>(phase)];
}

bool Alive(const std::shared_ptr<LifeToken>& t) { return t && t->alive; }

}  // namespace

void PhysicsWorld2D::Deliver(const std::map<PairKey, Pair>& before, const std::map<PairKey, Pair>& after) {
    struct Event {
        Phase phase;
        const Pair* pair;
    };
    std::vector<Event> events;
    // A pair in this step but not in the last begins, one in both stays, one only in the last
    // ends. Three passes keep the groups in that order. With {1,2} and {1,3} before and {1,3} and
    // {2,3} after, {2,3} begins, {1,3} stays and {1,2} ends.
    for (const auto& [key, pair] : after) {
        if (!before.count(key)) events.push_back({Phase::Begin, &pair});
    }
    for (const auto& [key, pair] : after) {
        if (before.count(key)) events.push_back({Phase::Stay, &pair});
    }
    for (const auto& [key, pair] : before) {
        if (!after.count(key)) events.push_back({Phase::End, &pair});
    }
    if (events.empty()) return;

    struct Listener {
        Component* component;
        ContactListener2D* listener;
        std::shared_ptr<LifeToken> token;
    };
    std::vector<Listener> listeners;
    auto deliverSide = [&](const Side& self, const Side& other, const Pair& pair, Phase phase, bool flipped) {
        // A destroyed collider hears nothing, but the other side still gets its end call, with the
        // other collider left null.
        if (!Alive(self.token)) return;
        Collider2D* me = self.collider;
        Contact2D info;
        info.collider = me;
        if (Alive(other.token)) {
            info.other = other.collider;
            info.otherObject = &other.collider->Object();
            info.otherBody = other.collider->attached_;
        }
        if (!pair.trigger && phase != Phase::End) {
            info.pointCount = pair.pointCount;
            info.point = pair.point;
            // Values are stored for side a looking at b. For b's listeners both vectors are
            // negated: a normal of (0, 1) becomes (0, -1).
            info.normal = flipped ? -pair.normal : pair.normal;
            info.relativeVelocity = flipped ? -pair.relativeVelocity : pair.relativeVelocity;
        }
        // The collider's own object hears of it, and the body's object when the collider sits
        // below it.
        SceneObject* objects[2] = {&me->Object(), nullptr};
        // The body's object is added only if it is another one, or its listeners would be called
        // twice.
        if (RigidBody2D* body = me->attached_; body && &body->Object() != objects[0]) objects[1] = &body->Object();
        for (SceneObject* obj : objects) {
            if (!obj) continue;
            listeners.clear();
            // Listeners are gathered before one is called, because a handler may add or remove
            // components and disturb the list being walked.
            for (const auto& comp : obj->Components()) {
                if (comp->IsDestroyed() || !comp->IsActiveAndEnabled()) continue;
                if (auto* l = dynamic_cast<ContactListener2D*>(comp.get()))
                    listeners.push_back({comp.get(), l, comp->Token()});
            }
            for (const Listener& l : listeners) {
                // An earlier handler may have destroyed or disabled this one, or the collider.
                if (!Alive(l.token) || !l.component->IsActiveAndEnabled() || !Alive(self.token)) continue;
                // info is shared by the calls for this side, so the pointers are cleared as soon
                // as a handler has destroyed the other collider.
                if (info.other && !Alive(other.token)) {
                    info.other = nullptr;
                    info.otherObject = nullptr;
                    info.otherBody = nullptr;
                }
                Engine::Guarded(CallName(pair.trigger, phase), l.component->Name(),
                                [&] { Call(*l.listener, pair.trigger, phase, info); });
            }
        }
    };
    for (const Event& e : events) {
        deliverSide(e.pair->a, e.pair->b, *e.pair, e.phase, false);
        deliverSide(e.pair->b, e.pair->a, *e.pair, e.phase, true);
    }
}

bool PhysicsWorld2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    // The answer does not depend on the order of the arguments: serials 7 and 4 give the key {4,
    // 7} both ways. It reflects the last completed step.
    const PairKey key{std::min(a.serial_, b.serial_), std::max(a.serial_, b.serial_)};
    return pairs_.count(key) != 0;
}

std::vector<Collider2D*> PhysicsWorld2D::TouchingOf(const Collider2D& c) const {
    std::vector<Collider2D*> out;
    for (const auto& [key, pair] : pairs_) {
        if (key.a == c.serial_ && Alive(pair.b.token)) out.push_back(pair.b.collider);
        else if (key.b == c.serial_ && Alive(pair.a.token)) out.push_back(pair.a.collider);
    }
    std::sort(out.begin(), out.end(), [](const Collider2D* x, const Collider2D* y) { return x->serial_ < y->serial_; });
    return out;
}

// ---------------------------------------------------------------- debug drawing

void PhysicsWorld2D::SetDebugDraw(bool on) {
    debugDraw_ = on;
    EnsureOverlay();
}

void PhysicsWorld2D::EnsureOverlay() {
    if (!debugDraw_) {
        if (SceneObject* o = overlay_.Get()) o->GetScene().Destroy(o);
        overlay_ = nullptr;
        return;
    }
    // A scene load takes the overlay with it; it comes back in the new scene.
    if (overlay_) return;
    SceneObject* o = scene_.CreateObject("PhysicsDebugOverlay");
    LayoutRect::Ensure(*o);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = kOverlaySortingOrder;
    auto* outline = o->AddComponent<ColliderOutline2D>();
    outline->raycastTarget = false;
    overlay_ = o;
}

void PhysicsWorld2D::CollectOutlines(std::vector<Outline>& out) const {
    const float upm = UnitsPerMetre();
    const Color kFixed = Color::FromHex(0xF06FB0);
    const Color kKinematic = Color::FromHex(0x4DA3FF);
    const Color kDynamic = Color::FromHex(0x45D66B);
    const Color kSleeping = Color::FromHex(0x9AA0A6);
    const Color kTrigger = Color::FromHex(0xFFD23F);
    const Color kDisabled = Color::FromHex(0xD0D0D0, 0.45f);
    constexpr int kCircleSegments = 28;

    // Takes centre and radius in the space that toWorld starts from, and adds a ring and a spoke.
    // The angle shifts the ring's first corner too, so ring and spoke turn together.
    auto circle = [&](Vec2 centre, float radius, float angle, const Affine2D& toWorld, Color color) {
        Outline ring;
        ring.color = color;
        for (int i = 0; i < kCircleSegments; ++i) {
            const float t = angle + 2.0f * kPi * static_cast<float>(i) / kCircleSegments;
            ring.points.push_back(toWorld.Apply(centre + Vec2{std::cos(t), std::sin(t)} * radius));
        }
        out.push_back(std::move(ring));
        // A spoke shows how the circle has turned.
        Outline spoke;
        spoke.closed = false;
        spoke.color = color;
        spoke.points = {toWorld.Apply(centre), toWorld.Apply(centre + Vec2{std::cos(angle), std::sin(angle)} * radius)};
        out.push_back(std::move(spoke));
    };

    for (const Collider2D* c : colliders_) {
        if (c->IsDestroyed()) continue;
        const SceneObject& obj = c->Object();
        if (!Mine(obj) || !obj.ActiveInHierarchy()) continue;
        // Drawn from the fixtures, so what shows is what Box2D really uses, including the split
        // into convex pieces. An enabled collider without fixtures is not drawn.
        if (c->world_ == this && !c->fixtures_.empty()) {
            // Fixture points go through the body's transform in metres, are scaled up to layout
            // units, and then leave the physics space for world units.
            const Affine2D toWorld = FrameMatrix(FrameOf(obj)) * ScaleMatrix({upm, upm});
            for (const b2Fixture* f : c->fixtures_) {
                const b2Body* b = f->GetBody();
                Color color = kFixed;
                if (f->IsSensor()) color = kTrigger;
                else if (b->GetType() == b2_kinematicBody) color = kKinematic;
                else if (b->GetType() == b2_dynamicBody) color = b->IsAwake() ? kDynamic : kSleeping;
                const b2Transform& xf = b->GetTransform();
                if (f->GetType() == b2Shape::e_circle) {
                    const auto* s = static_cast<const b2CircleShape*>(f->GetShape());
                    circle(V2(b2Mul(xf, s->m_p)), s->m_radius, b->GetAngle(), toWorld, color);
                } else if (f->GetType() == b2Shape::e_polygon) {
                    const auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
                    Outline poly;
                    poly.color = color;
                    for (int i = 0; i < s->m_count; ++i)
                        poly.points.push_back(toWorld.Apply(V2(b2Mul(xf, s->m_vertices[i]))));
                    out.push_back(std::move(poly));
                }
            }
        } else if (!c->Enabled()) {
            // Switched off: drawn faintly where it would be, from its own description.
            std::vector<Shape2D> shapes;
            c->CollectShapes(shapes);
            const Affine2D toWorld = WorldOf(obj);
            for (const Shape2D& s : shapes) {
                if (s.circle) {
                    // The circle is transformed first so its radius takes the object's scale; the
                    // helper then gets an identity matrix, as the values are already in world
                    // units.
                    const Shape2D w = s.Transformed(toWorld);
                    circle(w.centre, w.radius, toWorld.RotationDeg() * kDegToRad, Affine2D::Identity(), kDisabled);
                } else {
                    Outline poly;
                    poly.color = kDisabled;
                    for (Vec2 p : s.points) poly.points.push_back(toWorld.Apply(p));
                    out.push_back(std::move(poly));
                }
            }
        }
    }
}

}  // namespace engine
