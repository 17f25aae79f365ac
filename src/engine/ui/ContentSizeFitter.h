#pragma once
// Sizes its own rect, per axis, to the min or preferred size of its object's content (a layout
// group, a text label, an image). The anchors stay; the size grows around the pivot.

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component, public ILayoutController {
public:
    FitMode HorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode m);
    FitMode VerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode m);
    void SetFit(FitMode horizontal, FitMode vertical);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;

private:
    void Fit(int axis);
    void SetDirty();

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
