#pragma once
// Bars drawn by the UI itself: one bar a value, side by side across the graphic's rect, rising from
// its foot to the value's share of the chart's top, over a few faint lines that mark the scale. One
// bar may stand out in a colour of its own (today's). The statistics screen's levels a day and
// letters a word are bar charts; their captions are labels of their own, placed by BarRect.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace Tallowcraft {

class BarChart : public engine::Graphic {
public:
    BarChart() { raycastTarget = false; }

    void SetValues(std::vector<float> values, float top);
    const std::vector<float>& Values() const { return values; }
    // The value at the chart's top edge (at least the largest value).
    float Top() const { return top; }

    engine::Color barColor = engine::Color::FromHex(0x6C5CE7);
    engine::Color highlightColor = engine::Color::FromHex(0xE07A00);
    engine::Color gridColor = engine::Color::FromHex(0xE3E5EE);
    // A bar's edge, drawn when its alpha is above 0 (high contrast draws bars with a rim).
    engine::Color outlineColor = engine::Color::Clear();
    float outlineWidth = 3.0f;
    // The bar drawn in highlightColor; -1 for none.
    int highlight = -1;
    // Lines across the chart at even steps of the scale, the foot's line among them.
    int gridLines = 4;
    // The part of each slot left empty between bars.
    float gap = 0.3f;
    // A value above 0 shows as at least this tall, so a small count is never lost.
    float minimumBar = 4.0f;
    void SetLook() { SetVerticesDirty(); }

    // Where bar i stands in the rect's local units (its slot when its value is 0: zero height).
    engine::Rect BarRect(int i) const;
    // The height in local units of a value, from the chart's foot.
    float HeightOf(float value) const;

protected:
    void PopulateMesh(engine::VertexHelper& vh) override;

private:
    engine::Rect Area() const;

    std::vector<float> values;
    float top = 1.0f;
};

}  // namespace Tallowcraft
