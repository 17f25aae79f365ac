#pragma once
// The triangles of a thick polyline with rounded ends and joins, in the line's local units.
// Kept apart from the line graphic so the geometry can be checked vertex by vertex.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/VertexHelper.h"

namespace Lexiweave {

class UILineMesh {
public:
    struct Settings {
        // Half-width of the line; also the radius of the rounded ends and joins.
        float thickness = 10.0f;
        // Triangles in each rounded end and join; 0 draws neither.
        int lineRoundness = 8;
        // The points are dense spline samples: joins get a single triangle instead of a fan.
        bool cubicSpline = false;
    };

    // Appends the line through points to vh (which the caller clears). Fewer than two points
    // draw nothing; segments whose two points are equal are skipped.
    static void Build(const std::vector<engine::Vec2>& points, const Settings& settings, engine::Color color,
                      engine::VertexHelper& vh);

    // A fan of lineRoundness triangles of radius thickness around centre, sweeping from
    // direction + angle/2 to direction - angle/2 (degrees).
    static void PopulateCircle(engine::VertexHelper& vh, engine::Vec2 centre, engine::Vec2 direction, float angle,
                               const Settings& settings, engine::Color color);
    // A fan at pivot that closes the gap between two corners, centred on their bisector.
    static void FillGap(engine::VertexHelper& vh, engine::Vec2 point1, engine::Vec2 point2, engine::Vec2 pivot,
                        float angle, const Settings& settings, engine::Color color);

    // Rotation counter-clockwise by degrees, in single precision as the game computes it.
    static engine::Vec2 Rotate(engine::Vec2 v, float degrees);
};

}  // namespace Lexiweave
