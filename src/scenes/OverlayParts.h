#pragma once
// Small builders for the screens made outside the main scene (the splash, the house ad, the
// cheat spot): a child filling its parent, a rounded plate drawn at its on-screen size, a text,
// and a root canvas on the 1080 x 1920 reference screen.

#include <string>

#include "engine/core/Math.h"
#include "framework/ui/RoundedPlate.h"

namespace engine {
class Image;
class Scene;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace Lexiweave::OverlayParts {

engine::SceneObject* Fill(engine::SceneObject& parent, const char* name);
// The object's image, a plate of the shape (no input unless `hit`).
engine::Image* Plate(engine::SceneObject& object, float radius, engine::Color color, bool hit = false, float blur = 0,
                     RoundedPlate::Shape shape = RoundedPlate::Shape::Plate);
// A text that takes no input and never wraps.
engine::TextLabel* Text(engine::SceneObject& object, const std::string& text, int size, engine::Color color, bool bold);
// A root object with a canvas drawn in `sortingOrder`, scaled so the whole reference screen shows.
engine::SceneObject* Canvas(engine::Scene& scene, const char* name, int sortingOrder = 0);

}  // namespace Lexiweave::OverlayParts
