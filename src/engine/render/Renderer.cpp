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
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Draw(const DrawList& list) {
    stats_ = RenderStats{};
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

void Renderer::DrawDirect(const DrawCommand& cmd, SDL_Texture* texture) {
    SetClip(cmd);
    SDL_RenderGeometry(sdl_, texture, tVertices.data(), static_cast<int>(tVertices.size()), cmd.indices.data(),
                       static_cast<int>(cmd.indices.size()));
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
    SDL_RenderGeometry(sdl_, texture, tVertices.data(), static_cast<int>(tVertices.size()), cmd.indices.data(),
                       static_cast<int>(cmd.indices.size()));
    if (texture) SDL_SetTextureBlendMode(texture, textureMode);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(sdl_, previous);

    SDL_RenderSetClipRect(sdl_, &box);
    SDL_SetTextureAlphaMod(scratch_, ToByte(cmd.isolatedAlpha));
    SDL_RenderCopy(sdl_, scratch_, &box, &box);
}

}  // namespace engine
