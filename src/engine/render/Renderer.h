#pragma once
// Draws the UI draw list onto any SDL_Renderer: the window's or the headless software one.
// Both back ends share this one code path, so a headless PNG shows what the window shows.
//
// A frame drawn with DrawFrame is compared with the one before it: only the rectangles whose
// content changed are cleared and drawn again (everything in them, in order, clipped to them), so
// a frame where a line moves costs the line's area, and a frame where nothing changed draws
// nothing. Every textured quad is copied 1:1: a picture drawn scaled or tinted is first baked at
// its drawn size and tint into a cache with a byte budget, which is both the fast path of SDL's
// software blitters and the one whose pixels do not depend on the clip rect. A picture is
// stretched once per size it is drawn at; each tint of it is one pass over those pixels.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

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

// Where the renderer finds textures when the owner of the pixels wants more say than a lookup:
// `describe` answers size and version only (asked every frame, must be cheap; rgba may be left
// null), `fetch` gives the pixels (asked only to upload), `uploaded` tells that the renderer now
// holds its own copy (the owner may drop its CPU pixels), `released` hands over the ids forgotten
// since the last call so their uploads go at once, and `prepare` (optional) is handed every id a
// frame is about to fetch, so the owner can make their pixels side by side first.
struct TextureSource {
    TextureLookup describe;
    TextureLookup fetch;
    std::function<void(TextureId)> uploaded;
    std::function<void(std::vector<TextureId>&)> released;
    std::function<void(const std::vector<TextureId>&)> prepare;
};

struct RenderStats {
    int commands = 0;
    int triangles = 0;
    int isolated = 0;
    int quads = 0;  // triangle pairs drawn as rectangle fills or blits
    int textureUploads = 0;
    int skipped = 0;            // commands whose texture is unknown
    int bakes = 0;              // scaled or tinted pictures baked this frame
    int stretches = 0;          // of those, the ones stretched from their picture
    int rasterized = 0;         // triangles left to SDL's triangle rasteriser
    int dirtyRects = 0;         // rectangles redrawn by DrawFrame (0: nothing changed)
    long long dirtyPixels = 0;  // their area
    bool fullFrame = false;     // DrawFrame redrew the whole output
};

// A rectangle of output pixels.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelBox&) const = default;
};

class Renderer {
public:
    // Does not own the SDL renderer; the back end does.
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A lookup that answers pixels every time (the owner keeps them).
    void SetTextureLookup(TextureLookup lookup);
    void SetTextureSource(TextureSource source);

    // Fills the whole output with one colour (the clear colour behind the UI).
    void Clear(Color color);
    // Draws every command in order, alpha-blended, on top of what is already there.
    void Draw(const DrawList& list);
    // Draws a whole frame over `clear`, redrawing only what changed since the last DrawFrame (or
    // everything, the first time, after Invalidate, when the output size changed, or with
    // partial redraws off). Returns the rectangles drawn; empty when nothing changed.
    const std::vector<PixelBox>& DrawFrame(const DrawList& list, Color clear);
    // The next DrawFrame redraws everything (the output's pixels were lost or drawn over).
    void Invalidate();
    // On by default; off, DrawFrame redraws the whole output every time.
    void SetPartialRedraw(bool on);
    bool PartialRedraw() const { return partial_; }

    // Drops every uploaded texture (e.g. when the UI layer forgets its textures).
    void ForgetTextures();

    // Bytes the baked scaled and tinted pictures may take before the least recently drawn go;
    // 0 (the default) for four times the output's own bytes, within 4 MB and the larger of 32 MB
    // and two and a half times the output. Spare textures and turned pictures count in it.
    void SetBakeBudget(std::size_t bytes) { bakeBudget_ = bytes; }
    std::size_t BakeBudget() const;
    std::size_t BakedBytes() const { return bakedBytes_; }
    std::size_t BakedCount() const { return baked_.size(); }
    std::size_t UploadedCount() const { return textures_.size(); }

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
    // A picture region at its drawn size with its tint multiplied in (all ones: untinted).
    struct BakeKey {
        TextureId id;
        int x, y, w, h, dw, dh;
        std::uint32_t rgba;
        bool operator==(const BakeKey&) const = default;
    };
    struct BakeKeyHash {
        std::size_t operator()(const BakeKey& k) const;
    };
    // A picture drawn turned, resampled into its box with its tint: the shape and texture
    // corners relative to the box, exactly as drawn.
    struct TurnKey {
        TextureId id;
        int w, h;
        std::uint32_t rgba;
        float shape[12];
        bool operator==(const TurnKey& o) const {
            return id == o.id && w == o.w && h == o.h && rgba == o.rgba &&
                   std::memcmp(shape, o.shape, sizeof shape) == 0;
        }
    };
    struct TurnKeyHash {
        std::size_t operator()(const TurnKey& k) const;
    };
    struct Baked {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::list<BakeKey>::iterator lru;
        std::list<TurnKey>::iterator turnLru;
        std::uint64_t frame = 0;  // the last frame that drew it
    };
    // What one graphic of the frame drew: enough to tell whether it changed, and where it drew.
    struct Item {
        std::uint64_t hash = 0;
        PixelBox box;
    };

