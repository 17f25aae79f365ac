/*
 * Adds a touching prize to the slots of its kind while the game accepts collected rewards.
 */
#include "game/claw/Reward.h"

#include "engine/core/SceneObject.h"

namespace ClawMachine {

void Reward::Count(const engine::Contact2D& contact) {
    GameController* game = GameController::ins();
    if (game == nullptr || !game->RewardsCollected() || collisitonDetected) return;
    if (contact.otherObject == nullptr || contact.otherObject->tag != kInsideTag) return;
    // Stay contacts repeat, so the flag goes up to make later ones return early.
    collisitonDetected = true;
    for (GameController::MultiDimensionalArray& slot : game->Rewards) {
        if (slot.rewardType == rewardType) ++slot.rewardAmount;
    }
}

}  // namespace ClawMachine
