/*
 * Supplies a polygon's corners, shifted by the offset, as one shape; fewer than three corners
 * yield nothing.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::CollectShapes(std::vector<Shape2D>& out) const {
    if (points.size() < 3) return;
    std::vector<Vec2> p;
    p.reserve(points.size());
    for (Vec2 v : points) p.push_back(v + offset);
    out.push_back(Shape2D::Polygon(std::move(p)));
}

}  // namespace engine
