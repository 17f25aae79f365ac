/*
 * Each component runs one timed change of an object's placement, size, colour or alpha. The
 * creators go through Obtain, which reuses the object's tween of that type or adds one, then fill
 * in the end values. Every update takes eased progress from the wall clock and Apply sends it to
 * the setter for the type; at the end of a pass EndPass reverses, restarts or destroys the tween
 * and calls the finish callback. A RotationPoint tween moves the pivot of the Rotation tween on
 * the same object and ends when that one is gone.
 */
#include "framework/ui/Tween.h"

#include <cmath>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/OutOfPlaneRotation.h"

namespace Lexiweave {

using engine::SceneObject;
using engine::Vec3;

namespace {

// Tells which pair of end values a type uses: fromValue and toValue for a scalar, else the points
// or the colours. A new type with another pair must be excluded here, or a reversing loop would
// swap the wrong values.
bool IsScalar(Tween::TweenType type) {
    return type != Tween::TweenType::RotationPoint && type != Tween::TweenType::ColourGraphic &&
           type != Tween::TweenType::ColourMaterial;
}

// --- The world placement of an object in three dimensions. The engine's transforms are flat:
// x and y come from the 2-D world matrix, depth is carried along the parent chain on its own.

void WorldDepth(const SceneObject* obj, float& z, float& scaleZ) {
    // A null object leaves depth 0 and scale 1, which is what SetWorldPosition needs for an object
    // without a parent.
    z = 0.0f;
    scaleZ = 1.0f;
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = obj; o; o = o->Parent()) chain.push_back(o);
    // Runs from the root down, because each local depth is scaled by the ancestors above it: a
    // root at depth 10 with scale 2 and a child at 3 give 10 + 2 * 3 = 16.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        z += scaleZ * (*it)->localPosition.z;
        scaleZ *= (*it)->localScale.z;
    }
}

engine::Vec2 WorldXY(const SceneObject& obj) {
    if (const engine::LayoutRect* r = engine::LayoutRect::Of(obj)) return r->WorldPosition();
    return obj.WorldPosition();
}

Vec3 WorldPosition(const SceneObject& obj) {
    float z = 0.0f, sz = 1.0f;
    WorldDepth(&obj, z, sz);
    const engine::Vec2 xy = WorldXY(obj);
    return {xy.x, xy.y, z};
}

void SetWorldPosition(SceneObject& obj, Vec3 p) {
    // Brings a layout rect chain up to date first, so the parent's matrix is the one drawn.
    WorldXY(obj);
    obj.SetWorldPosition(p.XY());
    float pz = 0.0f, psz = 1.0f;
    WorldDepth(obj.Parent(), pz, psz);
    // Undoes the sum in WorldDepth: a world depth of 16 under a parent at 10 with scale 2 gives a
    // local depth of 3. A parent scale of 0 cannot be undone, so the local depth then stays as it
    // was.
    if (psz != 0.0f) obj.localPosition.z = (p.z - pz) / psz;
}

// Starts at the parent, so that taking the sum from a world angle leaves the object's own local
// angle.
float InheritedRotationZ(const SceneObject& obj) {
    float sum = 0.0f;
    for (const SceneObject* o = obj.Parent(); o; o = o->Parent()) sum += o->localRotation;
    return sum;
}

float& Coordinate(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Rodrigues' rotation of v about the unit axis n by angle degrees.
Vec3 Rotate(Vec3 v, Vec3 n, float degrees) {
    const float r = degrees * engine::kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    const float dot = n.x * v.x + n.y * v.y + n.z * v.z;
    const Vec3 cross{n.y * v.z - n.z * v.y, n.z * v.x - n.x * v.z, n.x * v.y - n.y * v.x};
    // Turning (1, 0, 0) by 90 degrees about (0, 0, 1) has dot 0 and cross (0, 1, 0), so the result
    // is (0, 1, 0) up to rounding. An axis that is not of unit length would also stretch the
    // vector.
    return v * c + cross * s + n * (dot * (1.0f - c));
}

}  // namespace

// Milliseconds, so tween durations are in milliseconds as well. The double keeps whole
// milliseconds apart at sizes where a float would merge them.
double Tween::Now() { return static_cast<double>(engine::Time::WallClockMs()); }

