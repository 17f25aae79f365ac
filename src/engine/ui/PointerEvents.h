#pragma once
// Pointer events as components receive them, and the small interfaces a component implements
// to receive them. An event goes to the nearest object, from the one under the pointer up
// through its parents, that has an enabled component implementing the matching interface.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class SceneObject;

// Scroll is a mouse wheel or a touchpad's two-finger swipe over a point; it presses nothing.
// Hover is a mouse moved with no button down, Leave the mouse gone from the window: they only
// say where the mouse rests (tooltips), nothing is pressed.
enum class PointerEventType { Down, Move, Up, Cancel, Scroll, Hover, Leave };

// What the back end queues: screen pixels, origin top-left, y down.
struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    Vec2 screenPos;
    int pointerId = 0;
    // Scroll only: wheel steps (fractions from a touchpad); y > 0 away from the player (up),
    // x > 0 to the right.
    Vec2 scrollDelta{};
};

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels
    Vec2 delta;          // since the previous event of this pointer
    Vec2 pressPosition;  // where the pointer went down
    Vec2 scrollDelta;    // a scroll's wheel steps, as queued
    bool dragging = false;
    // The camera of the canvas that was hit (none for overlay canvases): pass it to
    // LayoutRect::ScreenPointToLocalPoint.
    Camera* pressEventCamera = nullptr;
    Ref<SceneObject> pointerPress;  // the object that took the down event
    Ref<SceneObject> pointerDrag;   // the object that takes drag events
    Ref<SceneObject> hit;           // the object under the pointer now
    // Set by a handler so that the event travels no further up (for example a press that a
    // child claims for itself). Unused by the router for now beyond the handler that set it.
    bool used = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A release over the same object that took the press, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent at the press to the object that would take a drag, before any movement.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// A scroll over the object or anything under it that does not take scrolls itself.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace engine
