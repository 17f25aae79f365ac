// Start-up with the ads set to fill at once: from a cold driver (fresh data folder, as a first
// launch) to the splash's first drawn frame, and on through the first app-open ad, closed as soon
// as it shows, to the first drawn frame of the main scene with its first screen up. Headless frames
// run on the fixed 1/60 s clock, so the scheduled second before the app-open ad shows costs the
// frames it takes, not a second of waiting.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/AppDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ui/ScreenManager.h"
#include "game/puzzle/GameController.h"
#include "platform/ads/LocalAdNetwork.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::temp_directory_path() / "lexi_ads_startup_bench";

std::string AdsFile() {
    const fs::path path = kRoot / "ads.json";
    fs::create_directories(kRoot);
    std::ofstream(path) << R"({"seed": 1, "initialization": {"delaySeconds": 0},
        "interstitial": {"loadLatencySeconds": 0}, "rewarded": {"loadLatencySeconds": 0},
        "appOpen": {"loadLatencySeconds": 0}, "banner": {"loadLatencySeconds": 0}})";
    return path.string();
}

// A first launch up to the splash's first drawn frame; the fresh data folder is not timed.
std::unique_ptr<Lexiweave::AppDriver> LaunchToSplash(benchmark::State& state, const std::string& ads) {
    state.PauseTiming();
    fs::remove_all(kRoot / "data");
    Lexiweave::AppOptions o;
    o.headless = true;
    o.seed = 1;
    o.adsFile = ads;
    o.dataDir = (kRoot / "data").string();
    auto driver = std::make_unique<Lexiweave::AppDriver>(o);
    state.ResumeTiming();
    if (!driver->Start()) {
        state.SkipWithError("the driver did not start");
        return nullptr;
    }
    driver->Frame();
    driver->RenderNow();
    return driver;
}

void Shutdown(benchmark::State& state, std::unique_ptr<Lexiweave::AppDriver>& driver) {
    state.PauseTiming();
    driver.reset();
    state.ResumeTiming();
}

// The main scene takes input once its screens show one (the home screen; a first launch lays the
// claw machine over it).
bool MainSceneInteractive(Lexiweave::AppDriver& d) {
    if (d.GetEngine().Loader().ActiveName() != "Main_Grid") return false;
    const Tallowcraft::ScreenManager* screens =
        Tallowcraft::ScreenManager::Exists() ? Tallowcraft::ScreenManager::Instance() : nullptr;
    return Lexiweave::GameController::Instance() != nullptr && screens != nullptr &&
           screens->CurrentScreen() != nullptr;
}

void BM_StartToSplashFirstFrame(benchmark::State& state) {
    const std::string ads = AdsFile();
    for (auto _ : state) {
        auto driver = LaunchToSplash(state, ads);
        if (!driver) return;
        Shutdown(state, driver);
    }
}
BENCHMARK(BM_StartToSplashFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartToMainSceneInteractive(benchmark::State& state) {
    const std::string ads = AdsFile();
    int frames = 0;
    for (auto _ : state) {
        auto driver = LaunchToSplash(state, ads);
        if (!driver) return;
        frames = 1;
        auto* network = dynamic_cast<platform::LocalAdNetwork*>(platform::AdSdk::Current());
        while (!MainSceneInteractive(*driver) && frames < 600) {
            driver->Frame();
            ++frames;
            if (network && network->IsShowingAd()) {
                driver->RenderNow();  // the ad as it first shows, then closed at once
                network->CloseShownAd();
            }
        }
        if (!MainSceneInteractive(*driver)) {
            state.SkipWithError("the main scene never became interactive");
            return;
        }
        driver->RenderNow();
        Shutdown(state, driver);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToMainSceneInteractive)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    SDL_Init(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    fs::remove_all(kRoot);
    return 0;
}
