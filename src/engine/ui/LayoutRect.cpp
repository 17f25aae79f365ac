/*
 * Computes UI rects on demand from a spec of anchors, pivot, position and size delta plus the
 * parent's rect, and writes the resulting pivot position into the object's transform. Setters edit
 * the spec and raise a dirty flag; readers call Refresh, which brings the parents up to date first
 * and recomputes only if the spec or the parent's version changed. Setters that can change a size
 * also queue a layout rebuild. RectSizeWatcher, at the end, polls these sizes and reports the ones
 * that differ from the last check.
 */
#include "engine/ui/LayoutRect.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
// One counter for every rect, so a version never repeats even across reparenting.
std::uint64_t NextVersion() {
    static std::uint64_t counter = 0;
    // The first version handed out is 1, which leaves 0 to mean "no parent rect" or "not computed
    // yet" in Refresh.
    return ++counter;
}
}  // namespace

LayoutRect::LayoutRect(const LayoutRect& other)
    : Component(other), spec_(other.spec_), written_(other.written_), hasWritten_(other.hasWritten_) {
    // A copy keeps the designer values. Its transform is a copy of the source's, so the
    // "was it moved through the transform?" test keeps working for it.
}

LayoutRect* LayoutRect::Of(const SceneObject& object) {
    // Every node is asked this every frame. Comparing type_info addresses is a pointer test,
    // where type_info equality may compare names; the full test only runs when the quick one
    // finds nothing.
    const auto& comps = object.Components();
    for (const auto& c : comps) {
        const auto& ref = *c;
        if (&typeid(ref) == &typeid(LayoutRect) && !c->IsDestroyed()) return static_cast<LayoutRect*>(c.get());
    }
    for (const auto& c : comps) {
        const auto& ref = *c;
        if (typeid(ref) == typeid(LayoutRect) && !c->IsDestroyed()) return static_cast<LayoutRect*>(c.get());
    }
    return nullptr;
}

LayoutRect& LayoutRect::Ensure(SceneObject& object) {
    if (LayoutRect* r = Of(object)) return *r;
    // The object owns the new component; callers get only a reference to it.
    return *object.AddComponent<LayoutRect>();
}

void LayoutRect::Changed() {
    dirty_ = true;
    // During a rebuild the passes set sizes themselves, so only the rect is flagged.
    if (!Layout::IsRebuilding()) Layout::MarkDirty(*this);
}

Vec2 LayoutRect::AnchoredPosition() const {
    Refresh();
    return spec_.anchoredPosition;
}

Vec2 LayoutRect::OffsetMin() const {
    Refresh();
    return OffsetMinOf(spec_);
}

Vec2 LayoutRect::OffsetMax() const {
    Refresh();
    return OffsetMaxOf(spec_);
}

const RectSpec& LayoutRect::Spec() const {
    Refresh();
    return spec_;
}

void LayoutRect::SetAnchorMin(Vec2 v) {
    // Refresh comes before the edit so that a move made through the transform is measured against
    // the old anchors. Done later, it would be converted with the new ones and the rect would end
    // up elsewhere. The other setters refresh first for the same reason.
    Refresh();
    if (spec_.anchorMin == v) return;
    spec_.anchorMin = v;
    Changed();
}

void LayoutRect::SetAnchorMax(Vec2 v) {
    Refresh();
    if (spec_.anchorMax == v) return;
    spec_.anchorMax = v;
    Changed();
}

void LayoutRect::SetAnchors(Vec2 min, Vec2 max) {
    Refresh();
    if (spec_.anchorMin == min && spec_.anchorMax == max) return;
    spec_.anchorMin = min;
    spec_.anchorMax = max;
    Changed();
}

void LayoutRect::SetPivot(Vec2 v) {
    Refresh();
    if (spec_.pivot == v) return;
    spec_.pivot = v;
    Changed();
}

void LayoutRect::SetAnchoredPosition(Vec2 v) {
    Refresh();
    if (spec_.anchoredPosition == v) return;
    spec_.anchoredPosition = v;
    // A move does not change any size, so no layout needs rebuilding for it.
    dirty_ = true;
}

void LayoutRect::SetAnchoredPositionX(float x) {
    // Brings y up to date before it is passed back unchanged.
    Refresh();
    SetAnchoredPosition(Vec2{x, spec_.anchoredPosition.y});
}

void LayoutRect::SetAnchoredPositionY(float y) {
    Refresh();
    SetAnchoredPosition(Vec2{spec_.anchoredPosition.x, y});
}

void LayoutRect::SetSizeDelta(Vec2 v) {
    Refresh();
    if (spec_.sizeDelta == v) return;
    spec_.sizeDelta = v;
    Changed();
}

