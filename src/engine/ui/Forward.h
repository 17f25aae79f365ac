#pragma once
// Declarations of the engine's UI classes (and its core ones), for headers that only hold
// pointers or references.

#include "engine/core/Forward.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class GroupAlpha;
class Image;
class LayoutRect;
class TextLabel;
}  // namespace engine
