#pragma once
// A reuse pool of copies of one template object, in the two flavours the game uses. They differ in
// how the pool knows a free copy:
//  - Tallowcraft::ObjectPool (list rows, coins) tags each copy with a PoolObject that knows its
//    pool and whether it is free, and hides a free copy either by deactivating it or by making it
//    transparent and deaf to input while it stays active. Its container starts inactive, so
//    whatever is parked in it stays hidden.
//  - Lexiweave::ObjectPool (tiles, wheel letters) counts a copy as free when it is inactive,
//    whoever deactivated it; its container stays active.
// One implementation (BasicObjectPool) serves both; PoolFlavour holds the few calls in which
// they differ.
//
// Pools are plain objects owned by the component that creates them. They hold weak handles: a
// copy destroyed by someone else (a scene unload) is simply no longer handed out.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tallowcraft {

class PoolObject;

enum class PoolTracking {
    Tagged,      // a PoolObject on each copy says whether it is free
    ByActivity,  // an inactive copy is free
};

enum class PoolBehaviour {
    // A free copy is inactive.
    SceneObject = 0,
    // A free copy stays active (its per-frame code keeps running) with group alpha 0, not
    // interactable and not blocking input. Tagged pools only: an active copy is never free to a
    // pool that goes by activity.
    GroupAlpha = 1,
};

// What a pool keeps: its template, its copies in creation order (their tags, or the copies
// themselves) and where free copies are parked.
template <class CopyT>
class PoolParts {
public:
    using PoolBehaviour = Tallowcraft::PoolBehaviour;
    PoolBehaviour Behaviour() const { return poolBehaviour; }

protected:
    using Copy = CopyT;
    engine::Ref<engine::SceneObject> objectTemplate;
    std::vector<engine::Ref<Copy>> copies;
    engine::Ref<engine::SceneObject> parent;
    PoolBehaviour poolBehaviour = PoolBehaviour::SceneObject;
};

template <PoolTracking Tracking>
class PoolFlavour;

template <>
class PoolFlavour<PoolTracking::Tagged> : public PoolParts<PoolObject> {
public:
    // Returns an object to the pool that made it; an object that no pool made is left alone
    // with a warning.
    static void ReturnObjectToPool(engine::SceneObject& object);
    void ReturnObjectToPool(PoolObject& poolObject);
    const std::vector<engine::Ref<PoolObject>>& PoolObjects() const { return copies; }
};

template <>
class PoolFlavour<PoolTracking::ByActivity> : public PoolParts<engine::SceneObject> {
public:
    // Deactivates the copy and parks it under the pool's parent.
    void ReturnObjectToPool(engine::SceneObject& object);
    const std::vector<engine::Ref<engine::SceneObject>>& InstantiatedObjects() const { return copies; }
};

template <PoolTracking Tracking>
class BasicObjectPool : public PoolFlavour<Tracking> {
    static constexpr bool kTagged = Tracking == PoolTracking::Tagged;
    using typename PoolFlavour<Tracking>::Copy;

public:
    using PoolFlavour<Tracking>::ReturnObjectToPool;

    // Makes initialSize copies of objectTemplate under parent, each free.
    BasicObjectPool(engine::SceneObject& objectTemplate, int initialSize, engine::SceneObject& parent,
                    PoolBehaviour poolBehaviour = PoolBehaviour::SceneObject);
    ~BasicObjectPool();
    BasicObjectPool(const BasicObjectPool&) = delete;
    BasicObjectPool& operator=(const BasicObjectPool&) = delete;

    // A new, empty object named name under containerParent (keeping its world position): inactive
    // for a tagged pool, active for one that goes by activity.
    static engine::SceneObject* CreatePoolContainer(engine::SceneObject& containerParent, const std::string& name);

    // The first free copy in creation order or a new one, made visible. instantiated reports
    // whether a copy had to be made for this call. With a parent the copy is then moved under it,
    // keeping its local placement.
    engine::SceneObject* GetObject();
    engine::SceneObject* GetObject(bool& instantiated);
    engine::SceneObject* GetObject(engine::SceneObject& parent);
    engine::SceneObject* GetObject(engine::SceneObject& parent, bool& instantiated);
    template <class M>
    M* GetObject() {
        return GetObject()->template GetComponent<M>();
    }
    template <class M>
    M* GetObject(bool& instantiated) {
        return GetObject(instantiated)->template GetComponent<M>();
    }
    template <class M>
    M* GetObject(engine::SceneObject& parent) {
        return GetObject(parent)->template GetComponent<M>();
    }
    template <class M>
    M* GetObject(engine::SceneObject& parent, bool& instantiated) {
        return GetObject(parent, instantiated)->template GetComponent<M>();
    }

    void ReturnAllObjectsToPool();

private:
    Copy* CreateObject();
};

extern template class BasicObjectPool<PoolTracking::Tagged>;
extern template class BasicObjectPool<PoolTracking::ByActivity>;

using ObjectPool = BasicObjectPool<PoolTracking::Tagged>;

}  // namespace Tallowcraft

namespace Lexiweave {
using ObjectPool = Tallowcraft::BasicObjectPool<Tallowcraft::PoolTracking::ByActivity>;
}  // namespace Lexiweave
