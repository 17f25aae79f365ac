/*
 * Stores a line's points and hands them to a shared mesh builder when the graphic is rebuilt. In
 * both classes SetPoints filters the input and marks the vertices dirty, and PopulateMesh later
 * builds from the stored list. Smoothing happens in SetPoints, so a rebuild does not fit the curve
 * again.
 */
#include "game/board/UILine.h"

#include <limits>

#include "game/board/internal/CubicSpline.h"
#include "game/board/internal/UILineMesh.h"

namespace {

// Drops a point equal to the one just before it, so A A B A becomes A B A. The two vectors must be
// different objects, because out is emptied before in is read.
void CopyWithoutRepeats(const std::vector<engine::Vec2>& in, std::vector<engine::Vec2>& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (i > 0 && in[i].x == in[i - 1].x && in[i].y == in[i - 1].y) continue;
        out.push_back(in[i]);
    }
}

}  // namespace

namespace Lexiweave {

void UILine::SetPoints(const std::vector<engine::Vec2>& newPoints) {
    CopyWithoutRepeats(newPoints, linePoints);
    // Two points or fewer stay as they are, since they hold no bend to smooth.
    if (cubicSpline && linePoints.size() > 2) {
        const int n = static_cast<int>(linePoints.size());
        if (cubicSplinePoints < n) cubicSplinePoints = n;
        xs.resize(linePoints.size());
        ys.resize(linePoints.size());
        for (std::size_t i = 0; i < linePoints.size(); ++i) {
            xs[i] = linePoints[i].x;
            ys[i] = linePoints[i].y;
        }
        const float nan = std::numeric_limits<float>::quiet_NaN();
        CubicSpline::FitParametric(xs, ys, cubicSplinePoints, sx, sy, nan, nan, nan, nan);
        // The originals are already copied into xs and ys, so the list can be refilled with the
        // samples.
        linePoints.clear();
        for (std::size_t i = 0; i < sx.size(); ++i) linePoints.push_back({sx[i], sy[i]});
    }
    SetVerticesDirty();
}

void UILine::PopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    UILineMesh::Settings settings;
    settings.thickness = thickness;
    settings.lineRoundness = lineRoundness;
    settings.cubicSpline = cubicSpline;
    UILineMesh::Build(linePoints, settings, GetColor(), vh);
}

}  // namespace Lexiweave

namespace Tallowcraft {

void UILine::SetPoints(const std::vector<engine::Vec2>& newPoints) {
    CopyWithoutRepeats(newPoints, linePoints);
    SetVerticesDirty();
}

void UILine::PopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    Lexiweave::UILineMesh::Settings settings;
    settings.thickness = thickness;
    settings.lineRoundness = lineRoundness;
    settings.cubicSpline = false;
    Lexiweave::UILineMesh::Build(linePoints, settings, GetColor(), vh);
}

}  // namespace Tallowcraft
