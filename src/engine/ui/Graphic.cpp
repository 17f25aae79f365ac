/*
 * Caches a graphic's mesh and refills it through PopulateMesh only when it is dirty, its rect
 * changed or NeedsRebuild asks.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

// Copies settings only; the new graphic's mesh starts empty and dirty.
Graphic::Graphic(const Graphic& other)
    : Component(other), raycastTarget(other.raycastTarget), tint(other.tint), drawIsolated(other.drawIsolated),
      color_(other.color_) {}

void Graphic::SetColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    meshDirty_ = true;
}

LayoutRect& Graphic::RectT() const { return LayoutRect::Ensure(Object()); }

const VertexHelper& Graphic::Mesh() {
    pixelsPerUnit_ = 0.0f;
    return MeshFor(RectT().GetRect(), 0.0f);
}

const VertexHelper& Graphic::MeshFor(const Rect& r, float pixelsPerUnit) {
    // Stored before the check below, so NeedsRebuild can read it; a changed scale alone does not
    // cause a rebuild.
    pixelsPerUnit_ = pixelsPerUnit;
    meshRect_ = r;
    if (meshDirty_ || !(r == builtRect_) || NeedsRebuild()) {
        mesh_.Clear();
        PopulateMesh(mesh_);
        builtRect_ = r;
        meshDirty_ = false;
        ++rebuilds_;
    }
    return mesh_;
}

void Graphic::PopulateMesh(VertexHelper& vh) {
    const Rect r = MeshRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    vh.AddRect(r, color_);
}

}  // namespace engine
