#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

// Clip rects arrive in fractional pixels; pixel centres decide which rows and columns are kept,
// the same rule the rasteriser uses for triangle edges.
SDL_Rect PixelRect(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.xMin() + 0.5f));
    int y0 = static_cast<int>(std::floor(r.yMin() + 0.5f));
    int x1 = static_cast<int>(std::floor(r.xMax() + 0.5f));
    int y1 = static_cast<int>(std::floor(r.yMax() + 0.5f));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

SDL_Rect ToSdl(const PixelBox& b) { return SDL_Rect{b.x, b.y, b.w, b.h}; }

bool Empty(const PixelBox& b) { return b.w <= 0 || b.h <= 0; }

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

PixelBox Overlap(const PixelBox& a, const PixelBox& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return PixelBox{};
    return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

bool Touches(const PixelBox& a, const PixelBox& b) { return !Empty(Overlap(a, b)); }

long long Area(const PixelBox& b) { return Empty(b) ? 0 : static_cast<long long>(b.w) * b.h; }

// A quick 64-bit hash of whole words; the frame diff only asks "same or not".
struct Hasher {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    void Word(std::uint64_t w) {
        h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            Word(w);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, p + i, n - i);
        Word(tail ^ (static_cast<std::uint64_t>(n) << 56));
    }
    void Float(float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        Word(u);
    }
};

thread_local std::vector<SDL_Vertex> tVertices;

bool BuildVertices(const DrawCommand& cmd) {
    const int n = static_cast<int>(cmd.vertices.size());
    if (cmd.indices.size() % 3 != 0) return false;
    for (int i : cmd.indices) {
        if (i < 0 || i >= n) return false;
    }
    tVertices.resize(cmd.vertices.size());
    for (std::size_t i = 0; i < cmd.vertices.size(); ++i) {
        const UIVertex& v = cmd.vertices[i];
        tVertices[i].position = SDL_FPoint{v.position.x, v.position.y};
        tVertices[i].color = SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        tVertices[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    }
    return true;
}

thread_local std::vector<int> tBatch;

// Whether a triangle of the built vertices can put a pixel inside the area: its box, a pixel
// wider each way. A partial frame draws a shape once per rectangle it touches, and handing SDL
// only the triangles near the rectangle spares it clipping the rest one by one.
bool TriangleNear(const int* t, const PixelBox& area) {
    const SDL_FPoint& a = tVertices[static_cast<std::size_t>(t[0])].position;
    const SDL_FPoint& b = tVertices[static_cast<std::size_t>(t[1])].position;
    const SDL_FPoint& c = tVertices[static_cast<std::size_t>(t[2])].position;
    const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
    const float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
    return x1 + 1.0f >= static_cast<float>(area.x) && x0 - 1.0f <= static_cast<float>(area.x + area.w) &&
           y1 + 1.0f >= static_cast<float>(area.y) && y0 - 1.0f <= static_cast<float>(area.y + area.h);
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Two triangles covering an axis-aligned rectangle with one colour and an unrotated texture
// region on texel boundaries: what pictures, nine-slice pieces, glyphs and fills are made of.
struct AxisQuad {
    SDL_FRect dst;
    SDL_Rect src;
    SDL_Color color;
};

enum class PairShape {
    Other,
    Rectangle,  // exactly covers an axis-aligned rectangle
    // Four corners of one-coloured axis-aligned rectangle that do not cover it (the triangles
    // share a side, not the diagonal). SDL's software renderer mistakes such a pair for a filled
    // rectangle when both arrive in one call, so the renderer never sends them together.
    Lookalike,
};

PairShape ClassifyPair(const int* idx, int texW, int texH, bool textured, AxisQuad& out) {
    int corners[4];
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        int v = idx[k];
        bool seen = false;
        for (int j = 0; j < n; ++j) seen = seen || corners[j] == v;
        if (!seen) {
            if (n == 4) return PairShape::Other;
            corners[n++] = v;
        }
    }
    if (n != 4) return PairShape::Other;
    const SDL_Vertex& a = tVertices[corners[0]];
    float x0 = a.position.x, x1 = a.position.x, y0 = a.position.y, y1 = a.position.y;
    for (int j = 1; j < 4; ++j) {
        const SDL_Vertex& v = tVertices[corners[j]];
        if (!SameColor(v.color, a.color)) return PairShape::Other;
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    if (!(x1 > x0 && y1 > y0)) return PairShape::Other;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    bool haveU0 = false, haveU1 = false, haveV0 = false, haveV1 = false;
    int atCorner[4] = {0, 0, 0, 0};  // each of the four corners must be used once
    for (int j = 0; j < 4; ++j) {
        const SDL_Vertex& v = tVertices[corners[j]];
        bool left = v.position.x == x0, right = v.position.x == x1;
        bool top = v.position.y == y0, bottom = v.position.y == y1;
        if (!(left || right) || !(top || bottom)) return PairShape::Other;
        ++atCorner[(right ? 1 : 0) + (bottom ? 2 : 0)];
        if (!textured) continue;
        float& u = left ? u0 : u1;
        bool& hu = left ? haveU0 : haveU1;
        if (hu && std::fabs(u - v.tex_coord.x) > 1e-6f) return PairShape::Other;
        u = v.tex_coord.x;
        hu = true;
        float& w = top ? v0 : v1;
        bool& hw = top ? haveV0 : haveV1;
        if (hw && std::fabs(w - v.tex_coord.y) > 1e-6f) return PairShape::Other;
        w = v.tex_coord.y;
        hw = true;
    }
    for (int c : atCorner) {
        if (c != 1) return PairShape::Other;
    }
    // A rectangle needs two proper triangles sharing the diagonal.
    for (int t = 0; t < 6; t += 3) {
        if (idx[t] == idx[t + 1] || idx[t] == idx[t + 2] || idx[t + 1] == idx[t + 2]) return PairShape::Lookalike;
    }
    int shared[2];
    int ns = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 3; j < 6; ++j) {
            if (idx[i] == idx[j] && ns < 2) shared[ns++] = idx[i];
        }
    }
    if (ns != 2) return PairShape::Lookalike;
    const SDL_FPoint& s0 = tVertices[shared[0]].position;
    const SDL_FPoint& s1 = tVertices[shared[1]].position;
    if (s0.x == s1.x || s0.y == s1.y) return PairShape::Lookalike;
    // Each edge snaps to the pixel boundary nearest to it (the pixel-centre rule triangles follow),
    // so quads that share a fractional edge, like the pieces of a nine-sliced picture, meet
    // without a seam.
    float rx0 = std::floor(x0 + 0.5f), ry0 = std::floor(y0 + 0.5f);
    float rx1 = std::floor(x1 + 0.5f), ry1 = std::floor(y1 + 0.5f);
    out.dst = SDL_FRect{rx0, ry0, rx1 - rx0, ry1 - ry0};
    out.color = a.color;
    if (textured) {
        if (u1 <= u0 || v1 <= v0) return PairShape::Other;  // mirrored regions take the triangle path
        float sx0 = u0 * texW, sx1 = u1 * texW, sy0 = v0 * texH, sy1 = v1 * texH;
        auto whole = [](float t) { return std::fabs(t - std::round(t)) < 1e-3f; };
        if (!whole(sx0) || !whole(sx1) || !whole(sy0) || !whole(sy1)) return PairShape::Other;
        out.src = SDL_Rect{static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
                           static_cast<int>(std::lround(sx1 - sx0)), static_cast<int>(std::lround(sy1 - sy0))};
    }
    return PairShape::Rectangle;
}

