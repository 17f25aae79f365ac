#pragma once
// The layout rectangle's placement rule as a pure function, so it can be checked by a table
// of cases without a scene.
//
// Layout units: x to the right, y up. A rect is expressed relative to its own pivot, and its
// pivot position relative to the parent's pivot, both in the parent's local (unscaled) units.

#include "engine/core/Math.h"

namespace engine {

struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
};

struct RectPlacement {
    Rect rect;           // own local rect: origin at the own pivot
    Vec2 pivotPosition;  // where the own pivot sits in the parent's local space
};

// Computes the rect of a child from its parent's local rect. Non-finite inputs count as 0 and a
// negative resulting size is clamped to 0, so bad data yields an empty rect instead of garbage.
RectPlacement ComputeRectPlacement(const Rect& parentRect, const RectSpec& spec);

// The corner offsets from the anchor corners (the lower-left and upper-right edges) that the
// spec implies, and the reverse conversion that keeps the anchors and pivot.
Vec2 OffsetMinOf(const RectSpec& spec);
Vec2 OffsetMaxOf(const RectSpec& spec);
void ApplyOffsetMin(RectSpec& spec, Vec2 offsetMin);
void ApplyOffsetMax(RectSpec& spec, Vec2 offsetMax);

// NaN and infinities read as 0.
inline float FiniteOr0(float v) { return (v - v == 0.0f) ? v : 0.0f; }
inline Vec2 FiniteOr0(Vec2 v) { return Vec2{FiniteOr0(v.x), FiniteOr0(v.y)}; }

}  // namespace engine
