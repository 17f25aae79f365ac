#pragma once
// The few shapes the charts are drawn from, added to a graphic's mesh in its local units: filled
// rects, discs and triangles as small polygons, and rect outlines. Each shape is a piece of its own,
// so a chart that changes one bar redraws little.

#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/VertexHelper.h"

namespace Tallowcraft::chart {

inline void FillRect(engine::VertexHelper& vh, engine::Rect r, engine::Color c) {
    if (r.width <= 0 || r.height <= 0) return;
    vh.AddRect(r, c);
    vh.EndPiece();
}

// The rim of a rect, `width` wide inside its edge.
inline void OutlineRect(engine::VertexHelper& vh, engine::Rect r, engine::Color c, float width) {
    if (r.width <= 0 || r.height <= 0 || width <= 0) return;
    const float w = std::fmin(width, std::fmin(r.width, r.height) * 0.5f);
    FillRect(vh, {r.x, r.y, r.width, w}, c);
    FillRect(vh, {r.x, r.yMax() - w, r.width, w}, c);
    FillRect(vh, {r.x, r.y + w, w, r.height - 2 * w}, c);
    FillRect(vh, {r.xMax() - w, r.y + w, w, r.height - 2 * w}, c);
}

inline void Disc(engine::VertexHelper& vh, engine::Vec2 centre, float radius, engine::Color c, int sides = 14) {
    if (radius <= 0) return;
    const int middle = vh.AddVert(centre, c);
    const int first = vh.VertexCount();
    for (int i = 0; i < sides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        vh.AddVert({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, c);
    }
    for (int i = 0; i < sides; ++i) vh.AddTriangle(middle, first + i, first + (i + 1) % sides);
    vh.EndPiece();
}

inline void Triangle(engine::VertexHelper& vh, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color) {
    const int i = vh.AddVert(a, color);
    vh.AddVert(b, color);
    vh.AddVert(c, color);
    vh.AddTriangle(i, i + 1, i + 2);
    vh.EndPiece();
}

}  // namespace Tallowcraft::chart
