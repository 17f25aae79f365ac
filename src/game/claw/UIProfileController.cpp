/*
 * Pairs panel elements with reward slots by index, so the element list must be at least as long;
 * an empty reference is skipped.
 */
#include "game/claw/UIProfileController.h"

#include "game/claw/GameController.h"

namespace ClawMachine {

void UIProfileController::OnStart() {
    GameController* game = GameController::ins();
    if (game == nullptr) return;
    for (std::size_t i = 0; i < game->Rewards.size(); ++i) {
        if (engine::SceneObject* element = UIProfileElements.at(i).Get()) {
            element->SetActive(game->Rewards[i].maxCount >= 1);
        }
    }
}

}  // namespace ClawMachine
