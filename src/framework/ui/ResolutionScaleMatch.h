#pragma once
// On a canvas: tablet screens (the listed resolutions) scale the interface with the screen width,
// so the layout made for phones keeps its width there. Other screens keep the scene's settings.

#include "engine/core/Component.h"

namespace Tallowcraft {

class ResolutionScaleMatch : public engine::Component {
public:
    // The resolution read on the first frame.
    int ScreenResolutionX = 0;
    int ScreenResolutionY = 0;

    static bool IsTabletResolution(int width, int height);

    void OnStart() override;
};

}  // namespace Tallowcraft
