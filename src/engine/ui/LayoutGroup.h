#pragma once
// Base of the layout groups: places the active children of its object (those with a layout rect
// that do not ignore layout) and reports the size it needs as a layout element.
//
// Children are placed from the upper-left corner of the padded rect: a placed child gets both
// anchors at the upper-left corner, and its anchored position puts it at the computed spot.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class LayoutRect;
class SceneObject;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);
    ~LayoutGroup() override;

    const RectOffset& Padding() const { return padding_; }
    void SetPadding(const RectOffset& p);
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    // ILayoutElement: what this group needs, computed in the calculation passes.
    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

    // Asks for a rebuild of the layout this group belongs to.
    void SetDirty();
    // For the UI system: true when children were added, removed, reordered or switched on or off
    // since the last rebuild, or the group's own size differs from the one it laid out for.
    bool StructureOrSizeChanged() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    const std::vector<LayoutRect*>& RectChildren() const { return rectChildren_; }
    LayoutRect& OwnRect() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float TotalMinSize(int axis) const { return totalMin_[axis]; }
    float TotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // 0, 0.5 or 1: where surplus space goes on this axis (y measured from the top).
    float AlignmentOnAxis(int axis) const;
    // Offset from the top-left edge where content of the given size starts, padding included.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child: pos is measured from the left (x) or top (y) edge of this rect.
    void SetChildAlongAxis(LayoutRect& child, int axis, float pos) const;
    void SetChildAlongAxis(LayoutRect& child, int axis, float pos, float size) const;
    void SetChildAlongAxisWithScale(LayoutRect& child, int axis, float pos, float size, float scale) const;
    void RememberLaidOut();
    // Reads the own rect's size once at the start of a placing pass; StartOffset uses it.
    Vec2 BeginPass();

private:
    void CollectChildren();

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<LayoutRect*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    // The children as last laid out (their object's ChildrenVersion), or none yet.
    std::optional<std::uint64_t> laidOutChildren_;
    Vec2 laidOutSize_{-1, -1};
    Vec2 passSize_{0, 0};
    bool registered_ = false;
};

}  // namespace engine
