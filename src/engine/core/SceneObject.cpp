/*
 * Keeps the object tree, its transforms and the component hooks consistent with each other.
 * Changes of active state, parent or components end in hook calls, which compare the wanted state
 * with what each component was last told. Structural changes also bump version counters on the
 * parent, so that others can notice them cheaply. Ownership sits in the parent's child list or the
 * scene's root list, and moving an object means taking its pointer out of one and putting it into
 * the other.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), token_(std::make_shared<LifeToken>()) {}

SceneObject::~SceneObject() {
    // The token is shared and can outlive the object, so it has to record the death itself.
    token_->alive = false;
    // Children first, then own components, so a component's destructor still sees its object.
    children_.clear();
    components_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Bumped before the destroyed_ check, so the parent's version changes even when no hooks will
    // run.
    if (parent_) parent_->ChildrenChanged();
    if (destroyed_) return;
    RefreshEnabledState();
}

// Walks the subtree, own components before children. OnCreate runs once, the first time a
// component is seen active; OnEnable and OnDisable run only when the wanted state differs from
// notifiedEnabled_, so repeated calls are harmless.
void SceneObject::RefreshEnabledState() {
    Engine& eng = scene_->GetEngine();
    if (eng.HooksSuppressed() || destroyed_) return;
    const bool active = ActiveInHierarchy();
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (active && !c->created_) {
            // Set before the hook, so a refresh started from inside OnCreate does not call it a
            // second time.
            c->created_ = true;
            Engine::Guarded("OnCreate", name_, [c] { c->OnCreate(); });
            if (c->destroyed_ || destroyed_) continue;
        }
        bool should = active && c->enabled_;
        if (should == c->notifiedEnabled_) continue;
        c->notifiedEnabled_ = should;
        if (should) {
            Engine::Guarded("OnEnable", name_, [c] { c->OnEnable(); });
        } else {
            Engine::Guarded("OnDisable", name_, [c] { c->OnDisable(); });
        }
    }
    if (!active) {
        // Routines stop only when the object is inactive; a component that is merely disabled on
        // an active object is not touched here.
        for (auto& c : components_) c->StopAllRoutines();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // A child that is inactive itself sees no change, unless it has never caught up.
        children_[i]->RefreshEnabledState();
    }
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

// Starts at the parent, so an object does not count as its own descendant.
bool SceneObject::IsDescendantOf(const SceneObject* other) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == other) return true;
    }
    return false;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    // A cycle would make the parent walks, such as WorldMatrix, run forever. The check comes
    // before anything is unlinked, so a throw leaves the tree unchanged.
    if (parent == this || (parent && parent->IsDescendantOf(this))) {
        throw std::logic_error("SetParent would make '" + name_ + "' its own ancestor");
    }
    // Has to be read while the old parent is still linked.
    Affine2D world = WorldMatrix();
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
        // self owns the object between the two lists; erasing the entry without this move would
        // delete it.
        self = std::move(*it);
        sib.erase(it);
        parent_->ChildrenChanged();
    } else {
        self = scene_->TakeRoot(this);
    }
    parent_ = parent;
    if (parent) {
        if (parent->scene_ != scene_) SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
        parent->ChildrenChanged();
    } else {
        scene_->AddRoot(std::move(self));
    }
    if (keepWorldPlacement) SetWorldMatrix(world);
    RefreshEnabledState();
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->RootList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->RootList();
    int cur = SiblingIndex();
    if (cur < 0) return;
    // Clamping lets SetAsLastSibling pass a huge index: with four siblings, 1 << 30 becomes 3.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == cur) return;
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A
    // D.
    list.insert(list.begin() + index, std::move(self));
    if (parent_) parent_->ChildrenChanged();
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

Affine2D SceneObject::LocalMatrix() const {
    return Affine2D::TRS({localPosition.x, localPosition.y}, localRotation, {localScale.x, localScale.y});
}

Affine2D SceneObject::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    // Each ancestor multiplies from the left. With a parent at x = 10 and scale 2, a child at
    // local x = 3 lands at 10 + 2 * 3 = 16.
    for (const SceneObject* o = parent_; o; o = o->parent_) m = o->LocalMatrix() * m;
    return m;
}

void SceneObject::SetWorldMatrix(const Affine2D& world) {
    Affine2D parentWorld = parent_ ? parent_->WorldMatrix() : Affine2D::Identity();
    // Undoes the parent's placement first. Only x and y are written back, so the z of position and
    // scale is kept.
    Affine2D local = parentWorld.Inverse() * world;
    localPosition.x = local.tx;
    localPosition.y = local.ty;
    localRotation = local.RotationDeg();
    Vec2 s = local.ScaleXY();
    localScale.x = s.x;
    localScale.y = s.y;
}

void SceneObject::SetWorldPosition(Vec2 p) {
    Vec2 local = parent_ ? parent_->WorldMatrix().Inverse().Apply(p) : p;
    localPosition.x = local.x;
    localPosition.y = local.y;
}

void SceneObject::KeepAcrossScenes() {
    if (parent_) {
        Log::Warning("KeepAcrossScenes only works for root objects: '" + name_ + "'");
        return;
    }
    Scene& persistent = scene_->GetEngine().PersistentScene();
    if (scene_ == &persistent) return;
    auto self = scene_->TakeRoot(this);
    // Follows TakeRoot, which needs scene_ to still name the old scene.
    SetSceneRecursive(&persistent);
    persistent.AddRoot(std::move(self));
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c, Component::Cloner cloner) {
    Component* raw = c.get();
    raw->owner_ = this;
    // Scene::Copy calls this later to clone the component without knowing its type.
    raw->cloner_ = cloner;
    components_.push_back(std::move(c));
    ComponentsChanged();
    Engine& eng = scene_->GetEngine();
    eng.RegisterComponent(raw);
    if (destroyed_) {
        // A component added to a destroyed object is dead from the start and gets no hooks.
        raw->destroyed_ = true;
        raw->token_->alive = false;
        return;
    }
    // Hooks skipped here, or because the object is inactive, are made up for by a later
    // RefreshEnabledState.
    if (eng.HooksSuppressed()) return;
    if (ActiveInHierarchy()) {
        raw->created_ = true;
        Engine::Guarded("OnCreate", name_, [raw] { raw->OnCreate(); });
        // OnCreate may have destroyed or disabled the component, or toggled the object so that
        // OnEnable already ran; hence the fresh checks.
        if (!raw->destroyed_ && raw->enabled_ && ActiveInHierarchy() && !raw->notifiedEnabled_) {
            raw->notifiedEnabled_ = true;
            Engine::Guarded("OnEnable", name_, [raw] { raw->OnEnable(); });
        }
    }
}

}  // namespace engine
