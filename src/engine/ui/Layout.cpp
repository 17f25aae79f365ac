/*
 * Collects rects whose layout is out of date and rebuilds them from their topmost connected group.
 * MarkDirty climbs to that root and queues it; RebuildDirty first asks the registered groups for
 * unnoticed changes, then runs the calculation and control passes on each outermost root. The
 * queue, the group list and the rebuild counter live in one shared state. While the counter is
 * above zero MarkDirty does nothing, so the sizes set by a rebuild do not queue another one.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

namespace {

struct LayoutState {
    // Held through Ref because a rect can be destroyed while it waits; RebuildDirty skips entries
    // whose Get() is null.
    std::vector<Ref<LayoutRect>> pending;
    // Raw pointers stay valid because a group removes itself in OnDisable, or at the latest in its
    // destructor.
    std::vector<LayoutGroup*> groups;
    // A counter rather than a flag, so the end of a nested Rebuild does not let MarkDirty queue
    // again while the outer one still runs.
    int rebuilding = 0;
};

LayoutState& State() {
    static LayoutState s;
    return s;
}

bool HasEnabledGroup(const LayoutRect& r) {
    const LayoutGroup* g = r.UIParts().layoutGroup;
    return g && g->Enabled();
}

bool HasController(const LayoutRect& r) {
    if (HasEnabledGroup(r)) return true;
    for (const auto& c : r.UIParts().selfControllers) {
        if (c.component->Enabled()) return true;
    }
    return false;
}

template <class F>
void ForActiveChildRects(const LayoutRect& r, F&& f) {
    const SceneObject& o = r.Object();
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        const SceneObject* child = o.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        if (LayoutRect* cr = LayoutRect::Of(*child)) f(*cr);
    }
}

void CalcPass(LayoutRect& r, int axis) {
    // Children first: a group sums what its children want. Below an object without a group
    // nothing feeds upwards, so the walk stops there.
    if (HasEnabledGroup(r)) ForActiveChildRects(r, [axis](LayoutRect& c) { CalcPass(c, axis); });
    for (const auto& e : r.UIParts().elements) {
        if (!e.component->Enabled()) continue;
        if (axis == 0) e.element->CalculateLayoutInputHorizontal();
        else e.element->CalculateLayoutInputVertical();
    }
}

void ControlPass(LayoutRect& r, int axis) {
    // Parents first, and a rect sizes itself before it places its children.
    bool any = false;
    for (const auto& c : r.UIParts().selfControllers) {
        if (!c.component->Enabled()) continue;
        any = true;
        if (axis == 0) c.controller->SetLayoutHorizontal();
        else c.controller->SetLayoutVertical();
    }
    if (LayoutGroup* g = r.UIParts().layoutGroup; g && g->Enabled()) {
        any = true;
        if (axis == 0) g->SetLayoutHorizontal();
        else g->SetLayoutVertical();
    }
    // The walk goes below a rect only if something on it controls sizes, so a group under a plain
    // object is not reached from here and needs a root of its own.
    if (any) ForActiveChildRects(r, [axis](LayoutRect& c) { ControlPass(c, axis); });
}

// Picks one value among the enabled elements. With 50 at priority 0 and 20 at priority 1 the
// result is 20; with 20 and 30 both at priority 1 it is 30. If every value is unset, the default
// is returned.
template <class Getter>
float Property(const LayoutRect& r, Getter get, float defaultValue) {
    float value = defaultValue;
    int maxPriority = INT_MIN;
    for (const auto& e : r.UIParts().elements) {
        if (!e.component->Enabled()) continue;
        const float v = get(*e.element);
        if (!(v >= 0.0f)) continue;  // unset (and NaN)
        const int priority = e.element->LayoutPriority();
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
        } else if (priority == maxPriority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

void Layout::MarkDirty(LayoutRect& rect) {
    LayoutState& s = State();
    if (s.rebuilding > 0 || rect.IsDestroyed()) return;
    bool participant = HasController(rect);
    LayoutRect* root = &rect;
    // The climb stops at the first parent without an enabled group. In group, plain object, group,
    // button, a change in the button therefore queues the inner group, not the outer one.
    for (LayoutRect* p = root->ParentRect(); p && HasEnabledGroup(*p); p = p->ParentRect()) {
        root = p;
        participant = true;
    }
    // With no controller on the rect and no group directly above it, a rebuild would set nothing.
    if (!participant) return;
    for (const auto& r : s.pending) {
        if (r.Get() == root) return;
    }
    s.pending.emplace_back(root);
}

void Layout::Rebuild(LayoutRect& rect) {
    LayoutState& s = State();
    ++s.rebuilding;
    // The destructor lowers the counter even if a pass throws; a counter left raised would make
    // MarkDirty ignore every later call.
    struct Guard {
        ~Guard() { --State().rebuilding; }
    } guard;
    CalcPass(rect, 0);
    ControlPass(rect, 0);
    CalcPass(rect, 1);
    ControlPass(rect, 1);
}

void Layout::RebuildDirty() {
    LayoutState& s = State();
    // One rebuild can resize groups further down that have to be laid out again, hence the repeat.
    // The limit of four stops layouts that keep changing each other; the next call's check finds
    // what still differs.
    for (int iteration = 0; iteration < 4; ++iteration) {
        CheckGroupsForChanges();
        if (s.pending.empty()) return;
        std::vector<LayoutRect*> roots;
        for (const auto& r : s.pending) {
            LayoutRect* p = r.Get();
            if (!p || !p->Object().ActiveInHierarchy()) continue;
            // Two queue entries can lead to the same rect, which needs only one rebuild.
            if (std::find(roots.begin(), roots.end(), p) == roots.end()) roots.push_back(p);
        }
        s.pending.clear();
        // An outer root's rebuild covers any root inside it.
        std::vector<LayoutRect*> outer;
        for (LayoutRect* r : roots) {
            bool inside = false;
            for (LayoutRect* o : roots) {
                if (o != r && r->Object().IsDescendantOf(&o->Object())) {
                    inside = true;
                    break;
                }
            }
            if (!inside) outer.push_back(r);
        }
        for (LayoutRect* r : outer) Rebuild(*r);
    }
}

bool Layout::IsRebuilding() { return State().rebuilding > 0; }
std::size_t Layout::PendingCount() { return State().pending.size(); }
void Layout::ClearPending() { State().pending.clear(); }

float Layout::MinSize(const LayoutRect& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float Layout::PreferredSize(const LayoutRect& rect, int axis) {
    const float pref = axis == 0 ? Property(
                                       rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f)
                                 : Property(
                                       rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f);
    // A minimum of 80 with a preferred size of 50 gives 80.
    return std::max(MinSize(rect, axis), pref);
}

float Layout::FlexibleSize(const LayoutRect& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

void Layout::RegisterGroup(LayoutGroup* group) { State().groups.push_back(group); }

void Layout::UnregisterGroup(LayoutGroup* group) {
    auto& g = State().groups;
    g.erase(std::remove(g.begin(), g.end(), group), g.end());
}

void Layout::CheckGroupsForChanges() {
    // Iterates over a copy, so a group that registers or unregisters meanwhile cannot invalidate
    // the loop.
    const std::vector<LayoutGroup*> groups = State().groups;
    for (LayoutGroup* g : groups) {
        if (g->IsDestroyed() || !g->Object().ActiveInHierarchy()) continue;
        if (g->StructureOrSizeChanged()) MarkDirty(LayoutRect::Ensure(g->Object()));
    }
}

}  // namespace engine
