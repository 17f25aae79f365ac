// The definition card at 1080 x 1920, headless with the software renderer: the frame that opens
// it for a word over the game screen (the lookup, the card's rows, layout, meshes, the draw list
// and the render), for a word with a few senses, one with many and one with none; and the game
// screen's own frame beside it.

#include <benchmark/benchmark.h>

#include <any>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "menus/DefinitionCardPopup.h"
#include "scenes/MainGridScene.h"
#include "ui/PopupManager.h"

namespace {

using namespace Lexiweave;

std::unique_ptr<AppDriver> StartOnLevel(int level) {
    engine::Log::SetStderrEnabled(false);
    AppOptions o;
    o.headless = true;
    o.windowWidth = 1080;
    o.windowHeight = 1920;
    o.seed = 1;
    o.level = level;
    o.startScene = kMainGridSceneName;
    o.dataDir = (std::filesystem::temp_directory_path() / "lexi_card_bench").string();
    std::filesystem::remove_all(o.dataDir);
    auto driver = std::make_unique<AppDriver>(o);
    if (!driver->Start()) {
        std::fprintf(stderr, "cannot start: %s\n", driver->Error().c_str());
        return nullptr;
    }
    driver->Frames(40);
    return driver;
}

void BM_DefinitionCardFirstFrame(benchmark::State& state, const char* word) {
    auto driver = StartOnLevel(100);
    if (!driver) return state.SkipWithError("the game did not start");
    PopupManager& popups = *PopupManager::Instance();
    DefinitionCardPopup* card = engine::Engine::Current().FindAll<DefinitionCardPopup>(true).at(0);
    // The definitions file is opened by the first card; a player meets that once per run.
    popups.Show(DefinitionCardPopup::kPopupId, PopupValues{std::any(std::string("goat"))});
    driver->Frames(2);
    card->Hide(true);
    driver->Frames(30);
    for (auto _ : state) {
        popups.Show(DefinitionCardPopup::kPopupId, PopupValues{std::any(std::string(word))});
        driver->Frame();
        driver->RenderNow();
        driver->Output().Present();
        state.PauseTiming();
        card->Hide(true);
        driver->Frames(20);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(card->Rows().size());
    state.counters["triangles"] = driver->Output().Draw().LastStats().triangles;
}
BENCHMARK_CAPTURE(BM_DefinitionCardFirstFrame, bar, "bar")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DefinitionCardFirstFrame, run, "run")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DefinitionCardFirstFrame, its, "its")->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same frame without the card, for what the card itself adds.
void BM_GameScreenFrame(benchmark::State& state) {
    auto driver = StartOnLevel(100);
    if (!driver) return state.SkipWithError("the game did not start");
    for (auto _ : state) {
        driver->Frame();
        driver->RenderNow();
        driver->Output().Present();
    }
    state.counters["triangles"] = driver->Output().Draw().LastStats().triangles;
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
