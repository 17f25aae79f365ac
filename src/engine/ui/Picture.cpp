/*
 * Turns names into shared pictures and keeps the loaded ones in a cache. Load first looks for a
 * cached entry whose texture still exists, otherwise reads the file, ties the texture's lifetime
 * to the picture and stores it. The cache, the ask counter and the idle budget are shared by the
 * static functions, and a load, a trim or a new budget runs the same eviction pass. Pictures made
 * over an existing texture bypass the cache.
 */
#include "engine/ui/Picture.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/ui/IdleBudget.h"
#include "engine/ui/TextureStore.h"

namespace engine {

Vec2 Picture::Size() const {
    // A zero or negative density counts as 1, so the division is always defined. A region 200
    // pixels wide at a density of 2 is 100 units wide.
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    return Vec2{region.width / ppu, region.height / ppu};
}

Rect Picture::UV() const {
    const Texture* t = TextureStore::Instance().Get(texture);
    // A missing or empty texture gives the full 0 to 1 range instead of a division by zero.
    // Otherwise x 64 and width 32 in a texture 128 wide give 0.5 and 0.25.
    if (!t || t->width <= 0 || t->height <= 0) return Rect{0, 0, 1, 1};
    return Rect{region.x / t->width, region.y / t->height, region.width / t->width, region.height / t->height};
}

namespace {

// Pictures loaded from files, by name. A category background is a few megabytes and a long game
// passes through dozens of them: those no image shows any more go once they pass the budget.
struct Loaded {
    std::shared_ptr<const Picture> picture;
    std::size_t bytes = 0;
    // Value of gAsked at the latest request, so a larger number means more recently asked for.
    std::uint64_t lastAsked = 0;
};
std::map<std::string, Loaded>& LoadedCache() {
    static std::map<std::string, Loaded> cache;
    return cache;
}
std::uint64_t gAsked = 0;
std::size_t gIdleBudget = 4u << 20;

// Releases a file's texture when the last picture of it goes.
struct FileTexture {
    explicit FileTexture(TextureId texture) : id(texture) {}
    // A copy would release the same texture id a second time, so ownership is shared through a
    // shared_ptr instead.
    FileTexture(const FileTexture&) = delete;
    FileTexture& operator=(const FileTexture&) = delete;
    ~FileTexture() { TextureStore::Instance().Release(id); }
    TextureId id;
};

void EvictIdle() {
    DropIdleOverBudget(LoadedCache(), gIdleBudget, [](const Loaded&) {});
}

}  // namespace

std::shared_ptr<const Picture> Picture::Load(const std::string& name) {
    auto& cache = LoadedCache();
    if (auto it = cache.find(name); it != cache.end()) {
        // The store may no longer have the texture of a cached picture. Such an entry is erased
        // and the file is read again.
        if (TextureStore::Instance().Get(it->second.picture->texture)) {
            it->second.lastAsked = ++gAsked;
            return it->second.picture;
        }
        cache.erase(it);
    }
    std::string file = name;
    if (std::filesystem::path(file).extension().empty()) file += ".png";
    const auto path = Resources::PathOf(file);
    if (!path) return nullptr;
    const TextureId id = TextureStore::Instance().LoadFile(*path);
    if (!id) return nullptr;
    // FromTexture returns a const picture, so a copy is made whose hold can still be set.
    auto pic = std::make_shared<Picture>(*FromTexture(name, id));
    pic->hold = std::make_shared<FileTexture>(id);
    const Texture* t = TextureStore::Instance().Get(id);
    // The cost is estimated at four bytes a pixel: 1024 by 512 counts as 2097152 bytes. The key is
    // the name as passed in, without the added extension.
    cache[name] =
        Loaded{pic, t ? static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4 : 0, ++gAsked};
    // The local pic shares ownership here, so the returned picture stays valid whatever the pass
    // drops.
    EvictIdle();
    return pic;
}

void Picture::TrimIdle() { EvictIdle(); }

void Picture::SetIdleBudget(std::size_t bytes) {
    gIdleBudget = bytes;
    EvictIdle();
}

std::size_t Picture::LoadedCount() { return LoadedCache().size(); }

std::shared_ptr<const Picture> Picture::FromTexture(std::string name, TextureId texture, Rect region) {
    auto p = std::make_shared<Picture>();
    p->name = std::move(name);
    p->texture = texture;
    const Texture* t = TextureStore::Instance().Get(texture);
    // The default empty region lands here and means the whole texture. If the texture is missing
    // too, the region stays empty.
    if (region.width <= 0 || region.height <= 0) {
        region = t ? Rect{0, 0, static_cast<float>(t->width), static_cast<float>(t->height)} : Rect{};
    }
    p->region = region;
    return p;
}

std::shared_ptr<const Picture> Picture::WithBorder(const Picture& src, float left, float bottom, float right,
                                                   float top) {
    // The copy shares hold, so a bordered picture keeps a file's texture alive even after the
    // cache has dropped the source.
    auto p = std::make_shared<Picture>(src);
    p->borderLeft = left;
    p->borderBottom = bottom;
    p->borderRight = right;
    p->borderTop = top;
    return p;
}

}  // namespace engine
