/*
 * Turns a polyline into the triangles of a thick line. Build walks the points once and emits a
 * start cap, a quad for each segment along with the join to the segment before it, and an end cap.
 * Caps come straight from PopulateCircle, while joins reach it through FillGap unless cubicSpline
 * is set. The last drawn segment's direction and far corners are carried through the loop, so
 * segments must be handled in order.
 */
#include "game/board/internal/UILineMesh.h"

#include <cmath>

namespace Lexiweave {

using engine::Color;
using engine::Vec2;
using engine::VertexHelper;

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
// cos(90 degrees) as single precision computes it; the right normal is a rotation by -90 degrees.
constexpr float kCos90 = -4.371139e-08f;

// Unit length, or the vector itself when it has none (the caller never passes a zero one).
Vec2 Normalize(Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1e-5f ? Vec2{v.x / len, v.y / len} : Vec2{};
}

void AddTriangle(VertexHelper& vh, Vec2 p0, Vec2 p1, Vec2 p2, Color color) {
    const int i0 = vh.AddVert(p0, color, Vec2{});
    const int i1 = vh.AddVert(p1, color, Vec2{});
    const int i2 = vh.AddVert(p2, color, Vec2{});
    vh.AddTriangle(i0, i1, i2);
}

}  // namespace

Vec2 UILineMesh::Rotate(Vec2 v, float degrees) {
    const float rad = degrees * kDegToRad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void UILineMesh::PopulateCircle(VertexHelper& vh, Vec2 centre, Vec2 direction, float angle, const Settings& settings,
                                Color color) {
    if (settings.lineRoundness <= 0) return;
    // Starts half the angle to one side and steps back across. With angle 180 and lineRoundness 8
    // the rim runs from +90 to -90 degrees in steps of 22.5; a negative angle sweeps the other
    // way.
    const Vec2 v = Normalize(Rotate(direction, angle * 0.5f));
    const float step = angle / static_cast<float>(settings.lineRoundness);
    Vec2 previous = v;
    for (int k = 1; k <= settings.lineRoundness; ++k) {
        // Turned from the start vector, not from the previous rim point, so rounding errors do not
        // add up along the fan.
        const Vec2 w = Normalize(Rotate(v, -static_cast<float>(k) * step));
        AddTriangle(vh, centre + previous * settings.thickness, centre + w * settings.thickness, centre, color);
        previous = w;
    }
}

void UILineMesh::FillGap(VertexHelper& vh, Vec2 point1, Vec2 point2, Vec2 pivot, float angle, const Settings& settings,
                         Color color) {
    // Only the direction counts here, as PopulateCircle brings it to unit length.
    const Vec2 bisector = (point2 + (point1 - point2) * 0.5f) - pivot;
    PopulateCircle(vh, pivot, bisector, angle, settings, color);
}

void UILineMesh::Build(const std::vector<Vec2>& points, const Settings& settings, Color color, VertexHelper& vh) {
    if (points.size() < 2) return;

    // Pieces: the caps and each segment with the join before it, so a frame in mid-swipe redraws
    // the segment that follows the finger, not the box of the whole line.
    PopulateCircle(vh, points[0], points[0] - points[1], 180.0f, settings, color);
    vh.EndPiece();

    Vec2 prevDir{};
    Vec2 prevB{};
    Vec2 prevC{};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 p0 = points[i];
        const Vec2 p1 = points[i + 1];
        // Skipping before the prev values change lets the next join connect to the last segment
        // drawn.
        if (p0 == p1) continue;

        const Vec2 dir = Normalize(p1 - p0);
        const Vec2 nrm = Normalize(Vec2{dir.y + dir.x * kCos90, dir.y * kCos90 - dir.x});
        // The normal points right of travel, so a and b lie on the left edge, c and d on the
        // right. From (0, 0) to (10, 0) with thickness 2, a is (0, 2) and c is (10, -2).
        const Vec2 o = nrm * settings.thickness;

        const Vec2 a = p0 - o;
        const Vec2 b = p1 - o;
        const Vec2 c = p1 + o;
        const Vec2 d = p0 + o;
        const int ia = vh.AddVert(a, color, Vec2{});
        const int ib = vh.AddVert(b, color, Vec2{});
        const int ic = vh.AddVert(c, color, Vec2{});
        const int id = vh.AddVert(d, color, Vec2{});
        vh.AddTriangle(ia, ib, ic);
        vh.AddTriangle(ic, id, ia);

        if (i >= 1) {
            // For unit vectors these are the sine and cosine of the turn, so atan2 gives a signed
            // angle, positive for a left turn. The gap opens on the outer side: right corners for
            // a left turn, left corners for a right turn.
            const float cross = prevDir.x * dir.y - prevDir.y * dir.x;
            const float dot = prevDir.x * dir.x + prevDir.y * dir.y;
            const float turn = std::atan2(cross, dot);
            if (turn > 0.0f) {
                if (settings.cubicSpline) {
                    AddTriangle(vh, d, prevC, p0, color);
                } else {
                    FillGap(vh, d, prevC, p0, turn * kRadToDeg, settings, color);
                }
            } else if (turn < 0.0f) {
                if (settings.cubicSpline) {
                    AddTriangle(vh, prevB, a, p0, color);
                } else {
                    FillGap(vh, prevB, a, p0, turn * kRadToDeg, settings, color);
                }
            }
        }
        prevDir = dir;
        prevB = b;
        prevC = c;
        vh.EndPiece();
    }

    const Vec2 last = points[points.size() - 1];
    const Vec2 beforeLast = points[points.size() - 2];
    PopulateCircle(vh, last, last - beforeLast, 180.0f, settings, color);
    vh.EndPiece();
}

}  // namespace Lexiweave
