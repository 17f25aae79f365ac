#pragma once
// Base of everything the UI draws. A graphic fills a VertexHelper with triangles in its rect's
// local units (PopulateMesh); the mesh is rebuilt only when something marked it dirty or the
// rect changed, and the draw-list builder maps it to the screen.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class LayoutRect;

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other);

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c);
    // Whether the pointer can hit this graphic (the input-target flag).
    bool raycastTarget = true;
    // A multiplier applied when drawing, on top of the colour; buttons tint their target with it,
    // so a press never fights a colour animation.
    Color tint{1, 1, 1, 1};
    // Draw as one layer: overlapping triangles of this graphic do not blend with each other.
    bool drawIsolated = false;

    LayoutRect& RectT() const;

    void SetVerticesDirty() { meshDirty_ = true; }
    bool MeshDirty() const { return meshDirty_; }
    // The mesh, rebuilt first if it is dirty or the rect changed.
    const VertexHelper& Mesh();
    // The same for the draw-list builder, which has just brought the rect up to date and knows
    // how many screen pixels one layout unit covers.
    const VertexHelper& MeshFor(const Rect& rect, float pixelsPerUnit);
    virtual TextureId MainTexture() const { return 0; }

    // Finer hit test than the rect, in local units (lines, round shapes).
    virtual bool IsRaycastLocationValid(Vec2 /*local*/) const { return true; }

    std::uint64_t RebuildCount() const { return rebuilds_; }

protected:
    // The rect the mesh is being built for, and the pixels per layout unit on screen (0 when not
    // known); valid inside PopulateMesh.
    const Rect& MeshRect() const { return meshRect_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Default: the rect filled with the colour.
    virtual void PopulateMesh(VertexHelper& vh);
    // Lets subclasses ask for a rebuild when something outside the mesh changed (an atlas).
    virtual bool NeedsRebuild() const { return false; }

private:
    Color color_{1, 1, 1, 1};
    VertexHelper mesh_;
    bool meshDirty_ = true;
    Rect builtRect_{};
    Rect meshRect_{};
    float pixelsPerUnit_ = 0.0f;
    std::uint64_t rebuilds_ = 0;
};

}  // namespace engine
