#pragma once
// Turns an object about its own x or y axis, out of the screen's plane. The UI is drawn flat and
// seen straight on, so such a turn shows as a squeeze: about y the object's width shrinks by
// cos(angle) and mirrors past 90 degrees (a card seen from its back), about x its height does.
// The squeeze is folded into the object's local scale, on top of whatever scale others set: a
// scale written by someone else is taken as the new flat scale. Exact for one axis at a time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace Lexiweave {

class OutOfPlaneRotation : public engine::Component {
public:
    enum Axis { X = 0, Y = 1 };

    // Degrees about the object's own x and y axes.
    float angleX = 0.0f;
    float angleY = 0.0f;

    static OutOfPlaneRotation& Ensure(engine::SceneObject& obj);
    // The angle about that axis summed over the object and its ancestors.
    static float WorldAngle(const engine::SceneObject& obj, Axis axis);
    // Sets the object's own angle so its world angle becomes angle.
    void SetWorldAngle(Axis axis, float angle);

    // Writes the squeezed scale now (and again after every frame's updates).
    void Apply();
    // The scale the object has without the squeeze.
    engine::Vec2 FlatScale() const { return hasWritten_ ? base_ : engine::Vec2{}; }

    void OnEnable() override { Apply(); }
    void OnLateUpdate() override { Apply(); }
    void OnDisable() override { Restore(); }

private:
    void Restore();

    engine::Vec2 base_;
    engine::Vec2 written_;
    bool hasWritten_ = false;
};

}  // namespace Lexiweave
