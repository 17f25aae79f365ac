#pragma once
// Placing objects that may carry a layout rect. A rect places its object lazily and writes the
// result into the plain transform, so a move made through the transform before the first layout
// would be overwritten by it: the rect (and those above it) is brought up to date first.

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace ClawMachine::detail {

inline void Settle(engine::SceneObject& object) {
    if (engine::LayoutRect* rect = engine::LayoutRect::Of(object)) rect->Refresh();
}

inline engine::Vec2 WorldPositionOf(engine::SceneObject& object) {
    Settle(object);
    return object.WorldPosition();
}

inline void SetWorldPosition(engine::SceneObject& object, engine::Vec2 world) {
    Settle(object);
    object.SetWorldPosition(world);
}

inline void SetLocalPosition(engine::SceneObject& object, engine::Vec3 local) {
    Settle(object);
    object.localPosition = local;
}

}  // namespace ClawMachine::detail
