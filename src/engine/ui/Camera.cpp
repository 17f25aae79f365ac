/*
 * Converts between screen pixels, whose y runs down, and world units, whose y runs up, around the
 * camera object's position.
 */
#include "engine/ui/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Screen.h"

namespace engine {

float Camera::UnitsPerPixel() const {
    // A size of zero or below counts as 5; on a screen 1000 pixels high that gives 10 / 1000 =
    // 0.01 units per pixel.
    const float size = orthographicSize > 0.0f ? orthographicSize : 5.0f;
    return 2.0f * size / static_cast<float>(Screen::Height());
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Vec2 centre = Object().WorldPosition();
    const float u = UnitsPerPixel();
    return Vec2{centre.x + (screen.x - Screen::Width() * 0.5f) * u,
                centre.y + (Screen::Height() * 0.5f - screen.y) * u};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    const Vec2 centre = Object().WorldPosition();
    const float u = UnitsPerPixel();
    return Vec2{(world.x - centre.x) / u + Screen::Width() * 0.5f, Screen::Height() * 0.5f - (world.y - centre.y) / u};
}

}  // namespace engine
