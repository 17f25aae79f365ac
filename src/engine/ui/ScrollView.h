#pragma once
// A scroll view: dragging moves its content rect inside the viewport; after release the content
// keeps moving with inertia and, when pulled past an edge, springs back (elastic) or stops at
// the edge (clamped). A mouse wheel or a touchpad over it, and the page and edge calls (the
// keyboard's Page Up/Down, Home and End), move the content too and stop at the edges.
// onValueChanged is raised with the normalised position on every move. Put a ClipMask on the
// viewport to hide what scrolls out of it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class LayoutRect;

class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<LayoutRect> content;
    Ref<LayoutRect> viewport;  // the scroll view's own rect when none is set
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes to settle, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    // Content units one wheel step moves (a touchpad sends fractions of a step).
    float scrollSensitivity = 120.0f;
    UIEvent<Vec2> onValueChanged;

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vec2{}; }
    bool IsDragging() const { return dragging_; }

    // 0 at the left/bottom, 1 at the right/top of the scrollable range.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);

    // Moves the content by `delta` (content units, as its anchored position moves), stopping at
    // the edges unless the movement is unrestricted.
    void ScrollBy(Vec2 delta);
    // Moves by whole views along the scrolling axis, a little less so that a line of the last
    // view stays in sight: positive pages go down the list (right for a sideways list).
    void ScrollPages(float pages);
    // To the top (start) or the bottom (end) of the list; the left or right end sideways.
    void ScrollToEdge(bool start);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& v) override {
        v(content);
        v(viewport);
    }

private:
    LayoutRect* View() const;
    // Content and view bounds in the viewport's local units.
    bool Bounds(Rect& view, Rect& contentBounds) const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 p);
    void NotifyIfMoved();

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
    Vec2 prevPosition_;
    Vec2 lastFramePosition_;
    Rect prevContentBounds_;
    Rect prevView_;
    bool hasPrev_ = false;
};

}  // namespace engine