// ---------------------------------------------------------------- creators

Tween* Tween::Obtain(SceneObject& obj, TweenType type, TweenStyle style, float duration, LoopType loop) {
    Tween* tween = nullptr;
    for (Tween* t : obj.GetComponents<Tween>()) {
        if (t->tweenType == type) {
            tween = t;
            break;
        }
    }
    // A tween marked as destroyed can still be among the object's components, and OnUpdate ignores
    // it, so a new one is added in its place.
    if (!tween || tween->isDestroyed) tween = obj.AddComponent<Tween>();
    // Only these four settings are replaced. A reused tween keeps its curve, its finish callback
    // and the times of its running pass.
    tween->tweenType = type;
    tween->tweenStyle = style;
    tween->duration = duration;
    tween->loopType = loop;
    return tween;
}

Tween* Tween::Scalar(SceneObject& obj, TweenType type, TweenStyle style, float from, float to, float duration,
                     LoopType loop) {
    Tween* t = Obtain(obj, type, style, duration, loop);
    t->fromValue = from;
    t->toValue = to;
    return t;
}

Tween* Tween::PositionX(SceneObject& target, TweenStyle style, float from, float to, float duration, bool local,
                        LoopType loop) {
    Tween* t = Scalar(target, TweenType::PositionX, style, from, to, duration, loop);
    // A local tween writes the object's localPosition; otherwise ApplyScalar writes the anchored
    // position or the world position.
    t->useLocal = local;
    return t;
}

Tween* Tween::PositionY(SceneObject& target, TweenStyle style, float from, float to, float duration, bool local,
                        LoopType loop) {
    Tween* t = Scalar(target, TweenType::PositionY, style, from, to, duration, loop);
    t->useLocal = local;
    return t;
}

Tween* Tween::PositionZ(SceneObject& target, TweenStyle style, float from, float to, float duration, bool local,
                        LoopType loop) {
    Tween* t = Scalar(target, TweenType::PositionZ, style, from, to, duration, loop);
    t->useLocal = local;
    return t;
}

Tween* Tween::ScaleX(SceneObject& target, TweenStyle style, float from, float to, float duration, LoopType loop) {
    return Scalar(target, TweenType::ScaleX, style, from, to, duration, loop);
}

Tween* Tween::ScaleY(SceneObject& target, TweenStyle style, float from, float to, float duration, LoopType loop) {
    return Scalar(target, TweenType::ScaleY, style, from, to, duration, loop);
}

Tween* Tween::ScaleZ(SceneObject& target, TweenStyle style, float from, float to, float duration, LoopType loop) {
    return Scalar(target, TweenType::ScaleZ, style, from, to, duration, loop);
}

Tween* Tween::RotateX(SceneObject& target, TweenStyle style, float from, float to, float duration, LoopType loop) {
    return Scalar(target, TweenType::RotateX, style, from, to, duration, loop);
}

Tween* Tween::RotateY(SceneObject& target, TweenStyle style, float from, float to, float duration, LoopType loop) {
    return Scalar(target, TweenType::RotateY, style, from, to, duration, loop);
}

Tween* Tween::RotateZ(SceneObject& target, TweenStyle style, float from, float to, float duration, LoopType loop) {
    return Scalar(target, TweenType::RotateZ, style, from, to, duration, loop);
}

Tween* Tween::RotateAround(SceneObject& target, TweenStyle style, Vec3 pivotPoint, Vec3 rotationAxis, float angle,
                           float duration, LoopType loop) {
    Tween* t = Scalar(target, TweenType::Rotation, style, 0.0f, angle, duration, loop);
    // ApplyRotation turns the object by the difference from this angle, so it must start at 0: a
    // value left from an earlier run would make the first step jump back by that much.
    t->angleSoFar = 0.0f;
    t->point = pivotPoint;
    // A pivot object left from an earlier call would win over the fixed point in ApplyRotation, so
    // it is cleared.
    t->pointT = nullptr;
    t->axis = rotationAxis;
    return t;
}

