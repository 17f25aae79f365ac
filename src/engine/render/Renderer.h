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
    };

    SDL_Texture* TextureFor(TextureId id);
    void DrawDirect(const DrawCommand& cmd, SDL_Texture* texture);
    void DrawIsolated(const DrawCommand& cmd, SDL_Texture* texture);
    bool EnsureScratch(int width, int height);
    void SetClip(const DrawCommand& cmd);
    void PruneTextures();

    SDL_Renderer* sdl_;
    TextureLookup lookup_;
    std::unordered_map<TextureId, Uploaded> textures_;
    SDL_Texture* scratch_ = nullptr;  // offscreen target for isolated translucent geometry
    int scratchW_ = 0;
    int scratchH_ = 0;
    RenderStats stats_;
    int framesSincePrune_ = 0;
};

}  // namespace engine
