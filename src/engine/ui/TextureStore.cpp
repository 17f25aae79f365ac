#include "engine/ui/TextureStore.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/ui/ImageFiles.h"

namespace engine {

namespace {

// RGBA8 pixels of an image file, rows tightly packed; false when it cannot be read.
bool ReadImage(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& out) {
    SDL_Surface* loaded = ImageFiles::Load(path);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    out.assign(static_cast<std::size_t>(rgba->w) * rgba->h * 4, 0);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// The width and height in a PNG file's header; false for anything that is not a PNG with a
// sane size (read then in full, as other formats are).
bool PngSize(const std::string& path, int& width, int& height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[24];
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!read || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](int at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]);
    };
    const std::uint32_t w = be32(16), h = be32(20);
    constexpr std::uint32_t kLargest = 16384;
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// Pictures smaller than this are quicker made at once than handed to a worker.
constexpr std::size_t kWorthAWorker = 128 * 128;

struct TextureStore::Painting {
    std::shared_ptr<WorkerTask> task;
    std::vector<std::uint8_t> pixels;
};

TextureStore& TextureStore::Instance() {
    static TextureStore store;
    return store;
}

TextureStore::TextureStore() = default;

TextureStore::~TextureStore() {
    for (auto& [id, p] : paintings_) {
        if (!p->task->Cancel()) p->task->Wait();
    }
}

void TextureStore::FinishPainting(Texture& t, bool keep) {
    auto it = paintings_.find(t.id);
    if (it == paintings_.end()) return;
    // Pixels nobody will keep are not painted at all when no worker has begun them.
    if (keep || !it->second->task->Cancel()) it->second->task->Wait();
    if (keep && !t.Resident()) {
        t.pixels = std::move(it->second->pixels);
        t.pixels.resize(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4, 0);
    }
    paintings_.erase(it);
}

void TextureStore::MakeOne(Texture& t) {
    FinishPainting(t, true);
    if (t.Resident() || !t.remake) return;
    t.pixels = t.remake();
    t.pixels.resize(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4, 0);
}

void TextureStore::PaintAhead(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end() || it->second->uploadedVersion == it->second->version) return;
    StartPainting(*it->second);
}

void TextureStore::StartPainting(Texture& t) {
    const TextureId id = t.id;
    if (t.Resident() || !t.remake || t.editable || paintings_.count(id) != 0) return;
    if (static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) < kWorthAWorker) return;
    auto painting = std::make_unique<Painting>();
    Painting* p = painting.get();
    // With the workers' queue full the picture is made when it is asked for, as a small one is.
    p->task = WorkerPool::Shared().TrySubmit("painting " + t.name, [p, make = t.remake] { p->pixels = make(); });
    if (!p->task) return;
    paintings_.emplace(id, std::move(painting));
}

TextureId TextureStore::Create(std::string name, int width, int height, std::vector<std::uint8_t> pixels,
                               std::function<std::vector<std::uint8_t>()> remake) {
    if (width <= 0 || height <= 0) return 0;
    // No pixels and a way to make them: made when first asked for (a picture never drawn costs
    // nothing).
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!(pixels.empty() && remake)) pixels.resize(bytes, 0);
    auto tex = std::make_unique<Texture>();
    tex->id = next_++;
    tex->name = std::move(name);
    tex->width = width;
    tex->height = height;
    tex->pixels = std::move(pixels);
    tex->remake = std::move(remake);
    const TextureId id = tex->id;
    textures_[id] = std::move(tex);
    return id;
}

TextureId TextureStore::CreateEditable(std::string name, int width, int height,
                                       std::function<std::vector<std::uint8_t>()> remake) {
    const TextureId id = Create(std::move(name), width, height, {}, std::move(remake));
    if (id) textures_[id]->editable = true;
    return id;
}

bool TextureStore::Update(TextureId id, int width, int height, std::vector<std::uint8_t> pixels) {
    auto it = textures_.find(id);
    if (it == textures_.end() || width <= 0 || height <= 0) return false;
    Texture* t = it->second.get();
    FinishPainting(*t, false);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    t->width = width;
    t->height = height;
    t->pixels = std::move(pixels);
    if (!t->editable) t->remake = {};  // the new pixels came from outside: only they exist now
    ++t->version;
    return true;
}

void TextureStore::Touch(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // Edited in place: whatever made the old pixels would not make these.
    FinishPainting(*it->second, false);
    if (!it->second->editable) it->second->remake = {};
    ++it->second->version;
}

Texture* TextureStore::Mutable(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return nullptr;
    MakeOne(*it->second);
    return it->second.get();
}

const Texture* TextureStore::Get(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second.get();
}

const Texture* TextureStore::WithPixels(TextureId id) { return Mutable(id); }

void TextureStore::MakeResident(const std::vector<TextureId>& ids) {
    for (TextureId id : ids) {
        if (auto it = textures_.find(id); it != textures_.end()) StartPainting(*it->second);
    }
    for (TextureId id : ids) {
        if (auto it = textures_.find(id); it != textures_.end()) MakeOne(*it->second);
    }
}

void TextureStore::Uploaded(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    it->second->uploadedVersion = it->second->version;
    if (!it->second->remake) return;
    std::vector<std::uint8_t>().swap(it->second->pixels);
}

void TextureStore::Release(TextureId id) {
    if (auto it = textures_.find(id); it != textures_.end()) FinishPainting(*it->second, false);
    if (textures_.erase(id) == 0) return;
    released_.push_back(id);
    for (auto it = byPath_.begin(); it != byPath_.end(); ++it) {
        if (it->second == id) {
            byPath_.erase(it);
            break;
        }
    }
}

void TextureStore::TakeReleased(std::vector<TextureId>& out) {
    out.insert(out.end(), released_.begin(), released_.end());
    released_.clear();
}

TextureId TextureStore::LoadFile(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    // A PNG says its size in its first bytes: it is decoded when first drawn, not when named, so
    // a background that a headless run never draws, or a screen not shown yet, costs nothing.
    const bool sized = PngSize(path, w, h);
    if (!sized && !ReadImage(path, w, h, pixels)) return 0;
    auto remake = [path, w, h] {
        int rw = 0, rh = 0;
        std::vector<std::uint8_t> again;
        // The file changed size, vanished or does not decode: transparent pixels rather than a
        // crash.
        if (!ReadImage(path, rw, rh, again) || rw != w || rh != h) {
            Log::Warning("Cannot read the picture " + path + ": " + ImageFiles::Error());
            again.assign(static_cast<std::size_t>(w) * h * 4, 0);
        }
        return again;
    };
    const TextureId id = Create(path, w, h, std::move(pixels), remake);
    if (id) byPath_[path] = id;
    return id;
}

std::size_t TextureStore::ResidentBytes() const {
    std::size_t bytes = 0;
    for (const auto& [id, t] : textures_) bytes += t->pixels.size();
    // A painting holds (or is about to hold) a whole picture's pixels too.
    for (const auto& [id, p] : paintings_) {
        if (auto it = textures_.find(id); it != textures_.end()) {
            bytes += static_cast<std::size_t>(it->second->width) * static_cast<std::size_t>(it->second->height) * 4;
        }
    }
    return bytes;
}

void TextureStore::Clear() {
    for (const auto& [id, t] : textures_) {
        FinishPainting(*t, false);
        released_.push_back(id);
    }
    textures_.clear();
    byPath_.clear();
}

}  // namespace engine
