#pragma once
// The claw: it slides left and right while a move control is held, and on a pull sinks with its
// arms opening, closes them on its first contact, rises back to its rest height and hands over to
// the claw game, which counts what came up. Whether a prize comes up is the physics' business:
// the arms are kinematic bodies that push and carry, this component only moves them.
//
// Scene set-up: the claw object carries a kinematic RigidBody2D and a trigger collider whose first
// contact ends the descent; each arm a kinematic RigidBody2D of its own and a collider; the inner
// zone a trigger PolygonCollider2D (disabled) and the tag "clawInside". The machine needs a floor
// under the claw, since the descent has no lower limit.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ContactListener2D.h"

namespace ClawMachine {

class ClawController : public engine::Component, public engine::ContactListener2D {
public:
    // --- Scene values. ---
    engine::Ref<engine::SceneObject> pullButton;
    engine::Ref<engine::SceneObject> clawMoveButtonL;
    engine::Ref<engine::SceneObject> clawMoveButtonR;
    engine::Ref<engine::SceneObject> clawInside;
    engine::Ref<engine::SceneObject> clawArmL;
    engine::Ref<engine::SceneObject> clawArmR;
    // Limits of the claw's local x.
    int xMinValue = 0;
    int xMaxValue = 0;

    // --- State. ---
    // The rest height: the claw's local y on its first frame.
    float startPositionY = 0.0f;
    // "Left" or "Right", the last direction pressed; none until the first press.
    std::optional<std::string> moveDirection;
    bool isPull = false;
    bool isClawMoving = false;

    // Units per frame and per vertical step, degrees per arm step, steps per opening or closing.
    static constexpr float kHorizontalStep = 10.0f;
    static constexpr float kVerticalStep = 7.0f;
    static constexpr float kStepWait = 0.01f;
    static constexpr float kArmStep = 1.0f;
    static constexpr int kArmSteps = 45;
    static constexpr float kSettleWait = 1.0f;

    // Pointer-down of a move control: "Left" or "Right" (exactly); anything else, none included,
    // changes nothing.
    void ControlButtons(const std::optional<std::string>& direction);
    // Pointer-up of either move control.
    void ControlButtonPointUp();
    // One grab cycle; the claw game calls it once the pull is paid.
    void PullingReward();
    // The move controls take touches and the pull control is interactable exactly when isActive.
    void ClawControlButtonsSettings(bool isActive);
    // Back to (0, rest height) with the controls on, ready for another cycle.
    void ClawPositionReset();
    void ActivateInSideCollider(bool isActive);

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerBegin2D(const engine::Contact2D& contact) override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    engine::Routine ClawVerticalMovement(bool isGoingDown);
    engine::Routine ClawArmsRoutine(bool isOpenning);
};

}  // namespace ClawMachine
