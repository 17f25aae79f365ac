#pragma once
// The size of the output in pixels and the platform's safe area, set by the back end (window or
// headless driver) and read by canvases and screen-point conversions.
//
// Screen coordinates: pixels, origin at the top-left corner, y down.

#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // Sizes below 1 pixel are raised to 1 so conversions never divide by zero.
    static void SetSize(int width, int height);

    // The part of the screen that no notch or system bar covers, in pixels with the origin at
    // the lower-left corner and y up, as phones report it. The whole screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    static void ClearSafeArea();
};

}  // namespace engine
