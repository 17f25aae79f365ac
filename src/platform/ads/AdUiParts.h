#pragma once
// Small builders shared by the ad card and the banner: rects placed by anchor, plates drawn at
// their on-screen size, and labels.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Font;
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace platform::adui {

// Layout units to whole pixels (at least 2, so every picture has a size).
int Px(float units, float pixelsPerUnit);

// A child with a layout rect: both anchors at `anchor`, the given pivot, position and size.
engine::SceneObject* Node(engine::SceneObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pivot,
                          engine::Vec2 pos, engine::Vec2 size);
engine::SceneObject* Centered(engine::SceneObject& parent, const char* name, engine::Vec2 pos, engine::Vec2 size);

// A rounded plate filling the object's rect, drawn at its pixel size and tinted.
engine::Image* Plate(engine::SceneObject& object, float radius, engine::Color color, float pixelsPerUnit);

// The keyboard's focus ring of a control: a rounded outline standing a little off it (radius is
// the control's corner radius), a last child of the control, inactive until focus comes to it.
engine::SceneObject* FocusRing(engine::SceneObject& control, float radius, float pixelsPerUnit);

// The bundled bold face, or the default face when it is missing.
std::shared_ptr<engine::Font> BoldFont();

engine::TextLabel* Label(engine::SceneObject& object, const std::string& text, int size, engine::Color color, bool bold,
                         engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

}  // namespace platform::adui