// Turned pictures of this many pixels and more are resampled by the renderer itself; smaller
// ones are filled by SDL's triangles (into a cached box from kTurnedBakeArea up, directly below),
// so their edges stay exactly as SDL draws them.
constexpr float kTurnedResampleArea = 65536.0f;
constexpr float kTurnedBakeArea = 1024.0f;

// A resampled box's texture size: its size rounded up to 32 pixels.
int RoundUpBox(int n) { return (n + 31) / 32 * 32; }

// Frames with more changed pieces than this are redrawn in a few merged rectangles.
constexpr std::size_t kMaxDirtyRects = 32;
constexpr std::size_t kMaxLooseRects = 256;
// Past this many insertions and deletions between two frames, everything between their common
// start and end counts as changed (a screen sliding in changes every item anyway). Every moving
// particle of an overlay is two edits.
constexpr std::size_t kMaxEdits = 256;
// A frame whose changes cover most of the output is cheaper to draw whole.
constexpr double kFullFrameShare = 0.7;

constexpr std::uint32_t kUntinted = 0xFFFFFFFFu;

// c * m / 255 rounded down, exactly, for c and m in 0..255: (v + 1 + (v >> 8)) >> 8 with v = c * m.
inline std::uint16_t Div255(std::uint32_t v) { return static_cast<std::uint16_t>((v + 1 + (v >> 8)) >> 8); }

// Multiplies a row of ARGB8888 pixels by a tint (packed R, G, B, A from the top byte), as SDL's
// colour and alpha modulation does. Sixteen bytes at a time in the compiler's portable vectors:
// a tinted 4K picture takes 2 ms instead of 9.
void TintRow(Uint8* row, std::size_t pixels, std::uint32_t rgba) {
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using Words = std::uint16_t __attribute__((vector_size(32)));
    const std::uint16_t r = (rgba >> 24) & 0xFF, g = (rgba >> 16) & 0xFF, b = (rgba >> 8) & 0xFF, a = rgba & 0xFF;
    // The bytes of an ARGB8888 pixel in memory.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    const std::uint16_t order[4] = {b, g, r, a};
#else
    const std::uint16_t order[4] = {a, r, g, b};
#endif
    Words m;
    for (int i = 0; i < 16; ++i) m[i] = order[i & 3];
    const std::size_t bytes = pixels * 4;
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        Bytes in;
        std::memcpy(&in, row + i, 16);
        Words v = __builtin_convertvector(in, Words) * m;
        v = (v + 1 + (v >> 8)) >> 8;
        const Bytes out = __builtin_convertvector(v, Bytes);
        std::memcpy(row + i, &out, 16);
    }
    for (; i < bytes; ++i) row[i] = static_cast<Uint8>(Div255(static_cast<std::uint32_t>(row[i]) * order[i & 3]));
}

