#pragma once
// A TrueType face read with SDL_ttf. Layout metrics come from the face opened at the label's own
// size in layout units, so text measures the same headless and in any window; glyph bitmaps are
// rasterised separately at the size the screen needs (font size x canvas scale) into atlases
// kept in the TextureStore. One FreeType face serves every size (switched on a cache miss): a
// face open per size cost about 150 kB each with its shaping tables, and animated text passes
// through dozens of sizes.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
public:
    struct LineMetrics {
        float ascent = 0;    // above the baseline, positive
        float descent = 0;   // below the baseline, negative
        float lineSkip = 0;  // baseline to baseline
    };
    struct GlyphMetrics {
        bool exists = false;
        float advance = 0;
    };
    // A glyph in an atlas. box is its ink rectangle in raster pixels relative to the pen on the
    // baseline, y up; uv is its region in the atlas (v down).
    struct AtlasGlyph {
        TextureId texture = 0;
        Rect box;
        Rect uv;
        bool hasInk = false;
    };

    // Opens a face file; the same path gives the same face. Null (with a warning) when the file
    // is missing or unreadable.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The bundled DejaVu Sans under the resources root (fonts/DejaVuSans.ttf); null if missing.
    static std::shared_ptr<Font> Default();
    // The resources folder that Default reads; set once by the app or the tests.
    static void SetResourcesRoot(const std::string& root);
    // Closes every face; their atlases go with them.
    static void ReleaseAll();
    // Atlas growths so far, over every font: a growth moves glyphs already drawn from.
    static std::uint64_t GrowthCount();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }

    LineMetrics Line(int size);
    GlyphMetrics Glyph(int size, char32_t codepoint);
    float Kerning(int size, char32_t previous, char32_t next);

    // Rasterises on first use. The atlas generation changes when an atlas is rebuilt larger, which
    // moves every UV in it: meshes built against an older generation must be rebuilt.
    AtlasGlyph Rasterised(int pixelSize, char32_t codepoint);
    std::uint64_t AtlasGeneration(int pixelSize) const;
    // A label drew with this raster size this frame. Atlases not drawn with for a few frames
    // may be dropped when a new one would take the atlases past their budget; a label that
    // later draws with a dropped size sees a new generation and rasterises again.
    void MarkDrawn(int pixelSize);

private:
    explicit Font(std::string path);

    struct SizeCache {
        bool failed = false;
        LineMetrics line;
        std::unordered_map<char32_t, GlyphMetrics> glyphs;
        std::unordered_map<std::uint64_t, float> kerning;
        bool rasterOnly = false;  // opened to rasterise glyphs, never asked for layout metrics
    };
    struct Atlas {
        TextureId texture = 0;
        int width = 0, height = 0;
        int penX = 0, penY = 0, rowHeight = 0;
        std::uint64_t generation = 0;
        std::int64_t lastDrawn = 0;  // frame count
        struct Entry {
            Rect box;
            int x = 0, y = 0, w = 0, h = 0;   // atlas pixels
            std::vector<std::uint8_t> alpha;  // the atlas is made again from these (larger, or after upload)
            bool hasInk = false;
        };
        std::unordered_map<char32_t, Entry> entries;
    };

    SizeCache& Size(int size, bool forRaster = false);
    // The face set to this size; null when the file cannot be opened.
    TTF_Font* FaceAt(int size);
    // The pixels of an atlas drawn from its entries (the store gives them up once uploaded).
    static std::vector<std::uint8_t> Paint(const Atlas& atlas);
    void DropIdleAtlases(int keep);
    bool Place(Atlas& atlas, Atlas::Entry& e);
    void Grow(Atlas& atlas);
    void Blit(Atlas& atlas, const Atlas::Entry& e);

    std::string path_;
    TTF_Font* face_ = nullptr;
    int faceSize_ = 0;
    bool faceFailed_ = false;
    std::map<int, SizeCache> sizes_;
    std::map<int, Atlas> atlases_;
};

}  // namespace engine
