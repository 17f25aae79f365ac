#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/TextureStore.h"

namespace engine {

namespace {

std::map<std::string, std::weak_ptr<Font>>& Faces() {
    static std::map<std::string, std::weak_ptr<Font>> faces;
    return faces;
}

// Faces stay open for the whole run once loaded: text is everywhere and reopening is slow.
std::vector<std::shared_ptr<Font>>& Kept() {
    // The store first, so it outlives the faces: a face takes its atlases out of it as it goes.
    static TextureStore& store = TextureStore::Instance();
    (void)store;
    static std::vector<std::shared_ptr<Font>> kept;
    return kept;
}

std::string& ResourcesRoot() {
    static std::string root;
    return root;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    return TTF_Init() == 0;
}

constexpr int kPad = 1;  // empty pixels around each glyph so filtering never bleeds
constexpr int kMaxAtlas = 4096;
// Atlases of sizes no label has drawn with for this many frames may go once all of them hold
// more than the budget: text scaled by an animation passes through many sizes, each only once.
constexpr std::int64_t kAtlasIdleFrames = 2;
constexpr std::size_t kAtlasBudgetBytes = 3u << 20;

// Generations are unique over the run, so a mesh built against an atlas that was dropped and
// made again later never takes the new one for the old.
std::uint64_t gNextGeneration = 1;

// First atlas side for a raster size: room for a few dozen glyphs, not a fixed 256 x 256 for a
// glyph of six pixels.
int FirstAtlasSide(int pixelSize) {
    int side = 32;
    while (side < 256 && side < pixelSize * 6) side *= 2;
    return side;
}

}  // namespace

void Font::SetResourcesRoot(const std::string& root) { ResourcesRoot() = root; }

std::shared_ptr<Font> Font::Load(const std::string& path) {
    auto& faces = Faces();
    if (auto it = faces.find(path); it != faces.end()) {
        if (auto f = it->second.lock()) return f;
    }
    if (!EnsureTtf()) {
        Log::Warning(std::string("[Font] SDL_ttf could not start: ") + TTF_GetError());
        return nullptr;
    }
    // Probe the file once so a bad path is reported where it is named.
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 12);
    if (!probe) {
        Log::Warning("[Font] Cannot open font " + path);
        return nullptr;
    }
    TTF_CloseFont(probe);
    std::shared_ptr<Font> font(new Font(path));
    faces[path] = font;
    Kept().push_back(font);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    const std::string root = ResourcesRoot().empty() ? Resources::Root() : ResourcesRoot();
    const std::string path = root + "/fonts/DejaVuSans.ttf";
    // Every label asks for the default face: remember a failure too, so it is reported once.
    static std::string triedPath;
    static std::shared_ptr<Font> found;
    if (path != triedPath) {
        triedPath = path;
        found = Load(path);
    }
    return found;
}

void Font::ReleaseAll() {
    Kept().clear();
    Faces().clear();
}

Font::Font(std::string path) : path_(std::move(path)) {}

Font::~Font() {
    // The atlases are made from this face's entries: they go with it.
    for (const auto& [size, a] : atlases_) TextureStore::Instance().Release(a.texture);
    if (face_ && TTF_WasInit()) TTF_CloseFont(face_);
}

TTF_Font* Font::FaceAt(int size) {
    if (faceFailed_) return nullptr;
    if (!face_) {
        face_ = TTF_OpenFont(path_.c_str(), size);
        if (!face_) {
            faceFailed_ = true;
            return nullptr;
        }
        faceSize_ = size;
    }
    if (faceSize_ != size) {
        if (TTF_SetFontSize(face_, size) != 0) return nullptr;
        faceSize_ = size;
    }
    return face_;
}

Font::SizeCache& Font::Size(int size, bool forRaster) {
    size = std::clamp(size, 1, 2048);
    const bool fresh = sizes_.find(size) == sizes_.end();
    SizeCache& c = sizes_[size];
    if (fresh) c.rasterOnly = forRaster;
    else if (!forRaster) c.rasterOnly = false;
    if (fresh) {
        if (TTF_Font* face = FaceAt(size)) {
            c.line.ascent = static_cast<float>(TTF_FontAscent(face));
            c.line.descent = static_cast<float>(TTF_FontDescent(face));
            c.line.lineSkip = static_cast<float>(TTF_FontLineSkip(face));
        } else {
            c.failed = true;
        }
    }
    return c;
}

Font::LineMetrics Font::Line(int size) { return Size(size).line; }

