// The play surface under a finger: one drag event through the letter wheel (selection, line
// points, spline and the line's mesh), and a whole headless frame of the game screen at
// 1080 x 1920 while a swipe is in progress.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/AppDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/ui/LayoutRect.h"
#include "game/board/LetterWheel.h"
#include "game/board/UILine.h"
#include "scenes/MainGridScene.h"

namespace {

using engine::Vec2;

// Level 505 has seven letters on its wheel and its category's snow over the screen; level 439
// has six letters and a category without a particle overlay.
constexpr int kSevenLetterLevel = 505;
constexpr int kPlainCategoryLevel = 439;

std::unique_ptr<Lexiweave::AppDriver> StartGame(int w, int h, int level = kSevenLetterLevel) {
    engine::Log::SetStderrEnabled(false);
    Lexiweave::AppOptions o;
    o.headless = true;
    o.windowWidth = w;
    o.windowHeight = h;
    o.seed = 1;
    o.level = level;
    o.startScene = Lexiweave::kMainGridSceneName;
    o.dataDir = (std::filesystem::temp_directory_path() / "lexi_board_bench").string();
    std::filesystem::remove_all(o.dataDir);
    // A player who has had the claw machine, so the level opens instead of the machine.
    std::filesystem::create_directories(o.dataDir);
    engine::Preferences::Open(o.dataDir + "/prefs.db");
    engine::Preferences::SetInt("ClawMachine", 1);
    engine::Preferences::Close();
    auto driver = std::make_unique<Lexiweave::AppDriver>(o);
    if (!driver->Start()) {
        std::fprintf(stderr, "cannot start: %s\n", driver->Error().c_str());
        return nullptr;
    }
    driver->Frames(30);
    return driver;
}

Lexiweave::LetterWheel* Wheel() { return engine::Engine::Current().FindActive<Lexiweave::LetterWheel>(); }

// Screen pixels of a point in the wheel's local units.
Vec2 ScreenOf(Lexiweave::LetterWheel& wheel, Vec2 local) {
    return engine::LayoutRect::WorldToScreenPoint(nullptr, wheel.RectT()->WorldMatrix().Apply(local));
}

// A finger path that visits every letter in wheel order, in steps of about 8 pixels.
std::vector<Vec2> FingerPath(Lexiweave::LetterWheel& wheel) {
    std::vector<Vec2> corners;
    for (const auto& l : wheel.LetterUIs()) corners.push_back(l->RectT()->AnchoredPosition());
    std::vector<Vec2> path;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Vec2 a = ScreenOf(wheel, corners[i - 1]), b = ScreenOf(wheel, corners[i]);
        const int steps = std::max(1, static_cast<int>(std::ceil(Vec2::Distance(a, b) / 8.0f)));
        for (int s = 0; s < steps; ++s) path.push_back(Vec2::Lerp(a, b, static_cast<float>(s) / steps));
    }
    return path;
}

// One pointer event: the wheel's selection and line, and the line's mesh rebuilt as the next
// frame would. A swipe is pressed at the path's start and released at its end, then starts over.
void BM_WheelDragEvent(benchmark::State& state) {
    auto driver = StartGame(1080, 1920);
    if (!driver) {
        state.SkipWithError("the game did not start");
        return;
    }
    Lexiweave::LetterWheel& wheel = *Wheel();
    Lexiweave::UILine& line = *wheel.uiLine;
    line.cubicSpline = state.range(0) != 0;
    const std::vector<Vec2> path = FingerPath(wheel);
    std::size_t i = 0;
    long long swipes = 0;
    for (auto _ : state) {
        if (i == 0) {
            wheel.PointerDown(path[0]);
        } else {
            wheel.Drag(path[i]);
        }
        benchmark::DoNotOptimize(line.Mesh().VertexCount());
        if (++i == path.size()) {
            state.PauseTiming();
            wheel.PointerUp();
            ++swipes;
            i = 0;
            state.ResumeTiming();
        }
    }
    state.counters["letters"] = static_cast<double>(wheel.LetterUIs().size());
    state.counters["events_per_swipe"] = static_cast<double>(path.size());
}
BENCHMARK(BM_WheelDragEvent)->Arg(0)->Arg(1)->ArgName("spline")->Unit(benchmark::kMicrosecond);

// A whole frame at 1080 x 1920 mid-swipe: the pointer event, the engine step (animations,
// layout, meshes), the draw list and the software renderer. partial:1 redraws only what changed
// since the last frame (the line and the letters around the finger, and a particle overlay
// where the category has one), partial:0 redraws the whole screen every frame: the reference
// the partial frame is measured against. `level` picks a category with or without an overlay.
void BM_GameScreenFrameMidSwipe(benchmark::State& state) {
    auto driver = StartGame(1080, 1920, static_cast<int>(state.range(1)));
    if (!driver) {
        state.SkipWithError("the game did not start");
        return;
    }
    driver->Output().Draw().SetPartialRedraw(state.range(0) != 0);
    Lexiweave::LetterWheel& wheel = *Wheel();
    const std::vector<Vec2> path = FingerPath(wheel);
    // Three letters held, the finger wobbling between the third and fourth.
    const std::size_t held = path.size() / 2;
    driver->PointerDown(path[0]);
    for (std::size_t k = 1; k <= held; ++k) driver->PointerMove(path[k]);
    std::size_t k = 0;
    double dirty = 0;
    for (auto _ : state) {
        const Vec2 p = path[held] + Vec2{static_cast<float>(k++ % 20) * 2.0f, 0.0f};
        driver->PointerMove(p);  // one frame with the event
        driver->RenderNow();
        driver->Output().Present();
        dirty += static_cast<double>(driver->Output().Draw().LastStats().dirtyPixels);
    }
    state.counters["selected"] = static_cast<double>(wheel.SelectedLetterUIs().size());
    state.counters["triangles"] = driver->Output().Draw().LastStats().triangles;
    state.counters["redrawn_share"] =
        dirty / std::max<double>(1.0, static_cast<double>(state.iterations())) / (1080.0 * 1920.0);
}
BENCHMARK(BM_GameScreenFrameMidSwipe)
    ->ArgsProduct({{0, 1}, {kSevenLetterLevel, kPlainCategoryLevel}})
    ->ArgNames({"partial", "level"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
