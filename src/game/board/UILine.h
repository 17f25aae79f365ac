#pragma once
// A thick line with rounded ends and joins through a list of points, drawn as a UI graphic in
// its rect's local units (the letter wheel's selection line). The wheel's copy can smooth the
// points into a curve by sampling a parametric natural cubic spline; the framework's copy has
// no smoothing and lets callers edit the points directly.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace Lexiweave {

class UILine : public engine::Graphic {
public:
    // Half-width of the line; also the radius of the rounded ends and joins.
    // The scene sets all four; a new line has none of its own.
    float thickness = 0.0f;
    // Triangles in each rounded end and join; 0 draws neither.
    int lineRoundness = 0;
    bool cubicSpline = false;
    // Samples taken from the spline; raised for good to the number of points when smaller.
    int cubicSplinePoints = 0;

    // Replaces the drawn points (dropping consecutive duplicates) and asks for a rebuild.
    void SetPoints(const std::vector<engine::Vec2>& newPoints);
    const std::vector<engine::Vec2>& DrawnPoints() const { return linePoints; }

protected:
    void PopulateMesh(engine::VertexHelper& vh) override;

private:
    std::vector<engine::Vec2> linePoints;
    // Scratch arrays kept between calls: SetPoints runs on every drag event.
    std::vector<float> xs, ys, sx, sy;
};

}  // namespace Lexiweave

namespace Tallowcraft {

class UILine : public engine::Graphic {
public:
    float thickness = 0.0f;
    int lineRoundness = 0;

    void SetPoints(const std::vector<engine::Vec2>& newPoints);
    // Callers may edit the points and then call LinePointsUpdated.
    std::vector<engine::Vec2>& LinePoints() { return linePoints; }
    void LinePointsUpdated() { SetVerticesDirty(); }

protected:
    void PopulateMesh(engine::VertexHelper& vh) override;

private:
    std::vector<engine::Vec2> linePoints;
};

}  // namespace Tallowcraft