std::uint32_t PackColor(const SDL_Color& c) {
    return (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {}

bool Renderer::FindParallelogram(const int* idx, Parallelogram& out) {
    const int* a = idx;
    const int* b = idx + 3;
    int shared[2], ns = 0, loneA = -1, loneB = -1;
    for (int i = 0; i < 3; ++i) {
        bool inB = false;
        for (int j = 0; j < 3; ++j) inB = inB || a[i] == b[j];
        if (inB && ns < 2) shared[ns++] = a[i];
        else if (!inB) loneA = a[i];
    }
    for (int j = 0; j < 3; ++j) {
        if (b[j] != shared[0] && b[j] != shared[1]) loneB = b[j];
    }
    if (ns != 2 || loneA < 0 || loneB < 0 || loneA == loneB) return false;
    const SDL_Vertex& o = tVertices[static_cast<std::size_t>(loneA)];
    const SDL_Vertex& p = tVertices[static_cast<std::size_t>(shared[0])];
    const SDL_Vertex& q = tVertices[static_cast<std::size_t>(shared[1])];
    const SDL_Vertex& r = tVertices[static_cast<std::size_t>(loneB)];
    if (!SameColor(o.color, p.color) || !SameColor(o.color, q.color) || !SameColor(o.color, r.color)) return false;
    // The fourth corner must close the parallelogram, in place and in the texture.
    const float ex = p.position.x + q.position.x - o.position.x - r.position.x;
    const float ey = p.position.y + q.position.y - o.position.y - r.position.y;
    const float eu = p.tex_coord.x + q.tex_coord.x - o.tex_coord.x - r.tex_coord.x;
    const float ev = p.tex_coord.y + q.tex_coord.y - o.tex_coord.y - r.tex_coord.y;
    if (std::fabs(ex) > 0.01f || std::fabs(ey) > 0.01f || std::fabs(eu) > 1e-4f || std::fabs(ev) > 1e-4f) return false;
    auto v2 = [](const SDL_FPoint& f) { return Vec2{f.x, f.y}; };
    out = Parallelogram{v2(o.position),  v2(p.position), v2(q.position), v2(o.tex_coord), v2(p.tex_coord),
                        v2(q.tex_coord), o.color.r,      o.color.g,      o.color.b,       o.color.a};
    return true;
}

Renderer::~Renderer() {
    ForgetTextures();
    if (scratch_) SDL_DestroyTexture(scratch_);
}

void Renderer::SetTextureLookup(TextureLookup lookup) {
    source_ = TextureSource{lookup, lookup, {}, {}, {}};
    ForgetTextures();
}

void Renderer::SetTextureSource(TextureSource source) {
    source_ = std::move(source);
    ForgetTextures();
}

void Renderer::ForgetTextures() {
    for (auto& [id, up] : textures_) {
        if (up.texture) SDL_DestroyTexture(up.texture);
    }
    textures_.clear();
    for (auto& [key, b] : baked_) SDL_DestroyTexture(b.texture);
    baked_.clear();
    bakeOrder_.clear();
    tints_.clear();
    bakedBytes_ = 0;
    for (const Spare& spare : spares_) SDL_DestroyTexture(spare.texture);
    spares_.clear();
    spareBytes_ = 0;
    for (auto& [key, b] : turned_) SDL_DestroyTexture(b.texture);
    turned_.clear();
    turnOrder_.clear();
    turnedBytes_ = 0;
    haveLast_ = false;
}

void Renderer::Invalidate() { haveLast_ = false; }

void Renderer::SetPartialRedraw(bool on) {
    partial_ = on;
    haveLast_ = false;
}

std::size_t Renderer::BakeKeyHash::operator()(const BakeKey& k) const {
    Hasher h;
    h.Word(k.id);
    h.Word((std::uint64_t(std::uint32_t(k.x)) << 32) | std::uint32_t(k.y));
    h.Word((std::uint64_t(std::uint32_t(k.w)) << 32) | std::uint32_t(k.h));
    h.Word((std::uint64_t(std::uint32_t(k.dw)) << 32) | std::uint32_t(k.dh));
    h.Word(k.rgba);
    return static_cast<std::size_t>(h.h);
}

void Renderer::DropBake(std::unordered_map<BakeKey, Baked, BakeKeyHash>::iterator it) {
    // The texture waits for the next bake of its size (a fade makes one every frame), within an
    // eighth of the budget; the oldest spares go first.
    const BakeKey& key = it->first;
    const std::size_t bytes = it->second.bytes;
    if (bytes <= BakeBudget() / 4) {
        spares_.push_back(
            Spare{it->second.texture, RoundUpBox(key.dw), RoundUpBox(key.dh), SDL_TEXTUREACCESS_STREAMING, bytes});
        spareBytes_ += bytes;
        TrimSpares();
    } else {
        SDL_DestroyTexture(it->second.texture);
    }
    if (key.rgba != kUntinted) {
        BakeKey base = key;
        base.rgba = kUntinted;
        if (auto t = tints_.find(base); t != tints_.end()) {
            auto& list = t->second;
            list.erase(std::remove(list.begin(), list.end(), key), list.end());
            if (list.empty()) tints_.erase(t);
        }
    }
    bakedBytes_ -= bytes;
    bakeOrder_.erase(it->second.lru);
    baked_.erase(it);
}

void Renderer::ForgetBakes(TextureId id) {
    for (auto it = baked_.begin(); it != baked_.end();) {
        auto next = std::next(it);
        if (it->first.id == id) DropBake(it);
        it = next;
    }
    for (auto it = turned_.begin(); it != turned_.end();) {
        auto next = std::next(it);
        if (it->first.id == id) DropTurned(it);
        it = next;
    }
}

void Renderer::ForgetUpload(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    ForgetBakes(id);
}

// A region of a texture at its drawn size with its tint multiplied in, so the blit that draws it
// is a plain 1:1 copy: SDL's blend of an unmodulated picture is several times faster than its
// blend with colour or alpha modulation. The stretch is the same linear one SDL's software
// blitter applies, and the tint is SDL's modulation (c * m / 255), done once instead of every
// frame. A tinted bake of a scaled picture starts from the untinted one at that size, so a fade
// stretches the picture once, and every step after costs one pass over its pixels; textures of
// bakes let go are reused for the next bake of their size.
SDL_Texture* Renderer::Bake(TextureId id, SDL_Texture* source, const SDL_Rect& region, int width, int height,
                            std::uint32_t rgba) {
    const BakeKey key{id, region.x, region.y, region.w, region.h, width, height, rgba};
    if (auto it = baked_.find(key); it != baked_.end()) {
        bakeOrder_.splice(bakeOrder_.begin(), bakeOrder_, it->second.lru);
        it->second.frame = frame_;
        return it->second.texture;
    }
    const std::size_t budget = BakeBudget();
    // Textures are made a little larger than the bake, rounded up to 32 pixels, so a picture
    // whose size moves (a button that breathes) finds a spare texture for most of its sizes.
    const int texW = RoundUpBox(width), texH = RoundUpBox(height);
    const std::size_t bytes = static_cast<std::size_t>(texW) * texH * 4 + 256;
    if (bytes > budget / 2) return nullptr;  // one picture may not push out all the others
    SDL_Texture* from = source;
    SDL_Rect fromRegion = region;
    int fromW = textures_[id].width, fromH = textures_[id].height;
    bool stretch = width != region.w || height != region.h;
    BakeKey fromKey = key;
    if (stretch && rgba != kUntinted) {
        from = Bake(id, source, region, width, height, kUntinted);
        if (!from) return nullptr;
        fromKey.rgba = kUntinted;
        fromRegion = SDL_Rect{0, 0, width, height};
        fromW = width, fromH = height;
        stretch = false;
    }
    // A picture keeps two tints at a size (a fade makes a new one every frame): the older goes,
    // and its texture is the new one's.
    if (rgba != kUntinted) {
        BakeKey base = key;
        base.rgba = kUntinted;
        auto& tints = tints_[base];
        if (tints.size() >= 2) DropBake(baked_.find(tints.front()));
    }
    LockedPixels out, in;
    SDL_Texture* tex = OpenBake(texW, texH, from, out, in);
    if (!tex) return nullptr;
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(in.pixels, fromW, fromH, 32, in.pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst =
        SDL_CreateRGBSurfaceWithFormatFrom(out.pixels, width, height, 32, out.pitch, SDL_PIXELFORMAT_ARGB8888);
    bool ok = src && dst;
    if (ok && stretch) {
        SDL_Rect r = fromRegion;
        ok = SDL_SoftStretchLinear(src, &r, dst, nullptr) == 0;
        ++stats_.stretches;
    } else if (ok) {
        for (int y = 0; y < height; ++y) {
            std::memcpy(static_cast<Uint8*>(dst->pixels) + y * dst->pitch,
                        static_cast<const Uint8*>(src->pixels) + (fromRegion.y + y) * src->pitch + fromRegion.x * 4,
                        static_cast<std::size_t>(width) * 4);
        }
    }
    SDL_UnlockTexture(from);
    if (ok && rgba != kUntinted) {
        for (int y = 0; y < height; ++y) {
            auto* row = static_cast<Uint8*>(dst->pixels) + static_cast<std::ptrdiff_t>(y) * dst->pitch;
            TintRow(row, static_cast<std::size_t>(width), rgba);
        }
    }
    SDL_UnlockTexture(tex);
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
    if (!ok) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    bakeOrder_.push_front(key);
    baked_.emplace(key, Baked{tex, bytes, bakeOrder_.begin(), {}, frame_});
    if (rgba != kUntinted) {
        BakeKey base = key;
        base.rgba = kUntinted;
        tints_[base].push_back(key);
    }
    bakedBytes_ += bytes;
    ++stats_.bakes;
    TrimToBudget(&key, &fromKey, nullptr);
    return tex;
}

// Everything the renderer keeps (bakes, spare textures, turned boxes) stays within the budget.
// Spares go first, then tints, least recently drawn first: a tint costs one pass to make again,
// where a stretch costs several (a fading full-screen picture would otherwise push every
// stretched picture out, frame after frame); then stretches, then turned boxes. What this frame
// has drawn stays: a frame that shows more than the budget holds goes over it until the next
// one, rather than baking the same pictures again and again within the frame.
void Renderer::TrimToBudget(const BakeKey* keep, const BakeKey* keepToo, const TurnKey* keepTurned) {
    const std::size_t budget = BakeBudget();
    const auto over = [&] { return CacheBytes() > budget; };
    const auto kept = [&](const BakeKey& k) { return (keep && k == *keep) || (keepToo && k == *keepToo); };
    const auto dropSpares = [&] {
        while (over() && !spares_.empty()) {
            SDL_DestroyTexture(spares_.front().texture);
            spareBytes_ -= spares_.front().bytes;
            spares_.erase(spares_.begin());
        }
    };
    dropSpares();
    for (bool tints : {true, false}) {
        for (auto it = bakeOrder_.end(); over() && it != bakeOrder_.begin();) {
            --it;
            if ((tints && it->rgba == kUntinted) || kept(*it) || baked_.find(*it)->second.frame == frame_) continue;
            const BakeKey victim = *it;
            it = std::next(it);
            DropBake(baked_.find(victim));
            dropSpares();
        }
    }
    for (auto it = turnOrder_.end(); over() && it != turnOrder_.begin();) {
        --it;
        if ((keepTurned && *it == *keepTurned) || turned_.find(*it)->second.frame == frame_) continue;
        const TurnKey victim = *it;
        it = std::next(it);
        DropTurned(turned_.find(victim));
        dropSpares();
    }
}

void Renderer::TrimSpares() {
    // An eighth of the budget, but the newest spare stays whatever its size: it is the one the
    // next frame of a moving picture asks for.
    while (spareBytes_ > BakeBudget() / 8 && spares_.size() > 1) {
        SDL_DestroyTexture(spares_.front().texture);
        spareBytes_ -= spares_.front().bytes;
        spares_.erase(spares_.begin());
    }
}

SDL_Texture* Renderer::TakeSpare(int width, int height, int access) {
    for (std::size_t i = 0; i < spares_.size(); ++i) {
        if (spares_[i].width != width || spares_[i].height != height || spares_[i].access != access) continue;
        SDL_Texture* tex = spares_[i].texture;
        spareBytes_ -= spares_[i].bytes;
        spares_.erase(spares_.begin() + static_cast<std::ptrdiff_t>(i));
        return tex;
    }
    return nullptr;
}

SDL_Texture* Renderer::OpenBake(int width, int height, SDL_Texture* source, LockedPixels& out, LockedPixels& in) {
    SDL_Texture* tex = TakeSpare(width, height, SDL_TEXTUREACCESS_STREAMING);
    if (!tex) tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!tex) return nullptr;
    if (SDL_LockTexture(tex, nullptr, &out.pixels, &out.pitch) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    if (SDL_LockTexture(source, nullptr, &in.pixels, &in.pitch) != 0) {
        SDL_UnlockTexture(tex);
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    return tex;
}

std::size_t Renderer::BakeBudget() const {
    if (bakeBudget_) return bakeBudget_;
    // Four screens' worth for everything kept (bakes, spare textures and turned pictures):
    // everything a screen shows scaled, and then some; at most 32 MB, but
    // never less than two and a half screens, so that a picture covering the whole output (a
    // background at 4K is 33 MB) is baked once instead of stretched again every frame.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    const std::size_t screen = static_cast<std::size_t>(std::max(w, 1)) * std::max(h, 1) * 4;
    return std::clamp<std::size_t>(screen * 4, 4u << 20, std::max<std::size_t>(32u << 20, screen * 5 / 2));
}

void Renderer::Clear(Color color) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(sdl_);
}

SDL_Texture* Renderer::TextureFor(TextureId id) {
    TexturePixels px;
    if (!source_.describe || !source_.describe(id, px) || px.width <= 0 || px.height <= 0) return nullptr;
    auto found = textures_.find(id);
    if (found != textures_.end() && found->second.texture && found->second.width == px.width &&
        found->second.height == px.height && found->second.version == px.version) {
        return found->second.texture;
    }
    if (!px.rgba && (!source_.fetch || !source_.fetch(id, px) || !px.rgba)) return nullptr;
    Uploaded& up = textures_[id];
    if (up.texture && (up.width != px.width || up.height != px.height)) {
        SDL_DestroyTexture(up.texture);
        up.texture = nullptr;
    }
    if (!up.texture) {
        // The output's native format, so blits need no per-pixel conversion in the software path.
        // Streaming, so baking can read the pixels back and the owner need not keep a copy.
        up.texture =
            SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, px.width, px.height);
        if (!up.texture) {
            Log::Error(std::string("Renderer: cannot create a texture: ") + SDL_GetError());
            textures_.erase(id);
            return nullptr;
        }
        SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
        up.width = px.width;
        up.height = px.height;
    }
    void* dst = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(up.texture, nullptr, &dst, &pitch) == 0) {
        SDL_ConvertPixels(px.width, px.height, SDL_PIXELFORMAT_RGBA32, px.rgba, px.width * 4, SDL_PIXELFORMAT_ARGB8888,
                          dst, pitch);
        SDL_UnlockTexture(up.texture);
    }
    up.version = px.version;
    up.opaque.clear();
    ForgetBakes(id);
    ++stats_.textureUploads;
    if (source_.uploaded) source_.uploaded(id);
    return up.texture;
}

bool Renderer::SetClip(const DrawCommand& cmd, const PixelBox* area) {
    SDL_Rect r;
    if (cmd.clipped) {
        r = PixelRect(cmd.clip);
        if (area) {
            const SDL_Rect a = ToSdl(*area);
            if (!Intersect(r, a, r)) return false;
        }
        if (r.w <= 0 || r.h <= 0) return false;
        SDL_RenderSetClipRect(sdl_, &r);
    } else if (area) {
        r = ToSdl(*area);
        SDL_RenderSetClipRect(sdl_, &r);
    } else {
        SDL_RenderSetClipRect(sdl_, nullptr);
    }
    return true;
}

// Textures the UI layer released are announced by a texture source; a plain lookup is asked now
// and then, and the uploads nobody can find are dropped.
void Renderer::PruneTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        TexturePixels px;
        if (!source_.describe || !source_.describe(it->first, px)) {
            const TextureId id = it->first;
            ++it;
            ForgetUpload(id);
        } else {
            ++it;
        }
    }
}

