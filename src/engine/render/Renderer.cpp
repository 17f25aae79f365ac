#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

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

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {}

Renderer::~Renderer() {
    ForgetTextures();
    if (scratch_) SDL_DestroyTexture(scratch_);
}

void Renderer::ForgetTextures() {
    for (auto& [id, up] : textures_) {
        if (up.texture) SDL_DestroyTexture(up.texture);
    }
    textures_.clear();
    for (auto& [key, sc] : scaled_) SDL_DestroyTexture(sc.texture);
    scaled_.clear();
}

std::size_t Renderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::size_t h = k.id;
    for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh, static_cast<int>(k.rgb)}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

void Renderer::ForgetPreScaled(TextureId id) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->first.id == id) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
constexpr std::size_t kMaxPreScaled = 48;
constexpr int kMinPreScaledArea = 64 * 64;
}  // namespace

SDL_Texture* Renderer::PreScaled(TextureId id, const SDL_Rect& region, int width, int height, std::uint32_t rgb) {
    ScaledKey key{id, region.x, region.y, region.w, region.h, width, height, rgb};
    auto it = scaled_.find(key);
    if (it != scaled_.end()) {
        it->second.lastUse = frame_;
        return it->second.texture;
    }
    TexturePixels px;
    if (!lookup_ || !lookup_(id, px)) return nullptr;
    if (scaled_.size() >= kMaxPreScaled) {
        auto oldest = scaled_.begin();
        for (auto i = scaled_.begin(); i != scaled_.end(); ++i) {
            if (i->second.lastUse < oldest->second.lastUse) oldest = i;
        }
        SDL_DestroyTexture(oldest->second.texture);
        scaled_.erase(oldest);
    }
    // The same linear stretch SDL's software blitter applies, done once instead of every frame.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, region.w, region.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* tex = nullptr;
    if (src && dst) {
        const std::uint8_t* from = px.rgba + (static_cast<std::size_t>(region.y) * px.width + region.x) * 4;
        SDL_ConvertPixels(region.w, region.h, SDL_PIXELFORMAT_RGBA32, from, px.width * 4, SDL_PIXELFORMAT_ARGB8888,
                          src->pixels, src->pitch);
        if (SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0) {
            // Tint as SDL's colour modulation does: c * m / 255.
            const Uint32 mr = (rgb >> 16) & 0xFF, mg = (rgb >> 8) & 0xFF, mb = rgb & 0xFF;
            if (rgb != 0xFFFFFF) {
                for (int y = 0; y < height; ++y) {
                    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
                    for (int x = 0; x < width; ++x) {
                        Uint32 p = row[x];
                        Uint32 r = ((p >> 16) & 0xFF) * mr / 255, g = ((p >> 8) & 0xFF) * mg / 255, b = (p & 0xFF) * mb / 255;
                        row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
                    }
                }
            }
            tex = SDL_CreateTextureFromSurface(sdl_, dst);
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        }
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    if (tex) scaled_[key] = Scaled{tex, frame_};
    return tex;
}

void Renderer::Clear(Color color) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(sdl_);
}

SDL_Texture* Renderer::TextureFor(TextureId id) {
    TexturePixels px;
    if (!lookup_ || !lookup_(id, px) || !px.rgba || px.width <= 0 || px.height <= 0) return nullptr;
    Uploaded& up = textures_[id];
    if (up.texture && up.width == px.width && up.height == px.height && up.version == px.version) {
        return up.texture;
    }
    if (up.texture && (up.width != px.width || up.height != px.height)) {
        SDL_DestroyTexture(up.texture);
        up.texture = nullptr;
    }
    if (!up.texture) {
        // The output's native format, so blits need no per-pixel conversion in the software path.
        up.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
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
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(px.width) * px.height * 4);
    SDL_ConvertPixels(px.width, px.height, SDL_PIXELFORMAT_RGBA32, px.rgba, px.width * 4, SDL_PIXELFORMAT_ARGB8888,
                      converted.data(), px.width * 4);
    SDL_UpdateTexture(up.texture, nullptr, converted.data(), px.width * 4);
    up.version = px.version;
    up.opaque.clear();
    ForgetPreScaled(id);
    ++stats_.textureUploads;
    return up.texture;
}

