/*
 * Wraps a texture store in callbacks that give a renderer sizes, versions and pixels and carry
 * upload and release news between the two. The callbacks hold the store by reference, so it must
 * outlive them.
 */
#include "engine/render/TextureStoreLookup.h"

#include "engine/ui/TextureStore.h"

namespace engine {

namespace {

bool Describe(const Texture* t, TexturePixels& out) {
    if (!t) return false;
    out.width = t->width;
    out.height = t->height;
    // A texture without resident pixels still describes itself, with rgba null: describe succeeds
    // on it, while fetch and the plain lookup report failure.
    out.rgba = t->Resident() ? t->pixels.data() : nullptr;
    out.version = t->version;
    return true;
}

}  // namespace

TextureLookup TextureStoreLookup(TextureStore& store) {
    return [&store](TextureId id, TexturePixels& out) { return Describe(store.WithPixels(id), out) && out.rgba; };
}

TextureSource TextureStoreSource(TextureStore& store) {
    TextureSource s;
    s.describe = [&store](TextureId id, TexturePixels& out) { return Describe(store.Get(id), out); };
    s.fetch = [&store](TextureId id, TexturePixels& out) { return Describe(store.WithPixels(id), out) && out.rgba; };
    s.uploaded = [&store](TextureId id) { store.Uploaded(id); };
    s.released = [&store](std::vector<TextureId>& out) { store.TakeReleased(out); };
    s.prepare = [&store](const std::vector<TextureId>& ids) { store.MakeResident(ids); };
    return s;
}

}  // namespace engine
