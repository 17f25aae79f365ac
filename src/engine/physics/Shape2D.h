#pragma once
// One collision shape as a collider describes it: a circle or a simple polygon (convex or not,
// any winding). Colliders list theirs in their object's local layout units; the physics world
// maps them into the body's space and hands them to Box2D in convex pieces.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Shape2D {
    bool circle = false;
    Vec2 centre;               // circles
    float radius = 0.0f;       // circles
    std::vector<Vec2> points;  // polygons: the outline in order, not closed

    bool operator==(const Shape2D&) const = default;

    static Shape2D Circle(Vec2 centre, float radius);
    static Shape2D Polygon(std::vector<Vec2> points);

    // The same shape under a map (scale, rotation, translation). A circle's radius scales by the
    // map's mean linear scale, since a circle cannot be stretched.
    Shape2D Transformed(const Affine2D& m) const;
};

// Splits a simple polygon into convex pieces of at most `maxVertices` corners, each
// counter-clockwise, with no corner closer than `minEdge` to the next and no piece smaller than
// `minArea`. Points closer than `minEdge` are merged first; a polygon that is left with fewer
// than three corners or no area gives no piece. Convex outlines stay whole where the vertex
// limit allows; others are cut into triangles by ear clipping.
std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& outline, int maxVertices, float minEdge,
                                            float minArea);

}  // namespace engine
