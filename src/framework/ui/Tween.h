#pragma once
// A self-contained property animator on wall-clock time: one property of a scene object (a
// position, scale or rotation coordinate, a rotation about a point, a colour, a pivot, a size or
// a group alpha) moves from a start value to an end value over a duration in milliseconds, eased
// by a style or a designer curve, optionally looping, with a callback at the end of every pass.
//
// Because passes are timed on the engine's wall clock, neither the time scale nor a pause of the
// game holds a tween back: after a pause it carries on where the clock says it should be.
//
// Creators reuse the object's live tween of the same type and keep its running times, so a second
// call while a pass runs retargets it over what remains of that pass.

#include <functional>

#include "engine/anim/Easing.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class LayoutRect;
class Graphic;
class GroupAlpha;
}  // namespace engine

namespace Lexiweave {

class Tween : public engine::Component {
public:
    enum class TweenType {
        PositionX = 0,
        PositionY = 1,
        PositionZ = 2,
        ScaleX = 3,
        ScaleY = 4,
        ScaleZ = 5,
        RotateX = 6,
        RotateY = 7,
        RotateZ = 8,
        Rotation = 9,
        RotationPoint = 10,
        ColourGraphic = 11,
        ColourMaterial = 12,
        PivotX = 13,
        PivotY = 14,
        RectTransformWidth = 15,
        RectTransformHeight = 16,
        CanvaGroup = 17,
    };
    using TweenStyle = engine::EaseStyle;
    enum class LoopType { None = 0, Reset = 1, Reverse = 2 };

    using OnTweenFinished = std::function<void(engine::SceneObject&)>;

    // The colour a renderer's material multiplies into everything the graphic draws; in this
    // engine that is the graphic's draw tint.
    struct MaterialOf {
        engine::Graphic& renderer;
    };

    TweenType tweenType = TweenType::PositionX;
    TweenStyle tweenStyle = TweenStyle::Linear;
    float duration = 0.0f;   // milliseconds
    double startTime = 0.0;  // milliseconds since 1 January 1970 UTC
    double endTime = 0.0;
    LoopType loopType = LoopType::None;
    bool useRectTransform = false;
    OnTweenFinished finishCallback;
    bool isDestroyed = false;
    engine::Curve animationCurve;  // none while it has no keys
    float fromValue = 0.0f;
    float toValue = 0.0f;
    bool useLocal = false;
    engine::Vec3 point;
    engine::Ref<engine::SceneObject> pointT;
    engine::Vec3 axis{0.0f, 0.0f, 1.0f};
    float angleSoFar = 0.0f;  // degrees
    engine::Vec3 fromPoint;
    engine::Vec3 toPoint;
    engine::Color fromColour;
    engine::Color toColour;

    Tween() = default;
    Tween(const Tween&) = default;

    float FromValue() const { return fromValue; }
    float ToValue() const { return toValue; }
    engine::Vec3 Point() const { return point; }
    void SetPoint(engine::Vec3 p) { point = p; }

