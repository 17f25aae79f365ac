#pragma once
// Children stacked top to bottom.

#include "engine/ui/LinearLayout.h"

namespace engine {

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}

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
