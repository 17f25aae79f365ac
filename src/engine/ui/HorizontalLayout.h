#pragma once
// Children side by side, left to right.

#include "engine/ui/LinearLayout.h"

namespace engine {

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}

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
};

}  // namespace engine