    // --- Creators: each returns the tween, reused or new. Durations are milliseconds. ---
    // World position, the local one with useLocal; SetUseRectTransform(true) makes x and y the
    // anchored position instead of the world one.
    static Tween* PositionX(engine::SceneObject& target, TweenStyle style, float from, float to, float duration,
                            bool useLocal, LoopType loop = LoopType::None);
    static Tween* PositionY(engine::SceneObject& target, TweenStyle style, float from, float to, float duration,
                            bool useLocal, LoopType loop = LoopType::None);
    static Tween* PositionZ(engine::SceneObject& target, TweenStyle style, float from, float to, float duration,
                            bool useLocal, LoopType loop = LoopType::None);
    // Local scale.
    static Tween* ScaleX(engine::SceneObject& target, TweenStyle style, float from, float to, float duration,
                         LoopType loop = LoopType::None);
    static Tween* ScaleY(engine::SceneObject& target, TweenStyle style, float from, float to, float duration,
                         LoopType loop = LoopType::None);
    static Tween* ScaleZ(engine::SceneObject& target, TweenStyle style, float from, float to, float duration,
                         LoopType loop = LoopType::None);
    // World angles in degrees. Turning about x or y tips the object out of the screen's plane,
    // which the flat UI shows as a squeeze along the other axis (see OutOfPlaneRotation).
    static Tween* RotateX(engine::SceneObject& target, TweenStyle style, float from, float to, float duration,
                          LoopType loop = LoopType::None);
    static Tween* RotateY(engine::SceneObject& target, TweenStyle style, float from, float to, float duration,
                          LoopType loop = LoopType::None);
    static Tween* RotateZ(engine::SceneObject& target, TweenStyle style, float from, float to, float duration,
                          LoopType loop = LoopType::None);
    // Turns the object by angle degrees about axis through a fixed point, or through another
    // object's position as that object moves.
    static Tween* RotateAround(engine::SceneObject& target, TweenStyle style, engine::Vec3 pivotPoint,
                               engine::Vec3 axis, float angle, float duration, LoopType loop = LoopType::None);
    static Tween* RotateAround(engine::SceneObject& target, TweenStyle style, engine::SceneObject& pivot,
                               engine::Vec3 axis, float angle, float duration, LoopType loop = LoopType::None);
    static Tween* Colour(engine::Graphic& graphic, TweenStyle style, engine::Color from, engine::Color to,
                         float duration, LoopType loop = LoopType::None);
    static Tween* Colour(MaterialOf renderer, TweenStyle style, engine::Color from, engine::Color to, float duration,
                         LoopType loop = LoopType::None);
    static Tween* PivotX(engine::LayoutRect& rect, TweenStyle style, float from, float to, float duration);
    static Tween* PivotY(engine::LayoutRect& rect, TweenStyle style, float from, float to, float duration);
    static Tween* RectTransformWidth(engine::LayoutRect& rect, TweenStyle style, float from, float to, float duration);
    static Tween* RectTransformHeight(engine::LayoutRect& rect, TweenStyle style, float from, float to, float duration);
    static Tween* CanvasGroupAlpha(engine::GroupAlpha& group, TweenStyle style, float from, float to, float duration);

    // The object's live tween of that type, or none.
    static Tween* GetTween(engine::SceneObject& obj, TweenType type);
    static void RemoveTween(engine::SceneObject& obj, TweenType type);
    static void RemoveAllTweens(engine::SceneObject& obj);

    // On a Rotation tween: moves its pivot from one point to another (a RotationPoint tween on the
    // same object, reused or new). On any other type it does nothing and returns none.
    Tween* TweenRotationPoint(TweenStyle style, engine::Vec3 from, engine::Vec3 to, float duration,
                              LoopType loop = LoopType::None);

    void SetFinishCallback(OnTweenFinished callback) { finishCallback = std::move(callback); }
    void SetUseRectTransform(bool use) { useRectTransform = use; }
    // A curve with keys replaces the style; an empty one gives the style back.
    void SetAnimationCurve(engine::Curve curve) { animationCurve = std::move(curve); }
    // Flags the tween destroyed and removes it at the end of the frame.
    void DestroyTween();
    void UpdateCanvasGroup(float alpha);

    // The eased fraction of the pass at a wall-clock time (not clamped).
    float EasedT(double nowMs) const;

    void OnStart() override;
    void OnUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override { v(pointT)(graphic)(rectT)(canvasGroup); }

private:
    static Tween* Obtain(engine::SceneObject& obj, TweenType type, TweenStyle style, float duration, LoopType loop);
    static Tween* Scalar(engine::SceneObject& obj, TweenType type, TweenStyle style, float from, float to,
                         float duration, LoopType loop);
    static Tween* OnRect(engine::LayoutRect& rect, TweenType type, TweenStyle style, float from, float to,
                         float duration);
    static double Now();

    void StartPass(double nowMs);
    void EndPass(double nowMs);
    void Apply(float t);
    void ApplyScalar(float value);
    void ApplyRotation(float angle);
    void ApplyPoint(float t);
    void ApplyColour(float t);
    Tween* RotationTween() const;

    engine::Ref<engine::Graphic> graphic;
    engine::Ref<engine::LayoutRect> rectT;
    engine::Ref<engine::GroupAlpha> canvasGroup;
    bool timed = false;  // the running times are set (on the first frame)
};

}  // namespace Lexiweave
