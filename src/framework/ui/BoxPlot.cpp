/*
 * Reduces each group of values to quartiles and whiskers and draws it as dots under a box.
 * SetGroups stores the raw values and the top, then marks the mesh dirty; the summaries are worked
 * out anew each time PopulateMesh runs. GroupCentre and ValueAt map a group and a value to local
 * positions for the drawing as well as for outside captions, so a change to either moves both
 * together.
 */
#include "framework/ui/BoxPlot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/LayoutRect.h"
#include "framework/ui/internal/ChartMesh.h"

namespace Tallowcraft {

namespace {

// Expects ascending values and q from 0 to 1. For 10, 20, 30, 40 and q 0.25 the position is 0.75,
// so the result lies three quarters of the way from 10 to 20: 17.5. At q 1 the upper index is held
// at the last value.
float Quantile(const std::vector<float>& sorted, float q) {
    if (sorted.empty()) return 0.0f;
    const float at = q * static_cast<float>(sorted.size() - 1);
    const std::size_t below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<float>(below));
}

}  // namespace

// Takes its own copy because it sorts. For 1, 2, 3, 4, 20 the quartiles are 2 and 4 and the reach
// is 3, so the limits are -1 and 7: the whiskers end at 1 and 4, and 20 is left out.
BoxPlot::Summary BoxPlot::Summarize(std::vector<float> values) {
    Summary s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.lowerQuartile = Quantile(values, 0.25f);
    s.median = Quantile(values, 0.5f);
    s.upperQuartile = Quantile(values, 0.75f);
    const float reach = 1.5f * (s.upperQuartile - s.lowerQuartile);
    // Starting at the quartiles means a whisker can't end inside the box, even when an
    // interpolated quartile lies beyond the furthest value within reach.
    s.lowWhisker = s.lowerQuartile;
    s.highWhisker = s.upperQuartile;
    for (float v : values) {
        if (v >= s.lowerQuartile - reach) s.lowWhisker = std::min(s.lowWhisker, v);
        if (v <= s.upperQuartile + reach) s.highWhisker = std::max(s.highWhisker, v);
    }
    return s;
}

float BoxPlot::TopFor(const std::vector<std::vector<float>>& groups) {
    float top = 0.0f;
    for (const auto& g : groups) {
        if (g.empty()) continue;
        top = std::max(top, Summarize(g).highWhisker);
    }
    // A tenth of headroom: a highest whisker of 4 gives 4.4. With no values, or no whisker above
    // zero, 1 keeps the scale usable.
    return top > 0 ? top * 1.1f : 1.0f;
}

void BoxPlot::SetGroups(std::vector<std::vector<float>> newGroups, float newTop) {
    groups = std::move(newGroups);
    // ValueAt divides by the top, so it must stay above zero. Unlike the bar chart, values may
    // exceed it; they are drawn as arrows.
    top = std::max(newTop, 1e-6f);
    SetVerticesDirty();
}

// Y grows upward, so a horizontal plot counts down from the upper edge: height 300 and three
// groups put group 0 at 50 below it. With maxSlot 60 that becomes 30, and the space left over
// stays at the bottom.
float BoxPlot::GroupCentre(int group) const {
    const engine::Rect area = RectT().GetRect();
    const int n = std::max(1, static_cast<int>(groups.size()));
    float slot = (horizontal ? area.height : area.width) / static_cast<float>(n);
    if (maxSlot > 0) slot = std::min(slot, maxSlot);
    const float along = slot * (static_cast<float>(group) + 0.5f);
    return horizontal ? area.yMax() - along : area.x + along;
}

float BoxPlot::ValueAt(float value) const {
    const engine::Rect area = RectT().GetRect();
    const float k = std::clamp(value / top, 0.0f, 1.0f);
    return horizontal ? area.x + area.width * k : area.y + area.height * k;
}

