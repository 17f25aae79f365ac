// The recycling list over 10,000 rows: the list's own update while the player scrolls (a steady
// drag, and jumps far along the list that make it look for a new window), the whole frame
// around it with the draw list a window would render, and building the list. And an idle frame
// (nothing moves) of lists of 100 to 100,000 rows, against the same frame of a 100-row list
// measured in the same run: what a frame costs should not grow with the rows off screen.

#include <benchmark/benchmark.h>

#include <chrono>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/ui/RecyclableListHandler.h"

using namespace engine;

namespace {

constexpr int kRows = 10000;
constexpr float kRowHeight = 120.0f;
constexpr float kViewHeight = 1400.0f;

class NumberRow : public Tallowcraft::RecyclableListItem<int> {
public:
    Ref<TextLabel> caption;
    void Initialize(const int&) override {}
    void Setup(const int& n) override {
        if (caption) caption->SetText("Row " + std::to_string(n + 1));
    }
    void Removed() override {}
    void VisitRefs(RefVisitor& v) override {
        RecyclableListItem::VisitRefs(v);
        v(caption);
    }
};

struct ListScreen {
    ManualClock clock;
    Engine eng{clock};
    UISystem ui{eng};
    LayoutRect* content = nullptr;
    ScrollView* scroll = nullptr;
    std::unique_ptr<Tallowcraft::RecyclableListHandler<int>> list;

    explicit ListScreen(int rows = kRows) : rows(rows) {
        Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        Screen::SetSize(540, 960);
        Scene& scene = eng.ActiveScene();
        SceneObject* canvas = scene.CreateObject("Canvas");
        LayoutRect::Ensure(*canvas);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};

        SceneObject* view = scene.CreateObject("Viewport", canvas);
        LayoutRect::Ensure(*view).SetSizeDelta({1000, kViewHeight});
        view->AddComponent<Image>();
        view->AddComponent<ClipMask>();
        SceneObject* container = scene.CreateObject("Content", view);
        content = &LayoutRect::Ensure(*container);
        RectSpec spec;
        spec.anchorMin = {0, 1};
        spec.anchorMax = {1, 1};
        spec.pivot = {0.5f, 1};
        spec.sizeDelta = {0, 0};
        content->SetSpec(spec);
        auto* column = container->AddComponent<VerticalLayout>();
        column->SetChildControlSize(true, false);
        column->SetChildForceExpand(true, false);
        container->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
        scroll = view->AddComponent<ScrollView>();
        scroll->content = content;

        SceneObject* row = scene.CreateObject("RowTemplate", canvas);
        row->SetActive(false);
        LayoutRect::Ensure(*row).SetSizeDelta({1000, kRowHeight});
        row->AddComponent<Image>()->SetColor(Color::FromHex(0xF4F1EA));
        row->AddComponent<Button>();
        SceneObject* label = scene.CreateObject("Caption", row);
        LayoutRect::Ensure(*label).Stretch();
        auto* text = label->AddComponent<TextLabel>();
        text->SetFontSize(54);
        auto* item = row->AddComponent<NumberRow>();
        item->caption = text;

        std::vector<int> data(static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i) data[static_cast<std::size_t>(i)] = i;
        list = std::make_unique<Tallowcraft::RecyclableListHandler<int>>(std::move(data), *item, *content, *scroll);
        list->Setup();
        eng.StepFixed(1.0 / 60);
    }

    float MaxOffset() const { return rows * kRowHeight - kViewHeight; }
    // An idle frame: the engine's step and the draw list a window would render.
    void IdleFrame(DrawList& drawList) {
        eng.StepFixed(1.0 / 60);
        drawList.Clear();
        UISystem::BuildDrawList(drawList);
        benchmark::DoNotOptimize(drawList);
    }
    int rows;

    // The next offset of a steady drag, back and forth over the whole list: ~1,400 units a
    // second at 60 frames.
    float NextDragOffset() {
        dragY += dragStep;
        if (dragY < 0.0f || dragY > MaxOffset()) {
            dragStep = -dragStep;
            dragY += 2 * dragStep;
        }
        return dragY;
    }
    float dragY = 0.0f;
    float dragStep = 23.0f;
};

// A steady drag over the list.
void BM_RecycledListScroll(benchmark::State& state) {
    ListScreen s;
    for (auto _ : state) {
        s.content->SetAnchoredPositionY(s.NextDragOffset());
        s.list->Update(false);
    }
    state.counters["rows_alive"] = static_cast<double>(s.list->Pool().PoolObjects().size());
}
BENCHMARK(BM_RecycledListScroll)->Unit(benchmark::kMicrosecond);

// Jumps far along the list every frame (a hard fling, a scrollbar dragged): the window is lost
// and found again each time.
void BM_RecycledListJump(benchmark::State& state) {
    ListScreen s;
    unsigned seed = 12345;
    for (auto _ : state) {
        seed = seed * 1103515245u + 12345u;
        const float y = static_cast<float>((seed >> 8) % static_cast<unsigned>(s.MaxOffset()));
        s.content->SetAnchoredPositionY(y);
        s.list->Update(false);
    }
}
BENCHMARK(BM_RecycledListJump)->Unit(benchmark::kMicrosecond);

// The whole frame while the list scrolls: the scroll view moves the content, the list follows,
// layout is checked and the draw list built as for a window.
void BM_RecycledListFrame(benchmark::State& state) {
    ListScreen s;
    DrawList drawList;
    for (auto _ : state) {
        s.content->SetAnchoredPositionY(s.NextDragOffset());
        s.eng.StepFixed(1.0 / 60);
        drawList.Clear();
        UISystem::BuildDrawList(drawList);
        benchmark::DoNotOptimize(drawList);
    }
}
BENCHMARK(BM_RecycledListFrame)->Unit(benchmark::kMicrosecond);

// A frame where nothing moves, over lists of state.range(0) rows; "vs_100_rows" is its ratio to
// the same frame of a 100-row list timed just before.
void BM_RecycledListIdleFrame(benchmark::State& state) {
    DrawList drawList;
    double referenceSeconds = 0;
    {
        ListScreen small(100);
        for (int i = 0; i < 30; ++i) small.IdleFrame(drawList);
        const auto t0 = std::chrono::steady_clock::now();
        constexpr int kFrames = 300;
        for (int i = 0; i < kFrames; ++i) small.IdleFrame(drawList);
        referenceSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFrames;
    }
    ListScreen s(static_cast<int>(state.range(0)));
    for (int i = 0; i < 30; ++i) s.IdleFrame(drawList);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        s.IdleFrame(drawList);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["vs_100_rows"] = referenceSeconds > 0 ? seconds / state.iterations() / referenceSeconds : 0;
}
BENCHMARK(BM_RecycledListIdleFrame)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Building the screen with its 10,000 placeholders and the first rows: what opening it costs.
void BM_RecycledListSetup(benchmark::State& state) {
    for (auto _ : state) {
        ListScreen s;
        benchmark::DoNotOptimize(s.list->BottomItemIndex());
    }
}
BENCHMARK(BM_RecycledListSetup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
