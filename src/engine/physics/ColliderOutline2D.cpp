/*
 * Draws the outlines the physics world collects as a mesh of thin quads, two triangles for each
 * segment. The points arrive in world units and are taken into this graphic's local space before
 * being widened; with no physics world in the scene the mesh stays empty.
 */
#include "engine/physics/ColliderOutline2D.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

void ColliderOutline2D::PopulateMesh(VertexHelper& vh) {
    vh.Clear();
    PhysicsWorld2D* world = PhysicsWorld2D::Find(Object().GetScene());
    if (!world) return;
    std::vector<PhysicsWorld2D::Outline> outlines;
    world->CollectOutlines(outlines);
    const Affine2D toLocal = RectT().WorldMatrix().Inverse();
    // World units are pixels on the overlay canvas; the line keeps its width under any scale.
    const float h = 0.5f * lineWidth * std::sqrt(std::fabs(toLocal.Determinant()));
    for (const auto& o : outlines) {
        const std::size_t n = o.points.size();
        if (n < 2) continue;
        // A closed outline has one more segment, from the last point back to the first: 4 points
        // give 4 segments, or 3 when open.
        const std::size_t segments = o.closed ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const Vec2 a = toLocal.Apply(o.points[i]);
            const Vec2 b = toLocal.Apply(o.points[(i + 1) % n]);
            const Vec2 d = (b - a).Normalized();
            // Coinciding points give no direction to widen along, so the segment is skipped.
            if (d == Vec2{}) continue;
            const Vec2 side{-d.y * h, d.x * h};
            // Reaching half a width past both ends closes the corners.
            const Vec2 e = d * h;
            const int v0 = vh.AddVert(a - e + side, o.color);
            const int v1 = vh.AddVert(b + e + side, o.color);
            const int v2 = vh.AddVert(b + e - side, o.color);
            const int v3 = vh.AddVert(a - e - side, o.color);
            vh.AddTriangle(v0, v1, v2);
            vh.AddTriangle(v2, v3, v0);
        }
    }
}

}  // namespace engine