void BoxPlot::PopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    const engine::Rect area = RectT().GetRect();
    const engine::Color t = GetColor();
    // Shapes are worked out as if upright (u along the groups, v along the values) and turned on
    // their side when the plot lies horizontally.
    auto rect = [this](float u, float v, float du, float dv) {
        return horizontal ? engine::Rect{v, u, dv, du} : engine::Rect{u, v, du, dv};
    };
    auto point = [this](float u, float v) { return horizontal ? engine::Vec2{v, u} : engine::Vec2{u, v}; };
    const float line = std::max(1.5f, (horizontal ? area.width : area.height) * 0.006f);
    const float groupsFrom = horizontal ? area.y : area.x;
    const float groupsLength = horizontal ? area.height : area.width;
    const float valuesFrom = horizontal ? area.x : area.y;
    const float valuesLength = horizontal ? area.width : area.height;
    for (int g = 0; g <= gridLines && gridLines > 0; ++g) {
        const float v = valuesFrom + valuesLength * static_cast<float>(g) / static_cast<float>(gridLines);
        chart::FillRect(vh, rect(groupsFrom, v - line * 0.5f, groupsLength, line), gridColor * t);
    }
    const int n = std::max(1, static_cast<int>(groups.size()));
    // The same slot as in GroupCentre; the two must change together, or boxes no longer fit the
    // spacing of their centres.
    float slot = groupsLength / static_cast<float>(n);
    if (maxSlot > 0) slot = std::min(slot, maxSlot);
    const float half = slot * std::clamp(boxWidth, 0.1f, 1.0f) * 0.5f;
    const float farEdge = valuesFrom + valuesLength;
    for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
        const std::vector<float>& values = groups[static_cast<std::size_t>(i)];
        if (values.empty()) continue;
        const float c = GroupCentre(i);
        const Summary s = Summarize(values);
        // The dots first, spread across the box's width in a fixed pattern (the same times always
        // give the same picture); the box goes over them, see-through, so it reads however many
        // dots there are.
        for (std::size_t k = 0; k < values.size(); ++k) {
            // Since 7 and 11 share no factor, eleven dots in a row take eleven different places
            // from -0.5 to 0.5: the first three get -0.5, 0.2 and -0.2. A lone dot sits in the
            // middle.
            const float spread = values.size() == 1 ? 0.0f : static_cast<float>((k * 7) % 11) / 10.0f - 0.5f;
            // The factor 1.6 keeps dot centres within 0.8 of the half width on either side.
            const float u = c + spread * half * 1.6f;
            // Tested before ValueAt, which would clamp the value to the far edge and make it look
            // like an ordinary dot there. The arrow's tip touches that edge.
            if (values[k] > top) {
                chart::Triangle(vh, point(u - dotRadius, farEdge - dotRadius * 1.6f),
                                point(u + dotRadius, farEdge - dotRadius * 1.6f), point(u, farEdge), medianColor * t);
                continue;
            }
            const engine::Vec2 at = point(u, ValueAt(values[k]));
            chart::Disc(vh, at, dotRadius + 1.5f, dotRimColor * t);
            chart::Disc(vh, at, dotRadius, dotColor * t);
        }
        // Whiskers: a stem on each side of the box and a short bar at each end.
        const float low = ValueAt(s.lowWhisker), high = ValueAt(s.highWhisker);
        const float q1 = ValueAt(s.lowerQuartile), q3 = ValueAt(s.upperQuartile);
        const float e = edgeWidth;
        chart::FillRect(vh, rect(c - e * 0.5f, low, e, q1 - low), edgeColor * t);
        chart::FillRect(vh, rect(c - e * 0.5f, q3, e, high - q3), edgeColor * t);
        chart::FillRect(vh, rect(c - half * 0.5f, low - e * 0.5f, half, e), edgeColor * t);
        chart::FillRect(vh, rect(c - half * 0.5f, high - e * 0.5f, half, e), edgeColor * t);
        // When the quartiles coincide, as with a single value, the box keeps the thickness of one
        // edge line instead of vanishing.
        const engine::Rect box = rect(c - half, q1, half * 2, std::max(q3 - q1, e));
        chart::FillRect(vh, box, boxColor * t);
        chart::OutlineRect(vh, box, edgeColor * t, e);
        // Drawn last and twice as thick as an edge, so the see-through box does not tint it.
        const float m = ValueAt(s.median);
        chart::FillRect(vh, rect(c - half, m - e, half * 2, e * 2), medianColor * t);
    }
}

}  // namespace Tallowcraft
