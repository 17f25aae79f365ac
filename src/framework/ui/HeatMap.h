#pragma once
// A calendar heat map drawn by the UI itself: a grid of squares, one a day, weeks as columns from
// the left and the days of the week as rows from the top, each square shaded by how much happened
// that day (levels 0 to 4 on a ramp from light to dark, so it reads without telling hues apart)
// and a dot on the days that are marked (a daily puzzle solved). Squares outside the days shown
// are left out.

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace Tallowcraft {

class HeatMap : public engine::Graphic {
public:
    static constexpr int kLevels = 5;

    HeatMap() { raycastTarget = false; }

    // levels[column * rows + row]: 0 to 4, or -1 for a square left out; marks in the same order.
    void SetCells(int columns, int rows, std::vector<int> levels, std::vector<bool> marks);
    int Columns() const { return columns; }
    int Rows() const { return rows; }
    int LevelAt(int column, int row) const;
    bool MarkedAt(int column, int row) const;

    std::array<engine::Color, kLevels> ramp = {engine::Color::FromHex(0xEEF0F6), engine::Color::FromHex(0xC9C3F5),
                                               engine::Color::FromHex(0x9D90EE), engine::Color::FromHex(0x6C5CE7),
                                               engine::Color::FromHex(0x3F2FB5)};
    engine::Color markColor = engine::Color::FromHex(0xE07A00);
    engine::Color markRimColor = engine::Color::White();
    // Drawn round every square when its alpha is above 0 (high contrast).
    engine::Color outlineColor = engine::Color::Clear();
    float outlineWidth = 2.0f;
    // The part of a cell's pitch left between squares.
    float gap = 0.18f;
    void SetLook() { SetVerticesDirty(); }

    // The square of a cell in local units.
    engine::Rect CellRect(int column, int row) const;

protected:
    void PopulateMesh(engine::VertexHelper& vh) override;

private:
    int columns = 0;
    int rows = 0;
    std::vector<int> levels;
    std::vector<bool> marks;
};

}  // namespace Tallowcraft
