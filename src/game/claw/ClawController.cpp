#include "game/claw/ClawController.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/claw/GameController.h"
#include "game/claw/internal/Placement.h"

namespace ClawMachine {

void ClawController::VisitRefs(engine::RefVisitor& v) {
    v(pullButton)(clawMoveButtonL)(clawMoveButtonR)(clawInside)(clawArmL)(clawArmR);
}

void ClawController::OnStart() {
    // The layout places the claw lazily; its local position is only final once it has run.
    detail::Settle(Object());
    startPositionY = Object().localPosition.y;
}

void ClawController::OnUpdate() {
    if (!isClawMoving || !moveDirection) return;
    engine::Vec3& p = Object().localPosition;
    // The bound is tested before the step, so a step may end a little past the limit.
    if (*moveDirection == "Left" && p.x > static_cast<float>(xMinValue)) {
        p.x -= kHorizontalStep;
    } else if (*moveDirection == "Right" && p.x < static_cast<float>(xMaxValue)) {
        p.x += kHorizontalStep;
    }
}

void ClawController::ControlButtons(const std::optional<std::string>& direction) {
    if (!direction || (*direction != "Left" && *direction != "Right")) return;
    moveDirection = *direction;
    isClawMoving = true;
}

void ClawController::ControlButtonPointUp() { isClawMoving = false; }

void ClawController::PullingReward() {
    isPull = true;
    StartRoutine(ClawVerticalMovement(true));
    StartRoutine(ClawArmsRoutine(true));
}

void ClawController::ClawControlButtonsSettings(bool isActive) {
    for (engine::SceneObject* control : {clawMoveButtonL.Get(), clawMoveButtonR.Get()}) {
        if (control == nullptr) continue;
        if (auto* image = control->GetComponent<engine::Image>()) image->raycastTarget = isActive;
    }
    if (engine::SceneObject* pull = pullButton.Get()) {
        if (auto* button = pull->GetComponent<engine::Button>()) button->interactable = isActive;
    }
}

void ClawController::ClawPositionReset() {
    Object().localPosition = engine::Vec3{0.0f, startPositionY, 0.0f};
    ActivateInSideCollider(false);
    ClawControlButtonsSettings(true);
    isClawMoving = false;
}

void ClawController::ActivateInSideCollider(bool isActive) {
    if (engine::SceneObject* inside = clawInside.Get()) {
        if (auto* zone = inside->GetComponent<engine::PolygonCollider2D>()) zone->SetEnabled(isActive);
    }
}

void ClawController::OnTriggerBegin2D(const engine::Contact2D& contact) {
    // Only the claw's own trigger ends the descent, not the inner zone that hangs below it.
    if (contact.collider == nullptr || &contact.collider->Object() != &Object()) return;
    if (!isPull) return;
    isPull = false;
    StartRoutine(ClawArmsRoutine(false));
}

engine::Routine ClawController::ClawVerticalMovement(bool isGoingDown) {
    if (isGoingDown) {
        ClawControlButtonsSettings(false);
        // No lower limit: the first contact ends the descent.
        while (isPull) {
            Object().localPosition.y -= kVerticalStep;
            co_await engine::Wait(kStepWait);
        }
        co_return;
    }
    while (Object().localPosition.y < startPositionY) {
        Object().localPosition.y += kVerticalStep;
        co_await engine::Wait(kStepWait);
    }
    if (GameController* game = GameController::ins()) game->SetRewardsCollected(true);
    ActivateInSideCollider(true);
    co_await engine::Wait(kSettleWait);
    if (GameController* game = GameController::ins()) game->RewardResults();
}

engine::Routine ClawController::ClawArmsRoutine(bool isOpenning) {
    // Opening turns the left arm clockwise and the right one counter-clockwise; closing back.
    const float left = isOpenning ? -kArmStep : kArmStep;
    for (int i = 0; i < kArmSteps; ++i) {
        if (engine::SceneObject* arm = clawArmL.Get()) arm->localRotation += left;
        if (engine::SceneObject* arm = clawArmR.Get()) arm->localRotation -= left;
        co_await engine::Wait(kStepWait);
    }
    if (!isOpenning) StartRoutine(ClawVerticalMovement(false));
}

}  // namespace ClawMachine
