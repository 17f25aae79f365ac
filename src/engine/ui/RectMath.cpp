#include "engine/ui/RectMath.h"

#include <algorithm>

namespace engine {

RectPlacement ComputeRectPlacement(const Rect& parentRect, const RectSpec& specIn) {
    const Vec2 anchorMin = FiniteOr0(specIn.anchorMin);
    const Vec2 anchorMax = FiniteOr0(specIn.anchorMax);
    const Vec2 pivot = FiniteOr0(specIn.pivot);
    const Vec2 anchoredPosition = FiniteOr0(specIn.anchoredPosition);
    const Vec2 sizeDelta = FiniteOr0(specIn.sizeDelta);

    const float px = FiniteOr0(parentRect.x);
    const float py = FiniteOr0(parentRect.y);
    const float pw = std::max(0.0f, FiniteOr0(parentRect.width));
    const float ph = std::max(0.0f, FiniteOr0(parentRect.height));

    // The anchor box: the part of the parent that the anchors span.
    const float ax0 = px + anchorMin.x * pw;
    const float ay0 = py + anchorMin.y * ph;
    const float ax1 = px + anchorMax.x * pw;
    const float ay1 = py + anchorMax.y * ph;

    const float width = std::max(0.0f, (ax1 - ax0) + sizeDelta.x);
    const float height = std::max(0.0f, (ay1 - ay0) + sizeDelta.y);

    // The anchored position is measured from the point of the anchor box that the pivot names,
    // so with centred anchors and pivot it is the offset from the parent's centre.
    RectPlacement out;
    out.pivotPosition =
        Vec2{Lerp(ax0, ax1, pivot.x) + anchoredPosition.x, Lerp(ay0, ay1, pivot.y) + anchoredPosition.y};
    out.rect = Rect{-pivot.x * width, -pivot.y * height, width, height};
    return out;
}

Vec2 OffsetMinOf(const RectSpec& s) {
    return Vec2{s.anchoredPosition.x - s.sizeDelta.x * s.pivot.x, s.anchoredPosition.y - s.sizeDelta.y * s.pivot.y};
}

Vec2 OffsetMaxOf(const RectSpec& s) {
    return Vec2{s.anchoredPosition.x + s.sizeDelta.x * (1.0f - s.pivot.x),
                s.anchoredPosition.y + s.sizeDelta.y * (1.0f - s.pivot.y)};
}

void ApplyOffsetMin(RectSpec& s, Vec2 offsetMin) {
    const Vec2 offsetMax = OffsetMaxOf(s);
    s.sizeDelta = Vec2{offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
    s.anchoredPosition = Vec2{offsetMin.x + s.sizeDelta.x * s.pivot.x, offsetMin.y + s.sizeDelta.y * s.pivot.y};
}

void ApplyOffsetMax(RectSpec& s, Vec2 offsetMax) {
    const Vec2 offsetMin = OffsetMinOf(s);
    s.sizeDelta = Vec2{offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
    s.anchoredPosition = Vec2{offsetMin.x + s.sizeDelta.x * s.pivot.x, offsetMin.y + s.sizeDelta.y * s.pivot.y};
}

}  // namespace engine
