#pragma once
// The component on every prize: its kind, and whether it has been counted. A prize is counted
// once, when it stays in contact with the claw's inner zone after the claw is back up.

#include "engine/physics/ContactListener2D.h"
#include "game/claw/GameController.h"

namespace ClawMachine {

class Reward : public engine::Component, public engine::ContactListener2D {
public:
    GameController::RewardEnum rewardType = GameController::RewardEnum::None;
    bool collisitonDetected = false;

    void OnTriggerStay2D(const engine::Contact2D& contact) override { Count(contact); }
    void OnCollisionStay2D(const engine::Contact2D& contact) override { Count(contact); }

    // The object tag of the claw's inner zone.
    static constexpr const char* kInsideTag = "clawInside";

private:
    void Count(const engine::Contact2D& contact);
};

}  // namespace ClawMachine
