// Headless frames of the engine showcase at full HD (1080 x 1920): the software renderer's cost per
// frame, with and without the engine step, and the cost of a PNG screenshot for comparison.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "app/AppDriver.h"
#include "engine/core/Log.h"
#include "scenes/ShowcaseScene.h"

namespace {

std::unique_ptr<Lexiweave::AppDriver> StartDriver(int w, int h) {
    Lexiweave::AppOptions o;
    o.headless = true;
    o.windowWidth = w;
    o.windowHeight = h;
    o.seed = 1;
    o.startScene = Lexiweave::kShowcaseSceneName;
    o.dataDir = (std::filesystem::temp_directory_path() / "lexi_render_bench").string();
    auto driver = std::make_unique<Lexiweave::AppDriver>(o);
    if (!driver->Start()) {
        std::fprintf(stderr, "cannot start: %s\n", driver->Error().c_str());
        return nullptr;
    }
    driver->Frames(30);  // past the scene's first frames and any start-up animation
    return driver;
}

// Step + draw + finish the frame (what a window does each frame, without the PNG).
void BM_ShowcaseFrameFullHD(benchmark::State& state) {
    auto driver = StartDriver(1080, 1920);
    if (!driver) {
        state.SkipWithError("driver did not start");
        return;
    }
    for (auto _ : state) {
        driver->Frame();
        driver->RenderNow();
        driver->Output().Present();
    }
    state.counters["triangles"] = driver->Output().Draw().LastStats().triangles;
}
BENCHMARK(BM_ShowcaseFrameFullHD)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Only the renderer: the same draw list drawn again.
void BM_ShowcaseDrawOnlyFullHD(benchmark::State& state) {
    auto driver = StartDriver(1080, 1920);
    if (!driver) {
        state.SkipWithError("driver did not start");
        return;
    }
    for (auto _ : state) {
        driver->RenderNow();
        driver->Output().Present();
    }
}
BENCHMARK(BM_ShowcaseDrawOnlyFullHD)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ShowcaseScreenshotFullHD(benchmark::State& state) {
    auto driver = StartDriver(1080, 1920);
    if (!driver) {
        state.SkipWithError("driver did not start");
        return;
    }
    auto path = (std::filesystem::temp_directory_path() / "lexi_render_bench.png").string();
    for (auto _ : state) driver->Screenshot(path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ShowcaseScreenshotFullHD)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    SDL_Init(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
