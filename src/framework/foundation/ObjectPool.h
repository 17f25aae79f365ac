#pragma once
// The framework's reuse pool of copies of one template object (list rows, coins). It tags each
// copy with a PoolObject that knows its pool and whether it is free, and can hide a free copy
// either by deactivating it or by making it transparent and deaf to input while it stays active.
// (The word puzzle's simpler pool is Lexiweave::ObjectPool in foundation/PuzzleObjectPool.h.)
//
// Pools are plain objects owned by the component that creates them. They hold weak handles: a
// copy destroyed by someone else (a scene unload) is simply no longer handed out.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tallowcraft {
class PoolObject;
}

namespace Tallowcraft {

class ObjectPool {
public:
    enum class PoolBehaviour {
        // A free copy is inactive.
        SceneObject = 0,
        // A free copy stays active (its per-frame code keeps running) with group alpha 0, not
        // interactable and not blocking input.
        GroupAlpha = 1,
    };

    ObjectPool(engine::SceneObject& objectTemplate, int initialSize, engine::SceneObject& parent,
               PoolBehaviour poolBehaviour = PoolBehaviour::SceneObject);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Like the puzzle's pool, but the container is deactivated at once, so whatever is parked in
    // it stays hidden.
    static engine::SceneObject* CreatePoolContainer(engine::SceneObject& containerParent, const std::string& name);

    // The first free copy or a new one, made visible. instantiated reports whether a copy had to
    // be made for this call.
    engine::SceneObject* GetObject();
    engine::SceneObject* GetObject(bool& instantiated);
    engine::SceneObject* GetObject(engine::SceneObject& parent);
    engine::SceneObject* GetObject(engine::SceneObject& parent, bool& instantiated);
    template <class M>
    M* GetObject() {
        return GetObject()->GetComponent<M>();
    }
    template <class M>
    M* GetObject(bool& instantiated) {
        return GetObject(instantiated)->GetComponent<M>();
    }
    template <class M>
    M* GetObject(engine::SceneObject& parent) {
        return GetObject(parent)->GetComponent<M>();
    }
    template <class M>
    M* GetObject(engine::SceneObject& parent, bool& instantiated) {
        return GetObject(parent, instantiated)->GetComponent<M>();
    }

    // Returns an object to the pool that made it; an object that no pool made is left alone
    // with a warning.
    static void ReturnObjectToPool(engine::SceneObject& object);
    void ReturnObjectToPool(PoolObject& poolObject);
    void ReturnAllObjectsToPool();

    PoolBehaviour Behaviour() const { return poolBehaviour; }
    const std::vector<engine::Ref<PoolObject>>& PoolObjects() const { return poolObjects; }

private:
    PoolObject* CreateObject();

    engine::Ref<engine::SceneObject> objectTemplate;
    std::vector<engine::Ref<PoolObject>> poolObjects;
    engine::Ref<engine::SceneObject> parent;
    PoolBehaviour poolBehaviour;
};

}  // namespace Tallowcraft
