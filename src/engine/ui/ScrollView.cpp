/*
 * Moves a content rect inside a view rect by drags, wheel steps, pages or a normalised position.
 * Bounds brings both rects into the view's local space, and CalculateOffset derives from them the
 * correction that puts the content back over the view. Drag handlers place the content directly,
 * while OnLateUpdate samples the drag's velocity and, after release, coasts or springs back with
 * it. Position changes are written through SetContentPosition, and NotifyIfMoved then tells
 * listeners if anything differs from the state it last saw.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

namespace {

// Turns a distance past the edge into a smaller visible one that approaches the view size but
// never reaches it, keeping the sign. For 100 units in a view of 200, 0.55 * 100 / 200 is 0.275,
// and (1 - 1 / 1.275) * 200 gives about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target; velocity is carried between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A polynomial approximation of exp(-x), which stays stable for long frames.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step reached or crossed the target from the side it started on. The value then
    // lands on the target with zero velocity, so it does not oscillate.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

// Without a viewport of its own, the view is the rect of the object that holds this component.
LayoutRect* ScrollView::View() const {
    if (LayoutRect* v = viewport.Get()) return v;
    return LayoutRect::Of(Object());
}

// Gives the view and the content's bounding box in the view's local units, or false when either
// rect is missing.
bool ScrollView::Bounds(Rect& view, Rect& contentBounds) const {
    LayoutRect* v = View();
    LayoutRect* c = content.Get();
    if (!v || !c) return false;
    view = v->GetRect();
    Vec2 corners[4];
    c->GetWorldCorners(corners);
    // Going through world space accounts for scale and rotation between the two rects. Rotated
    // content yields the axis-aligned box around its four corners.
    const Affine2D toView = v->WorldMatrix().Inverse();
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vec2& w : corners) {
        const Vec2 p = toView.Apply(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Content smaller than the view is treated as view-sized around its pivot, so it rests
    // against the edge the pivot names instead of floating.
    const Vec2 pivot = c->Pivot();
    const float excessX = view.width - (x1 - x0);
    // Content 60 high in a view of 100 with pivot y 1 has an excess of 40. All of it goes below,
    // so the top edge stays put.
    if (excessX > 0) {
        x0 -= excessX * pivot.x;
        x1 += excessX * (1 - pivot.x);
    }
    const float excessY = view.height - (y1 - y0);
    if (excessY > 0) {
        y0 -= excessY * pivot.y;
        y1 += excessY * (1 - pivot.y);
    }
    contentBounds = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Returns what must be added, after moving the content by delta, to leave no gap at an edge. With
// the view's left at 0 and the moved content's left at 10, the result is -10. It is zero for
// unrestricted movement, missing rects and axes that do not scroll.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view, cb;
    if (!Bounds(view, cb)) return offset;
    const float minX = cb.xMin() + delta.x, maxX = cb.xMax() + delta.x;
    const float minY = cb.yMin() + delta.y, maxY = cb.yMax() + delta.y;
    // Bounds has already widened small content to the view's size, so apart from rounding only one
    // of the two edges can show a gap.
    if (horizontal) {
        if (minX > view.xMin()) offset.x = view.xMin() - minX;
        else if (maxX < view.xMax()) offset.x = view.xMax() - maxX;
    }
    if (vertical) {
        if (maxY < view.yMax()) offset.y = view.yMax() - maxY;
        else if (minY > view.yMin()) offset.y = view.yMin() - minY;
    }
    return offset;
}

void ScrollView::SetContentPosition(Vec2 p) {
    LayoutRect* c = content.Get();
    if (!c) return;
    const Vec2 cur = c->AnchoredPosition();
    // An axis that does not scroll keeps its current position whatever the caller computed.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
}

// Sent at the press, before any movement, so touching a coasting list stops it.
void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vec2{}; }

void ScrollView::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    LayoutRect* v = View();
    // A failed conversion returns before dragging_ is set, and OnDrag then ignores the gesture.
    if (!v || !v->ScreenPointToLocalPoint(e.position, e.pressEventCamera, pointerStartLocal_)) return;
    contentStartPosition_ = content->AnchoredPosition();
    // Starts the velocity sampling from here, so movement before the drag does not count as drag
    // speed.
    lastFramePosition_ = contentStartPosition_;
    dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& e) {
    if (!dragging_ || !IsActiveAndEnabled() || !content) return;
    LayoutRect* v = View();
    Vec2 local;
    if (!v || !v->ScreenPointToLocalPoint(e.position, e.pressEventCamera, local)) return;
    // Measured from the start of the drag rather than added up event by event, so clamping and
    // damping do not accumulate.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The position is already back at the edge here, and the damped overshoot is put back on top.
    // Dragging 50 units past the left edge of a view 200 wide gives an offset of -50 and leaves
    // about 24 units of gap.
    if (movementType == MovementType::Elastic) {
        const Rect view = v->GetRect();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
    NotifyIfMoved();
}

// The velocity is kept, so OnLateUpdate can go on with it as inertia.
void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::OnScroll(PointerEventData& e) {
    // A wheel step during a drag would be overwritten by the next OnDrag, which works from the
    // drag's start position.
    if (!IsActiveAndEnabled() || dragging_) return;
    Vec2 steps = e.scrollDelta;
    // A sideways list takes the ordinary wheel as well: down goes right.
    if (horizontal && !vertical && steps.x == 0.0f) steps.x = -steps.y;
    // Up the wheel shows what is above: the content moves down; to the right, it moves left.
    ScrollBy(Vec2{-steps.x, -steps.y} * scrollSensitivity);
}

void ScrollView::ScrollBy(Vec2 delta) {
    LayoutRect* c = content.Get();
    if (!c) return;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    // Leftover inertia would otherwise carry the content on after the step.
    velocity_ = Vec2{};
    Vec2 position = c->AnchoredPosition() + delta;
    // Elastic content stops at the edge here too: with 20 units left, a step of 50 moves it by 20.
    if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentPosition(position);
    NotifyIfMoved();
}

void ScrollView::ScrollPages(float pages) {
    LayoutRect* v = View();
    if (!v) return;
    // Nine tenths of a view: the line that was at the bottom stays at the top.
    constexpr float kPage = 0.9f;
    const Rect view = v->GetRect();
    // Positive pages move the content up, or left in a sideways list, to show what follows. One
    // page of a view 200 high is 180 units, and vertical wins when both axes scroll.
    if (vertical) {
        ScrollBy(Vec2{0.0f, pages * view.height * kPage});
    } else if (horizontal) {
        ScrollBy(Vec2{-pages * view.width * kPage, 0.0f});
    }
}

void ScrollView::ScrollToEdge(bool start) {
    velocity_ = Vec2{};
    // Supplies the unchanged value for an axis that does not scroll.
    const Vec2 now = NormalizedPosition();
    // Normalised 1 is the top and 0 the bottom; sideways 0 is the left.
    SetNormalizedPosition(Vec2{horizontal ? (start ? 0.0f : 1.0f) : now.x, vertical ? (start ? 1.0f : 0.0f) : now.y});
}

void ScrollView::OnDisable() {
    // After a disable in mid-drag, further drag events are ignored until a new drag begins.
    dragging_ = false;
    velocity_ = Vec2{};
}

void ScrollView::OnLateUpdate() {
    LayoutRect* c = content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDelta();
    const Vec2 offset = CalculateOffset(Vec2{});
    // Springs and coasts only between drags. The check on dt skips frames in which no time passed.
    if (!dragging_ && dt > 0.0f && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axis == 0 ? position.x : position.y;
            float& vel = axis == 0 ? velocity_.x : velocity_.y;
            const float off = axis == 0 ? offset.x : offset.y;
            // Each axis chooses separately, so one can spring back while the other still coasts.
            if (movementType == MovementType::Elastic && off != 0.0f) {
                const float target = pos + off;
                pos = SmoothDamp(pos, target, vel, elasticity, dt);
                if (std::fabs(vel) < 1.0f) vel = 0.0f;
                // Settle exactly on the edge instead of creeping towards it for ever.
                if (vel == 0.0f && std::fabs(target - pos) < 0.01f) pos = target;
            } else if (inertia) {
                // Raising the rate to the power of dt makes the decay independent of the frame
                // rate. With a rate of 0.25, half a second leaves half the velocity, however many
                // frames it takes.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1.0f) vel = 0.0f;
                pos += vel * dt;
            } else {
                vel = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Applied after the step, so a coast that would pass the edge ends on it within the
            // same frame.
            position += CalculateOffset(position - c->AnchoredPosition());
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const Vec2 now = c->AnchoredPosition();
        const Vec2 v = (now - lastFramePosition_) / dt;
        // Blends in a share of the newest speed so that one uneven frame does not decide the
        // throw. A frame of 0.02 seconds counts for 20 percent, and from 0.1 seconds on the new
        // sample replaces the old value.
        velocity_ = Vec2::Lerp(velocity_, v, std::min(1.0f, dt * 10.0f));
    }
    // Updated outside drags as well, so the next sample spans a single update.
    lastFramePosition_ = c->AnchoredPosition();
    NotifyIfMoved();
}

void ScrollView::NotifyIfMoved() {
    LayoutRect* c = content.Get();
    if (!c) return;
    Rect view, cb;
    if (!Bounds(view, cb)) return;
    const Vec2 pos = c->AnchoredPosition();
    const bool moved = !hasPrev_ || !(pos == prevPosition_) || !(cb == prevContentBounds_) || !(view == prevView_);
    // Stored before the listeners run, so a listener that scrolls again is compared with this
    // state and not the previous one.
    prevPosition_ = pos;
    prevContentBounds_ = cb;
    prevView_ = view;
    // The first successful call only records a baseline and notifies nobody.
    if (moved && hasPrev_) onValueChanged.Invoke(NormalizedPosition());
    hasPrev_ = true;
}

Vec2 ScrollView::NormalizedPosition() const {
    Rect view, cb;
    if (!Bounds(view, cb)) return Vec2{};
    auto axisValue = [](float viewMin, float contentMin, float contentSize, float viewSize) {
        // Without spare content there is no range to divide by, so the answer is one end or the
        // other.
        if (contentSize - viewSize <= 0.0f) return viewMin > contentMin ? 1.0f : 0.0f;
        // With the view's left at 0 and width 100, content starting at -50 with width 300 gives 50
        // / 200, or 0.25.
        return (viewMin - contentMin) / (contentSize - viewSize);
    };
    return Vec2{axisValue(view.xMin(), cb.xMin(), cb.width, view.width),
                axisValue(view.yMin(), cb.yMin(), cb.height, view.height)};
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    LayoutRect* c = content.Get();
    Rect view, cb;
    if (!c || !Bounds(view, cb)) return;
    Vec2 pos = c->AnchoredPosition();
    if (horizontal) {
        // The inverse of NormalizedPosition: 0.25 with 200 units of spare width puts the content's
        // left edge 50 units left of the view's.
        const float target = view.xMin() - p.x * (cb.width - view.width);
        // Only the difference is added, because the anchored position and the content's edge have
        // different origins.
        pos.x += target - cb.xMin();
    }
    if (vertical) {
        const float target = view.yMin() - p.y * (cb.height - view.height);
        pos.y += target - cb.yMin();
    }
    SetContentPosition(pos);
    NotifyIfMoved();
}

}  // namespace engine
