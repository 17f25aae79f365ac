#pragma once
// The CPU side of every texture the UI draws with: pictures loaded from resources/ and the glyph
// atlases of fonts. The renderer reads a texture by id and re-uploads it whenever its version
// changes, so the UI layer never needs a window.

#include <cstdint>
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
    std::vector<std::uint8_t> pixels;  // RGBA8, rows top to bottom, straight alpha
    std::uint64_t version = 1;         // changes on every update
};

class TextureStore {
public:
    static TextureStore& Instance();

    // A new texture owning the pixels (width * height * 4 bytes). Returns 0 for bad sizes.
    TextureId Create(std::string name, int width, int height, std::vector<std::uint8_t> pixels);
    // Replaces the pixels (and possibly the size); bumps the version. False for an unknown id.
    bool Update(TextureId id, int width, int height, std::vector<std::uint8_t> pixels);
    // Marks a texture changed after its pixels were edited in place through Mutable.
    void Touch(TextureId id);
    Texture* Mutable(TextureId id);
    const Texture* Get(TextureId id) const;
    void Release(TextureId id);

    // Loads a PNG (or any format SDL_image reads) once per path; 0 when it cannot be read.
    TextureId LoadFile(const std::string& path);

    std::size_t Count() const { return textures_.size(); }
    // Drops everything (tests).
    void Clear();

private:
    std::unordered_map<TextureId, std::unique_ptr<Texture>> textures_;
    std::unordered_map<std::string, TextureId> byPath_;
    TextureId next_ = 1;
};

}  // namespace engine