void LayoutRect::SetOffsetMin(Vec2 v) {
    Refresh();
    // Edits a copy, because SetSpec has to compare the new values with the old ones to see whether
    // a size may have changed.
    RectSpec s = spec_;
    ApplyOffsetMin(s, v);
    SetSpec(s);
}

void LayoutRect::SetOffsetMax(Vec2 v) {
    Refresh();
    RectSpec s = spec_;
    ApplyOffsetMax(s, v);
    SetSpec(s);
}

void LayoutRect::SetSpec(const RectSpec& spec) {
    Refresh();
    const bool sizeMayChange = spec.anchorMin != spec_.anchorMin || spec.anchorMax != spec_.anchorMax ||
                               spec.sizeDelta != spec_.sizeDelta || spec.pivot != spec_.pivot;
    spec_ = spec;
    if (sizeMayChange) Changed();
    else dirty_ = true;
}

// Used by layout groups to place children. It neither refreshes nor queues a rebuild, so code
// outside a rebuild that changes a size this way has to mark the layout itself.
void LayoutRect::SetRawSpec(const RectSpec& spec) {
    spec_ = spec;
    dirty_ = true;
    // The layout decides this placement: a move made through the transform since the last
    // refresh is dropped rather than taken over on top of it.
    if (hasWritten_) written_ = Object().localPosition.XY();
}

void LayoutRect::Stretch() {
    RectSpec s = Spec();
    s.anchorMin = Vec2{0, 0};
    s.anchorMax = Vec2{1, 1};
    s.anchoredPosition = Vec2{0, 0};
    s.sizeDelta = Vec2{0, 0};
    SetSpec(s);
}

// Solves for the size delta that gives the wanted size. In a parent 400 wide, anchors at 0.25 and
// 0.75 span 200, so a width of 300 needs a delta of 100. The anchors stay as they are, so a later
// change of the parent's size still changes this one.
void LayoutRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const Rect pr = ParentRect() ? ParentRect()->GetRect() : Rect{};
    const float parentSize = a == 0 ? pr.width : pr.height;
    Refresh();
    Vec2 sd = spec_.sizeDelta;
    if (a == 0) sd.x = size - parentSize * (spec_.anchorMax.x - spec_.anchorMin.x);
    else sd.y = size - parentSize * (spec_.anchorMax.y - spec_.anchorMin.y);
    SetSizeDelta(sd);
}

Vec2 LayoutRect::LocalScale() const { return Object().localScale.XY(); }

// Scale and rotation live in the transform alone. They do not alter the rect or its version, so
// nothing is flagged here.
void LayoutRect::SetLocalScale(Vec2 scale) {
    Object().localScale.x = scale.x;
    Object().localScale.y = scale.y;
}

float LayoutRect::Rotation() const { return Object().localRotation; }
void LayoutRect::SetRotation(float degrees) { Object().localRotation = degrees; }

Rect LayoutRect::GetRect() const {
    Refresh();
    return rect_;
}

Vec2 LayoutRect::Size() const {
    Refresh();
    return Vec2{rect_.width, rect_.height};
}

// Changes only when the rect or its pivot position does, so a caller can store it and compare
// later instead of comparing rects.
std::uint64_t LayoutRect::RectVersion() const {
    Refresh();
    return version_;
}

LayoutRect* LayoutRect::ParentRect() const {
    const SceneObject* p = Object().Parent();
    // The cached parent may be out of date here. This method looks the rect up without storing it;
    // updating the cache is left to Refresh.
    if (p != parentObject_ || (parentRect_ == nullptr && p)) {
        // Looked up again whenever the parent changes or its rect went away.
        return p ? Of(*p) : nullptr;
    }
    return parentRect_.Get();
}

// Takes over a move made directly on the transform by turning it back into an anchored position.
// If the rect would sit at x 50 with a zero anchored position and the transform now says 80, the
// anchored position becomes 30.
void LayoutRect::AdoptTransformIfMoved(const Rect& parentRect) const {
    // Until the first Refresh has written the transform there is nothing to compare it with, and
    // the spec's own position counts.
    if (!hasWritten_) return;
    const Vec2 lp = Object().localPosition.XY();
    if (lp == written_) return;
    RectSpec probe = spec_;
    probe.anchoredPosition = Vec2{0, 0};
    const RectPlacement origin = ComputeRectPlacement(parentRect, probe);
    const_cast<LayoutRect*>(this)->spec_.anchoredPosition = lp - origin.pivotPosition;
    written_ = lp;
    dirty_ = true;
}

