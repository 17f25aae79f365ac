#pragma once
// The word puzzle's reuse pool of copies of one template object (tiles, wheel letters). A copy
// counts as free when it is inactive, whoever deactivated it. (The framework's pool, which tags its
// copies, is Tallowcraft::ObjectPool in foundation/ObjectPool.h.)
//
// Pools are plain objects owned by the component that creates them. They hold weak handles: a
// copy destroyed by someone else (a scene unload) is simply no longer handed out.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Lexiweave {

class ObjectPool {
public:
    // Makes initialSize copies of objectTemplate under parent, each deactivated.
    ObjectPool(engine::SceneObject& objectTemplate, int initialSize, engine::SceneObject& parent);

    // A new, empty, active object named name under containerParent (keeping its world position).
    static engine::SceneObject* CreatePoolContainer(engine::SceneObject& containerParent, const std::string& name);

    // The first inactive copy in creation order, or a new one; activated. With a parent the
    // copy is then moved under it, keeping its local placement.
    engine::SceneObject* GetObject();
    engine::SceneObject* GetObject(engine::SceneObject& parent);
    template <class M>
    M* GetObject() {
        return GetObject()->GetComponent<M>();
    }
    template <class M>
    M* GetObject(engine::SceneObject& parent) {
        return GetObject(parent)->GetComponent<M>();
    }

    // Deactivates the copy and parks it under the pool's parent.
    void ReturnObjectToPool(engine::SceneObject& object);
    void ReturnAllObjectsToPool();

    const std::vector<engine::Ref<engine::SceneObject>>& InstantiatedObjects() const { return instantiatedObjects; }

private:
    engine::SceneObject* CreateObject();

    engine::Ref<engine::SceneObject> objectTemplate;
    std::vector<engine::Ref<engine::SceneObject>> instantiatedObjects;
    engine::Ref<engine::SceneObject> parent;
};

}  // namespace Lexiweave
