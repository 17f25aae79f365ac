/*
 * Turns short word lists into level text, wraps a level together with its progress record, and
 * runs a scene to show it in. A test writes a level with GridLevelJson or ListLevelJson, builds a
 * TestLevel from it and passes its `active` member to a board's Setup. BoardScene holds the manual
 * clock and the engine, so game time moves only when the test calls Step or Run, and queued
 * pointer events wait for such a frame.
 */
#pragma once
// A headless UI scene with the play surface built in, for the board, wheel and feedback tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UISystem.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/ui/UIAnimation.h"
#include "game/board/ExtraWords.h"
#include "game/board/LetterUI.h"
#include "game/board/LetterWheel.h"
#include "game/board/SelectedLetters.h"
#include "game/board/UILine.h"
#include "game/board/WordBoardCell.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"
#include "game/content/ActiveLevel.h"
#include "game/content/LevelData.h"
#include "game/content/LevelSaveData.h"
#include "game/content/PackInfo.h"
#include "kit/PlaySurfaceKit.h"
#include "kit/TempSettings.h"

namespace boardtest {

using engine::Vec2;

// `coins` holds letter indices counted from 0 within the word; {"COW", 0, 0, true, {0, 2}} puts
// coins on C and W. Leaving it empty also writes awardCoins as false.
struct Word {
    std::string word;
    int row = 0;
    int col = 0;
    bool vertical = false;
    std::vector<int> coins = {};
};

// Words and letters are pasted in without escaping, so they must not contain quotes or
// backslashes.
inline std::string GridLevelJson(int rows, int cols, const std::string& letters, const std::vector<Word>& words) {
    std::string s = "{\"id\":\"g\",\"type\":0,\"letters\":\"" + letters + "\",\"rowCount\":" + std::to_string(rows) +
                    ",\"colCount\":" + std::to_string(cols) + ",\"words\":[";
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Word& w = words[i];
        s += std::string(i ? "," : "") + "{\"word\":\"" + w.word +
             "\",\"awardCoins\":" + (w.coins.empty() ? "false" : "true") +
             ",\"vertical\":" + (w.vertical ? "true" : "false") + ",\"rowIndex\":" + std::to_string(w.row) +
             ",\"colIndex\":" + std::to_string(w.col) + ",\"coinIndices\":[";
        for (std::size_t k = 0; k < w.coins.size(); ++k) s += (k ? "," : "") + std::to_string(w.coins[k]);
        s += "]}";
    }
    return s + "]}";
}

// `coins` runs parallel to `words` and may be shorter: words past its end get no coin. With
// {false, true, false} only the second of three words carries coins.
inline std::string ListLevelJson(const std::string& letters, const std::vector<std::string>& words,
                                 const std::vector<bool>& coins = {}) {
    std::string s = "{\"id\":\"l\",\"type\":1,\"letters\":\"" + letters + "\",\"words\":[";
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool coin = i < coins.size() && coins[i];
        s += std::string(i ? "," : "") + "{\"word\":\"" + words[i] + "\",\"awardCoins\":" + (coin ? "true" : "false") +
             "}";
    }
    return s + "]}";
}

// One level with its content and a fresh progress record.
struct TestLevel {
    // `active` is given the addresses of pack, category and data, so a TestLevel must stay where
    // it was built; a copy would still point into the first one.
    Lexiweave::PackInfo pack;
    Lexiweave::CategoryInfo category;
    Lexiweave::LevelData data;
    Lexiweave::ActiveLevel active;

    explicit TestLevel(const std::string& json, engine::Color packColor = engine::Color::FromHex(0x3CA2C8))
        : data(json) {
        pack.packName = "Test";
        pack.color = packColor;
        active = Lexiweave::ActiveLevel(&pack, &category, &data);
        // Built from the parsed level, so `data` has to be ready first. Tests may write found
        // words or hint flags into this record before Setup.
        active.levelSaveData = std::make_shared<Lexiweave::LevelSaveData>(data);
    }
    const Lexiweave::WordData& WordAt(std::size_t i) const { return data.Words().at(i); }
    // Dereferences the lookup without a check, so the word must be in the level.
    const Lexiweave::WordData& Find(const std::string& word) const { return *data.GetLevelWordData(word); }
};

struct BoardScene {
    // First, so that it is there for everything the scene builds and goes after it.
    testkit::TempSettings settings;
    engine::ManualClock clock;
    engine::Engine eng{clock};
    engine::UISystem ui{eng};
    engine::SceneObject* canvasObj = nullptr;
    boardkit::PlaySurface surface;

    BoardScene() {
        engine::Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Font::SetResourcesRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Screen::SetSize(1080, 1920);
        // The router is one instance shared by the whole process, so it is reset before this scene
        // starts using it.
        engine::InputRouter::Instance().Reset();
        canvasObj = eng.ActiveScene().CreateObject("Canvas");
        engine::LayoutRect::Ensure(*canvasObj);
        canvasObj->AddComponent<engine::Canvas>();
        canvasObj->AddComponent<engine::CanvasScaler>();
        surface = boardkit::BuildPlaySurface(eng.ActiveScene(), canvasObj);
        // The sound player records what is played (there is no sound device in tests).
        eng.ActiveScene().CreateObject("Sound")->AddComponent<SoundManagerTav>();
        eng.StepFixed(0.0);
    }

    engine::Scene& Scene() { return eng.ActiveScene(); }
    void Step(double seconds = 1.0 / 60.0) { eng.StepFixed(seconds); }
    // Steps in frames of at most `frame` seconds.
    void Run(double seconds, double frame = 1.0 / 60.0) {
        // The last frame is shortened to what is left, so the total is kept: Run(0.3, 0.05) makes
        // six steps. The threshold stops rounding residue from adding a seventh, near-empty frame.
        while (seconds > 1e-9) {
            const double s = seconds < frame ? seconds : frame;
            eng.StepFixed(s);
            seconds -= s;
        }
    }
    void Layout() { engine::UISystem::UpdateLayout(); }

    // Screen pixels (y down) of the centre of a rect.
    static Vec2 ScreenOf(const engine::LayoutRect& rt) {
        return engine::LayoutRect::WorldToScreenPoint(nullptr, rt.WorldPosition());
    }
    // Only queues the event, so a Step must follow. Tests also step between Down and Up, which
    // puts press and release in different frames.
    void Down(Vec2 p) { engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Down, p, 0}); }
    void Move(Vec2 p) { engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Move, p, 0}); }
    void Up(Vec2 p) { engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Up, p, 0}); }
};

// Counts animations on this object alone, not on its children, so a tile's letter and its plate
// are asked about separately.
inline std::size_t AnimationsOn(const engine::SceneObject& obj) {
    return obj.GetComponents<Tallowcraft::UIAnimation>().size();
}

}  // namespace boardtest
