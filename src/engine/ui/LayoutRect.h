#pragma once
// The layout rectangle of a UI object.
//
// Layout units: x to the right, y up. A rect is placed in its parent's rect by two anchors
// (fractions of the parent's size), a pivot (a fraction of its own size), an anchored position
// (the pivot's offset from the anchor reference point) and a size delta (its size minus the
// anchor box's size). With anchors and pivot at the centre, the anchored position is measured
// from the parent's centre and the size delta is the size.
//
// The object's plain transform carries the result: the layout rect writes the pivot's position
// into localPosition whenever it recomputes, and scale and z rotation are the object's own
// localScale and localRotation. Code that moves the object through its transform (SetParent with
// keepWorldPlacement, SetWorldPosition, writing localPosition) is noticed on the next read and
// taken over into the anchored position.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectMath.h"

namespace engine {

class SceneObject;
class Camera;
class Canvas;
class Graphic;
class GroupAlpha;
class ClipMask;
class LayoutGroup;
class ILayoutElement;
class ILayoutController;

enum class Axis { Horizontal = 0, Vertical = 1 };

class LayoutRect final : public Component {
public:
    LayoutRect() = default;
    LayoutRect(const LayoutRect& other);

    // The layout rectangle of an object, or null. Fast: used on every node every frame.
    static LayoutRect* Of(const SceneObject& object);
    // The object's layout rectangle, added when missing.
    static LayoutRect& Ensure(SceneObject& object);

    Vec2 AnchorMin() const { return spec_.anchorMin; }
    Vec2 AnchorMax() const { return spec_.anchorMax; }
    Vec2 Pivot() const { return spec_.pivot; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return spec_.sizeDelta; }
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    const RectSpec& Spec() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // Keeps the anchored position, so the rect moves around its new pivot.
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    void SetSizeDelta(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    void SetSpec(const RectSpec& spec);
    // Fills the parent: anchors at the corners, no offsets.
    void Stretch();
    // Sets the size along one axis keeping the anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vec2 LocalScale() const;
    void SetLocalScale(Vec2 scale);
    float Rotation() const;
    void SetRotation(float degrees);

    // The rect in local units, relative to the pivot.
    Rect GetRect() const;
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Changes whenever the computed rect (size or placement) changes.
    std::uint64_t RectVersion() const;

    Affine2D LocalMatrix() const;
    // Local units to world units. On a screen-overlay canvas world units are screen pixels with
    // the origin at the lower-left corner, y up.
    Affine2D WorldMatrix() const;
    Vec2 WorldPosition() const;
    // Lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec2 out[4]) const;

    // Screen pixels (top-left origin, y down) to and from world units. Without a camera world
    // units are taken to be screen pixels (y up), as on an overlay canvas.
    static Vec2 ScreenToWorldPoint(Vec2 screen, const Camera* camera);
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec2 world);
    // The local point (relative to the pivot) under a screen point; false when the rect's
    // matrix cannot be inverted (a zero scale).
    bool ScreenPointToLocalPoint(Vec2 screen, const Camera* camera, Vec2& local) const;
    Vec2 LocalPointToScreenPoint(Vec2 local, const Camera* camera) const;
    bool ContainsScreenPoint(Vec2 screen, const Camera* camera) const;

    // Reparents the object. With keepWorldPlacement the rect stays where it is on screen (its
    // anchored position, rotation and scale change); without it the anchored placement stays.
    void SetParent(SceneObject* parent, bool keepWorldPlacement);
    LayoutRect* ParentRect() const;

    // --- The UI components of this object, found once and kept until its components change. ---
    struct Element {
        ILayoutElement* element;
        Component* component;
    };
    struct Controller {
        ILayoutController* controller;
        Component* component;
    };
    struct Parts {
        Graphic* graphic = nullptr;
        GroupAlpha* group = nullptr;
        ClipMask* mask = nullptr;
        Canvas* canvas = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        std::vector<Element> elements;
        std::vector<Controller> selfControllers;  // content-size fitters and the like
    };
    const Parts& UIParts() const;
    // The children a draw walk must visit, in order: active ones that hold more than a lone
    // component (a childless object with at most one draws nothing). Kept until the children or
    // what they hold change, so a list's thousands of empty placeholders cost nothing a frame.
    const std::vector<SceneObject*>& DrawnChildren() const;

    // Brings the rect up to date. parentFresh promises that the parent rect already is (a
    // top-down walk), so only its version is compared.
    void Refresh(bool parentFresh = false) const;
    // The rect as last computed, without bringing it up to date (for walks that just did).
    const Rect& CachedRect() const { return rect_; }
    // For layout groups placing their children: the stored values, and a write that marks the
    // rect for recomputing without asking for another layout rebuild.
    const RectSpec& RawSpec() const { return spec_; }
    void SetRawSpec(const RectSpec& spec);

private:
    mutable std::vector<SceneObject*> drawnChildren_;
    mutable std::uint64_t drawnChildrenVersion_ = ~0ull;
    void Changed();
    void AdoptTransformIfMoved(const Rect& parentRect) const;

    RectSpec spec_;

    // Lazily computed state.
    mutable Rect rect_;
    mutable Vec2 pivotPosition_;
    mutable bool dirty_ = true;
    mutable std::uint64_t version_ = 0;
    mutable const SceneObject* parentObject_ = nullptr;
    mutable Ref<LayoutRect> parentRect_;
    mutable std::uint64_t parentVersion_ = 0;
    mutable Vec2 written_;
    mutable bool hasWritten_ = false;

    mutable Parts parts_;
    mutable std::size_t partsCount_ = static_cast<std::size_t>(-1);
    mutable const Component* partsBack_ = nullptr;
};

// Base of components that react when their object's rect changes size (scale-to-fit rules, for
// example). The UI system checks every live watcher once per frame, after the layout rebuild,
// and calls OnRectSizeChanged on the enabled ones whose rect size differs from the last call.
class RectSizeWatcher : public Component {
public:
    RectSizeWatcher();
    RectSizeWatcher(const RectSizeWatcher& other);
    ~RectSizeWatcher() override;

    virtual void OnRectSizeChanged() = 0;

    // Runs the checks (the UI system calls this each frame).
    static void CheckAll();

private:
    Vec2 lastSize_{-1.0f, -1.0f};
};

}  // namespace engine
