// The plots the UI draws itself: where a bar stands and how tall, quartiles and whiskers of a box,
// values past the top drawn as arrows, the squares of a calendar and what each draws with.

#include <gtest/gtest.h>

#include <vector>

#include "UiWorld.h"
#include "framework/ui/BarChart.h"
#include "framework/ui/BoxPlot.h"
#include "framework/ui/HeatMap.h"

using Tallowcraft::BarChart;
using Tallowcraft::BoxPlot;
using Tallowcraft::HeatMap;
using uitest::LayoutRect;
using uitest::SceneObject;

namespace {

// How many vertices of the mesh have the colour (each shape's vertices share one).
int VerticesOf(const engine::VertexHelper& mesh, engine::Color c) {
    int n = 0;
    for (const engine::UIVertex& v : mesh.Vertices()) n += v.color == c ? 1 : 0;
    return n;
}

}  // namespace

TEST(Charts, BarsStandInTheirSlotsAsTallAsTheirShareOfTheTop) {
    uitest::UiWorld w;
    SceneObject* obj = w.Scene().CreateObject("Bars", w.canvas);
    LayoutRect::Ensure(*obj).SetSizeDelta({400, 200});
    auto* bars = obj->AddComponent<BarChart>();
    bars->gap = 0.5f;
    bars->SetValues({0, 5, 10, 0.01f}, 8);
    EXPECT_FLOAT_EQ(bars->Top(), 10.0f) << "the top is never below the largest value";
    const engine::Rect first = bars->BarRect(0), second = bars->BarRect(1), third = bars->BarRect(2);
    EXPECT_FLOAT_EQ(first.x, -200 + 25);
    EXPECT_FLOAT_EQ(first.width, 50);
    EXPECT_FLOAT_EQ(first.height, 0);
    EXPECT_FLOAT_EQ(second.x, -200 + 100 + 25);
    EXPECT_FLOAT_EQ(second.y, -100);
    EXPECT_FLOAT_EQ(second.height, 100);
    EXPECT_FLOAT_EQ(third.height, 200);
    EXPECT_FLOAT_EQ(bars->BarRect(3).height, bars->minimumBar) << "a small count is still seen";

    bars->highlight = 2;
    bars->barColor = engine::Color::FromHex(0x112233);
    bars->highlightColor = engine::Color::FromHex(0x445566);
    bars->gridLines = 0;
    bars->SetLook();
    const engine::VertexHelper& mesh = bars->Mesh();
    EXPECT_EQ(VerticesOf(mesh, bars->barColor), 8) << "two bars drawn in the bar colour (the zero bar is not drawn)";
    EXPECT_EQ(VerticesOf(mesh, bars->highlightColor), 4);
}

TEST(Charts, ABoxHasItsQuartilesAndWhiskersAndLongTimesAreArrows) {
    struct Case {
        std::vector<float> values;
        BoxPlot::Summary expected;
    };
    const Case cases[] = {
        {{}, {0, 0, 0, 0, 0}},
        {{7}, {7, 7, 7, 7, 7}},
        {{1, 2, 3, 4}, {1, 1.75f, 2.5f, 3.25f, 4}},
        {{10, 1, 2, 3, 4, 5}, {1, 2.25f, 3.5f, 4.75f, 5}},  // 10 lies past 1.5 box lengths
        {{30, 60, 60, 60, 90}, {60, 60, 60, 60, 60}},       // a box of no length reaches nothing
    };
    for (const Case& c : cases) {
        const BoxPlot::Summary s = BoxPlot::Summarize(c.values);
        EXPECT_FLOAT_EQ(s.lowWhisker, c.expected.lowWhisker);
        EXPECT_FLOAT_EQ(s.lowerQuartile, c.expected.lowerQuartile);
        EXPECT_FLOAT_EQ(s.median, c.expected.median);
        EXPECT_FLOAT_EQ(s.upperQuartile, c.expected.upperQuartile);
        EXPECT_FLOAT_EQ(s.highWhisker, c.expected.highWhisker);
    }
    EXPECT_FLOAT_EQ(BoxPlot::TopFor({{10, 1, 2, 3, 4, 5}, {}}), 5.5f);

    uitest::UiWorld w;
    SceneObject* obj = w.Scene().CreateObject("Box", w.canvas);
    LayoutRect::Ensure(*obj).SetSizeDelta({400, 200});
    auto* box = obj->AddComponent<BoxPlot>();
    box->horizontal = true;
    box->maxSlot = 40;
    box->SetGroups({{60, 90, 120}, {}, {30, 6000}}, 200);
    EXPECT_FLOAT_EQ(box->GroupCentre(0), 100 - 20) << "the rows start at the top, each at most maxSlot";
    EXPECT_FLOAT_EQ(box->GroupCentre(2), 100 - 100);
    EXPECT_FLOAT_EQ(box->ValueAt(100), 0);
    EXPECT_FLOAT_EQ(box->ValueAt(6000), 200) << "past the top, at the far edge";
    box->medianColor = engine::Color::FromHex(0x010203);
    box->SetLook();
    // Two medians of four vertices each, and the arrow's three.
    EXPECT_EQ(VerticesOf(box->Mesh(), box->medianColor), 4 + 4 + 3);
}

TEST(Charts, ACalendarDrawsItsSquaresAndDotsAndLeavesOutTheDaysItDoesNotShow) {
    uitest::UiWorld w;
    SceneObject* obj = w.Scene().CreateObject("Map", w.canvas);
    LayoutRect::Ensure(*obj).SetSizeDelta({300, 140});
    auto* map = obj->AddComponent<HeatMap>();
    map->gap = 0;
    map->SetCells(3, 2, {0, 4, 2, -1, 9, 1}, {false, true, false, true, false, false});
    EXPECT_EQ(map->LevelAt(0, 1), 4);
    EXPECT_EQ(map->LevelAt(1, 1), -1);
    EXPECT_TRUE(map->MarkedAt(0, 1));
    // Squares of 70 (the height decides), the grid centred: 210 wide from -105.
    const engine::Rect topLeft = map->CellRect(0, 0);
    EXPECT_FLOAT_EQ(topLeft.width, 70);
    EXPECT_FLOAT_EQ(topLeft.x, -105);
    EXPECT_FLOAT_EQ(topLeft.y, 0);
    EXPECT_FLOAT_EQ(map->CellRect(2, 1).y, -70);
    map->ramp[4] = engine::Color::FromHex(0x0F0F0F);
    map->markColor = engine::Color::FromHex(0xABCDEF);
    map->SetLook();
    const engine::VertexHelper& mesh = map->Mesh();
    EXPECT_EQ(VerticesOf(mesh, map->ramp[4]), 8) << "a level past the ramp draws as its darkest";
    // The left-out day's mark is not drawn: one dot, a centre and 14 round it.
    EXPECT_EQ(VerticesOf(mesh, map->markColor), 15);
}