void Renderer::Draw(const DrawList& list) {
    stats_ = RenderStats{};
    ++frame_;
    PrepareTextures(list);
    DrawCommands(list, nullptr);
}

void Renderer::PrepareTextures(const DrawList& list) {
    if (!source_.prepare || !source_.describe) return;
    toFetch_.clear();
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.texture == 0 || cmd.indices.empty()) continue;
        TexturePixels px;
        if (!source_.describe(cmd.texture, px) || px.rgba) continue;
        auto up = textures_.find(cmd.texture);
        if (up != textures_.end() && up->second.texture && up->second.version == px.version &&
            up->second.width == px.width && up->second.height == px.height) {
            continue;
        }
        if (std::find(toFetch_.begin(), toFetch_.end(), cmd.texture) == toFetch_.end()) toFetch_.push_back(cmd.texture);
    }
    if (toFetch_.size() > 1) source_.prepare(toFetch_);
}

void Renderer::DrawCommands(const DrawList& list, const PixelBox* area) {
    if (source_.released) {
        releasedScratch_.clear();
        source_.released(releasedScratch_);
        for (TextureId id : releasedScratch_) ForgetUpload(id);
    }
    if (++framesSincePrune_ >= 300) {
        framesSincePrune_ = 0;
        PruneTextures();
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& cmd = list.commands[i];
        if (cmd.indices.empty() || cmd.vertices.empty()) continue;
        if (area && i < commandBoxes_.size() && !Touches(commandBoxes_[i], *area)) continue;
        if (cmd.clipped && PixelRect(cmd.clip).w * PixelRect(cmd.clip).h == 0) continue;
        SDL_Texture* texture = nullptr;
        if (cmd.texture != 0) {
            texture = TextureFor(cmd.texture);
            if (!texture) {
                ++stats_.skipped;
                continue;
            }
        }
        if (!BuildVertices(cmd)) {
            ++stats_.skipped;
            continue;
        }
        ++stats_.commands;
        stats_.triangles += static_cast<int>(cmd.indices.size() / 3);
        DrawCommandIn(cmd, texture, area);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::DrawCommandIn(const DrawCommand& cmd, SDL_Texture* texture, const PixelBox* area) {
    if (cmd.isolated && cmd.isolatedAlpha < 1.0f) {
        if (cmd.isolatedAlpha <= 0.0f) return;
        ++stats_.isolated;
        DrawIsolated(cmd, texture, area);
    } else {
        DrawDirect(cmd, texture, area);
    }
}

// --- what changed since the last frame ---

void Renderer::CollectItems(const DrawList& list, int outW, int outH) {
    items_.clear();
    commandBoxes_.assign(list.commands.size(), PixelBox{});
    const PixelBox screen{0, 0, outW, outH};
    for (std::size_t c = 0; c < list.commands.size(); ++c) {
        const DrawCommand& cmd = list.commands[c];
        Hasher key;
        key.Word(cmd.texture);
        TexturePixels px;
        if (cmd.texture && source_.describe && source_.describe(cmd.texture, px)) {
            key.Word(px.version);
            key.Word((std::uint64_t(std::uint32_t(px.width)) << 32) | std::uint32_t(px.height));
        }
        key.Word((cmd.clipped ? 1u : 0u) | (cmd.isolated ? 2u : 0u));
        PixelBox limit = screen;
        if (cmd.clipped) {
            const SDL_Rect r = PixelRect(cmd.clip);
            key.Word((std::uint64_t(std::uint32_t(r.x)) << 32) | std::uint32_t(r.y));
            key.Word((std::uint64_t(std::uint32_t(r.w)) << 32) | std::uint32_t(r.h));
            limit = Overlap(limit, PixelBox{r.x, r.y, r.w, r.h});
        }
        if (cmd.isolated) key.Float(cmd.isolatedAlpha);
        const int nv = static_cast<int>(cmd.vertices.size()), ni = static_cast<int>(cmd.indices.size());
        auto addSpan = [&](int vb, int ve, int ib, int ie) {
            Hasher h = key;
            vb = std::clamp(vb, 0, nv), ve = std::clamp(ve, vb, nv);
            ib = std::clamp(ib, 0, ni), ie = std::clamp(ie, ib, ni);
            h.Bytes(cmd.vertices.data() + vb, static_cast<std::size_t>(ve - vb) * sizeof(UIVertex));
            for (int i = ib; i < ie; ++i) h.Word(static_cast<std::uint32_t>(cmd.indices[i] - vb));
            Item item;
            item.hash = h.h;
            if (ve > vb) {
                float x0 = cmd.vertices[vb].position.x, x1 = x0, y0 = cmd.vertices[vb].position.y, y1 = y0;
                for (int v = vb + 1; v < ve; ++v) {
                    const Vec2 p = cmd.vertices[v].position;
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                }
                // A pixel of margin: edges snap to the nearest pixel boundary and the isolated
                // path pads its box by one.
                if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)) {
                    const float big = 1e6f;
                    const int ix0 = static_cast<int>(std::floor(std::clamp(x0, -big, big))) - 1;
                    const int iy0 = static_cast<int>(std::floor(std::clamp(y0, -big, big))) - 1;
                    const int ix1 = static_cast<int>(std::ceil(std::clamp(x1, -big, big))) + 1;
                    const int iy1 = static_cast<int>(std::ceil(std::clamp(y1, -big, big))) + 1;
                    item.box = Overlap(limit, PixelBox{ix0, iy0, ix1 - ix0, iy1 - iy0});
                } else {
                    item.box = limit;
                }
            }
            commandBoxes_[c] = Union(commandBoxes_[c], item.box);
            items_.push_back(item);
        };
        if (cmd.spans.empty() || cmd.isolated) {
            addSpan(0, nv, 0, ni);
        } else {
            for (const DrawSpan& s : cmd.spans) addSpan(s.vertexBegin, s.vertexEnd, s.indexBegin, s.indexEnd);
        }
    }
}

