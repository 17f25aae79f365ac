// The claw machine as the game builds it: one fixed physics step with 40 resting prizes and the
// claw moving among them, and a whole claw-screen frame at 1080 x 1920 (step, draw, present).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AppDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/foundation/SaveManager.h"
#include "game/claw/ClawController.h"
#include "game/claw/GameController.h"
#include "scenes/ClawScene.h"
#include "scenes/MainGridScene.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

fs::path FreshDataDir(const char* name) {
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The claw screen alone, 40 prizes (five of each kind) thrown in and settled.
struct ClawMachineWorld {
    ManualClock clock;
    std::unique_ptr<Engine> eng;
    std::unique_ptr<UISystem> ui;
    PhysicsWorld2D* physics = nullptr;
    Lexiweave::ClawScreen screen;
    double t = 0.0;

    ClawMachineWorld() {
        const fs::path dir = FreshDataDir("lexi_claw_bench");
        Application::SetPersistentDataPath(dir.string());
        Preferences::Open((dir / "prefs.db").string());
        Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        Font::SetResourcesRoot(LEXIWEAVE_RESOURCES_DIR);
        Log::SetStderrEnabled(false);
        Screen::SetSize(1080, 1920);
        Random::Seed(40);
        eng = std::make_unique<Engine>(clock);
        ui = std::make_unique<UISystem>(*eng);
        physics = &PhysicsWorld2D::Of(eng->ActiveScene());
        Scene& s = eng->ActiveScene();
        s.CreateObject("SaveManager")->AddComponent<Tallowcraft::SaveManager>();
        SceneObject* canvas = s.CreateObject("Canvas");
        LayoutRect::Ensure(*canvas);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        screen = Lexiweave::BuildClawScreen(s, canvas);
        for (auto& slot : screen.game->Rewards) slot.minCount = slot.maxCount = 5;
        screen.root->SetActive(true);
        for (int i = 0; i < 10 * 60; ++i) eng->StepFixed(1.0 / 60.0);
    }
    ~ClawMachineWorld() {
        physics = nullptr;
        ui.reset();
        eng.reset();
        Preferences::Close();
    }

    int Prizes() const { return static_cast<int>(screen.game->rewardsContainer->ChildCount()); }

    // The claw low in the pile, sweeping across it with its arms opening and closing.
    void MoveClaw() {
        t += 1.0 / 60.0;
        SceneObject& claw = screen.claw->Object();
        claw.localPosition.x = static_cast<float>(250.0 * std::sin(t * 1.3));
        claw.localPosition.y = static_cast<float>(Lexiweave::ClawLayout::kFloorTop + 250.0 + 40.0 * std::sin(t * 2.1));
        const float open = static_cast<float>(22.5 + 22.5 * std::sin(t * 4.0));
        screen.claw->clawArmL->localRotation = -open;
        screen.claw->clawArmR->localRotation = open;
    }
};

void BM_ClawPhysicsStep_40PrizesAndTheClawAmongThem(benchmark::State& state) {
    ClawMachineWorld m;
    if (m.Prizes() != 40) {
        state.SkipWithError("the machine does not hold 40 prizes");
        return;
    }
    for (auto _ : state) {
        m.MoveClaw();
        m.physics->StepOnce();
    }
    state.counters["prizes"] = m.Prizes();
    state.counters["pairs"] = m.physics->TouchingPairCount();
}
BENCHMARK(BM_ClawPhysicsStep_40PrizesAndTheClawAmongThem)->Unit(benchmark::kMicrosecond);

// The game itself, headless at full HD, on the claw screen (a first launch).
std::unique_ptr<Lexiweave::AppDriver> StartClawScreen() {
    Lexiweave::AppOptions o;
    o.headless = true;
    o.windowWidth = 1080;
    o.windowHeight = 1920;
    o.seed = 1;
    o.dataDir = FreshDataDir("lexi_claw_frame_bench").string();
    // Straight into the game's scene: the splash would wait on its app-open ad.
    o.startScene = Lexiweave::kMainGridSceneName;
    auto driver = std::make_unique<Lexiweave::AppDriver>(o);
    if (!driver->Start()) {
        std::fprintf(stderr, "cannot start: %s\n", driver->Error().c_str());
        return nullptr;
    }
    // Past the prizes' throw and their settling.
    driver->Frames(8 * 60);
    return driver;
}

// Step + draw + present of the claw screen while the claw slides to and fro.
void BM_ClawScreenFrameFullHD(benchmark::State& state) {
    auto driver = StartClawScreen();
    auto* claw = driver ? driver->GetEngine().FindActive<ClawMachine::ClawController>() : nullptr;
    if (!claw) {
        state.SkipWithError("no claw screen");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) claw->ControlButtons(frame % 120 < 60 ? "Left" : "Right");
        driver->Frame();
        driver->RenderNow();
        driver->Output().Present();
    }
    state.counters["triangles"] = driver->Output().Draw().LastStats().triangles;
}
BENCHMARK(BM_ClawScreenFrameFullHD)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