Tween* Tween::RotateAround(SceneObject& target, TweenStyle style, SceneObject& pivot, Vec3 rotationAxis, float angle,
                           float duration, LoopType loop) {
    Tween* t = Scalar(target, TweenType::Rotation, style, 0.0f, angle, duration, loop);
    t->angleSoFar = 0.0f;
    // ApplyRotation reads the pivot's world position at every step, so the turn follows a pivot
    // that moves.
    t->pointT = engine::Ref<SceneObject>(&pivot);
    t->axis = rotationAxis;
    return t;
}

Tween* Tween::Colour(engine::Graphic& g, TweenStyle style, engine::Color from, engine::Color to, float duration,
                     LoopType loop) {
    Tween* t = Obtain(g.Object(), TweenType::ColourGraphic, style, duration, loop);
    t->graphic = &g;
    t->fromColour = from;
    t->toColour = to;
    return t;
}

Tween* Tween::Colour(MaterialOf renderer, TweenStyle style, engine::Color from, engine::Color to, float duration,
                     LoopType loop) {
    Tween* t = Obtain(renderer.renderer.Object(), TweenType::ColourMaterial, style, duration, loop);
    // Shares the field with the graphic colour tween; in ApplyColour the type decides whether the
    // colour or the tint is written.
    t->graphic = &renderer.renderer;
    t->fromColour = from;
    t->toColour = to;
    return t;
}

Tween* Tween::OnRect(engine::LayoutRect& rect, TweenType type, TweenStyle style, float from, float to, float duration) {
    Tween* t = Scalar(rect.Object(), type, style, from, to, duration, LoopType::None);
    // The pivot and size setters write through this reference, and do nothing when it is empty.
    t->rectT = &rect;
    return t;
}

Tween* Tween::PivotX(engine::LayoutRect& rect, TweenStyle style, float from, float to, float duration) {
    return OnRect(rect, TweenType::PivotX, style, from, to, duration);
}

Tween* Tween::PivotY(engine::LayoutRect& rect, TweenStyle style, float from, float to, float duration) {
    return OnRect(rect, TweenType::PivotY, style, from, to, duration);
}

Tween* Tween::RectTransformWidth(engine::LayoutRect& rect, TweenStyle style, float from, float to, float duration) {
    return OnRect(rect, TweenType::RectTransformWidth, style, from, to, duration);
}

Tween* Tween::RectTransformHeight(engine::LayoutRect& rect, TweenStyle style, float from, float to, float duration) {
    return OnRect(rect, TweenType::RectTransformHeight, style, from, to, duration);
}

Tween* Tween::CanvasGroupAlpha(engine::GroupAlpha& group, TweenStyle style, float from, float to, float duration) {
    Tween* t = Scalar(group.Object(), TweenType::CanvaGroup, style, from, to, duration, LoopType::None);
    t->canvasGroup = &group;
    return t;
}

// Adds a second tween beside this one, with its own duration and loop, that moves the point this
// one turns about. On a tween that is not a Rotation it returns null, so callers must test the
// result.
Tween* Tween::TweenRotationPoint(TweenStyle style, Vec3 from, Vec3 to, float pointDuration, LoopType loop) {
    if (tweenType != TweenType::Rotation) return nullptr;
    Tween* t = Obtain(Object(), TweenType::RotationPoint, style, pointDuration, loop);
    t->fromPoint = from;
    t->toPoint = to;
    return t;
}

// ---------------------------------------------------------------- lookup and removal

Tween* Tween::GetTween(SceneObject& obj, TweenType type) {
    for (Tween* t : obj.GetComponents<Tween>()) {
        if (t->tweenType == type && !t->isDestroyed) return t;
    }
    return nullptr;
}

void Tween::RemoveTween(SceneObject& obj, TweenType type) {
    if (Tween* t = GetTween(obj, type)) t->DestroyTween();
}

void Tween::RemoveAllTweens(SceneObject& obj) {
    for (Tween* t : obj.GetComponents<Tween>()) t->DestroyTween();
}

void Tween::DestroyTween() {
    // The flag makes a second call do nothing, and from here on keeps the tween out of GetTween
    // and OnUpdate, whenever the scene takes the component away.
    if (isDestroyed) return;
    isDestroyed = true;
    GetScene().Destroy(this);
}

void Tween::UpdateCanvasGroup(float alpha) {
    if (engine::GroupAlpha* g = canvasGroup.Get()) g->alpha = alpha;
}

