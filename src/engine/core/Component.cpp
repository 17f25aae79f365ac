/*
 * Forwards a component's requests to the engine reached through its owner's scene, passing `this`
 * so that routines and named calls can be stopped per component. Work can start only with an owner
 * and before destruction; without an owner, stops do nothing and queries answer false. Enabling
 * also drives the hooks, through the state last reported to them.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace detail {
std::shared_ptr<LifeToken> TokenOf(const Component* c) { return c->Token(); }
std::shared_ptr<LifeToken> TokenOf(const SceneObject* o) { return o->Token(); }
}  // namespace detail

// Holders of the shared token can outlive the component, so they learn of its end here.
Component::~Component() {
    if (token_) token_->alive = false;
}

const std::string& Component::Name() const {
    static const std::string none;
    return owner_ ? owner_->Name() : none;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // After destruction notifiedEnabled_ must stay as it was: the destroy flush reads it to decide
    // on a last OnDisable.
    if (!owner_ || destroyed_) return;
    Engine& eng = owner_->GetScene().GetEngine();
    if (eng.HooksSuppressed()) return;
    bool should = enabled_ && owner_->ActiveInHierarchy();
    if (should == notifiedEnabled_) return;
    // Recorded before the hook runs, so a nested SetEnabled inside it compares against the new
    // state.
    notifiedEnabled_ = should;
    if (should) {
        Engine::Guarded("OnEnable", Name(), [this] { OnEnable(); });
    } else {
        Engine::Guarded("OnDisable", Name(), [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_) return {};
    return owner_->GetScene().GetEngine().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!owner_) return;
    owner_->GetScene().GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (!owner_) return;
    owner_->GetScene().GetEngine().Routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return owner_ && owner_->GetScene().GetEngine().Routines().IsRunning(handle);
}

void Component::ScheduleCall(const std::string& name, std::function<void()> fn, float seconds) {
    if (destroyed_) return;
    auto& eng = owner_->GetScene().GetEngine();
    // The due time is absolute: at game time 12, a delay of 1.5 gives 13.5.
    eng.Calls().Schedule(this, name, std::move(fn), eng.TimeState().gameTime + seconds, 0);
}

void Component::ScheduleRepeating(const std::string& name, std::function<void()> fn, float first, float period) {
    if (destroyed_) return;
    auto& eng = owner_->GetScene().GetEngine();
    // `first` delays only the opening call: at game time 10, first 2 and period 5 make it due at
    // 12.
    eng.Calls().Schedule(this, name, std::move(fn), eng.TimeState().gameTime + first, period);
}

void Component::CancelScheduled(const std::string& name) {
    if (!owner_) return;
    owner_->GetScene().GetEngine().Calls().Cancel(this, name);
}

bool Component::IsScheduled(const std::string& name) const {
    return owner_ && owner_->GetScene().GetEngine().Calls().IsScheduled(this, name);
}

// Needs an owner, unlike Name().
Scene& Component::GetScene() const { return owner_->GetScene(); }

}  // namespace engine