// Marks the items of a and b that a shortest edit script keeps (Myers' greedy diff over the
// hashes): what stays in the same order draws the same pixels, so only the rest is redrawn.
// False when more than maxEdits insertions and deletions would be needed; then the caller
// counts everything as changed, which is what such a frame is.
bool Renderer::MatchItems(const Item* a, std::size_t n, const Item* b, std::size_t m, std::size_t maxEdits) {
    keptOld_.assign(n, 0);
    keptNew_.assign(m, 0);
    const int N = static_cast<int>(n), M = static_cast<int>(m);
    const int max = static_cast<int>(std::min(n + m, maxEdits));
    const int offset = max + 1;
    std::vector<int>& v = diffFront_;
    v.assign(static_cast<std::size_t>(2 * offset + 1), 0);
    diffTrace_.clear();
    int found = -1;
    for (int d = 0; d <= max && found < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1]
                                                                                   : v[offset + k - 1] + 1;
            int y = x - k;
            while (x < N && y < M && a[x].hash == b[y].hash) ++x, ++y;
            v[offset + k] = x;
            if (x >= N && y >= M) {
                found = d;
                break;
            }
        }
        diffTrace_.insert(diffTrace_.end(), v.begin(), v.end());
    }
    if (found < 0) return false;
    const std::size_t width = v.size();
    int x = N, y = M;
    for (int d = found; d > 0; --d) {
        const int* prev = diffTrace_.data() + static_cast<std::size_t>(d - 1) * width;
        const int k = x - y;
        const int pk = (k == -d || (k != d && prev[offset + k - 1] < prev[offset + k + 1])) ? k + 1 : k - 1;
        const int px = prev[offset + pk], py = px - pk;
        // The snake after the edit: items kept in both.
        const int sx = pk == k + 1 ? px : px + 1;
        while (x > sx) keptOld_[static_cast<std::size_t>(--x)] = 1, keptNew_[static_cast<std::size_t>(--y)] = 1;
        x = px, y = py;
    }
    while (x > 0 && y > 0) keptOld_[static_cast<std::size_t>(--x)] = 1, keptNew_[static_cast<std::size_t>(--y)] = 1;
    return true;
}

void Renderer::FindDirty(int outW, int outH) {
    dirty_.clear();
    const std::size_t n = lastItems_.size(), m = items_.size();
    std::size_t prefix = 0;
    while (prefix < n && prefix < m && lastItems_[prefix].hash == items_[prefix].hash) ++prefix;
    std::size_t suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix &&
           lastItems_[n - 1 - suffix].hash == items_[m - 1 - suffix].hash) {
        ++suffix;
    }
    // Between the common start and end, what the two frames keep in the same order is left as it
    // is; whatever changed, moved, appeared, went or changed its place in the order is drawn
    // again, both where it was and where it is now.
    const std::size_t oldCount = n - suffix - prefix, newCount = m - suffix - prefix;
    const bool matched = MatchItems(lastItems_.data() + prefix, oldCount, items_.data() + prefix, newCount, kMaxEdits);
    std::vector<PixelBox> loose;
    for (std::size_t i = 0; i < oldCount; ++i) {
        const PixelBox& box = lastItems_[prefix + i].box;
        if ((!matched || !keptOld_[i]) && !Empty(box)) loose.push_back(box);
    }
    for (std::size_t i = 0; i < newCount; ++i) {
        const PixelBox& box = items_[prefix + i].box;
        if ((!matched || !keptNew_[i]) && !Empty(box)) loose.push_back(box);
    }
    if (loose.empty()) return;
    const PixelBox screen{0, 0, outW, outH};
    if (loose.size() > kMaxLooseRects) {
        PixelBox all;
        for (const PixelBox& b : loose) all = Union(all, b);
        dirty_.push_back(Overlap(all, screen));
        return;
    }
    // Merge overlapping rectangles (each rectangle is drawn whole, so overlaps would be drawn
    // twice), then the pairs that waste least until few are left.
    dirty_ = std::move(loose);
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < dirty_.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < dirty_.size(); ++j) {
                const PixelBox u = Union(dirty_[i], dirty_[j]);
                if (Touches(dirty_[i], dirty_[j]) || Area(u) <= Area(dirty_[i]) + Area(dirty_[j])) {
                    dirty_[i] = u;
                    dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
        if (!merged && dirty_.size() > kMaxDirtyRects) {
            std::size_t bi = 0, bj = 1;
            long long best = -1;
            for (std::size_t i = 0; i < dirty_.size(); ++i) {
                for (std::size_t j = i + 1; j < dirty_.size(); ++j) {
                    const long long waste = Area(Union(dirty_[i], dirty_[j])) - Area(dirty_[i]) - Area(dirty_[j]);
                    if (best < 0 || waste < best) best = waste, bi = i, bj = j;
                }
            }
            dirty_[bi] = Union(dirty_[bi], dirty_[bj]);
            dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(bj));
            merged = true;
        }
    }
}

