#pragma once
// Fits its object's layout rectangle vertically into the platform's safe area (clear of a notch
// and the system bars): the top and bottom edges move in by the insets, the sides stay. It fits
// on its first frame and once more when the ads start or are removed, since a banner may change
// what is free. A desktop window can also change size; the fit then follows it.

#include "framework/ui/UIComponentBase.h"

namespace Tallowcraft {

class AdjustRectTransformForSafeArea : public UIComponentBase {
public:
    // Kept for the scenes that set it; no code reads it.
    bool adjustForBannerAd = false;

    // Sets the vertical edges from the safe area now.
    void Adjust();

    // The edge offsets for a safe area (pixels, origin lower-left, y up) on a screen `height`
    // pixels high under a canvas of scale factor `scale`: {bottom offset y, top offset y}.
    static engine::Vec2 EdgeOffsets(engine::Rect safeArea, float height, float scale);

    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Apply();
    void OnAdsInitialized();
    void Unsubscribe();

    engine::Rect fittedArea;
    float fittedHeight = -1.0f;
    float fittedScale = -1.0f;

    int initializedListener = 0;
    int removedListener = 0;
};

}  // namespace Tallowcraft
