// Layout rebuild and draw-list generation for a UI tree of 1,500 layout rectangles (a full game
// screen holds a few hundred), with one element changed per frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayout.h"

using namespace engine;

namespace {

// Builds a large UI tree once per benchmark, then times frames over it in which one icon is
// resized, one caption is rewritten or nothing changes. A frame is a layout update followed by
// building the draw list, in that order, since the list is drawn from the positions that layout
// has settled. The constructor runs one such frame itself, which keeps the first full build out of
// the timed loops. The lists of icons and captions let the benchmarks pick a different element
// each frame, and the list of graphics lets them count mesh rebuilds.
struct Tree {
    // The order of these three matters: the engine is built from the clock and the UI system from
    // the engine, and they are destroyed in reverse.
    ManualClock clock;
    Engine eng{clock};
    UISystem ui{eng};
    int rects = 0;
    std::vector<LayoutRect*> icons;    // children of rows: resizing one relays its list out
    std::vector<TextLabel*> captions;  // text in rows
    std::vector<Graphic*> graphics;

    // A running total, so a caller takes it before and after its loop and subtracts. It covers the
    // graphics collected at the end of the constructor; one added later would not be counted.
    std::uint64_t MeshBuilds() const {
        std::uint64_t n = 0;
        for (const Graphic* g : graphics) n += g->RebuildCount();
        return n;
    }

    // Every rectangle but the canvas is made here, which keeps the count right for the fill-up
    // loop at the end of the constructor. The canvas is counted by hand.
    LayoutRect& Add(const std::string& name, SceneObject* parent, Vec2 size) {
        SceneObject* o = eng.ActiveScene().CreateObject(name, parent);
        LayoutRect& r = LayoutRect::Ensure(*o);
        r.SetSizeDelta(size);
        ++rects;
        return r;
    }

