/*
 * Hands out copies of a template and takes them back, with each copy's active flag as the only
 * record of whether it is free. GetObject activates the first inactive copy or makes another;
 * returning one deactivates it and parks it again. The list of copies only grows.
 */
#include "framework/foundation/PuzzleObjectPool.h"

#include <stdexcept>

#include "engine/core/Scene.h"

namespace Lexiweave {

using engine::SceneObject;

ObjectPool::ObjectPool(SceneObject& objectTemplate_, int initialSize, SceneObject& parent_)
    : objectTemplate(&objectTemplate_), parent(&parent_) {
    for (int i = 0; i < initialSize; ++i) CreateObject()->SetActive(false);
}

SceneObject* ObjectPool::CreatePoolContainer(SceneObject& containerParent, const std::string& name) {
    SceneObject* container = containerParent.GetScene().CreateObject(name);
    container->SetParent(&containerParent, true);
    return container;
}

SceneObject* ObjectPool::CreateObject() {
    SceneObject* tmpl = objectTemplate.Get();
    if (!tmpl) throw std::logic_error("[ObjectPool] the template object no longer exists");
    SceneObject* copy = tmpl->GetScene().Copy(*tmpl, parent.Get(), false);
    instantiatedObjects.emplace_back(copy);
    return copy;
}

SceneObject* ObjectPool::GetObject() {
    SceneObject* obj = nullptr;
    for (const auto& ref : instantiatedObjects) {
        SceneObject* o = ref.Get();
        // A destroyed copy leaves an empty handle in the list, which is skipped here.
        if (o && !o->ActiveSelf()) {
            obj = o;
            break;
        }
    }
    // With two copies made and both in use, a third request makes a third copy, which stays in the
    // list for reuse.
    if (!obj) obj = CreateObject();
    obj->SetActive(true);
    return obj;
}

SceneObject* ObjectPool::GetObject(SceneObject& newParent) {
    SceneObject* obj = GetObject();
    obj->SetParent(&newParent, false);
    return obj;
}

void ObjectPool::ReturnObjectToPool(SceneObject& object) {
    object.SetActive(false);
    // If the parent is gone the copy stays where it is, inactive and therefore still free.
    if (SceneObject* p = parent.Get()) object.SetParent(p, false);
}

void ObjectPool::ReturnAllObjectsToPool() {
    // A snapshot of the handles, so a copy's disable hook that touches the pool cannot upset the walk.
    const auto copies = instantiatedObjects;
    for (const auto& ref : copies) {
        if (SceneObject* o = ref.Get()) ReturnObjectToPool(*o);
    }
}

}  // namespace Lexiweave
