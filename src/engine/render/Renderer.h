#pragma once
// Draws the UI draw list onto any SDL_Renderer: the window's or the headless software one.
// Both back ends share this one code path, so a headless PNG shows what the window shows.

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

// CPU pixels of one texture as the UI layer keeps them: RGBA8 bytes in memory order R, G, B, A,
// straight alpha, rows top-down and tightly packed. `version` changes whenever the pixels do, so
// the renderer re-uploads only what changed (glyph atlases grow while text is laid out).
struct TexturePixels {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;
    std::uint64_t version = 0;
};

// Finds the pixels of a texture id; returns false when the id is unknown.
using TextureLookup = std::function<bool(TextureId, TexturePixels&)>;

struct RenderStats {
    int commands = 0;
    int triangles = 0;
    int isolated = 0;
    int quads = 0;    // triangle pairs drawn as rectangle fills or blits
    int textureUploads = 0;
    int skipped = 0;  // commands whose texture is unknown
};

class Renderer {
public:
    // Does not own the SDL renderer; the back end does.
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void SetTextureLookup(TextureLookup lookup) { lookup_ = std::move(lookup); }

    // Fills the whole output with one colour (the clear colour behind the UI).
    void Clear(Color color);
    // Draws every command in order, alpha-blended, on top of what is already there.
    void Draw(const DrawList& list);
    // Drops every uploaded texture (e.g. when the UI layer forgets its textures).
    void ForgetTextures();

    const RenderStats& LastStats() const { return stats_; }
    SDL_Renderer* Sdl() const { return sdl_; }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t version = 0;
        // Whether a region (packed x, y, w, h) has no transparent texel, for this version.
        std::unordered_map<std::uint64_t, bool> opaque;
    };

    SDL_Texture* TextureFor(TextureId id);
    void DrawDirect(const DrawCommand& cmd, SDL_Texture* texture);
    // SDL_RenderGeometry for a triangle list, split where SDL would misread a pair as a rectangle.
    void SubmitTriangles(SDL_Texture* texture, const int* indices, std::size_t count);
    bool RegionOpaque(TextureId id, const SDL_Rect& region);
    SDL_Texture* PreScaled(TextureId id, const SDL_Rect& region, int width, int height, std::uint32_t rgb);
    void ForgetPreScaled(TextureId id);
    void DrawIsolated(const DrawCommand& cmd, SDL_Texture* texture);
    bool EnsureScratch(int width, int height);
    void SetClip(const DrawCommand& cmd);
    void PruneTextures();

    SDL_Renderer* sdl_;
    TextureLookup lookup_;
    std::unordered_map<TextureId, Uploaded> textures_;
    // Large opaque regions drawn scaled (panel centres, backgrounds), kept tinted and at their
    // drawn size so later frames copy them 1:1; keyed by texture, region, size and tint, dropped
    // when the texture changes.
    struct ScaledKey {
        TextureId id;
        int x, y, w, h, dw, dh;
        std::uint32_t rgb;  // the tint, multiplied in
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
    };
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
    std::uint64_t frame_ = 0;
    SDL_Texture* scratch_ = nullptr;  // offscreen target for isolated translucent geometry
    int scratchW_ = 0;
    int scratchH_ = 0;
    RenderStats stats_;
    int framesSincePrune_ = 0;
};

}  // namespace engine
