/*
 * Shows a turn as a cosine squeeze of the local scale, keeping the flat scale and the last written
 * one side by side. Comparing the live scale with the latter tells each pass whether to squeeze
 * the old flat scale again or adopt a new one.
 */
#include "framework/ui/OutOfPlaneRotation.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace Lexiweave {

OutOfPlaneRotation& OutOfPlaneRotation::Ensure(engine::SceneObject& obj) {
    if (auto* r = obj.GetComponent<OutOfPlaneRotation>()) return *r;
    return *obj.AddComponent<OutOfPlaneRotation>();
}

float OutOfPlaneRotation::WorldAngle(const engine::SceneObject& obj, Axis axis) {
    float sum = 0.0f;
    for (const engine::SceneObject* o = &obj; o; o = o->Parent()) {
        if (const auto* r = o->GetComponent<OutOfPlaneRotation>()) sum += axis == X ? r->angleX : r->angleY;
    }
    return sum;
}

// With ancestors adding up to 30 degrees, asking for 90 stores 60 here; a later turn of an
// ancestor shifts the world angle again.
void OutOfPlaneRotation::SetWorldAngle(Axis axis, float angle) {
    const engine::SceneObject* parent = Object().Parent();
    const float inherited = parent ? WorldAngle(*parent, axis) : 0.0f;
    (axis == X ? angleX : angleY) = angle - inherited;
    Apply();
}

void OutOfPlaneRotation::Apply() {
    engine::Vec3& s = Object().localScale;
    // A value that differs from the last one written here was set by someone else: it becomes
    // the flat scale the squeeze works from.
    if (!hasWritten_ || s.x != written_.x) base_.x = s.x;
    if (!hasWritten_ || s.y != written_.y) base_.y = s.y;
    written_ = {base_.x * std::cos(angleY * engine::kDegToRad), base_.y * std::cos(angleX * engine::kDegToRad)};
    s.x = written_.x;
    s.y = written_.y;
    hasWritten_ = true;
}

// An axis rescaled since the last Apply keeps that value. Clearing the flag makes the next Apply
// read both axes afresh.
void OutOfPlaneRotation::Restore() {
    if (!hasWritten_) return;
    engine::Vec3& s = Object().localScale;
    if (s.x == written_.x) s.x = base_.x;
    if (s.y == written_.y) s.y = base_.y;
    hasWritten_ = false;
}

}  // namespace Lexiweave