Font::GlyphMetrics Font::Glyph(int size, char32_t cp) {
    SizeCache& c = Size(size);
    if (c.failed) return {};
    if (auto it = c.glyphs.find(cp); it != c.glyphs.end()) return it->second;
    GlyphMetrics g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_Font* face = FaceAt(std::clamp(size, 1, 2048));
    if (face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(cp)) &&
        TTF_GlyphMetrics32(face, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0) {
        g.exists = true;
        g.advance = static_cast<float>(adv);
    }
    c.glyphs[cp] = g;
    return g;
}

float Font::Kerning(int size, char32_t previous, char32_t next) {
    SizeCache& c = Size(size);
    if (c.failed) return 0;
    const std::uint64_t key = (static_cast<std::uint64_t>(previous) << 32) | next;
    if (auto it = c.kerning.find(key); it != c.kerning.end()) return it->second;
    TTF_Font* face = FaceAt(std::clamp(size, 1, 2048));
    const float k = face ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, static_cast<Uint32>(previous),
                                                                             static_cast<Uint32>(next)))
                         : 0.0f;
    c.kerning[key] = k;
    return k;
}

std::uint64_t Font::AtlasGeneration(int pixelSize) const {
    auto it = atlases_.find(pixelSize);
    return it == atlases_.end() ? 0 : it->second.generation;
}

void Font::MarkDrawn(int pixelSize) {
    auto it = atlases_.find(std::clamp(pixelSize, 1, 2048));
    if (it != atlases_.end()) it->second.lastDrawn = Time::FrameCount();
}

void Font::DropIdleAtlases(int keep) {
    std::size_t bytes = 0;
    for (const auto& [size, a] : atlases_) bytes += static_cast<std::size_t>(a.width) * a.height * 4;
    if (bytes <= kAtlasBudgetBytes) return;
    std::vector<std::pair<std::int64_t, int>> idle;
    const std::int64_t now = Time::FrameCount();
    for (const auto& [size, a] : atlases_) {
        if (size != keep && a.texture != 0 && now - a.lastDrawn > kAtlasIdleFrames)
            idle.emplace_back(a.lastDrawn, size);
    }
    std::sort(idle.begin(), idle.end());
    for (const auto& [when, size] : idle) {
        if (bytes <= kAtlasBudgetBytes) break;
        Atlas& a = atlases_[size];
        bytes -= static_cast<std::size_t>(a.width) * a.height * 4;
        TextureStore::Instance().Release(a.texture);
        atlases_.erase(size);
        // The metrics of a size only ever rasterised go with it.
        auto metrics = sizes_.find(size);
        if (metrics != sizes_.end() && metrics->second.rasterOnly) sizes_.erase(metrics);
    }
}

