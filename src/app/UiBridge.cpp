/*
 * Passes the app's input to the shared InputRouter's queue and its draw requests to the UISystem,
 * whose one instance lives here between Install and Uninstall. The input calls only queue events;
 * none handles a press itself.
 */
#include "app/UiBridge.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/UISystem.h"

namespace Lexiweave::UiBridge {

namespace {
std::unique_ptr<engine::UISystem> gSystem;

void Queue(engine::PointerEventType type, engine::Vec2 pixels) {
    engine::PointerEvent e;
    e.type = type;
    e.screenPos = pixels;
    // One fixed id, so a down, its moves and its up belong to the same pointer.
    e.pointerId = 0;
    engine::InputRouter::Instance().QueuePointer(e);
}
}  // namespace

void Install(engine::Engine& engine) {
    // Destroyed first because the assignment below would build the new system while the old one
    // still lived. The router is reset between the two, so events queued for the old system are
    // dropped.
    gSystem.reset();
    engine::InputRouter::Instance().Reset();
    gSystem = std::make_unique<engine::UISystem>(engine);
}

void Uninstall() { gSystem.reset(); }

void CollectDrawList(engine::Engine&, engine::DrawList& out) { engine::UISystem::BuildDrawList(out); }

void PointerDown(engine::Vec2 pixels) { Queue(engine::PointerEventType::Down, pixels); }
void PointerMove(engine::Vec2 pixels) { Queue(engine::PointerEventType::Move, pixels); }
void PointerUp(engine::Vec2 pixels) { Queue(engine::PointerEventType::Up, pixels); }

void PointerHover(engine::Vec2 pixels) { Queue(engine::PointerEventType::Hover, pixels); }
void PointerLeave() { Queue(engine::PointerEventType::Leave, {}); }

void Scroll(engine::Vec2 pixels, engine::Vec2 steps) {
    engine::PointerEvent e;
    e.type = engine::PointerEventType::Scroll;
    e.screenPos = pixels;
    e.scrollDelta = steps;
    engine::InputRouter::Instance().QueuePointer(e);
}

// Press and release are queued together, so a key held down on the keyboard is not seen as held
// here.
void Key(engine::Key key, bool shift) {
    engine::InputRouter::Instance().QueueKey({key, true, shift});
    engine::InputRouter::Instance().QueueKey({key, false, shift});
}

void BackKey() {
    engine::InputRouter::Instance().QueueKey({engine::Key::Escape, true});
    engine::InputRouter::Instance().QueueKey({engine::Key::Escape, false});
}

}  // namespace Lexiweave::UiBridge
