/*
 * Shake, pulse and twist are routines that start one short UIAnimation per step and wait out its
 * duration before starting the next. Each public call stops the run its handle still holds and
 * stores the new one, so a repeated call replaces the effect instead of stacking on it. The three
 * kinds keep separate handles and drive different properties, so they can overlap.
 */
#include "framework/ui/UIComponentBase.h"

#include "engine/anim/Motion.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/UIAnimation.h"

engine::LayoutRect* UIComponentBase::RectT() const { return engine::LayoutRect::Of(Object()); }

namespace Tallowcraft {

// Looks on the object before adding, so an existing group alpha is reused, and keeps the result so
// later calls skip the search.
engine::GroupAlpha& UIComponentBase::CG() {
    if (!canvasGroup) {
        engine::GroupAlpha* g = Object().GetComponent<engine::GroupAlpha>();
        if (!g) g = Object().AddComponent<engine::GroupAlpha>();
        canvasGroup = g;
    }
    return *canvasGroup;
}

void UIComponentBase::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    // A run left going would keep sending the position to its own targets between the new run's
    // steps.
    if (shakeRoutine.Valid()) StopRoutine(shakeRoutine);
    shakeRoutine = StartRoutine(ShakeRoutine(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

void UIComponentBase::Pulse(engine::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
    if (pulseRoutine.Valid()) StopRoutine(pulseRoutine);
    pulseRoutine = StartRoutine(PulseRoutine(origScale, pulseAmount, pulseForce, pulseAnimDuration));
}

void UIComponentBase::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
    if (twistRoutine.Valid()) StopRoutine(twistRoutine);
    twistRoutine = StartRoutine(TwistRoutine(twistAmount, twistForce, twistAnimDuration));
}

// With reduced motion the effects below keep their steps and timing but stand still.

engine::Routine UIComponentBase::ShakeRoutine(float origX, int shakeAmount, float shakeForce, float duration) {
    engine::LayoutRect* rt = RectT();
    if (!rt) co_return;
    if (engine::Motion::Reduced()) shakeForce = 0.0f;
    for (int i = 0; i < shakeAmount; ++i) {
        // Even steps go left: origX 100, force 10 and three steps give 90, 110, 90, and the move
        // after the loop returns to 100.
        const float target = i % 2 == 0 ? origX - shakeForce : origX + shakeForce;
        UIAnimation::PositionX(*rt, target, duration)->Play();
        co_await engine::Wait(duration);
    }
    // Nothing waits for this last move, so the routine ends while it is still playing.
    UIAnimation::PositionX(*rt, origX, duration)->Play();
    shakeRoutine = {};
}

engine::Routine UIComponentBase::PulseRoutine(engine::Vec2 origScale, int pulseAmount, float pulseForce,
                                              float duration) {
    engine::LayoutRect* rt = RectT();
    if (!rt) co_return;
    // The force is a factor here, so standing still means 1; 0 would shrink the object to nothing.
    if (engine::Motion::Reduced()) pulseForce = 1.0f;
    const float half = duration * 0.5f;
    for (int i = 0; i < pulseAmount; ++i) {
        UIAnimation::ScaleX(*rt, origScale.x * pulseForce, half)->Play();
        UIAnimation::ScaleY(*rt, origScale.y * pulseForce, half)->Play();
        co_await engine::Wait(half);
        UIAnimation::ScaleX(*rt, origScale.x, half)->Play();
        UIAnimation::ScaleY(*rt, origScale.y, half)->Play();
        co_await engine::Wait(half);
    }
    pulseRoutine = {};
}

engine::Routine UIComponentBase::TwistRoutine(int twistAmount, float twistForce, float duration) {
    engine::LayoutRect* rt = RectT();
    if (!rt) co_return;
    if (engine::Motion::Reduced()) twistForce = 0.0f;
    UIAnimation::RotationZ(*rt, 0.0f, -twistForce, duration)->Play();
    co_await engine::Wait(duration);
    float last = twistForce;
    for (int i = 0; i < twistAmount; ++i) {
        // Each swing starts where the one before ended. With force 10 and two swings: 0 to -10,
        // -10 to 10, 10 to -10, then from last, -10, to 0.
        const float from = i % 2 == 0 ? -twistForce : twistForce;
        UIAnimation::RotationZ(*rt, from, -from, duration)->Play();
        last = -from;
        co_await engine::Wait(duration);
    }
    UIAnimation::RotationZ(*rt, last, 0.0f, duration)->Play();
    twistRoutine = {};
}

}  // namespace Tallowcraft
