#pragma once
// Connects the renderer to the UI layer's texture store.

#include "engine/render/Renderer.h"

namespace engine {

class TextureStore;

TextureLookup TextureStoreLookup(TextureStore& store);

}  // namespace engine
