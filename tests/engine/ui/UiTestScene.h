#pragma once
// A small headless UI scene for the tests: an engine on a manual clock, the UI system plugged
// in, a 1080 x 1920 screen and a canvas that matches a 1080-wide reference (scale factor 1).

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

namespace uitest {

struct UiScene {
    engine::ManualClock clock;
    engine::Engine eng{clock};
    engine::UISystem ui{eng};
    engine::SceneObject* canvasObj = nullptr;
    engine::Canvas* canvas = nullptr;

    explicit UiScene(int screenW = 1080, int screenH = 1920) {
        engine::Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Screen::SetSize(screenW, screenH);
        canvasObj = eng.ActiveScene().CreateObject("Canvas");
        engine::LayoutRect::Ensure(*canvasObj);
        canvas = canvasObj->AddComponent<engine::Canvas>();
        canvasObj->AddComponent<engine::CanvasScaler>();
    }

    engine::Scene& Scene() { return eng.ActiveScene(); }

    // A child with a layout rect: centred anchors and pivot, the given size.
    engine::LayoutRect& Rect(const std::string& name, engine::SceneObject* parent, engine::Vec2 size = {100, 100},
                             engine::Vec2 pos = {0, 0}) {
        engine::SceneObject* o = Scene().CreateObject(name, parent ? parent : canvasObj);
        engine::LayoutRect& r = engine::LayoutRect::Ensure(*o);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(pos);
        return r;
    }
    engine::LayoutRect& Rect(const std::string& name, engine::LayoutRect& parent, engine::Vec2 size = {100, 100},
                             engine::Vec2 pos = {0, 0}) {
        return Rect(name, &parent.Object(), size, pos);
    }

    void Step(double seconds = 1.0 / 60.0) { eng.StepFixed(seconds); }

    // Screen pixels, y down.
    void Down(engine::Vec2 p, int id = 0) {
        engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Down, p, id});
    }
    void Move(engine::Vec2 p, int id = 0) {
        engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Move, p, id});
    }
    void Up(engine::Vec2 p, int id = 0) {
        engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Up, p, id});
    }
};

}  // namespace uitest
