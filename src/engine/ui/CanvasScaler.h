#pragma once
// Chooses a canvas's scale factor: a constant, or one that follows the screen size against a
// reference resolution. Matching width (weight 0) on a 1080 x 1920 reference gives
// scaleFactor = screen width / 1080.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // for ConstantPixelSize
    Vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, values between blend them logarithmically.
    float matchWidthOrHeight = 0.0f;

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
    // Applies the current settings to the canvas on this object now.
    void Handle();

    void OnCreate() override { Handle(); }
    void OnEnable() override { Handle(); }
};

}  // namespace engine
