// The menus at 1080 x 1920, headless with the software renderer: the frame that builds and
// shows the pack list (all 12 packs with their categories), the one that builds and shows the
// level list of the largest category, a frame of the level-complete popup while coins fly into
// the counter, and the definition card opened over the game screen. Each frame is the engine step
// (row set-up, layout, meshes), the draw list and the render.

#include <benchmark/benchmark.h>

#include <any>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ScreenManager.h"
#include "game/content/ActiveLevel.h"
#include "game/puzzle/GameController.h"
#include "menus/DefinitionCardPopup.h"
#include "menus/LevelCompletePopup.h"
#include "menus/UIController.h"
#include "scenes/MainGridScene.h"

namespace {

using namespace Lexiweave;

std::unique_ptr<AppDriver> StartGame(std::optional<int> level = std::nullopt) {
    engine::Log::SetStderrEnabled(false);
    AppOptions o;
    o.headless = true;
    o.windowWidth = 1080;
    o.windowHeight = 1920;
    o.seed = 1;
    o.level = level;
    o.startScene = kMainGridSceneName;
    o.dataDir = (std::filesystem::temp_directory_path() / "lexi_menu_bench").string();
    std::filesystem::remove_all(o.dataDir);
    // A player who has had the claw machine, so the level opens instead of the machine.
    std::filesystem::create_directories(o.dataDir);
    engine::Preferences::Open(o.dataDir + "/prefs.db");
    engine::Preferences::SetInt("ClawMachine", 1);
    engine::Preferences::Close();
    auto driver = std::make_unique<AppDriver>(o);
    if (!driver->Start()) {
        std::fprintf(stderr, "cannot start: %s\n", driver->Error().c_str());
        return nullptr;
    }
    driver->Frames(30);
    return driver;
}

void Frame(AppDriver& driver) {
    driver.Frame();
    driver.RenderNow();
    driver.Output().Present();
}

void BM_PackListFirstFrame(benchmark::State& state) {
    auto driver = StartGame();
    if (!driver) return state.SkipWithError("the game did not start");
    ScreenManager::Instance()->Show("pack");
    driver->Frames(40);
    UIController& ui = *UIController::Instance();
    int rows = 0;
    for (auto _ : state) {
        ui.UpdatePackListItems();
        Frame(*driver);
    }
    for (const auto& ref : ui.CategoryItemUIPool()->InstantiatedObjects()) rows += ref && ref->ActiveSelf() ? 1 : 0;
    state.counters["category_rows"] = rows;
    state.counters["triangles"] = driver->Output().Draw().LastStats().triangles;
}
BENCHMARK(BM_PackListFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Arg 0: a fresh game, every level but the first locked; arg 1: every level open (the rows show
// their letters).
void BM_LevelListFirstFrame(benchmark::State& state) {
    auto driver = StartGame();
    if (!driver) return state.SkipWithError("the game did not start");
    GameController& game = *GameController::Instance();
    game.debugDisableLocking = state.range(0) != 0;
    // The category with the most levels.
    PackInfo* bestPack = nullptr;
    int bestIndex = 0;
    std::size_t most = 0;
    for (PackInfo& pack : game.packInfos) {
        for (std::size_t i = 0; i < pack.categoryInfos.size(); ++i) {
            if (pack.categoryInfos[i].LevelDatas().size() > most) {
                most = pack.categoryInfos[i].LevelDatas().size();
                bestPack = &pack;
                bestIndex = static_cast<int>(i);
            }
        }
    }
    UIController& ui = *UIController::Instance();
    ui.OnCategorySelected(bestPack, bestIndex);
    driver->Frames(40);
    for (auto _ : state) {
        ui.OnCategorySelected(bestPack, bestIndex);
        Frame(*driver);
    }
    state.counters["levels"] = static_cast<double>(most);
    state.counters["triangles"] = driver->Output().Draw().LastStats().triangles;
    state.counters["uploads"] = driver->Output().Draw().LastStats().textureUploads;
    state.counters["quads"] = driver->Output().Draw().LastStats().quads;
    state.counters["commands"] = driver->Output().Draw().LastStats().commands;
}
BENCHMARK(BM_LevelListFirstFrame)->Arg(0)->Arg(1)->ArgName("open")->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LevelCompleteFrameWithCoinsFlying(benchmark::State& state) {
    auto driver = StartGame();
    if (!driver) return state.SkipWithError("the game did not start");
    GameController& game = *GameController::Instance();
    game.StartLevel(12);  // the last level of the first category: its prize is paid
    ScreenManager::Instance()->Show("game");
    driver->Frames(40);
    const int c = game.Coins();
    auto level = std::make_shared<ActiveLevel>(*game.CurrentActiveLevel());
    PopupManager::Instance()->Show("level_complete",
                                   PopupValues{std::any(level), std::any(false), std::any(100), std::any(24),
                                               std::any(25), std::any(c), std::any(c + 25), std::any(10),
                                               std::any(c + 25), std::any(c + 35), std::any(false)});
    driver->Frames(90);
    auto* popup = engine::Engine::Current().FindActive<LevelCompletePopup>();
    CoinController& coins = *CoinController::Instance();
    int flying = 0;
    for (auto _ : state) {
        bool out = false;
        for (const auto& ref : coins.CoinPool()->InstantiatedObjects()) out = out || (ref && ref->ActiveSelf());
        if (!out) {
            // Another ten coins from the bonus-word marker whenever the last ones have landed.
            state.PauseTiming();
            popup->extraWordsCoinMarker->Object().SetActive(true);
            coins.AnimateCoinsExtraCoins(c, c + 10, CoinController::StartRects(10, popup->extraWordsCoinMarker.Get()));
            ++flying;
            state.ResumeTiming();
        }
        Frame(*driver);
    }
    state.counters["awards"] = flying;
    state.counters["triangles"] = driver->Output().Draw().LastStats().triangles;
}
BENCHMARK(BM_LevelCompleteFrameWithCoinsFlying)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The frame that opens the definition card over the game screen (the lookup, the card's rows,
// layout, meshes, the draw list and the render) for a word with a few senses, one with many and
// one with none; and the game screen's own frame beside it, for what the card adds.
void BM_DefinitionCardFirstFrame(benchmark::State& state, const char* word) {
    auto driver = StartGame(100);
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
        Frame(*driver);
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
    auto driver = StartGame(100);
    if (!driver) return state.SkipWithError("the game did not start");
    for (auto _ : state) Frame(*driver);
    state.counters["triangles"] = driver->Output().Draw().LastStats().triangles;
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
