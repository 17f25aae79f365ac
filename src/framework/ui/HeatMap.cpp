/*
 * Keeps a grid of levels and marks in two flat arrays, column after column, and draws it as one
 * mesh. SetCells replaces the data and flags the mesh as stale; PopulateMesh rebuilds it, reading
 * through LevelAt and MarkedAt and placing squares with CellRect.
 */
#include "framework/ui/HeatMap.h"

#include <algorithm>
#include <utility>

#include "engine/ui/LayoutRect.h"
#include "framework/ui/internal/ChartMesh.h"

namespace Tallowcraft {

void HeatMap::SetCells(int newColumns, int newRows, std::vector<int> newLevels, std::vector<bool> newMarks) {
    columns = std::max(0, newColumns);
    rows = std::max(0, newRows);
    levels = std::move(newLevels);
    marks = std::move(newMarks);
    // Short input is padded with left-out squares and long input cut, so both arrays match the
    // grid that LevelAt and MarkedAt check against.
    levels.resize(static_cast<std::size_t>(columns * rows), -1);
    marks.resize(levels.size(), false);
    SetVerticesDirty();
}

int HeatMap::LevelAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return -1;
    // With 7 rows, column 2, row 3 is entry 17.
    return levels[static_cast<std::size_t>(column * rows + row)];
}

bool HeatMap::MarkedAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return false;
    return marks[static_cast<std::size_t>(column * rows + row)];
}

engine::Rect HeatMap::CellRect(int column, int row) const {
    const engine::Rect area = RectT().GetRect();
    if (columns == 0 || rows == 0) return {};
    // Square cells, as large as both directions allow, the grid centred in the rect.
    const float pitch = std::min(area.width / static_cast<float>(columns), area.height / static_cast<float>(rows));
    const float side = pitch * (1.0f - std::clamp(gap, 0.0f, 0.9f));
    const float x0 = area.x + (area.width - pitch * static_cast<float>(columns)) * 0.5f;
    // Y grows upwards, so rows count down from here: a 100 by 70 rect at the origin with 5 columns
    // and 7 rows gives pitch 10, x0 25 and yTop 70, and row 0 spans 60 to 70 before the gap.
    const float yTop = area.yMax() - (area.height - pitch * static_cast<float>(rows)) * 0.5f;
    return {x0 + pitch * static_cast<float>(column) + (pitch - side) * 0.5f,
            yTop - pitch * static_cast<float>(row + 1) + (pitch - side) * 0.5f, side, side};
}

void HeatMap::PopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    const engine::Color t = GetColor();
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int level = LevelAt(c, r);
            if (level < 0) continue;
            const engine::Rect cell = CellRect(c, r);
            // Levels past the ramp take its last colour.
            chart::FillRect(vh, cell, ramp[static_cast<std::size_t>(std::min(level, kLevels - 1))] * t);
            if (outlineColor.a > 0) chart::OutlineRect(vh, cell, outlineColor * t, outlineWidth);
            if (MarkedAt(c, r)) {
                // The rim goes first; the smaller disc then covers its middle.
                chart::Disc(vh, cell.center(), cell.width * 0.3f, markRimColor * t);
                chart::Disc(vh, cell.center(), cell.width * 0.21f, markColor * t);
            }
        }
    }
}

}  // namespace Tallowcraft
