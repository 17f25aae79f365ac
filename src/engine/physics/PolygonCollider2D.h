#pragma once
// A polygon collider: any simple outline in either winding, convex or not (concave outlines
// and ones with more corners than the physics engine takes are cut into convex pieces).

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    // The corners in order, in the object's local units relative to its pivot.
    std::vector<Vec2> points;

    void CollectShapes(std::vector<Shape2D>& out) const override;
};

}  // namespace engine
