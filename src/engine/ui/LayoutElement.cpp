/*
 * Stores size overrides for one object and asks for a layout rebuild when a stored value really
 * changes.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RectMath.h"

namespace engine {

void LayoutElement::Set(float& field, float v) {
    // The difference is 0 for finite values and NaN otherwise. A stored NaN would never equal
    // itself, so each repeated set would mark the layout dirty.
    v = (v - v == 0.0f) ? v : -1.0f;  // NaN or infinity: unset
    if (field == v) return;
    field = v;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool v) {
    if (v == ignoreLayout_) return;
    ignoreLayout_ = v;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int p) {
    if (p == layoutPriority_) return;
    layoutPriority_ = p;
    SetDirty();
}

void LayoutElement::OnDisable() {
    if (!Object().IsDestroyed()) SetDirty();
}

void LayoutElement::SetDirty() {
    if (Layout::IsRebuilding()) return;
    Layout::MarkDirty(LayoutRect::Ensure(Object()));
}

}  // namespace engine
