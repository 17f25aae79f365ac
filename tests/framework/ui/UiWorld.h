/*
 * Gives each test its own engine and clears static state that would otherwise leak from one test
 * into the next, such as the safe area, queued input, the quit flag and the ads signals. The
 * constructor does this before it makes the engine, the UI system and the canvas, in that order.
 * Input is queued first and handled when a frame runs, so the input helpers step the engine
 * themselves.
 */
#pragma once
// A canvas on a manual clock for the framework's UI tests, with helpers to make rects, screens
// and popups and to press the device back key.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/AdsSignals.h"

namespace uitest {

using engine::LayoutRect;
using engine::SceneObject;
using engine::Vec2;

struct UiWorld {
    engine::ManualClock clock;
    // Held by pointer so that the constructor body can reset the static state first; plain members
    // would be built before that body runs.
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::UISystem> ui;
    engine::ScopedLogCapture log;
    SceneObject* canvas = nullptr;

    UiWorld() {
        engine::Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Font::SetResourcesRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::ClearSafeArea();
        engine::InputRouter::Instance().Reset();
        engine::Application::ResetQuit();
        Tallowcraft::AdsSignals::Reset();
        engine::Log::SetStderrEnabled(false);
        eng = std::make_unique<engine::Engine>(clock);
        ui = std::make_unique<engine::UISystem>(*eng);
        canvas = Scene().CreateObject("Canvas");
        LayoutRect::Ensure(*canvas);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
    }
    ~UiWorld() {
        // The UI system was built on the engine, so it goes first. Both go while the log capture
        // and the clock still exist.
        ui.reset();
        eng.reset();
        Tallowcraft::AdsSignals::Reset();
        engine::Screen::ClearSafeArea();
        engine::Application::ResetQuit();
    }

    engine::Scene& Scene() { return eng->ActiveScene(); }
    SceneObject* Rect(const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos = {0, 0}) {
        SceneObject* o = Scene().CreateObject(name, parent ? parent : canvas);
        LayoutRect& r = LayoutRect::Ensure(*o);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(pos);
        return o;
    }
    SceneObject* Stretched(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = Scene().CreateObject(name, parent ? parent : canvas);
        LayoutRect::Ensure(*o).Stretch();
        return o;
    }
    void Step(double dt = 1.0 / 60.0) { eng->StepFixed(dt); }
    void Run(double seconds) {
        // Runs whole frames of 1/60. The small margin absorbs rounding in the sum, so 0.1 seconds
        // gives 6 frames and not a seventh.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) Step();
    }
    void BackKey() {
        engine::InputRouter::Instance().QueueKey({engine::Key::Escape, true});
        Step();
    }
    // Down and up go in separate frames. With release false the pointer stays down, for the caller
    // to move or lift.
    void Press(Vec2 screen, bool release = true) {
        engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Down, screen, 0});
        Step();
        if (release) {
            engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Up, screen, 0});
            Step();
        }
    }
    // The object must already have a LayoutRect.
    static Vec2 ScreenOf(SceneObject& obj, Vec2 local = {0, 0}) {
        return LayoutRect::Of(obj)->LocalPointToScreenPoint(local, nullptr);
    }
};

}  // namespace uitest
