/*
 * Gathers the children a layout group arranges, holds the totals it reports per axis and writes
 * the children's placements. The child list is refreshed only by the horizontal calculation, so
 * that has to run before anything reads RectChildren. BeginPass must likewise store the group's
 * size before StartOffset uses it. RememberLaidOut records the child version and size that
 * StructureOrSizeChanged later compares with the current ones.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RectMath.h"

namespace engine {

// Only the settings are copied. The child list would point at the source's children, and a copied
// registered_ would claim a registration that the new object does not have.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), ILayoutElement(other), ILayoutController(other), padding_(other.padding_),
      childAlignment_(other.childAlignment_) {}

LayoutGroup::~LayoutGroup() {
    if (registered_) Layout::UnregisterGroup(this);
}

void LayoutGroup::SetPadding(const RectOffset& p) {
    if (p == padding_) return;
    padding_ = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    if (a == childAlignment_) return;
    childAlignment_ = a;
    SetDirty();
}

LayoutRect& LayoutGroup::OwnRect() const { return LayoutRect::Ensure(Object()); }

void LayoutGroup::SetDirty() {
    if (Layout::IsRebuilding()) return;
    Layout::MarkDirty(OwnRect());
}

void LayoutGroup::OnEnable() {
    if (!registered_) {
        Layout::RegisterGroup(this);
        registered_ = true;
    }
    // A size of -1 matches no ordinary rect, so the next check reports a change even if the size
    // is the same as before the group was disabled.
    laidOutSize_ = Vec2{-1, -1};
    SetDirty();
}

void LayoutGroup::OnDisable() {
    if (registered_) {
        Layout::UnregisterGroup(this);
        registered_ = false;
    }
    // The parent layout may have counted on this group's sizes.
    if (!Object().IsDestroyed()) SetDirty();
}

void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    const SceneObject& o = Object();
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        const SceneObject* child = o.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        LayoutRect* r = LayoutRect::Of(*child);
        if (!r) continue;
        bool ignore = false;
        for (const auto& e : r->UIParts().elements) {
            // One enabled element that asks to be ignored is enough, whatever the others say.
            if (e.component->Enabled() && e.element->IgnoreLayout()) ignore = true;
        }
        if (!ignore) rectChildren_.push_back(r);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

bool LayoutGroup::StructureOrSizeChanged() const {
    const SceneObject& o = Object();
    // Before the first RememberLaidOut the optional is empty and differs from every version, so a
    // new group counts as changed.
    if (laidOutChildren_ != o.ChildrenVersion()) return true;
    const LayoutRect* r = LayoutRect::Of(o);
    return r && !(r->Size() == laidOutSize_);
}

void LayoutGroup::RememberLaidOut() {
    laidOutChildren_ = Object().ChildrenVersion();
    laidOutSize_ = OwnRect().Size();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
}

// With 200 available, padding of 10 on both sides, content of 100 and centre alignment, the
// surplus is 80 and the start 10 + 40 = 50. Content that is too large makes the surplus negative,
// so centred or end-aligned content begins before the padding edge.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const float available = axis == 0 ? passSize_.x : passSize_.y;
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(LayoutRect& child, int axis, float pos) const {
    const float size = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
    SetChildAlongAxisWithScale(child, axis, pos, size, 1.0f);
}

Vec2 LayoutGroup::BeginPass() {
    passSize_ = OwnRect().Size();
    return passSize_;
}

void LayoutGroup::SetChildAlongAxis(LayoutRect& child, int axis, float pos, float size) const {
    RectSpec s = child.RawSpec();
    // With both anchors on one point the parent's size drops out, and sizeDelta is the child's
    // size itself.
    s.anchorMin = s.anchorMax = Vec2{0, 1};
    if (axis == 0) {
        s.sizeDelta.x = size;
        s.anchoredPosition.x = pos + size * s.pivot.x;
    } else {
        s.sizeDelta.y = size;
        // Positions count down from the top while y points up, hence the signs. For pos 30, size
        // 40 and pivot 0.5 the pivot lands at -30 - 20 = -50.
        s.anchoredPosition.y = -pos - size * (1.0f - s.pivot.y);
    }
    child.SetRawSpec(s);
}

void LayoutGroup::SetChildAlongAxisWithScale(LayoutRect& child, int axis, float pos, float size, float scale) const {
    // The size stays the child's own; only its position accounts for its scale.
    RectSpec s = child.RawSpec();
    s.anchorMin = s.anchorMax = Vec2{0, 1};
    if (axis == 0) {
        // At pos 0, size 40, pivot 0.5 and scale 2 the pivot goes to 40, so the scaled left edge
        // falls on pos.
        s.anchoredPosition.x = pos + size * s.pivot.x * scale;
    } else {
        s.anchoredPosition.y = -pos - size * (1.0f - s.pivot.y) * scale;
    }
    child.SetRawSpec(s);
}

}  // namespace engine
