#pragma once
// Connects the renderer to the UI layer's texture store.

#include "engine/render/Renderer.h"

namespace engine {

class TextureStore;

// A lookup that keeps every texture's pixels in the store (tests that read them back).
TextureLookup TextureStoreLookup(TextureStore& store);
// The store as a texture source: pictures that can be made again are held only by the renderer
// once uploaded, and released textures leave the renderer at its next frame.
TextureSource TextureStoreSource(TextureStore& store);

}  // namespace engine
