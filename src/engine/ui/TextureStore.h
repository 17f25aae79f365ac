#pragma once
// The CPU side of every texture the UI draws with: pictures loaded from resources/ and the glyph
// atlases of fonts. The renderer reads a texture by id and re-uploads it whenever its version
// changes, so the UI layer never needs a window.
//
// A texture that can be made again (a file, a picture drawn in code) gives its pixels up once a
// renderer holds its own copy, so each picture is in memory once; asked for its pixels later (a
// new renderer), it makes them again. Textures edited in place keep theirs, unless their owner
// can still make them whole (glyph atlases, made from the glyphs they hold).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {

struct Texture {
    TextureId id = 0;
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;   // RGBA8, rows top to bottom, straight alpha; may be empty, see Resident
    std::uint64_t version = 1;          // changes on every update
    std::uint64_t uploadedVersion = 0;  // the version a renderer last took (and the pixels went)
    // Makes the pixels again (same size); empty for textures that cannot be remade.
    std::function<std::vector<std::uint8_t>()> remake;
    // Edited in place by an owner whose remake always makes the current pixels: edits keep the
    // remake, and it runs on the main thread only (it reads what the owner edits).
    bool editable = false;
    bool Resident() const { return pixels.size() >= static_cast<std::size_t>(width) * height * 4; }
};

class TextureStore {
public:
    static TextureStore& Instance();
    TextureStore();
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // A new texture owning the pixels (width * height * 4 bytes). Returns 0 for bad sizes.
    // `remake`, when given, lets the store drop the pixels while a renderer holds a copy; with
    // `remake` and no pixels, they are first made when someone asks for them.
    TextureId Create(std::string name, int width, int height, std::vector<std::uint8_t> pixels,
                     std::function<std::vector<std::uint8_t>()> remake = {});
    // A texture its owner edits in place through Mutable and Touch and can always make again
    // with `remake` (glyph atlases): its pixels go once a renderer holds a copy, as a picture's do.
    TextureId CreateEditable(std::string name, int width, int height,
                             std::function<std::vector<std::uint8_t>()> remake);
    // Replaces the pixels (and possibly the size); bumps the version. False for an unknown id.
    bool Update(TextureId id, int width, int height, std::vector<std::uint8_t> pixels);
    // Marks a texture changed after its pixels were edited in place through Mutable.
    void Touch(TextureId id);
    // The texture with its pixels in memory (made again if they were given up).
    Texture* Mutable(TextureId id);
    // The texture as it is: size and version always, pixels only when Resident().
    const Texture* Get(TextureId id) const;
    // Starts making the pixels of a large texture that gave them up (or never made them) on the
    // workers, so they are ready, or nearly, when a renderer asks: the draw list names the
    // pictures of a frame while it still lays out text. The ways to make pixels only compute, so
    // they may run anywhere; the store itself stays on the main thread. A texture a renderer holds
    // at its current version is not painted ahead: nobody would take the pixels, which would wait
    // in memory for ever (a renderer that needs them again asks through MakeResident).
    void PaintAhead(TextureId id);
    // Makes the pixels of these textures side by side: a frame that shows several new pictures
    // waits for the largest, not for all of them in turn.
    void MakeResident(const std::vector<TextureId>& ids);
    // As Get, with the pixels made again if they were given up; null for an unknown id.
    const Texture* WithPixels(TextureId id);
    void Release(TextureId id);
    // A renderer holds a copy: the pixels of a texture that can be remade are let go.
    void Uploaded(TextureId id);
    // Moves the ids released since the last call into `out` (renderers drop their copies).
    void TakeReleased(std::vector<TextureId>& out);

    // Loads a PNG (or any format SDL_image reads) once per path; 0 when it cannot be read.
    TextureId LoadFile(const std::string& path);

    std::size_t Count() const { return textures_.size(); }
    // Bytes of pixels held in memory, those of paintings under way or waiting included.
    std::size_t ResidentBytes() const;
    // Drops everything (tests).
    void Clear();

private:
    struct Painting;
    // Waits for a painting of this texture, if one runs, and keeps its pixels when `keep`.
    void FinishPainting(Texture& t, bool keep);
    void StartPainting(Texture& t);
    void MakeOne(Texture& t);

    std::unordered_map<TextureId, std::unique_ptr<Texture>> textures_;
    std::unordered_map<TextureId, std::unique_ptr<Painting>> paintings_;
    std::unordered_map<std::string, TextureId> byPath_;
    std::vector<TextureId> released_;
    TextureId next_ = 1;
};

}  // namespace engine
