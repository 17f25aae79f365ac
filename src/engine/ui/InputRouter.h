#pragma once
// Routes pointer and key input to the UI. The back end queues events; during the frame's input
// phase each one goes to the topmost input-target graphic under the pointer (in draw order,
// across root canvases from the highest sorting order) whose groups let input through and whose
// clip masks contain the point.
//
// A press goes to the nearest pointer-down handler from the hit object upwards; the nearest drag
// handler takes the drag once the pointer has moved dragThreshold pixels, and the press object
// then gets its pointer-up early and no click. A release sends pointer-up to the press object,
// a click if the release is over the same click handler, and end-drag to the drag object. A
// scroll goes to the nearest scroll handler from the object under the pointer upwards.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Keys.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class SceneObject;

struct KeyEvent {
    Key key = Key::Escape;
    bool down = true;
    // Shift was held (Shift+Tab walks backwards).
    bool shift = false;
};

class InputRouter {
public:
    static InputRouter& Instance();

    void QueuePointer(const PointerEvent& e);
    void QueueKey(const KeyEvent& e);
    // Runs the queued events (the UI system calls this in the input phase).
    void ProcessQueued();
    // Forgets every press, drag and queued event (a new engine, a scene load).
    void Reset();

    // Pixels the pointer must move before a drag starts.
    float dragThreshold = 10.0f;

    // A pointer is pressed and not yet released.
    bool AnyPointerPressed() const;

    // The device back key (Escape on desktop) went down this frame.
    bool BackKeyPressed() const { return backPressed_; }
    // Raised once per back-key press, during the input phase.
    UIEvent<> onBackKey;

    // Key handlers see every key press, during the input phase, before the back key does:
    // the highest priority first, and among equals the last added first. A handler that returns
    // true takes the key, so one that uses Escape (to cancel what it is doing) keeps it from
    // going back. Escape or Back that nobody takes is the back key.
    using KeyHandler = std::function<bool(const KeyEvent&)>;
    int AddKeyHandler(KeyHandler handler, int priority = 0);
    void RemoveKeyHandler(int id);
    std::size_t KeyHandlerCount() const { return keyHandlers_.size(); }
    // Pointer presses handled so far: a keyboard focus ring goes away when the player touches.
    std::uint64_t PressCount() const { return pressCount_; }
    // Where the mouse rests with no button down, in screen pixels; none once it has pressed, left
    // the window or never moved (a touch screen), until it moves again.
    std::optional<Vec2> HoverPosition() const { return hover_; }

    // The topmost input target under a screen point, or null.
    Graphic* Raycast(Vec2 screen, Camera** cameraOut = nullptr) const;
    // Every input target under the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screen) const;

    // The nearest object at or above `from` with an enabled component of interface T.
    template <class T>
    static SceneObject* HandlerObject(SceneObject* from);
    // Calls fn on every enabled component of interface T on the nearest such object; returns it.
    template <class T, class F>
    static SceneObject* ExecuteHierarchy(SceneObject* from, F&& fn);
    template <class T, class F>
    static bool Execute(SceneObject* target, F&& fn);

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        bool eligibleForClick = false;
    };
    void Handle(const PointerEvent& e);
    void HandleDown(PointerState& s, const PointerEvent& e);
    void HandleMove(PointerState& s, const PointerEvent& e);
    void HandleUp(PointerState& s, const PointerEvent& e, bool cancelled);
    void HandleScroll(const PointerEvent& e);

    std::vector<PointerEvent> pointers_;
    std::vector<KeyEvent> keys_;
    struct KeyHandlerEntry {
        int id;
        int priority;
        KeyHandler fn;
    };
    std::vector<KeyHandlerEntry> keyHandlers_;
    int nextKeyHandlerId_ = 1;
    std::map<int, PointerState> states_;
    bool backPressed_ = false;
    std::uint64_t pressCount_ = 0;
    std::optional<Vec2> hover_;
};

}  // namespace engine

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
SceneObject* InputRouter::HandlerObject(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (c->IsDestroyed() || !c->Enabled()) continue;
            if (dynamic_cast<T*>(c.get())) return o;
        }
    }
    return nullptr;
}

template <class T, class F>
bool InputRouter::Execute(SceneObject* target, F&& fn) {
    if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) return false;
    std::vector<T*> handlers;
    for (const auto& c : target->Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* h = dynamic_cast<T*>(c.get())) handlers.push_back(h);
    }
    for (T* h : handlers) {
        // One failing handler ends its own call only.
        Engine::Guarded("pointer event", target->Name(), [&] { fn(*h); });
    }
    return !handlers.empty();
}

template <class T, class F>
SceneObject* InputRouter::ExecuteHierarchy(SceneObject* from, F&& fn) {
    SceneObject* target = HandlerObject<T>(from);
    if (target) Execute<T>(target, fn);
    return target;
}

}  // namespace engine