// Pass parentFresh only when the parent has just been refreshed; its rect and version are then
// used as they stand. Otherwise the call climbs to the topmost rect before it computes anything.
void LayoutRect::Refresh(bool parentFresh) const {
    const SceneObject* p = Object().Parent();
    LayoutRect* parent = nullptr;
    if (p != parentObject_) {
        parentObject_ = p;
        parent = p ? Of(*p) : nullptr;
        parentRect_ = parent;
        dirty_ = true;
    } else {
        parent = parentRect_.Get();
        // The parent object is the same but has no known rect: one may have been added since, or
        // the old one replaced.
        if (!parent && p) {
            parent = Of(*p);
            if (parent) {
                parentRect_ = parent;
                dirty_ = true;
            }
        }
    }
    Rect pr{};
    std::uint64_t pv = 0;
    if (parent) {
        if (!parentFresh) parent->Refresh(false);
        pr = parent->rect_;
        pv = parent->version_;
    }
    // Has to come before the dirty test, because a move it finds sets dirty_.
    AdoptTransformIfMoved(pr);
    // The parent's version stands in for a notification: a parent that changed has a new number,
    // and each child notices at its own next Refresh.
    if (!dirty_ && pv == parentVersion_) return;

    const RectPlacement placement = ComputeRectPlacement(pr, spec_);
    parentVersion_ = pv;
    dirty_ = false;
    // The version stays the same if the result does, so children of a rect that was recomputed
    // without effect skip their own work.
    if (version_ == 0 || !(placement.rect == rect_) || !(placement.pivotPosition == pivotPosition_)) {
        version_ = NextVersion();
    }
    rect_ = placement.rect;
    pivotPosition_ = placement.pivotPosition;
    Object().localPosition.x = pivotPosition_.x;
    Object().localPosition.y = pivotPosition_.y;
    // Remembering what was written lets the next Refresh tell this rect's own write from a move by
    // other code.
    written_ = pivotPosition_;
    hasWritten_ = true;
}

Affine2D LayoutRect::LocalMatrix() const {
    Refresh();
    return Object().LocalMatrix();
}

Affine2D LayoutRect::WorldMatrix() const {
    // Refreshing this rect refreshes every layout rect above it, so their transforms are current.
    Refresh();
    return Object().WorldMatrix();
}

Vec2 LayoutRect::WorldPosition() const { return WorldMatrix().Translation(); }

// The corners go round from the minimum corner: (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax,
// yMin). WorldMatrix has to be called before rect_ is read, since it does the refresh.
void LayoutRect::GetWorldCorners(Vec2 out[4]) const {
    const Affine2D m = WorldMatrix();
    const Rect r = rect_;
    out[0] = m.Apply(Vec2{r.xMin(), r.yMin()});
    out[1] = m.Apply(Vec2{r.xMin(), r.yMax()});
    out[2] = m.Apply(Vec2{r.xMax(), r.yMax()});
    out[3] = m.Apply(Vec2{r.xMax(), r.yMin()});
}

Vec2 LayoutRect::ScreenToWorldPoint(Vec2 screen, const Camera* camera) {
    if (camera) return camera->ScreenToWorldPoint(screen);
    // Without a camera one world unit is one pixel and only y is flipped: on a screen 1080 high,
    // screen y 100 is world y 980.
    return Vec2{screen.x, static_cast<float>(Screen::Height()) - screen.y};
}

Vec2 LayoutRect::WorldToScreenPoint(const Camera* camera, Vec2 world) {
    if (camera) return camera->WorldToScreenPoint(world);
    return Vec2{world.x, static_cast<float>(Screen::Height()) - world.y};
}

bool LayoutRect::ScreenPointToLocalPoint(Vec2 screen, const Camera* camera, Vec2& local) const {
    const Affine2D m = WorldMatrix();
    // A rect scaled to zero on an axis has no inverse matrix. The call then fails and leaves local
    // unchanged, so callers must check the result.
    if (std::fabs(m.Determinant()) < 1e-20f) return false;
    local = m.Inverse().Apply(ScreenToWorldPoint(screen, camera));
    return true;
}

Vec2 LayoutRect::LocalPointToScreenPoint(Vec2 local, const Camera* camera) const {
    return WorldToScreenPoint(camera, WorldMatrix().Apply(local));
}

bool LayoutRect::ContainsScreenPoint(Vec2 screen, const Camera* camera) const {
    Vec2 local;
    if (!ScreenPointToLocalPoint(screen, camera, local)) return false;
    // rect_ is read directly because the conversion above has already refreshed it.
    return rect_.Contains(local);
}

