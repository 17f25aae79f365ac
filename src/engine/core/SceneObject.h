#pragma once
// A node of the scene: a name, an active flag, a parent and children, a transform and components.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // A designer's label for a kind of object, asked by contact handlers ("is this the claw's
    // inner zone?"). Unlike the name it is not used for finding objects; copies keep it.
    std::string tag;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    SceneObject* Parent() const { return parent_; }
    std::vector<SceneObject*> Children() const;
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(std::size_t i) const { return children_.at(i).get(); }
    SceneObject* FindChild(const std::string& name) const;
    // nullptr makes it a root of its scene. With keepWorldPlacement the world position, rotation
    // and scale stay as they were; otherwise the local values stay.
    void SetParent(SceneObject* parent, bool keepWorldPlacement = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsDescendantOf(const SceneObject* other) const;
    // Changes whenever a child is added, removed, reordered, switched on or off, or destroyed:
    // a layout compares it instead of walking every child each frame.
    std::uint64_t ChildrenVersion() const { return childrenVersion_; }
    // Changes with ChildrenVersion and also when a child gains or loses a component or a child
    // of its own: what the children hold, for walks that skip the empty ones.
    std::uint64_t ChildrenContentVersion() const { return childrenContent_; }

    // Plain transform: position, z rotation in degrees and scale relative to the parent.
    Vec3 localPosition;
    float localRotation = 0.0f;
    Vec3 localScale{1.0f, 1.0f, 1.0f};

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vec2 WorldPosition() const { return WorldMatrix().Translation(); }
    void SetWorldPosition(Vec2 p);
    // Sets the local transform so the world placement becomes `world` (no skew).
    void SetWorldMatrix(const Affine2D& world);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    Scene& GetScene() const { return *scene_; }
    // Moves this root object into the engine's persistent scene, which survives scene loads.
    void KeepAcrossScenes();

    std::shared_ptr<LifeToken> Token() const { return token_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    SceneObject(Scene* scene, std::string name);
    void AttachComponent(std::unique_ptr<Component> c, Component::Cloner cloner);
    // Brings the components of this subtree in line with their active state, calling hooks.
    void RefreshEnabledState();
    void SetSceneRecursive(Scene* scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_;
    std::string name_;
    std::shared_ptr<LifeToken> token_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    std::uint64_t childrenVersion_ = 0;
    std::uint64_t childrenContent_ = 0;
    void ChildrenChanged() {
        ++childrenVersion_;
        ++childrenContent_;
        if (parent_) ++parent_->childrenContent_;
    }
    void ComponentsChanged() {
        if (parent_) ++parent_->childrenContent_;
    }
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), &detail::CloneComponent<T>);
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeSelf_) return;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (auto& ch : children_) {
        ch->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
