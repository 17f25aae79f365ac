/*
 * Creates, finds, copies and destroys the objects of one scene, which owns its roots directly and
 * the rest through their parents. Destruction is handed to the engine's queue, while reparenting
 * moves ownership in and out of the root list through TakeRoot and AddRoot. Copying runs in
 * stages: clone the tree with hooks suppressed, rebind references through a map keyed by life
 * token, place the result, then let the hooks run.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Objects go before systems, so a component's destructor can still reach a system it used.
    roots_.clear();
    // Last made, first gone.
    while (!systems_.empty()) systems_.pop_back();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    // The constructor is private and Scene is a friend, so std::make_unique could not call it.
    std::unique_ptr<SceneObject> obj(new SceneObject(this, std::move(name)));
    SceneObject* raw = obj.get();
    if (parent) {
        // The parent's scene wins, so an object made under a parent from another scene belongs to
        // that one.
        raw->scene_ = parent->scene_;
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
        parent->ChildrenChanged();
    } else {
        roots_.push_back(std::move(obj));
    }
    return raw;
}

void Scene::Destroy(SceneObject* object) {
    if (object) engine_->QueueDestroy(object);
}

void Scene::Destroy(Component* component) {
    if (component) engine_->QueueDestroy(component);
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [object](auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto self = std::move(*it);
    roots_.erase(it);
    return self;
}

// Leaves scene_ alone, so a caller moving an object between scenes sets it itself. With three
// roots, index 1 inserts before the second, while -1 or 3 appends.
void Scene::AddRoot(std::unique_ptr<SceneObject> object, int index) {
    object->parent_ = nullptr;
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(object));
    } else {
        roots_.insert(roots_.begin() + index, std::move(object));
    }
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// Looks below o but not at o itself, which is why Find tests each root first.
static SceneObject* FindIn(const SceneObject* o, const std::string& name) {
    for (std::size_t i = 0; i < o->ChildCount(); ++i) {
        SceneObject* c = o->Child(i);
        if (c->Name() == name && !c->IsDestroyed()) return c;
        if (auto* f = FindIn(c, name)) return f;
    }
    return nullptr;
}

SceneObject* Scene::Find(const std::string& name) const {
    for (auto& r : roots_) {
        if (r->Name() == name && !r->IsDestroyed()) return r.get();
        if (auto* f = FindIn(r.get(), name)) return f;
    }
    return nullptr;
}

namespace {
struct CopyTarget {
    Component* component;
    SceneObject* object;
    std::shared_ptr<LifeToken> token;
};

class RemapVisitor : public RefVisitor {
public:
    explicit RemapVisitor(const std::unordered_map<const LifeToken*, CopyTarget>& map) : map_(map) {}
    void Visit(RefBase& ref) override {
        // A token that is not in the map belongs to something outside the copied subtree, so that
        // reference stays as it is.
        auto it = map_.find(ref.Token());
        if (it != map_.end()) ref.Rebind(it->second.component, it->second.object, it->second.token);
    }

private:
    const std::unordered_map<const LifeToken*, CopyTarget>& map_;
};
}  // namespace

SceneObject* Scene::Copy(const SceneObject& source, SceneObject* parent, bool keepWorldPlacement) {
    std::unordered_map<const LifeToken*, CopyTarget> map;
    std::vector<Component*> copies;
    Affine2D sourceWorld = source.WorldMatrix();

    // No hooks run while the copy is half built; they run once, for the finished subtree.
    struct Suppress {
        Engine* e;
        explicit Suppress(Engine* engine) : e(engine) { e->SuppressHooks(true); }
        ~Suppress() { e->SuppressHooks(false); }
    };
    SceneObject* root = nullptr;
    {
        Suppress guard(engine_);
        // Build the copy detached (as a root of this scene), then move it under the parent.
        auto cloneTree = [&](auto& self, const SceneObject& src, SceneObject* dstParent) -> SceneObject* {
            SceneObject* dst = CreateObject(src.Name(), dstParent);
            dst->activeSelf_ = src.activeSelf_;
            // activeSelf_ was written directly, without SetActive, so the parent's version is
            // bumped here.
            if (dstParent) dstParent->ChildrenChanged();
            dst->tag = src.tag;
            dst->localPosition = src.localPosition;
            dst->localRotation = src.localRotation;
            dst->localScale = src.localScale;
            map[src.token_.get()] = {nullptr, dst, dst->token_};
            for (auto& c : src.components_) {
                if (c->destroyed_) continue;
                std::unique_ptr<Component> copy = c->cloner_(*c);
                Component* raw = copy.get();
                dst->AttachComponent(std::move(copy), c->cloner_);
                map[c->token_.get()] = {raw, nullptr, raw->token_};
                copies.push_back(raw);
            }
            for (auto& ch : src.children_) {
                if (!ch->destroyed_) self(self, *ch, dst);
            }
            return dst;
        };
        // Staying detached matters when parent lies inside source: the copy would otherwise join a
        // child list that is still being walked.
        root = cloneTree(cloneTree, source, nullptr);

        // Waits for the whole tree, since a component may refer to an object cloned after it.
        RemapVisitor remap(map);
        for (Component* c : copies) c->VisitRefs(remap);

        if (parent) root->SetParent(parent, false);
        if (keepWorldPlacement) root->SetWorldMatrix(sourceWorld);
    }
    // Must come after the guard's scope, because RefreshEnabledState returns at once while hooks
    // are suppressed.
    root->RefreshEnabledState();
    return root;
}

}  // namespace engine
