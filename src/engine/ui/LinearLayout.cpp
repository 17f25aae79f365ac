/*
 * Sizes and places the children of a row or column, one axis at a time. The calculation pass adds
 * up minimum, preferred and flexible sizes and reports the totals; the placement pass compares
 * those totals with the group's actual size and gives each child a start and a length. Both read
 * children through ChildSizes so that they agree. Placement relies on totals made with the same
 * settings, so the setters mark the layout dirty on a real change.
 */
#include "engine/ui/LinearLayout.h"

#include <algorithm>

#include "engine/ui/LayoutRect.h"
#include "engine/ui/RectMath.h"

namespace engine {

namespace {
template <class T>
void SetIf(T& field, T value, LinearLayout& l) {
    if (field == value) return;
    field = value;
    l.SetDirty();
}
}  // namespace

// A NaN is turned into 0 first; it never equals itself, so SetIf would otherwise mark the layout
// dirty on every call.
void LinearLayout::SetSpacing(float s) { SetIf(spacing_, FiniteOr0(s), *this); }
void LinearLayout::SetChildControlWidth(bool v) { SetIf(controlWidth_, v, *this); }
void LinearLayout::SetChildControlHeight(bool v) { SetIf(controlHeight_, v, *this); }
void LinearLayout::SetChildForceExpandWidth(bool v) { SetIf(expandWidth_, v, *this); }
void LinearLayout::SetChildForceExpandHeight(bool v) { SetIf(expandHeight_, v, *this); }
void LinearLayout::SetChildScaleWidth(bool v) { SetIf(scaleWidth_, v, *this); }
void LinearLayout::SetChildScaleHeight(bool v) { SetIf(scaleHeight_, v, *this); }
void LinearLayout::SetChildControlSize(bool width, bool height) {
    SetChildControlWidth(width);
    SetChildControlHeight(height);
}
void LinearLayout::SetChildForceExpand(bool width, bool height) {
    SetChildForceExpandWidth(width);
    SetChildForceExpandHeight(height);
}

void LinearLayout::ChildSizes(const LayoutRect& child, int axis, bool controlSize, bool forceExpand, float& min,
                              float& preferred, float& flexible) const {
    // A child that keeps its own size reports its size delta as both minimum and preferred, so a
    // tight group does not squeeze its cell.
    if (!controlSize) {
        min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = Layout::MinSize(child, axis);
        preferred = Layout::PreferredSize(child, axis);
        flexible = Layout::FlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void LinearLayout::CalcAlongAxis(int axis) {
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const bool controlSize = axis == 0 ? controlWidth_ : controlHeight_;
    const bool useScale = axis == 0 ? scaleWidth_ : scaleHeight_;
    const bool forceExpand = axis == 0 ? expandWidth_ : expandHeight_;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // True for the axis across the line of children: x in a column, y in a row.
    const bool alongOtherAxis = vertical_ ^ (axis == 1);
    const auto& children = RectChildren();
    for (LayoutRect* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Flexible weights are scaled too, since placement advances by the scaled size: a weight
        // of 1 at scale 2 counts as 2, so a surplus of 100 adds 50 units that cover 100.
        if (useScale) {
            const float s = axis == 0 ? child->LocalScale().x : child->LocalScale().y;
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after the last child too. With padding 10, spacing 5 and three
    // children of 20 the sum is 85, and 80 after this. An empty group has no spacing to take back.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void LinearLayout::SetChildrenAlongAxis(int axis) {
    const Vec2 own = BeginPass();
    const float size = axis == 0 ? own.x : own.y;
    const bool controlSize = axis == 0 ? controlWidth_ : controlHeight_;
    const bool useScale = axis == 0 ? scaleWidth_ : scaleHeight_;
    const bool forceExpand = axis == 0 ? expandWidth_ : expandHeight_;
    const float alignment = AlignmentOnAxis(axis);
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const bool alongOtherAxis = vertical_ ^ (axis == 1);
    const auto& children = RectChildren();

    if (alongOtherAxis) {
        const float inner = size - padding;
        for (LayoutRect* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? (axis == 0 ? child->LocalScale().x : child->LocalScale().y) : 1.0f;
            // A flexible child fills the inner room, others stop at their preferred size. With
            // size 200, padding 20, minimum 30 and preferred 80 this gives 80, or 180 when
            // flexible. The inner max keeps the upper bound from falling below the lower one, as
            // std::clamp requires.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = StartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its length and is aligned inside its cell: 50 units in a cell of
                // 80 at alignment 0.5 move in by 15.
                const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
                const float offsetInCell = (required - own) * alignment;
                SetChildAlongAxisWithScale(*child, axis, start + offsetInCell, own, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? Padding().left : Padding().top;
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (TotalFlexibleSize(axis) == 0.0f) {
            pos = StartOffset(axis, TotalPreferredSize(axis) - padding);
        } else if (TotalFlexibleSize(axis) > 0.0f) {
            itemFlexibleMultiplier = surplus / TotalFlexibleSize(axis);
        }
    }
    // Between the minimum and preferred totals the children share one fraction: totals of 100 and
    // 200 in a size of 150 give 0.5, so a child of 20 to 60 gets 40. Equal totals would divide by
    // zero.
    float minMaxLerp = 0.0f;
    if (TotalMinSize(axis) != TotalPreferredSize(axis)) {
        minMaxLerp = Clamp01((size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)));
    }
    for (LayoutRect* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? (axis == 0 ? child->LocalScale().x : child->LocalScale().y) : 1.0f;
        float childSize = Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
            const float offsetInCell = (childSize - own) * alignment;
            SetChildAlongAxisWithScale(*child, axis, pos + offsetInCell, own, scale);
        }
        pos += childSize * scale + spacing_;
    }
}

}  // namespace engine
