#pragma once
// A scene owns its root objects (and through them every object and component).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine& GetEngine() const { return *engine_; }

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the frame; Refs to the object, its subtree and their components read
    // none from this call on, and none of them is updated again.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Deep copy of a template subtree under `parent` (nullptr: a root of this scene). References
    // inside the copied subtree are pointed at the copies; references outside it are kept.
    SceneObject* Copy(const SceneObject& source, SceneObject* parent, bool keepWorldPlacement = false);

    // The first component of type T on an object active in the hierarchy, over this scene and the
    // persistent one, in creation order.
    template <class T>
    T* FindActive() const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    // The first object with this name, depth first from the roots (inactive ones too).
    SceneObject* Find(const std::string& name) const;

    std::vector<SceneObject*> Roots() const;
    std::size_t RootCount() const { return roots_.size(); }

    // The scene's system of type T (made with T(Scene&) on first use), or null when it has none.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

private:
    friend class SceneObject;
    friend class Engine;

    std::unique_ptr<SceneObject> TakeRoot(SceneObject* object);
    void AddRoot(std::unique_ptr<SceneObject> object, int index = -1);
    std::vector<std::unique_ptr<SceneObject>>& RootList() { return roots_; }

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
};

}  // namespace engine

#include "engine/core/Engine.h"

namespace engine {
template <class T>
T* Scene::FindActive() const {
    return engine_->FindActive<T>();
}
template <class T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
    return engine_->FindAll<T>(includeInactive);
}
template <class T>
T* Scene::FindSystem() const {
    for (const auto& s : systems_) {
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
}
template <class T>
T& Scene::System() {
    if (T* t = FindSystem<T>()) return *t;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    systems_.push_back(std::move(made));
    return ref;
}
}  // namespace engine

namespace engine {
template <class T>
T* Engine::FindActive() const {
    for (auto* list : {&components_, &newcomers_}) {
        for (Component* c : *list) {
            if (c->IsDestroyed() || !c->Object().ActiveInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
    }
    return nullptr;
}
template <class T>
std::vector<T*> Engine::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (auto* list : {&components_, &newcomers_}) {
        for (Component* c : *list) {
            if (c->IsDestroyed()) continue;
            if (!includeInactive && !c->Object().ActiveInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
    }
    return out;
}
}  // namespace engine
