/*
 * Bends a line of text into a ring by moving the finished glyph quads. The base label builds its
 * mesh first, then PopulateMesh shifts each quad to the point LetterCentre gives, changing only
 * positions.
 */
#include "menus/LevelPreviewText.h"

#include <cmath>

namespace Lexiweave {

void LevelPreviewText::SetRadius(float value) {
    if (value == radius) return;
    radius = value;
    SetVerticesDirty();
}

// With four letters and radius 10, the centres are (0, 10), (-10, 0), (0, -10) and (10, 0).
engine::Vec2 LevelPreviewText::LetterCentre(int i, int n, float radius) {
    if (n <= 0) return {0.0f, radius};
    const float theta = static_cast<float>(i) * 360.0f / static_cast<float>(n) * engine::kDegToRad;
    return {-radius * std::sin(theta), radius * std::cos(theta)};
}

void LevelPreviewText::PopulateMesh(engine::VertexHelper& vh) {
    engine::TextLabel::PopulateMesh(vh);
    std::vector<engine::UIVertex> stream = vh.ToTriangleStream();
    const int n = static_cast<int>(VisibleText().size());
    // Six vertices a character: top-left, top-right, bottom-right, bottom-right, bottom-left,
    // top-left. A label that drew nothing (no font) has nothing to move.
    if (n == 0 || static_cast<int>(stream.size()) < 6 * n) return;
    for (int i = 0; i < n; ++i) {
        engine::UIVertex* q = &stream[static_cast<std::size_t>(6 * i)];
        // Half sizes are measured before the corners are overwritten below, so each glyph keeps
        // its size.
        const float hw = std::fabs(q[0].position.x - q[1].position.x) * 0.5f;
        const float hh = std::fabs(q[0].position.y - q[2].position.y) * 0.5f;
        const engine::Vec2 c = LetterCentre(i, n, radius);
        q[0].position = q[5].position = {c.x - hw, c.y + hh};
        q[1].position = {c.x + hw, c.y + hh};
        q[2].position = q[3].position = {c.x + hw, c.y - hh};
        q[4].position = {c.x - hw, c.y - hh};
    }
    // The stream is a separate copy, so the moves count only once written back.
    vh.FromTriangleStream(stream);
}

}  // namespace Lexiweave
