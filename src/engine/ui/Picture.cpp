#include "engine/ui/Picture.h"

#include <filesystem>
#include <map>

#include "engine/io/Resources.h"
#include "engine/ui/TextureStore.h"

namespace engine {

Vec2 Picture::Size() const {
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    return Vec2{region.width / ppu, region.height / ppu};
}

Rect Picture::UV() const {
    const Texture* t = TextureStore::Instance().Get(texture);
    if (!t || t->width <= 0 || t->height <= 0) return Rect{0, 0, 1, 1};
    return Rect{region.x / t->width, region.y / t->height, region.width / t->width, region.height / t->height};
}

std::shared_ptr<const Picture> Picture::Load(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const Picture>> cache;
    if (auto it = cache.find(name); it != cache.end()) {
        if (TextureStore::Instance().Get(it->second->texture)) return it->second;
        cache.erase(it);
    }
    std::string file = name;
    if (std::filesystem::path(file).extension().empty()) file += ".png";
    const auto path = Resources::PathOf(file);
    if (!path) return nullptr;
    const TextureId id = TextureStore::Instance().LoadFile(*path);
    if (!id) return nullptr;
    auto pic = FromTexture(name, id);
    cache[name] = pic;
    return pic;
}

std::shared_ptr<const Picture> Picture::FromTexture(std::string name, TextureId texture, Rect region) {
    auto p = std::make_shared<Picture>();
    p->name = std::move(name);
    p->texture = texture;
    const Texture* t = TextureStore::Instance().Get(texture);
    if (region.width <= 0 || region.height <= 0) {
        region = t ? Rect{0, 0, static_cast<float>(t->width), static_cast<float>(t->height)} : Rect{};
    }
    p->region = region;
    return p;
}

std::shared_ptr<const Picture> Picture::WithBorder(const Picture& src, float left, float bottom, float right, float top) {
    auto p = std::make_shared<Picture>(src);
    p->borderLeft = left;
    p->borderBottom = bottom;
    p->borderRight = right;
    p->borderTop = top;
    return p;
}

}  // namespace engine
