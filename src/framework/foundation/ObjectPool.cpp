#include "framework/foundation/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/GroupAlpha.h"
#include "framework/foundation/PoolObject.h"

namespace Tallowcraft {

using engine::SceneObject;

ObjectPool::ObjectPool(SceneObject& objectTemplate_, int initialSize, SceneObject& parent_,
                       PoolBehaviour poolBehaviour_)
    : objectTemplate(&objectTemplate_), parent(&parent_), poolBehaviour(poolBehaviour_) {
    for (int i = 0; i < initialSize; ++i) CreateObject();
}

ObjectPool::~ObjectPool() {
    // Copies may outlive their pool (they belong to the scene); they must not point at it then.
    for (const auto& ref : poolObjects) {
        if (PoolObject* po = ref.Get(); po && po->pool == this) po->pool = nullptr;
    }
}

SceneObject* ObjectPool::CreatePoolContainer(SceneObject& containerParent, const std::string& name) {
    SceneObject* container = containerParent.GetScene().CreateObject(name);
    container->SetParent(&containerParent, true);
    container->SetActive(false);
    return container;
}

PoolObject* ObjectPool::CreateObject() {
    SceneObject* tmpl = objectTemplate.Get();
    if (!tmpl) throw std::logic_error("[ObjectPool] the template object no longer exists");
    SceneObject* copy = tmpl->GetScene().Copy(*tmpl, parent.Get(), false);
    auto* po = copy->AddComponent<PoolObject>();
    po->pool = this;
    if (poolBehaviour == PoolBehaviour::GroupAlpha) {
        engine::GroupAlpha* group = copy->GetComponent<engine::GroupAlpha>();
        if (!group) group = copy->AddComponent<engine::GroupAlpha>();
        po->canvasGroup = group;
        // Templates are usually kept inactive; a copy hidden by transparency must itself be
        // active, or it would never show.
        copy->SetActive(true);
    }
    poolObjects.emplace_back(po);
    ReturnObjectToPool(*po);
    return po;
}

SceneObject* ObjectPool::GetObject() {
    bool instantiated = false;
    return GetObject(instantiated);
}

SceneObject* ObjectPool::GetObject(bool& instantiated) {
    instantiated = false;
    PoolObject* po = nullptr;
    for (const auto& ref : poolObjects) {
        PoolObject* p = ref.Get();
        if (p && p->isInPool) {
            po = p;
            break;
        }
    }
    if (!po) {
        po = CreateObject();
        instantiated = true;
    }
    if (poolBehaviour == PoolBehaviour::GroupAlpha) {
        if (engine::GroupAlpha* g = po->canvasGroup.Get()) {
            g->alpha = 1.0f;
            g->interactable = true;
            g->blocksInput = true;
        }
    } else {
        po->Object().SetActive(true);
    }
    po->isInPool = false;
    return &po->Object();
}

SceneObject* ObjectPool::GetObject(SceneObject& newParent) {
    bool instantiated = false;
    return GetObject(newParent, instantiated);
}

SceneObject* ObjectPool::GetObject(SceneObject& newParent, bool& instantiated) {
    SceneObject* obj = GetObject(instantiated);
    obj->SetParent(&newParent, false);
    return obj;
}

void ObjectPool::ReturnObjectToPool(SceneObject& object) {
    PoolObject* po = object.GetComponent<PoolObject>();
    if (!po || !po->pool) {
        engine::Log::Warning("[ObjectPool] ReturnToPool: The gameObject " + object.Name() +
                             " does not belong to any pool.");
        return;
    }
    po->pool->ReturnObjectToPool(*po);
}

void ObjectPool::ReturnObjectToPool(PoolObject& poolObject) {
    SceneObject& obj = poolObject.Object();
    if (SceneObject* p = parent.Get()) obj.SetParent(p, false);
    if (poolBehaviour == PoolBehaviour::GroupAlpha) {
        if (engine::GroupAlpha* g = poolObject.canvasGroup.Get()) {
            g->alpha = 0.0f;
            g->interactable = false;
            g->blocksInput = false;
        }
    } else {
        obj.SetActive(false);
    }
    poolObject.isInPool = true;
}

void ObjectPool::ReturnAllObjectsToPool() {
    const auto copies = poolObjects;
    for (const auto& ref : copies) {
        if (PoolObject* po = ref.Get()) ReturnObjectToPool(*po);
    }
}

}  // namespace Tallowcraft
