#pragma once
// A headless world for the claw machine: an engine on a manual clock with the UI system and a
// physics world, a 1080 x 1920 screen, preferences and the save file in a fresh data folder, the
// log captured. The claw screen is the game's own (BuildClawScreen); a small word puzzle stands
// in for the real one: it holds coins, keeps them in the save file and has a main screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UISystem.h"
#include "framework/foundation/ISaveable.h"
#include "framework/foundation/PlayerNotices.h"
#include "framework/foundation/SaveManager.h"
#include "framework/foundation/Wallet.h"
#include "framework/ui/CoinController.h"
#include "game/claw/ClawController.h"
#include "game/claw/GameController.h"
#include "game/claw/Reward.h"
#include "scenes/ClawScene.h"

namespace clawtest {

using namespace engine;
using Claw = ClawMachine::ClawController;
using ClawGame = ClawMachine::GameController;
using Kind = ClawGame::RewardEnum;

// The word puzzle's coins, which the claw pays into: a wallet kept in the save file. Like the
// game's, it writes the file at every change, and a write that fails is logged and told to the
// player while the coins stay paid.
class Puzzle : public Component, public Tallowcraft::Wallet, public Tallowcraft::ISaveable {
public:
    int coins = 500;

    void OnCreate() override { Tallowcraft::SaveManager::Instance()->Register(*this); }
    int Balance() const override { return coins; }
    Tallowcraft::CoinChange Credit(long long amount, Tallowcraft::CoinReason reason,
                                   Tallowcraft::CoinSources from) override {
        Tallowcraft::CoinChange change{coins, Sum(coins, amount), reason, std::move(from)};
        coins = change.after;
        Tell(change);
        try {
            Tallowcraft::SaveManager::Instance()->Save();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Puzzle] The coins could not be saved (") + e.what() + ")");
            Tallowcraft::PlayerNotices::Post(Tallowcraft::SaveManager::kSaveFailedNotice);
        }
        return change;
    }
    bool Debit(int, Tallowcraft::CoinReason) override { return false; }
    std::string SaveId() const override { return "puzzle"; }
    Tallowcraft::SaveMap Save() override {
        Tallowcraft::SaveMap m;
        m.Add("coins", static_cast<std::int64_t>(coins));
        return m;
    }
};

// A rewarded show that answers after a real delay, as an ad does once it is watched and closed.
class AdStandIn : public Component {
public:
    ClawMachine::AdResult answer = ClawMachine::AdResult::Watched;
    float seconds = 0.5f;
    int shown = 0;
    void Show(std::function<void(ClawMachine::AdResult)> result) {
        ++shown;
        ScheduleCall(
            "ad", [this, result] { result(answer); }, seconds);
    }
};

// The totals the machine shows, in the order of its row: gold, energy, the four gems, lives, stars.
inline std::vector<std::string> Labels(ClawGame& g) {
    std::vector<std::string> out;
    for (auto* l : {&g.totalGoldText, &g.totalEnergyText, &g.totalGem1Text, &g.totalGem2Text, &g.totalGem3Text,
                    &g.totalGem4Text, &g.totalLifeText, &g.totalStarText}) {
        out.push_back((*l)->Text());
    }
    return out;
}

class ClawWorld {
public:
    std::filesystem::path dataDir;
    ManualClock clock;
    std::unique_ptr<Engine> eng;
    std::unique_ptr<UISystem> ui;
    PhysicsWorld2D* physics = nullptr;
    std::unique_ptr<ScopedLogCapture> log;
    SceneObject* canvas = nullptr;
    Puzzle* puzzle = nullptr;
    SceneObject* mainScreen = nullptr;
    Lexiweave::ClawScreen screen;
    double fps = 60.0;

