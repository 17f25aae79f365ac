#pragma once
// Base of every behaviour attached to a scene object.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Scene;
class Engine;

class Component {
public:
    virtual ~Component();

    SceneObject& Object() const { return *owner_; }
    const std::string& Name() const;

    // The component's own switch; it runs only while this is set and its object is active in the hierarchy.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return notifiedEnabled_; }
    // True from the moment Destroy is called on it or its object.
    bool IsDestroyed() const { return destroyed_; }

    // --- Lifecycle hooks, called by the engine inside its catch-all. ---
    // The creation hook: once, the first time the component's object is active in the hierarchy
    // (at once for a component added to an active object, on first activation for a template).
    virtual void OnCreate() {}
    // Each time the component becomes enabled and active in the hierarchy (after OnCreate).
    virtual void OnEnable() {}
    // Once, on the first frame the component is enabled, before its first OnUpdate.
    virtual void OnStart() {}
    // Every frame while enabled. The engine's own version tells the engine that this component
    // has nothing to do each frame, and it is not called again: a component costs a frame only
    // when it overrides the hook (and never calls this one).
    virtual void OnUpdate() { updates_ = false; }
    // Every frame while enabled, after routines and scheduled calls, before layout. As with
    // OnUpdate, the engine's own version is called once.
    virtual void OnLateUpdate() { lateUpdates_ = false; }
    // Each time it stops being enabled or active in the hierarchy, and before OnDestroy.
    virtual void OnDisable() {}
    // Once, when the deferred destroy is carried out (only if OnCreate ran).
    virtual void OnDestroy() {}
    // The application is paused (true) or resumed (false).
    virtual void OnPause(bool /*paused*/) {}

    // Lists every Ref field so that Copy can point references inside a copied subtree at the copies.
    virtual void VisitRefs(RefVisitor& /*visitor*/) {}

    // --- Routines: they stop when the object is deactivated or the component destroyed. ---
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // --- Named calls after a delay (game time); they keep running while the component lives. ---
    void ScheduleCall(const std::string& name, std::function<void()> fn, float seconds);
    void ScheduleRepeating(const std::string& name, std::function<void()> fn, float first, float period);
    // An empty name cancels every call of this component.
    void CancelScheduled(const std::string& name = "");
    bool IsScheduled(const std::string& name = "") const;

    template <class T>
    T* GetComponent() const;
    Scene& GetScene() const;

    std::shared_ptr<LifeToken> Token() const { return token_; }

protected:
    Component() : token_(std::make_shared<LifeToken>()) {}
    // Copies carry the designer values of the derived class and the enabled switch, never identity.
    Component(const Component& other) : token_(std::make_shared<LifeToken>()), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    SceneObject* owner_ = nullptr;
    std::shared_ptr<LifeToken> token_;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool notifiedEnabled_ = false;
    bool destroyed_ = false;
    bool registered_ = false;  // in the engine's update list (set at the start of the next frame)
    bool updates_ = true;      // cleared by the engine's own OnUpdate: left out of the update list
    bool lateUpdates_ = true;  // the same for OnLateUpdate
};

namespace detail {
template <class T>
std::unique_ptr<Component> CloneComponent(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(c));
    } else {
        throw std::logic_error("component type cannot be copied");
    }
}
}  // namespace detail

}  // namespace engine
