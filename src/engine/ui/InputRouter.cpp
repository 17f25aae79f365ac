/*
 * Holds queued input until ProcessQueued, which deals with keys first and then pointers in the
 * order they came. A press is hit-tested over the root canvases, and the objects found for press
 * and drag are kept in a state per pointer id. Later moves go to those kept objects, whatever is
 * under the pointer by then; the release tests again only to decide on a click. Once a pointer is
 * no longer pressed its state is dropped.
 */
#include "engine/ui/InputRouter.h"

#include <algorithm>

#include "engine/ui/Attention.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

namespace {

// The camera is that of the canvas the graphic was found under; it travels on in the event data as
// pressEventCamera.
struct Hit {
    Graphic* graphic;
    Camera* camera;
};

// Collects every graphic under the point in draw order (the last one is the topmost).
void Collect(SceneObject& obj, Vec2 screen, Camera* cam, bool blocked, bool clippedOut, std::vector<Hit>& hits) {
    // Nothing under a mask that the point is outside of can be hit, however deep.
    if (clippedOut) return;
    // An object without a layout rect cannot be hit itself, but its children are still searched.
    LayoutRect* rect = LayoutRect::Of(obj);
    if (rect) {
        const LayoutRect::Parts& parts = rect->UIParts();
        // blocked is carried down the tree. A group that ignores its parents replaces the value,
        // so it can open its subtree to input again under a blocking parent; another group can
        // only add to it.
        if (GroupAlpha* g = parts.group; g && g->Enabled() && !g->IsDestroyed()) {
            blocked = g->ignoreParentGroups ? !g->blocksInput : (blocked || !g->blocksInput);
        }
        if (Graphic* gr = parts.graphic;
            gr && !blocked && !clippedOut && gr->raycastTarget && gr->Enabled() && !gr->IsDestroyed()) {
            Vec2 local;
            if (rect->ScreenPointToLocalPoint(screen, cam, local) && rect->GetRect().Contains(local) &&
                gr->IsRaycastLocationValid(local)) {
                hits.push_back({gr, cam});
            }
        }
        // Checked after the object's own graphic, so the mask cuts off only what lies below it.
        if (ClipMask* m = parts.mask; m && m->Enabled() && !m->IsDestroyed() && !clippedOut) {
            if (!rect->ContainsScreenPoint(screen, cam)) clippedOut = true;
        }
    }
    // Children come after their parent, and later children after earlier ones. An inactive child
    // is skipped with its whole subtree.
    for (std::size_t i = 0; i < obj.ChildCount(); ++i) {
        SceneObject* child = obj.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        Collect(*child, screen, cam, blocked, clippedOut, hits);
    }
}

// Each canvas's hits go in front of those already gathered: if the first canvas draws a then b and
// the second draws c, the result is c, b, a.
std::vector<Hit> HitsTopmostFirst(Vec2 screen) {
    std::vector<Hit> all;
    for (Canvas* c : Canvas::RootCanvases()) {
        std::vector<Hit> hits;
        Collect(c->Object(), screen, c->EventCamera(), false, false, hits);
        // Later canvases draw on top: their hits come first.
        std::reverse(hits.begin(), hits.end());
        all.insert(all.begin(), hits.begin(), hits.end());
    }
    return all;
}

}  // namespace

InputRouter& InputRouter::Instance() {
    static InputRouter router;
    return router;
}

void InputRouter::QueuePointer(const PointerEvent& e) { pointers_.push_back(e); }
void InputRouter::QueueKey(const KeyEvent& e) { keys_.push_back(e); }

// Presses in progress are dropped without a pointer-up or end-drag. nextKeyHandlerId_ keeps
// counting, so an id handed out before the reset cannot remove a handler added after it.
void InputRouter::Reset() {
    pointers_.clear();
    keys_.clear();
    states_.clear();
    backPressed_ = false;
    hover_.reset();
    onBackKey.RemoveAllListeners();
    Attention::Forget();
    keyHandlers_.clear();
}