Font::AtlasGlyph Font::Rasterised(int pixelSize, char32_t cp) {
    pixelSize = std::clamp(pixelSize, 1, 2048);
    Atlas& atlas = atlases_[pixelSize];
    atlas.lastDrawn = Time::FrameCount();
    auto found = atlas.entries.find(cp);
    if (found == atlas.entries.end()) {
        Atlas::Entry e;
        SizeCache& c = Size(pixelSize, true);
        TTF_Font* face = c.failed ? nullptr : FaceAt(pixelSize);
        if (face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(cp))) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
            TTF_GlyphMetrics32(face, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv);
            SDL_Surface* s = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
            SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (s) SDL_FreeSurface(s);
            if (rgba) {
                SDL_LockSurface(rgba);
                const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
                int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
                for (int y = 0; y < rgba->h; ++y) {
                    for (int x = 0; x < rgba->w; ++x) {
                        if (px[y * rgba->pitch + x * 4 + 3] != 0) {
                            x0 = std::min(x0, x);
                            x1 = std::max(x1, x);
                            y0 = std::min(y0, y);
                            y1 = std::max(y1, y);
                        }
                    }
                }
                if (x1 >= x0 && y1 >= y0) {
                    e.hasInk = true;
                    e.w = x1 - x0 + 1;
                    e.h = y1 - y0 + 1;
                    e.alpha.resize(static_cast<std::size_t>(e.w) * e.h);
                    for (int y = 0; y < e.h; ++y)
                        for (int x = 0; x < e.w; ++x)
                            e.alpha[static_cast<std::size_t>(y) * e.w + x] =
                                px[(y0 + y) * rgba->pitch + (x0 + x) * 4 + 3];
                    // The rendered surface starts at the pen, moved left by a negative left
                    // bearing, and its top row is the ascent line.
                    const float left = static_cast<float>(std::min(0, minx) + x0);
                    const float top = c.line.ascent - static_cast<float>(y0);
                    e.box = Rect{left, top - static_cast<float>(e.h), static_cast<float>(e.w), static_cast<float>(e.h)};
                }
                SDL_UnlockSurface(rgba);
                SDL_FreeSurface(rgba);
            }
        }
        if (e.hasInk) {
            if (atlas.texture == 0) {
                atlas.width = atlas.height = FirstAtlasSide(pixelSize);
                // Made from the entries whenever asked, so the store lets the pixels go once a
                // renderer holds them; the map keeps each atlas where it is until it is dropped,
                // and its texture goes first.
                const Atlas* self = &atlas;
                atlas.texture =
                    TextureStore::Instance().CreateEditable(path_ + "#" + std::to_string(pixelSize), atlas.width,
                                                            atlas.height, [self] { return Paint(*self); });
                atlas.generation = gNextGeneration++;
                DropIdleAtlases(pixelSize);
            }
            while (!Place(atlas, e)) {
                if (atlas.width >= kMaxAtlas && atlas.height >= kMaxAtlas) {
                    e.hasInk = false;  // out of room: draw nothing rather than corrupt others
                    break;
                }
                Grow(atlas);
            }
            if (e.hasInk) {
                Blit(atlas, e);
                TextureStore::Instance().Touch(atlas.texture);
            }
        }
        found = atlas.entries.emplace(cp, std::move(e)).first;
    }
    const Atlas::Entry& e = found->second;
    AtlasGlyph g;
    g.hasInk = e.hasInk;
    if (e.hasInk) {
        g.texture = atlas.texture;
        g.box = e.box;
        g.uv = Rect{static_cast<float>(e.x) / atlas.width, static_cast<float>(e.y) / atlas.height,
                    static_cast<float>(e.w) / atlas.width, static_cast<float>(e.h) / atlas.height};
    }
    return g;
}

bool Font::Place(Atlas& atlas, Atlas::Entry& e) {
    const int w = e.w + 2 * kPad, h = e.h + 2 * kPad;
    if (w > atlas.width) return false;
    if (atlas.penX + w > atlas.width) {
        atlas.penX = 0;
        atlas.penY += atlas.rowHeight;
        atlas.rowHeight = 0;
    }
    if (atlas.penY + h > atlas.height) return false;
    e.x = atlas.penX + kPad;
    e.y = atlas.penY + kPad;
    atlas.penX += w;
    atlas.rowHeight = std::max(atlas.rowHeight, h);
    return true;
}

namespace {
std::uint64_t gGrowths = 0;
}  // namespace

std::uint64_t Font::GrowthCount() { return gGrowths; }

void Font::Grow(Atlas& atlas) {
    ++gGrowths;
    if (atlas.width <= atlas.height) atlas.width = std::min(kMaxAtlas, atlas.width * 2);
    else atlas.height = std::min(kMaxAtlas, atlas.height * 2);
    TextureStore::Instance().Update(atlas.texture, atlas.width, atlas.height, {});
    atlas.penX = atlas.penY = atlas.rowHeight = 0;
    atlas.generation = gNextGeneration++;
    for (auto& [cp, entry] : atlas.entries) {
        if (!entry.hasInk) continue;
        if (!Place(atlas, entry)) continue;  // cannot happen: the atlas only grew
        Blit(atlas, entry);
    }
}

namespace {
void BlitEntry(std::uint8_t* pixels, int width, int ex, int ey, int ew, int eh,
               const std::vector<std::uint8_t>& alpha) {
    for (int y = 0; y < eh; ++y) {
        for (int x = 0; x < ew; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(ey + y) * width + (ex + x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha[static_cast<std::size_t>(y) * ew + x];
        }
    }
}
}  // namespace

void Font::Blit(Atlas& atlas, const Atlas::Entry& e) {
    Texture* t = TextureStore::Instance().Mutable(atlas.texture);
    if (!t || t->width != atlas.width || t->height != atlas.height) return;
    BlitEntry(t->pixels.data(), t->width, e.x, e.y, e.w, e.h, e.alpha);
}

std::vector<std::uint8_t> Font::Paint(const Atlas& atlas) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(atlas.width) * atlas.height * 4, 0);
    for (const auto& [cp, e] : atlas.entries) {
        if (e.hasInk) BlitEntry(pixels.data(), atlas.width, e.x, e.y, e.w, e.h, e.alpha);
    }
    return pixels;
}

}  // namespace engine