Tween* Tween::RotationTween() const { return GetTween(Object(), TweenType::Rotation); }

// ---------------------------------------------------------------- running

void Tween::StartPass(double nowMs) {
    // A pass that starts at 1000 with a duration of 250 ends at 1250. The timed flag keeps OnStart
    // and OnUpdate from starting the pass over.
    startTime = nowMs;
    endTime = nowMs + duration;
    timed = true;
}

void Tween::OnStart() {
    // A reused tween never gets here again, so it keeps the times of the pass it is in.
    if (!timed) StartPass(Now());
}

float Tween::EasedT(double nowMs) const {
    // With a start at 1000 and a duration of 500, the time 1125 gives t = 0.25. A duration of 0 or
    // less counts as finished, which also avoids the division.
    const float t = duration > 0.0f ? static_cast<float>((nowMs - startTime) / duration) : 1.0f;
    // A curve, when one is set, takes the place of the ease style.
    if (!animationCurve.Empty()) return animationCurve.Evaluate(t);
    return engine::ApplyEase(tweenStyle, t);
}

void Tween::OnUpdate() {
    if (isDestroyed) return;
    // Starts the pass here if an update arrives before anything has timed it; without times the
    // end test below would mean nothing.
    if (!timed) StartPass(Now());
    if (tweenType == TweenType::RotationPoint && !RotationTween()) {
        // Nothing left to move the pivot of.
        DestroyTween();
        return;
    }
    const double now = Now();
    // The last step is left to EndPass, which applies exactly 1 or 0 in place of an eased value,
    // so a late frame or a curve that stops short does not shift the resting place.
    if (now >= endTime) {
        EndPass(now);
        return;
    }
    Apply(EasedT(now));
}

void Tween::EndPass(double nowMs) {
    switch (loopType) {
        case LoopType::Reverse:
            StartPass(nowMs);
            // Applied before the swap, while 1 still stands for the end of this pass. A rotation
            // from 0 to 90 leaves angleSoFar at 90, and the swapped pass from 90 to 0 then turns
            // back from there without a jump.
            Apply(1.0f);
            if (tweenType == TweenType::RotationPoint) {
                std::swap(fromPoint, toPoint);
            } else if (IsScalar(tweenType)) {
                std::swap(fromValue, toValue);
            } else {
                std::swap(fromColour, toColour);
            }
            break;
        case LoopType::Reset:
            StartPass(nowMs);
            // For a rotation about a point this turns the object back by what the pass turned it,
            // which puts it exactly where the pass began.
            Apply(0.0f);
            break;
        case LoopType::None:
            Apply(1.0f);
            // Marked before the callback runs, so a callback that starts a tween of the same type
            // on this object does not get this finished one back.
            DestroyTween();
            break;
    }
    // Raised at the end of every pass, so a looping tween calls it each time round.
    if (finishCallback) {
        // A copy: the callback may retarget this tween and replace itself.
        OnTweenFinished cb = finishCallback;
        cb(Object());
    }
}

void Tween::Apply(float t) {
    switch (tweenType) {
        // Progress is held to 0..1 here, and in ApplyPoint and ApplyColour too, so a curve or ease
        // that overshoots stops at the end value.
        case TweenType::Rotation: ApplyRotation(engine::Lerp(fromValue, toValue, engine::Clamp01(t))); break;
        case TweenType::RotationPoint: ApplyPoint(t); break;
        case TweenType::ColourGraphic:
        case TweenType::ColourMaterial: ApplyColour(t); break;
        default: ApplyScalar(engine::Lerp(fromValue, toValue, engine::Clamp01(t))); break;
    }
}

