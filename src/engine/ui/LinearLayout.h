#pragma once
// Shared rules of the horizontal and vertical layouts: children in a row (or column) with a
// spacing between them. With childControlWidth/Height the group sets the children's sizes from
// their min, preferred and flexible sizes; without, children keep their own size. With
// childForceExpand the children count as flexible and share any spare room.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayout : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s);
    bool ChildControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool v);
    bool ChildControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool v);
    bool ChildForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool v);
    bool ChildForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool v);
    // Use the children's local scale when summing their sizes.
    bool ChildScaleWidth() const { return scaleWidth_; }
    void SetChildScaleWidth(bool v);
    bool ChildScaleHeight() const { return scaleHeight_; }
    void SetChildScaleHeight(bool v);
    // Shorthands for the common set-ups.
    void SetChildControlSize(bool width, bool height);
    void SetChildForceExpand(bool width, bool height);

    // The direction only changes which axis the children line up on; the passes are the same.
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override {
        SetChildrenAlongAxis(1);
        RememberLaidOut();
    }

protected:
    explicit LinearLayout(bool vertical) : vertical_(vertical) {}
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    void ChildSizes(const LayoutRect& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                    float& flexible) const;

    bool vertical_;
    float spacing_ = 0.0f;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool expandWidth_ = true;
    bool expandHeight_ = true;
    bool scaleWidth_ = false;
    bool scaleHeight_ = false;
};

}  // namespace engine