void Renderer::SetClip(const DrawCommand& cmd) {
    if (cmd.clipped) {
        SDL_Rect r = PixelRect(cmd.clip);
        SDL_RenderSetClipRect(sdl_, &r);
    } else {
        SDL_RenderSetClipRect(sdl_, nullptr);
    }
}

// Textures the UI layer released are not announced; now and then drop the uploads nobody can find.
void Renderer::PruneTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        TexturePixels px;
        if (!lookup_ || !lookup_(it->first, px)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            ForgetPreScaled(it->first);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Draw(const DrawList& list) {
    stats_ = RenderStats{};
    ++frame_;
    if (++framesSincePrune_ >= 300) {
        framesSincePrune_ = 0;
        PruneTextures();
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.indices.empty() || cmd.vertices.empty()) continue;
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
        if (cmd.isolated && cmd.isolatedAlpha < 1.0f) {
            if (cmd.isolatedAlpha <= 0.0f) continue;
            ++stats_.isolated;
            DrawIsolated(cmd, texture);
        } else {
            DrawDirect(cmd, texture);
        }
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

namespace {

thread_local std::vector<int> tBatch;

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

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

}  // namespace

bool Renderer::RegionOpaque(TextureId id, const SDL_Rect& r) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return false;
    Uploaded& up = it->second;
    std::uint64_t key = (std::uint64_t(std::uint16_t(r.x)) << 48) | (std::uint64_t(std::uint16_t(r.y)) << 32) |
                        (std::uint64_t(std::uint16_t(r.w)) << 16) | std::uint64_t(std::uint16_t(r.h));
    auto found = up.opaque.find(key);
    if (found != up.opaque.end()) return found->second;
    TexturePixels px;
    bool opaque = lookup_ && lookup_(id, px) && px.version == up.version && r.x >= 0 && r.y >= 0 &&
                  r.x + r.w <= px.width && r.y + r.h <= px.height;
    for (int y = r.y; opaque && y < r.y + r.h; ++y) {
        const std::uint8_t* row = px.rgba + (static_cast<std::size_t>(y) * px.width + r.x) * 4;
        for (int x = 0; x < r.w; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    up.opaque.emplace(key, opaque);
    return opaque;
}

void Renderer::SubmitTriangles(SDL_Texture* texture, const int* idx, std::size_t count) {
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

void Renderer::DrawDirect(const DrawCommand& cmd, SDL_Texture* texture) {
    SetClip(cmd);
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
            tBatch.insert(tBatch.end(), idx + i, idx + i + 3);
            i += 3;
            continue;
        }
        i += 6;
        flush();
        ++stats_.quads;
        // Opaque pieces are copied without blending: the same pixels, at a fraction of the cost.
        if (texture) {
            bool opaque = q.color.a == 255 && RegionOpaque(cmd.texture, q.src);
            // SDL's software renderer truncates the destination to whole pixels the same way.
            int dw = std::max(static_cast<int>(q.dst.w), 1), dh = std::max(static_cast<int>(q.dst.h), 1);
            if (opaque && (dw != q.src.w || dh != q.src.h) && dw * dh >= kMinPreScaledArea) {
                std::uint32_t rgb = (std::uint32_t(q.color.r) << 16) | (std::uint32_t(q.color.g) << 8) | q.color.b;
                if (SDL_Texture* pre = PreScaled(cmd.texture, q.src, dw, dh, rgb)) {
                    SDL_RenderCopyF(sdl_, pre, nullptr, &q.dst);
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
void Renderer::DrawIsolated(const DrawCommand& cmd, SDL_Texture* texture) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdl_, &outW, &outH);
    if (outW <= 0 || outH <= 0 || !EnsureScratch(outW, outH)) {
        DrawDirect(cmd, texture);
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
    SubmitTriangles(texture, cmd.indices.data(), cmd.indices.size());
    if (texture) SDL_SetTextureBlendMode(texture, textureMode);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(sdl_, previous);

    SDL_RenderSetClipRect(sdl_, &box);
    SDL_SetTextureAlphaMod(scratch_, ToByte(cmd.isolatedAlpha));
    SDL_RenderCopy(sdl_, scratch_, &box, &box);
}

}  // namespace engine