    explicit ClawWorld(std::uint64_t seed = 7) {
        static int counter = 0;
        dataDir = std::filesystem::temp_directory_path() /
                  ("lexi_claw_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Log::SetStderrEnabled(false);
        Random::Seed(seed);
        Launch();
    }
    ~ClawWorld() {
        Shutdown();
        std::filesystem::remove_all(dataDir);
    }

    // A run of the game on the data folder: the claw screen built, not yet shown.
    void Launch() {
        Application::SetPersistentDataPath(dataDir.string());
        Preferences::Open((dataDir / "prefs.db").string());
        Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        Font::SetResourcesRoot(LEXIWEAVE_RESOURCES_DIR);
        Screen::SetSize(1080, 1920);
        InputRouter::Instance().Reset();
        log = std::make_unique<ScopedLogCapture>();
        eng = std::make_unique<Engine>(clock);
        ui = std::make_unique<UISystem>(*eng);
        physics = &PhysicsWorld2D::Of(eng->ActiveScene());
        Scene& s = eng->ActiveScene();
        s.CreateObject("SaveManager")->AddComponent<Tallowcraft::SaveManager>();
        s.CreateObject("CoinController")->AddComponent<Lexiweave::CoinController>();
        canvas = s.CreateObject("Canvas");
        LayoutRect::Ensure(*canvas);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
        mainScreen = s.CreateObject("MainScreen", canvas);
        LayoutRect::Ensure(*mainScreen).Stretch();
        puzzle = s.CreateObject("Puzzle")->AddComponent<Puzzle>();
        screen = Lexiweave::BuildClawScreen(s, canvas);
        screen.game->wallet = puzzle;
        Lexiweave::CoinController::Instance()->Watch(puzzle);
        screen.game->mainScreen = mainScreen;
    }
    void Shutdown() {
        physics = nullptr;
        ui.reset();
        eng.reset();
        log.reset();
        Preferences::Close();
    }
    // Ends the run and starts the next one on the same data folder.
    void Relaunch() {
        Shutdown();
        Launch();
    }

    // Keeps only these slots (before Show): each kind thrown in `count` times.
    void Slots(const std::vector<std::pair<Kind, int>>& slots) {
        std::vector<ClawGame::MultiDimensionalArray> kept;
        for (auto [kind, count] : slots) {
            for (const auto& s : screen.game->Rewards) {
                if (s.rewardType != kind) continue;
                auto copy = s;
                copy.minCount = count;
                copy.maxCount = count;
                kept.push_back(copy);
                break;
            }
        }
        screen.game->Rewards = kept;
    }

    // The puzzle's start-up rule: the claw screen shows and the main screen goes half a second
    // later.
    void Show() {
        screen.root->SetActive(true);
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->StepFixed(1.0 / fps);
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * fps))); }
    // Runs frames until pred holds (or the limit); returns whether it did.
    bool Until(const std::function<bool()>& pred, double limitSeconds = 20.0) {
        for (int i = 0; i < static_cast<int>(limitSeconds * fps); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }

    ClawGame& Game() { return *screen.game; }
    Claw& ClawC() { return *screen.claw; }
    SceneObject& ClawObject() { return screen.claw->Object(); }
    Vec3 ClawPos() { return ClawObject().localPosition; }

    // Prizes in the machine, in the order they were thrown in.
    std::vector<SceneObject*> Prizes() { return screen.game->rewardsContainer->Children(); }
    // A prize's position in the window's local units.
    Vec2 InWindow(SceneObject* prize) {
        const Affine2D toWindow = LayoutRect::Of(*screen.window)->WorldMatrix().Inverse();
        return toWindow.Apply(LayoutRect::Of(*prize)->WorldPosition());
    }
    // Puts a prize at rest at x on the floor.
    void LayOnFloor(SceneObject* prize, float x) {
        const Affine2D toWorld = LayoutRect::Of(*screen.window)->WorldMatrix();
        prize->SetWorldPosition(toWorld.Apply(Vec2{x, Lexiweave::ClawLayout::kFloorTop + 60.0f}));
        prize->localRotation = 0.0f;
        prize->GetComponent<RigidBody2D>()->SetVelocity({0, 0});
        prize->GetComponent<RigidBody2D>()->SetAngularVelocity(0);
    }

    // Holds a move control (through the claw's own operations) until the claw is over x.
    void MoveClawTo(float x) {
        const std::string dir = x < ClawPos().x ? "Left" : "Right";
        ClawC().ControlButtons(dir);
        for (int i = 0; i < 200 && std::fabs(ClawPos().x - x) > 5.0f; ++i) Frames(1);
        ClawC().ControlButtonPointUp();
        Frames(1);
    }

    // The pull control, as a tap on it.
    void Tap(SceneObject* target) {
        const Vec2 p = LayoutRect::WorldToScreenPoint(nullptr, LayoutRect::Of(*target)->WorldPosition());
        InputRouter::Instance().QueuePointer({PointerEventType::Down, p, 0});
        Frames(1);
        InputRouter::Instance().QueuePointer({PointerEventType::Up, p, 0});
        Frames(1);
    }

    bool PopupOpen() { return screen.popup->ActiveSelf(); }
    int Amount(Kind kind) {
        int n = 0;
        for (const auto& s : screen.game->Rewards) n += s.rewardType == kind ? s.rewardAmount : 0;
        return n;
    }
    std::string SaveText() { return File::ReadAllText((dataDir / "save.json").string()).value_or(""); }
};

}  // namespace clawtest
