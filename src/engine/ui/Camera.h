#pragma once
// An orthographic camera for canvases drawn in screen-space-camera mode. Its object's world
// position is the centre of the view; orthographicSize is half the visible height in world units.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;

    // World units per screen pixel.
    float UnitsPerPixel() const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
};

}  // namespace engine
