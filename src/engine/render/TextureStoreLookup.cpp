#include "engine/render/TextureStoreLookup.h"

#include "engine/ui/TextureStore.h"

namespace engine {

TextureLookup TextureStoreLookup(TextureStore& store) {
    return [&store](TextureId id, TexturePixels& out) {
        const Texture* t = store.Get(id);
        if (!t || t->pixels.size() < static_cast<std::size_t>(t->width) * t->height * 4) return false;
        out.width = t->width;
        out.height = t->height;
        out.rgba = t->pixels.data();
        out.version = t->version;
        return true;
    };
}

}  // namespace engine
