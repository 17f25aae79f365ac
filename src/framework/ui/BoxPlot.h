#pragma once
// Box-and-dots plots drawn by the UI itself: for each group of values, side by side (or one under
// the other, when horizontal), a box from the lower to the upper quartile with a line at the median
// and whiskers out to the values that lie within one and a half box lengths of it, over every value
// as a dot. Values past the chart's top show as a small arrow at its far edge, so one long session
// does not squash the rest. The statistics screen's time per level by pack is one, lying on its
// side so the packs' names read in full; its captions are labels placed by GroupCentre and
// ValueAt.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace Tallowcraft {

class BoxPlot : public engine::Graphic {
public:
    // The five numbers a box is drawn from.
    struct Summary {
        float lowWhisker = 0, lowerQuartile = 0, median = 0, upperQuartile = 0, highWhisker = 0;
    };
    // Quartiles by linear interpolation between the sorted values; whiskers at the furthest values
    // within 1.5 box lengths of the box. All zero for no values.
    static Summary Summarize(std::vector<float> values);
    // A top for the chart that keeps every box and whisker in sight (values past it are arrows).
    static float TopFor(const std::vector<std::vector<float>>& groups);

    BoxPlot() { raycastTarget = false; }

    void SetGroups(std::vector<std::vector<float>> groups, float top);
    const std::vector<std::vector<float>>& Groups() const { return groups; }
    float Top() const { return top; }

    // See-through, so the dots under the box still show.
    engine::Color boxColor = engine::Color::FromHex(0xC9C3F5, 0.6f);
    engine::Color edgeColor = engine::Color::FromHex(0x5B4BC4);
    engine::Color medianColor = engine::Color::FromHex(0x2B2D42);
    engine::Color dotColor = engine::Color::FromHex(0x6C5CE7);
    // Drawn under each dot, a little larger, so dots stand apart from the box they lie on.
    engine::Color dotRimColor = engine::Color::White();
    engine::Color gridColor = engine::Color::FromHex(0xE3E5EE);
    int gridLines = 4;
    // Groups one under the other from the top, the values growing to the right.
    bool horizontal = false;
    // The most a group's slot may take along the groups' axis (0: no limit), so a few groups do not
    // make fat boxes; the groups then start at the top (or the left).
    float maxSlot = 0.0f;
    float edgeWidth = 3.0f;
    float dotRadius = 5.0f;
    // The part of each group's slot the box takes.
    float boxWidth = 0.5f;
    void SetLook() { SetVerticesDirty(); }

    // Where a group's box stands along the groups' axis (x, or y when horizontal), in local units.
    float GroupCentre(int group) const;
    // Where a value lies along the values' axis (y, or x when horizontal); past the top, at the top.
    float ValueAt(float value) const;

protected:
    void PopulateMesh(engine::VertexHelper& vh) override;

private:
    std::vector<std::vector<float>> groups;
    float top = 1.0f;
};

}  // namespace Tallowcraft
