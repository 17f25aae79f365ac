#pragma once
// A picture: a region of a texture with optional nine-slice borders. Loaded by name from the
// resources folder (the ".png" extension may be left out); the texture pixels live in the
// TextureStore.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace engine {

struct Picture {
    std::string name;
    TextureId texture = 0;
    Rect region;  // texture pixels, origin at the top-left corner
    // Nine-slice borders in pixels.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 1.0f;
    // Keeps the texture of a picture read from a file: copies of the picture share it, and the
    // last one to go lets the texture go. Empty for textures someone else owns.
    std::shared_ptr<const void> hold;

    // Size in layout units.
    Vec2 Size() const;
    // The region as texture coordinates (v down).
    Rect UV() const;
    bool HasBorder() const { return borderLeft > 0 || borderRight > 0 || borderTop > 0 || borderBottom > 0; }

    // The whole of a picture file; null when it is missing or unreadable. Loaded once per name
    // while anything shows it; pictures nothing shows any more are kept while they fit in an
    // idle byte budget (a screen left may come back), least recently asked for going first.
    static std::shared_ptr<const Picture> Load(const std::string& name);
    // Bytes of pixels that loaded pictures nothing shows may keep (4 MB by default).
    static void SetIdleBudget(std::size_t bytes);
    // Lets loaded pictures nothing shows any more go, past the idle budget: an image that let one
    // go calls it, so a picture that became idle does not wait for the next load to leave.
    static void TrimIdle();
    static std::size_t LoadedCount();
    // A picture over an existing texture (atlases, generated pictures).
    static std::shared_ptr<const Picture> FromTexture(std::string name, TextureId texture, Rect region = {});
    // A copy with nine-slice borders.
    static std::shared_ptr<const Picture> WithBorder(const Picture& p, float left, float bottom, float right,
                                                     float top);
};

}  // namespace engine