const std::vector<PixelBox>& Renderer::DrawFrame(const DrawList& list, Color clear) {
    stats_ = RenderStats{};
    ++frame_;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdl_, &outW, &outH);
    CollectItems(list, outW, outH);
    const bool full = !partial_ || !haveLast_ || outW != lastW_ || outH != lastH_ || !(clear == lastClear_);
    const PixelBox screen{0, 0, outW, outH};
    if (full) {
        dirty_.assign(1, screen);
    } else {
        FindDirty(outW, outH);
        long long area = 0;
        for (const PixelBox& b : dirty_) area += Area(b);
        if (area > static_cast<long long>(kFullFrameShare * Area(screen))) dirty_.assign(1, screen);
    }
    lastItems_.swap(items_);
    haveLast_ = true;
    lastW_ = outW, lastH_ = outH;
    lastClear_ = clear;
    if (dirty_.empty()) return dirty_;

    stats_.fullFrame = dirty_.size() == 1 && dirty_[0] == screen;
    PrepareTextures(list);
    SDL_SetRenderDrawColor(sdl_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    if (stats_.fullFrame) {
        Clear(clear);
        DrawCommands(list, nullptr);
    } else {
        RenderStats counted;
        for (const PixelBox& box : dirty_) {
            const SDL_Rect r = ToSdl(box);
            SDL_RenderSetClipRect(sdl_, &r);
            SDL_SetRenderDrawColor(sdl_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(sdl_, &r);
            DrawCommands(list, &box);
            counted.commands += stats_.commands, counted.triangles += stats_.triangles;
            counted.quads += stats_.quads, counted.isolated += stats_.isolated;
            counted.skipped += stats_.skipped, counted.textureUploads += stats_.textureUploads;
            counted.bakes += stats_.bakes, counted.rasterized += stats_.rasterized;
            counted.stretches += stats_.stretches;
            stats_ = RenderStats{};
        }
        stats_ = counted;
    }
    stats_.fullFrame = dirty_.size() == 1 && dirty_[0] == screen;
    stats_.dirtyRects = static_cast<int>(dirty_.size());
    for (const PixelBox& b : dirty_) stats_.dirtyPixels += Area(b);
    return dirty_;
}

bool Renderer::RegionOpaque(TextureId id, const SDL_Rect& r) {
    auto it = textures_.find(id);
    if (it == textures_.end() || !it->second.texture) return false;
    Uploaded& up = it->second;
    std::uint64_t key = (std::uint64_t(std::uint16_t(r.x)) << 48) | (std::uint64_t(std::uint16_t(r.y)) << 32) |
                        (std::uint64_t(std::uint16_t(r.w)) << 16) | std::uint64_t(std::uint16_t(r.h));
    auto found = up.opaque.find(key);
    if (found != up.opaque.end()) return found->second;
    bool opaque = r.x >= 0 && r.y >= 0 && r.x + r.w <= up.width && r.y + r.h <= up.height;
    void* pixels = nullptr;
    int pitch = 0;
    if (opaque && SDL_LockTexture(up.texture, nullptr, &pixels, &pitch) == 0) {
        for (int y = r.y; opaque && y < r.y + r.h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch) + r.x;
            for (int x = 0; x < r.w; ++x) {
                if ((row[x] >> 24) != 0xFF) {
                    opaque = false;
                    break;
                }
            }
        }
        SDL_UnlockTexture(up.texture);
    } else {
        opaque = false;
    }
    up.opaque.emplace(key, opaque);
    return opaque;
}

void Renderer::SubmitTriangles(SDL_Texture* texture, const int* idx, std::size_t count) {
    stats_.rasterized += static_cast<int>(count / 3);
    int texW = 0, texH = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    std::size_t start = 0;
    for (std::size_t t = 3; t + 3 <= count; t += 3) {
        AxisQuad unused;
        if (ClassifyPair(idx + t - 3, texW, texH, texture != nullptr, unused) == PairShape::Lookalike) {
            SDL_RenderGeometry(sdl_, texture, tVertices.data(), static_cast<int>(tVertices.size()), idx + start,
                               static_cast<int>(t - start));
            start = t;
        }
    }
    if (count > start) {
        SDL_RenderGeometry(sdl_, texture, tVertices.data(), static_cast<int>(tVertices.size()), idx + start,
                           static_cast<int>(count - start));
    }
}

