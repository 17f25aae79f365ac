/*
 * Marks its rect dirty when a fit mode or its enabled state changes, and sets each constrained
 * axis to its measured size when the layout calls it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (m == horizontalFit_) return;
    horizontalFit_ = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (m == verticalFit_) return;
    verticalFit_ = m;
    SetDirty();
}

void ContentSizeFitter::SetFit(FitMode horizontal, FitMode vertical) {
    SetHorizontalFit(horizontal);
    SetVerticalFit(vertical);
}

void ContentSizeFitter::OnDisable() {
    // SetDirty ensures a layout rect on the object, which is not wanted on one being destroyed.
    if (!Object().IsDestroyed()) SetDirty();
}

void ContentSizeFitter::SetDirty() {
    // A mode changed during a rebuild is stored but marks nothing; it counts from the next Fit on
    // that axis.
    if (Layout::IsRebuilding()) return;
    Layout::MarkDirty(LayoutRect::Ensure(Object()));
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    if (mode == FitMode::Unconstrained) return;
    LayoutRect& r = LayoutRect::Ensure(Object());
    const float size = mode == FitMode::MinSize ? Layout::MinSize(r, axis) : Layout::PreferredSize(r, axis);
    r.SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
}

}  // namespace engine
