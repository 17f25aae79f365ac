#include "engine/ui/TextureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

TextureStore& TextureStore::Instance() {
    static TextureStore store;
    return store;
}

TextureId TextureStore::Create(std::string name, int width, int height, std::vector<std::uint8_t> pixels) {
    if (width <= 0 || height <= 0) return 0;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    auto tex = std::make_unique<Texture>();
    tex->id = next_++;
    tex->name = std::move(name);
    tex->width = width;
    tex->height = height;
    tex->pixels = std::move(pixels);
    const TextureId id = tex->id;
    textures_[id] = std::move(tex);
    return id;
}

bool TextureStore::Update(TextureId id, int width, int height, std::vector<std::uint8_t> pixels) {
    Texture* t = Mutable(id);
    if (!t || width <= 0 || height <= 0) return false;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    t->width = width;
    t->height = height;
    t->pixels = std::move(pixels);
    ++t->version;
    return true;
}

void TextureStore::Touch(TextureId id) {
    if (Texture* t = Mutable(id)) ++t->version;
}

Texture* TextureStore::Mutable(TextureId id) {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second.get();
}

const Texture* TextureStore::Get(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureStore::Release(TextureId id) {
    textures_.erase(id);
    for (auto it = byPath_.begin(); it != byPath_.end(); ++it) {
        if (it->second == id) {
            byPath_.erase(it);
            break;
        }
    }
}

TextureId TextureStore::LoadFile(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return 0;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    const TextureId id = Create(path, rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    if (id) byPath_[path] = id;
    return id;
}

void TextureStore::Clear() {
    textures_.clear();
    byPath_.clear();
}

}  // namespace engine