void Renderer::DrawDirect(const DrawCommand& cmd, SDL_Texture* texture, const PixelBox* area) {
    if (!SetClip(cmd, area)) return;
    // The software rasteriser fills triangles pixel by pixel; axis-aligned quads go through the
    // rectangle fill and blit paths instead, which are many times faster and give the same picture.
    int texW = 0, texH = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    tBatch.clear();
    auto flush = [&] {
        SubmitTriangles(texture, tBatch.data(), tBatch.size());
        tBatch.clear();
    };
    const int* idx = cmd.indices.data();
    const std::size_t count = cmd.indices.size();
    std::size_t i = 0;
    while (i + 3 <= count) {
        AxisQuad q;
        if (i + 6 > count || ClassifyPair(idx + i, texW, texH, texture != nullptr, q) != PairShape::Rectangle) {
            Parallelogram pg;
            const int pair = texture && i + 6 <= count && FindParallelogram(idx + i, pg) ? 6 : 3;
            if (pair == 6) {
                flush();
                if (DrawParallelogram(cmd.texture, texture, pg, idx + i, area)) {
                    i += 6;
                    continue;
                }
            }
            // A pair SDL fills goes whole, so the next pair starts where it did.
            for (int t = 0; t < pair; t += 3) {
                if (!area || TriangleNear(idx + i + t, *area))
                    tBatch.insert(tBatch.end(), idx + i + t, idx + i + t + 3);
            }
            i += static_cast<std::size_t>(pair);
            continue;
        }
        i += 6;
        flush();
        ++stats_.quads;
        // Snapped to pixel edges, a quad thinner than a pixel covers no pixel centre.
        if (q.dst.w < 1.0f || q.dst.h < 1.0f) continue;
        if (area && !Touches(*area, PixelBox{static_cast<int>(q.dst.x), static_cast<int>(q.dst.y),
                                             static_cast<int>(q.dst.w), static_cast<int>(q.dst.h)})) {
            continue;
        }
        if (texture) {
            // SDL's software renderer truncates the destination to whole pixels the same way.
            const int dw = static_cast<int>(q.dst.w), dh = static_cast<int>(q.dst.h);
            const bool scaled = dw != q.src.w || dh != q.src.h;
            const bool plain = q.color.r == 255 && q.color.g == 255 && q.color.b == 255 && q.color.a == 255;
            // Opaque pieces are copied without blending: the same pixels, at a fraction of the cost.
            const bool opaque = q.color.a == 255 && RegionOpaque(cmd.texture, q.src);
            if (scaled || !plain) {
                if (SDL_Texture* baked = Bake(cmd.texture, texture, q.src, dw, dh, PackColor(q.color))) {
                    SDL_SetTextureBlendMode(baked, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    const SDL_FRect to{q.dst.x, q.dst.y, static_cast<float>(dw), static_cast<float>(dh)};
                    const SDL_Rect inBake{0, 0, dw, dh};
                    SDL_RenderCopyF(sdl_, baked, &inBake, &to);
                    continue;
                }
            }
            SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(texture, q.color.a);
            if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(sdl_, texture, &q.src, &q.dst);
            if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        } else {
            SDL_SetRenderDrawColor(sdl_, q.color.r, q.color.g, q.color.b, q.color.a);
            if (q.color.a == 255) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(sdl_, &q.dst);
            if (q.color.a == 255) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        }
    }
    flush();
}

std::size_t Renderer::TurnKeyHash::operator()(const TurnKey& k) const {
    Hasher h;
    h.Word(k.id);
    h.Word((std::uint64_t(std::uint32_t(k.w)) << 32) | std::uint32_t(k.h));
    h.Word(k.rgba);
    h.Bytes(k.shape, sizeof k.shape);
    return static_cast<std::size_t>(h.h);
}

// A picture drawn turned: SDL's software renderer would fill its two triangles pixel by pixel
// (tens of nanoseconds a pixel, the cost of a turning sunburst at 4K). It is resampled here
// instead, once, into a texture the size of its box: each pixel whose centre lies inside takes
// the texel under that centre (nearest, as SDL's triangles do), the others stay clear. The box
// is then blitted 1:1 with its tint multiplied in, so its pixels do not depend on the clip; a
// picture that rests, or only moves by whole pixels, is resampled once.
bool Renderer::DrawParallelogram(TextureId id, SDL_Texture* source, const Parallelogram& shape, const int* indices,
                                 const PixelBox* area) {
    // Corners on whole pixels and texels spread over (size - 1), as SDL's triangles take them,
    // so the picture lands where it did through SDL's own path.
    Parallelogram pg = shape;
    for (Vec2* v : {&pg.o, &pg.p, &pg.q}) *v = Vec2{std::trunc(v->x), std::trunc(v->y)};
    const float e1x = pg.p.x - pg.o.x, e1y = pg.p.y - pg.o.y, e2x = pg.q.x - pg.o.x, e2y = pg.q.y - pg.o.y;
    const float det = e1x * e2y - e2x * e1y;
    if (std::fabs(det) < kTurnedBakeArea) return false;
    // Smaller turned pictures, and unturned ones with texture corners between texels (which SDL
    // samples a little differently), are filled by SDL's own triangles, once, into their box.
    const bool bySdl = std::fabs(det) < kTurnedResampleArea || e1x == 0.0f || e1y == 0.0f || e2x == 0.0f || e2y == 0.0f;
    if (bySdl) pg = shape;
    const float xs[4] = {pg.o.x, pg.p.x, pg.q.x, pg.p.x + pg.q.x - pg.o.x};
    const float ys[4] = {pg.o.y, pg.p.y, pg.q.y, pg.p.y + pg.q.y - pg.o.y};
    const float minX = std::min({xs[0], xs[1], xs[2], xs[3]}), maxX = std::max({xs[0], xs[1], xs[2], xs[3]});
    const float minY = std::min({ys[0], ys[1], ys[2], ys[3]}), maxY = std::max({ys[0], ys[1], ys[2], ys[3]});
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return false;
    if (maxX - minX > 8192.0f || maxY - minY > 8192.0f) return false;
    const int bx = static_cast<int>(std::floor(minX)), by = static_cast<int>(std::floor(minY));
    const int bw = static_cast<int>(std::ceil(maxX)) - bx, bh = static_cast<int>(std::ceil(maxY)) - by;
    if (bw <= 0 || bh <= 0) return false;
    SDL_Rect box{bx, by, bw, bh};
    if (area && !Touches(*area, PixelBox{bx, by, bw, bh})) return true;
    auto up = textures_.find(id);
    if (up == textures_.end()) return false;
    const int texW = up->second.width, texH = up->second.height;

    // The shape relative to its box: the same turn at another whole-pixel place is the same bake.
    TurnKey key{};
    key.id = id;
    key.w = bw;
    key.h = bh;
    key.rgba = (std::uint32_t(pg.r) << 24) | (std::uint32_t(pg.g) << 16) | (std::uint32_t(pg.b) << 8) | pg.a;
    const float corners[12] = {pg.o.x - bx, pg.o.y - by, pg.p.x - bx, pg.p.y - by, pg.q.x - bx, pg.q.y - by,
                               pg.uvO.x,    pg.uvO.y,    pg.uvP.x,    pg.uvP.y,    pg.uvQ.x,    pg.uvQ.y};
    std::memcpy(key.shape, corners, sizeof corners);
    SDL_Texture* baked = nullptr;
    if (auto it = turned_.find(key); it != turned_.end()) {
        turnOrder_.splice(turnOrder_.begin(), turnOrder_, it->second.turnLru);
        it->second.frame = frame_;
        baked = it->second.texture;
    } else {
        const std::size_t bytes = static_cast<std::size_t>(RoundUpBox(bw)) * RoundUpBox(bh) * 4 + 256;
        const std::size_t budget = BakeBudget() / 4;
        if (bytes > budget) return false;
        // Turned boxes keep within a quarter of the budget (and with the bakes within the whole).
        // A large picture that turns makes a box at every pose, and its last pose is often drawn
        // again over a few frames (a particle passing over it) after the still pictures around it
        // were: its earlier poses go first, before the boxes of pictures that hold still.
        if (!bySdl) {
            for (auto it = turnOrder_.begin(); turnedBytes_ + bytes > budget && it != turnOrder_.end();) {
                const auto found = turned_.find(*it++);
                if (found->first.id == id && found->first.rgba == key.rgba && found->second.frame != frame_)
                    DropTurned(found);
            }
        }
        while (turnedBytes_ + bytes > budget && !turnOrder_.empty()) DropTurned(turned_.find(turnOrder_.back()));
        // A new turned picture joins the cache, newest first, and the budget is kept.
        const auto keep = [&] {
            turnOrder_.push_front(key);
            turned_.emplace(key, Baked{baked, bytes, {}, turnOrder_.begin(), frame_});
            turnedBytes_ += bytes;
            TrimToBudget(nullptr, nullptr, &key);
            ++stats_.bakes;
        };
        if (bySdl) {
            baked = FillTurned(source, indices, bx, by, bw, bh);
            if (!baked) return false;
            keep();
            const SDL_Rect inBox{0, 0, bw, bh};
            SDL_RenderCopy(sdl_, baked, &inBox, &box);
            ++stats_.quads;
            return true;
        }
        // The box of a turning picture changes size with its angle: rounded up, one texture size
        // serves many frames, and the spare of the last one is reused for the next.
        const int tw = RoundUpBox(bw), th = RoundUpBox(bh);
        LockedPixels written, read;
        baked = OpenBake(tw, th, source, written, read);
        if (!baked) return false;
        void* const out = written.pixels;
        const void* const in = read.pixels;
        const int outPitch = written.pitch, inPitch = read.pitch;
        // Screen to parallelogram coordinates (s along o->p, t along o->q), then to texels. Each
        // row is clear outside the span where both lie in [0, 1).
        const double inv = 1.0 / det;
        const double dsx = e2y * inv, dsy = -e2x * inv, dtx = -e1y * inv, dty = e1x * inv;
        const double du1 = pg.uvP.x - pg.uvO.x, dv1 = pg.uvP.y - pg.uvO.y;
        const double du2 = pg.uvQ.x - pg.uvO.x, dv2 = pg.uvQ.y - pg.uvO.y;
        // The tint multiplied in as SDL's modulation does it (c * m / 255): the box is then a
        // plain blend, the blitter's fastest path.
        const Uint32 mr = pg.r, mg = pg.g, mb = pg.b, ma = pg.a;
        const bool tinted = (mr & mg & mb & ma) != 255;
        const int maxX = texW - 1, maxY = texH - 1;
        for (int y = 0; y < bh; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + static_cast<std::ptrdiff_t>(y) * outPitch);
            const double cy = by + y + 0.5 - pg.o.y, cx = bx + 0.5 - pg.o.x;
            const double s0 = cx * dsx + cy * dsy, t0 = cx * dtx + cy * dty;
            // The x range where a(x) = a0 + x * da lies in [0, 1), widened by a pixel each way;
            // the exact test below decides the edge pixels.
            double lo = 0.0, hi = bw;
            for (const auto& [a0, da] : {std::pair{s0, dsx}, std::pair{t0, dtx}}) {
                if (da == 0.0) {
                    if (a0 < 0.0 || a0 >= 1.0) hi = lo;
                    continue;
                }
                const double xa = -a0 / da, xb = (1.0 - a0) / da;
                lo = std::max(lo, std::min(xa, xb) - 1.0);
                hi = std::min(hi, std::max(xa, xb) + 1.0);
            }
            const int x0 = hi > lo ? static_cast<int>(std::floor(lo)) : 0;
            const int x1 = hi > lo ? std::min(bw, static_cast<int>(std::ceil(hi))) : 0;
            if (x0 > 0) std::memset(row, 0, static_cast<std::size_t>(x0) * 4);
            if (x1 < bw) std::memset(row + std::max(x1, 0), 0, static_cast<std::size_t>(bw - std::max(x1, 0)) * 4);
            double sv = s0 + x0 * dsx, tv = t0 + x0 * dtx;
            // Texel coordinates move by a fixed step along the row.
            const int first = std::max(x0, 0);
            double tu = (pg.uvO.x + sv * du1 + tv * du2) * maxX, tw = (pg.uvO.y + sv * dv1 + tv * dv2) * maxY;
            const double dtu = (dsx * du1 + dtx * du2) * maxX, dtw = (dsx * dv1 + dtx * dv2) * maxY;
            const auto* texels = static_cast<const Uint8*>(in);
            for (int x = first; x < x1; ++x, sv += dsx, tv += dtx, tu += dtu, tw += dtw) {
                Uint32 texel = 0;
                if (sv >= 0.0 && sv < 1.0 && tv >= 0.0 && tv < 1.0) {
                    const int tx = std::clamp(static_cast<int>(tu), 0, maxX);
                    const int ty = std::clamp(static_cast<int>(tw), 0, maxY);
                    texel = reinterpret_cast<const Uint32*>(texels + static_cast<std::ptrdiff_t>(ty) * inPitch)[tx];
                }
                row[x] = texel;
            }
            if (tinted && x1 > first)
                TintRow(reinterpret_cast<Uint8*>(row + first), static_cast<std::size_t>(x1 - first), key.rgba);
        }
        SDL_UnlockTexture(source);
        SDL_UnlockTexture(baked);
        SDL_SetTextureBlendMode(baked, SDL_BLENDMODE_BLEND);
        keep();
    }
    const SDL_Rect inBox{0, 0, bw, bh};
    SDL_RenderCopy(sdl_, baked, &inBox, &box);
    ++stats_.quads;
    return true;
}

