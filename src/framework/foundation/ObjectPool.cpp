/*
 * Reuses copies of a template object, making a new one only when none is free. The tracking
 * parameter decides how a free copy is recognised: a tagged pool attaches a PoolObject carrying a
 * flag and a pointer back to the pool, while the other kind treats an inactive copy as free.
 * GetObject marks a copy as used and shows it; ReturnObjectToPool hides it, puts it back under the
 * pool's parent and makes it free again. The list of copies grows but is not pruned, so walks over
 * it skip references to destroyed objects.
 */
#include "framework/foundation/ObjectPool.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/GroupAlpha.h"
#include "framework/foundation/PoolObject.h"

namespace Tallowcraft {

using engine::SceneObject;

template <PoolTracking Tracking>
BasicObjectPool<Tracking>::BasicObjectPool(SceneObject& objectTemplate_, int initialSize, SceneObject& parent_,
                                           PoolBehaviour poolBehaviour_) {
    this->objectTemplate = &objectTemplate_;
    this->parent = &parent_;
    this->poolBehaviour = poolBehaviour_;
    // Without a tag, being inactive is the sole sign of a free copy. One hidden by transparency
    // stays active and would never be found again.
    if (!kTagged && poolBehaviour_ == PoolBehaviour::GroupAlpha) {
        throw std::invalid_argument("[ObjectPool] a pool that goes by activity cannot hide copies by transparency");
    }
    for (int i = 0; i < initialSize; ++i) {
        if constexpr (kTagged) {
            CreateObject();
        } else {
            // CreateObject leaves an untagged copy in use, so it is switched off here to count as
            // free. A tagged copy has already been returned to the pool inside CreateObject.
            CreateObject()->SetActive(false);
        }
    }
}

template <PoolTracking Tracking>
BasicObjectPool<Tracking>::~BasicObjectPool() {
    if constexpr (kTagged) {
        // Copies may outlive their pool (they belong to the scene); they must not point at it then.
        for (const auto& ref : this->copies) {
            // The owner is compared first, so a copy that now points at a different pool keeps
            // that link.
            if (PoolObject* po = ref.Get(); po && po->pool == this) po->pool = nullptr;
        }
    }
}

template <PoolTracking Tracking>
SceneObject* BasicObjectPool<Tracking>::CreatePoolContainer(SceneObject& containerParent, const std::string& name) {
    SceneObject* container = containerParent.GetScene().CreateObject(name);
    container->SetParent(&containerParent, true);
    if (kTagged) container->SetActive(false);
    return container;
}

template <PoolTracking Tracking>
typename BasicObjectPool<Tracking>::Copy* BasicObjectPool<Tracking>::CreateObject() {
    SceneObject* tmpl = this->objectTemplate.Get();
    // The template is held by reference and may be destroyed while the pool lives, which shows up
    // only when the pool has to grow.
    if (!tmpl) throw std::logic_error("[ObjectPool] the template object no longer exists");
    SceneObject* copy = tmpl->GetScene().Copy(*tmpl, this->parent.Get(), false);
    if constexpr (kTagged) {
        auto* po = copy->AddComponent<PoolObject>();
        po->pool = this;
        if (this->poolBehaviour == PoolBehaviour::GroupAlpha) {
            engine::GroupAlpha* group = copy->GetComponent<engine::GroupAlpha>();
            if (!group) group = copy->AddComponent<engine::GroupAlpha>();
            po->canvasGroup = group;
            // Templates are usually kept inactive; a copy hidden by transparency must itself be
            // active, or it would never show.
            copy->SetActive(true);
        }
        this->copies.emplace_back(po);
        // Going through the normal return path gives a new copy the same hidden, free state as a
        // returned one. GetObject then takes it out like any other.
        this->ReturnObjectToPool(*po);
        return po;
    } else {
        this->copies.emplace_back(copy);
        return copy;
    }
}

template <PoolTracking Tracking>
SceneObject* BasicObjectPool<Tracking>::GetObject() {
    bool instantiated = false;
    return GetObject(instantiated);
}

template <PoolTracking Tracking>
SceneObject* BasicObjectPool<Tracking>::GetObject(bool& instantiated) {
    // Set on every call, so a caller reusing the variable does not see the previous answer.
    instantiated = false;
    Copy* free = nullptr;
    // Takes the first free copy in order of creation. With three copies of which only the first is
    // in use, the second is handed out.
    for (const auto& ref : this->copies) {
        Copy* c = ref.Get();
        bool isFree = false;
        if constexpr (kTagged) {
            isFree = c && c->isInPool;
        } else {
            isFree = c && !c->ActiveSelf();
        }
        if (isFree) {
            free = c;
            break;
        }
    }
    if (!free) {
        free = CreateObject();
        instantiated = true;
    }
    if constexpr (kTagged) {
        if (this->poolBehaviour == PoolBehaviour::GroupAlpha) {
            // Restores full opacity and input whatever the template's own values were, undoing
            // what the return to the pool set.
            if (engine::GroupAlpha* g = free->canvasGroup.Get()) {
                g->alpha = 1.0f;
                g->interactable = true;
                g->blocksInput = true;
            }
        } else {
            free->Object().SetActive(true);
        }
        free->isInPool = false;
        return &free->Object();
    } else {
        // This also marks the copy as used, since activity is the record in this kind of pool.
        free->SetActive(true);
        return free;
    }
}

template <PoolTracking Tracking>
SceneObject* BasicObjectPool<Tracking>::GetObject(SceneObject& newParent) {
    bool instantiated = false;
    return GetObject(newParent, instantiated);
}

template <PoolTracking Tracking>
SceneObject* BasicObjectPool<Tracking>::GetObject(SceneObject& newParent, bool& instantiated) {
    SceneObject* obj = GetObject(instantiated);
    // Reparented after it has been taken and shown, so code that runs on activation still sees the
    // old parent.
    obj->SetParent(&newParent, false);
    return obj;
}

void PoolFlavour<PoolTracking::Tagged>::ReturnObjectToPool(SceneObject& object) {
    PoolObject* po = object.GetComponent<PoolObject>();
    if (!po || !po->pool) {
        engine::Log::Warning("[ObjectPool] ReturnToPool: The gameObject " + object.Name() +
                             " does not belong to any pool.");
        return;
    }
    // The copy goes back to the pool that made it, even if this was called on a different one.
    po->pool->ReturnObjectToPool(*po);
}

void PoolFlavour<PoolTracking::Tagged>::ReturnObjectToPool(PoolObject& poolObject) {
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
    // The flag is set last, so the copy is not offered by GetObject while it is still being moved
    // and hidden.
    poolObject.isInPool = true;
}

void PoolFlavour<PoolTracking::ByActivity>::ReturnObjectToPool(SceneObject& object) {
    // Switched off before it moves, the reverse of the tagged pool's order. From this point
    // GetObject may hand it out again.
    object.SetActive(false);
    if (SceneObject* p = parent.Get()) object.SetParent(p, false);
}

template <PoolTracking Tracking>
void BasicObjectPool<Tracking>::ReturnAllObjectsToPool() {
    // A snapshot of the handles, so a copy's disable hook that touches the pool cannot upset the walk.
    const auto snapshot = this->copies;
    for (const auto& ref : snapshot) {
        // Copies already free are returned again, which just repeats the same settings. Destroyed
        // ones give null and are skipped.
        if (Copy* c = ref.Get()) this->ReturnObjectToPool(*c);
    }
}

// The member templates are defined in this source file, so both kinds are instantiated here for
// other files to link against. A further tracking kind would need its own line.
template class BasicObjectPool<PoolTracking::Tagged>;
template class BasicObjectPool<PoolTracking::ByActivity>;

}  // namespace Tallowcraft
