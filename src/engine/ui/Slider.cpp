/*
 * Keeps one stored value in step with the anchors of the fill and handle rects. A press or drag is
 * measured as a fraction of the fill's parent area and passes through SetNormalizedValue and
 * SetValue to Set, which clamps, stores and redraws. The event is raised last, so listeners find
 * the picture already matching the new value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RectMath.h"

namespace engine {

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // The limits are ordered first because std::clamp is undefined when low exceeds high, and
    // minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(FiniteOr0(v), lo, hi);
    if (wholeNumbers) v = std::round(v);
    // The range and direction are public fields that can change without a call, so the visuals are
    // refreshed even when the value stays the same.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Also works for a reversed range: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(FiniteOr0(t)))); }

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    if (LayoutRect* fill = fillRect.Get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        if (axis == 0) {
            if (reverse) mn.x = 1 - t;
            else mx.x = t;
        } else {
            // Filling from the top, t = 0.25 spans y from 0.75 to 1.
            if (reverse) mn.y = 1 - t;
            else mx.y = t;
        }
        fill->SetAnchors(mn, mx);
    }
    if (LayoutRect* handle = handleRect.Get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        const float p = reverse ? 1 - t : t;
        if (axis == 0) mn.x = mx.x = p;
        else mn.y = mx.y = p;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    if (!interactable || !GroupAlpha::InteractableFor(Object())) return;
    // Measure against the area the fill moves in: the fill's parent, or the slider itself.
    const LayoutRect* area = nullptr;
    if (LayoutRect* fill = fillRect.Get()) area = fill->ParentRect();
    if (!area) area = LayoutRect::Of(Object());
    if (!area) return;
    Vec2 local;
    if (!area->ScreenPointToLocalPoint(e.position, e.pressEventCamera, local)) return;
    const Rect r = area->GetRect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float len = horizontal ? r.width : r.height;
    if (len <= 0.0f) return;
    float t = horizontal ? (local.x - r.xMin()) / len : (local.y - r.yMin()) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) { UpdateFromPointer(e); }
void Slider::OnDrag(PointerEventData& e) { UpdateFromPointer(e); }

}  // namespace engine