    SDL_Texture* TextureFor(TextureId id);
    // Hands the source every texture of the list it will have to fetch.
    void PrepareTextures(const DrawList& list);
    void DrawCommands(const DrawList& list, const PixelBox* area);
    void DrawCommandIn(const DrawCommand& cmd, SDL_Texture* texture, const PixelBox* area);
    void DrawDirect(const DrawCommand& cmd, SDL_Texture* texture, const PixelBox* area);
    // SDL_RenderGeometry for a triangle list, split where SDL would misread a pair as a rectangle.
    void SubmitTriangles(SDL_Texture* texture, const int* indices, std::size_t count);
    bool RegionOpaque(TextureId id, const SDL_Rect& region);
    SDL_Texture* Bake(TextureId id, SDL_Texture* source, const SDL_Rect& region, int width, int height,
                      std::uint32_t rgba);
    SDL_Texture* TakeSpare(int width, int height, int access);
    struct LockedPixels {
        void* pixels = nullptr;
        int pitch = 0;
    };
    // A streaming texture of width x height (a spare of that size, or a new one) locked to be
    // written, with `source` locked to be read; none, and nothing left locked, when either cannot
    // be had. The caller unlocks both.
    SDL_Texture* OpenBake(int width, int height, SDL_Texture* source, LockedPixels& out, LockedPixels& in);
    void TrimSpares();
    void TrimToBudget(const BakeKey* keep, const BakeKey* keepToo, const TurnKey* keepTurned);
    std::size_t CacheBytes() const { return bakedBytes_ + spareBytes_ + turnedBytes_; }
    void ForgetBakes(TextureId id);
    void DropBake(std::unordered_map<BakeKey, Baked, BakeKeyHash>::iterator it);
    // Two triangles of one colour that make a textured parallelogram through their shared
    // diagonal: a picture turned (or sheared) as a whole. `o` is the corner beside both ends of
    // the diagonal, `p` and `q` the diagonal's ends; the fourth corner is p + q - o.
    struct Parallelogram {
        Vec2 o, p, q;
        Vec2 uvO, uvP, uvQ;
        std::uint8_t r, g, b, a;
    };
    static bool FindParallelogram(const int* indices, Parallelogram& out);
    bool DrawParallelogram(TextureId id, SDL_Texture* source, const Parallelogram& shape, const int* indices,
                           const PixelBox* area);
    SDL_Texture* FillTurned(SDL_Texture* source, const int* indices, int bx, int by, int bw, int bh);
    void DropTurned(std::unordered_map<TurnKey, Baked, TurnKeyHash>::iterator it);
    void DrawIsolated(const DrawCommand& cmd, SDL_Texture* texture, const PixelBox* area);
    bool EnsureScratch(int width, int height);
    bool SetClip(const DrawCommand& cmd, const PixelBox* area);
    void PruneTextures();
    void ForgetUpload(TextureId id);
    void CollectItems(const DrawList& list, int outW, int outH);
    void FindDirty(int outW, int outH);
    bool MatchItems(const Item* a, std::size_t n, const Item* b, std::size_t m, std::size_t maxEdits);

    SDL_Renderer* sdl_;
    TextureSource source_;
    std::unordered_map<TextureId, Uploaded> textures_;
    std::unordered_map<BakeKey, Baked, BakeKeyHash> baked_;
    std::list<BakeKey> bakeOrder_;  // most recently drawn first
    std::size_t bakedBytes_ = 0;
    std::size_t bakeBudget_ = 0;
    std::uint64_t frame_ = 0;  // counts DrawFrame and Draw calls
    // The tinted bakes of each untinted one (the key with all-ones tint), oldest first.
    std::unordered_map<BakeKey, std::vector<BakeKey>, BakeKeyHash> tints_;
    struct Spare {
        SDL_Texture* texture;
        int width, height;
        int access;  // SDL_TextureAccess
        std::size_t bytes;
    };
    std::vector<Spare> spares_;  // textures of dropped bakes, for the next bake of their size
    std::size_t spareBytes_ = 0;
    std::unordered_map<TurnKey, Baked, TurnKeyHash> turned_;
    std::list<TurnKey> turnOrder_;    // most recently drawn first
    std::size_t turnedBytes_ = 0;     // within a quarter of the bake budget
    SDL_Texture* scratch_ = nullptr;  // offscreen target for isolated translucent geometry
    int scratchW_ = 0;
    int scratchH_ = 0;
    RenderStats stats_;
    int framesSincePrune_ = 0;

    // The last frame DrawFrame drew, and the next one's items and dirty rectangles.
    bool partial_ = true;
    bool haveLast_ = false;
    int lastW_ = 0, lastH_ = 0;
    Color lastClear_;
    std::vector<Item> lastItems_;
    std::vector<Item> items_;
    std::vector<PixelBox> commandBoxes_;  // per command of the frame being drawn
    std::vector<PixelBox> dirty_;
    std::vector<char> keptOld_, keptNew_;  // per item between the common start and end
    std::vector<int> diffFront_, diffTrace_;
    std::vector<TextureId> releasedScratch_;
    std::vector<TextureId> toFetch_;
};

}  // namespace engine
