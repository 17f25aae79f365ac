/*
 * Builds circle and polygon shapes, maps them through affine transforms, and cuts outlines into
 * convex pieces. ConvexPieces first merges close points, drops flat corners and makes the winding
 * counter-clockwise, because the turn, ear and area tests after that read a positive cross product
 * as a left turn. The cleaned outline then leaves whole or goes through ear clipping, and PieceOk
 * filters the pieces on both routes.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

Shape2D Shape2D::Circle(Vec2 centre, float radius) {
    Shape2D s;
    s.circle = true;
    s.centre = centre;
    s.radius = radius;
    return s;
}

Shape2D Shape2D::Polygon(std::vector<Vec2> points) {
    Shape2D s;
    s.points = std::move(points);
    return s;
}

Shape2D Shape2D::Transformed(const Affine2D& m) const {
    Shape2D out;
    out.circle = circle;
    if (circle) {
        const Vec2 sc = m.ScaleXY();
        out.centre = m.Apply(centre);
        // Absolute values keep a mirrored axis from cancelling the other: scales 2 and -4 turn
        // radius 3 into 9.
        out.radius = radius * 0.5f * (std::fabs(sc.x) + std::fabs(sc.y));
        return out;
    }
    out.points.reserve(points.size());
    for (Vec2 p : points) out.points.push_back(m.Apply(p));
    return out;
}

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for counter-clockwise outlines: the unit square's cross products add up
// to 2, giving area 1. An empty outline gives 0.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

// Drops corners that sit on the line through their neighbours (or double back on it), so the
// convexity test and the ear clipper only see real corners.
void DropFlatCorners(std::vector<Vec2>& p, float minArea) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        // Each removal gives the neighbours a new angle, so the scan starts over until a full pass
        // removes nothing.
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (std::fabs(Cross(b - a, c - b)) * 0.5f <= minArea) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
}

bool IsConvexCcw(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Cross(b - a, c - b) <= 0.0f) return false;
    }
    return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so a clipped ear never
    // swallows a corner lying on its diagonal.
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

bool PieceOk(const std::vector<Vec2>& piece, float minEdge, float minArea) {
    if (piece.size() < 3) return false;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (Vec2::Distance(piece[i], piece[(i + 1) % piece.size()]) < minEdge) return false;
    }
    return SignedArea(piece) > minArea;
}

}  // namespace

std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& outline, int maxVertices, float minEdge,
                                            float minArea) {
    std::vector<std::vector<Vec2>> out;
    std::vector<Vec2> p;
    p.reserve(outline.size());
    for (Vec2 v : outline) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return out;
        // Distance is measured from the last point kept, not the last read: with minEdge 1, x = 0,
        // 0.6, 1.2 keeps 0 and 1.2.
        if (p.empty() || Vec2::Distance(p.back(), v) >= minEdge) p.push_back(v);
    }
    while (p.size() >= 2 && Vec2::Distance(p.front(), p.back()) < minEdge) p.pop_back();
    DropFlatCorners(p, minArea * 1e-3f);
    if (p.size() < 3) return out;
    if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    if (SignedArea(p) <= minArea) return out;

    if (IsConvexCcw(p) && static_cast<int>(p.size()) <= maxVertices) {
        if (PieceOk(p, minEdge, minArea)) out.push_back(p);
        return out;
    }
    // Ear clipping: O(n^3) at worst, but outlines here have a handful of corners.
    std::vector<Vec2> rest = p;
    // Bounds the search when no ear can be found; the triangles cut so far are still returned.
    std::size_t guard = rest.size() * rest.size() + 8;
    std::size_t i = 0;
    while (rest.size() > 3 && guard-- > 0) {
        const std::size_t n = rest.size();
        const std::size_t ia = (i + n - 1) % n, ib = i % n, ic = (i + 1) % n;
        const Vec2 a = rest[ia], b = rest[ib], c = rest[ic];
        bool ear = Cross(b - a, c - b) > 0.0f;
        for (std::size_t k = 0; ear && k < n; ++k) {
            // The ear's own corners lie on its edges, which InTriangle counts as inside, so
            // testing them would reject every ear.
            if (k == ia || k == ib || k == ic) continue;
            if (InTriangle(rest[k], a, b, c)) ear = false;
        }
        if (ear) {
            std::vector<Vec2> tri{a, b, c};
            // A sliver is left out of the result, but its corner is still removed so clipping can
            // go on.
            if (PieceOk(tri, minEdge, minArea)) out.push_back(std::move(tri));
            rest.erase(rest.begin() + static_cast<long>(ib));
            // The cut changed the previous corner's angle, so that corner is tried next.
            i = ib == 0 ? 0 : ib - 1;
        } else {
            i = (i + 1) % n;
        }
    }
    if (rest.size() == 3 && SignedArea(rest) > 0.0f && PieceOk(rest, minEdge, minArea)) out.push_back(rest);
    return out;
}

}  // namespace engine