int InputRouter::AddKeyHandler(KeyHandler handler, int priority) {
    const int id = nextKeyHandlerId_++;
    // Kept in the order they are asked: highest priority first, newest first among equals.
    auto at = std::find_if(keyHandlers_.begin(), keyHandlers_.end(),
                           [priority](const KeyHandlerEntry& e) { return e.priority <= priority; });
    // With priorities 5 and 0 in the list, a new 0 goes between them: the search stops at the
    // first entry whose priority is not higher.
    keyHandlers_.insert(at, KeyHandlerEntry{id, priority, std::move(handler)});
    return id;
}

// An id that is not in the list removes nothing.
void InputRouter::RemoveKeyHandler(int id) {
    keyHandlers_.erase(
        std::remove_if(keyHandlers_.begin(), keyHandlers_.end(), [id](const KeyHandlerEntry& e) { return e.id == id; }),
        keyHandlers_.end());
}

Graphic* InputRouter::Raycast(Vec2 screen, Camera** cameraOut) const {
    const auto hits = HitsTopmostFirst(screen);
    if (hits.empty()) return nullptr;
    // Left untouched when nothing is hit, so callers set their camera to null first.
    if (cameraOut) *cameraOut = hits.front().camera;
    return hits.front().graphic;
}

std::vector<Graphic*> InputRouter::RaycastAll(Vec2 screen) const {
    std::vector<Graphic*> out;
    for (const Hit& h : HitsTopmostFirst(screen)) out.push_back(h.graphic);
    return out;
}

bool InputRouter::AnyPointerPressed() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s.second.pressed; });
}

void InputRouter::ProcessQueued() {
    // Cleared here rather than after the keys, so BackKeyPressed holds its answer until the next
    // call.
    backPressed_ = false;
    // Noted in the frame that handles the input, so this frame's decorations already move.
    if (!keys_.empty() || !pointers_.empty()) Attention::Noticed();
    // The queue is moved out first, so a key queued by a handler waits for the next call instead
    // of changing the list being walked. The pointer queue below is treated the same way.
    const std::vector<KeyEvent> keys = std::move(keys_);
    keys_.clear();
    for (const KeyEvent& k : keys) {
        // Key releases go no further than this.
        if (!k.down) continue;
        // A snapshot: a handler may add or remove handlers.
        const std::vector<KeyHandlerEntry> handlers = keyHandlers_;
        bool taken = false;
        for (const KeyHandlerEntry& h : handlers) {
            if (!h.fn) continue;
            // If the handler throws, the assignment does not happen and taken stays false, so the
            // key passes on to the next handler.
            Engine::Guarded("key handler", "input", [&] { taken = h.fn(k); });
            if (taken) break;
        }
        if (!taken && (k.key == Key::Escape || k.key == Key::Back)) {
            backPressed_ = true;
            onBackKey.Invoke();
        }
    }
    const std::vector<PointerEvent> events = std::move(pointers_);
    pointers_.clear();
    for (const PointerEvent& e : events) Handle(e);
}

void InputRouter::Handle(const PointerEvent& e) {
    // A scroll presses nothing and leaves a press in progress alone; nor do hovering and leaving.
    if (e.type == PointerEventType::Scroll) {
        HandleScroll(e);
        return;
    }
    if (e.type == PointerEventType::Hover || e.type == PointerEventType::Leave) {
        // A hover only records the position; it makes no pointer state and calls no handler.
        hover_ = e.type == PointerEventType::Hover ? std::optional<Vec2>(e.screenPos) : std::nullopt;
        return;
    }
    if (e.type == PointerEventType::Down) hover_.reset();
    // Makes a state for a pointer id not seen before. The end of this method erases it unless the
    // pointer is pressed, so a stray move or release leaves nothing behind.
    PointerState& s = states_[e.pointerId];
    switch (e.type) {
        case PointerEventType::Down:
            if (s.pressed) HandleUp(s, e, true);  // a lost release: finish the old press first
            HandleDown(s, e);
            break;
        case PointerEventType::Move:
            if (s.pressed) HandleMove(s, e);
            break;
        case PointerEventType::Up:
            if (s.pressed) HandleUp(s, e, false);
            break;
        case PointerEventType::Cancel:
            if (s.pressed) HandleUp(s, e, true);
            break;
        // Dealt with above; listed so that the switch names every type.
        case PointerEventType::Scroll:
        case PointerEventType::Hover:
        case PointerEventType::Leave: break;
    }
    if (!s.pressed) states_.erase(e.pointerId);
}

