/*
 * Computes one scale for both axes from the parent and own sizes, and polls the parent each late
 * update to refit after it changes.
 */
#include "framework/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace Tallowcraft {

float ScaleToFit::ScaleFor(engine::Vec2 parentSize, engine::Vec2 ownSize) {
    // Starting at 1 prevents growth: a 600x250 rect in a 300x200 parent gives min(1, 0.5, 0.8) =
    // 0.5. A zero side is skipped, avoiding division by zero.
    float s = 1.0f;
    if (ownSize.x > 0.0f) s = std::min(s, parentSize.x / ownSize.x);
    if (ownSize.y > 0.0f) s = std::min(s, parentSize.y / ownSize.y);
    return s;
}

void ScaleToFit::Fit() {
    engine::LayoutRect* own = engine::LayoutRect::Of(Object());
    engine::LayoutRect* parent = own ? own->ParentRect() : nullptr;
    if (!own || !parent) return;
    const engine::Vec2 parentSize = parent->Size();
    const float s = ScaleFor(parentSize, own->Size());
    Object().localScale = engine::Vec3{s, s, 1.0f};
    fittedParentSize = parentSize;
}

void ScaleToFit::OnLateUpdate() {
    engine::LayoutRect* own = engine::LayoutRect::Of(Object());
    engine::LayoutRect* parent = own ? own->ParentRect() : nullptr;
    if (parent && !(parent->Size() == fittedParentSize)) Fit();
}

}  // namespace Tallowcraft
