#pragma once
// One run of "Main_Grid" in the test process, on a data folder that outlives it (a relaunch
// reuses it): the real scene on a manual clock, with taps, swipes and keys as the input layer
// gets them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/ButtonFinder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/AdsSignals.h"
#include "framework/ui/ScreenManager.h"
#include "game/board/LetterUI.h"
#include "game/board/LetterWheel.h"
#include "game/puzzle/GameController.h"
#include "scenes/MainGridScene.h"

namespace maingrid {

using namespace Lexiweave;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vec2;

// One run of the game screen on a data folder that outlives it (a relaunch reuses it).
struct GameRun {
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::UISystem> ui;

    // Runs are about the game screen: the claw machine has been played and the first-run word on
    // the usage-data switch has been seen, unless `firstLaunch` asks for a new player's first start.
    GameRun(const std::string& dataDir, std::optional<int> level, bool firstLaunch = false) {
        engine::Application::SetPersistentDataPath(dataDir);
        engine::Preferences::Open(dataDir + "/prefs.db");
        if (!firstLaunch) {
            engine::Preferences::SetInt("ClawMachine", 1);
            engine::Preferences::SetInt("analytics_notice_shown", 1);
        }
        engine::Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Font::SetResourcesRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Screen::SetSize(1080, 1920);
        engine::Random::Seed(11);
        engine::InputRouter::Instance().Reset();
        Tallowcraft::AdsSignals::Reset();
        eng = std::make_unique<engine::Engine>(clock);
        ui = std::make_unique<engine::UISystem>(*eng);
        MainGridOptions options;
        options.contentDir = LEXIWEAVE_RESOURCES_DIR;
        options.level = level;
        BuildMainGridScene(eng->ActiveScene(), options);
        Frames(3);
    }
    ~GameRun() {
        ui.reset();
        eng.reset();
        engine::Preferences::Close();
    }

    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) eng->StepFixed(dt);
    }
    GameController& Game() { return *GameController::Instance(); }
    LetterWheel& Wheel() { return *eng->FindActive<LetterWheel>(); }
    SceneObject& Find(const std::string& name) { return *eng->ActiveScene().Find(name); }
    static Vec2 ScreenOf(SceneObject& obj) {
        return LayoutRect::WorldToScreenPoint(nullptr, LayoutRect::Of(obj)->WorldPosition());
    }
    // A tap where a person would press the named button; fails the test when it is not reachable.
    void Tap(const std::string& button) {
        const ButtonHit hit = FindReachableButton(button);
        ASSERT_NE(hit.button, nullptr) << hit.problem;
        TapAt(hit.screen);
    }
    void TapAt(Vec2 p) {
        engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Down, p, 0});
        Frames(1);
        engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Up, p, 0});
        Frames(1);
    }
    // A real swipe: press on the first letter, move over the others in small steps, release.
    void Swipe(const std::string& word) {
        std::vector<bool> used(Wheel().LetterUIs().size());
        std::vector<Vec2> points;
        for (char c : word) {
            for (std::size_t i = 0; i < used.size(); ++i) {
                LetterUI* l = Wheel().LetterUIs()[i].Get();
                if (used[i] || l->letterText->Text() != std::string(1, c)) continue;
                used[i] = true;
                points.push_back(ScreenOf(l->Object()));
                break;
            }
        }
        ASSERT_EQ(points.size(), word.size()) << word;
        auto& input = engine::InputRouter::Instance();
        input.QueuePointer({engine::PointerEventType::Down, points[0], 0});
        Frames(1);
        for (std::size_t k = 1; k < points.size(); ++k) {
            for (int s = 1; s <= 6; ++s) {
                input.QueuePointer({engine::PointerEventType::Move, Vec2::Lerp(points[k - 1], points[k], s / 6.0f), 0});
                Frames(1);
            }
        }
        input.QueuePointer({engine::PointerEventType::Up, points.back(), 0});
        Frames(1);
    }
    // A mouse wheel over a point, in steps (positive up), a frame for it.
    void Wheel(Vec2 p, float steps) {
        engine::PointerEvent e;
        e.type = engine::PointerEventType::Scroll;
        e.screenPos = p;
        e.scrollDelta = {0, steps};
        engine::InputRouter::Instance().QueuePointer(e);
        Frames(1);
    }
    // Swipes every word of the level being played that is not found yet.
    void PlayThrough() {
        ActiveLevel& level = *Game().CurrentActiveLevel();
        for (const WordData& word : level.levelData->Words()) {
            if (level.levelSaveData->IsFound(word.Word())) continue;
            Swipe(word.Word());
            Frames(10);
        }
    }
    std::string Screen() { return ScreenManager::Instance()->CurrentScreenId(); }
    void Back() {
        engine::InputRouter::Instance().QueueKey({engine::Key::Escape, true});
        Frames(1);
    }
    // A key press as the app hands it on, a frame for it.
    void Key(engine::Key key, bool shift = false) {
        engine::InputRouter::Instance().QueueKey({key, true, shift});
        engine::InputRouter::Instance().QueueKey({key, false, shift});
        Frames(1);
    }
    void Type(const std::string& word) {
        for (char c : word) Key(static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (std::toupper(c) - 'A')));
        Key(engine::Key::Enter);
    }
    std::string Text(const std::string& objectName) {
        return Find(objectName).GetComponentInChildren<engine::TextLabel>()->Text();
    }
};

// A test with a data folder of its own for its runs, empty at the start and removed with
// everything in it at the end (a test may point `dataDir` at folders inside it); the log stays
// off the test's output.
struct DataFolderTest : ::testing::Test {
    std::string root, dataDir;
    explicit DataFolderTest(const std::string& prefix) {
        static int counter = 0;
        root = (std::filesystem::temp_directory_path() /
                (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
                   .string();
        dataDir = root;
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Log::SetStderrEnabled(false);
    }
    ~DataFolderTest() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

}  // namespace maingrid
