/*
 * Computes a scale factor from the settings and screen size; Handle has the canvas on the same
 * object place itself, and that placement calls ComputeScaleFactor on an enabled scaler.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/Screen.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        const float s = FiniteOr0(scaleFactor);
        return s > 0.0f ? s : 1.0f;
    }
    const float refW = FiniteOr0(referenceResolution.x);
    const float refH = FiniteOr0(referenceResolution.y);
    // Besides avoiding a division by zero, this keeps both ratios positive for the logarithms
    // below.
    if (refW <= 0.0f || refH <= 0.0f || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    const float rw = static_cast<float>(screenWidth) / refW;
    const float rh = static_cast<float>(screenHeight) / refH;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float m = std::clamp(FiniteOr0(matchWidthOrHeight), 0.0f, 1.0f);
    if (m == 0.0f) return rw;  // exact, without a round trip through logarithms
    if (m == 1.0f) return rh;
    // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at
    // weight 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(Lerp(std::log2(rw), std::log2(rh), m));
}

void CanvasScaler::Handle() {
    if (Canvas* c = Object().GetComponent<Canvas>()) c->ApplyPlacement();
}

}  // namespace engine