void InputRouter::HandleDown(PointerState& s, const PointerEvent& e) {
    ++pressCount_;
    // Starts from an empty state, so nothing of an earlier press with the same id carries over.
    s = PointerState{};
    PointerEventData& d = s.data;
    d.pointerId = e.pointerId;
    d.position = e.screenPos;
    d.pressPosition = e.screenPos;
    Camera* cam = nullptr;
    Graphic* hit = Raycast(e.screenPos, &cam);
    d.pressEventCamera = cam;
    SceneObject* hitObj = hit ? &hit->Object() : nullptr;
    d.hit = hitObj;
    // Set even when nothing was hit: AnyPointerPressed counts such a press, and its release still
    // passes through HandleUp.
    s.pressed = true;
    s.eligibleForClick = true;
    if (!hitObj) return;

    SceneObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hitObj, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no pointer-down handler the nearest click handler becomes the press object, so an
    // object that only handles clicks still gets its click.
    if (!press) press = HandlerObject<IPointerClickHandler>(hitObj);
    d.pointerPress = press;
    // The drag object is chosen at the press and told at once, before it is known whether a drag
    // will follow. It may be a different object from the press object.
    SceneObject* drag = HandlerObject<IDragHandler>(hitObj);
    d.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void InputRouter::HandleMove(PointerState& s, const PointerEvent& e) {
    PointerEventData& d = s.data;
    // Measured from the previous event, not from the press, so position must be updated after it.
    d.delta = e.screenPos - d.position;
    d.position = e.screenPos;
    SceneObject* drag = d.pointerDrag.Get();
    // Without a drag object, moving does not spoil the click, however far the pointer goes.
    if (!drag) return;
    if (!d.dragging) {
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100,
        // which is not less than 100, so the drag starts.
        if ((e.screenPos - d.pressPosition).SqrLength() < dragThreshold * dragThreshold) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the begin call, so OnBeginDrag still sees dragging as false. The same move
        // then goes on to deliver the first OnDrag.
        d.dragging = true;
    }
    // A drag taken by another object (a list behind a button) ends the press without a click.
    if (SceneObject* press = d.pointerPress.Get(); press && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        s.eligibleForClick = false;
        d.pointerPress = nullptr;
    }
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// Sends pointer-up, then the click, then end-drag. A cancelled press skips only the click, so
// handlers can still undo their pressed or dragging state.
void InputRouter::HandleUp(PointerState& s, const PointerEvent& e, bool cancelled) {
    PointerEventData& d = s.data;
    d.delta = e.screenPos - d.position;
    d.position = e.screenPos;
    // Tested before any handler runs, so the click is judged by the scene as it was at the
    // release.
    Graphic* hit = Raycast(e.screenPos);
    SceneObject* hitObj = hit ? &hit->Object() : nullptr;
    d.hit = hitObj;
    SceneObject* press = d.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Compares click handlers rather than the graphics hit: pressing a button's background and
    // releasing over its label still clicks, as both lead up to the same handler.
    if (!cancelled && press && s.eligibleForClick && hitObj && HandlerObject<IPointerClickHandler>(hitObj) == press) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    // End-drag is sent only if the threshold was passed, so it pairs with a begin-drag.
    if (SceneObject* drag = d.pointerDrag.Get(); drag && d.dragging) {
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    // Cleared after the calls above, whose handlers still see dragging and the press object.
    // Handle then erases the state.
    s.pressed = false;
    d.dragging = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
}

void InputRouter::HandleScroll(const PointerEvent& e) {
    Camera* cam = nullptr;
    Graphic* hit = Raycast(e.screenPos, &cam);
    if (!hit) return;
    // Uses event data of its own, so a press in progress with the same pointer id keeps its
    // position and delta.
    PointerEventData d;
    d.pointerId = e.pointerId;
    d.position = e.screenPos;
    d.pressPosition = e.screenPos;
    d.scrollDelta = e.scrollDelta;
    d.pressEventCamera = cam;
    d.hit = &hit->Object();
    ExecuteHierarchy<IScrollHandler>(&hit->Object(), [&](IScrollHandler& h) { h.OnScroll(d); });
}

}  // namespace engine