// SDL's triangles for one pair, drawn unblended into a clear texture the size of its box: the
// texels they would have blended, for a plain blend of the box after.
SDL_Texture* Renderer::FillTurned(SDL_Texture* source, const int* indices, int bx, int by, int bw, int bh) {
    const int tw = RoundUpBox(bw), th = RoundUpBox(bh);
    SDL_Texture* target = TakeSpare(tw, th, SDL_TEXTUREACCESS_TARGET);
    if (!target) target = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!target) return nullptr;
    SDL_Vertex local[6];
    for (int k = 0; k < 6; ++k) {
        local[k] = tVertices[static_cast<std::size_t>(indices[k])];
        local[k].position.x -= static_cast<float>(bx);
        local[k].position.y -= static_cast<float>(by);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_Rect clip;
    SDL_RenderGetClipRect(sdl_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(sdl_) == SDL_TRUE;
    SDL_SetRenderTarget(sdl_, target);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(sdl_, source, local, 6, nullptr, 0);
    SDL_SetTextureBlendMode(source, mode);
    SDL_SetRenderTarget(sdl_, previous);
    SDL_RenderSetClipRect(sdl_, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    return target;
}

void Renderer::DropTurned(std::unordered_map<TurnKey, Baked, TurnKeyHash>::iterator it) {
    // A box (a turning or wobbling picture makes one every frame) is kept for the next bake of
    // its size, like the textures of dropped bakes.
    int access = 0, w = 0, h = 0;
    SDL_QueryTexture(it->second.texture, nullptr, &access, &w, &h);
    if (it->second.bytes <= BakeBudget() / 4) {
        spares_.push_back(Spare{it->second.texture, w, h, access, it->second.bytes});
        spareBytes_ += it->second.bytes;
        TrimSpares();
    } else {
        SDL_DestroyTexture(it->second.texture);
    }
    turnedBytes_ -= it->second.bytes;
    turnOrder_.erase(it->second.turnLru);
    turned_.erase(it);
}

bool Renderer::EnsureScratch(int width, int height) {
    if (scratch_ && scratchW_ == width && scratchH_ == height) return true;
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scratch_) {
        Log::Error(std::string("Renderer: cannot create the offscreen target: ") + SDL_GetError());
        scratchW_ = scratchH_ = 0;
        return false;
    }
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    scratchW_ = width;
    scratchH_ = height;
    return true;
}

// Where a translucent shape overlaps itself (the joins of a thick line), blending each triangle
// would darken the overlaps. The shape is drawn without blending into an offscreen target, so each
// pixel holds exactly one colour, and that area is then blended once with the command's alpha.
void Renderer::DrawIsolated(const DrawCommand& cmd, SDL_Texture* texture, const PixelBox* area) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdl_, &outW, &outH);
    if (outW <= 0 || outH <= 0 || !EnsureScratch(outW, outH)) {
        DrawDirect(cmd, texture, area);
        return;
    }
    float x0 = tVertices[0].position.x, y0 = tVertices[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : tVertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    SDL_Rect box{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
    box.w = static_cast<int>(std::ceil(x1)) + 1 - box.x;
    box.h = static_cast<int>(std::ceil(y1)) + 1 - box.y;
    SDL_Rect screen{0, 0, outW, outH};
    if (!Intersect(box, screen, box)) return;
    if (cmd.clipped && !Intersect(box, PixelRect(cmd.clip), box)) return;
    if (area && !Intersect(box, ToSdl(*area), box)) return;

    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, scratch_);
    SDL_RenderSetClipRect(sdl_, &box);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderFillRect(sdl_, &box);
    SDL_BlendMode textureMode = SDL_BLENDMODE_BLEND;
    if (texture) {
        SDL_GetTextureBlendMode(texture, &textureMode);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    if (area) {
        tBatch.clear();
        for (std::size_t t = 0; t + 3 <= cmd.indices.size(); t += 3) {
            if (TriangleNear(cmd.indices.data() + t, *area))
                tBatch.insert(tBatch.end(), cmd.indices.data() + t, cmd.indices.data() + t + 3);
        }
        SubmitTriangles(texture, tBatch.data(), tBatch.size());
    } else {
        SubmitTriangles(texture, cmd.indices.data(), cmd.indices.size());
    }
    if (texture) SDL_SetTextureBlendMode(texture, textureMode);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(sdl_, previous);

    SDL_RenderSetClipRect(sdl_, &box);
    SDL_SetTextureAlphaMod(scratch_, ToByte(cmd.isolatedAlpha));
    SDL_RenderCopy(sdl_, scratch_, &box, &box);
}

}  // namespace engine