void LayoutRect::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    // Bring both ends up to date first: the core computes the kept placement from the transforms.
    Refresh();
    if (parent) {
        if (LayoutRect* pr = Of(*parent)) pr->Refresh();
    }
    Object().SetParent(parent, keepWorldPlacement);
    // The kept placement shows up as a moved transform, which this Refresh turns into an anchored
    // position under the new parent.
    Refresh();
    // Covers the layout at the new place; the group left behind sees its child count change
    // through ChildrenVersion.
    Layout::MarkDirty(*this);
}

const std::vector<SceneObject*>& LayoutRect::DrawnChildren() const {
    const SceneObject& o = Object();
    // The list is reused until the object's content version changes, so a caller must not hold the
    // reference across such a change.
    if (drawnChildrenVersion_ == o.ChildrenContentVersion()) return drawnChildren_;
    drawnChildrenVersion_ = o.ChildrenContentVersion();
    drawnChildren_.clear();
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        SceneObject* child = o.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        // A child without children and with at most one component, such as a bare LayoutRect, has
        // nothing to draw.
        if (child->ChildCount() == 0 && child->Components().size() <= 1) continue;
        drawnChildren_.push_back(child);
    }
    return drawnChildren_;
}

// Sorts the object's components by role once, so that layout and drawing need no dynamic_cast on
// each query. The component count and the address of the last component serve as a cheap test for
// a changed list.
const LayoutRect::Parts& LayoutRect::UIParts() const {
    const auto& comps = Object().Components();
    const Component* back = comps.empty() ? nullptr : comps.back().get();
    bool stale = comps.size() != partsCount_ || back != partsBack_;
    if (!stale && parts_.graphic && parts_.graphic->IsDestroyed()) stale = true;
    if (!stale) return parts_;
    partsCount_ = comps.size();
    partsBack_ = back;
    parts_ = Parts{};
    for (const auto& up : comps) {
        Component* c = up.get();
        if (c->IsDestroyed() || c == this) continue;
        // The first component of each kind wins; later ones of the same kind are not recorded.
        if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(c);
        if (!parts_.group) parts_.group = dynamic_cast<GroupAlpha*>(c);
        if (!parts_.mask) parts_.mask = dynamic_cast<ClipMask*>(c);
        if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(c);
        auto* group = dynamic_cast<LayoutGroup*>(c);
        if (group && !parts_.layoutGroup) parts_.layoutGroup = group;
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) parts_.elements.push_back({e, c});
        // A layout group is kept out of this list because ControlPass calls it separately, after
        // the self controllers; listed here it would run twice.
        if (auto* lc = dynamic_cast<ILayoutController*>(c); lc && !group) parts_.selfControllers.push_back({lc, c});
    }
    return parts_;
}

}  // namespace engine

namespace engine {

namespace {
std::vector<RectSizeWatcher*>& Watchers() {
    // A local static is created on first use, so it exists even for a watcher constructed during
    // static initialization.
    static std::vector<RectSizeWatcher*> w;
    return w;
}
// Watchers gone so far: a check only looks a watcher up again when one went during it.
std::uint64_t gWatchersGone = 0;
}  // namespace

RectSizeWatcher::RectSizeWatcher() { Watchers().push_back(this); }

// A copy has its own address and must register itself, or CheckAll would never visit it.
RectSizeWatcher::RectSizeWatcher(const RectSizeWatcher& other) : Component(other) { Watchers().push_back(this); }

RectSizeWatcher::~RectSizeWatcher() {
    auto& w = Watchers();
    w.erase(std::remove(w.begin(), w.end(), this), w.end());
    ++gWatchersGone;
}

void RectSizeWatcher::CheckAll() {
    // Handlers may create or destroy watchers, which would invalidate a loop over the live list.
    // Watchers created meanwhile wait for the next call.
    const std::vector<RectSizeWatcher*> snapshot = Watchers();
    const std::uint64_t gone = gWatchersGone;
    for (RectSizeWatcher* w : snapshot) {
        // A watcher may destroy another one from its handler.
        if (gWatchersGone != gone && std::find(Watchers().begin(), Watchers().end(), w) == Watchers().end()) continue;
        if (w->IsDestroyed() || !w->IsActiveAndEnabled()) continue;
        const LayoutRect* r = LayoutRect::Of(w->Object());
        if (!r) continue;
        const Vec2 size = r->Size();
        if (size == w->lastSize_) continue;
        // Stored before the handler runs, so a nested CheckAll does not report the same size
        // again, and w is not touched after a handler that may have destroyed it.
        w->lastSize_ = size;
        Engine::Guarded("OnRectSizeChanged", w->Object().Name(), [w] { w->OnRectSizeChanged(); });
    }
}

}  // namespace engine
