#pragma once
// Bases of the game's UI components. The plain one gives the object's layout rectangle; the
// framework's one adds the object's group alpha and small shake, pulse and twist effects.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

class UIComponentBase : public engine::Component {
public:
    // The object's layout rectangle, or none when the object has no rect.
    engine::LayoutRect* RectT() const;
};

namespace Tallowcraft {

class UIComponentBase : public ::UIComponentBase {
public:
    // The object's group alpha, added on first use when it has none.
    engine::GroupAlpha& CG();

    // Moves x to origX -/+ shakeForce shakeAmount times, then back to origX.
    void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    // Scales up by pulseForce and back pulseAmount times.
    void Pulse(engine::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    // Rocks the rotation between -twistForce and +twistForce, then back to 0.
    void Twist(int twistAmount, float twistForce, float twistAnimDuration);

    void VisitRefs(engine::RefVisitor& v) override { v(canvasGroup); }

protected:
    engine::RoutineHandle shakeRoutine;
    engine::RoutineHandle pulseRoutine;
    engine::RoutineHandle twistRoutine;
    engine::Ref<engine::GroupAlpha> canvasGroup;

private:
    engine::Routine ShakeRoutine(float origX, int shakeAmount, float shakeForce, float duration);
    engine::Routine PulseRoutine(engine::Vec2 origScale, int pulseAmount, float pulseForce, float duration);
    engine::Routine TwistRoutine(int twistAmount, float twistForce, float duration);
};

}  // namespace Tallowcraft
