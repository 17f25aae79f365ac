/*
 * Turns a list of values into filled rectangles. SetValues stores the values with a positive top
 * and marks the mesh dirty; PopulateMesh then draws the grid and lays the bars over it, each
 * placed by BarRect with its height from HeightOf.
 */
#include "framework/ui/BarChart.h"

#include <algorithm>
#include <utility>

#include "engine/ui/LayoutRect.h"
#include "framework/ui/internal/ChartMesh.h"

namespace Tallowcraft {

void BarChart::SetValues(std::vector<float> newValues, float newTop) {
    values = std::move(newValues);
    float largest = 0.0f;
    for (float v : values) largest = std::max(largest, v);
    // The tiny floor keeps the division in HeightOf defined when no value is above zero.
    top = std::max({newTop, largest, 1e-6f});
    SetVerticesDirty();
}

engine::Rect BarChart::Area() const { return RectT().GetRect(); }

float BarChart::HeightOf(float value) const {
    const engine::Rect area = Area();
    if (value <= 0) return 0.0f;
    // With height 200 and top 100, a value of 1 gives 2 and is raised to 4; a chart lower than
    // minimumBar caps that minimum.
    return std::max(area.height * std::min(value / top, 1.0f), std::min(minimumBar, area.height));
}

engine::Rect BarChart::BarRect(int i) const {
    const engine::Rect area = Area();
    const int n = std::max(1, static_cast<int>(values.size()));
    const float slot = area.width / static_cast<float>(n);
    const float width = slot * (1.0f - std::clamp(gap, 0.0f, 0.95f));
    const float value = i >= 0 && i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 0.0f;
    // Half the gap lies on each side: width 400, four values and gap 0.3 give slots of 100, bars
    // of 70 and bar 1 at 115.
    return {area.x + slot * static_cast<float>(i) + (slot - width) * 0.5f, area.y, width, HeightOf(value)};
}

void BarChart::PopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    const engine::Rect area = Area();
    const engine::Color tintOf = GetColor();
    const float line = std::max(1.5f, area.height * 0.006f);
    // Four steps draw five lines, foot and top included; at zero the second test prevents a
    // division by zero.
    for (int g = 0; g <= gridLines && gridLines > 0; ++g) {
        const float y = area.y + area.height * static_cast<float>(g) / static_cast<float>(gridLines);
        chart::FillRect(vh, {area.x, y - line * 0.5f, area.width, line}, gridColor * tintOf);
    }
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const engine::Rect bar = BarRect(i);
        if (bar.height <= 0) continue;
        chart::FillRect(vh, bar, (i == highlight ? highlightColor : barColor) * tintOf);
        if (outlineColor.a > 0) chart::OutlineRect(vh, bar, outlineColor * tintOf, outlineWidth);
    }
}

}  // namespace Tallowcraft