void Tween::ApplyScalar(float v) {
    SceneObject& obj = Object();
    switch (tweenType) {
        case TweenType::PositionX:
        case TweenType::PositionY:
        case TweenType::PositionZ: {
            // The enum value serves as the axis index, so PositionX, PositionY and PositionZ must
            // stay 0, 1 and 2.
            const int axisIndex = static_cast<int>(tweenType);
            engine::LayoutRect* rect = engine::LayoutRect::Of(obj);
            if (useLocal) {
                Coordinate(obj.localPosition, axisIndex) = v;
            } else if (useRectTransform && axisIndex < 2 && rect) {
                if (axisIndex == 0) rect->SetAnchoredPositionX(v);
                else rect->SetAnchoredPositionY(v);
            } else {
                // The whole world position is read and written back with one coordinate changed,
                // so tweens on different axes can run on one object together.
                Vec3 p = WorldPosition(obj);
                Coordinate(p, axisIndex) = v;
                SetWorldPosition(obj, p);
            }
            break;
        }
        case TweenType::ScaleX:
        case TweenType::ScaleY:
        // Relies on ScaleX, ScaleY and ScaleZ being 3, 4 and 5 in the enum, which gives the
        // indices 0, 1 and 2.
        case TweenType::ScaleZ: Coordinate(obj.localScale, static_cast<int>(tweenType) - 3) = v; break;
        case TweenType::RotateX: OutOfPlaneRotation::Ensure(obj).SetWorldAngle(OutOfPlaneRotation::X, v); break;
        case TweenType::RotateY: OutOfPlaneRotation::Ensure(obj).SetWorldAngle(OutOfPlaneRotation::Y, v); break;
        // The value is a world angle: 90 under parents whose rotations add up to 30 sets a local
        // rotation of 60.
        case TweenType::RotateZ: obj.localRotation = v - InheritedRotationZ(obj); break;
        case TweenType::PivotX:
            if (engine::LayoutRect* r = rectT.Get()) r->SetPivot({v, r->Pivot().y});
            break;
        case TweenType::PivotY:
            if (engine::LayoutRect* r = rectT.Get()) r->SetPivot({r->Pivot().x, v});
            break;
        case TweenType::RectTransformWidth:
            // The height is read back and kept, so a width tween and a height tween on one rect do
            // not undo each other.
            if (engine::LayoutRect* r = rectT.Get()) r->SetSizeDelta({v, r->SizeDelta().y});
            break;
        case TweenType::RectTransformHeight:
            if (engine::LayoutRect* r = rectT.Get()) r->SetSizeDelta({r->SizeDelta().x, v});
            break;
        case TweenType::CanvaGroup: UpdateCanvasGroup(v); break;
        default: break;
    }
}

void Tween::ApplyRotation(float angle) {
    SceneObject& obj = Object();
    // Only the step since the last call is turned: with 30 degrees done and a new angle of 45, the
    // object turns by 15. It starts from where the object is now, so moves made by other code
    // between steps are kept.
    const float delta = angle - angleSoFar;
    angleSoFar = angle;
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // An axis of length 0 has no direction and cannot be scaled to the unit vector that Rotate
    // needs.
    if (length <= 0.0f || delta == 0.0f) return;
    const Vec3 n = axis * (1.0f / length);
    const Vec3 pivot = pointT ? WorldPosition(*pointT) : point;
    SetWorldPosition(obj, pivot + Rotate(WorldPosition(obj) - pivot, n, delta));
    // The object turns with its position: in the screen's plane by the axis' depth share, out of
    // it by the rest.
    obj.localRotation += delta * n.z;
    // An axis straight along z, such as (0, 0, 1), turns the object within the plane only, so no
    // tilt component is added for it.
    if (n.x != 0.0f || n.y != 0.0f) {
        OutOfPlaneRotation& tilt = OutOfPlaneRotation::Ensure(obj);
        tilt.angleX += delta * n.x;
        tilt.angleY += delta * n.y;
        tilt.Apply();
    }
}

void Tween::ApplyPoint(float t) {
    const float c = engine::Clamp01(t);
    const Vec3 p = fromPoint + (toPoint - fromPoint) * c;
    // Only the point is written; the object moves when the Rotation tween takes its next step. If
    // that tween has a pivot object, ApplyRotation uses the object and this point has no effect.
    if (Tween* rotation = RotationTween()) rotation->point = p;
}

void Tween::ApplyColour(float t) {
    engine::Graphic* g = graphic.Get();
    // The graphic may be gone before its tween ends, and the step is then dropped.
    if (!g) return;
    const engine::Color c = engine::Color::Lerp(fromColour, toColour, engine::Clamp01(t));
    if (tweenType == TweenType::ColourGraphic) {
        g->SetColor(c);
    } else {
        g->tint = c;
    }
}

}  // namespace Lexiweave
