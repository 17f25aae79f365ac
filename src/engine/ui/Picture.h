#pragma once
// A picture: a region of a texture with optional nine-slice borders. Loaded by name from the
// resources folder (the ".png" extension may be left out); the texture pixels live in the
// TextureStore.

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

    // Size in layout units.
    Vec2 Size() const;
    // The region as texture coordinates (v down).
    Rect UV() const;
    bool HasBorder() const { return borderLeft > 0 || borderRight > 0 || borderTop > 0 || borderBottom > 0; }

    // The whole of a picture file; null when it is missing or unreadable. Loaded once per name.
    static std::shared_ptr<const Picture> Load(const std::string& name);
    // A picture over an existing texture (atlases, generated pictures).
    static std::shared_ptr<const Picture> FromTexture(std::string name, TextureId texture, Rect region = {});
    // A copy with nine-slice borders.
    static std::shared_ptr<const Picture> WithBorder(const Picture& p, float left, float bottom, float right, float top);
};

}  // namespace engine