    Tree() {
        Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        Screen::SetSize(540, 960);
        SceneObject* canvas = eng.ActiveScene().CreateObject("Canvas");
        LayoutRect::Ensure(*canvas);
        ++rects;
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();

        // Eight list screens: a background, a title and a fitted vertical list of rows, each row
        // a horizontal layout of an icon, a caption, a badge and a button with its label.
        for (int sIdx = 0; sIdx < 8; ++sIdx) {
            // One screen comes to 123 rectangles: itself, the title, the list, and 20 rows of 6.
            // Eight screens and the canvas make 985.
            LayoutRect& screen = Add("screen", canvas, {0, 0});
            screen.Stretch();
            screen.Object().AddComponent<GroupAlpha>();
            screen.Object().AddComponent<Image>()->SetColor(Color{0.1f, 0.1f, 0.2f, 1});
            Add("title", &screen.Object(), {800, 120})
                .Object()
                .AddComponent<TextLabel>()
                ->SetText("Screen " + std::to_string(sIdx));
            LayoutRect& list = Add("list", &screen.Object(), {1000, 0});
            auto* v = list.Object().AddComponent<VerticalLayout>();
            v->SetSpacing(12);
            v->SetChildControlSize(true, false);
            v->SetChildForceExpand(true, false);
            // The list starts with zero height and the fitter sets it from the rows: 20 of 140
            // units with 19 gaps of 12 come to 3028.
            list.Object().AddComponent<ContentSizeFitter>()->SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
            for (int row = 0; row < 20; ++row) {
                LayoutRect& r = Add("row", &list.Object(), {1000, 140});
                r.Object().AddComponent<Image>();
                auto* h = r.Object().AddComponent<HorizontalLayout>();
                h->SetSpacing(10);
                // The row leaves its children's sizes alone, so the width a benchmark gives an
                // icon stays and its neighbours shift. The children take 880 units plus 30 of
                // spacing, 910 of the row's 1000, so an icon widened by 10 still fits.
                h->SetChildControlSize(false, false);
                h->SetChildForceExpand(false, false);
                h->SetChildAlignment(TextAnchor::MiddleLeft);
                LayoutRect& icon = Add("icon", &r.Object(), {100, 100});
                icon.Object().AddComponent<Image>();
                icons.push_back(&icon);
                LayoutRect& cap = Add("caption", &r.Object(), {500, 100});
                auto* t = cap.Object().AddComponent<TextLabel>();
                t->SetText("Category " + std::to_string(row));
                t->SetFontSize(48);
                captions.push_back(t);
                Add("badge", &r.Object(), {80, 80}).Object().AddComponent<Image>();
                LayoutRect& button = Add("button", &r.Object(), {200, 100});
                button.Object().AddComponent<Image>();
                Add("label", &button.Object(), {200, 100}).Object().AddComponent<TextLabel>()->SetText("Play");
            }
        }
        // The grid board: 10 x 8 slots, each with a tile of background, plate and letter.
        LayoutRect& board = Add("board", canvas, {700, 900});
        LayoutRect& container = Add("board_container", &board.Object(), {100, 100});
        auto* grid = container.Object().AddComponent<GridLayout>();
        grid->SetConstraint(GridLayout::Constraint::FixedColumnCount);
        grid->SetConstraintCount(8);
        grid->SetCellSize({78.75f, 78.75f});
        grid->SetSpacing({10, 10});
        container.Object().AddComponent<ContentSizeFitter>()->SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
        // Each slot adds four rectangles. The count stands at 987 before the loop, so all 80 slots
        // fit and bring it to 1307; the limit would only cut in if the screens above grew. The
        // decorations then supply the last 193.
        for (int i = 0; i < 80 && rects < 1500; ++i) {
            LayoutRect& slot = Add("cell", &container.Object(), {78.75f, 78.75f});
            LayoutRect& tile = Add("tile", &slot.Object(), {120, 120});
            // Shrinks the 120-unit tile to the cell's size: 120 x 0.65625 = 78.75. Change one of
            // the three numbers and the others must follow.
            tile.SetLocalScale({0.65625f, 0.65625f});
            tile.Object().AddComponent<Image>();
            if (rects < 1500) Add("plate", &tile.Object(), {100, 100}).Object().AddComponent<Image>();
            if (rects < 1500)
                Add("letter", &tile.Object(), {100, 100}).Object().AddComponent<TextLabel>()->SetText("A");
        }
        // Fill up to 1,500 with plain decorations.
        while (rects < 1500) Add("decor", canvas, {10, 10}).Object().AddComponent<Image>();
        UISystem::UpdateLayout();
        DrawList warm;
        UISystem::BuildDrawList(warm);
        // Collected last, when the tree is complete, so the decorations are included.
        graphics = eng.ActiveScene().FindAll<Graphic>(true);
    }
};

void BM_UiFrame_OneSizeChange(benchmark::State& state) {
    Tree t;
    DrawList list;
    std::size_t i = 0;
    // Taken after the constructor's own frame, so the meshes built there are left out of the
    // per-frame figure.
    const std::uint64_t builds = t.MeshBuilds();
    for (auto _ : state) {
        LayoutRect* icon = t.icons[i++ % t.icons.size()];
        // Toggles between 100 and 110, so each frame makes a real change. The first pass over the
        // 160 icons widens them all, the next narrows them again.
        icon->SetSizeDelta(icon->SizeDelta().x == 100 ? Vec2{110, 100} : Vec2{100, 100});
        UISystem::UpdateLayout();
        list.Clear();
        UISystem::BuildDrawList(list);
        // Keeps the compiler from discarding the work as unused.
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["rects"] = t.rects;
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["meshes/frame"] =
        static_cast<double>(t.MeshBuilds() - builds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiFrame_OneSizeChange)->Unit(benchmark::kMicrosecond);

void BM_UiFrame_OneTextChange(benchmark::State& state) {
    Tree t;
    DrawList list;
    std::size_t i = 0;
    for (auto _ : state) {
        TextLabel* label = t.captions[i % t.captions.size()];
        // Adds one character per visit, so the text differs every time. "Category 0" has 10
        // characters, reaches 16 after six visits and on the seventh is cut back to "Category",
        // which keeps the text from growing with the number of iterations. On such a visit the
        // text is set twice within the frame.
        label->SetText(label->Text() + (i % 2 ? "!" : "?"));
        if (label->Text().size() > 16) label->SetText("Category");
        ++i;
        UISystem::UpdateLayout();
        list.Clear();
        UISystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["rects"] = t.rects;
}
BENCHMARK(BM_UiFrame_OneTextChange)->Unit(benchmark::kMicrosecond);

// The baseline: what the two benchmarks above cost beyond this is the price of their change.
void BM_UiFrame_NoChange(benchmark::State& state) {
    Tree t;
    DrawList list;
    for (auto _ : state) {
        UISystem::UpdateLayout();
        list.Clear();
        UISystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["rects"] = t.rects;
}
BENCHMARK(BM_UiFrame_NoChange)->Unit(benchmark::kMicrosecond);

}  // namespace

// The two halves of a frame on their own.
namespace {
// No draw list is built in this loop, so the time is that of the size change and the layout update
// alone.
void BM_UiLayoutOnly_OneSizeChange(benchmark::State& state) {
    Tree t;
    std::size_t i = 0;
    for (auto _ : state) {
        LayoutRect* icon = t.icons[i++ % t.icons.size()];
        icon->SetSizeDelta(icon->SizeDelta().x == 100 ? Vec2{110, 100} : Vec2{100, 100});
        UISystem::UpdateLayout();
    }
}
BENCHMARK(BM_UiLayoutOnly_OneSizeChange)->Unit(benchmark::kMicrosecond);
void BM_UiDrawListOnly_AfterOneSizeChange(benchmark::State& state) {
    Tree t;
    DrawList list;
    std::size_t i = 0;
    for (auto _ : state) {
        // The resize and its layout happen off the clock, leaving only the draw list to be timed.
        // Pausing and resuming has a small cost of its own in each iteration, so this figure and
        // the layout-only one need not add up exactly to the whole frame.
        state.PauseTiming();
        LayoutRect* icon = t.icons[i++ % t.icons.size()];
        icon->SetSizeDelta(icon->SizeDelta().x == 100 ? Vec2{110, 100} : Vec2{100, 100});
        UISystem::UpdateLayout();
        state.ResumeTiming();
        list.Clear();
        UISystem::BuildDrawList(list);
    }
}
BENCHMARK(BM_UiDrawListOnly_AfterOneSizeChange)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
